// The calls that reached a feature whose own screen is not built yet: each
// such body notes "Class.Method" here and in the log, so that a run and its
// tests can see what the menu asked of it.
#pragma once
#include <string>
#include <vector>

namespace callrecord {

void Note(const std::string& call);
const std::vector<std::string>& Calls();
int Count(const std::string& call);
void Clear();

}  // namespace callrecord
