// The rate-us popup: one to five stars, then continue. Five stars open the
// game's store page; fewer open the feedback form. The menu offers it after
// the first win of 1-7 and at level 3 until five stars were once given
// (the preference "rating"); the settings open it whatever the rating. The
// remote flag "rate_config" picks the opening and closing animations.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "ui/UIView.h"

class FeedbackController;

class RateUsController : public UIView {
 public:
  static constexpr const char* RATING = "rating";
  static constexpr float FadeInSeconds = 0.3f;

  engine::Ref<engine::Object> RateusPanel;
  engine::Ref<engine::Object> feedBackPanel;
  std::vector<engine::Ref<engine::Object>> stars;
  std::string popUpClip;
  engine::Ref<engine::Object> continueBtn;
  TV_BEHAVIOUR(RateUsController, UIView, RateusPanel, feedBackPanel, stars, popUpClip, continueBtn)

  std::string rateconfig;
  std::string storeUrl;
  int currentStar = 0;

  void Awake() override;
  void Spawn(engine::Object* parent, bool forceSpawn);
  // Spawn on the scene's popup, for callers that hold none; logs without one.
  static void SpawnInScene(engine::Object* parent, bool forceSpawn);
  void OnShow(engine::SceneNode parent) override;
  void OnHide() override;
  void OnClickStar(int star);
  void OnClickContinue();
  void OnClickLater();
  void OnClickOpenStore();
  void ShowFeedBack();

 private:
  void Play(const std::string& state);
  void Close(const std::string& state);
};
