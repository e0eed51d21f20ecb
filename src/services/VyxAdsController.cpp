/*
 * Start launches one coroutine, Refresh, which loads the cached list, asks the server for a new
 * one and gives the body to TakeReply. That replaces and saves the list and returns the campaigns
 * whose media are needed; Refresh then downloads their elements one at a time and Cache writes
 * each to its path. A list that fails or does not read leaves the cached campaigns in place, so
 * icons can still draw on them.
 */
#include "services/VyxAdsController.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>

#include "data/JsonRecordFile.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(VyxAdsController);

VyxAdsController* VyxAdsController::instance = nullptr;

namespace {

const char* const kFileName = "ads_inhouse_data.dat";
const char* const kFileWhat = "the house campaigns";
constexpr double kStartDelay = 1;

using Reply = std::shared_ptr<std::optional<platform::HttpResponse>>;

// Sends on the shared HTTP client; the answer lands in the slot, which
// outlives whoever waits on it.
Reply Send(platform::HttpRequest request) {
  // An empty optional means no answer yet. Refresh waits for a value first and only then looks at
  // ok().
  Reply slot = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::Services::Http().Send(std::move(request), [slot](const platform::HttpResponse& r) { *slot = r; });
  return slot;
}

platform::HttpRequest Get(const std::string& url, double timeout, size_t maxBytes) {
  platform::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  request.maxBodyBytes = maxBytes;
  return request;
}

bool DecodesAsPicture(const std::string& bytes) {
  // SDL reads the string's memory in place, so the bytes must stay alive until the decode is done.
  // Empty bytes give no source and count as no picture.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the source itself, also when decoding fails.
  SDL_Surface* image = source ? IMG_Load_RW(source, 1) : nullptr;
  if (!image) return false;
  SDL_FreeSurface(image);
  return true;
}

}  // namespace

VyxAdsController::~VyxAdsController() {
  // Only the registered controller clears the pointer, so the end of a second one does not
  // unregister the first.
  if (instance == this) instance = nullptr;
}

void VyxAdsController::Awake() {
  if (!instance) instance = this;
}

void VyxAdsController::Start() {
  // The previous scene's controller may have gone only now.
  if (!instance) instance = this;
  // Needed before Refresh builds the list address, which carries it.
  appKey = engine::Settings::GetString("app_id");
  StartCoroutine(Refresh());
}

void VyxAdsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int VyxAdsController::Os() { return engine::Application::platform() == "Android" ? 1 : 2; }

std::string VyxAdsController::ServerUrl(const std::string& path) {
  const std::string base = engine::Settings::GetString("campaign_url");
  // An empty base must not become a bare path: Refresh recognises the state without a server by
  // the empty result.
  return base.empty() ? std::string() : base + path;
}

bool VyxAdsController::IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void VyxAdsController::LoadData() {
  // Starts from an empty list, so nothing of an earlier one mixes with what the file gives.
  campaigns = {};
  ReadJsonRecord(dataPath, campaigns, kFileWhat);
}

void VyxAdsController::SaveData() { WriteJsonRecord(dataPath, campaigns, kFileWhat); }

engine::Routine VyxAdsController::Refresh() {
  co_await engine::WaitForSeconds(kStartDelay);
  // The controller that held the place at Start may have gone during the wait.
  if (!instance) instance = this;
  dataPath = (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
  LoadData();

  // App id "x" on Android gives "?appId=x&os=1" after the path.
  const std::string listUrl = ServerUrl("/api/camp/get?appId=" + appKey + "&os=" + std::to_string(Os()));
  // No campaign server (the shipped default) is a normal state, not worth a line per scene.
  if (listUrl.empty()) co_return;
  if (!IsWebAddress(listUrl)) {
    engine::Log::Warning("VyxAdsController: no usable campaign_url setting; the cached campaigns stay");
    co_return;
  }
  Reply list = Send(Get(listUrl, kListTimeout, kMaxListBytes));
  // The condition holds its own share of the slot, and once it is true the dereferences of the
  // reply below are valid.
  auto listed = [list] { return list->has_value(); };
  co_await engine::WaitUntil(listed);
  if (!(*list)->ok()) {
    engine::Log::Error("VyxAdsController: the campaign list failed: " + (*list)->error);
    co_return;
  }
  std::optional<std::vector<AdsCampaign>> toFetch = TakeReply((*list)->body);
  if (!toFetch) co_return;

  // These are copies, so a change to campaigns during the waits below cannot invalidate the
  // references. An element that fails a check or its download is skipped alone; the others still
  // get their turn.
  for (const AdsCampaign& campaign : *toFetch) {
    for (const AdsElement& element : campaign.arrImages) {
      if (!element.HasPlainName()) {
        engine::Log::Warning("VyxAdsController: element name \"" + element.name + "\" of campaign " + campaign.id +
                             " is not a plain file name; it is skipped");
        continue;
      }
      if (!IsWebAddress(element.url)) {
        engine::Log::Warning("VyxAdsController: element " + element.name + " is not on http or https; it is skipped");
        continue;
      }
      Reply media = Send(Get(element.url, kMediaTimeout, kMaxMediaBytes));
      auto fetched = [media] { return media->has_value(); };
      co_await engine::WaitUntil(fetched);
      if (!(*media)->ok()) {
        engine::Log::Error("VyxAdsController: downloading " + element.url + " failed: " + (*media)->error);
        continue;
      }
      Cache(element, (*media)->body);
    }
  }
}

// No value means that the old list stays and nothing is fetched; an empty vector means that the
// list was replaced but no media are needed.
std::optional<std::vector<AdsCampaign>> VyxAdsController::TakeReply(const std::string& body) {
  // Filled apart from campaigns, so a body that throws halfway through leaves the current list
  // untouched.
  AdsCampaignCollection reply;
  try {
    const engine::Json json = engine::ParseJson(body);
    if (!json.is_object() || !json.contains("result") || json["result"].is_null()) {
      engine::Log::Info("VyxAdsController: the server lists no campaigns; the cache stays as it was");
      return std::nullopt;
    }
    engine::FromJson(json, reply);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VyxAdsController: the campaign list does not read: ") + e.what());
    return std::nullopt;
  }
  // The comparison has to finish before the reply moves into campaigns: IsCampaignNew asks the old
  // list, and after the move each campaign would be compared with the list it came from.
  std::vector<AdsCampaign> toFetch;
  for (const AdsCampaign& campaign : reply.result)
    if (campaigns.IsCampaignNew(campaign) || !campaign.IsCampaignCached()) toFetch.push_back(campaign);
  campaigns = std::move(reply);
  // Saved before the media arrive. If the downloads are cut short, the campaign is no longer new
  // next time, but the IsCampaignCached test above still picks it up.
  SaveData();
  return toFetch;
}

void VyxAdsController::Cache(const AdsElement& element, const std::string& bytes) {
  // Decoded before the write, so bytes that are no picture do not replace a file already at that
  // path.
  if (element.IsPicture() && !DecodesAsPicture(bytes)) {
    engine::Log::Warning("VyxAdsController: " + element.url + " is not a picture; it is dropped");
    return;
  }
  if (!engine::WriteFileAtomic(element.GetAdsPath(), bytes))
    engine::Log::Error("Fail to cache ads " + element.GetAdsPath().string());
}

std::vector<AdsElement> VyxAdsController::GetAdsElementWithType(const std::string& type) const {
  std::vector<AdsElement> out;
  for (const AdsCampaign& campaign : campaigns.result)
    for (AdsElement element : campaign.arrImages)
      if (element.type == type && element.IsAdsAvaiable()) {
        // The element is a copy, so it can take its campaign's link and id without changing the
        // stored list. The icon needs both for the tap and the reports.
        element.targetUrl = campaign.targetUrl;
        element.id = campaign.id;
        out.push_back(std::move(element));
      }
  return out;
}

// VyxAdsIcon sends act 1 for an icon shown and 2 for one tapped, with the element's type as a
// number. The answer's status is only logged; a failed report is not sent again.
void VyxAdsController::UpdateAdsCampaign(const std::string& campId, int act, int type) {
  const std::string url = ServerUrl("/api/camp/update");
  // An empty address fails this test too, so without a campaign server nothing is sent.
  if (!IsWebAddress(url)) return;
  const AdsCampaignStatus status{appKey, engine::Application::deviceUniqueIdentifier(), campId, Os(), act, type};
  platform::Services::Http().Send(
      {.method = "POST",
       .url = url,
       .headers = {{"Content-Type", "application/json"}},
       .body = engine::ToJsonText(status)},
      [](const platform::HttpResponse& r) { engine::Log::Info("Status Code: " + std::to_string(r.status)); });
}
