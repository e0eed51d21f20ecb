// A subscriber of the game's message bus. A handle that is destroyed leaves
// every list it was in, so the bus never calls a dead subscriber.
#pragma once
#include "data/Message.h"

using IMessageHandle = engine::MessageHandle<BraskoMessageType>;
