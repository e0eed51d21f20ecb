// Builds the object tree of one scene or template file (the format is
// described in Scene.h) into detached objects, a slice of entries at a time,
// so that a large scene can be built over several frames. Internal to the
// scene loading; every data error becomes a message naming file and object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace engine {

class Behaviour;
class Object;

class SceneReader : public ReadContext {
 public:
  explicit SceneReader(std::string assetPath);

  // Reads and parses the file and lists its object entries.
  bool Open();
  // Builds up to `budget` more entries. Once the last is built, the
  // components' values are read, since they may refer to any object of the file.
  bool Build(size_t budget);
  bool finished() const { return valuesRead_; }
  // The share of the entries built so far, 0 to 1.
  float builtShare() const;
  std::vector<std::shared_ptr<Object>> TakeRoots() { return std::move(roots_); }
  const std::string& error() const { return error_; }

  // References are paths from a root of the same file; "@Name" names a template.
  Object* ResolvePath(const std::string& path) override;

 private:
  struct Entry {
    const Json* json;
    int parent;    // index into entries_, -1 for a root
    size_t index;  // among its siblings in the file, to name an entry without a name
    std::shared_ptr<Object> object;
  };
  struct Pending {
    std::shared_ptr<Behaviour> component;
    const Json* json;
    std::string objectPath;
    bool strict;  // values set on a template's component: every key must be one of its fields
  };

  void List(const Json& json, int parent, size_t index);
  bool BuildEntry(Entry& entry);
  // Active flag, position, scale and rotation; throws JsonError naming the key.
  void ReadPlacement(const Json& json, Object& object);
  // Components are added; with `setExisting`, one of a type the object has gets its values set instead.
  bool ReadComponents(const Json& list, Object& object, bool setExisting);
  bool ApplyOverrides(const Json& overrides, Object& object, const std::string& templateName);
  bool ReadValues();
  bool Fail(const std::string& objectPath, const std::string& what);

  std::string file_;
  Json doc_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  bool valuesRead_ = false;
  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<Pending> pending_;
  std::string error_;
};

}  // namespace engine
