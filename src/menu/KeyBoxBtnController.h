// The key box that closes the section shown on the level map: it counts the
// keys granted up to the section's end, receives the key a level has just
// granted (flying in from the level's button), and once every key is in opens
// for 10 rubies and a booster, after which the map shows the next section.
// The box of the restaurant's last section starts the restaurant's
// completion instead. The counts come from the level states; the record keeps
// which boxes have been opened.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "menu/KeyPanelController.h"
#include "tutorials/MenuPointers.h"

class LevelSelectorController;

class KeyBoxBtnController : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> boxSkeleton;
  engine::Ref<engine::SkeletonAnimation> keySkeleton;  // where the flying key lands
  engine::Ref<engine::Text> keyCountText;
  engine::Ref<KeyPanelController> keyPanel;              // template of the count panel
  engine::Ref<MysteryBoxTutorialPanel> tutorialPointer;  // template of the key-box pointer
  engine::Ref<engine::Animator> KeyCountPanel;
  engine::Ref<engine::Object> flyingKey;    // template
  engine::Ref<engine::Object> openEffect;   // template
  engine::Ref<engine::Object> levelEffect;  // template
  engine::Ref<engine::Object> hand;
  std::string keyReceivedAudio;
  TV_BEHAVIOUR(KeyBoxBtnController, engine::Behaviour, boxSkeleton, keySkeleton, keyCountText, keyPanel,
               tutorialPointer, KeyCountPanel, flyingKey, openEffect, levelEffect, hand, keyReceivedAudio)

  static constexpr int KeyBoxTutorial = 6000;
  static constexpr int RewardRubies = 10;
  static constexpr float HandIdleSeconds = 10;

  engine::Ref<LevelSelectorController> levelSelector;
  int chapter = 0;
  int totalLevels = 0;
  int totalKeys = 0;
  int totalLevelRestaurant = 0;
  bool hasClickOpenBox = false;
  bool isCollectingKey = false;
  float instructionTime = 0;
  bool canInstruction = false;
  std::string ABtesting;

  // A new box from this template in the row `parent`, at a slot's place.
  KeyBoxBtnController* Spawn(engine::Vec3 localSpawnPos, engine::Object* parent);
  void Start() override;
  void Update() override;
  void OnClickBox();

 private:
  engine::Routine CollectKey();
  engine::Routine Open();
  void ShowCount(int keys);
};
