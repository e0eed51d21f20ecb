// What every derodir station shares: the values it reads when it starts
// (work time, station and ingredient levels, from the event restaurants'
// store when it belongs to one), its clock copy, the countdown of a timed
// state, the three boosters (asked at each decision, never remembered), the
// effect copies that vanish after 2 s, the tap pulse and the tap area. The
// families derive from it and keep only what differs.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/input/Collider2D.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Machine.h"
#include "data/ItemType.h"
#include "level/MachineClockController.h"
#include "stations/Countdown.h"

class StationFrame : public Machine {
 public:
  static constexpr float kInstantCookSeconds = 0.06f;
  static constexpr float kEffectSeconds = 2;

  // Declared here, listed for the scenes by each station class in its own order.
  engine::Ref<engine::Object> clockPos;
  engine::Ref<MachineClockController> clockTemplate;
  engine::Ref<MachineClockController> activeClock;
  engine::Ref<engine::Object> instantCookEffect;
  engine::Ref<engine::Object> antiOverCookEffect;
  engine::Ref<engine::Object> autoServeEffect;
  bool isEvent = false;
  engine::Vec3 originScale{1, 1, 1};
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::CapsuleCollider2D> capsuleCollider2D;
  engine::Ref<engine::Collider2D> _collider2D;
  std::vector<std::string> machineSprites;
  engine::Ref<engine::SpriteRenderer> machineSprite;

  // Which of the stores a station's reads go to: the data hub, the event
  // restaurants' store when isEvent is set, or always the event store.
  enum class Reads { Normal, Switch, Event };
  // The shape of the tap area the station fetches from its own object.
  enum class TapArea { None, Box, Capsule, Any };

  void OnDestroy() override;

  // A copy of an effect at a point, turned like the effect, gone after 2 s
  // of game time. Plates of the station families show theirs the same way.
  static void SpawnEffect(const engine::Ref<engine::Object>& effect, engine::Vec3 at);

 protected:
  // The creation steps that every family shares: rest scale, tap area, work
  // time, animation wrapper, clock copy (unless the station makes its own
  // later, with MakeClock).
  void CreateFrame(Reads reads, TapArea area, bool clockNow = true);
  void MakeClock();
  // A tap area the station names itself, in place of the one CreateFrame fetched.
  void UseTapArea(const engine::Ref<engine::Collider2D>& area);
  bool ReadsEvent() const { return reads_ == Reads::Event || (reads_ == Reads::Switch && isEvent); }
  int MachineLevel() const;
  int IngredientLevel() const;
  // Sprite number level - 1 of machineSprites on machineSprite.
  void ShowBodySprite(int level);
  void SetSkin(int level);

  static bool Armed(int itemId);
  // Instant cook, asked as a cycle starts: from then on every cycle of the
  // scene lasts 0.06 s, with the effect copy at the station plus offset.
  void ApplyInstantCook(engine::Vec3 effectOffset);

  // Starts the countdown of a timed state: timeRemain = seconds.
  void StartCountdown(float seconds);
  // One frame of the countdown; true once it has run out. timeRemain follows it.
  bool RunCountdown();
  // One frame of work: the countdown and the derodir clock; true once done.
  bool RunWork();
  // Holds the countdown where it is this frame (a booster pauses it).
  void HoldCountdown();
  // One frame of holding done food: under anti-overcook the countdown waits,
  // otherwise it runs with the done clock; true once the food burns.
  bool RunHold();

  // Burned food: under condition 1 a violation at violationAt, otherwise the
  // burn message with the position one unit above the station; then the
  // level's burned-food list gets burnedId.
  void ReportBurn(engine::Vec3 violationAt, int burnedId);
  engine::Vec3 RaisedPosition() const;

  // The hold time of ready food for the player's tier, from the times at
  // tiers -1, 0 and 1.
  static float HoldTime(const std::array<float, 3>& byTier);

  void SetFill(float total, bool derodir);
  void HideClock();
  void SetTapArea(bool on);
  void Play(const std::string& anim, bool loop = true);
  void Play(const std::string& anim, bool loop, float timeScale);
  void TapPulse();
  static float GameTime();

 private:
  Reads reads_ = Reads::Normal;
  engine::Ref<engine::Collider2D> tapArea_;
  Countdown countdown_;
};

// A family member's traits, built once, and the family's accessor for them;
// written in the member's class after its field list.
#define TV_STATION_TRAITS(...)            \
 protected:                               \
  const Traits& traits() const override { \
    static const Traits t = [] {          \
      Traits t;                           \
      __VA_ARGS__;                        \
      return t;                           \
    }();                                  \
    return t;                             \
  }                                       \
                                          \
 public:
