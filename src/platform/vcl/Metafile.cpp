/*
 * Loads a metafile's bytes into a shared, read-only TMetafilePicture, choosing the EMF or WMF
 * reader by looking at the header bytes. Every other member reads that one picture: size and kind
 * come from it, saving writes its stored bytes, drawing plays it into the canvas, and conversion
 * to a bitmap renders it. Assigning one metafile to another shares the same picture object rather
 * than copying its records.
 */
#include "platform/vcl/Metafile.h"

#include "platform/gdi/codecs/MetafileCodec.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

namespace tovrel {

namespace {

// Accepts only input of at least 44 bytes whose first 32-bit little-endian value is 1 and whose
// signature sits at offset 40; anything else, such as a 10-byte buffer, goes to ReadWmf, which
// raises on data it cannot read.
bool IsEnhanced(std::span<const std::uint8_t> bytes)
{
    // The header record (type 1) carries " EMF" 40 bytes in.
    return bytes.size() >= 44 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0 && bytes[40] == ' ' &&
           bytes[41] == 'E' && bytes[42] == 'M' && bytes[43] == 'F';
}

} // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

int TMetafile::Width() const
{
    return picture_ ? picture_->Width : 0;
}

int TMetafile::Height() const
{
    return picture_ ? picture_->Height : 0;
}

bool TMetafile::Enhanced() const
{
    return picture_ && picture_->Kind == TMetafileKind::Emf;
}

void TMetafile::LoadFromStream(TStream& stream)
{
    const std::vector<std::uint8_t> bytes = stream.ReadAll();
    std::shared_ptr<const TMetafilePicture> picture;
    // The result is built in a local, so when RaiseCodecErrors throws, picture_ keeps the previous
    // picture and Changed is not called.
    RaiseCodecErrors([&] {
        picture = std::make_shared<const TMetafilePicture>(IsEnhanced(bytes) ? ReadEmf(bytes) : ReadWmf(bytes));
    });
    picture_ = std::move(picture);
    Changed();
}

void TMetafile::SaveToStream(TStream& stream)
{
    SaveEncoded(stream, [this] { return picture_->Bytes; });
}

void TMetafile::Assign(const TPersistent* source)
{
    if (const auto* metafile = dynamic_cast<const TMetafile*>(source)) {
        if (metafile != this) {
            // The picture is const, so both metafiles can point at the same object; the records
            // are not copied.
            picture_ = metafile->picture_;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

void TMetafile::AssignTo(TPersistent* dest) const
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest); bitmap && picture_) {
        // Rendered at the picture's own width and height; an empty metafile falls through to
        // TGraphic::AssignTo.
        bitmap->SetSurface(RenderMetafile(*picture_, picture_->Width, picture_->Height));
        return;
    }
    TGraphic::AssignTo(dest);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r)
{
    // An empty metafile draws nothing and leaves the canvas untouched.
    if (picture_)
        PlayMetafile(*picture_, canvas.Handle(), r);
}

} // namespace tovrel
