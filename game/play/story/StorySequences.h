// The story sequences: which overlays each of the overlay stack's sequences plays, in order,
// and the mission overview that closes a sequence of a solo game.
#pragma once

#include <cstdint>

class OverlayStack;

// Fills the stack's list for sequence `id` (1 to 13; the stack refuses any other number).
void buildStorySequence(OverlayStack& stack, int32_t id);
// Whether a sequence ends with the mission overview: a solo game with the overview switched
// on in the settings.
bool showsMissionOverview();
