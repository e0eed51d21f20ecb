// The achievements: 27 long-term counters of three steps each. Every
// definition has three targets and three ruby rewards; the player's progress
// (the counter and the number of claimed steps) is kept in the player's record
// by the achievement's name.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"

// Value 26 is the odd one out: its name is "Achivement_0".
enum class AchivementID {
  Achivement_1, Achivement_2, Achivement_3, Achivement_4, Achivement_5, Achivement_6, Achivement_7,
  Achivement_8, Achivement_9, Achivement_10, Achivement_11, Achivement_12, Achivement_13, Achivement_14,
  Achivement_15, Achivement_16, Achivement_17, Achivement_18, Achivement_19, Achivement_20, Achivement_21,
  Achivement_22, Achivement_23, Achivement_24, Achivement_25, Achivement_26, Achivement_0,
};

inline constexpr int kAchivementCount = 27;
inline constexpr int kAchivementSteps = 3;

// The name that identifies the achievement in the records.
std::string AchivementName(AchivementID id);
// The achievement of a name; none for a name outside the 27.
std::optional<AchivementID> AchivementFromName(const std::string& name);

struct AchivementDataDefault {
  std::string id;
  std::string AchivementName;
  std::string AchivementDes;
  std::vector<int> Target;
  std::vector<int> Reward;
  TV_FIELDS(AchivementDataDefault, id, AchivementName, AchivementDes, Target, Reward)
};

struct AchivementDataDefaults {
  std::vector<AchivementDataDefault> Achivement;
  TV_FIELDS(AchivementDataDefaults, Achivement)
};
