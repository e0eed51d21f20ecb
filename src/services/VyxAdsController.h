// The house cross-promotion ads: each time its scene starts it fetches the
// campaign list from the campaign server, keeps it in "ads_inhouse_data.dat"
// and downloads the media of new or incompletely cached campaigns one after
// the other; it lists cached elements for the icons and sends their reports.
// Everything from the server is untrusted: only http and https, capped sizes,
// media that do not decode are dropped. Keeps the first live instance; it does
// not survive scene loads by itself.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/Http.h"
#include "services/AdsCampaign.h"

class VyxAdsController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(VyxAdsController, engine::Behaviour)

  static VyxAdsController* instance;
  static VyxAdsController* Instance() { return instance; }

  static constexpr size_t kMaxListBytes = 1 << 20;
  static constexpr size_t kMaxMediaBytes = 8 << 20;
  static constexpr double kListTimeout = 15;
  static constexpr double kMediaTimeout = 30;

  std::string appKey;
  AdsCampaignCollection campaigns;
  std::string dataPath;

  ~VyxAdsController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<AdsElement> GetAdsElementWithType(const std::string& type) const;
  void UpdateAdsCampaign(const std::string& campId, int act, int type);
  void SaveData();
  void LoadData();

  // The platform's number in the server's requests: 1 on Android, 2 elsewhere.
  static int Os();
  // The campaign server's address plus the path; empty without the setting.
  static std::string ServerUrl(const std::string& path);
  static bool IsWebAddress(const std::string& url);

 private:
  engine::Routine Refresh();
  // Replaces the list by a reply; the campaigns whose media are to be fetched.
  std::optional<std::vector<AdsCampaign>> TakeReply(const std::string& body);
  void Cache(const AdsElement& element, const std::string& bytes);
};
