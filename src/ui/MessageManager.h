// The message bus: game events from the level, the stations, the data hub and
// the menus to whoever subscribed to their type. Dispatch is synchronous and
// walks a type's subscribers from the newest to the oldest, so a handler may
// leave (or remove others) while it runs. One bus for the whole run.
#pragma once
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "ui/IMessageHandle.h"
#include "ui/Message.h"

class MessageManager : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(MessageManager, engine::Behaviour)

  static MessageManager* instance;
  static MessageManager* Instance() { return instance; }

  // Per type, in subscription order; a list once created is never removed.
  std::map<BraskoMessageType, std::vector<IMessageHandle*>> subcribers;

  MessageManager();
  ~MessageManager() override;

  void AddSubcriber(BraskoMessageType type, IMessageHandle* handle);
  void RemoveSubcriber(BraskoMessageType type, IMessageHandle* handle);
  void SendMessage(const Message& message);

  void OnEnable() override;
  void OnDestroy() override;

  // Called when a subscriber goes away: drops it from every bus.
  static void ForgetHandle(IMessageHandle* handle);

 private:
  // A dispatch in progress: the index of the handler being called.
  struct Cursor {
    BraskoMessageType type;
    size_t index;
  };
  void RemoveAt(BraskoMessageType type, std::vector<IMessageHandle*>& list, size_t index);

  std::vector<Cursor> dispatches_;
};
