// A message bus: messages of an enumerated type, each with a few payload
// values, handed synchronously to the handlers that subscribed to their type.
// Dispatch walks a type's handlers from the newest to the oldest, so a handler
// may leave (or remove others, or add newcomers for the next message) while it
// runs. A handler that is destroyed leaves every bus of its type on the way.
#pragma once
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Object;
class Behaviour;

using MessageValue = std::variant<int, float, Vec3, Ref<Object>, Ref<Behaviour>>;

// The payload and its typed reads, whatever the message's type. A missing
// entry or one of another kind answers 0, the origin or null, and logs what
// the handler expected.
class MessagePayload {
 public:
  // Absent for messages without payload.
  std::optional<std::vector<MessageValue>> data;

  size_t Count() const { return data ? data->size() : 0; }
  int IntAt(size_t i) const;
  float FloatAt(size_t i) const;
  Vec3 PositionAt(size_t i) const;
  Object* ObjectAt(size_t i) const;
  Behaviour* BehaviourAt(size_t i) const;
  template <class T>
  T* ComponentAt(size_t i) const;

 protected:
  MessagePayload(int code, std::optional<std::vector<MessageValue>> payload) : data(std::move(payload)), code_(code) {}

 private:
  const MessageValue* At(size_t i, const char* expected) const;
  void Mismatch(size_t i, const char* expected) const;
  int code_;  // the type's number, for the log
};

template <class Type>
class BusMessage : public MessagePayload {
 public:
  Type type;

  explicit BusMessage(Type messageType)
      : MessagePayload(static_cast<int>(messageType), std::nullopt), type(messageType) {}
  BusMessage(Type messageType, std::vector<MessageValue> payload)
      : MessagePayload(static_cast<int>(messageType), std::move(payload)), type(messageType) {}
};

template <class Type>
class MessageBus;

template <class Type>
class MessageHandle {
 public:
  virtual void Handle(const BusMessage<Type>& message) = 0;

 protected:
  MessageHandle() = default;
  MessageHandle(const MessageHandle&) = default;
  MessageHandle& operator=(const MessageHandle&) = default;
  virtual ~MessageHandle() { MessageBus<Type>::ForgetHandle(this); }
};

template <class Type>
class MessageBus {
 public:
  using Handle = MessageHandle<Type>;

  // Per type, in subscription order; a list once created is never removed.
  std::map<Type, std::vector<Handle*>> subcribers;

  MessageBus() { Live().push_back(this); }
  MessageBus(const MessageBus&) = delete;
  MessageBus& operator=(const MessageBus&) = delete;
  virtual ~MessageBus() { std::erase(Live(), this); }

  void AddSubcriber(Type type, Handle* handle) {
    std::vector<Handle*>& list = subcribers[type];
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
  }

  void RemoveSubcriber(Type type, Handle* handle) {
    auto entry = subcribers.find(type);
    if (entry == subcribers.end()) return;
    std::vector<Handle*>& list = entry->second;
    auto it = std::find(list.begin(), list.end(), handle);
    if (it != list.end()) RemoveAt(type, list, static_cast<size_t>(it - list.begin()));
  }

  void SendMessage(const BusMessage<Type>& message) {
    auto entry = subcribers.find(message.type);
    if (entry == subcribers.end() || entry->second.empty()) return;
    dispatches_.push_back(Cursor{message.type, entry->second.size()});
    const size_t slot = dispatches_.size() - 1;
    struct Pop {
      std::vector<Cursor>& d;
      ~Pop() { d.pop_back(); }
    } pop{dispatches_};
    while (dispatches_[slot].index > 0) {
      const size_t i = --dispatches_[slot].index;
      std::vector<Handle*>& list = subcribers[message.type];
      if (i >= list.size()) continue;
      list[i]->Handle(message);
    }
  }

  // Called when a handler goes away: drops it from every bus of this type.
  static void ForgetHandle(Handle* handle) {
    for (MessageBus* bus : Live())
      for (auto& [type, list] : bus->subcribers) {
        auto it = std::find(list.begin(), list.end(), handle);
        if (it != list.end()) bus->RemoveAt(type, list, static_cast<size_t>(it - list.begin()));
      }
  }

 private:
  // A dispatch in progress: the index of the handler being called.
  struct Cursor {
    Type type;
    size_t index;
  };

  static std::vector<MessageBus*>& Live() {
    static std::vector<MessageBus*> buses;
    return buses;
  }

  void RemoveAt(Type type, std::vector<Handle*>& list, size_t index) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    // Entries below a running dispatch's cursor moved down by one: move the
    // cursor with them, so the walk neither repeats nor skips a handler.
    for (Cursor& c : dispatches_)
      if (c.type == type && index < c.index) --c.index;
  }

  std::vector<Cursor> dispatches_;
};

}  // namespace engine

#include "engine/Object.h"

template <class T>
T* engine::MessagePayload::ComponentAt(size_t i) const {
  if (Behaviour* b = BehaviourAt(i)) return dynamic_cast<T*>(b);
  return nullptr;
}
