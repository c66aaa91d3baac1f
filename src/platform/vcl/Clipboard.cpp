/*
 * Keeps the program's bitmap clipboard: Assign stores a private copy in place of any earlier one,
 * Clear drops it, and Clipboard hands out one function-local static instance.
 */
#include "platform/vcl/Clipboard.h"

#include "platform/vcl/Bitmap.h"

namespace tovrel {

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

void TClipboard::Assign(const TBitmap& bitmap)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&bitmap);
    bitmap_ = std::move(copy);
}

void TClipboard::Clear()
{
    bitmap_.reset();
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace tovrel
