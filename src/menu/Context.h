// The selection that the zones carousel shares with its island cells.
#pragma once
#include <functional>

class Context {
 public:
  int SelectedIndex = -1;
  // A cell reports a tap with its index; the carousel answers.
  std::function<void(int)> OnCellClicked;
};
