/*
 * Polls the mediation service in Update and mirrors its state in one overlay, made when an
 * advertisement first shows and switched on and off after that. The close button only asks the
 * service to close; the overlay goes once Update sees that nothing is showing.
 */
#include "services/MediationOverlay.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "platform/Mediation.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(MediationOverlay);

void MediationOverlay::Update() {
  platform::IMediation& mediation = platform::Services::Mediation();
  const bool showing = mediation.showing();
  if (showing && !overlay_ && overlayTemplate) {
    overlay_ = engine::Object::Instantiate(overlayTemplate.get(), gameObject());
    if (engine::Object* close = overlay_->Find("CloseButton"))
      if (auto* button = close->GetComponent<engine::Button>())
        button->onClick.AddListener(this, [] { OnClickClose(); });
  }
  if (!overlay_) return;
  overlay_->SetActive(showing);
  if (!showing) return;
  const double left = mediation.countdown();
  // Rounded up, so 2.1 seconds left reads "3" and the text empties only when the close button
  // appears.
  if (engine::Object* count = overlay_->Find("Countdown"))
    if (auto* text = count->GetComponent<engine::Text>())
      text->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
  if (engine::Object* close = overlay_->Find("CloseButton")) close->SetActive(left <= 0);
}

void MediationOverlay::OnClickClose() { platform::Services::Mediation().Close(); }
