// What the browser's program entry asks of the page around it: the pack to play as the
// working folder, the news of how a run ended, and the wait for the player to start afresh.
#pragma once

#include "platform/program_stop.h"

namespace himur {

// The page writes the pack to play into the file system and makes its folder the working one.
void EnterPagePackFolder();
// The page keeps the last screen and shows how the run ended, with both report texts.
void TellPageEnded(const ProgramStop& stop);
// Gives the page its turn until the player asks for another run.
void WaitForPageRestart();

}  // namespace himur
