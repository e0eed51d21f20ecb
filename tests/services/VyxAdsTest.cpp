/*
 * Runs the house-ads controller and its icon against a local campaign server and checks what is
 * fetched, cached, drawn, opened and reported. A test scripts the campaign list, refreshes the
 * controller so that the list and its media reach the data folder, then places an icon that picks
 * from what was cached. Requests move on only as frames are stepped, so each helper steps until
 * nothing is in flight before the test reads the server's records. The cache and media files
 * outlive a controller within a test, which lets a second refresh stand for the next start of the
 * game.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/DataFixture.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/view/RuntimeSprites.h"
#include "platform/Services.h"
#include "services/VyxAdsController.h"
#include "services/VyxAdsIcon.h"
#include "support/LoopbackServer.h"
#include "support/Taps.h"

namespace {

namespace fs = std::filesystem;
using engine::Object;

// A 2 x 2 picture in a format the image decoder reads.
std::string Picture() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  // Ample room: four pixels of 32 bits take 16 bytes, plus the BMP headers.
  std::vector<char> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The final 0 leaves the stream open, because its position is read next to learn how many bytes
  // were written. Closing it first would lose that.
  SDL_SaveBMP_RW(surface, out, 0);
  const auto size = static_cast<size_t>(SDL_RWtell(out));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return std::string(buffer.data(), size);
}

// The campaign server: the list as scripted, media by path, and every request kept.
class CampaignServer : public engine::testing::LoopbackServer {
 public:
  CampaignServer() {
    // Each request is recorded before the path is looked up, so a fetch that ends in 404 still
    // shows in Gets(). Handlers run on the server's threads, hence the lock here and in each
    // accessor.
    server().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      gets_.push_back(request.path + (request.params.empty() ? "" : "?" + Query(request)));
      if (request.path == "/api/camp/get") {
        response.set_content(list_, "application/json");
      } else if (auto it = media_.find(request.path); it != media_.end()) {
        response.set_content(it->second, "application/octet-stream");
      } else {
        response.status = 404;
      }
    });
    server().Post("/api/camp/update", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      reports_.push_back(request.body);
      contentTypes_.push_back(request.get_header_value("Content-Type"));
      response.status = 200;
    });
    // Comes after both routes are registered, so no request can arrive before there is a handler
    // for it.
    Start();
  }
  // The handlers use this class's mutex and lists, which are destroyed before the base class's
  // destructor runs, so the server has to stop here.
  ~CampaignServer() override { Stop(); }

  void List(std::string body) {
    std::lock_guard lock(mutex_);
    list_ = std::move(body);
  }
  void Media(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    media_[path] = std::move(bytes);
  }
  std::vector<std::string> Gets() {
    std::lock_guard lock(mutex_);
    return gets_;
  }
  std::vector<std::string> MediaGets() {
    std::vector<std::string> out;
    // Anything outside /api/ is a media download, so the list request itself is left out.
    for (const auto& g : Gets())
      if (g.rfind("/api/", 0) != 0) out.push_back(g);
    return out;
  }
  std::vector<std::string> Reports() {
    std::lock_guard lock(mutex_);
    return reports_;
  }
  std::vector<std::string> ContentTypes() {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

 private:
  // Rebuilds the query in a fixed order, so expectations do not depend on how the client ordered
  // it. A parameter that was not sent comes out empty.
  static std::string Query(const httplib::Request& request) {
    return "appId=" + request.get_param_value("appId") + "&os=" + request.get_param_value("os");
  }
  std::mutex mutex_;
  // A valid reply without campaigns, served until a test scripts its own list.
  std::string list_ = R"({"code":200,"result":[]})";
  std::map<std::string, std::string> media_;
  std::vector<std::string> gets_, reports_, contentTypes_;
};

// The strings are pasted in unescaped, so a caller must pass text that is already valid inside
// JSON quotes. The element's own targetUrl and id stay empty, leaving the campaign's values to be
// used.
std::string Element(const std::string& type, const std::string& url, const std::string& name) {
  return R"({"type":")" + type + R"(","url":")" + url + R"(","name":")" + name + R"(","targetUrl":"","id":""})";
}

// The time is written as a bare number; together with the id it identifies a version of the
// campaign. A comma goes in only once the list has content, so an empty element list still gives
// valid JSON.
std::string Campaign(const std::string& id, long time, const std::vector<std::string>& elements,
                     const std::string& target = "https://store.example/app") {
  std::string list;
  for (const auto& e : elements) list += (list.empty() ? "" : ",") + e;
  return R"({"id":")" + id + R"(","pknId":"p","targetUrl":")" + target + R"(","arrImages":[)" + list + R"(],"time":)" +
         std::to_string(time) + "}";
}

std::string Reply(const std::vector<std::string>& campaigns) {
  std::string list;
  for (const auto& c : campaigns) list += (list.empty() ? "" : ",") + c;
  return R"({"code":200,"result":[)" + list + "]}";
}

const char* kAppId = "0123456789abcdef01234567";

class HouseAds : public ::testing::Test {
 protected:
  HouseAds()
      : world({"campaign_url=" + server.BaseUrl(), std::string("app_id=") + kAppId, "device_id=dev-42",
               "platform=Android"}) {
    platform::Services::SetHttp(std::make_shared<platform::CurlHttpClient>());
    // Polls the HTTP client in each frame, which is why the waits below step frames and do not
    // merely sleep.
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    // The shipped template is copied into the test's assets, so the icon that PlaceIcon clones is
    // the one the game uses.
    world.WriteAsset("Templates/VyxAdsIcon", ShippedIcon());
    canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    server.Media("/icon1.bmp", Picture());
    server.Media("/icon2.bmp", Picture());
    server.Media("/icon3.bmp", Picture());
    server.Media("/video.mp4", "not checked: videos are kept as they come");
    server.Media("/bad.bmp", "this is no picture");
  }
  // Runs before the members are destroyed, so the services are reset while the world and the
  // server still exist.
  ~HouseAds() override { platform::Services::Reset(); }

  static std::string ShippedIcon() {
    std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/Templates/VyxAdsIcon.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string Url(const std::string& path) { return server.Url(path); }

  // Starts the controller as its scene does and waits until its refresh has
  // finished: nothing more in flight and the 1 s start wait over.
  VyxAdsController* Refresh() {
    // Only the object goes; cached list and media files stay on disk, so the new controller starts
    // as it would in a later session.
    if (controller) Object::Destroy(controller->gameObject());
    controller = Object::Create("VyxAds")->AddComponent<VyxAdsController>();
    world.h().Advance(1.1);
    EXPECT_TRUE(StepUntil([] { return platform::Services::Http().inFlight() == 0; }));
    // The end of one transfer may lead the controller to start another. Three frames give it time
    // to do so, and the second wait covers whatever began.
    world.h().Step(3);
    EXPECT_TRUE(StepUntil([] { return platform::Services::Http().inFlight() == 0; }));
    return controller;
  }
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world.h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Downloads follow one another: give the next one its chance to start.
    for (int i = 0; i < 5; ++i) {
      // An idle moment between two downloads also satisfies the condition, so it must hold through
      // five more frames. If it breaks, waiting starts over with a fresh ten seconds, so the limit
      // applies to each round and not to the whole wait.
      world.h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!done()) return StepUntil(done);
    }
    return true;
  }
  // Clones the template under the canvas and lets 1.6 s of game time pass before waiting for
  // requests to end. A showing's report has therefore arrived by the time this returns. Icons
  // placed earlier are left where they are.
  Object* PlaceIcon() {
    Object* icon = Object::Instantiate(engine::Templates::Get("VyxAdsIcon"), canvas);
    world.h().Advance(1.6);
    StepUntil([] { return platform::Services::Http().inFlight() == 0; });
    return icon;
  }
  std::set<std::string> MediaFiles() const {
    std::set<std::string> out;
    // With an error code the iterator does not throw, so a media folder that does not exist yet
    // gives an empty set.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(AdsMediaFolder(), ec)) out.insert(entry.path().filename().string());
    return out;
  }
  std::string CacheText() {
    std::ifstream in(world.h().dataDir() / "ads_inhouse_data.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Text that does not decode comes back as an empty string, so a test that compares two
    // readings should first make sure the cache is not empty.
    auto text = engine::DecodeNrbfString(bytes);
    return text ? *text : std::string();
  }

  CampaignServer server;  // outlives the run, so requests in flight end cleanly
  // Built after the server because its settings need the server's address.
  datatest::DataWorld world;
  Object* canvas = nullptr;
  VyxAdsController* controller = nullptr;
};

TEST_F(HouseAds, TheListIsFetchedCachedAndItsMediaDownloadedOnce) {
  server.List(Reply({Campaign(
      "c1", 7, {Element("1", Url("/icon1.bmp"), "icon1.bmp"), Element("6", Url("/video.mp4"), "video.mp4")})}));
  Refresh();
  EXPECT_EQ(server.Gets().front(), std::string("/api/camp/get?appId=") + kAppId + "&os=1");
  EXPECT_EQ(server.MediaGets(), (std::vector<std::string>{"/icon1.bmp", "/video.mp4"}));
  EXPECT_EQ(MediaFiles().size(), 2u);
  EXPECT_NE(CacheText().find(R"("id":"c1")"), std::string::npos);
  const auto icons = controller->GetAdsElementWithType("1");
  ASSERT_EQ(icons.size(), 1u);
  // The element was listed with an empty id and target, so both values must have been filled in
  // from its campaign.
  EXPECT_EQ(icons[0].id, "c1");
  EXPECT_EQ(icons[0].targetUrl, "https://store.example/app");

  // Same id and time, all cached: nothing is downloaded at the next start.
  Refresh();
  EXPECT_EQ(server.MediaGets().size(), 2u);

  // One file gone: every element of that campaign comes again.
  fs::remove(icons[0].GetAdsPath());
  Refresh();
  EXPECT_EQ(server.MediaGets(), (std::vector<std::string>{"/icon1.bmp", "/video.mp4", "/icon1.bmp", "/video.mp4"}));

  // A new time stamp is a new version.
  server.List(Reply({Campaign("c1", 8, {Element("1", Url("/icon1.bmp"), "icon1.bmp")})}));
  Refresh();
  EXPECT_EQ(server.MediaGets().size(), 5u);
}

TEST_F(HouseAds, BadRepliesLeaveTheCacheAndNothingLandsOutsideItsFolder) {
  server.List(Reply({Campaign("c1", 7, {Element("1", Url("/icon1.bmp"), "icon1.bmp")})}));
  Refresh();
  const std::string cached = CacheText();
  ASSERT_FALSE(cached.empty());

  struct Case {
    const char* what;
    std::string reply;
    const char* logged;
  };
  // The huge body is well-formed JSON with about 2 MiB of padding (2 << 20 characters) and an
  // empty result, so only its size can be the reason to refuse it.
  const std::vector<Case> cases{
      {"malformed JSON", R"({"code":200,"result":[{"id":)", "campaign list does not read"},
      {"no result", R"({"code":200})", "lists no campaigns"},
      {"null result", R"({"code":200,"result":null})", "lists no campaigns"},
      {"a huge body", R"({"code":200,"result":[],"pad":")" + std::string(2 << 20, 'x') + "\"}", "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.List(c.reply);
    Refresh();
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_EQ(CacheText(), cached);
    // Refresh made a new controller, so this element can only have come from the cache file.
    EXPECT_EQ(controller->GetAdsElementWithType("1").size(), 1u) << "the cached list still serves";
  }

  const std::set<std::string> before = MediaFiles();
  // A valid list whose five elements are each unusable in their own way. The doubled backslashes
  // reach the client as sub\evil.bmp. Only bad.bmp has an acceptable name and address, so it alone
  // is requested and then fails on its content.
  server.List(Reply(
      {Campaign("c2", 1,
                {Element("1", Url("/bad.bmp"), "bad.bmp"), Element("1", Url("/icon2.bmp"), "../evil.bmp"),
                 Element("1", Url("/icon2.bmp"), "sub/evil.bmp"), Element("1", Url("/icon2.bmp"), "sub\\\\evil.bmp"),
                 Element("1", "file:///etc/hostname", "local.bmp")})}));
  Refresh();
  EXPECT_EQ(server.MediaGets(), (std::vector<std::string>{"/icon1.bmp", "/bad.bmp"}))
      << "path-like names are not fetched";
  EXPECT_EQ(MediaFiles(), before) << "a body that is no picture is dropped";
  EXPECT_TRUE(engine::Log::Contains("is not a picture"));
  EXPECT_TRUE(engine::Log::Contains("is not a plain file name"));
  EXPECT_TRUE(engine::Log::Contains("is not on http or https"));
  // The picture of c1 is still on disk, but the list now holds c2 only, and none of its elements
  // has a usable file.
  EXPECT_TRUE(controller->GetAdsElementWithType("1").empty());
  std::error_code ec;
  // Looks at every depth of the data folder; the check after the loop covers the folder above,
  // which this walk does not reach.
  for (const auto& entry : fs::recursive_directory_iterator(world.h().dataDir(), ec))
    EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
  EXPECT_FALSE(fs::exists(world.h().dataDir().parent_path() / "evil.bmp"));
}

TEST_F(HouseAds, TheIconShowsOnlyOnceLevel1_7IsWonAndReportsEachShowing) {
  server.List(Reply({Campaign("c1", 7, {Element("1", Url("/icon1.bmp"), "icon1.bmp")})}));
  Refresh();
  Object* first = PlaceIcon();
  EXPECT_FALSE(first->activeSelf()) << "level 1-7 not won yet";
  EXPECT_TRUE(server.Reports().empty());

  world.hub().SetLevelState(1, 7, 1);
  // The check is made on a newly placed icon; the one placed before the win is not looked at
  // again.
  Object* icon = PlaceIcon();
  EXPECT_TRUE(icon->activeSelf());
  auto* shown = icon->GetComponentInChildren<VyxAdsIcon>();
  EXPECT_EQ(shown->adsImage->sprite, VyxAdsIcon::SpriteName(shown->adsData));
  EXPECT_EQ(engine::RuntimeSpriteFile(shown->adsImage->sprite), shown->adsData.GetAdsPath())
      << "the downloaded picture is drawn";
  // Exactly one report, although two icons were placed: the hidden one sent none. Here os, act and
  // type are bare numbers, and act 1 stands for a showing, where a tap sends 2.
  EXPECT_EQ(server.Reports(),
            (std::vector<std::string>{std::string(R"({"appId":")") + kAppId +
                                      R"(","deviceId":"dev-42","campId":"c1","os":1,"act":1,"type":1})"}));
  EXPECT_EQ(server.ContentTypes().front(), "application/json");
  EXPECT_TRUE(engine::Log::Contains("Status Code: 200"));
}

TEST_F(HouseAds, NoCachedIconHidesTheHolderAndEachOfThreeCanBeShown) {
  // Won beforehand, so the missing picture is the only thing left that can hide the icon in the
  // first half.
  world.hub().SetLevelState(1, 7, 1);
  Refresh();
  EXPECT_FALSE(PlaceIcon()->activeSelf());

  server.List(Reply({Campaign("a", 1, {Element("1", Url("/icon1.bmp"), "1.bmp")}),
                     Campaign("b", 1, {Element("1", Url("/icon2.bmp"), "2.bmp")}),
                     Campaign("c", 1, {Element("1", Url("/icon3.bmp"), "3.bmp")})}));
  Refresh();
  ASSERT_EQ(MediaFiles().size(), 3u);
  std::set<std::string> seen;
  // Fixed seeds make the picks repeatable. The loop stops as soon as all three campaigns have been
  // seen, and 30 seeds are the most it tries.
  for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    engine::Random::Seed(seed);
    auto* icon = PlaceIcon()->GetComponentInChildren<VyxAdsIcon>(true);
    ASSERT_TRUE(icon->gameObject()->activeInHierarchy());
    seen.insert(icon->adsData.id);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(HouseAds, ATapIsReportedOnceOnTheNextReturnToTheGame) {
  world.hub().SetLevelState(1, 7, 1);
  server.List(Reply({Campaign("c1", 7, {Element("1", Url("/icon1.bmp"), "icon1.bmp")})}));
  Refresh();
  PlaceIcon();
  ASSERT_EQ(server.Reports().size(), 1u);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/VyxAdsIcon/Icon"));
  // The link opens at the tap itself, while the report waits for the player to come back.
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://store.example/app");
  // A pause followed by a resume plays the part of leaving for the store and returning.
  auto backAndWait = [this] {
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationPause(false);
    StepUntil([] { return platform::Services::Http().inFlight() == 0; });
  };
  backAndWait();
  // The second return must add nothing: one showing and one tap make two reports in all.
  backAndWait();
  ASSERT_EQ(server.Reports().size(), 2u);
  EXPECT_NE(server.Reports()[1].find(R"("act":2,"type":1)"), std::string::npos);
}

TEST_F(HouseAds, OnlyWebLinksAreOpened) {
  world.hub().SetLevelState(1, 7, 1);
  server.List(Reply({Campaign("c1", 7, {Element("1", Url("/icon1.bmp"), "icon1.bmp")}, "intent://x")}));
  Refresh();
  PlaceIcon();
  // The count is compared before and after, so links opened earlier do not matter.
  const size_t opened = engine::Application::openedUrls().size();
  // The tap has to land, otherwise an unchanged count would say nothing about how the link is
  // treated.
  ASSERT_TRUE(engine::testing::TapObject("Canvas/VyxAdsIcon/Icon"));
  EXPECT_EQ(engine::Application::openedUrls().size(), opened);
  engine::Engine::SendApplicationPause(false);
  StepUntil([] { return platform::Services::Http().inFlight() == 0; });
  // The single report is the showing from PlaceIcon.
  EXPECT_EQ(server.Reports().size(), 1u) << "nothing was opened, so no return is reported";
}

}  // namespace
