// The frame every step runner of a scripted tutorial level follows. A runner
// walks the player through a dish before the level loop starts: a delay in
// game time, then one explanation panel with the level frozen (time scale 0),
// then the panel's tap, which unfreezes the level, performs the tap the panel
// explains, destroys the panel and starts the next delay. The last tap starts
// the level loop, releases the back key and removes the runner.
//
// Only the end gives the back key back; a runner never sets the time scale to
// anything but 0 and 1, and never looks at what its actions achieved. A runner
// that goes before its end (its scene left under a panel or during a delay)
// gives back what it holds: the level frozen under its panel, and the back key
// the tutorial level locked for it. Both are the whole run's, and the next
// screen would otherwise start frozen, its waits and panels dead.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Machine;

using TutorialPanels = std::vector<engine::Ref<engine::Object>>;

// How long a step waits before its panel shows. The station rules read the
// work time (and the instant-cook booster) when the delay begins.
struct StepDelay {
  enum class Kind { Fixed, Station, PlainStation };
  Kind kind = Kind::Fixed;
  float seconds = 0;  // the wait itself, or the margin after the work time
  int machineId = 0;

  // d seconds of game time.
  static StepDelay Fixed(float d) { return {Kind::Fixed, d, 0}; }
  // 0.2 s under the instant-cook booster, else the station's work time plus the margin.
  static StepDelay Station(int machineId, float margin) { return {Kind::Station, margin, machineId}; }
  // The work time plus the margin, booster or not.
  static StepDelay PlainStation(int machineId, float margin) { return {Kind::PlainStation, margin, machineId}; }

  // The seconds to wait, as of now.
  float Seconds() const;
};

class TutorialChain : public engine::Behaviour {
 public:
  // With instant cook the station works 0.06 s; this covers it.
  static constexpr float kInstantCookWait = 0.2f;
  static constexpr int kInstantCook = 120000;

  TV_BEHAVIOUR(TutorialChain, engine::Behaviour)

  // The panel shown now; null during a delay and after the end.
  engine::Object* shownPanel() const { return shown_.get(); }
  // The scene's live runner, or null.
  static TutorialChain* Live();
  void OnDestroy() override;

 protected:
  // The start sequence: the back key locked when asked, the start delay, then
  // the first panel shown and the level frozen.
  engine::Routine StartSequence(float delay, engine::Ref<engine::Object> panel, bool lockBack);
  // A step's delay sequence: waits, then shows the panel and freezes the level
  // in the same frame.
  engine::Routine ShowAfter(StepDelay delay, engine::Ref<engine::Object> panel);
  // Two delays in a row, each read when it begins.
  engine::Routine ShowAfter(StepDelay first, StepDelay then, engine::Ref<engine::Object> panel);
  // Activates the panel and sets the time scale to 0.
  void Show(const engine::Ref<engine::Object>& panel);
  // A tap's common part: time scale 1 and the panel destroyed. The handler
  // performs its action and starts the next delay itself.
  void Dismiss(const engine::Ref<engine::Object>& panel);
  // The usual rest of a tap, after its action: the tapped panel dismissed and
  // the next step's delay started.
  void Next(const engine::Ref<engine::Object>& tapped, StepDelay delay, engine::Ref<engine::Object> next);
  void Next(const engine::Ref<engine::Object>& tapped, StepDelay first, StepDelay then,
            engine::Ref<engine::Object> next);
  // The last tap's end, after its action: time scale 1, the level loop
  // started on the scene's GameController (back key released), the last
  // panel and this runner's object destroyed.
  void End(const engine::Ref<engine::Object>& lastPanel);
  // Panel i of an array, or an empty reference when the array is short.
  static engine::Ref<engine::Object> PanelAt(const TutorialPanels& panels, size_t i);
  static void LockBackKey();
  // A station's id for its wait; 0 (no work time) when the scene left it unset.
  static int IdOf(const Machine* station);
  // Switches the tap area (2D collider) of a level object's own object.
  static void SetTappable(engine::Behaviour* levelObject, bool tappable);
  // Names a runner's field that the scene left unset, once, as an error.
  void RequireSet(bool set, const char* field) const;

 private:
  engine::Ref<engine::Object> shown_;
  bool frozen_ = false;  // the time scale is 0 under this runner's panel
  bool ended_ = false;
};
