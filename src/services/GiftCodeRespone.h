// The gift-code check on the tracking server: the request the gift-code panel
// sends and the reply it gets, plain records read and written by field name.
#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"

struct GiftCodeChecking {
  std::string appId;
  std::string deviceId;
  std::string os;
  std::string code;
  TV_FIELDS(GiftCodeChecking, appId, deviceId, os, code)

  explicit GiftCodeChecking(const std::string& code);
};

struct GiftPack {
  int RubyAmount = 0;
  int GoldAmount = 0;
  int UnlimitedEnergyTime = 0;  // minutes
  std::vector<int> ItemId;
  std::vector<int> ItemAmount;  // parallel to ItemId
  TV_FIELDS(GiftPack, RubyAmount, GoldAmount, UnlimitedEnergyTime, ItemId, ItemAmount)
};

struct GiftCodeData {
  static constexpr int SubscriptionGift = 2;

  int giftType = 0;
  GiftPack gift;
  std::string message;  // shown when the code is refused
  TV_FIELDS(GiftCodeData, giftType, gift, message)
};

struct GiftCodeRespone {
  int code = 0;  // 0: accepted
  GiftCodeData result;
  TV_FIELDS(GiftCodeRespone, code, result)
};
