#include "tutorials/GameEvent.h"

#include <algorithm>
#include <filesystem>

#include "data/DataController.h"
#include "data/MessageManager.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tutorials/TutorialChain.h"

namespace {

// A tip asset's popup templates are named "@Template", as in the scenes.
struct TipReadContext : engine::ReadContext {
  engine::Object* ResolvePath(const std::string& path) override {
    if (!path.empty() && path[0] == '@') return engine::Templates::Get(path.substr(1));
    return nullptr;
  }
};

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void GameEvent::Handle(const Message& message) {
  if (TutorialChain::Live()) return;
  HandleMessage(message);
}

void GameEvent::Register() {
  if (MessageManager* bus = MessageManager::Instance()) bus->AddSubcriber(messageType, this);
}

void GameEvent::UnRegister() {
  SaveToJson();
  if (MessageManager* bus = MessageManager::Instance()) bus->RemoveSubcriber(messageType, this);
}

void GameEvent::SaveToJson() {
  if (!isCompleted) return;
  DataController* hub = DataController::Instance();
  if (!hub) return;
  std::vector<int>& done = hub->GetTutorialData();
  if (Listed(done, id)) return;
  done.push_back(id);
  hub->SaveData(true);
}

int GameEvent::CompareTo(const GameEvent* other) const {
  if (!other) return 1;
  return id < other->id ? -1 : (id > other->id ? 1 : 0);
}

std::string GameEvent::OldFilePath() const {
  return engine::Application::persistentDataPath() + SAVE_FOLDER + name + ".gev";
}

void GameEvent::LoadFromJson() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  std::vector<int>& done = hub->GetTutorialData();
  if (Listed(done, id)) {
    isCompleted = true;
    return;
  }
  const std::string path = OldFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::optional<std::string> text = engine::ReadFile(path);
  if (!text) {
    engine::Log::Warning("Tip \"" + name + "\": old file " + path + " unreadable, ignored");
    return;
  }
  // Only "isCompleted" of the old file counts; a file that cannot be read is
  // as good as none.
  bool completed = false;
  try {
    const engine::Json j = engine::ParseJson(*text);
    if (!j.is_object()) throw engine::JsonError("expected an object");
    if (auto it = j.find("isCompleted"); it != j.end()) {
      engine::ReadContext none;
      engine::FieldTraits<bool>::Read(*it, completed, none);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("Tip \"" + name + "\": old file " + path + " unreadable (" + e.what() + "), ignored");
    return;
  }
  if (!completed) return;
  done.push_back(id);
  isCompleted = true;
}

std::shared_ptr<GameEvent> GameEvent::Clone() const {
  std::shared_ptr<GameEvent> copy = Create(kindName());
  if (!copy) return nullptr;
  engine::CopyContext same;
  for (const engine::FieldInfo& f : fields())
    f.Copy(dynamic_cast<const void*>(this), dynamic_cast<void*>(copy.get()), same);
  copy->name = name;
  return copy;
}

std::shared_ptr<GameEvent> GameEvent::LoadAsset(const std::string& name) {
  const std::string asset = "Tips/" + name;
  std::optional<std::string> text = engine::Assets::ReadText(asset);
  if (!text) {
    engine::Log::Error("Tip asset " + asset + " missing");
    return nullptr;
  }
  try {
    const engine::Json j = engine::ParseJson(*text);
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) throw engine::JsonError("no \"kind\" named");
    std::shared_ptr<GameEvent> tip = Create(j["kind"].get<std::string>());
    if (!tip) throw engine::JsonError("unknown kind \"" + j["kind"].get<std::string>() + "\"");
    TipReadContext ctx;
    engine::fieldjson::ReadTable(tip->fields(), dynamic_cast<void*>(tip.get()), j, ctx);
    tip->name = name;
    return tip;
  } catch (const std::exception& e) {
    engine::Log::Error("Tip asset " + asset + ": " + e.what());
    return nullptr;
  }
}

namespace engine {

void FieldTraits<std::shared_ptr<GameEvent>>::Write(const std::shared_ptr<GameEvent>& v, Json& j, const WriteContext&) {
  if (v) j = v->name;
  else j = nullptr;
}

void FieldTraits<std::shared_ptr<GameEvent>>::Read(const Json& j, std::shared_ptr<GameEvent>& v, ReadContext&) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw JsonError("expected a tip's name");
  v = GameEvent::LoadAsset(j.get<std::string>());
  if (!v) throw JsonError("no tip \"" + j.get<std::string>() + "\"");
}

}  // namespace engine
