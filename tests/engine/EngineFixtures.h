// Shared test behaviours: a recorder of lifecycle calls, and helpers to write
// scene and template files into a temporary assets folder.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "support/Harness.h"

namespace enginetest {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

class Recorder : public engine::Behaviour {
 public:
  std::string label = "r";
  int updates = 0;
  TV_BEHAVIOUR(Recorder, engine::Behaviour, label)

  void Init() { Events().push_back(label + ":Init"); }
  void Awake() override { Events().push_back(label + ":Awake"); }
  void OnEnable() override { Events().push_back(label + ":OnEnable"); }
  void Start() override { Events().push_back(label + ":Start"); }
  void Update() override {
    ++updates;
    Events().push_back(label + ":Update");
  }
  void OnDisable() override { Events().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Events().push_back(label + ":OnDestroy"); }
};

// A harness whose assets folder is a fresh temporary one.
class AssetsHarness : public engine::testing::Harness {
 public:
  AssetsHarness() {
    assets_ = dataDir() / "assets";
    std::filesystem::create_directories(assets_ / "Scenes");
    std::filesystem::create_directories(assets_ / "Templates");
    engine::Assets::SetRoot(assets_);
    Events().clear();
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(assets_ / relative) << text; }

 private:
  std::filesystem::path assets_;
};

}  // namespace enginetest
