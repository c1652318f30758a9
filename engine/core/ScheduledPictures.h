// Pictures of the screens saved at chosen times, as the F9 key saves one: a test switch of the
// program follows events with pictures. Nothing is scheduled otherwise.
#pragma once

// Asks for the picture of a frame at or after `time` (the time keeper's clock); each picture
// asked for takes a frame of its own. It is saved as a ".bmp" (the frame as drawn, without
// the second drawing a ".tga"'s opacity takes), and the time its saving takes is discarded
// from the game's clock.
void schedulePicture(double time);
