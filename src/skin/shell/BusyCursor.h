#pragma once
// The hourglass while a shell view reads a folder, the old cursor back after.
// Deferred, the hourglass waits for Start (a list that turns out long).
#include "platform/vcl/Application.h"

namespace tovrel {

class TBusyCursor {
public:
    explicit TBusyCursor(bool deferred = false) : old_(Screen ? Screen->Cursor() : crDefault)
    {
        if (!deferred)
            Start();
    }
    void Start()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~TBusyCursor()
    {
        if (Screen)
            Screen->SetCursor(old_);
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    TCursor old_;
};

} // namespace tovrel
