#pragma once
// Losing the X display (its server ended, the connection broke) ends the
// program from its main thread, with a line on stderr. Xlib's own answer,
// exit() from whichever thread noticed, runs the static destructors while
// other threads still use what they destroy, and whatever then calls into X
// on the dead connection waits for ever.
//
// The main thread, noticing the loss in an X call or at its next look, lets
// the program end its work without a window (EndWorkForLostDisplay: files
// being written are closed whole) and then ends it (_exit): no destructor
// runs, no X call follows. A connection read on another thread (the tray's)
// is given up there: that thread wakes the main thread and makes no further
// X call.
#include <atomic>

typedef struct _XDisplay Display;

namespace tovrel {

// Installs the handler of lost connections; main thread, once is enough.
void WatchForDisplayLoss();
// The connection is read on another thread: its loss there neither exits nor
// ends the program from that thread.
void ReadOffMainThread(Display* display);
// A connection was lost (any thread).
bool DisplayLost();
// Main thread: ends the program for a lost display.
[[noreturn]] void EndForLostDisplay();

} // namespace tovrel
