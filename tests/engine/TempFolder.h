// A fresh, empty folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace engine_test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device entropy;
    // Two random numbers go into the name, so that tests running side by side do not share a
    // folder.
    path_ = std::filesystem::temp_directory_path() /
            ("tolvenari-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Tests may leave read-only folders behind; make them removable again.
    std::error_code ec;
    // Adds owner rights to those already there; errors land in ec, so a failed change does not
    // throw out of the destructor.
    const auto writable = [&ec](const std::filesystem::path& p) {
      std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    };
    // The root comes first, since it must be readable before it can be listed.
    writable(path_);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // The iterator enters a folder on the next increment, so the rights have to be restored
      // here, before that step.
      if (it->is_directory(ec)) writable(it->path());
    }
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, and too early for the other owner.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine_test
