#include "shop/Packs.h"

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "services/FirebaseServiceController.h"

const Pack* Packs::GetPackById(const std::string& packId) const {
  for (const Pack& p : packs)
    if (p.id == packId) return &p;
  return nullptr;
}

float Packs::GetPackLifeTime(const std::string& packId) const {
  const Pack* p = GetPackById(packId);
  return p ? p->lifeTime : 0;
}

float Packs::GetPackPrice(const std::string& packId) const {
  const Pack* p = GetPackById(packId);
  return p ? p->price : 0;
}

Packs Packs::Parse(const std::string& text, const std::string& source) {
  Packs catalogue;
  try {
    const engine::Json j = engine::ParseJson(text);
    if (!j.is_object() || !j.contains("packs")) {
      engine::Log::Error("Pack catalogue (" + source + ") has no \"packs\"; no pack is on sale");
      return {};
    }
    engine::FromJsonText(text, catalogue);
  } catch (const engine::JsonError& e) {
    engine::Log::Error("Pack catalogue (" + source + ") does not read (" + e.what() + "); no pack is on sale");
    // A fresh empty value is returned because `catalogue` may be partly filled when the exception
    // arrives.
    return {};
  }
  return catalogue;
}

Packs IAPPackHelper::CurrentPacks() {
  std::optional<std::string> text = FirebaseServiceController::GetIAPPacksData();
  if (!text) {
    engine::Log::Error("Pack catalogue \"iap_packs\" is missing; no pack is on sale");
    return {};
  }
  return Packs::Parse(*text, "iap_packs");
}

// The catalogue is a temporary here, so a plain number is returned and no Pack pointer outlives
// it.
float IAPPackHelper::GetPackLifeTime(const std::string& packId) { return CurrentPacks().GetPackLifeTime(packId); }

float IAPPackHelper::GetPackPrice(const std::string& packId) { return CurrentPacks().GetPackPrice(packId); }

std::optional<Packs> IAPPackHelper::LocalPacks() {
  std::optional<std::string> text = engine::Assets::ReadText("iap_packs");
  // None stands for a missing asset only; text that does not parse still gives a catalogue, an
  // empty one.
  if (!text) return std::nullopt;
  return Packs::Parse(*text, "asset iap_packs");
}
