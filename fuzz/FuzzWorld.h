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

// Ends every input. Drops the log lines kept in memory, so memory stays flat, and after the
// first input makes the process end without destroying the run: the engine is shut down by
// the game's main, never by static destructors, whose order at exit is not the engine's.
void EndInput();

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
