/*
 * Keeps an in-memory list of noted calls, repeats included, in the order they came.
 */
#include "menu/CallRecord.h"

#include <algorithm>

#include "engine/Log.h"

namespace callrecord {
namespace {
// Built on first use, so it exists whenever the first note arrives.
std::vector<std::string>& Store() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

void Note(const std::string& call) {
  engine::Log::Info("called " + call);
  Store().push_back(call);
}
const std::vector<std::string>& Calls() { return Store(); }
int Count(const std::string& call) { return static_cast<int>(std::count(Store().begin(), Store().end(), call)); }
void Clear() { Store().clear(); }

}  // namespace callrecord
