// A small record kept in the save files' container (one NRBF string holding the
// record's JSON text, as "data.dat"): the advertisements' counts and the house
// campaigns. Writes go through a temporary file and a rename, so a failed
// write leaves the old file whole; failures are logged, never thrown.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/Fields.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"

enum class RecordRead { Missing, Unreadable, Read };

// Reads the record at path into out (left as it was unless Read). A file that
// does not read is logged as an error with its reason, under `what`.
template <class T>
RecordRead ReadJsonRecord(const std::filesystem::path& path, T& out, const std::string& what) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return RecordRead::Missing;
  std::optional<std::string> bytes = engine::ReadFile(path);
  std::string error;
  std::optional<std::string> text;
  if (!bytes) error = "cannot be opened";
  else text = engine::DecodeNrbfString(*bytes, &error);
  T record;
  if (text && !engine::TryFromJsonText(*text, record, &error)) text.reset();
  if (!text) {
    engine::Log::Error(what + " " + path.string() + " does not read: " + error);
    return RecordRead::Unreadable;
  }
  out = std::move(record);
  return RecordRead::Read;
}

// Replaces the file by the record; false, logged, when that failed.
template <class T>
bool WriteJsonRecord(const std::filesystem::path& path, const T& record, const std::string& what) {
  if (engine::WriteFileAtomic(path, engine::EncodeNrbfString(engine::ToJsonText(record)))) return true;
  engine::Log::Error("Saving " + what + " to " + path.string() + " failed");
  return false;
}
