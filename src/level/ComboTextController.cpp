/*
 * Serves as its own template: Spawn clones the object it sits on, and Init on the clone sets the
 * text and schedules the clone's destruction after one second, leaving the template in place.
 */
#include "level/ComboTextController.h"

TV_REGISTER_BEHAVIOUR(ComboTextController);

ComboTextController* ComboTextController::Spawn(engine::Vec3 spawnPos, engine::Object* parent,
                                                const std::string& comboValue) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent, spawnPos);
  copy->SetLocalEulerAngles({0, 0, 0});
  copy->SetActive(true);
  auto* text = copy->GetComponent<ComboTextController>();
  text->Init(comboValue);
  return text;
}

void ComboTextController::Init(const std::string& comboValue) {
  if (comboText) comboText->text = comboValue;
  engine::Object::Destroy(gameObject(), 1);
}
