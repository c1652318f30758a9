// The X display's loss as a way to end: its connection cut (a desktop's force-quit, xkill, the
// server ending) or the program's window destroyed by another client.
#pragma once

#include <SDL2/SDL.h>

namespace plat {

// For the window's X display (nothing under another video driver): an I/O error handler whose
// exit handler returns instead of ending the process from inside the X library, and an error
// handler that never asks the server anything. A lost connection, or a request refused because
// the window no longer exists, asks the program to end as a shutdown signal does
// (requestShutdownAfterDisplayLoss) and starts its bounded way out; every other error is told
// on stderr (the first few) and ignored. Once per window, on the main thread, after SDL has
// set its own handlers. Null forgets the window (before it is destroyed); the handlers stay.
void watchX11DisplayLoss(SDL_Window* window);

// A frame has been shown: the program's graphics are up, and from then on a lost connection is
// a shutdown; before it (the program starting) the process ends at once. Any thread.
void noteX11FramePresented();

// Before the first drawing of a frame (main thread): reads what the display has sent so far,
// without waiting, so that a connection the server has closed or a window another client has
// destroyed is known as lost before the driver asks the display for the window's size again
// (asked of a lost display, a software driver can take seconds over one draw). Nothing where no
// window is watched or the loss is known already.
void readX11DisplayBeforeDrawing();

// True once the connection to the X display was lost: nothing on it can be released any more,
// and a call that waits on it (a context switch, a window's end) may never return. Any thread.
bool x11ConnectionLost();

} // namespace plat
