#include "level/EventLevelStrip.h"

#include "data/EventDataController.h"

namespace eventstrip {

namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

std::string Sprite(const std::vector<std::string>& sprites, size_t i) { return i < sprites.size() ? sprites[i] : ""; }

}  // namespace

void Fill(const Strip& strip, int chapter, int levelId) {
  EventDataController* events = EventDataController::Instance();
  if (!events) return;
  const int first = (levelId - 1) / 5 * 5 + 1;
  const int next = events->GetNextLevel(chapter);
  for (size_t i = 0; i < 5; ++i) {
    const int x = first + static_cast<int>(i);
    if (engine::Text* text = At(strip.levelsText, i)) text->text = std::to_string(x);
    engine::Image* tick = At(strip.ticks, i);
    if (tick) tick->gameObject()->SetActive(false);
    engine::Image* icon = At(strip.levelsIcon, i);
    if (events->GetLevelState(chapter, x) > 0) {
      if (icon) icon->sprite = Sprite(strip.levelIconSprites, 0);
      if (tick) tick->gameObject()->SetActive(true);
    } else if (x == next) {
      if (icon) {
        if (engine::Object* holder = icon->gameObject()->parent()) holder->SetLocalScale({0.75f, 0.75f, 0.75f});
        icon->sprite = Sprite(strip.levelIconSprites, 1);
      }
      if (engine::Image* frame = At(strip.focusFrames, i)) frame->gameObject()->SetActive(true);
    } else if (icon) {
      icon->sprite = Sprite(strip.levelIconSprites, 2);
    }
  }
}

}  // namespace eventstrip
