/*
 * The carousel gives each island a shared context and an Index, then drives it through
 * UpdatePosition. Taps go back through the context's OnCellClicked. Start reads the key total
 * once, and both the look and the later bounce test rely on that value.
 */
#include "menu/IslandElement.h"

#include "data/DataController.h"
#include "engine/Ease.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"

TV_REGISTER_BEHAVIOUR(IslandElement);

bool IslandElement::IsVisible() const { return gameObject()->activeSelf(); }

void IslandElement::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void IslandElement::UpdatePosition(float position) {
  currentPosition = position;
  if (animator) {
    // With the speed at 0 the animator holds the pose found at this point of the state instead of
    // playing on.
    animator->speed = 0;
    animator->Play(Scroll_Hash, 0, position);
  }
}

void IslandElement::Start() {
  if (button) {
    button->onClick.AddListener(this, [this] { OnClick(); });
    button->onClick.AddListener(this, [this] {
      if (context_ && context_->OnCellClicked) context_->OnCellClicked(Index);
    });
  }
  totalKeyGranted = DataController::Instance()->GetTotalKeyGranted();
  if (keyCount && textKey) {
    // With 12 keys and a threshold of 30 this reads "12/30". The text is hidden only above the
    // threshold, so 30 keys still show "30/30" with the open look.
    if (unlockKeyThreshold < totalKeyGranted) textKey->gameObject()->SetActive(false);
    else textKey->text = std::to_string(totalKeyGranted) + "/" + std::to_string(unlockKeyThreshold);
  }
  const bool locked = totalKeyGranted < unlockKeyThreshold;
  const size_t look = locked ? 1 : 0;
  if (look < islandMats.size())
    for (auto& element : imageElements) {
      if (!element) continue;
      if (auto* image = element->GetComponent<engine::Image>()) image->material = islandMats[look];
      else if (auto* skeleton = element->GetComponent<engine::SkeletonGraphic>()) skeleton->material = islandMats[look];
    }
}

void IslandElement::OnEnable() {
  // Puts the stored pose back after the island was hidden; before Start has run there is nothing
  // to restore.
  if (started()) UpdatePosition(currentPosition);
}

void IslandElement::OnClick() {
  if (!context_ || context_->SelectedIndex != Index || totalKeyGranted >= unlockKeyThreshold) return;
  engine::Object* island = gameObject();
  engine::Tween::Sequence(island)
      .Append(engine::Tween::Scale(island, engine::Vec3{1.1f, 1.1f, 1}, 0.1f).SetEase(engine::Ease::OutQuint))
      .Append(engine::Tween::Scale(island, engine::Vec3{0.95f, 0.95f, 1}, 0.12f).SetEase(engine::Ease::InOutQuint))
      .Append(engine::Tween::Scale(island, engine::Vec3{1, 1, 1}, 0.1f).SetEase(engine::Ease::InQuint))
      .SetId("island" + std::to_string(engine::Time::time()));
}
