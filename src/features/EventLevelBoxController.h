// The chest that closes the stage shown on an event restaurant's map. It
// counts the levels that hold their key toward the stage's end; while some
// are missing a tap previews its contents, and once all are in a tap opens
// it: the map pays it and shows the next stage. It is made with the map's
// last row and dies with it or with its own opening.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "features/EventRewardIntroController.h"

class EventLevelSelectorController;

class EventLevelBoxController : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> boxSkeleton;
  engine::Ref<engine::Text> keyCountText;
  engine::Ref<engine::Object> openBoxEffectTemplate;
  engine::Ref<EventRewardIntroController> eventIntroTemplate;
  TV_BEHAVIOUR(EventLevelBoxController, engine::Behaviour, boxSkeleton, keyCountText, openBoxEffectTemplate,
               eventIntroTemplate)

  // Counted when the chest is made.
  engine::Ref<EventLevelSelectorController> levelSelector;
  int chapter = 0;
  int totalLevels = 0;  // the level the keys count toward
  int totalKeys = 0;    // levels keyed among 1 to the stage's end
  bool hasClickOpenBox = false;

  static constexpr float OpenDelay = 0.8f;

  // A new chest from this template under `parent` at that local position,
  // counted at once.
  EventLevelBoxController* Spawn(engine::Vec3 localPosition, engine::Object* parent);
  void OnClickBox();

 private:
  void Count();
  engine::Routine DelayOpenBox();
};
