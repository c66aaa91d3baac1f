/*
 * Decodes one PNG from a stored icon set into a control's picture. The picture is used either as
 * the PNG itself or converted through a bitmap into 32-bit pixels. All three entry points share
 * LoadStoredIcon, which copies the icon's bytes into a memory stream before decoding.
 */
#include "app/main/StoredPicture.h"

#include "platform/ctrls/Image.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/PngImage.h"
#include "platform/vcl/Streams.h"
#include "skin/stored/StoredIcons.h"

#include <cstdint>

namespace tovrel {

namespace {

void LoadStoredIcon(TPngImage& picture, std::string_view icons, int index)
{
    // The index is converted to std::size_t before at(), so a negative index becomes a very large
    // value, past the end of the set.
    const std::string_view file = StoredIconFiles(icons).at(std::size_t(index));
    TMemoryStream bytes;
    bytes.Write(file.data(), std::int64_t(file.size()));
    // The stream is rewound so that decoding starts at the first byte rather than at the end just
    // written.
    bytes.Seek(0, soBeginning);
    picture.LoadFromStream(bytes);
}

} // namespace

void ShowStoredIcon(TImage& image, std::string_view icons, int index)
{
    TPngImage picture;
    LoadStoredIcon(picture, icons, index);
    image.Picture()->SetGraphic(&picture);
}

TSurface StoredIconPixels(std::string_view icons, int index)
{
    TPngImage picture;
    LoadStoredIcon(picture, icons, index);
    TBitmap bitmap;
    bitmap.Assign(&picture);
    // The local bitmap is dereferenced and returned by value, so the caller gets its own surface
    // after the bitmap is gone.
    return *bitmap.Surface();
}

void ShowStoredIconBitmap(TImage& image, std::string_view icons, int index)
{
    TBitmap bitmap;
    bitmap.SetSurface(StoredIconPixels(icons, index));
    image.Picture()->SetGraphic(&bitmap);
}

} // namespace tovrel
