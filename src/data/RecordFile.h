// A player record's save file: one NRBF stream whose root string is the
// record's JSON text ("data.dat" for the data hub, "event_data.dat" for the
// event store). Each store makes one on the spot over its own path; the names
// only change what its log lines call the file and the record.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "data/GameData.h"

struct RecordFileNames {
  // Opens the lines about a file that does not read.
  const char* file;
  // The record in the line about a failed write.
  const char* record;
  // What takes the place of a file that does not read.
  const char* fresh;
};

inline constexpr RecordFileNames kPlayerRecordFile{
    .file = "Save file", .record = "player record", .fresh = "fresh record"};
inline constexpr RecordFileNames kEventRecordFile{
    .file = "Event save file", .record = "event record", .fresh = "fresh event record"};

class RecordFile {
 public:
  RecordFile(std::string path, const RecordFileNames& names) : path_(std::move(path)), names_(names) {}

  // The stored record, brought up to date by `update` (which may throw). None
  // when there is no file, or when it does not read: then the failure is
  // logged and the file kept aside as "<path>.bad" (".bad.2", ".bad.3"... when
  // there is one already) for a look later.
  std::optional<GameData> Load(const std::function<void(GameData&)>& update) const;
  // Replaces the file's content by the record; false, logged, when that failed.
  bool Write(const GameData& record) const;

 private:
  bool Read(GameData& out, const std::function<void(GameData&)>& update, std::string& error) const;
  void KeepAside(const std::string& reason) const;

  std::string path_;
  const RecordFileNames& names_;
};
