/*
 * Fills the version label shortly after its start and, when the data hub and the classifier both
 * exist, also reports the player's class level as an analytics property.
 */
#include "app/EnableVersionApp.h"

#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Application.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(EnableVersionApp);

engine::Routine EnableVersionApp::ShowVersion() {
  co_await engine::WaitForSeconds(0.2);
  const std::string version = "Ver " + engine::Application::version();
  DataController* hub = DataController::Instance();
  // Without the hub the label still gets the bare version, and nothing is reported.
  if (!hub) {
    if (txtVersion) txtVersion->text = version;
    co_return;
  }
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance())
    platform::Services::Analytics().SetUserProperty("paying_type", std::to_string(classify->GetPlayerClassifyLevel()));
  if (txtVersion) txtVersion->text = version + hub->PayingType();
}
