// Installs the hosted backend's stand-in for this run, from the run's settings:
//   remote_config_file              JSON object of key -> value served as the
//                                   remote configuration; none: no remote values
//   remote_config_dependencies      "available" (default) or "unavailable"
//   remote_config_fetch             "succeed" (default), "fail", "throttle" or "pending"
//   remote_config_dependency_latency, remote_config_fetch_latency,
//   remote_config_activate_latency  real seconds each call takes (default 0)
// Like the hosted service, the device keeps the values last activated
// ("remote_config_cache.json" in the data folder): a run reads the previous
// run's values until its own fetch is activated, and none on a first run.
// A relative file path is taken from the working folder. The services deliver
// their completions from platform::Services::Update, which the frame loop must
// call once a frame.
#pragma once

namespace services {

void InstallBackendFromSettings();

}  // namespace services
