// The rows of a level map, shared by the restaurants' map and the event
// restaurants' maps: rows of three levels made from a row template under the
// scrolled content, 227 units apart, the last short row or an empty one
// carrying the map's box; the content sized to its rows. A row behaviour
// offers Spawn(chapter, levels, parent, takesBox) on its template and
// Init(chapter, levels, takesBox) on a row made.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "menu/LevelMapSections.h"

namespace levelmap {

// Destroys the rows, last first.
void DestroyRows(std::vector<engine::Ref<engine::Object>>& rows);
// Sizes the content to hold this many rows.
void FitContent(engine::RectTransform* content, size_t rows);

// Where a row's box goes: the place of the first slot left empty (the row's
// own origin when there is no such slot).
template <class Button>
engine::Vec3 BoxSlot(const std::vector<engine::Ref<Button>>& slots, size_t levels) {
  if (levels < slots.size() && slots[levels])
    if (auto* rect = slots[levels]->gameObject()->template GetComponent<engine::RectTransform>()) {
      const engine::Vec2 p = rect->anchoredPosition();
      return {p.x, p.y, 0};
    }
  return {};
}

template <class Row>
struct MapRows {
  std::vector<engine::Ref<engine::Object>>& rows;
  const engine::Ref<Row>& rowTemplate;
  const engine::Ref<engine::RectTransform>& content;
  const char* who;  // the map, for the log

  // Row `row` with these levels: filled again in place when it exists and
  // `inPlace`, else made and added.
  void Place(size_t row, int chapter, const std::vector<int>& levels, bool takesBox, bool inPlace) {
    if (inPlace && row < rows.size() && rows[row]) {
      rows[row]->template GetComponent<Row>()->Init(chapter, levels, takesBox);
      return;
    }
    if (!rowTemplate || !content) {
      engine::Log::Error(std::string(who) + ": no row template or level container; the map stays empty");
      return;
    }
    engine::Object* o = rowTemplate->Spawn(chapter, levels, content->gameObject(), takesBox);
    if (auto* rect = o->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -static_cast<float>(kRowTop + row * kRowHeight)});
    rows.emplace_back(o);
  }

  // The rows of levels 1..end; a short last row takes the box when
  // `shortRowTakesBox`. True when a row took the box.
  bool Lay(int chapter, int end, bool shortRowTakesBox, bool inPlace) {
    bool placed = false;
    size_t row = 0;
    for (int off = 1; off <= end; off += 3, ++row) {
      std::vector<int> levels;
      for (int id = off; id <= std::min(end, off + 2); ++id) levels.push_back(id);
      const bool takesBox = levels.size() < 3 && shortRowTakesBox;
      placed = placed || takesBox;
      Place(row, chapter, levels, takesBox, inPlace);
    }
    return placed;
  }
};

}  // namespace levelmap
