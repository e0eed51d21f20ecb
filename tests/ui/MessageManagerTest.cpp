/*
 * Drives the message bus with recording subscribers and compares the order in which they ran with
 * the expected order. The fixture makes a fresh bus and four probes for a test; a probe appends
 * its name to a shared log and then runs whatever reaction the test gave it. The tests subscribe,
 * send and read the log, clearing it between sends when they compare two dispatches. They cover
 * calling order, changes to the list during a dispatch, nested sends, exceptions, destroyed
 * subscribers, a second bus and typed payload reads.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "support/Harness.h"
#include "data/MessageManager.h"

namespace {

using T = BraskoMessageType;

// Names of the probes in the order they were called, across all message types. It is global and
// outlives a single test, so SetUp has to empty it before the next one.
std::vector<std::string> calls;

// A subscriber whose reaction to a message is set per test.
struct Probe : IMessageHandle {
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void(const Message&)> onHandle;
  void Handle(const Message& message) override {
    // The name is logged before the reaction runs, so a probe that throws or sends another message
    // still appears ahead of whatever it caused.
    calls.push_back(name);
    if (onHandle) onHandle(message);
  }
};

// The harness is declared before the probes, so it is built first and destroyed last, and the
// probes go while it still exists. SetUp runs once all of them are built.
class MessageBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    bus = engine::Object::Create("Bus")->AddComponent<MessageManager>();
  }
  engine::testing::Harness h;
  MessageManager* bus = nullptr;
  Probe a{"A"}, b{"B"}, c{"C"}, d{"D"};
};

TEST_F(MessageBusTest, NewestSubscriberRunsFirstAndDuplicatesAreIgnored) {
  EXPECT_EQ(MessageManager::Instance(), bus);
  bus->AddSubcriber(T::OnFoodServed, &a);
  bus->AddSubcriber(T::OnFoodServed, &b);
  bus->AddSubcriber(T::OnFoodServed, &c);
  // A is already subscribed, so this call neither adds a second entry nor moves A to the newest
  // place: the order stays C, B, A rather than A, C, B.
  bus->AddSubcriber(T::OnFoodServed, &a);
  bus->AddSubcriber(T::OnGameEnd, &d);

  bus->SendMessage(Message(T::OnFoodServed));
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));

  calls.clear();
  // One removal is enough to silence A, which confirms that the repeated subscription left no
  // second entry behind.
  bus->RemoveSubcriber(T::OnFoodServed, &a);
  bus->SendMessage(Message(T::OnFoodServed));
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
}

TEST_F(MessageBusTest, UnknownTypesAndUnknownHandlersAreIgnored) {
  // No list exists for this type yet, and the send has to cope with that. The removal on the next
  // line does the same for another type.
  bus->SendMessage(Message(T::OnCombo3));
  bus->RemoveSubcriber(T::OnCombo4, &a);
  bus->AddSubcriber(T::OnCombo5, &b);
  bus->RemoveSubcriber(T::OnCombo5, &a);
  bus->RemoveSubcriber(T::OnCombo5, &b);
  bus->SendMessage(Message(T::OnCombo5));
  EXPECT_TRUE(calls.empty());
  // A list once made stays, even empty.
  EXPECT_EQ(bus->subcribers.count(T::OnCombo5), 1u);
  // The lookup with [] would create a missing list, so this line has to follow the count check,
  // which would otherwise prove nothing.
  EXPECT_TRUE(bus->subcribers[T::OnCombo5].empty());
}

// One change made to the subscriber list while it is being walked. The first list holds the calls
// of the dispatch in which the change happens, the second those of the following dispatch.
struct ReentrancyCase {
  const char* name;
  // What C (the first handler called) does during the dispatch.
  std::function<void(MessageManager*, Probe&, Probe&, Probe&, Probe&)> duringC;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ReentrancyCase& c, std::ostream* os) { *os << c.name; }

class MessageBusReentrancy : public MessageBusTest, public ::testing::WithParamInterface<ReentrancyCase> {};

TEST_P(MessageBusReentrancy, WalkNeitherRepeatsNorSkips) {
  const ReentrancyCase& tc = GetParam();
  bus->AddSubcriber(T::OnFoodBurned, &a);
  bus->AddSubcriber(T::OnFoodBurned, &b);
  bus->AddSubcriber(T::OnFoodBurned, &c);
  // C acts in the first dispatch and merely gets logged in the second, so the second send observes
  // the changed list without changing it again.
  bool once = false;
  c.onHandle = [&](const Message&) {
    if (once) return;
    once = true;
    tc.duringC(bus, a, b, c, d);
  };
  bus->SendMessage(Message(T::OnFoodBurned));
  EXPECT_EQ(calls, tc.first) << tc.name;
  calls.clear();
  bus->SendMessage(Message(T::OnFoodBurned));
  EXPECT_EQ(calls, tc.second) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBusReentrancy,
                         ::testing::Values(ReentrancyCase{"removes itself",
                                                          [](MessageManager* m, Probe&, Probe&, Probe& c, Probe&) {
                                                            // C takes itself out while it is being called. The
                                                            // walk must go on to B without skipping it or
                                                            // calling C twice.
                                                            m->RemoveSubcriber(T::OnFoodBurned, &c);
                                                          },
                                                          {"C", "B", "A"},
                                                          {"B", "A"}},
                                           ReentrancyCase{"adds a newcomer",
                                                          [](MessageManager* m, Probe&, Probe&, Probe&, Probe& d) {
                                                            // D becomes the newest subscriber but is not called
                                                            // in the running dispatch. The next send starts with
                                                            // it: D, C, B, A.
                                                            m->AddSubcriber(T::OnFoodBurned, &d);
                                                          },
                                                          {"C", "B", "A"},
                                                          {"D", "C", "B", "A"}},
                                           ReentrancyCase{"removes the next one",
                                                          [](MessageManager* m, Probe&, Probe& b, Probe&, Probe&) {
                                                            // B is still waiting for its turn when it is
                                                            // removed, so it must not be called any more, while
                                                            // A behind it still is.
                                                            m->RemoveSubcriber(T::OnFoodBurned, &b);
                                                          },
                                                          {"C", "A"},
                                                          {"C", "A"}},
                                           ReentrancyCase{"removes everyone",
                                                          [](MessageManager* m, Probe& a, Probe& b, Probe& c, Probe&) {
                                                            // With the whole list emptied under the walk, the
                                                            // dispatch has to end after C.
                                                            m->RemoveSubcriber(T::OnFoodBurned, &a);
                                                            m->RemoveSubcriber(T::OnFoodBurned, &b);
                                                            m->RemoveSubcriber(T::OnFoodBurned, &c);
                                                          },
                                                          {"C"},
                                                          {}},
                                           ReentrancyCase{"removes the oldest and itself",
                                                          [](MessageManager* m, Probe& a, Probe&, Probe& c, Probe&) {
                                                            // Counted from the oldest, A, B, C sit at 0, 1, 2.
                                                            // Removing A and C moves B from 1 to 0, so a walk
                                                            // that merely stepped from 2 down to 1 would miss B.
                                                            m->RemoveSubcriber(T::OnFoodBurned, &a);
                                                            m->RemoveSubcriber(T::OnFoodBurned, &c);
                                                          },
                                                          {"C", "B"},
                                                          {"B"}}),
                         [](const auto& info) {
                           // GoogleTest accepts no spaces in parameter names, so "removes itself"
                           // becomes "removes_itself".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(MessageBusTest, NestedSendIsDispatchedCompletelyFirst) {
  bus->AddSubcriber(T::OnWinGame, &a);
  bus->AddSubcriber(T::OnWinGame, &b);
  bus->AddSubcriber(T::OnCoinChange, &c);
  bus->AddSubcriber(T::OnCoinChange, &d);
  // B changes the outer list and then sends a second message from within its handler. The inner
  // dispatch runs D and C to the end before the outer one resumes with A, giving B, D, C, A.
  b.onHandle = [&](const Message&) {
    bus->RemoveSubcriber(T::OnWinGame, &b);
    bus->SendMessage(Message(T::OnCoinChange, {40}));
  };
  int seen = 0;
  c.onHandle = [&](const Message& m) { seen = m.IntAt(0); };
  bus->SendMessage(Message(T::OnWinGame, {0, 0, 0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "D", "C", "A"}));
  EXPECT_EQ(seen, 40);
}

TEST_F(MessageBusTest, HandlerThatFailsAbortsOnlyItsDispatch) {
  bus->AddSubcriber(T::OnOrderCompleted, &a);
  bus->AddSubcriber(T::OnOrderCompleted, &b);
  // The exception reaches the sender and ends the walk, so the older subscriber A is not called.
  b.onHandle = [](const Message&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(bus->SendMessage(Message(T::OnOrderCompleted)), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
  // With the reaction gone, the same send reaches both probes, so the failed dispatch has neither
  // dropped a subscriber nor left the bus blocked.
  b.onHandle = nullptr;
  calls.clear();
  bus->SendMessage(Message(T::OnOrderCompleted));
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(MessageBusTest, DestroyedSubscriberNeverDangles) {
  auto gone = std::make_unique<Probe>("Gone");
  bus->AddSubcriber(T::OnHeartReceived, &a);
  bus->AddSubcriber(T::OnHeartReceived, gone.get());
  bus->AddSubcriber(T::OnHeartReceived, &b);
  // B destroys the subscriber the walk reaches next.
  b.onHandle = [&](const Message&) { gone.reset(); };
  bus->SendMessage(Message(T::OnHeartReceived));
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
  // The destroyed probe has lost its entry as well: of three subscriptions, A and B remain.
  EXPECT_EQ(bus->subcribers[T::OnHeartReceived].size(), 2u);
}

// A station-like subscriber that lives on a scene object.
class Listener : public engine::Behaviour, public IMessageHandle {
 public:
  TV_BEHAVIOUR(Listener, engine::Behaviour)
  int count = 0;
  // Subscribes to whichever bus is the current instance, so a bus must exist before this component
  // is enabled. The class has no matching removal, which the destruction check below depends on.
  void OnEnable() override { MessageManager::Instance()->AddSubcriber(BraskoMessageType::OnGameEnd, this); }
  void Handle(const Message&) override { ++count; }
};

TEST_F(MessageBusTest, SecondBusDestroysItselfAndSubscriptionsStayWithTheFirst) {
  engine::Object* listenerObject = engine::Object::Create("Listener");
  auto* listener = listenerObject->AddComponent<Listener>();
  engine::Object* copy = engine::Object::Create("Bus2");
  copy->AddComponent<MessageManager>();
  h.Step();
  EXPECT_EQ(MessageManager::Instance(), bus);
  EXPECT_EQ(engine::Object::FindByPath("Bus2"), nullptr);

  // A count of exactly 1 means that the second bus neither took over the subscription nor doubled
  // the delivery.
  bus->SendMessage(Message(T::OnGameEnd));
  EXPECT_EQ(listener->count, 1);

  // A subscriber destroyed without leaving is dropped from the bus.
  engine::Object::Destroy(listenerObject);
  h.Step();
  EXPECT_TRUE(bus->subcribers[T::OnGameEnd].empty());
  // Sending once more after the listener is gone must not reach the destroyed object.
  bus->SendMessage(Message(T::OnGameEnd));
}

TEST_F(MessageBusTest, PayloadReadsAreTypedAndSafe) {
  engine::Object* station = engine::Object::Create("Station");
  auto* listener = station->AddComponent<Listener>();
  // The payload mixes an integer, a vector and a component reference, read back below by index and
  // type.
  Message m(T::OnFoodBurned, {1, engine::Vec3{1, 2, 3}, engine::Ref<engine::Behaviour>(listener)});
  EXPECT_EQ(m.IntAt(0), 1);
  EXPECT_EQ(m.PositionAt(1).y, 2);
  EXPECT_EQ(m.ComponentAt<Listener>(2), listener);
  // The same entry can be read as the component or as the scene object that carries it.
  EXPECT_EQ(m.ObjectAt(2), station);
  // Index 7 lies past the three entries and reads as 0 instead of failing.
  EXPECT_EQ(m.IntAt(7), 0);
  EXPECT_EQ(Message(T::OnFoodServed).Count(), 0u);
  // A message built without a payload has no data at all, as opposed to an empty list, and still
  // reports a count of 0.
  EXPECT_FALSE(Message(T::OnFoodServed).data.has_value());
}

}  // namespace
