#include "platform/Services.h"

namespace platform {

namespace {

struct Installed {
    std::shared_ptr<IHttpClient> http;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<IMediation> mediation;
};

Installed& installed() {
    static Installed services;
    return services;
}

}  // namespace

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

void Services::SetHttp(std::shared_ptr<IHttpClient> http) { installed().http = std::move(http); }

void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfig> remoteConfig) {
    installed().remoteConfig = std::move(remoteConfig);
}

void Services::SetAnalytics(std::shared_ptr<IAnalytics> analytics) { installed().analytics = std::move(analytics); }

void Services::Update(double realDeltaSeconds) {
    // Held for the whole update: a completion may install a new service, and the
    // one being updated must outlive its own call.
    const Installed current = installed();
    if (current.http) current.http->Update(realDeltaSeconds);
    if (current.remoteConfig) current.remoteConfig->Update(realDeltaSeconds);
    if (current.mediation) current.mediation->Update(realDeltaSeconds);
}

void Services::Reset() { installed() = Installed{}; }

}  // namespace platform
