#include "features/AchivementPanel.h"

#include <algorithm>
#include <optional>

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "features/AchivementController.h"
#include "menu/MainMenuController.h"
#include "menu/SandwichPanelController.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(ItemAchivement);
TV_REGISTER_METHOD(ItemAchivement, OnBtnClaimClick);
TV_REGISTER_BEHAVIOUR(AchivementPanel);
TV_REGISTER_METHOD(AchivementPanel, OnShow);
TV_REGISTER_METHOD(AchivementPanel, OnHide);

namespace {

struct RowState {
  AchivementID id;
  AchivementData* data;
  const AchivementDataDefault* definition;
  int step;  // the step shown: the next one, or the last once all are claimed
};

// The row's achievement, its record and definition; none for a row whose
// name is no achievement or whose achievement has no definition.
std::optional<RowState> StateOf(const engine::Object* row) {
  AchivementController* achievements = AchivementController::Instance();
  if (!achievements) return std::nullopt;
  int value = -1;
  try {
    value = std::stoi(row->name());
  } catch (...) {
    return std::nullopt;
  }
  if (value < 0 || value >= kAchivementCount) return std::nullopt;
  const auto id = static_cast<AchivementID>(value);
  const AchivementDataDefault* definition = achievements->GetAchivementDataDefault(id);
  if (!definition) return std::nullopt;
  AchivementData& data = achievements->GetAchivementData(id);
  return RowState{id, &data, definition, std::clamp(data.idDone, 0, kAchivementSteps - 1)};
}

bool AllClaimed(const RowState& s) { return s.data->idDone >= kAchivementSteps; }
bool Reached(const RowState& s) { return !AllClaimed(s) && s.data->CurrentValue >= s.definition->Target[s.step]; }

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void ItemAchivement::SetUpData() {
  const std::optional<RowState> state = StateOf(gameObject());
  if (!state) {
    engine::Log::Warning("Achievements: row \"" + gameObject()->name() + "\" has no definition; hidden");
    gameObject()->SetActive(false);
    return;
  }
  const RowState& s = *state;
  const std::string name = AchivementName(s.id);
  const int claimed = std::clamp(s.data->idDone, 0, kAchivementSteps);
  const int target = s.definition->Target[s.step];
  if (txtName) txtName->text = Localization::GetTranslation("achi_Name_" + name);
  if (txtRuby) txtRuby->text = std::to_string(s.definition->Reward[s.step]);
  if (imgMedal && claimed < static_cast<int>(sprMedals.size())) imgMedal->sprite = sprMedals[claimed];
  for (int i = 0; i < static_cast<int>(imgStars.size()); ++i)
    if (imgStars[i]) imgStars[i]->sprite = i < claimed ? sprStarEnable : sprStarBackGround;
  Show(Reward, !AllClaimed(s));
  Show(BtnClaim, Reached(s));
  Show(BtnClaimDisable, s.data->CurrentValue < target);
  const bool done = AllClaimed(s) || s.data->CurrentValue >= target;
  if (txtComplete)
    txtComplete->text = done ? Localization::GetTranslation("achi_complete")
                             : std::to_string(s.data->CurrentValue) + "/" + std::to_string(target);
  if (progressBar)
    progressBar->fillAmount = done || target <= 0 ? 1.0f : static_cast<float>(s.data->CurrentValue) / target;
  if (txtDes)
    txtDes->text = Localization::Format(Localization::GetTranslation("achi_Des_" + name), {std::to_string(target)});
}

void ItemAchivement::OnBtnClaimClick() {
  const std::optional<RowState> state = StateOf(gameObject());
  DataController* hub = DataController::Instance();
  // A step pays once, and only when it is reached.
  if (!state || !hub || !Reached(*state)) return;
  const int reward = state->definition->Reward[state->step];
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>(); menu && imgRuby)
    menu->IncreaseGem(imgRuby->position(), reward);
  hub->SetRuby(hub->Ruby() + reward);
  hub->SaveData(true);
  state->data->idDone += 1;
  SetUpData();
  ReSortItemAchivement();
}

void ItemAchivement::ReSortItemAchivement() {
  if (const std::optional<RowState> state = StateOf(gameObject())) {
    if (AllClaimed(*state))
      gameObject()->SetAsLastSibling();
    else if (Reached(*state))
      gameObject()->SetAsFirstSibling();
  }
  if (engine::Object* content = gameObject()->parent())
    if (auto* panel = content->GetComponentInParent<AchivementPanel>()) panel->LayOut();
}

void AchivementPanel::OnShow() {
  gameObject()->SetActive(true);
  if (Anim) Anim->Play("Appear");
  if (!itemAchivements.empty()) {
    for (auto& row : itemAchivements)
      if (row) row->SetUpData();
  } else {
    InitItemAchivement();
  }
  ReSortItemAchivement();
  if (auto* drawer = engine::Object::FindObjectOfType<SandwichPanelController>()) {
    AchivementController* achievements = AchivementController::Instance();
    drawer->OnHideAchivementNotification(achievements && achievements->CheckAchivementNotification());
  }
}

void AchivementPanel::InitItemAchivement() {
  AchivementController* achievements = AchivementController::Instance();
  if (!achievements || !pfEtemAchivement) {
    engine::Log::Warning("Achievements: the panel has no rows to make");
    return;
  }
  const int n = achievements->GetAchivementCount();
  for (int i = 0; i < n; ++i) {
    engine::Object* o = engine::Object::Instantiate(pfEtemAchivement.get(), Conten.get());
    o->SetName(std::to_string(i));
    o->SetLocalScale({1, 1, 1});
    o->SetActive(true);
    auto* row = o->GetComponent<ItemAchivement>();
    if (!row) continue;
    row->SetUpData();
    itemAchivements.push_back(row);
  }
}

void AchivementPanel::ReSortItemAchivement() {
  for (auto& row : itemAchivements)
    if (row) row->ReSortItemAchivement();
  LayOut();
}

void AchivementPanel::LayOut() {
  if (!Conten) return;
  int shown = 0;
  for (const auto& child : Conten->children()) {
    if (!child->activeSelf() || child->destroyed()) continue;
    if (auto* rect = child->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -RowPitch / 2 - RowPitch * shown});
    ++shown;
  }
  if (auto* rect = Conten->GetComponent<engine::RectTransform>())
    rect->sizeDelta = {rect->sizeDelta.x, std::max(rect->sizeDelta.y, RowPitch * shown)};
}

void AchivementPanel::OnHide() {
  if (Anim) Anim->Play("Disappear");
  engine::Tween::DelayedCall(this, HideDelay, [this] { gameObject()->SetActive(false); }, false);
}
