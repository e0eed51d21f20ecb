// The timed offer packs of the menu. Payer class c (1 to 4) owns slots
// 2c − 2 and 2c − 1 of eight; each slot has three stages, each a product of
// its own: the origin pack, then sale level 1, then sale level 2. A stage is
// on sale for its catalogue life time from the moment it is first tested;
// the stages follow one another, and the chain starts again once a whole
// cycle has passed. Buying any stage of a slot skips its sale levels. The
// active stage shows on one of two icons with a countdown; a tap opens its
// panel.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "shop/OfferPanel.h"

namespace engine {
class Animator;
}

class PacksLogicController : public engine::Behaviour {
 public:
  static constexpr const char* PACK_TIMESTAMP = "pack_timestamp";
  static constexpr int SlotCount = 8;

  std::vector<engine::Ref<engine::Object>> packIcons;  // 0 an origin pack, 1 a sale level
  std::vector<engine::Ref<engine::Object>> originPacks;
  std::vector<engine::Ref<engine::Object>> salePacksLevel1;
  std::vector<engine::Ref<engine::Object>> salePacksLevel2;
  std::vector<std::string> originPacksId;
  std::vector<std::string> saleLevel1PacksId;
  std::vector<std::string> saleLevel2PacksId;
  engine::Ref<engine::Object> cameraCanvas;
  engine::Ref<engine::Object> saleBtn;
  engine::Ref<engine::Object> shopBtn;
  engine::Ref<engine::Text> countDownText;
  TV_BEHAVIOUR(PacksLogicController, engine::Behaviour, packIcons, originPacks, salePacksLevel1, salePacksLevel2,
               originPacksId, saleLevel1PacksId, saleLevel2PacksId, cameraCanvas, saleBtn, shopBtn, countDownText)

  std::string activePack;
  int activePackIndex = -1;  // 3 × (slot − first slot) + stage; -1: none
  engine::Ref<engine::Animator> activeAnim;
  float packLifeTime = 0;
  float packTimeStamp = 0;
  float timeStamp = 0;

  void Start() override;
  void Update() override;

  float GetPackCycleTime() const;
  // The icons' tap: the active stage's panel.
  void OnClickOpenPackPanel();
  bool CheckWinLoseOpenCondition() const;
  // The automatic opening: the starter pack first, else the timed pack.
  void CheckAndOpenPackPanel();
  bool CanOpenPackPanel() const;

 private:
  // Tests stage `id` (restarting its stamp when due) and answers whether it is on sale.
  bool CheckStage(const std::string& id);
  bool SlotBought(int slot) const;
  engine::Object* ActiveTemplate() const;
  engine::Routine IdleAnimation();
  float LifeTime(const std::string& id) const;
  int classLevel_ = 0;
  // The catalogue's life times, read once while the stages are walked.
  std::optional<std::map<std::string, float>> lifeTimes_;
};

class PackPanelController : public OfferPanel {
 public:
  static constexpr float HideDelay = 0.2f;

  std::string oldPackId = "com.dernalo.derodir.pemblor.free.packsale";
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Text> NewPriceText;
  engine::Ref<engine::Text> OldPriceText;
  TV_BEHAVIOUR(PackPanelController, OfferPanel, oldPackId, countDownText, NewPriceText, OldPriceText)

  float packLifeTime = 0;
  float packTimeStamp = 0;
  float timeStamp = 0;

  PackPanelController() { packId = "com.dernalo.derodir.pemblor.free.saletest"; }
  void Start() override;
  void Update() override;
  void OnHide() override;
  void OnClickBuy() override;

 private:
  double Remaining() const;
};
