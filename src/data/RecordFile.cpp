#include "data/RecordFile.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/Fields.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"

std::optional<GameData> RecordFile::Load(const std::function<void(GameData&)>& update) const {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return std::nullopt;
  GameData stored;
  std::string error;
  if (!Read(stored, update, error)) {
    KeepAside(error);
    return std::nullopt;
  }
  return stored;
}

bool RecordFile::Read(GameData& out, const std::function<void(GameData&)>& update, std::string& error) const {
  std::optional<std::string> bytes = engine::ReadFile(path_);
  if (!bytes) {
    error = "Cannot open " + path_;
    return false;
  }
  const std::string file = std::string(names_.file) + " " + path_;
  std::string decodeError;
  std::optional<std::string> text = engine::DecodeNrbfString(*bytes, &decodeError);
  if (!text) {
    error = file + " is not a saved record: " + decodeError;
    return false;
  }
  GameData record;
  std::string jsonError;
  if (!engine::TryFromJsonText(*text, record, &jsonError)) {
    error = file + " does not read: " + jsonError;
    return false;
  }
  try {
    update(record);
  } catch (const std::exception& e) {
    error = file + " cannot be brought up to date: " + e.what();
    return false;
  }
  out = std::move(record);
  return true;
}

void RecordFile::KeepAside(const std::string& reason) const {
  const std::string aside = path_ + ".bad";
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec)
    engine::Log::Error(reason + "; it could not be kept aside as " + aside + " (" + ec.message() +
                       ") and will be replaced by a " + names_.fresh);
  else
    engine::Log::Error(reason + "; kept aside as " + aside + ", starting a " + names_.fresh);
}

bool RecordFile::Write(const GameData& record) const {
  if (engine::WriteFileAtomic(path_, engine::EncodeNrbfString(engine::ToJsonText(record)))) return true;
  engine::Log::Error(std::string("Saving the ") + names_.record + " to " + path_ + " failed");
  return false;
}
