/*
 * Spaces the active children evenly along x, in child order, keeping each one's z.
 */
#include "ui/RowLayout.h"

#include <vector>

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(RowLayout);

void RowLayout::Arrange() {
  std::vector<engine::Object*> shown;
  for (const auto& child : gameObject()->children())
    if (child->activeSelf() && !child->destroyed()) shown.push_back(child.get());
  // With spacing 200, three children stand at -200, 0 and 200.
  const float first = -spacing * (static_cast<float>(shown.size()) - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::Vec3 p = shown[i]->localPosition();
    p.x = first + spacing * static_cast<float>(i);
    p.y = 0;
    shown[i]->SetLocalPosition(p);
  }
}
