/*
 * The macro gives each accessor a function-local static event, built on first use by whichever
 * side calls first, so senders and listeners share one object.
 */
#include "data/DataEvents.h"

#define TV_DATA_EVENT(Name, ...)                   \
  engine::Event<__VA_ARGS__>& DataEvents::Name() { \
    static engine::Event<__VA_ARGS__> event;       \
    return event;                                  \
  }

TV_DATA_EVENT(RecordLoaded)
TV_DATA_EVENT(RecordSaved, bool)
TV_DATA_EVENT(RecordReplaced)
TV_DATA_EVENT(RunStarted)
TV_DATA_EVENT(PlayerClassesLoaded)
TV_DATA_EVENT(EnergyChanged)
TV_DATA_EVENT(PurchasesChanged)
TV_DATA_EVENT(SceneRequested, const std::string&, bool)
TV_DATA_EVENT(NotificationsDue)
