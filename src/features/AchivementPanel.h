// The list of achievements: one row per progress record, row i showing the
// achievement of value i. A row shows the step it is at (the last once all
// three are claimed): name, description, reward, progress and the claim.
// Rows whose next step is reached sort first, completed ones last. The panel
// is a plain scene object, not on the back-key stack.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"

class ItemAchivement : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> imgMedal;
  std::vector<std::string> sprMedals;  // by the number of claimed steps, 0 to 3
  std::vector<engine::Ref<engine::Image>> imgStars;
  std::string sprStarBackGround;
  std::string sprStarEnable;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDes;
  engine::Ref<engine::Text> txtRuby;
  engine::Ref<engine::Text> txtComplete;
  engine::Ref<engine::Object> BtnClaim;
  engine::Ref<engine::Object> BtnClaimDisable;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Object> imgRuby;
  engine::Ref<engine::Object> Reward;
  TV_BEHAVIOUR(ItemAchivement, engine::Behaviour, imgMedal, sprMedals, imgStars, sprStarBackGround, sprStarEnable,
               txtName, txtDes, txtRuby, txtComplete, BtnClaim, BtnClaimDisable, progressBar, imgRuby, Reward)

  void SetUpData();
  void OnBtnClaimClick();
  void ReSortItemAchivement();
};

class AchivementPanel : public engine::Behaviour {
 public:
  static constexpr float HideDelay = 0.2f;
  static constexpr float RowPitch = 160;

  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::Object> pfEtemAchivement;
  engine::Ref<engine::Object> Conten;
  TV_BEHAVIOUR(AchivementPanel, engine::Behaviour, Anim, pfEtemAchivement, Conten)

  std::vector<engine::Ref<ItemAchivement>> itemAchivements;

  void OnShow();
  void InitItemAchivement();
  void ReSortItemAchivement();
  void OnHide();
  // Places the rows top-down in their order under the content.
  void LayOut();
};
