// What the menu's tutorial pointers do alike: their sound, the back key, the
// menu's tab and their highlights shown or hidden.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace pointers {

// The menu's tab while a popup covers it.
inline constexpr int kPopupTab = 5;

void PlayClip(const std::string& clip);
void SetCanBack(bool canBack);
void SetMenuTab(int tab);
void Show(engine::Object* o, bool shown);
void ShowAll(const std::vector<engine::Ref<engine::Object>>& objects, bool shown);

}  // namespace pointers
