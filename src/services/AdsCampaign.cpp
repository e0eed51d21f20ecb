/*
 * Turns a media address into its place in the cache folder and tells which campaigns are complete
 * there. The address is hashed to sixteen hex digits that become the file name, so one address
 * leads to the same file on each run. A campaign's check rests on the check of its elements.
 */
#include "services/AdsCampaign.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/Application.h"

namespace {

// FNV-1a: stable across runs and builds, which a cache name must be.
std::string AddressHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

std::filesystem::path AdsMediaFolder() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / "ads_inhouse";
}

bool AdsElement::HasPlainName() const {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::filesystem::path AdsElement::GetAdsPath() const { return AdsMediaFolder() / AddressHash(url); }

bool AdsElement::IsAdsAvaiable() const {
  std::error_code ec;
  return HasPlainName() && std::filesystem::is_regular_file(GetAdsPath(), ec);
}

bool AdsCampaign::IsCampaignCached() const {
  // A campaign with no elements counts as cached.
  return std::all_of(arrImages.begin(), arrImages.end(), [](const AdsElement& e) { return e.IsAdsAvaiable(); });
}

bool AdsCampaignCollection::IsCampaignNew(const AdsCampaign& campaign) const {
  // Both must match: a known id with another time is new again.
  return std::none_of(result.begin(), result.end(),
                      [&](const AdsCampaign& c) { return c.id == campaign.id && c.time == campaign.time; });
}
