#include "tutorials/InstructionCanvasController.h"

TV_REGISTER_BEHAVIOUR(InstructionCanvasController);

void InstructionCanvasController::Start() {
  // Pointed at before its first frame: it stays shown.
  if (!shownOnce_) gameObject()->SetActive(false);
}

void InstructionCanvasController::InitUI(float x, float y, engine::Object* parent) {
  if (parent) gameObject()->SetParent(parent);
  if (Hand) {
    Hand->SetActive(true);
    Hand->SetPosition({x, y, 0});
  }
  shownOnce_ = true;
  gameObject()->SetActive(true);
}

void InstructionCanvasController::TurnOff() { gameObject()->SetActive(false); }
