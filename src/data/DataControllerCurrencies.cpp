// The hub's currencies, energy, timed features, spend rank, items and time base.
#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/DataEvents.h"
#include "data/MessageManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

const engine::DateTime& TimeBase() {
  static const engine::DateTime base = engine::DateTime::FromYmdHms(2000, 1, 1, 0, 0, 0);
  return base;
}

void Send(const Message& message) {
  if (MessageManager* bus = MessageManager::Instance()) bus->SendMessage(message);
}

}  // namespace

// ---- currencies ----

void DataController::SetGold(int value) {
  Send(Message(BraskoMessageType::OnCoinChange, {value - gameData.gold}));
  gameData.gold = value;
  onDataChange.Invoke();
}

void DataController::SetRuby(int value) {
  gameData.ruby = value;
  onDataChange.Invoke();
}

void DataController::CheatRuby() {
  SetRuby(gameData.ruby + 200);
  SaveData(true);
}

void DataController::RemoveRuby() {
  SetRuby(gameData.ruby - 200);
  if (gameData.ruby < 0) SetRuby(0);
  SaveData(true);
}

// ---- energy ----

void DataController::SetEnergy(int value) {
  // The refill clock restarts when energy rises and when the first unit of a
  // full store is spent; further spending leaves it running.
  if (value > gameData.energy || (value == 4 && gameData.energy == 5)) gameData.energyTimeStamp = NowStamp();
  gameData.energy = std::clamp(value, 0, 5);
  SaveData(false);
  DataEvents::EnergyChanged().Invoke();
}

void DataController::IncreaseOneEnergy() {
  gameData.energy = std::clamp(gameData.energy + 1, 0, 5);
  DataEvents::EnergyChanged().Invoke();
}

// ---- unlimited energy ----

void DataController::AddUnlimitedEnergy(int minutes) {
  // A period that has run out while no counter was there to count it down
  // still holds its old time: the grant starts a new period rather than
  // adding to time already spent, which the counter would take off at once.
  if (gameData.unlimitedEnergyTime == 0 || !IsUnlimitedEnergy()) {
    gameData.unlimitedEnergyTimeStamp = NowStamp();
    gameData.unlimitedEnergyTime = 0;
  }
  gameData.unlimitedEnergyTime += minutes * 60;
  DataEvents::EnergyChanged().Invoke();
}

bool DataController::IsUnlimitedEnergy() const {
  // In doubles: a stored stamp years away is more seconds than an int holds.
  const double elapsed = std::trunc(NowStamp() - gameData.unlimitedEnergyTimeStamp);
  return static_cast<double>(gameData.unlimitedEnergyTime) - std::max(0.0, elapsed) > 0;
}

void DataController::SetUnlimitedEnergyDuration(int value) {
  gameData.unlimitedEnergyTime = std::max(0, value);
  DataEvents::EnergyChanged().Invoke();
}

// ---- ice-cream truck and video-reward clocks ----

double DataController::IceCreamTimeStamp() {
  if (gameData.IceCreamTimeStamp == 0) {
    gameData.IceCreamTimeStamp = NowStamp();
    gameData.IceCreamTimeDuration = 0;
  }
  return gameData.IceCreamTimeStamp;
}

int DataController::IceCreamDuration() {
  if (gameData.IceCreamTimeStamp == 0) {
    gameData.IceCreamTimeStamp = NowStamp();
    gameData.IceCreamTimeDuration = 0;
  }
  return gameData.IceCreamTimeDuration;
}

void DataController::SetIceCreamDuration(int value) { gameData.IceCreamTimeDuration = std::max(0, value); }

void DataController::SetVideoRewardDuration(int value) { gameData.videoRewardDuration = std::max(0, value); }

// ---- spend rank ----

namespace {

// The threshold the current rank is measured against. A stored rank past the
// ladder (an edited or older record) is measured against the top one.
size_t RankThresholdIndex(int rank, size_t thresholds) {
  const int top = static_cast<int>(thresholds) - 1;
  if (rank < 0 || rank > top + 1)
    engine::Log::Warning("Spend rank " + std::to_string(rank) + " is outside 0.." + std::to_string(top + 1) +
                         "; measured against the nearest threshold");
  return static_cast<size_t>(std::clamp(rank - 1, 0, top));
}

}  // namespace

void DataController::AddIapDaily(float value) {
  gameData.IapDaily += value;
  if (engine::Prefs::GetInt("total_watched_ads", 0) > 20) {
    engine::Prefs::SetInt("total_watched_ads", 0);
    DeCreaseRank();
  }
  int count = 0;
  for (float threshold : rankBase)
    if (gameData.IapDaily >= threshold) ++count;
  if (count > gameData.rank) {
    gameData.rank = count;
    gameData.IapDaily = 0;
  } else if (gameData.IapDaily > rankBase[RankThresholdIndex(gameData.rank, rankBase.size())]) {
    InCreaseRank();
  }
  DataEvents::PurchasesChanged().Invoke();
  SaveData(true);
}

void DataController::InCreaseRank() {
  gameData.IapDaily = 0;
  gameData.rank = std::clamp(gameData.rank + 1, 0, 5);
}

void DataController::DeCreaseRank() { gameData.rank = std::clamp(gameData.rank - 1, 0, 5); }

// ---- items ----

void DataController::UseItem(int itemId, int amount) {
  gameData.UseItem(itemId, amount);
  Send(Message(BraskoMessageType::OnUseItem, {itemId}));
}

std::vector<int> DataController::GetAllItemIds() const {
  std::vector<int> ids;
  for (const ItemData& item : itemsData.items)
    if (std::find(ids.begin(), ids.end(), item.id) == ids.end()) ids.push_back(item.id);
  return ids;
}

bool DataController::IsTestUser() const {
  return deviceIdData.CheckDeviceId(gameData.userID) ||
         deviceIdData.CheckDeviceId(engine::Application::deviceUniqueIdentifier());
}

// ---- time ----

double DataController::ConvertToUnixTime(engine::DateTime time) {
  return static_cast<double>(time.ticks - TimeBase().ticks) / static_cast<double>(engine::DateTime::TicksPerSecond);
}

engine::DateTime DataController::ConvertFromUnixTime(double timeStamp) { return TimeBase().AddSeconds(timeStamp); }

double DataController::NowStamp() { return ConvertToUnixTime(engine::Clock::Get().UtcNow()); }

int DataController::GetHours(float totalSeconds) { return static_cast<int>(totalSeconds / 3600.0f); }

int DataController::GetMinutes(float totalSeconds) { return static_cast<int>(std::fmod(totalSeconds / 60.0f, 60.0f)); }

int DataController::GetSeconds(float totalSeconds) { return static_cast<int>(std::fmod(totalSeconds, 60.0f)); }
