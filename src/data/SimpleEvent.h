// An event without arguments that listeners join and leave by token. Listeners
// may join or leave while it is raised: a raise calls the listeners present when
// it began that have not left by their turn.
#pragma once
#include <functional>
#include <utility>
#include <vector>

class SimpleEvent {
 public:
  using Token = int;

  Token Add(std::function<void()> listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  void Remove(Token token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
  }
  void Invoke() {
    std::vector<Token> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& entry : listeners_) tokens.push_back(entry.first);
    for (Token token : tokens)
      for (const auto& entry : listeners_)
        if (entry.first == token) {
          auto fn = entry.second;
          if (fn) fn();
          break;
        }
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<Token, std::function<void()>>> listeners_;
  Token lastToken_ = 0;
};
