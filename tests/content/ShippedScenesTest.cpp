// Every shipped scene and template builds: the engine knows each component
// type and value name it uses, and every path and template it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "support/Harness.h"

namespace {

TEST(ShippedScenes, EverySceneAndTemplateBuilds) {
  engine::testing::Harness h;
  const std::filesystem::path root = TOLVENARI_SOURCE_ASSETS;
  int checked = 0;
  for (const char* folder : {"Templates", "Scenes"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      SCOPED_TRACE(std::string(folder) + "/" + name);
      if (std::string(folder) == "Templates") {
        EXPECT_NE(engine::Templates::Get(name), nullptr);
      } else {
        std::vector<std::shared_ptr<engine::Object>> objects;
        std::string error;
        EXPECT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + name, objects, error)) << error;
      }
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

}  // namespace
