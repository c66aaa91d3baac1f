#pragma once
// TClipboard: the framework's clipboard object. The desktop's clipboard
// carries text only (see the window system's ClipboardText), so a bitmap put
// here is held by the program and read back from here.
#include <memory>

namespace tovrel {

class TBitmap;

class TClipboard {
public:
    TClipboard();
    ~TClipboard();

    // Holds a copy of the bitmap in place of what was there.
    void Assign(const TBitmap& bitmap);
    // The bitmap last assigned, or null.
    const TBitmap* Bitmap() const { return bitmap_.get(); }
    void Clear();

private:
    std::unique_ptr<TBitmap> bitmap_;
};

// The program's one clipboard object (main thread only).
TClipboard* Clipboard();

} // namespace tovrel
