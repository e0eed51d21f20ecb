/*
 * Stores whole files through POSIX descriptors and reads them back through a stream. A write goes
 * to a temporary sibling, is synced and then renamed over the target, in that order, so the new
 * name never points at data that has not reached the disk. Failures to write funnel through one
 * logging helper, while the folder check returns its reason as text for the caller to show.
 */
#include "engine/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

namespace {

// Returns false so that a caller can log and leave in one return statement.
bool Fail(const std::filesystem::path& path, std::string_view what, int error) {
  Log::Error("Cannot write " + path.string() + ": " + std::string(what) + " (" + std::strerror(error) + ")");
  return false;
}

// write() may take only part of the bytes, so the view shrinks by what was taken until nothing is
// left. Empty input succeeds without a call. On failure errno is still that of write(), which both
// callers read.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename itself lives in the folder; syncing the folder makes it survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(path, "cannot create folder " + folder.string(), ec.value());
  }

  std::filesystem::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "cannot create " + temp.string(), errno);

  // unlink, not filesystem::remove: a folder squatting on the temporary name is not ours.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    // Saved first, because close and unlink may overwrite errno before the message is built.
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, "write failed", error);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "close failed", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "cannot replace it", error);
  }
  // Returns nothing: by now the target is already replaced, so a folder that cannot be synced does
  // not turn the result into a failure.
  SyncFolder(folder);
  return true;
}

std::optional<std::string> FolderWriteProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
    return folder.string() + " is a file, not a folder";
  std::filesystem::create_directories(folder, ec);
  if (ec) return folder.string() + " cannot be made (" + ec.message() + ")";
  // Permission is tested by really making a file and writing one byte, which also catches a full
  // or read-only disk.
  const std::filesystem::path probe = folder / ".write-check.tmp";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return folder.string() + " cannot be written (" + std::strerror(errno) + ")";
  const bool written = WriteAll(fd, "x");
  const int error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return folder.string() + " cannot be written (" + std::strerror(error) + ")";
  return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // A missing file or a folder is an ordinary answer and is not logged; only a regular file that
  // fails to open or read is.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read " + path.string());
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("Cannot read " + path.string());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
