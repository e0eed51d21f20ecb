#include "features/EventLevelBtnContainer.h"

#include "menu/LevelMapRows.h"

TV_REGISTER_BEHAVIOUR(EventLevelBtnContainer);

engine::Object* EventLevelBtnContainer::Spawn(int chapter, const std::vector<int>& levels, engine::Object* parent,
                                              bool isLastContainer) {
  engine::Object* row = engine::Object::Instantiate(gameObject(), parent);
  row->SetActive(true);
  row->GetComponent<EventLevelBtnContainer>()->Init(chapter, levels, isLastContainer);
  return row;
}

void EventLevelBtnContainer::Init(int chapter, const std::vector<int>& levels, bool isLastContainer) {
  for (size_t i = 0; i < levelBtns.size(); ++i) {
    if (!levelBtns[i]) continue;
    if (i < levels.size()) levelBtns[i]->Init(chapter, levels[i]);
    else levelBtns[i]->gameObject()->SetActive(false);
  }
  if (!isLastContainer || !keyBoxTemplate) return;
  keyBoxTemplate->Spawn(levelmap::BoxSlot(levelBtns, levels.size()), gameObject());
}

EventLevelBtnController* EventLevelBtnContainer::GetLevelBtn(int chapter, int id) const {
  for (const auto& b : levelBtns)
    if (b && b->gameObject()->activeSelf() && b->chapter == chapter && b->index == id) return b.get();
  return nullptr;
}
