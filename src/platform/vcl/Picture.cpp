/*
 * Owns at most one TGraphic and passes that graphic's change notices on as its own. Every way of
 * filling the picture (loading a file, assigning, SetGraphic or Bitmap) ends in Take, which
 * installs the graphic, hooks it up and fires OnChange. Graphics from elsewhere are copied through
 * NewEmpty and Assign, so the picture never shares ownership with its source.
 */
#include "platform/vcl/Picture.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/Metafile.h"
#include "platform/vcl/PngImage.h"

namespace tovrel {

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

std::unique_ptr<TGraphic> TPicture::GraphicForExtension(std::string_view extension)
{
    // One leading dot is dropped and the rest lowercased, so "png", ".png" and ".PNG" all pick
    // TPngImage.
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    const std::string ext = LowerCase(extension);
    if (ext == "bmp")
        return std::make_unique<TBitmap>();
    if (ext == "png")
        return std::make_unique<TPngImage>();
    if (ext == "jpg" || ext == "jpeg")
        return std::make_unique<TJPEGImage>();
    if (ext == "gif")
        return std::make_unique<TGIFImage>();
    if (ext == "ico")
        return std::make_unique<TIcon>();
    if (ext == "tif" || ext == "tiff")
        return std::make_unique<TTIFFImage>();
    if (ext == "wmf" || ext == "emf")
        return std::make_unique<TMetafile>();
    return nullptr;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    // The graphic's own changes, such as a later load into it, are reported as changes of the
    // picture.
    if (graphic_)
        graphic_->OnChange = [this](TObject*) { Changed(); };
    // Fires for a null graphic too, so emptying the picture is reported.
    Changed();
}

void TPicture::SetGraphic(const TGraphic* graphic)
{
    if (!graphic) {
        Take(nullptr);
        return;
    }
    // The copy has the source's exact class, so its Assign reads the source's own data.
    std::unique_ptr<TGraphic> copy = graphic->NewEmpty();
    copy->Assign(graphic);
    Take(std::move(copy));
}

TBitmap* TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get()))
        return bitmap;
    // Any other graphic is dropped with its content: a picture holding a PNG comes back holding a
    // new, empty bitmap.
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    std::string extension = ExtractFileExt(fileName);
    std::unique_ptr<TGraphic> graphic = GraphicForExtension(extension);
    if (!graphic) {
        if (extension.starts_with('.'))
            extension.erase(0, 1);
        // The extension keeps its case in the message: "scan.XYZ" gives "(.XYZ)".
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    }
    // Loaded before Take, so when loading throws, the picture keeps its old graphic and OnChange
    // does not fire.
    graphic->LoadFromFile(fileName);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName)
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source)
{
    if (!source) {
        Take(nullptr);
        return;
    }
    if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        // Assigning a picture to itself changes nothing and fires no OnChange.
        if (picture != this)
            SetGraphic(picture->graphic_.get());
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace tovrel
