// A table of things registered by name from static initialisers (behaviour
// types, event methods). A name is taken once: a second claim is refused
// with an error, so what a scene file gets never depends on link order.
#pragma once
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

// The readable name of a class, for messages.
std::string ClassName(const std::type_info& type);

// Logs the refusal of a second claim on a name.
void LogNameTaken(const char* kind, const std::string& name, const std::string& holder, const std::string& claimant);

template <class T>
class NameRegistry {
 public:
  // `kind` names the entries in messages ("Behaviour", "Method").
  explicit NameRegistry(const char* kind) : kind_(kind) {}

  // False, with an error naming both classes, when the name is taken.
  bool Add(const std::string& name, T value, const std::string& owner) {
    auto [it, added] = entries_.try_emplace(name, Entry{std::move(value), owner});
    if (!added) LogNameTaken(kind_, name, it->second.owner, owner);
    return added;
  }
  const T* Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.value;
  }

 private:
  struct Entry {
    T value;
    std::string owner;  // the registering class, for messages
  };
  const char* kind_;
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
