// The rules that the data hub and the event store both apply to a list of
// restaurant definitions and a player record: level counts and the passes
// through a restaurant, keys, the current restaurant's stations and
// ingredients, and their unlocks. Each store makes one on the spot over its own
// list and record; what sets the two apart is spelt out in RestaurantKind.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/RestaurantData.h"

struct RestaurantKind {
  // How log lines name one of these restaurants, and their list.
  const char* noun;
  const char* listName;
  // The level count of a restaurant that is unknown or lists no levels.
  int fallbackLevelCount;
  // Asking for the levels of an unknown restaurant is an error, not a default.
  bool unknownIsError;
  // Work times and dish values follow the player's difficulty tier.
  bool tierScaled;
  // The definitions "res_config_<n>" start at this n.
  int firstNumber;
  // A shorter definition text ends the list unread.
  size_t shortestText;
  // A text shorter than this is read and ends the list; 0 for none.
  size_t lastTextBelow;
};

inline constexpr RestaurantKind kRegularRestaurants{.noun = "restaurant",
                                                    .listName = "list",
                                                    .fallbackLevelCount = 10,
                                                    .unknownIsError = false,
                                                    .tierScaled = true,
                                                    .firstNumber = 1,
                                                    .shortestText = 12,
                                                    .lastTextBelow = 14};

inline constexpr RestaurantKind kEventRestaurants{.noun = "event restaurant",
                                                  .listName = "event list",
                                                  .fallbackLevelCount = 0,
                                                  .unknownIsError = true,
                                                  .tierScaled = false,
                                                  .firstNumber = 51,
                                                  .shortestText = 11,
                                                  .lastTextBelow = 0};

// The definition text under a key such as "res_config_3", if there is one.
using RestaurantSource = std::function<std::optional<std::string>(const std::string& key)>;

// The restaurants of that kind in number order, up to the first definition
// that is missing, too short or unreadable.
std::vector<RestaurantData> ReadRestaurantDefinitions(const RestaurantKind& kind, const RestaurantSource& source);

// Answers from the definitions alone, for the restaurant numbered currentChapter.
class RestaurantQueries {
 public:
  RestaurantQueries(const std::vector<RestaurantData>& restaurants, int currentChapter, const RestaurantKind& kind)
      : restaurants_(restaurants), currentChapter_(currentChapter), kind_(kind) {}

  const RestaurantData* GetRestaurantById(int id) const;
  std::optional<std::string> GetGamePlayScene(int chapter) const;
  std::vector<int> GetLevelProgressUnlock(int chapter) const;
  int GetTotalLevelsPerRestaurant(int chapter) const;

  // Null, logged under the asking query's name, when it is not loaded.
  const RestaurantData* CurrentRestaurant(const char* query) const;
  int GetMachineCount(int machineId) const;
  std::string GetMachineName(int machineId) const;
  float GetMachineWorkTime(int machineId, bool ignoreNoobMode) const;
  int GetIngredientValue(int ingredientId) const;
  std::string GetIngredientName(int ingredientId) const;
  int GetFoodValue(const std::vector<int>& ingredientIds) const;

 protected:
  const std::vector<RestaurantData>& restaurants_;
  int currentChapter_;
  const RestaurantKind& kind_;
};

// Answers that also read the level states of the record.
class RestaurantProgress : public RestaurantQueries {
 public:
  // Whether a level's key is granted; each store reads the key from its own
  // level definitions.
  using KeyGranted = std::function<bool(int chapter, int levelId)>;

  RestaurantProgress(const std::vector<RestaurantData>& restaurants, int currentChapter, const RestaurantKind& kind,
                     GameData& record)
      : RestaurantQueries(restaurants, currentChapter, kind), record_(record) {}

  int GetNextLevel(int chapter);
  int GetHighestLevel(int chapter);
  int GetFocusKeyLevel(int chapter, const KeyGranted& granted);
  int GetRestaurantKeyGranted(int chapterId, const KeyGranted& granted);
  bool IsMachineUnlocked(int machineId, int currentLevel);
  bool IsIngredientUnlocked(int ingredientId, int currentLevel);

 private:
  int UnlockLevel(int currentLevel);
  // Whether a station or ingredient of the current restaurant is open; false,
  // logged, when the restaurant does not hold it.
  template <class Part>
  bool Opens(const Part* part, const char* query, const char* partName, int id, int currentLevel);

  GameData& record_;
};
