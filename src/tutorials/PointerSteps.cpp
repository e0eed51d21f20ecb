#include "tutorials/PointerSteps.h"

#include "app/AudioController.h"
#include "menu/MainMenuController.h"
#include "ui/UIController.h"

namespace pointers {

void PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

void SetCanBack(bool canBack) {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(canBack);
}

void SetMenuTab(int tab) {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(tab);
}

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowAll(const std::vector<engine::Ref<engine::Object>>& objects, bool shown) {
  for (const auto& o : objects) Show(o.get(), shown);
}

}  // namespace pointers
