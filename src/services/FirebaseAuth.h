// The hosted backend's authentication instance: who is signed in. It exists
// only once the backend's dependencies were found; signing in itself belongs to
// the cloud save.
#pragma once
#include <optional>
#include <string>

class FirebaseAuth {
 public:
  // The signed-in user's id; none while nobody is signed in.
  const std::optional<std::string>& CurrentUser() const { return currentUser_; }
  void SignIn(const std::string& userId) { currentUser_ = userId; }
  void SignOut() { currentUser_.reset(); }

 private:
  std::optional<std::string> currentUser_;
};
