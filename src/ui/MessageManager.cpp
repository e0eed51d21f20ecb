/*
 * Keeps a list of raw subscriber pointers per message type and calls them synchronously. Each
 * SendMessage pushes its own cursor on dispatches_, and every removal goes through RemoveAt, which
 * corrects the cursors of running dispatches. That is why a handler may unsubscribe, be destroyed
 * or send another message while it runs. The typed readers of Message at the end turn a missing or
 * unsuitable payload entry into a neutral value.
 */
#include "ui/MessageManager.h"

#include <algorithm>

#include "app/RunLong.h"
#include "engine/Log.h"
#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(MessageManager);

MessageManager* MessageManager::instance = nullptr;

namespace {
// Every bus alive, so that a subscriber going away can leave all of them.
std::vector<MessageManager*>& LiveBuses() {
  // Built on first use, so it exists before the first bus registers itself.
  static std::vector<MessageManager*> buses;
  return buses;
}
}  // namespace

IMessageHandle::~IMessageHandle() { MessageManager::ForgetHandle(this); }

MessageManager::MessageManager() { LiveBuses().push_back(this); }

MessageManager::~MessageManager() {
  auto& buses = LiveBuses();
  buses.erase(std::remove(buses.begin(), buses.end(), this), buses.end());
  // Only the active bus clears the pointer; a duplicate that goes away leaves the active one in
  // place.
  if (instance == this) instance = nullptr;
}

void MessageManager::OnEnable() {
  // A bus that fails to claim the instance destroys its own object.
  if (!ClaimRunLongInstance(instance, this)) engine::Object::Destroy(gameObject());
}

void MessageManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MessageManager::AddSubcriber(BraskoMessageType type, IMessageHandle* handle) {
  std::vector<IMessageHandle*>& list = subcribers[type];
  // A handler stands at most once in a type's list, so a message reaches it once and the removals
  // need to find only one entry.
  if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void MessageManager::RemoveSubcriber(BraskoMessageType type, IMessageHandle* handle) {
  auto entry = subcribers.find(type);
  if (entry == subcribers.end()) return;
  std::vector<IMessageHandle*>& list = entry->second;
  auto it = std::find(list.begin(), list.end(), handle);
  if (it != list.end()) RemoveAt(type, list, static_cast<size_t>(it - list.begin()));
}

void MessageManager::RemoveAt(BraskoMessageType type, std::vector<IMessageHandle*>& list, size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  // Entries below a running dispatch's cursor moved down by one: move the
  // cursor with them, so the walk neither repeats nor skips a handler.
  for (Cursor& c : dispatches_)
    if (c.type == type && index < c.index) --c.index;
}

void MessageManager::SendMessage(const Message& message) {
  auto entry = subcribers.find(message.type);
  if (entry == subcribers.end()) return;
  size_t n = entry->second.size();
  if (n == 0) return;

  // The cursor starts one past the newest handler. A handler added during the dispatch lands
  // behind the walk and first hears the next message.
  dispatches_.push_back(Cursor{message.type, n});
  // Kept as an index, not a reference, because a nested SendMessage may make dispatches_
  // reallocate.
  size_t slot = dispatches_.size() - 1;
  // Drops the cursor however the function is left, an exception included. Nested dispatches end
  // before the outer one, so the last entry is the one pushed here.
  struct Pop {
    std::vector<Cursor>& d;
    ~Pop() { d.pop_back(); }
  } pop{dispatches_};

  while (dispatches_[slot].index > 0) {
    size_t i = --dispatches_[slot].index;
    std::vector<IMessageHandle*>& list = subcribers[message.type];
    if (i >= list.size()) continue;
    list[i]->Handle(message);
  }
}

void MessageManager::ForgetHandle(IMessageHandle* handle) {
  // Covers every living bus, not just the active instance, and every type, since a handler may be
  // in several lists.
  for (MessageManager* bus : LiveBuses())
    for (auto& [type, list] : bus->subcribers) {
      auto it = std::find(list.begin(), list.end(), handle);
      if (it != list.end()) bus->RemoveAt(type, list, static_cast<size_t>(it - list.begin()));
    }
}

// ---- Message ----

const MessageValue* Message::At(size_t i, const char* expected) const {
  if (data && i < data->size()) return &(*data)[i];
  engine::Log::Error("Message " + std::to_string(static_cast<int>(type)) + ": no payload entry " + std::to_string(i) +
                     " (expected " + expected + ")");
  return nullptr;
}

int Message::IntAt(size_t i) const {
  const MessageValue* v = At(i, "an integer");
  if (!v) return 0;
  if (auto* x = std::get_if<int>(v)) return *x;
  // The fraction is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
  if (auto* f = std::get_if<float>(v)) return static_cast<int>(*f);
  engine::Log::Error("Message " + std::to_string(static_cast<int>(type)) + ": entry " + std::to_string(i) +
                     " is not an integer");
  return 0;
}

float Message::FloatAt(size_t i) const {
  const MessageValue* v = At(i, "a number");
  if (!v) return 0;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* x = std::get_if<int>(v)) return static_cast<float>(*x);
  engine::Log::Error("Message " + std::to_string(static_cast<int>(type)) + ": entry " + std::to_string(i) +
                     " is not a number");
  return 0;
}

engine::Vec3 Message::PositionAt(size_t i) const {
  const MessageValue* v = At(i, "a position");
  if (!v) return {};
  if (auto* p = std::get_if<engine::Vec3>(v)) return *p;
  engine::Log::Error("Message " + std::to_string(static_cast<int>(type)) + ": entry " + std::to_string(i) +
                     " is not a position");
  return {};
}

engine::Object* Message::ObjectAt(size_t i) const {
  const MessageValue* v = At(i, "an object");
  if (!v) return nullptr;
  if (auto* o = std::get_if<engine::Ref<engine::Object>>(v)) return o->get();
  // A component entry answers with the object it sits on, or null when the component is gone.
  if (auto* b = std::get_if<engine::Ref<engine::Behaviour>>(v)) return *b ? (*b)->gameObject() : nullptr;
  return nullptr;
}

engine::Behaviour* Message::BehaviourAt(size_t i) const {
  const MessageValue* v = At(i, "a component");
  if (!v) return nullptr;
  if (auto* b = std::get_if<engine::Ref<engine::Behaviour>>(v)) return b->get();
  return nullptr;
}
