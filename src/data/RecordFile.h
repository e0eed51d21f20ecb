// A player record's save file: one NRBF stream whose root string is the
// record's JSON text ("data.dat" for the data hub, "event_data.dat" for the
// event store). Each store makes one on the spot over its own path; the names
// only change what its log lines call the file and the record. Before a write
// replaces a file that reads, that file is copied to "<path>.backup", so the
// save before the last one is there when the last one is damaged.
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

  // The stored record, brought up to date by `update` (which may throw). A
  // file that does not read is logged and kept aside as "<path>.bad"
  // (".bad.2", ".bad.3"... when there is one already) for a look later, and
  // the backup is read in its place; the log names the file the record came
  // from. None when neither is there or reads.
  std::optional<GameData> Load(const std::function<void(GameData&)>& update) const;
  // Replaces the file's content by the record; false, logged, when that failed.
  bool Write(const GameData& record) const;
  // True when there is a stored file or backup but neither holds a record, so
  // that loading will start a fresh one. Reads only; logs nothing.
  bool Lost() const;

  const std::string& BackupPath() const { return backupPath_; }

 private:
  bool Read(const std::string& path, GameData& out, const std::function<void(GameData&)>& update,
            std::string& error) const;
  // `next` says what the load does instead.
  void KeepAside(const std::string& reason, const std::string& next) const;
  // Copies the current file to the backup when it holds a record.
  void BackUp() const;

  std::string path_;
  std::string backupPath_ = path_ + ".backup";
  const RecordFileNames& names_;
};
