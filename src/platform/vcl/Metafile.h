#pragma once
// TMetafile: a picture kept as drawing records (.wmf or .emf, told apart by
// content). It draws by playing its records into the rectangle asked for,
// so it stays sharp at every size and what it does not paint stays as it
// was. Saving writes the file as it was read.
#include "platform/vcl/Graphic.h"

#include <memory>

namespace tovrel {

class TMetafilePicture;

class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;

    bool Empty() const override { return !picture_; }
    // The picture's own size in pixels (96 dots per inch).
    int Width() const override;
    int Height() const override;
    // An enhanced metafile (EMF) rather than the old kind (WMF).
    bool Enhanced() const;

    // Damaged data raises EInvalidGraphic with the reader's message.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // From another metafile.
    void Assign(const TPersistent* source) override;
    std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TMetafile>(); }

protected:
    // To a TBitmap: the picture drawn on white at its own size.
    void AssignTo(TPersistent* dest) const override;
    void Draw(TCanvas& canvas, const TRect& r) override;

private:
    std::shared_ptr<const TMetafilePicture> picture_;
};

} // namespace tovrel
