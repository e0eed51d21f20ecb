/*
 * Turns one JSON file into detached objects in three steps: Open parses the text and lists the
 * entries parents first, Build creates the objects in that order, and ReadValues fills in
 * component fields at the end. Entries and pending values point into the parsed document, which
 * therefore has to stay unchanged until the values are read. The first failure stores a message
 * and returns false up through the callers. TakeRoots comes last, because references are resolved
 * against the roots still held here.
 */
#include "engine/SceneReader.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// The result points into the document and lives no longer than it does.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The first key of an object that is not in the list, or null.
const std::string* UnknownKey(const Json& object, std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
  return nullptr;
}

// Puts the key in front of the error, so that nested reads end in a message such as "position:
// ..." to which Fail adds file and object.
template <class T>
void ReadKey(const char* key, const Json& value, T& out, ReadContext& context) {
  try {
    FieldTraits<T>::Read(value, out, context);
  } catch (const JsonError& e) {
    throw JsonError(std::string(key) + ": " + e.what());
  }
}

// Finds the first match only; a second component of the same type on the object cannot be reached
// this way.
std::shared_ptr<Behaviour> ComponentOfType(const Object& object, const std::string& type) {
  for (const auto& c : object.components())
    if (c->typeName() == type) return c;
  return nullptr;
}

}  // namespace

SceneReader::SceneReader(std::string assetPath) : file_(std::move(assetPath)) {}

bool SceneReader::Open() {
  auto text = Assets::ReadText(file_);
  if (!text) {
    error_ = file_ + ": not found";
    return false;
  }
  try {
    doc_ = ParseJson(*text);
  } catch (const JsonError& e) {
    error_ = file_ + ": " + e.what();
    return false;
  }
  const Json* objects = doc_.is_object() ? Member(doc_, "objects") : nullptr;
  // A file with one root may use "object" instead. If "objects" is present it decides alone, so a
  // malformed one is an error even beside a valid "object".
  const Json* single = doc_.is_object() ? Member(doc_, "object") : nullptr;
  if (objects && objects->is_array()) {
    for (size_t i = 0; i < objects->size(); ++i) List((*objects)[i], -1, i);
  } else if (single && !objects) {
    List(*single, -1, 0);
  } else {
    error_ = file_ + ": expected {\"objects\": [...]}";
    return false;
  }
  return true;
}

// Depth first, so that building in list order gives every object its parent first
// and its children in the file's order.
void SceneReader::List(const Json& json, int parent, size_t index) {
  // A root A with children B and C, followed by a root D, is listed as A, B, C, D with parents -1,
  // 0, 0, -1. Parents are kept as indexes because the vector may move while it grows.
  entries_.push_back({&json, parent, index, nullptr});
  const int self = static_cast<int>(entries_.size()) - 1;
  // A malformed entry or "children" value is passed over here, and BuildEntry reports it when its
  // turn comes.
  if (!json.is_object()) return;
  const Json* children = Member(json, "children");
  if (!children || !children->is_array()) return;
  for (size_t i = 0; i < children->size(); ++i) List((*children)[i], self, i);
}

float SceneReader::builtShare() const {
  // A file without entries counts as fully built, which also avoids dividing by zero.
  return entries_.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(entries_.size());
}

bool SceneReader::Build(size_t budget) {
  // The budget counts entries, and a template copy is one entry whatever its size. With 25 entries
  // and a budget of 10, three calls build 10, 10 and 5.
  for (; budget > 0 && next_ < entries_.size(); --budget, ++next_) {
    try {
      if (!BuildEntry(entries_[next_])) return false;
    } catch (const std::exception& e) {
      // What the checks above missed still fails the load, never the game.
      return Fail("#" + std::to_string(entries_[next_].index), e.what());
    }
  }
  // Reading the values is not sliced: it happens in full in the call that builds the last entry.
  // An empty list gets here at once and finishes without roots.
  if (next_ == entries_.size() && !valuesRead_) {
    if (!ReadValues()) return false;
    valuesRead_ = true;
  }
  return true;
}

bool SceneReader::BuildEntry(Entry& entry) {
  // The parent's object exists already, because parents come earlier in the list.
  Object* parent = entry.parent >= 0 ? entries_[entry.parent].object.get() : nullptr;
  const std::string prefix = parent ? parent->Path() + "/" : std::string();
  const Json& json = *entry.json;
  // Until the object exists, errors name it by its place, as in "Table/#1" for the second child of
  // Table.
  const std::string unnamed = prefix + "#" + std::to_string(entry.index);
  if (!json.is_object()) return Fail(unnamed, "an object entry is not a JSON object");
  const Json* name = Member(json, "name");
  if (name && !name->is_string()) return Fail(unnamed, "\"name\" is not a string");
  const std::string label = name ? prefix + name->get<std::string>() : unnamed;

  const Json* templateName = Member(json, "template");
  if (templateName) {
    if (!templateName->is_string()) return Fail(label, "\"template\" is not a string");
    Object* prototype = Templates::Get(templateName->get<std::string>());
    if (!prototype) return Fail(label, "unknown template \"" + templateName->get<std::string>() + "\"");
    // The entry gets its own copy, so the settings below never alter the shared prototype.
    entry.object = Object::CopyDetached({prototype}).front();
    if (name) entry.object->SetName(name->get<std::string>());
    if (const std::string* key = UnknownKey(json, {"name", "template", "active", "position", "scale", "rotation",
                                                   "components", "overrides", "children"}))
      return Fail(label, "unknown override \"" + *key + "\"");
  } else {
    entry.object = Object::Make(name ? name->get<std::string>() : std::string("Object"));
    entry.object->MarkDetached(true);
  }
  // The object joins its parent before anything else is read, so that Path() in later errors gives
  // the full path. From here the parent or roots_ keeps it in the tree.
  if (parent) parent->AdoptChild(entry.object);
  else roots_.push_back(entry.object);

  Object& object = *entry.object;
  try {
    ReadPlacement(json, object);
  } catch (const JsonError& e) {
    return Fail(object.Path(), e.what());
  }
  if (const Json* components = Member(json, "components"))
    if (!ReadComponents(*components, object, templateName != nullptr)) return false;
  if (const Json* overrides = Member(json, "overrides")) {
    if (!templateName) return Fail(object.Path(), "\"overrides\" need a \"template\"");
    if (!ApplyOverrides(*overrides, object, templateName->get<std::string>())) return false;
  }
  if (const Json* children = Member(json, "children"); children && !children->is_array())
    return Fail(object.Path(), "\"children\" is not an array");
  return true;
}

// Each value starts from what the object has now, so a key left out keeps the template's setting
// on a copy.
void SceneReader::ReadPlacement(const Json& json, Object& object) {
  if (const Json* v = Member(json, "active")) {
    bool active = object.activeSelf();
    ReadKey("active", *v, active, *this);
    object.SetActiveRaw(active);
  }
  if (const Json* v = Member(json, "position")) {
    Vec3 p = object.localPosition();
    ReadKey("position", *v, p, *this);
    object.SetLocalPosition(p);
  }
  if (const Json* v = Member(json, "scale")) {
    Vec3 s = object.localScale();
    // A single number scales evenly: 2 becomes (2, 2, 2).
    if (v->is_number()) {
      float f = 1;
      ReadKey("scale", *v, f, *this);
      s = {f, f, f};
    } else {
      ReadKey("scale", *v, s, *this);
    }
    object.SetLocalScale(s);
  }
  if (const Json* v = Member(json, "rotation")) {
    Vec3 r = object.localEulerAngles();
    // A single number turns about z and keeps x and y: 90 on a copy with angles (10, 0, 0) gives
    // (10, 0, 90).
    if (v->is_number()) ReadKey("rotation", *v, r.z, *this);
    else ReadKey("rotation", *v, r, *this);
    object.SetLocalEulerAngles(r);
  }
}

bool SceneReader::ReadComponents(const Json& list, Object& object, bool setExisting) {
  const std::string path = object.Path();
  if (!list.is_array()) return Fail(path, "\"components\" is not an array");
  for (const Json& c : list) {
    if (!c.is_object()) return Fail(path, "a component entry is not a JSON object");
    const Json* type = Member(c, "type");
    if (!type || !type->is_string()) return Fail(path, "a component entry needs a \"type\" name");
    const std::string typeName = type->get<std::string>();
    // With setExisting, an entry of type Spinner changes the Spinner the copy already has, and
    // adds one only if there is none. Without it, each entry adds a component.
    std::shared_ptr<Behaviour> component = setExisting ? ComponentOfType(object, typeName) : nullptr;
    const bool existing = component != nullptr;
    if (!component) {
      component = BehaviourRegistry::Create(typeName);
      if (!component) return Fail(path, "unknown component type \"" + typeName + "\"");
      object.AttachComponentRaw(component);
    }
    if (const Json* enabled = Member(c, "enabled")) {
      bool on = component->enabled();
      try {
        ReadKey("enabled", *enabled, on, *this);
      } catch (const JsonError& e) {
        return Fail(path, typeName + "." + e.what());
      }
      component->SetEnabledRaw(on);
    }
    // The values wait, since a reference may name an object further down the file that is not
    // built yet.
    pending_.push_back({component, &c, path, existing});
  }
  return true;
}

bool SceneReader::ApplyOverrides(const Json& overrides, Object& object, const std::string& templateName) {
  if (!overrides.is_object()) return Fail(object.Path(), "\"overrides\" is not an object of paths");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    // Paths start at the copied object. The entry's own children are built later, so an override
    // can reach only what came with the template.
    Object* target = it.key().empty() ? nullptr : object.Find(it.key());
    if (!target) return Fail(object.Path(), "the template \"" + templateName + "\" has no \"" + it.key() + "\"");
    const Json& body = it.value();
    if (!body.is_object()) return Fail(target->Path(), "an override is not a JSON object");
    if (const std::string* key = UnknownKey(body, {"active", "position", "scale", "rotation", "components"}))
      return Fail(target->Path(), "unknown override \"" + *key + "\"");
    try {
      ReadPlacement(body, *target);
    } catch (const JsonError& e) {
      return Fail(target->Path(), e.what());
    }
    if (const Json* components = Member(body, "components"))
      if (!ReadComponents(*components, *target, true)) return false;
  }
  return true;
}

bool SceneReader::ReadValues() {
  // Runs in the order the entries were queued. An override comes after the "components" of the
  // same entry, so where both set a field, the override wins.
  for (const Pending& p : pending_) {
    Behaviour* component = p.component.get();
    const FieldTable& fields = component->fields();
    // The keys are checked before a field is set, so a misspelt name fails the load instead of
    // being ignored.
    if (p.strict)
      for (auto it = p.json->begin(); it != p.json->end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == it.key(); }))
          return Fail(p.objectPath, std::string(component->typeName()) + " has no value \"" + it.key() + "\"");
      }
    for (const FieldInfo& f : fields) {
      const Json* value = Member(*p.json, f.name.c_str());
      // A field without a key keeps the value it has, from the class or from the template.
      if (!value) continue;
      try {
        f.Read(component, *value, *this);
      } catch (const std::exception& e) {
        return Fail(p.objectPath, std::string(component->typeName()) + "." + f.name + ": " + e.what());
      }
    }
    // Called for each pending entry: a component set by both "components" and an override gets it
    // twice, and components later in the list may not have their values yet.
    component->OnValuesRead();
  }
  return true;
}

Object* SceneReader::ResolvePath(const std::string& path) {
  // "@Coin" yields the shared prototype of Coin, not a copy.
  if (!path.empty() && path[0] == '@') return Templates::Get(path.substr(1));
  return Object::FindInRoots(roots_, path, false);
}

bool SceneReader::Fail(const std::string& objectPath, const std::string& what) {
  // Gives messages such as: Scenes/Main: object "Table/Plate": position: ... The false result lets
  // callers fail and return in one statement.
  error_ = file_ + ": object \"" + objectPath + "\": " + what;
  return false;
}

}  // namespace engine
