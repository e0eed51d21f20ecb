// A player for tests and unattended runs ("--autoplay"): it looks at the
// screen as a person would (the customers' orders, the stations, the plates
// and trays) and taps through the scripted pointer, one tap at a time with a
// reaction delay between them. On the title screen it agrees to the consent
// popup and taps Play; in a level it cooks, tops and serves the waiting
// customers' dishes, most impatient first. It closes a continue offer, and
// when the level has ended it prints one closing line (result, gold, hearts,
// dishes served) and taps the win panel's continue. In the main menu it
// opens the restaurant, opens a key box that has all its keys (taking its
// reward) and taps Play on the level the map selects; with no energy left it
// refills in the buy-energy popup (or watches its video), and it gives the
// rate-us popup five stars. It reads and taps away every gameplay tip. It
// opens the ice-cream truck once a visit of the globe and claims a ready
// batch. Back from an event level it goes on in that event restaurant's map:
// its chest when every key is in, then Play. It buys nothing with money: a
// shop or ruby offer it finds open is closed. As a campaign player it also
// spends its gold on upgrades before each level, as a player would, and
// writes each level's result to a results file in the data folder.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class Machine;

namespace engine {
class Button;
}

class ScriptedPlayer : public engine::Behaviour {
 public:
  // Real seconds between the end of one tap and the next look at the screen.
  float reactionDelay = 0.25f;
  // Seconds of play after which it taps the pause button once and leaves the
  // level paused (for pictures of the pause panel); below 0, never.
  float pauseAt = -1;
  // Plays as a player would from a fresh record: before each level it buys
  // the cheapest upgrade it can afford, again and again, of the restaurant's
  // unlocked stations and ingredients; each level's result is a line of
  // "autoplay_results.txt" and the record it started from is kept as
  // "campaign/level_<chapter>_<level>.dat", both in the data folder.
  bool campaign = false;
  // The run ends once this many levels have ended (0: never).
  int levelsToPlay = 0;
  TV_BEHAVIOUR(ScriptedPlayer, engine::Behaviour, reactionDelay, pauseAt, campaign, levelsToPlay)

  // Taps made so far, each logged with what was tapped and why.
  int taps = 0;

  void Update() override;

 private:
  bool ActOnTitle();
  // Any shop or ruby offer on screen is closed; nothing is bought.
  bool ActOnShop();
  // The daily reward is claimed; the daily offer and the seasonal packs are closed.
  bool ActOnDaily();
  // The continue offer and the end of the level.
  bool ActOnPanels();
  bool ActInLevel();
  // A tutorial level's step runner: only its shown panel is tapped while it lives.
  bool ActOnTutorial();
  // The main menu: a restaurant's button, then Play on its level map.
  bool ActInMenu();
  // The restaurant to play: the current one; for the campaign player, the
  // next one open once every level of the current one is won.
  int ChapterToPlay() const;
  // The campaign player's upgrades, on the restaurant's detail panel; true while it has one to buy.
  bool ActOnUpgrades(class DetailPanelController* panel);
  // The campaign player's notes on a level: the record it starts from, the line of its result.
  void KeepStartingRecord(const class GameController* level);
  void NoteResult(const class GameController* level, const std::string& line);
  // The menu's popups: the buy-energy popup, the rate-us popup and the booster suggestion.
  bool ActOnMenuPopups();
  // The gameplay tips' popups and the Play pointer.
  bool ActOnTips();
  // The ice-cream truck: its introduction, and a claim once a visit.
  bool ActOnTruck();
  // The tutorial pointers of the menu, the step panels of the tutorial
  // levels and the ready-to-cook popup: their highlighted tap, as a
  // newcomer follows them (ScriptedPlayerPointers.cpp).
  bool ActOnPointers();
  // The event restaurants' maps (ScriptedPlayerEvents.cpp): true while one
  // is open or opening, so that nothing behind it is tapped.
  bool ActOnEventMaps();
  // Queues a tap (two quick ones to throw food away) and logs it.
  void Tap(engine::Object* target, const std::string& why, bool twice = false);
  // What to tap to reach a station: the station itself, or the tap area of
  // the group it stands in.
  static engine::Object* TapTargetOf(const Machine* station);
  // A button on screen bound to one of these methods ("Type.Method"), or null
  // (ScriptedPlayerButtons.cpp: read once per tree version).
  static engine::Object* ButtonFor(std::initializer_list<std::string_view> methods);
  // A button on screen bound to the method with this whole-number argument, or null.
  static engine::Object* ButtonWithArg(std::string_view method, int arg);
  // A station or plate tapped without effect is left alone for a moment.
  bool Resting(const engine::Object* o) const;
  // The pizzeria's chain: baked pizzas served or thrown away, finished
  // pizzas into the oven, toppings toward the waiting orders.
  bool ActOnPizzas(bool mayThrow);
  // Plates and oven slots of the pizza chain, which the general rules leave alone.
  static bool InPizzaChain(const Machine* m);

  double nextLookAt_ = 0;
  engine::Ref<engine::Object> titleTapped_;
  // The level whose closing line has been printed, and the win panel's continue tapped.
  engine::Ref<engine::Object> reported_;
  engine::Ref<engine::Object> continued_;
  bool paused_ = false;
  engine::Ref<engine::Object> recordKept_;
  int levelsEnded_ = 0;
  engine::Ref<engine::Object> menuSeen_;
  // The menu in which an event map was left with nothing to play.
  engine::Ref<engine::Object> eventMapLeft_;
  double menuSeenAt_ = 0;
  engine::Ref<engine::Object> truckVisited_;  // the menu whose truck was opened
  // Each tap's object (its address only to compare first: the Ref says whether it is still there) and when.
  struct Tapped {
    engine::Ref<engine::Object> object;
    const void* at;
    double when;
  };
  std::vector<Tapped> tappedAt_;
  // The tutorial panel's button on screen, and since when.
  engine::Ref<engine::Object> tutorialPanel_;
  double tutorialPanelSince_ = 0;
};
