/*
 * Keeps the length of the current chain and the time it was last set. SetCombo stores a new
 * length, pays the gold for it and restarts the window, while Update drains the countdown image
 * and sets the chain back to 0 once the window has run out. SpawnComboEffect only shows the
 * visuals for a length; it pays nothing and leaves the chain as it is.
 */
#include "level/ComboBarController.h"

#include "app/AudioController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/GameController.h"

TV_REGISTER_BEHAVIOUR(ComboBarController);

namespace {
// The entry for a chain length of 3 to 5, or null.
template <class T>
const T* ForChain(const std::vector<T>& perChain, int length) {
  // Length 3 reads entry 0 and length 5 entry 2; a shorter chain or a list with too few entries
  // gives null.
  const int i = length - 3;
  return i >= 0 && i < static_cast<int>(perChain.size()) ? &perChain[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void ComboBarController::Start() {
  gameController = engine::Object::FindObjectOfType<GameController>();
  SetCombo(0);
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  isPro = classify && classify->GetPlayerTier() == 1;
}

void ComboBarController::Update() {
  if (isTut) return;
  const float x = static_cast<float>(engine::Time::time()) - comboTimeStamp;
  const float window = isPro ? 1.5f : static_cast<float>(COMBO_COOLDOWN);
  if (x > window) {
    SetCombo(0);
    return;
  }
  // With 0.5 s gone of a 2 s window the image is filled to 0.75.
  if (combo > 0 && comboCountDown) comboCountDown->fillAmount = 1 - x / window;
}

void ComboBarController::SetCombo(int value) {
  // Wraps before the value is stored: 6 becomes 1, which is too short for the bonus branch below.
  if (value >= 6) value -= 5;
  combo = value;
  if (value > 2) {
    if (const std::string* clip = ForChain(comboSoundSfx, value))
      if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(*clip);
    if (const int* bonus = ForChain(combosBonus, value)) {
      if (gameController) gameController->IncreaseGold(*bonus, true);
    } else {
      engine::Log::Warning(gameObject()->Path() + ": no combo bonus for a chain of " + std::to_string(value));
    }
    isTut = false;
  }
  // Setting a length restarts the window, 0 included.
  comboTimeStamp = static_cast<float>(engine::Time::time());
  for (int i = static_cast<int>(comboLevels.size()) - 1; i >= 0; --i)
    if (engine::Object* pip = comboLevels[static_cast<size_t>(i)].get()) pip->SetActive(i < combo);
  if (combo == 0 && comboCountDown) comboCountDown->fillAmount = 0;
}

void ComboBarController::SpawnComboEffect(engine::Vec3 spawnPos, int newCombo) {
  // Callers may pass an unwrapped 6, which shows nothing; the check also keeps the array index
  // below within 0 to 2.
  if (newCombo < 3 || newCombo > 5) return;
  engine::Object* parent = gameController ? gameController->canvasWorld.get() : nullptr;
  const engine::Ref<engine::Object>* effects[] = {&combo3Effect, &combo4Effect, &combo5Effect};
  if (engine::Object* effect = effects[newCombo - 3]->get()) {
    engine::Object* copy = engine::Object::Instantiate(effect, parent, spawnPos);
    copy->SetActive(true);
    engine::Object::Destroy(copy, 2.6f);
  }
  const int* bonus = ForChain(combosBonus, newCombo);
  if (goldBonusEffect && bonus) goldBonusEffect->Spawn(spawnPos, parent, "+ " + std::to_string(*bonus));
}
