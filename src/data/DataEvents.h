// What the data layer announces to the layers above it. The data hub and its
// neighbours never call up into notifications, scene changes, purchases,
// tutorials or ads; they raise one of these at the moment the effect belongs,
// and the controller above that owns the effect listens from when it awakes,
// with itself as the listener's owner. Listeners run in the order they were
// added, synchronously, so an effect happens exactly where the call was.
//
//   DataEvents::RunStarted().AddListener(this, [this] { canProcessIAP = true; });
#pragma once
#include <string>

#include "engine/Event.h"

class DataEvents {
 public:
  // The player's record is in memory, read from the save file or made anew.
  static engine::Event<>& RecordLoaded();
  // The record reached the save file; `posted` when the save asked for the
  // cloud copy to follow.
  static engine::Event<bool>& RecordSaved();
  // The record in memory was replaced as a whole (the cloud copy, a reset).
  static engine::Event<>& RecordReplaced();
  // The run's data is ready: the player classes are read. Tutorial events and
  // the purchase queue start here.
  static engine::Event<>& RunStarted();
  // The player classes and their advertisement settings were read.
  static engine::Event<>& PlayerClassesLoaded();
  // Energy, its stamp or the unlimited time changed.
  static engine::Event<>& EnergyChanged();
  // A purchase was recorded (its id, the day's and the total spend).
  static engine::Event<>& PurchasesChanged();
  // The hub asks for a scene: its name, and whether the record is saved first.
  // With no listener the hub loads the scene itself.
  static engine::Event<const std::string&, bool>& SceneRequested();
  // The local reminders are due to be scheduled (the run began, or it ends).
  static engine::Event<>& NotificationsDue();
};
