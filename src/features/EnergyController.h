// The energy counter of the main menu: the points earned while the game was
// away are added when the menu opens, then a tick every second of real time
// counts the refill and the unlimited period down and shows the count, the
// countdown and the icon. It opens the buy-energy popup and flies the tokens
// of bought points and of granted unlimited energy into its icon.
//
// The refill and the flights are the counter's own routines: whoever stops
// them (StopAllCoroutines, as the reward popup does before a grant) stops the
// clock until PlayUnlimitedEnergyEffect or the next menu visit starts it again.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "features/EnergyPanelController.h"

class MainMenuController;

class EnergyController : public engine::Behaviour {
 public:
  static constexpr int ENERGY_REPLENISH_TIME = 1800;
  static constexpr int MAX_ENERGY = 5;

  engine::Ref<engine::Text> energyCount;
  engine::Ref<engine::Text> timeCountDown;
  engine::Ref<EnergyPanelController> buyEnergyPanelTemplate;
  engine::Ref<engine::Image> energyIcon;
  // [0] the normal icon, [1] the unlimited one.
  std::vector<std::string> imageEneryIcons;
  engine::Ref<engine::Object> energyPropTemplate;
  engine::Ref<engine::Object> unlimitedEnergyPropTemplate;
  engine::Ref<engine::Object> cameraCanvas;
  engine::Ref<engine::Object> buyEnergyBtn;
  engine::Ref<MainMenuController> mainMenuController;
  TV_BEHAVIOUR(EnergyController, engine::Behaviour, energyCount, timeCountDown, buyEnergyPanelTemplate, energyIcon,
               imageEneryIcons, energyPropTemplate, unlimitedEnergyPropTemplate, cameraCanvas, buyEnergyBtn,
               mainMenuController)

  // The count last shown; the point fly-in flies the difference.
  int currentEnergy = 0;

  void Start() override;

  // Whole refill periods since the stamp, at most MAX_ENERGY (negative when
  // the clock stands a period or more before it).
  int CalculateGainEnergy() const;
  // Whole seconds since the unlimited period was last counted, at least 0.
  int CalculateTimePassUnlimitedEnergy() const;
  // The per-second tick, on real time; its first tick runs at once.
  engine::Routine ReplenishEnergy();
  // The buy-energy popup over the menu, flying the bought points in.
  void OpenBuyEnergyPanel();
  void PlayIncreaseEnergyEffect();
  // After a grant of unlimited energy (made by the caller). With no parent,
  // the token flies on the counter's canvas.
  void PlayUnlimitedEnergyEffect(engine::Object* parent);
  // One token's curved flight to (x, y), a step per frame of game time.
  engine::Routine IMove(engine::Ref<engine::Object> token, float x, float y, float speed);
  static engine::Vec2 CalculateQuadraticBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2);

 private:
  bool Unlimited() const;
  void ShowIcon(bool unlimited);
  void ShowCount();
  void ShowBuyButton(bool shown);
  void ShowCountDown(int seconds);
  void ArriveUnlimited(engine::Ref<engine::Object> token);
};
