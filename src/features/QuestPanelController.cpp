#include "features/QuestPanelController.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "features/Quest.h"
#include "features/QuestController.h"
#include "menu/MainMenuController.h"
#include "platform/Localization.h"
#include "services/AdsController.h"
#include "shop/ShopController.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(QuestElementController);
TV_REGISTER_METHOD(QuestElementController, OnClickClaim);
TV_REGISTER_METHOD(QuestElementController, OnClickAdsRefresh);
TV_REGISTER_METHOD(QuestElementController, OnClickRubyRefresh);
TV_REGISTER_BEHAVIOUR(QuestPanelController);
TV_REGISTER_METHOD(QuestPanelController, OnClickClaim);
TV_REGISTER_METHOD(QuestPanelController, OnClickClose);

namespace {

// The shop's tab of ruby packs.
constexpr int kRubyTab = 3;
// Minutes of unlimited energy in the set's gift.
constexpr int kGiftEnergyMinutes = 30;

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
  if (o) o->SetActive(active);
}

void SetWidth(engine::RectTransform* rect, float width) {
  if (rect) rect->sizeDelta.x = width;
}

}  // namespace

// ---- a row ----

void QuestElementController::Start() { UpdateElementDetail(); }

Quest* QuestElementController::RowQuest() const {
  QuestController* quests = QuestController::Instance();
  return quests ? quests->ActiveQuest(questIndex) : nullptr;
}

void QuestElementController::UpdateElementDetail() {
  Quest* quest = RowQuest();
  if (!quest) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (tittle) tittle->text = quest->Name();
  if (description) description->text = quest->Description();
  if (rewardText) rewardText->text = std::to_string(quest->coinReward);
  if (progressText) progressText->text = quest->Progress();
  if (progressBar) {
    // The bar's width as the template lays it out is its full width.
    if (!widthTaken_) {
      widthTaken_ = true;
      originProgressWidth = progressBar->sizeDelta.x;
    }
    if (quest->rewardThreshold != 0)
      SetWidth(progressBar.get(), originProgressWidth * static_cast<float>(quest->count) /
                                      static_cast<float>(quest->rewardThreshold));
  }
  SetActive(tickIcon, false);
  SetActive(claimBtn, false);
  SetActive(adsRefreshBtn, false);
  SetActive(rubyRefreshBtn, false);
  AdsController* ads = AdsController::Instance();
  if (quest->isClaimed) SetActive(tickIcon, true);
  else if (quest->IsCompleted()) SetActive(claimBtn, true);
  else if (ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName)) SetActive(adsRefreshBtn, true);
  else SetActive(rubyRefreshBtn, true);
}

void QuestElementController::UpdatePanel() {
  for (engine::Object* o = gameObject(); o; o = o->parent())
    if (auto* panel = o->GetComponent<QuestPanelController>()) {
      panel->UpdatePanelDisplay();
      return;
    }
}

void QuestElementController::OnClickClaim() {
  Quest* quest = RowQuest();
  DataController* hub = DataController::Instance();
  // Taken already (a second tap on the same frame) or not earned yet.
  if (!quest || !hub || quest->isClaimed || !quest->IsCompleted()) return;
  const int reward = quest->coinReward;
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (menu && claimBtn) menu->IncreaseCoin(claimBtn->position(), reward);
  QuestController::Instance()->ClaimQuest(questIndex);
  hub->SetGold(hub->Gold() + reward);
  hub->SaveData(true);
  engine::Log::Info("Quests: \"" + quest->name + "\" claimed for " + std::to_string(reward) + " gold");
  UpdateElementDetail();
  UpdatePanel();
}

void QuestElementController::OnClickAdsRefresh() {
  AdsController* ads = AdsController::Instance();
  if (!ads || !RowQuest()) return;
  ads->ShowVideoRewardTo(this, &QuestElementController::OnEarnReward, &QuestElementController::OnCloseAds);
}

void QuestElementController::OnEarnReward() { StartCoroutine(RenewAfterVideo()); }

engine::Routine QuestElementController::RenewAfterVideo() {
  co_await engine::WaitForSeconds(RewardDelay);
  if (QuestController* quests = QuestController::Instance()) quests->RenewQuest(questIndex);
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  UpdateElementDetail();
  UpdatePanel();
}

void QuestElementController::OnClickRubyRefresh() {
  DataController* hub = DataController::Instance();
  QuestController* quests = QuestController::Instance();
  if (!hub || !quests || !RowQuest()) return;
  if (hub->Ruby() < RefreshRubiesNeeded) {
    ShopController::OpenInScene(kRubyTab);
    return;
  }
  // Paid only for a quest swapped: with no other quest of the tier, nothing is taken.
  if (!quests->RenewQuest(questIndex)) return;
  hub->SetRuby(hub->Ruby() - RefreshPrice);
  hub->SaveData(true);
  UpdateElementDetail();
  UpdatePanel();
}

// ---- the panel ----

void QuestPanelController::Start() {
  questTimeStamp = engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0);
  OpenPanel(gameObject(), {}, BackKey::Ignores);
  if (progressMask) maskOriginWidth = progressMask->sizeDelta.x;
  if (questTittle) questTittle->text = Localization::GetTranslation("daily_tittle_mission_end", "MISSION END IN");
  UpdatePanelDisplay();
}

void QuestPanelController::Update() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - timeStamp <= 1) return;
  timeStamp = now;
  if (countDownText)
    countDownText->text =
        CountDownText(static_cast<double>(questTimeStamp) + QuestController::kSetSeconds - DataController::NowStamp());
}

std::string QuestPanelController::CountDownText(double remaining) {
  const float s = static_cast<float>(remaining);
  return std::to_string(DataController::GetHours(s)) + "h " + std::to_string(DataController::GetMinutes(s)) + "m " +
         std::to_string(DataController::GetSeconds(s)) + "s";
}

bool QuestPanelController::GiftOffered() const {
  const QuestController* quests = QuestController::Instance();
  // Before the set is listed there is nothing to have claimed.
  if (!quests || !quests->questsListed || quests->activeQuests.empty()) return false;
  return !quests->HasUncompletedQuest() && !quests->HasClaimableQuest() && !QuestController::ClaimState();
}

void QuestPanelController::UpdatePanelDisplay() {
  SetActive(claimBtn, false);
  SetActive(tick, false);
  SetActive(guideText, false);
  const QuestController* quests = QuestController::Instance();
  const bool listed = quests && quests->questsListed && !quests->activeQuests.empty();
  if (!listed || quests->HasUncompletedQuest() || quests->HasClaimableQuest()) {
    SetActive(guideText, true);
    if (giftBox) giftBox->state().SetAnimation(0, "idle_click", true);
  } else if (QuestController::ClaimState()) {
    if (questTittle)
      questTittle->text = Localization::GetTranslation("daily_tittle_mission_next", "NEXT MISSION IN");
    SetActive(tick, true);
    if (giftBox) giftBox->state().SetAnimation(0, "open", true);
  } else {
    SetActive(claimBtn, true);
  }
  int done = 0;
  if (quests)
    for (const Quest* q : quests->activeQuests)
      if (q->IsCompleted() && q->isClaimed) ++done;
  if (questProgressText)
    questProgressText->text =
        Localization::GetTranslation("achi_complete", "Completed") +
        Localization::Format(" {0}/{1}", {std::to_string(done), std::to_string(kQuestsPerSet)});
  SetWidth(progressMask.get(), maskOriginWidth * static_cast<float>(done) / kQuestsPerSet);
}

void QuestPanelController::OnClickClaim() {
  if (isClosing() || !GiftOffered()) return;
  auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true);
  if (!reward) {
    // Kept for a later opening: nothing is marked taken that was not given.
    engine::Log::Error("Quests: no reward popup in the scene; the set's gift stays offered");
    return;
  }
  if (!FirstPress()) return;
  QuestController::SetClaimState(true);
  DataController* hub = DataController::Instance();
  const int item = hub ? hub->GetRandomItemId() : 0;
  reward->Init(0, 0, kGiftEnergyMinutes, {item}, {1}, false, "", nullptr);
  engine::Log::Info("Quests: the set's gift taken (booster " + std::to_string(item) + ")");
  OnClickClose();
}

void QuestPanelController::OnClickClose() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
