#include "menu/LevelDetails.h"

namespace levelmap {

namespace {

void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int type) {
  if (image && type >= 1 && type <= static_cast<int>(sprites.size())) image->sprite = sprites[type - 1];
}

}  // namespace

void ShowDetails(const DetailsView& view, const LevelData& d, int wins) {
  for (size_t i = 0; i < view.marks.size(); ++i)
    if (view.marks[i]) view.marks[i]->Init(static_cast<int>(i) < wins, static_cast<int>(i) + 1 == d.key);
  SetSprite(view.objectiveIcon, view.objectiveSprites, d.ObjectiveType());
  if (view.objectiveText) view.objectiveText->text = std::to_string(d.Objective());
  SetSprite(view.limitIcon, view.limitSprites, d.LimitType());
  if (view.conditionIcon) {
    const int condition = d.ConditionType();
    view.conditionIcon->gameObject()->SetActive(condition > 0);
    SetSprite(view.conditionIcon, view.conditionSprites, condition);
  }
}

}  // namespace levelmap
