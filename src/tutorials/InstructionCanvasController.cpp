/*
 * Stores the position and parent of the latest InitUI call; TurnOff clears only the flag, so those
 * values remain.
 */
#include "tutorials/InstructionCanvasController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(InstructionCanvasController);

void InstructionCanvasController::InitUI(float atX, float atY, engine::Object* under) {
  callrecord::Note("InstructionCanvasController.InitUI");
  isOn = true;
  x = atX;
  y = atY;
  parent = under;
}

void InstructionCanvasController::TurnOff() { isOn = false; }
