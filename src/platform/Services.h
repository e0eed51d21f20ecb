// Where game code finds the hosted services. The application installs the real
// ones at start and tests install scripted ones; whatever is not installed is
// made on first use: a curl client, a remote configuration without values and
// in-memory analytics and
// the scripted advertisement mediation.
#pragma once

#include <memory>

#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/Mediation.h"
#include "platform/RemoteConfig.h"

namespace platform {

class Services {
public:
    static IHttpClient& Http();
    static IRemoteConfig& RemoteConfig();
    static IAnalytics& Analytics();
    static IMediation& Mediation();

    static void SetHttp(std::shared_ptr<IHttpClient> http);
    static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> remoteConfig);
    static void SetAnalytics(std::shared_ptr<IAnalytics> analytics);
    static void SetMediation(std::shared_ptr<IMediation> mediation);

    // Once a frame, on the main thread: delivers the services' completions.
    static void Update(double realDeltaSeconds);

    // Drops every installed service; the next use makes the defaults again.
    static void Reset();
};

}  // namespace platform
