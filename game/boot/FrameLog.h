// A test switch's log of every frame the program presents, for the benchmark that plays the
// program itself: per presentation one line with the game thread's processor time, page faults
// and involuntary switches since the previous one, the monotonic clock's time, what the screen
// stack shows and where the game on this machine stands; before it, a line for each picture that
// was read and decoded at its first draw in that frame.
#pragma once

#include "base/WString.h"

class ContextNetManager;

// Opens `path` (created anew) and logs each presentation from then on; false when the file
// cannot be opened (nothing is logged then).
bool startFrameLog(const WString& path);
// Whether startFrameLog opened its file.
bool frameLogging();
// The game a screen's roles just ticked (its client's controller), for the next line.
void frameLogFollowGame(const ContextNetManager& manager);
