/*
 * Ties a station to the game-end message while it is enabled; when the message arrives, Handle
 * clears isPlaying and sets the private flag that GameEnded reports to derived stations.
 */
#include "level/Machine.h"

#include "engine/Object.h"
#include "data/Message.h"
#include "data/MessageManager.h"

void Machine::Handle(const Message&) {
  isPlaying = false;
  gameEnded_ = true;
}

void Machine::OnEnable() {
  if (animationController) animationController = gameObject()->GetComponent<MachineAnimationController>();
  if (MessageManager* bus = MessageManager::Instance()) bus->AddSubcriber(BraskoMessageType::OnGameEnd, this);
}

void Machine::OnDisable() {
  if (MessageManager* bus = MessageManager::Instance()) bus->RemoveSubcriber(BraskoMessageType::OnGameEnd, this);
}
