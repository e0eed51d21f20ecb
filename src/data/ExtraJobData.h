// The extra jobs: levels of a restaurant that stay open after their third win.
// Lookups walk the list in order and take the first match.
#pragma once
#include <optional>
#include <vector>

#include "engine/Fields.h"

struct ExtraJob {
  int chapter = 0;
  int id = 0;
  int reward = 0;
  TV_FIELDS(ExtraJob, chapter, id, reward)
};

struct ExtraJobData {
  std::vector<ExtraJob> ExtraJobs;
  TV_FIELDS(ExtraJobData, ExtraJobs)

  bool IsExtraJob(int chapter, int id) const;
  // 100 when the restaurant has no extra job.
  int GetExtraJobId(int chapter) const;
  int GetRewardExtraJob(int chapter, int id) const;
  std::optional<ExtraJob> GetExtraJob(int chapter, int id) const;
};
