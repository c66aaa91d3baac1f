#pragma once
// A request from outside to end the program (a termination signal: the
// session ending, `kill`, Ctrl+C in its terminal) ends it as its user would,
// through the windows' own close path on the main thread.
//
// The framework above installs the handler (the application closes its main
// form). Without one, each visible top-level window that has no owner and can
// be activated gets WM_SYSCOMMAND SC_CLOSE, as from its close button.
#include <functional>

namespace tovrel {

// Any thread. Runs the handler from the main-thread queue, so it starts
// where any queued call may (the loop retrieving messages), never inside
// the backend's event handling.
void RequestTermination();
// Null brings the default back.
void SetTerminationHandler(std::function<void()> handler);

// The display went away: no window can be drawn or closed any more, so the
// program ends at once, from the main thread. First the handler the program
// set ends what must not be cut off (files being written) without touching a
// window: the main-thread calls queued until then are dropped, and calls from
// other threads fail from then on (TMainThread::Abandon). Null: nothing to end.
void SetDisplayLossHandler(std::function<void()> handler);
// Main thread, once the loss is known: abandons the queue and runs the
// handler. A loss met again while it runs does nothing more.
void EndWorkForLostDisplay();

} // namespace tovrel
