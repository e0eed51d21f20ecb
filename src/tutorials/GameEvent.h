// The one-time gameplay tips. Each tip is an asset (a text under "Tips/",
// named by its object name) that listens to one message type of the bus
// until it has shown its popup once; the registry (EventManager) lists them,
// restores their completion at start-up and subscribes the pending ones.
//
// In a behaviour's fields a tip is written by its object name; a copy of the
// behaviour gets fresh copies of its tips, so every registry starts from the
// authored values.
#pragma once
#include <memory>
#include <string>

#include "data/IMessageHandle.h"
#include "data/Message.h"
#include "engine/Fields.h"

class GameEvent : public IMessageHandle {
 public:
  // Where the old tip files lie, below the data folder.
  static constexpr const char* SAVE_FOLDER = "/GameEvent/Tutorials/";

  int id = 0;
  BraskoMessageType messageType = BraskoMessageType::OnGameStart;
  bool isCompleted = false;
  TV_FIELDS(GameEvent, id, messageType, isCompleted)

  // The asset's object name: it names the asset's text and its old file.
  std::string name;

  GameEvent() = default;
  ~GameEvent() override = default;

  // The bus's call, forwarded to the kind's reaction, except while a
  // tutorial level's step chain runs: its panels own the screen and the time
  // scale, and a tip popup over them would freeze the level under the chain
  // (each waiting for the other). The tip stays pending and may show at a
  // later message, once the chain has started the level.
  void Handle(const Message& message) override;

  void Register();
  // Records a completed tip's id (and saves), then leaves the bus; safe from
  // inside the tip's own Handle.
  void UnRegister();
  void SaveToJson();
  // 1 against none, else the order of the ids.
  int CompareTo(const GameEvent* other) const;

  // Pending again (the same in every kind).
  virtual void Reset() { isCompleted = false; }
  // Completion from the record, else from the old file (the same in every kind).
  virtual void LoadFromJson();
  virtual void HandleMessage(const Message& message) = 0;

  // The kind's name, as the asset's "kind" gives it.
  virtual const char* kindName() const = 0;
  virtual const engine::FieldTable& fields() const = 0;
  // A fresh tip of the same kind, with this one's values.
  std::shared_ptr<GameEvent> Clone() const;

  // The old file's path: the data folder and the rest joined as text (a path
  // join would drop the folder before the leading slash).
  std::string OldFilePath() const;

  // Reads the asset "Tips/<name>": null, logged, when it is missing, names no
  // known kind or does not parse.
  static std::shared_ptr<GameEvent> LoadAsset(const std::string& name);
  // A blank tip of the kind, or null.
  static std::shared_ptr<GameEvent> Create(const std::string& kind);

 protected:
  GameEvent(const GameEvent&) = default;
  GameEvent& operator=(const GameEvent&) = default;
};

// Declares a tip kind: its name, its field table and its blank maker.
#define TV_TIP_KIND(Type, ...)                               \
  TV_FIELDS_BASE(Type, GameEvent __VA_OPT__(, ) __VA_ARGS__) \
  static constexpr const char* TvKindName = #Type;           \
  const char* kindName() const override { return #Type; }    \
  const ::engine::FieldTable& fields() const override { return Fields(); }

namespace engine {

// A tip in a behaviour's fields: its object name.
template <>
struct FieldTraits<std::shared_ptr<GameEvent>> {
  static void Write(const std::shared_ptr<GameEvent>& v, Json& j, const WriteContext& c);
  static void Read(const Json& j, std::shared_ptr<GameEvent>& v, ReadContext& c);
  static void Copy(const std::shared_ptr<GameEvent>& s, std::shared_ptr<GameEvent>& d, CopyContext&) {
    d = s ? s->Clone() : nullptr;
  }
};

}  // namespace engine
