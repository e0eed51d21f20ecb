// The pizzeria's chain in its play scene: the dough holder feeding the
// plates, toppings making the recipe, plates handing the pizza to the first
// ready oven slot, and each slot through bake, hold, burn, toss, second
// chance and serve, at each tier and under each booster.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PizzaFixture.h"
#include "data/ItemType.h"
#include "engine/Log.h"
#include "engine/input/Collider2D.h"
#include "stations/StationLayouts.h"

namespace stationtest {
namespace {

using kitchentest::MessageLog;

// Drives the pizza scenes through taps and simulated time, then reads the state, food, animation,
// sounds and level records that result. In the pizzeria a pizza passes from the dough holder to a
// plate, gathers toppings there and moves on to an oven slot, which bakes it and then serves,
// burns or throws it. The festival tests skip the plates: each station is filled by its own tray
// and cooks one kind. Open comes first in each scenario and holds the first frame, so a plate has
// no pizza until time is advanced or the holder's tutorial hook is called.
TEST_F(PizzaTest, TheSlotBakesExactlyTheRecipeEachToppingOrderMakes) {
  struct Case {
    std::vector<int> taps;
    int recipe;
    size_t toppings;
  };
  // The expected ids equal the base plus the topping ids, which is why order does not matter:
  // 17000 + 44 + 45 + 46 = 17135 either way. Refused toppings would give ids outside the table,
  // such as 17000 + 45 = 17045.
  const Case cases[] = {
      {{}, kBase, 0},
      {{kCheese}, kCheesePizza, 1},
      {{kCheese, kPepperoni}, kPepperoniPizza, 2},
      {{kCheese, kMushroom}, kMushroomPizza, 2},
      {{kCheese, kPepperoni, kMushroom}, kFullPizza, 3},
      {{kCheese, kMushroom, kPepperoni}, kFullPizza, 3},
      {{kPepperoni}, kBase, 0},               // pepperoni needs the cheese first
      {{kCheese, kCheese}, kCheesePizza, 1},  // no pizza has cheese twice
      {{kCheese, kPepperoni, kPepperoni}, kPepperoniPizza, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toppings " << testing::PrintToString(c.taps));
    // One plate is in play, so each topping tap can land on no pizza but the one being checked.
    Open(Pizzeria(3, 1));
    // Just past the holder's first feed at about 0.3 s.
    h.Advance(0.35);
    ASSERT_TRUE(Plate(1)->activeFood);
    EXPECT_EQ(Plate(1)->idFood, kBase);
    // True means that the tray took the press, not that the topping was accepted: the refused
    // toppings pass here too, and the recipe below tells them apart.
    for (int id : c.taps) ASSERT_TRUE(TapTopping(id));
    EXPECT_EQ(Plate(1)->idFood, c.recipe);
    EXPECT_EQ(Plate(1)->activeFood->FoodId(), c.recipe);
    ASSERT_TRUE(TapPlate(1));
    EXPECT_EQ(Slot(1)->idFoodActive, c.recipe);
    EXPECT_EQ(Baking(1), c.recipe) << "a fresh food of exactly the recipe";
    EXPECT_EQ(Toppings(1).size(), c.toppings);
    EXPECT_FALSE(Plate(1)->activeFood);
    EXPECT_EQ(Plate(1)->idFood, 0);
    EXPECT_FALSE(Plate(1)->boxCollider2D->enabled()) << "an empty plate takes no tap";
  }
}

TEST_F(PizzaTest, ABaseOfAnotherIdStillStartsTheRecipeAtTheBase) {
  Open(Pizzeria(3, 1));
  // Changed before the first feed, while the plates are still empty, so the first pizza already
  // carries the other id.
  Get<IngredientsPizzaHolder>("Kitchen/DoughTray")->foodId = kCheesePizza;
  h.Advance(0.35);
  EXPECT_EQ(Plate(1)->activeFood->FoodId(), kCheesePizza);
  EXPECT_EQ(Plate(1)->idFood, kBase);
}

TEST_F(PizzaTest, AToppingWithNoBaseAnywhereOnlyPulsesTheTray) {
  // No time is advanced after this, so the holder has not fed a plate when the topping is tapped.
  Open(Pizzeria());
  MarkSounds();
  ASSERT_TRUE(TapTopping(kCheese));
  EXPECT_GT(Find("Kitchen/CheeseTray")->localScale().x, 1.0f);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Plate(n)->activeFood);
  EXPECT_EQ(Sounds("add_ingredient"), 0);
  EXPECT_EQ(Sounds("tray_click"), 0) << "a topping tap makes no sound";
}

TEST_F(PizzaTest, ALockedToppingTrayHidesItsPictureAndTakesNoTap) {
  Open(Pizzeria(3, 1, 4));  // pepperoni opens at level 5
  EXPECT_FALSE(Find("Kitchen/PepperoniTray/Picture")->activeSelf());
  EXPECT_TRUE(Find("Kitchen/CheeseTray/Picture")->activeSelf());
  h.Advance(0.35);
  ASSERT_TRUE(TapTopping(kCheese));
  // The press lands but changes nothing: the recipe stays at 17044 instead of becoming 17089, and
  // the tray does not even pulse as an open one does.
  ASSERT_TRUE(TapTopping(kPepperoni));
  EXPECT_EQ(Plate(1)->idFood, kCheesePizza);
  EXPECT_FLOAT_EQ(Find("Kitchen/PepperoniTray")->localScale().x, 1.0f);
}

TEST_F(PizzaTest, AnEventToppingTrayReadsItsUnlockFromTheEventStore) {
  struct Case {
    int ingredient;  // of the festival: 51200 opens at its level 4, 51300 at 8
    bool isEvent, unlocked;
  };
  for (const Case& c : {Case{51200, true, true}, Case{51300, true, false}, Case{51200, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ingredient << (c.isEvent ? " in the event store" : " in the data hub"));
    // Level 5 lies between the two opening levels, so 51200 is open and 51300 is not. The third
    // case repeats 51200 with isEvent off, which shows that the flag chooses the store.
    Open(Festival(5));
    engine::Object* tray = engine::Object::Create("EventTopping");
    engine::Object::Create("Picture", tray)->AddComponent<engine::SpriteRenderer>();
    // Kept inactive until foodId and isEvent are set, so that the tray does not wake with default
    // values.
    tray->SetActive(false);
    auto* topping = tray->AddComponent<ToppingIngredientPizza>();
    topping->foodId = c.ingredient;
    topping->isEvent = c.isEvent;
    tray->SetActive(true);
    h.Step();
    EXPECT_EQ(topping->isIngredientUnlocked, c.unlocked);
    EXPECT_EQ(Find("EventTopping/Picture")->activeSelf(), c.unlocked);
  }
}

TEST_F(PizzaTest, TheHolderFeedsThreePlatesOneRunApartBeforeAndAfterTheLevel) {
  Open(Pizzeria());
  // -1 marks a plate not fed yet, so that just the first feed of each is recorded.
  double fed[3] = {-1, -1, -1};
  const double start = engine::Time::time();
  // Three seconds leave room for the last feed, expected at about 0.3 + 0.65 + 0.65 = 1.6 s.
  while (engine::Time::time() - start < 3) {
    for (int n = 1; n <= 3; ++n)
      if (fed[n - 1] < 0 && Plate(n)->activeFood) fed[n - 1] = engine::Time::time() - start;
    h.Step();
  }
  // Each of a run's waits ends on a frame: about 0.65 s.
  EXPECT_NEAR(fed[0], 0.3, 0.05);
  EXPECT_NEAR(fed[1] - fed[0], 0.65, 0.1);
  EXPECT_NEAR(fed[2] - fed[1], 0.65, 0.1);
  EXPECT_EQ(Plate(2)->idFood, kBase);

  // Its tap only pulses; after the level's end an emptied plate is fed again.
  MarkSounds();
  ASSERT_TRUE(Tap("Kitchen/DoughTray"));
  EXPECT_EQ(Sounds("tray_click"), 1);
  EndLevel();
  ASSERT_TRUE(TapPlate(2)) << "plates still take taps";
  EXPECT_FALSE(Plate(2)->activeFood);
  // A little longer than one run of about 0.65 s, so the holder has had time to refill the plate
  // emptied above.
  h.Advance(0.75);
  EXPECT_TRUE(Plate(2)->activeFood);
}

TEST_F(PizzaTest, APlatesPizzaGoesToTheFirstReadySlotAndStaysWhenNoneIs) {
  // Two upgrade levels make two usable slots: index 0 and 1 are below the count of two, index 2 is
  // not.
  Open(Pizzeria(2));
  EXPECT_TRUE(Slot(1)->isUnlock);
  EXPECT_TRUE(Slot(2)->isUnlock);
  EXPECT_FALSE(Slot(3)->isUnlock) << "its index is not below the oven's count";
  EXPECT_TRUE(Find(SlotPath(3) + "/Lock")->activeSelf());
  EXPECT_FALSE(Find(SlotPath(1) + "/Lock")->activeSelf());
  EXPECT_FALSE(Slot(3)->boxCollider2D->isTrigger);
  EXPECT_TRUE(Slot(1)->boxCollider2D->isTrigger);
  EXPECT_FALSE(Find(SlotPath(1) + "/Body")->activeSelf()) << "the body shows only with a pizza";

  // Long enough for the three plates to be fed, the last at about 1.6 s.
  h.Advance(2);
  // The first slot busy: the second takes the next pizza.
  ASSERT_TRUE(TapPlate(1));
  ASSERT_TRUE(TapPlate(2));
  EXPECT_EQ(Baking(1), kBase);
  EXPECT_EQ(Baking(2), kBase);
  EXPECT_TRUE(Find(SlotPath(2) + "/Body")->activeSelf());
  // Every usable slot busy and the third one locked: the pizza stays.
  h.Advance(0.5);
  // The tap is taken although no slot is free. The plate stamps the time of the click and keeps
  // its pizza and its tap area, so the player can try again.
  ASSERT_TRUE(TapPlate(3));
  EXPECT_TRUE(Plate(3)->activeFood);
  EXPECT_TRUE(Plate(3)->boxCollider2D->enabled());
  EXPECT_NEAR(Plate(3)->clickTimeStamp, engine::Time::time(), 0.05);
  EXPECT_EQ(Baking(3), 0);

  // A plate whose first slot is locked skips it.
  Open(Pizzeria(2));
  // The plate tries the slots in the order of this list, not by their number: slot 3 is locked, so
  // slot 2 gets the pizza although slot 1 is free as well.
  Plate(1)->machine = {Slot(3), Slot(2), Slot(1)};
  h.Advance(0.35);
  ASSERT_TRUE(TapPlate(1));
  EXPECT_EQ(Baking(3), 0);
  EXPECT_EQ(Baking(2), kBase);
}

TEST_F(PizzaTest, TheSlotBakesHoldsAndBurnsByTheTier) {
  for (int tier : {-1, 0, 1}) {
    SCOPED_TRACE(testing::Message() << "tier " << tier);
    // The tier is the player's before the level's scene loads.
    KitchenSetup setup = Pizzeria();
    // Runs before the scene loads, because the slot's work time is compared below with the hub's
    // value for this tier.
    setup.player = [this, tier](DataController&) { Tier(tier); };
    Open(setup);
    // Local to the loop body, so each tier counts its own burn messages and the expected size
    // stays at one.
    MessageLog burns(BraskoMessageType::OnFoodBurned);
    PizzaMachineController* slot = Slot(1);
    EXPECT_FALSE(slot->isPlaying) << "idle until its first pizza";
    EXPECT_FALSE(slot->activeClock) << "no clock before the first pizza";
    MarkSounds();
    Bake({kCheese});
    EXPECT_TRUE(slot->isPlaying);
    EXPECT_EQ(slot->state, MachineStates::Working);
    EXPECT_EQ(Anim(slot), "lv1");
    EXPECT_TRUE(Find(SlotPath(1) + "/Peel")->activeSelf());
    h.Step();
    ASSERT_EQ(Toppings(1).size(), 1u);
    // The same topping object is followed from raw through cooked to burned, so the changes seen
    // are to its sprite and color, not a replacement.
    IngredientSpritePizzaController* cheese = Toppings(1)[0];
    EXPECT_EQ(cheese->foodSprite->sprite, "CheeseRawLv1");
    // Work times of the regular restaurants follow the tier; the hub says by how much.
    const float work = DataController::Instance()->GetMachineWorkTime(kOven);
    EXPECT_FLOAT_EQ(slot->workDuration, work);

    // Stops just short of the work time; the next 0.15 s carries the slot about 0.05 s past it.
    h.Advance(work - 0.1);
    EXPECT_EQ(slot->state, MachineStates::Working);
    h.Advance(0.15);
    ASSERT_EQ(slot->state, MachineStates::Completed);
    EXPECT_EQ(cheese->foodSprite->sprite, "CheeseCookedLv1");
    EXPECT_EQ(Anim(slot), "lv1") << "the look stays while the pizza waits";
    EXPECT_EQ(Sounds("oven_done"), 1);
    // The hold before burning shrinks as the tier rises: 23 s, 15 s, then 12 s.
    const float hold = tier == -1 ? 23 : tier == 0 ? 15 : 12;
    EXPECT_FLOAT_EQ(slot->burnTime, hold);

    // With the 0.05 s already spent, this ends about 0.15 s before the burn, and the 0.3 s below
    // ends about 0.15 s after it.
    h.Advance(hold - 0.2);
    EXPECT_EQ(slot->state, MachineStates::Completed);
    EXPECT_TRUE(ClockShows(slot));
    h.Advance(0.3);
    ASSERT_EQ(slot->state, MachineStates::Burned);
    EXPECT_EQ(Anim(slot), "lv2");
    EXPECT_EQ(Sounds("oven_done"), 2) << "a burn plays the completion sound again";
    EXPECT_EQ(Sounds("machine_burn"), 0);
    EXPECT_EQ(cheese->foodSprite->sprite, "CheeseCookedLv1");
    // Burning is shown by a tint over the cooked picture, so whoever reuses the topping has to
    // undo the color as well as the sprite.
    EXPECT_EQ(cheese->foodSprite->color, IngredientSpritePizzaController::kBurned);
    EXPECT_FALSE(ClockShows(slot));
    EXPECT_EQ(Level()->burnedFoods, std::vector<int>{kCheesePizza});
    ASSERT_EQ(burns.got.size(), 1u);
    // The burn message is placed one unit above the slot.
    EXPECT_FLOAT_EQ(burns.got[0].PositionAt(1).y, slot->gameObject()->position().y + 1);
  }
}

TEST_F(PizzaTest, ANoBurnLevelReportsTheViolationAtTheSlotItself) {
  Open(Pizzeria().Condition(1));
  MessageLog violations(BraskoMessageType::OnConditionViolate);
  Bake({});
  // The work time plus the middle tier's 15 s hold, with 0.2 s to spare.
  h.Advance(Slot(1)->workDuration + 15.2);
  ASSERT_EQ(Slot(1)->state, MachineStates::Burned);
  ASSERT_EQ(violations.got.size(), 1u);
  // Without the one-unit lift that the burn message gets; the festival's stations do lift theirs.
  EXPECT_FLOAT_EQ(violations.got[0].PositionAt(1).y, Slot(1)->gameObject()->position().y);
}

TEST_F(PizzaTest, ABurnedPizzaGoesOnAQuickSecondTapAndComesBackRawOnASecondChance) {
  Open(Pizzeria());
  Bake({kCheese});
  PizzaMachineController* slot = Slot(1);
  // Read before the burn, as the reference for the second chance and for the pooled pizza further
  // down.
  const engine::Color raw = Toppings(1)[0]->foodSprite->color;
  h.Advance(slot->workDuration + 15.2);
  ASSERT_EQ(slot->state, MachineStates::Burned);

  // The second chance: raw again, untinted, the full hold.
  slot->BackToWorkingStatus();
  h.Step();
  EXPECT_EQ(slot->state, MachineStates::Completed);
  EXPECT_EQ(Anim(slot), "lv1");
  EXPECT_EQ(Toppings(1)[0]->foodSprite->sprite, "CheeseRawLv1");
  EXPECT_EQ(Toppings(1)[0]->foodSprite->color, raw);
  // 14.8 s and then 0.4 s more straddle the 15 s hold, so it starts afresh instead of resuming at
  // zero.
  h.Advance(14.8);
  EXPECT_EQ(slot->state, MachineStates::Completed);
  h.Advance(0.4);
  ASSERT_EQ(slot->state, MachineStates::Burned);

  // One tap does nothing; a second within 0.5 s throws it away.
  h.Advance(1);
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(slot->state, MachineStates::Burned);
  // 0.3 s after the first tap, inside the 0.5 s window that makes the pair a throw.
  h.Advance(0.3);
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(slot->state, MachineStates::Standby);
  // The throw records 17000 although a cheese pizza, 17044, was baked; the burn list records the
  // recipe instead.
  EXPECT_EQ(Level()->throwFoods, std::vector<int>{kBase}) << "the slot's own food id, not the recipe";
  EXPECT_FALSE(slot->activeFood);
  EXPECT_FALSE(Find(SlotPath(1) + "/Peel")->activeSelf());
  EXPECT_FALSE(Find(SlotPath(1) + "/Body")->activeSelf());

  // The tinted pizza went back to the pool and comes out of it raw.
  Bake({kCheese});
  ASSERT_EQ(Toppings(1).size(), 1u);
  EXPECT_EQ(Toppings(1)[0]->foodSprite->color, raw);
  EXPECT_EQ(Toppings(1)[0]->foodSprite->sprite, "CheeseRawLv1");
}

TEST_F(PizzaTest, ATapServesTheDoneslotsPizzaOrBouncesAndThrowsAnUnwantedOne) {
  Open(Pizzeria());
  Want({kCheesePizza});
  Bake({kCheese});
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(Slot(1)->state, MachineStates::Working) << "a tap while baking does nothing";
  h.Advance(Slot(1)->workDuration + 0.1);
  MarkSounds();
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(ServedFoods(), std::vector<int>{kCheesePizza});
  EXPECT_EQ(Slot(1)->state, MachineStates::Standby);
  EXPECT_EQ(Sounds("food_serve"), 1);
  EXPECT_FALSE(Find(SlotPath(1) + "/Body")->activeSelf());
  EXPECT_FALSE(ClockShows(Slot(1)));
  // The timer is wound back to the full work time when the pizza is served, ready for the next
  // one.
  EXPECT_FLOAT_EQ(Slot(1)->timeRemain, Slot(1)->workDuration);

  // Nobody wants a plain base: bounced, then thrown on a quick second tap.
  Want({kCheesePizza});
  // Gives the holder time to refill plate 1, whose run takes about 0.65 s, and puts the serving
  // tap well outside the double-tap window.
  h.Advance(1);
  ASSERT_TRUE(TapPlate(1));
  h.Advance(Slot(1)->workDuration + 0.1);
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(Slot(1)->state, MachineStates::Completed);
  // The first tap finds no taker and leaves the pizza in place; the second, 0.2 s later, falls
  // within 0.5 s and throws it.
  h.Advance(0.2);
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(Slot(1)->state, MachineStates::Standby);
  EXPECT_EQ(Level()->throwFoods, std::vector<int>{kBase});
  EXPECT_EQ(ServedFoods(), std::vector<int>{kCheesePizza});
}

TEST_F(PizzaTest, BoostersArmedDuringTheLevelChangeTheSlotsCycle) {
  {
    SCOPED_TRACE("instant cook");
    Open(Pizzeria());
    Arm(ItemType::Instant_Cook);
    Bake({});
    // A tenth of a second is far less than a normal bake, so reaching Completed here is the
    // booster's doing.
    h.Advance(0.1);
    EXPECT_EQ(Slot(1)->state, MachineStates::Completed);
    EXPECT_EQ(SparklesAt(Slot(1)), 1);
    // Taken off so that it has no part in the next block.
    Disarm(ItemType::Instant_Cook);
  }
  {
    SCOPED_TRACE("anti-overcook");
    Open(Pizzeria());
    Arm(ItemType::Anti_OverCook);
    Bake({});
    EXPECT_TRUE(Find(SlotPath(1) + "/AntiOverCook")->activeSelf());
    h.Advance(Slot(1)->workDuration + 0.1);
    EXPECT_FALSE(ClockShows(Slot(1))) << "its clock goes at completion";
    // Well beyond even the longest hold of 23 s, so an unprotected pizza would have burned by now.
    h.Advance(60);
    EXPECT_EQ(Slot(1)->state, MachineStates::Completed);
    Want({kBase});
    // Serving the pizza also removes the protection's picture from the slot.
    ASSERT_TRUE(TapSlot(1));
    EXPECT_FALSE(Find(SlotPath(1) + "/AntiOverCook")->activeSelf());
    Disarm(ItemType::Anti_OverCook);
  }
  {
    SCOPED_TRACE("auto-serve, a customer arriving long after completion");
    Open(Pizzeria());
    Arm(ItemType::AutoServe);
    Bake({kCheese});
    // Ten seconds into the 15 s hold: completed with nobody waiting, but not yet burned.
    h.Advance(Slot(1)->workDuration + 10);
    EXPECT_EQ(Slot(1)->state, MachineStates::Completed);
    Want({kCheesePizza});
    // One frame after the customer arrives is enough, so a waiting slot keeps trying to serve; the
    // festival's stations try just once, at completion.
    h.Step();
    EXPECT_EQ(Slot(1)->state, MachineStates::Standby);
    EXPECT_EQ(ServedFoods(), std::vector<int>{kCheesePizza});
    EXPECT_EQ(SparklesAt(Slot(1)), 1);
  }
}

TEST_F(PizzaTest, TheLevelsEndStopsTheSlotsForGood) {
  Open(Pizzeria());
  h.Advance(2);
  ASSERT_TRUE(TapPlate(1));
  EndLevel();
  // Taken after the level's end, while the pizza in slot 1 is still baking; the value must be the
  // same ten seconds later.
  const float left = Slot(1)->timeRemain;
  h.Advance(10);
  EXPECT_FLOAT_EQ(Slot(1)->timeRemain, left);
  // A pizza taken afterwards stays where it is.
  ASSERT_TRUE(TapPlate(2));
  EXPECT_EQ(Baking(2), kBase);
  EXPECT_FALSE(Slot(2)->isPlaying);
  h.Advance(10);
  // Working but not playing: the slot accepted the pizza, yet its timer never runs, so it neither
  // completes nor burns.
  EXPECT_EQ(Slot(2)->state, MachineStates::Working);
  Want({kBase});
  // The tap is taken, but the pizza in slot 1 never finished baking and cannot be served even
  // though it is wanted.
  ASSERT_TRUE(TapSlot(1));
  EXPECT_TRUE(ServedFoods().empty());
}

TEST_F(PizzaTest, ARecipeWithNoFoodStaysOnThePlateAndIsLogged) {
  Open(Pizzeria());
  h.Advance(0.35);
  // Cleared before the tap, so the message found at the end comes from the failed hand-on.
  engine::Log::ClearLines();
  Plate(1)->idFood = 17999;  // a base whose recipe the scene's foods do not know
  ASSERT_TRUE(TapPlate(1));
  // The failed hand-on must not use up the pizza: it stays on the plate, and the slot stays empty
  // and idle.
  EXPECT_TRUE(Plate(1)->activeFood);
  EXPECT_EQ(Baking(1), 0);
  EXPECT_FALSE(Slot(1)->isPlaying);
  EXPECT_TRUE(engine::Log::Contains("no food for recipe 17999"));
}

TEST_F(PizzaTest, StationOperationsAPlateOrLockDisplayCannotDoAreRefusedAndLoggedOnce) {
  Open(Pizzeria());
  engine::Object* shown = engine::Object::Create("LockDisplay");
  shown->SetActive(false);
  // The base type is added directly, without a slot's or plate's own operations, on an object kept
  // inactive until its id is set.
  auto* display = shown->AddComponent<PizzaMachineBase>();
  display->id = kOven;
  shown->SetActive(true);
  h.Step();
  engine::Log::ClearLines();
  std::vector<Machine*> stations{display, Plate(1)};
  for (Machine* m : stations) {
    EXPECT_FALSE(m->FillIngredent());
    EXPECT_FALSE(m->ServeFood());
    // Called twice in a row because a refusal repeated must not be logged again.
    m->BackToWorkingStatus();
    m->BackToWorkingStatus();
    EXPECT_EQ(m->state, MachineStates::Standby);
  }
  display->TossFood();
  size_t lines = 0;
  // Counts lines that name the base type. The display refused several calls of different kinds,
  // yet they share a single line.
  for (const auto& line : engine::Log::Lines()) lines += line.find("PizzaMachineBase") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(engine::Log::Contains("a plate never burns"));
}

TEST_F(PizzaTest, TutorialHooksFeedAndHandOnWithoutTheTapArea) {
  Open(Pizzeria(3, 1));
  auto* holder = Get<IngredientsPizzaHolder>("Kitchen/DoughTray");
  ASSERT_FALSE(Find("Kitchen/PizzaPlates/PizzaPlate2")->activeSelf()) << "one plate at the plates' first level";
  // The hidden plate is put first, so the tutorial feed must follow list order and not look for a
  // plate that is shown.
  holder->plates = {Plate(2), Plate(1)};
  // Feeds at once, without the holder's usual wait: no time is advanced before the check.
  holder->PizzaHolderTut();
  EXPECT_TRUE(Plate(2)->activeFood) << "the first plate, shown or not";

  h.Advance(0.35);
  auto* area = Find("Kitchen/PizzaPlates/PizzaPlate1")->GetComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(Plate(1)->activeFood);
  // With the area off a tap could not reach the plate, so the pizza can move on through the
  // tutorial call alone.
  area->SetEnabled(false);
  Plate(1)->PizzaTut();
  EXPECT_EQ(Baking(1), kBase);
  EXPECT_FALSE(Plate(1)->activeFood);
  area->SetEnabled(true);
  // Long enough for the next feed. Plate 2 still holds its pizza, so the refill goes to plate 1.
  h.Advance(0.7);
  ASSERT_TRUE(Plate(1)->activeFood);
  Plate(1)->PizzaTut();
  // Slot 1 is still busy with the first pizza, so the tutorial falls through to the next ready
  // slot just as a tap does.
  EXPECT_EQ(Baking(2), kBase);
  // After a tap, by contrast, the emptied plate's area is switched off.
  EXPECT_TRUE(area->enabled()) << "the tutorial's hand-on leaves the tap area alone";
}

TEST_F(PizzaTest, PlateLayoutsShowPlatesByUnlockAndTheFirstPlatesCount) {
  Open(Pizzeria(3, 2));
  EXPECT_TRUE(Find("Kitchen/PizzaPlates/PizzaPlate2")->activeSelf());
  EXPECT_FALSE(Find("Kitchen/PizzaPlates/PizzaPlate3")->activeSelf());

  struct Case {
    int level, unlockKind;
    bool pizzaShown, glassShown;
  };
  // The fruit cocktail (1720) opens at level 16; the glasses count by it.
  for (const Case& c : {Case{12, 1720, false, false}, Case{16, 1720, true, true}, Case{12, kPizzaPlates, true, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", unlocked with " << c.unlockKind);
    Open(Pizzeria(3, 2, c.level));
    engine::Object* o = engine::Object::Create("Layout");
    o->SetActive(false);
    auto* layout = o->AddComponent<PizzaPlateLevelController>();
    // This kind decides only whether the lists are shown. How many are shown comes from the
    // plates' and glasses' own levels: two plates and one glass, even when the unlock is that of
    // the pizza plates.
    layout->machineId = c.unlockKind;
    layout->plates = {Plate(1), Plate(2), Plate(3)};
    layout->servePlates = {Get<ServePlateController>("Kitchen/Cocktail/Glass1"),
                           Get<ServePlateController>("Kitchen/Cocktail/Glass2")};
    o->SetActive(true);
    EXPECT_EQ(Find("Kitchen/PizzaPlates/PizzaPlate1")->activeSelf(), c.pizzaShown);
    EXPECT_EQ(Find("Kitchen/PizzaPlates/PizzaPlate2")->activeSelf(), c.pizzaShown);
    EXPECT_FALSE(Find("Kitchen/PizzaPlates/PizzaPlate3")->activeSelf());
    EXPECT_EQ(Find("Kitchen/Cocktail/Glass1")->activeSelf(), c.glassShown);
    EXPECT_FALSE(Find("Kitchen/Cocktail/Glass2")->activeSelf()) << "one cocktail at its first level";
  }
}

// The festival's pizza stations.

TEST_F(PizzaTest, EventStationsCookTheirKindAgainAfterEachServeInTheKindsSkin) {
  struct Case {
    const char* kind;
    int food;
    const char* skin;
  };
  for (const Case& c :
       {Case{"Margherita", kMargherita, "1"}, Case{"Pepperoni", kEventPepperoni, "2"}, Case{"Veggie", kVeggie, "3"}}) {
    SCOPED_TRACE(c.kind);
    Open(Festival());
    PizzaMachine* oven = Oven(c.kind);
    // The second round has no kind set again: it works because serving leaves activeFoodId in
    // place.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Tap(std::string("Kitchen/") + c.kind + "Tray"));
      ASSERT_EQ(oven->state, MachineStates::Working) << "round " << round;
      EXPECT_EQ(Skin(oven), c.skin);
      EXPECT_EQ(Anim(oven), "lv1");
      h.Advance(oven->workDuration + 0.05);
      ASSERT_EQ(oven->state, MachineStates::Completed);
      // These stations change their look at completion; the pizzeria's slots keep lv1 until the
      // pizza burns.
      EXPECT_EQ(Anim(oven), "lv2");
      Want({c.food});
      ASSERT_TRUE(Tap(std::string("Kitchen/Ovens/") + c.kind + "Oven"));
      EXPECT_EQ(oven->state, MachineStates::Standby);
      EXPECT_EQ(oven->activeFoodId, c.food) << "the kind stays for the next pizza";
      // Served foods add up over the rounds of one scene, hence 1 and then 2.
      EXPECT_EQ(ServedFoods().size(), static_cast<size_t>(round + 1));
    }
  }
}

TEST_F(PizzaTest, EventStationsTakeTheSkinOfTheKindsLastPlaceAndRefuseOtherKinds) {
  Open(Festival());
  PizzaMachine* oven = Oven("Margherita");
  // The kind stands at index 0 and 2. The last match wins and the skin is its index plus one, so 2
  // + 1 gives "3" where the first match would give "1".
  oven->cookableFoodIds = {kMargherita, kEventPepperoni, kMargherita};
  EXPECT_TRUE(oven->FillIngredent());
  EXPECT_EQ(Skin(oven), "3");
  Open(Festival());
  oven = Oven("Margherita");
  // An id outside the cookable list is refused before anything changes, so both the state and the
  // skin stay as they were.
  oven->activeFoodId = 51900;
  const std::string before = Skin(oven);
  EXPECT_FALSE(oven->FillIngredent());
  EXPECT_EQ(oven->state, MachineStates::Standby);
  EXPECT_EQ(Skin(oven), before);
}

TEST_F(PizzaTest, EventWorkTimeIgnoresTheTierWhileTheHoldFollowsIt) {
  for (int tier : {-1, 0, 1}) {
    SCOPED_TRACE(testing::Message() << "tier " << tier);
    Open(Festival());
    // Set after the scene has opened, and the hold still follows it, while the work time is 7 s at
    // each tier.
    SetTier(tier);
    PizzaMachine* oven = Oven("Margherita");
    EXPECT_FLOAT_EQ(oven->workDuration, 7);
    ASSERT_TRUE(oven->FillIngredent());
    h.Advance(7.05);
    ASSERT_EQ(oven->state, MachineStates::Completed);
    EXPECT_FLOAT_EQ(oven->burnTime, tier == -1 ? 23 : tier == 0 ? 15 : 12);
  }
}

TEST_F(PizzaTest, EventAutoServeIsTriedOnceAtCompletion) {
  Open(Festival());
  Arm(ItemType::AutoServe);
  PizzaMachine* oven = Oven("Margherita");
  // The customer is waiting before the pizza is done, so the single attempt at completion
  // succeeds.
  Want({kMargherita});
  ASSERT_TRUE(oven->FillIngredent());
  h.Advance(7.05);
  EXPECT_EQ(oven->state, MachineStates::Standby);
  EXPECT_EQ(ServedFoods(), std::vector<int>{kMargherita});
  EXPECT_EQ(SparklesAt(oven), 1);

  // Nobody waiting as it finishes: it waits for a tap, whoever comes later.
  Want({});
  ASSERT_TRUE(oven->FillIngredent());
  h.Advance(7.05);
  Want({kMargherita});
  h.Advance(1);
  EXPECT_EQ(oven->state, MachineStates::Completed);
  ASSERT_TRUE(Tap("Kitchen/Ovens/MargheritaOven"));
  EXPECT_EQ(ServedFoods().size(), 2u);
}

TEST_F(PizzaTest, EventBurnedPizzaReportsItsKindWhenThrownAway) {
  for (int condition : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "condition " << condition);
    Open(Festival().Condition(condition));
    MessageLog violations(BraskoMessageType::OnConditionViolate);
    PizzaMachine* oven = Oven("Veggie");
    ASSERT_TRUE(oven->FillIngredent());
    // Just past the 7 s of work and the 15 s hold: 22.15 s against 22.
    h.Advance(7.05 + 15.1);
    ASSERT_EQ(oven->state, MachineStates::Burned);
    EXPECT_EQ(Anim(oven), "lv3");
    if (condition == 1) {
      ASSERT_EQ(violations.got.size(), 1u);
      EXPECT_FLOAT_EQ(violations.got[0].PositionAt(1).y, oven->gameObject()->position().y + 1);
    }
    ASSERT_TRUE(Tap("Kitchen/Ovens/VeggieOven"));
    // Still inside the 0.5 s window, so the second tap throws the pizza away.
    h.Advance(0.4);
    ASSERT_TRUE(Tap("Kitchen/Ovens/VeggieOven"));
    EXPECT_EQ(oven->state, MachineStates::Standby);
    // The thrown id is the station's kind, 51300, unlike the pizzeria's slot, which records the
    // plain base whatever was baked.
    EXPECT_EQ(Level()->throwFoods, std::vector<int>{kVeggie});
  }
}

}  // namespace
}  // namespace stationtest
