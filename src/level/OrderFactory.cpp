/*
 * Turns a wave string into a list of dish ids for each customer. Tokens between underscores are
 * customers, and each digit from 1 to 4 asks for a dish of that type. The constructor first trims
 * the tokens, then counts the digits per type and builds a pool with that demand split by
 * percentage, and finally draws from the pool. dishs and dishsState run in parallel: a true flag
 * marks an entry already handed out.
 */
#include "level/OrderFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/ProductFactory.h"

namespace {

// Empty pieces are kept, and empty text gives one empty piece. That is why the constructor tests
// for an empty wave first: it would otherwise count as one customer.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Reads pieces such as "11_50-12_30" into dish 11 at 50 and dish 12 at 30. A piece without an
// underscore is skipped silently; a number that stoi rejects or that overflows is logged, and the
// rest still count.
std::map<int, int> ReadPercents(const std::string& spawnPercent) {
  std::map<int, int> percents;
  for (const std::string& piece : Split(spawnPercent, '-')) {
    const size_t cut = piece.find('_');
    if (cut == std::string::npos) continue;
    try {
      const int foodId = std::stoi(piece.substr(0, cut));
      const int percent = std::stoi(piece.substr(cut + 1));
      if (!percents.emplace(foodId, percent).second)
        engine::Log::Warning("OrderFactory: dish " + std::to_string(foodId) + " listed twice in \"" + spawnPercent +
                             "\"; the first share counts");
    } catch (const std::exception&) {
      engine::Log::Warning("OrderFactory: unreadable share \"" + piece + "\" in \"" + spawnPercent + "\"");
    }
  }
  return percents;
}

}  // namespace

// Without a current level, chapter and level are 0, so a tutorial wave loses one customer. Without
// a ProductFactory no type has dishes, and the orders come out empty.
OrderFactory::OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut)
    : OrderFactory(wave, spawnPercent, isTut,
                   LevelDataController::Instance() && LevelDataController::Instance()->currentLevel
                       ? LevelDataController::Instance()->currentLevel->chapter
                       : 0,
                   LevelDataController::Instance() && LevelDataController::Instance()->currentLevel
                       ? LevelDataController::Instance()->currentLevel->id
                       : 0,
                   [](int type) {
                     ProductFactory* products = ProductFactory::Instance();
                     return products ? products->GetProductByType(type) : std::vector<int>{};
                   }) {}

OrderFactory::OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut, int chapter,
                           int levelId, const DishesOfType& dishesOfType) {
  std::vector<std::string> tokens = wave.empty() ? std::vector<std::string>{} : Split(wave, '_');
  if (isTut) {
    const size_t drop = chapter == 1 && levelId == 13 ? 2 : 1;
    // Drops customers from the end: four tokens become three, or two in chapter 1, level 13. The
    // size test keeps the unsigned subtraction from wrapping on short waves.
    tokens.resize(tokens.size() > drop ? tokens.size() - drop : 0);
  }
  // A customer left out would leave a customer limit that is never used up.
  size_t longest = 0;
  for (std::string& token : tokens)
    if (token.size() > kMaxDishes) {
      longest = std::max(longest, token.size());
      token.resize(kMaxDishes);
    }
  if (longest > 0)
    engine::Log::Warning("OrderFactory: the wave \"" + wave + "\" orders up to " + std::to_string(longest) +
                         " dishes for one customer, more than a board shows; each such customer keeps the first " +
                         std::to_string(kMaxDishes));

  // Counted after both trims, so the pool covers just the dishes that will be drawn. Index 0 stays
  // unused.
  std::array<int, 5> counts{};
  for (const std::string& token : tokens)
    for (char digit : token)
      if (digit >= '1' && digit <= '4') ++counts[digit - '0'];

  const std::map<int, int> percents = ReadPercents(spawnPercent);
  std::array<std::vector<int>, 5> unlocked;
  for (int type = 1; type <= 4; ++type) {
    unlocked[type] = dishesOfType(type);
    const std::vector<int>& ids = unlocked[type];
    const int n = counts[type];
    if (ids.empty() || n == 0) continue;
    int listedPercent = 0, unlisted = 0;
    for (int id : ids) {
      auto it = percents.find(id);
      if (it != percents.end()) listedPercent += it->second;
      else ++unlisted;
    }
    // Dishes without a percentage split what the listed ones leave. For dishes 11, 12 and 13 with
    // 11 at 50 and n of 5, the share of 12 and 13 is 0.25 each.
    const double unlistedShare = unlisted ? (100.0 - listedPercent) / 100.0 / unlisted : 0;
    int added = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      int times;
      if (i + 1 == ids.size()) {
        // Truncation loses fractions, so the last dish takes the remainder. In that example 11
        // gets 2 (from 2.5), 12 gets 1 (from 1.25) and 13 gets 5 - 3 = 2. The maximum stops at 0
        // when earlier dishes have already used up n.
        times = std::max(0, n - added);
      } else {
        auto it = percents.find(ids[i]);
        const double share = it != percents.end() ? it->second / 100.0 : unlistedShare;
        times = static_cast<int>(std::trunc(share * n));
      }
      for (int k = 0; k < times; ++k) dishs.push_back(ids[i]);
      added += times;
    }
  }
  dishsState.assign(dishs.size(), false);

  for (const std::string& token : tokens) {
    std::vector<int> order;
    for (char digit : token) {
      if (digit < '1' || digit > '4') {
        engine::Log::Warning(std::string("OrderFactory: no dish type '") + digit + "' in the wave \"" + wave + "\"");
        continue;
      }
      const int type = digit - '0';
      const int id = DrawDish(unlocked[type]);
      if (id == 0) {
        engine::Log::Warning("OrderFactory: no unlocked dish of type " + std::to_string(type) +
                             " left for the wave \"" + wave + "\"; that dish is left out");
        continue;
      }
      order.push_back(id);
    }
    // Pushed even when empty, so orders keeps one entry per customer token.
    orders.push_back(std::move(order));
  }
}

// Uniform among the dishes of the type that still have a free pool entry, so
// the odds are those of drawing until a free one comes up, but it always ends.
int OrderFactory::DrawDish(const std::vector<int>& candidates) {
  std::vector<int> free;
  for (int id : candidates)
    for (size_t i = 0; i < dishs.size(); ++i)
      if (dishs[i] == id && !dishsState[i]) {
        // Once per candidate, however many entries are free: a pool of 11, 11, 12 offers 11 and 12
        // equally.
        free.push_back(id);
        break;
      }
  if (free.empty()) return 0;
  const int id = free[engine::Random::Range(0, static_cast<int>(free.size()))];
  for (size_t i = 0; i < dishs.size(); ++i)
    if (dishs[i] == id && !dishsState[i]) {
      // Marks a single entry, so further copies of the same dish remain available to later
      // customers.
      dishsState[i] = true;
      break;
    }
  return id;
}
