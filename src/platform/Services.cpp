/*
 * Holds the one set of hosted services the program uses and hands them out by reference. A getter
 * looks in its slot, fills it with a default object when it is empty, and returns what is there;
 * the database has no default and comes back as a pointer that may be null. The setters replace a
 * slot, Reset empties the whole set, and Update passes the frame time on to the services that
 * deliver completions. There is no locking, so calls belong on one thread.
 */
#include "platform/Services.h"

#include "platform/Analytics.h"
#include "platform/AppleSignIn.h"
#include "platform/Authentication.h"
#include "platform/CloudDatabase.h"
#include "platform/Http.h"
#include "platform/LocalNotifications.h"
#include "platform/Mediation.h"
#include "platform/RemoteConfig.h"
#include "platform/Store.h"

namespace platform {

namespace {

// An empty pointer means nothing is installed yet. Installing a null pointer therefore brings the
// default back at the next use.
struct Installed {
  std::shared_ptr<IHttpClient> http;
  std::shared_ptr<IRemoteConfig> remoteConfig;
  std::shared_ptr<IAnalytics> analytics;
  std::shared_ptr<IMediation> mediation;
  std::shared_ptr<IAuthentication> auth;
  std::shared_ptr<IRealtimeDatabase> database;
  std::shared_ptr<IAppleSignIn> appleSignIn;
  std::shared_ptr<ILocalNotifications> notifications;
  std::shared_ptr<IStore> store;
};

// Built on the first call, so code that runs during static initialisation can already ask for a
// service.
Installed& installed() {
  static Installed services;
  return services;
}

}  // namespace

// The slot owns the client. A reference kept by a caller is good only while the slot, or another
// owner, still holds the same object.
IHttpClient& Services::Http() {
  auto& http = installed().http;
  if (!http) http = std::make_shared<CurlHttpClient>();
  return *http;
}

IRemoteConfig& Services::RemoteConfig() {
  auto& remoteConfig = installed().remoteConfig;
  if (!remoteConfig) remoteConfig = std::make_shared<FileRemoteConfig>();
  return *remoteConfig;
}

IAnalytics& Services::Analytics() {
  auto& analytics = installed().analytics;
  if (!analytics) analytics = std::make_shared<RecordingAnalytics>();
  return *analytics;
}

IMediation& Services::Mediation() {
  auto& mediation = installed().mediation;
  if (!mediation) mediation = std::make_shared<ScriptedMediation>();
  return *mediation;
}

void Services::SetMediation(std::shared_ptr<IMediation> mediation) { installed().mediation = std::move(mediation); }
IAuthentication& Services::Auth() {
  auto& auth = installed().auth;
  if (!auth) auth = std::make_shared<ScriptedAuthentication>();
  return *auth;
}

// Null until SetDatabase has been called, so callers test the pointer first.
IRealtimeDatabase* Services::Database() { return installed().database.get(); }

IAppleSignIn& Services::AppleSignIn() {
  auto& apple = installed().appleSignIn;
  if (!apple) apple = std::make_shared<UnsupportedAppleSignIn>();
  return *apple;
}

ILocalNotifications& Services::Notifications() {
  auto& notifications = installed().notifications;
  if (!notifications) notifications = std::make_shared<RecordingNotifications>();
  return *notifications;
}

IStore& Services::Store() {
  auto& store = installed().store;
  if (!store) store = std::make_shared<ScriptedStore>();
  return *store;
}

void Services::SetStore(std::shared_ptr<IStore> store) { installed().store = std::move(store); }

void Services::SetAuth(std::shared_ptr<IAuthentication> auth) { installed().auth = std::move(auth); }
void Services::SetDatabase(std::shared_ptr<IRealtimeDatabase> database) { installed().database = std::move(database); }
void Services::SetAppleSignIn(std::shared_ptr<IAppleSignIn> appleSignIn) {
  installed().appleSignIn = std::move(appleSignIn);
}
void Services::SetNotifications(std::shared_ptr<ILocalNotifications> notifications) {
  installed().notifications = std::move(notifications);
}

void Services::SetHttp(std::shared_ptr<IHttpClient> http) { installed().http = std::move(http); }

void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfig> remoteConfig) {
  installed().remoteConfig = std::move(remoteConfig);
}

void Services::SetAnalytics(std::shared_ptr<IAnalytics> analytics) { installed().analytics = std::move(analytics); }

void Services::Update(double realDeltaSeconds) {
  // Held for the whole update: a completion may install a new service, and the
  // one being updated must outlive its own call.
  const Installed current = installed();
  // Empty slots are skipped rather than filled, so a service nobody has used costs nothing here.
  // One installed by a completion during this pass gets its first Update in the next.
  if (current.http) current.http->Update(realDeltaSeconds);
  if (current.remoteConfig) current.remoteConfig->Update(realDeltaSeconds);
  if (current.mediation) current.mediation->Update(realDeltaSeconds);
  if (current.auth) current.auth->Update(realDeltaSeconds);
  if (current.store) current.store->Update(realDeltaSeconds);
}

// The old objects are destroyed here unless someone else shares them, so references taken earlier
// must be fetched again.
void Services::Reset() { installed() = Installed{}; }

}  // namespace platform
