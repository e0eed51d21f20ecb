#include "menu/LevelBtnContainer.h"

#include "menu/KeyBoxBtnController.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelMapRows.h"

TV_REGISTER_BEHAVIOUR(LevelBtnContainer);

engine::Object* LevelBtnContainer::Spawn(int chapter, const std::vector<int>& levelsIndex, engine::Object* parent,
                                         bool isLastContainer) {
  engine::Object* row = engine::Object::Instantiate(gameObject(), parent);
  row->SetActive(true);
  row->GetComponent<LevelBtnContainer>()->Init(chapter, levelsIndex, isLastContainer);
  return row;
}

void LevelBtnContainer::Init(int chapter, const std::vector<int>& levelsIndex, bool isLastContainer) {
  for (size_t i = 0; i < levelBtns.size(); ++i) {
    if (!levelBtns[i]) continue;
    if (i < levelsIndex.size()) levelBtns[i]->Init(chapter, levelsIndex[i]);
    else levelBtns[i]->gameObject()->SetActive(false);
  }
  if (!isLastContainer || !keyBox) return;
  keyBox->Spawn(levelmap::BoxSlot(levelBtns, levelsIndex.size()), gameObject());
}

LevelBtnController* LevelBtnContainer::GetLevelBtn(int chapter, int id) const {
  for (const auto& b : levelBtns)
    if (b && b->chapter == chapter && b->index == id) return b.get();
  return nullptr;
}
