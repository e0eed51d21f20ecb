/*
 * Looks up extra jobs in the loaded list by restaurant, or by restaurant and level, with the other
 * answers built on the same search.
 */
#include "data/ExtraJobData.h"

bool ExtraJobData::IsExtraJob(int chapter, int id) const { return GetExtraJob(chapter, id).has_value(); }

int ExtraJobData::GetExtraJobId(int chapter) const {
  for (const ExtraJob& job : ExtraJobs)
    if (job.chapter == chapter) return job.id;
  return 100;
}

// A pair that is not listed pays 0.
int ExtraJobData::GetRewardExtraJob(int chapter, int id) const {
  auto job = GetExtraJob(chapter, id);
  return job ? job->reward : 0;
}

std::optional<ExtraJob> ExtraJobData::GetExtraJob(int chapter, int id) const {
  for (const ExtraJob& job : ExtraJobs)
    if (job.chapter == chapter && job.id == id) return job;
  return std::nullopt;
}
