/*
 * Each pointer leaves one note in the call record when its Start runs, and nothing more.
 */
#include "tutorials/MenuPointers.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(Level6_2TutorialPanel);
TV_REGISTER_BEHAVIOUR(MysteryBoxTutorialPanel);

void Level6_2TutorialPanel::Start() { callrecord::Note("Level6_2TutorialPanel.Show"); }

void MysteryBoxTutorialPanel::Start() { callrecord::Note("MysteryBoxTutorialPanel.Show"); }
