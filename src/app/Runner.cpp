/*
 * Turns command-line arguments into a RunOptions and carries out one run of the game from it.
 * ParseOptions fills the options and stops at the first bad argument. Run passes them to the
 * engine, calls InstallServices, starts a level or a scene, loops in a window or headless, then
 * shuts down. InstallServices reads the settings and the data path, so it comes after Engine::Init
 * and before the first scene. Run returns 0 on success, 1 for a failed start or screenshot and 2
 * for a headless run whose data folder can't be written.
 */
#include "app/Runner.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/Autoplay.h"
#include "app/PlayLevel.h"
#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/view/Display.h"
#include "platform/Analytics.h"
#include "platform/Authentication.h"
#include "platform/CloudDatabase.h"
#include "platform/LocalNotifications.h"
#include "platform/Mediation.h"
#include "platform/Services.h"
#include "platform/Store.h"
#include "services/Backend.h"

namespace app {

namespace {
// Accepts the text only if std::stod consumes all of it: "2.5" passes, while "2.5s" stops after 3
// of 4 characters and is refused. On such a refusal out has already been overwritten, so callers
// must not use it after false.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    // std::stod throws on empty or non-numeric text and on values out of range; all of these
    // become a plain refusal.
    return false;
  }
}
}  // namespace

void InstallServices() {
  // Must stay ahead of the Set calls below, or it would drop what they install.
  platform::Services::Reset();
  services::InstallBackendFromSettings();
  platform::Services::SetAnalytics(
      std::make_shared<platform::RecordingAnalytics>(engine::Application::persistentDataPath()));
  // The advertisement network's stand-in: fills after a moment, and an
  // advertisement lasts a few seconds (in the window, until it is closed).
  auto mediation = std::make_shared<platform::ScriptedMediation>();
  mediation->fillDelaySeconds = engine::Settings::GetDouble("ads_fill_delay", 1);
  mediation->showSeconds = engine::Settings::GetDouble("ads_show_seconds", 5);
  platform::Services::SetMediation(mediation);
  const std::filesystem::path data = engine::Application::persistentDataPath();
  std::filesystem::path cloud = engine::Settings::GetString("cloud_dir");
  // Without a cloud_dir setting the cloud records sit inside the data folder, so runs with
  // different data folders don't share them.
  if (cloud.empty()) cloud = data / "cloud";
  platform::Services::SetDatabase(std::make_shared<platform::FolderDatabase>(
      platform::FolderDatabase::Options{.folder = cloud,
                                        .failReads = engine::Settings::GetBool("cloud_fail_reads"),
                                        .failWrites = engine::Settings::GetBool("cloud_fail_writes"),
                                        .failRemovals = engine::Settings::GetBool("cloud_fail_removals")}));
  auto auth = std::make_shared<platform::ScriptedAuthentication>();
  // A JSON object of sign-in token to user id; from --set it arrives as text.
  nlohmann::json users = engine::Settings::All().value("auth_users", nlohmann::json());
  // With exceptions turned off, malformed text gives a discarded value, which fails the is_object
  // test below; the run then goes on with no users added.
  if (users.is_string()) users = nlohmann::json::parse(users.get<std::string>(), nullptr, false);
  if (users.is_object())
    for (auto it = users.begin(); it != users.end(); ++it)
      if (it.value().is_string()) auth->AddUser(it.key(), it.value().get<std::string>());
  const std::string outcome = engine::Settings::GetString("auth_outcome", "succeed");
  // Any value other than "fail" or "cancel", misspellings included, leaves the outcome as the
  // object was constructed.
  if (outcome == "fail") auth->SetOutcome(platform::AuthStatus::Failed);
  else if (outcome == "cancel") auth->SetOutcome(platform::AuthStatus::Cancelled);
  platform::Services::SetAuth(auth);
  platform::Services::SetNotifications(std::make_shared<platform::RecordingNotifications>(data / "notifications.json"));
  // The store's stand-in keeps its script and its open transactions in the data folder.
  auto store = std::make_shared<platform::ScriptedStore>(data / "store.json");
  store->answerSeconds = engine::Settings::GetDouble("store_answer_seconds", 0.5);
  store->pendingSeconds = engine::Settings::GetDouble("store_pending_seconds", 5);
  platform::Services::SetStore(store);
  // Without this hook Services::Update would not run each frame, and completions from the services
  // would not reach the game.
  engine::Engine::AddPreUpdateHook(platform::Services::Update);
}

std::string Usage() {
  return "usage: tolvenari [OPTION]...\n"
         "  --headless              run without a window, stepping 1/60 s frames as fast as it can\n"
         "  --data-dir DIR          keep the saves, preferences and log.txt in DIR (default ~/.local/share/tolvenari)\n"
         "  --scene NAME            load assets/Scenes/NAME.json first\n"
         "  --seconds S             stop after S seconds of loop time\n"
         "  --seed N                seed the random source with the whole number N\n"
         "  --screenshot FILE.png   write the last frame to FILE.png when the run ends\n"
         "  --play CHAPTER_LEVEL    open that level directly, for example 1_7 (51 and 52: the events)\n"
         "  --autoplay              let the scripted player tap through the screens and levels\n"
         "  --set KEY=VALUE         override a setting; may be given more than once\n"
         "  --help                  print this list and exit\n";
}

// Goes through the arguments once, left to right, so a repeated option overwrites its earlier
// value, except --set, which accumulates. On false, error holds the message and out may be partly
// filled.
bool ParseOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dst) {
      // Captures i by reference, so taking a value also moves the loop past it: for "--scene
      // Splash" at 0 and 1, i becomes 1 here and the loop goes on at 2. The reference a still
      // names the option.
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--play") {
      if (!value(out.play)) return false;
      // Parsed only to reject a bad level early; out keeps the text, and Run parses it again.
      int chapter = 0, level = 0;
      if (!ParseChapterLevel(out.play, chapter, level)) {
        error = "--play takes CHAPTER_LEVEL, for example 1_5, not \"" + out.play + "\"";
        return false;
      }
    } else if (a == "--set") {
      if (!value(v)) return false;
      // The find comes first because front() on an empty string is undefined. "KEY=" passes with
      // an empty value; "=1" has no key and is refused.
      if (v.find('=') == std::string::npos || v.front() == '=') {
        error = "--set takes KEY=VALUE, not \"" + v + "\"";
        return false;
      }
      out.settings.push_back(v);
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      // A negative length is refused because RunOptions uses below 0 to mean no limit.
      if (!ParseDouble(v, out.seconds) || out.seconds < 0) {
        error = "--seconds takes a number of seconds, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.seed);
      // Both checks are needed: ec catches text with no leading digits, a minus sign or a number
      // too large for 64 bits, while the pointer catches leftovers, as in "12x".
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return false;
      }
      // Kept apart from the value so that an explicit seed of 0 differs from no seed at all.
      out.seeded = true;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}

int Run(const RunOptions& options) {
  // A headless run is for its results; with nowhere to keep them it stops at
  // once. A window says so on the title screen instead.
  if (options.headless) {
    const std::filesystem::path data =
        options.dataDir.empty() ? engine::Engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    // Checked before Engine::Init, so this early return has nothing to shut down.
    if (std::optional<std::string> problem = engine::FolderWriteProblem(data)) {
      std::cerr << "The data folder " << *problem << ": nothing would be kept, so the run stops" << std::endl;
      return 2;
    }
  }
  engine::EngineOptions eo;
  eo.dataDir = options.dataDir;
  eo.settingsOverrides = options.settings;
  eo.seed = options.seed;
  eo.seeded = options.seeded;
  eo.headless = options.headless;
  engine::Engine::Init(eo);
  InstallServices();
  // The run-long services live on one object that survives every scene load.
  engine::Object* services = engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  if (!services) {
    engine::Engine::Shutdown();
    return 1;
  }
  // The first screen waits, then the title screen starts the game; --play
  // goes straight into its level.
  bool started = false;
  // A level given with --play wins over --scene, which is then ignored. The && keeps StartLevel
  // from being called with the zeros above when the text doesn't parse.
  if (!options.play.empty()) {
    int chapter = 0, level = 0;
    started = ParseChapterLevel(options.play, chapter, level) && StartLevel(chapter, level);
  } else {
    started = engine::SceneManager::LoadScene(options.scene.empty() ? "Splash" : options.scene);
  }
  if (!started) {
    engine::Engine::Shutdown();
    return 1;
  }
  if (options.autoplay) InstallAutoplay();
  // No limit becomes 1e18 seconds, far longer than any run, so both loops can take a plain
  // duration.
  const double seconds = options.seconds < 0 ? 1e18 : options.seconds;
  bool window = false;
  if (!options.headless) {
    window = engine::Display::OpenWindow("Tolvenari");
    if (!window) std::cout << "No display: running headless" << std::endl;
  }
  // Only with a real window is somebody there to close an advertisement or confirm a purchase;
  // headless runs, including the fallback without a display, keep the timed behaviour.
  if (window)
    if (auto* ads = dynamic_cast<platform::ScriptedMediation*>(&platform::Services::Mediation()))
      ads->waitForClose = true;
  if (window)
    if (auto* store = dynamic_cast<platform::ScriptedStore*>(&platform::Services::Store())) store->waitForConfirm = true;
  if (window) engine::Display::RunWindow(seconds);
  else engine::Engine::RunFor(seconds);
  int status = 0;
  // Taken before the shutdown, while the last frame's scene still exists. A failure only changes
  // the status; the quit sequence below still runs.
  if (!options.screenshot.empty() && !engine::Display::SaveScreenshot(options.screenshot)) status = 1;
  // Sent while the engine and the services are still up, so quit handlers can use both; the
  // services go last.
  engine::Engine::SendApplicationQuit();
  engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
  engine::Engine::Shutdown();
  platform::Services::Reset();
  return status;
}

}  // namespace app
