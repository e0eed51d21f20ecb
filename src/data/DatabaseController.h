// Cloud save of a signed-in player's record. Run-long.
#pragma once
#include <string>

#include "engine/Behaviour.h"

class DatabaseController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(DatabaseController, engine::Behaviour)

  static DatabaseController* instance;
  static DatabaseController* Instance() { return instance; }
  static constexpr const char* LOGIN_TYPE = "LOGIN_TYPE";

  ~DatabaseController() override;
  void Awake() override;
  void OnDestroy() override;

  // Posts the current record to the cloud; nothing for a guest.
  void PostData();

  // Posts made in this run.
  int postCount() const { return postCount_; }

 private:
  int postCount_ = 0;
};
