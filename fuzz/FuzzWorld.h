// What every fuzz target shares: one quiet headless run of the engine over a data folder of
// its own, the shipped assets, and a way to report a broken promise as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/Harness.h"

namespace fuzz {

// The run lives for the whole process: one per input would spend the time starting engines.
engine::testing::Harness& World();

// A file of the world's data folder holding the input.
std::filesystem::path WriteDataFile(const std::string& name, std::string_view bytes);

// Aborts (libFuzzer keeps the input) when a promise of the code under test does not hold.
void Require(bool holds, std::string_view what);

// Log lines are kept in memory; dropping them each input keeps memory flat.
void ForgetLog();

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
