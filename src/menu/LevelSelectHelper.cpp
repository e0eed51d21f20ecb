#include "menu/LevelSelectHelper.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(LevelSelectHelper);
