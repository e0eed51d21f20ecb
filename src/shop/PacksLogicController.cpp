#include "shop/PacksLogicController.h"

#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "platform/Localization.h"
#include "shop/OfferCountdown.h"
#include "shop/Packs.h"
#include "shop/StarterPackController.h"

TV_REGISTER_BEHAVIOUR(PacksLogicController);
TV_REGISTER_BEHAVIOUR(PackPanelController);
TV_REGISTER_METHOD(PacksLogicController, OnClickOpenPackPanel);
TV_REGISTER_METHOD(PacksLogicController, CheckAndOpenPackPanel);
TV_REGISTER_METHOD(PackPanelController, OnHide);
TV_REGISTER_METHOD(PackPanelController, OnClickPurchase);

namespace {

std::string StampKey(const std::string& id) { return "time_stamp_" + id; }

int ClassLevel() {
  const PlayerClassifyController* classes = PlayerClassifyController::Instance();
  return classes ? classes->GetPlayerClassifyLevel() : 0;
}

const std::string& At(const std::vector<std::string>& ids, int slot) {
  static const std::string none;
  return slot >= 0 && slot < static_cast<int>(ids.size()) ? ids[slot] : none;
}

}  // namespace

float PacksLogicController::LifeTime(const std::string& id) const {
  if (id.empty()) return 0;
  if (!lifeTimes_) return IAPPackHelper::GetPackLifeTime(id);
  const auto it = lifeTimes_->find(id);
  return it == lifeTimes_->end() ? 0 : it->second;
}

bool PacksLogicController::SlotBought(int slot) const {
  for (const auto* ids : {&originPacksId, &saleLevel1PacksId, &saleLevel2PacksId})
    if (const std::string& id = At(*ids, slot); !id.empty() && engine::Prefs::GetInt(id, 0) != 0) return true;
  return false;
}

float PacksLogicController::GetPackCycleTime() const {
  const int a = 2 * classLevel_ - 2, b = 2 * classLevel_ - 1;
  float cycle = LifeTime(At(originPacksId, a)) + LifeTime(At(originPacksId, b));
  for (int slot : {a, b})
    if (!SlotBought(slot)) cycle += LifeTime(At(saleLevel1PacksId, slot)) + LifeTime(At(saleLevel2PacksId, slot));
  return cycle;
}

bool PacksLogicController::CheckStage(const std::string& id) {
  const float now = static_cast<float>(offers::Now());
  float ts = engine::Prefs::GetFloat(StampKey(id), 0);
  if (ts == 0 || GetPackCycleTime() < now - ts) {
    ts = now;
    engine::Prefs::SetFloat(StampKey(id), ts);
  }
  packTimeStamp = ts;
  packLifeTime = LifeTime(id);
  return packLifeTime > now - ts;
}

void PacksLogicController::Start() {
  const engine::DateTime today = engine::Clock::Get().Now().Date();
  if (today <= engine::DateTime::FromYmdHms(2021, 1, 5, 0, 0, 0)) {
    if (saleBtn) saleBtn->SetActive(false);
    return;
  }
  for (const auto& icon : packIcons)
    if (icon) icon->SetActive(false);
  classLevel_ = ClassLevel();
  if (classLevel_ <= 0) return;
  // One reading of the catalogue for the whole walk.
  lifeTimes_.emplace();
  const Packs catalogue = IAPPackHelper::CurrentPacks();
  for (const auto* ids : {&originPacksId, &saleLevel1PacksId, &saleLevel2PacksId})
    for (const std::string& id : *ids) (*lifeTimes_)[id] = catalogue.GetPackLifeTime(id);
  if (classLevel_ > 4) {
    engine::Log::Warning("Timed packs: no slots for payer class " + std::to_string(classLevel_));
    return;
  }
  StartCoroutine(IdleAnimation());
  const int a = 2 * classLevel_ - 2, b = 2 * classLevel_ - 1;
  int found = -1;
  std::string id;
  for (int index = 0; index < 6 && found < 0; ++index) {
    const int slot = index < 3 ? a : b;
    const int stage = index % 3;
    if (stage == 1 && SlotBought(slot)) {
      // A bought slot skips its sale levels: slot a's go on to slot b's origin.
      if (slot == b) break;
      index = 2;
      continue;
    }
    const auto& ids = stage == 0 ? originPacksId : stage == 1 ? saleLevel1PacksId : saleLevel2PacksId;
    if (CheckStage(At(ids, slot))) {
      found = index;
      id = At(ids, slot);
    }
  }
  lifeTimes_.reset();
  if (found < 0) {
    if (countDownText) countDownText->gameObject()->SetActive(false);
    return;
  }
  activePack = id;
  activePackIndex = found;
  const int iconIndex = found % 3 == 0 ? 0 : 1;
  if (iconIndex < static_cast<int>(packIcons.size()) && packIcons[iconIndex]) {
    packIcons[iconIndex]->SetActive(true);
    countDownText = packIcons[iconIndex]->GetComponentInChildren<engine::Text>(true);
  }
}

engine::Routine PacksLogicController::IdleAnimation() {
  co_await engine::WaitForSeconds(1);
  engine::Object* icon = nullptr;
  if (packIcons.size() > 1 && packIcons[1] && packIcons[1]->activeSelf()) icon = packIcons[1].get();
  else if (!packIcons.empty()) icon = packIcons[0].get();
  activeAnim = icon ? icon->GetComponentInParent<engine::Animator>() : nullptr;
  while (true) {
    co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 12.0f));
    if (activeAnim) activeAnim->Play("Effect");
  }
}

void PacksLogicController::Update() {
  const double now = engine::Time::time();
  if (now - timeStamp <= 1 || !countDownText || !countDownText->gameObject()->activeInHierarchy()) return;
  timeStamp = static_cast<float>(now);
  const double remaining = static_cast<double>(packTimeStamp) + static_cast<double>(packLifeTime) - offers::Now();
  if (remaining > 0) countDownText->text = offers::WordCountdown(remaining);
}

engine::Object* PacksLogicController::ActiveTemplate() const {
  if (activePackIndex < 0) return nullptr;
  const int slot = 2 * classLevel_ - 2 + activePackIndex / 3;
  const auto& templates =
      activePackIndex % 3 == 0 ? originPacks : activePackIndex % 3 == 1 ? salePacksLevel1 : salePacksLevel2;
  return slot >= 0 && slot < static_cast<int>(templates.size()) ? templates[slot].get() : nullptr;
}

void PacksLogicController::OnClickOpenPackPanel() {
  if (ClassLevel() <= 0) return;
  engine::Object* panel = ActiveTemplate();
  if (!panel) return;
  engine::Prefs::SetFloat(PACK_TIMESTAMP, static_cast<float>(offers::Now()));
  engine::Object::Instantiate(panel, cameraCanvas.get())->SetActive(true);
  offers::MarkPopupOpen();
}

bool PacksLogicController::CheckWinLoseOpenCondition() const {
  const PlayerClassifyController* classes = PlayerClassifyController::Instance();
  return classes && (classes->winCount > 2 || classes->loseCount > 2);
}

void PacksLogicController::CheckAndOpenPackPanel() {
  const double now = offers::Now();
  const DataController* hub = DataController::Instance();
  const bool eager = CheckWinLoseOpenCondition() || (hub && hub->Energy() <= 0);
  StarterPackController* starter = engine::Object::FindObjectOfType<StarterPackController>();
  const double s = now - engine::Prefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
  if (starter && starter->CanDisplayPack() && s > 21600) {
    if (eager || s > 43200) starter->OnClickOpenPanel();
    return;
  }
  const double p = now - engine::Prefs::GetFloat(PACK_TIMESTAMP, 0);
  if (ClassLevel() >= 1 && p > 21600 && (eager || p > 43200)) OnClickOpenPackPanel();
}

bool PacksLogicController::CanOpenPackPanel() const {
  const double now = offers::Now();
  const StarterPackController* starter = engine::Object::FindObjectOfType<StarterPackController>();
  const double s = now - engine::Prefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
  const double p = now - engine::Prefs::GetFloat(PACK_TIMESTAMP, 0);
  return starter && starter->CanDisplayPack() && s > 21600 && ClassLevel() >= 1 && p > 21600;
}

// ---- the panel ----

double PackPanelController::Remaining() const {
  return static_cast<double>(packTimeStamp) + static_cast<double>(packLifeTime) - offers::Now();
}

void PackPanelController::Start() {
  packLifeTime = IAPPackHelper::GetPackLifeTime(packId);
  packTimeStamp = engine::Prefs::GetFloat(StampKey(packId), 0);
  OpenPanel(gameObject());
  if (countDownText) countDownText->gameObject()->SetActive(Remaining() > 0);
}

void PackPanelController::Update() {
  const double now = engine::Time::time();
  if (now - timeStamp <= 1 || !countDownText || !countDownText->gameObject()->activeInHierarchy()) return;
  timeStamp = static_cast<float>(now);
  const double remaining = Remaining();
  if (remaining <= 0) return;
  countDownText->text = "<color=#005ed2>" + Localization::GetTranslation("sale_description", "Sale time left:") +
                        "</color> <color=#e42803>" + offers::WordCountdown(remaining) + "</color>";
}

void PackPanelController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}

void PackPanelController::OnClickBuy() {
  const auto* logic = engine::Object::FindObjectOfType<PacksLogicController>();
  Grant(std::nullopt, logic ? logic->shopBtn.get() : nullptr);
  OnHide();
}
