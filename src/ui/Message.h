// A message of the game's bus: its type and the payload values of that type
// (integers, world positions, or references to the sending object).
#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Behaviour;
}  // namespace engine

enum class BraskoMessageType : int {
  OnGameStart = 0,
  OnGameEnd = 1,
  OnWinGame = 2,
  OnLoseGame = 3,
  OnCombo3 = 4,
  OnCombo4 = 5,
  OnCombo5 = 6,
  OnCoinChange = 7,
  OnConditionViolate = 11,
  HeartGoal = 12,
  OnUseItem = 13,
  OnUpgradeIngredient = 14,
  OnUpgradeMachine = 15,
  OnFoodOrder = 101,
  OnFoodServed = 151,
  OnOrderCompleted = 152,
  OnHeartReceived = 153,
  OnOpenLevelSelect = 201,
  OnFoodBurned = 301,
  OnFocusLevel = 333,
};

using MessageValue =
    std::variant<int, float, engine::Vec3, engine::Ref<engine::Object>, engine::Ref<engine::Behaviour>>;

class Message {
 public:
  BraskoMessageType type = BraskoMessageType::OnGameStart;
  // Absent for messages without payload.
  std::optional<std::vector<MessageValue>> data;

  explicit Message(BraskoMessageType messageType) : type(messageType) {}
  Message(BraskoMessageType messageType, std::vector<MessageValue> payload)
      : type(messageType), data(std::move(payload)) {}

  size_t Count() const { return data ? data->size() : 0; }

  // Typed reads of payload entry i. A missing entry or one of another kind
  // answers 0, the origin or null, and logs what the handler expected.
  int IntAt(size_t i) const;
  float FloatAt(size_t i) const;
  engine::Vec3 PositionAt(size_t i) const;
  engine::Object* ObjectAt(size_t i) const;
  engine::Behaviour* BehaviourAt(size_t i) const;
  template <class T>
  T* ComponentAt(size_t i) const;

 private:
  const MessageValue* At(size_t i, const char* expected) const;
};

#include "engine/Object.h"

template <class T>
T* Message::ComponentAt(size_t i) const {
  if (engine::Behaviour* b = BehaviourAt(i)) return dynamic_cast<T*>(b);
  return nullptr;
}
