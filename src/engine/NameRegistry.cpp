/*
 * Turns compiler type names into readable ones and words the error for a name claimed twice.
 */
#include "engine/NameRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/Log.h"

namespace engine {

std::string ClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       &std::free);
  // Falls back to the raw name when demangling fails.
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void LogNameTaken(const char* kind, const std::string& name, const std::string& holder, const std::string& claimant) {
  Log::Error(std::string(kind) + " name \"" + name + "\" is already registered by " + holder + "; " + claimant +
             " is refused under it");
}

}  // namespace engine
