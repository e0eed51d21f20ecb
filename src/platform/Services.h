// Where game code finds the hosted services. The application installs the real
// ones at start and tests install scripted ones; whatever is not installed is
// made on first use: a curl client, a remote configuration without values and
// in-memory analytics and
// the scripted advertisement mediation.
#pragma once

#include <memory>

namespace platform {

// Each service's interface is in its own header (Http.h, RemoteConfig.h, Analytics.h,
// Mediation.h, Authentication.h, CloudDatabase.h, AppleSignIn.h, LocalNotifications.h, Store.h),
// which code that calls the service includes.
class IHttpClient;
class IRemoteConfig;
class IAnalytics;
class IMediation;
class IAuthentication;
class IRealtimeDatabase;
class IAppleSignIn;
class ILocalNotifications;
class IStore;

class Services {
 public:
  static IHttpClient& Http();
  static IRemoteConfig& RemoteConfig();
  static IAnalytics& Analytics();
  static IMediation& Mediation();
  // Default: the scripted authentication without users.
  static IAuthentication& Auth();
  // Default: none; the cloud save then reads and writes nothing.
  static IRealtimeDatabase* Database();
  // Default: the unsupported facility of this platform.
  static IAppleSignIn& AppleSignIn();
  // Default: a recording service without a file.
  static ILocalNotifications& Notifications();
  // Default: the scripted store without a file, answering every ask as bought.
  static IStore& Store();

  static void SetHttp(std::shared_ptr<IHttpClient> http);
  static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> remoteConfig);
  static void SetAnalytics(std::shared_ptr<IAnalytics> analytics);
  static void SetMediation(std::shared_ptr<IMediation> mediation);
  static void SetAuth(std::shared_ptr<IAuthentication> auth);
  static void SetDatabase(std::shared_ptr<IRealtimeDatabase> database);
  static void SetAppleSignIn(std::shared_ptr<IAppleSignIn> appleSignIn);
  static void SetNotifications(std::shared_ptr<ILocalNotifications> notifications);
  static void SetStore(std::shared_ptr<IStore> store);

  // Once a frame, on the main thread: delivers the services' completions.
  static void Update(double realDeltaSeconds);

  // Drops every installed service; the next use makes the defaults again.
  static void Reset();
};

}  // namespace platform
