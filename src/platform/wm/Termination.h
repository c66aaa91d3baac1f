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

} // namespace tovrel
