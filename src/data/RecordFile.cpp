/*
 * Loads and saves a record through NRBF bytes, JSON text and fields. Read is the one decoding path
 * for the main file and the backup when loading, and hands over a record only after all its steps
 * succeed. Load tries the main file first and the backup second, moving a main file it can't read
 * out of the way. Write refreshes the backup before it replaces the main file.
 */
#include "data/RecordFile.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/TextNumbers.h"

#include "engine/Fields.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"

std::optional<GameData> RecordFile::Load(const std::function<void(GameData&)>& update) const {
  std::error_code ec;
  GameData stored;
  std::string error;
  if (std::filesystem::exists(path_, ec)) {
    if (Read(path_, stored, update, error)) {
      engine::Log::Info(std::string("Loaded the ") + names_.record + " from " + path_);
      return stored;
    }
    const bool backup = std::filesystem::exists(backupPath_, ec);
    KeepAside(error, backup ? "reading the backup " + backupPath_ : std::string("starting a ") + names_.fresh);
  }
  // Reached both when the main file is absent and when it failed to read. A failed Read leaves the
  // stored record untouched, so the backup can still fill it.
  if (!std::filesystem::exists(backupPath_, ec)) return std::nullopt;
  if (!Read(backupPath_, stored, update, error)) {
    engine::Log::Error(error + "; starting a " + names_.fresh);
    return std::nullopt;
  }
  engine::Log::Warning(std::string("Loaded the ") + names_.record + " from the backup " + backupPath_);
  return stored;
}

bool RecordFile::Lost() const {
  std::error_code ec;
  const bool stored = std::filesystem::exists(path_, ec);
  const bool backup = std::filesystem::exists(backupPath_, ec);
  if (!stored && !backup) return false;
  GameData record;
  std::string error;
  // Nothing is brought up to date here, so Lost judges only whether the bytes decode and parse.
  const auto keep = [](GameData&) {};
  return !(stored && Read(path_, record, keep, error)) && !(backup && Read(backupPath_, record, keep, error));
}

bool RecordFile::Read(const std::string& path, GameData& out, const std::function<void(GameData&)>& update,
                      std::string& error) const {
  std::optional<std::string> bytes = engine::ReadFile(path);
  if (!bytes) {
    error = "Cannot open " + path;
    return false;
  }
  const std::string file = std::string(names_.file) + " " + path;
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
  // Works on the local record, so an update that throws halfway leaves the caller's copy as it
  // was. Exceptions not derived from std::exception pass through.
  try {
    update(record);
  } catch (const std::exception& e) {
    error = file + " cannot be brought up to date: " + e.what();
    return false;
  }
  out = std::move(record);
  return true;
}

namespace {

// Set-aside copies are numbered so that none replaces another: the first is
// "<file>.bad", later ones "<file>.bad.2", "<file>.bad.3" and so on. Only the
// newest few are kept.
constexpr int kKeptAsideCopies = 5;

std::string AsideName(const std::string& path, int number) {
  return path + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
}

// The numbers of the copies there are, in increasing order.
std::vector<int> AsideNumbers(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".bad";
  std::vector<int> numbers;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // The first copy has no number in its name, so a suffix of 1, or one that is not a number, is
    // not counted.
    if (name == prefix) numbers.push_back(1);
    else if (name.starts_with(prefix + "."))
      if (std::optional<int> n = ParseInt(std::string_view(name).substr(prefix.size() + 1)); n && *n > 1)
        numbers.push_back(*n);
  }
  // Directory order is unspecified; KeepAside needs the oldest number first and the highest last.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

void RecordFile::KeepAside(const std::string& reason, const std::string& next) const {
  std::vector<int> numbers = AsideNumbers(path_);
  // One past the highest number, not the first gap: with 1, 2 and 5 there, the new copy is 6, so a
  // higher number means a newer copy.
  const std::string aside = AsideName(path_, numbers.empty() ? 1 : numbers.back() + 1);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    engine::Log::Error(reason + "; it could not be kept aside as " + aside + " (" + ec.message() + "); " + next);
    return;
  }
  engine::Log::Error(reason + "; kept aside as " + aside + ", " + next);
  // The list predates the new copy, so four old ones may stay. With seven old copies, i runs from
  // 0 to 2, three go, and the remaining four plus the new one make five.
  for (size_t i = 0; i + kKeptAsideCopies <= numbers.size(); ++i) {
    const std::string oldest = AsideName(path_, numbers[i]);
    if (std::filesystem::remove(oldest, ec)) engine::Log::Info("Dropped the oldest set-aside copy " + oldest);
  }
}

void RecordFile::BackUp() const {
  std::optional<std::string> bytes = engine::ReadFile(path_);
  if (!bytes) return;
  std::string error;
  std::optional<std::string> text = engine::DecodeNrbfString(*bytes, &error);
  GameData record;
  // A damaged file must not take the place of the good backup.
  if (!text || !engine::TryFromJsonText(*text, record, &error)) return;
  // Copies the original bytes rather than encoding the parsed record again.
  engine::WriteFileAtomic(backupPath_, *bytes);
}

bool RecordFile::Write(const GameData& record) const {
  // Must come first, as the next step replaces the bytes to be kept.
  BackUp();
  if (engine::WriteFileAtomic(path_, engine::EncodeNrbfString(engine::ToJsonText(record)))) return true;
  engine::Log::Error(std::string("Saving the ") + names_.record + " to " + path_ + " failed");
  return false;
}
