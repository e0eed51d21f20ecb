#include "menu/LevelSelectHelper.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(LevelSelectHelper);

void LevelSelectHelper::OpenHelperPanel() { callrecord::Note("LevelSelectHelper.OpenHelperPanel"); }
