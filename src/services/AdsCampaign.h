// The house cross-promotion campaigns as the campaign server lists them and the
// cache file keeps them, and the report of an icon shown or tapped. Media lie
// in a cache folder of their own, under names made from their addresses, so a
// name from the server never picks where a file goes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Fields.h"

struct AdsElement {
  std::string type;  // "1" icon; "4"/"5" full-screen image; "6"/"7" video
  std::string url;
  std::string name;
  std::string targetUrl;
  std::string id;
  TV_FIELDS(AdsElement, type, url, name, targetUrl, id)

  // The server's name must be a plain file name; an element with a directory
  // separator or a parent reference in it is neither downloaded nor shown.
  bool HasPlainName() const;
  std::filesystem::path GetAdsPath() const;
  bool IsAdsAvaiable() const;
  // Icons and full-screen images, which must decode as pictures to be kept.
  bool IsPicture() const { return type == "1" || type == "4" || type == "5"; }
};

struct AdsCampaign {
  std::string id;
  std::string pknId;
  std::string targetUrl;
  std::vector<AdsElement> arrImages;
  int64_t time = 0;
  TV_FIELDS(AdsCampaign, id, pknId, targetUrl, arrImages, time)

  bool IsCampaignCached() const;
};

struct AdsCampaignCollection {
  int code = 0;
  std::vector<AdsCampaign> result;
  TV_FIELDS(AdsCampaignCollection, code, result)

  bool IsCampaignNew(const AdsCampaign& campaign) const;
};

struct AdsCampaignStatus {
  std::string appId;
  std::string deviceId;
  std::string campId;
  int os = 1;
  int act = 1;  // 1 shown, 2 tapped and returned
  int type = 1;
  TV_FIELDS(AdsCampaignStatus, appId, deviceId, campId, os, act, type)
};

// The folder inside the data directory that holds the campaigns' media.
std::filesystem::path AdsMediaFolder();
