// A picture with a variant per display scale: decoded and checked when loaded, shared between
// copies, drawn from the variant for the canvas's scale; registered as the "msimg" picture kind.
#include "vcl/formats/MultiScaleImage.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/ByteOrder.h"
#include "vcl/formats/MultiScaleCodec.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelBudget.h"
#include "vcl/graphics/Resample.h"

namespace Graphics {

namespace {

// Holds one picture as several pixel images that must all stand for the same logical size, and
// picks one by the canvas's scale when drawing. Loading and adding both go through the framing
// codec, the variant decoder, the size check and the pixel budget, and build a complete new state
// before putting it in FData. A failure therefore leaves the picture as it was, and copies sharing
// the old state are not disturbed. The state keeps the whole file's bytes beside the decoded
// pixels, so saving needs no encoding.
constexpr int Denominator = TDeviceScale::Denominator;

// PixelsFor returns a reference, so an empty picture needs a lasting object to refer to.
const TPixelImage NoPixels;

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Whether `device` pixels are `logical` ones at numerator/960, rounded with a half either way.
bool ScaledLengthFits(std::int64_t logical, int device, int numerator) {
    // Both sides are multiplied by 2 * 960 to stay in whole numbers. A logical 25 at 1440/960 is
    // 37.5 pixels: 37 and 38 each give 2 * 480 = 960 and fit, while 36 and 39 do not.
    return 2 * std::llabs(std::int64_t{device} * Denominator - logical * numerator) <= Denominator;
}

// The logical length that `device` pixels at numerator/960 stand for, or -1 when they are that
// scale of no whole length (from 2x on, some lengths are).
int LogicalLength(int device, int numerator) {
    // Divides with rounding to the nearest, then checks by scaling back. At 1920/960, 4 pixels
    // give 2, which fits; 3 pixels also give 2, but 2 would need 4 pixels, so the answer is -1.
    const std::int64_t nearest = (2 * std::int64_t{device} * Denominator + numerator) / (2 * std::int64_t{numerator});
    return ScaledLengthFits(nearest, device, numerator) ? static_cast<int>(nearest) : -1;
}

// Why a variant of these pixels cannot stand for a picture of `logical` size (none given: of any
// size) at numerator/960; empty when it can. `logical` is set to the size it stands for.
std::string SizeRefusal(const TPixelImage& pixels, int numerator, std::optional<Types::TSize>& logical) {
    const std::string variant =
        "the " + ScaleVariantName(numerator) + " variant is " + SizeText(pixels.Width(), pixels.Height()) + " pixels";
    if (logical) {
        // Once the logical size is known it is only compared with, so every later variant is held
        // to the size the first one set.
        if (ScaledLengthFits(logical->cx, pixels.Width(), numerator) &&
            ScaledLengthFits(logical->cy, pixels.Height(), numerator))
            return {};
        const auto scaled = [&](int length) {
            // The message names one size, with halves rounded up: 25 at 1440/960 is reported as
            // 38, although 37 would pass too.
            return static_cast<int>((2 * std::int64_t{length} * numerator + Denominator) / (2 * Denominator));
        };
        return variant + ", where " + ScaleVariantName(numerator) + " of its logical " +
               SizeText(logical->cx, logical->cy) + " is " + SizeText(scaled(logical->cx), scaled(logical->cy));
    }
    const int width = LogicalLength(pixels.Width(), numerator);
    const int height = LogicalLength(pixels.Height(), numerator);
    // Catches the -1 of LogicalLength and also 0, which an image without pixels gives.
    if (width < 1 || height < 1) return variant + ", which is " + ScaleVariantName(numerator) + " of no whole size";
    logical = Types::TSize{width, height};
    return {};
}

// A variant is a PNG or a BMP file, told apart as those kinds tell their files.
bool IsPngFile(std::span<const std::uint8_t> file) { return Pngimage::TPngImage().RecognizesFile(file); }
bool IsBmpFile(std::span<const std::uint8_t> file) { return TBitmap().RecognizesFile(file); }

// The pixels a variant's header claims, read before anything is decoded; 0 when the header is too
// broken or claims too much to say, which its decoder then refuses.
std::int64_t ClaimedPixels(std::span<const std::uint8_t> file) {
    std::int64_t width = 0, height = 0;
    // The 8 signature bytes and the chunk's 4-byte length come before "IHDR" at 12; width and
    // height follow at 16 and 20, hence the 24 bytes needed.
    if (IsPngFile(file) && file.size() >= 24 && std::equal(file.begin() + 12, file.begin() + 16, "IHDR")) {
        width = ReadBE32(file.data() + 16);
        height = ReadBE32(file.data() + 20);
    } else if (IsBmpFile(file) && file.size() >= 26) {
        // The 12-byte core header has 16-bit sides at 18 and 20; the longer headers have signed
        // 32-bit sides at 18 and 22, so 26 bytes cover both.
        const bool coreHeader = ReadLE32(file.data() + 14) == 12;
        width = coreHeader ? ReadLE16(file.data() + 18) : static_cast<std::int32_t>(ReadLE32(file.data() + 18));
        height = coreHeader ? ReadLE16(file.data() + 20) : static_cast<std::int32_t>(ReadLE32(file.data() + 22));
        height = std::llabs(height);  // a negative height is a bitmap stored top-down
    }
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide) return 0;
    return width * height;
}

// Why variants of `pixels` in all cannot be one picture; empty when they can. Each variant passes
// its own decoder's check; together they may not hold more than one picture either.
std::string BudgetRefusal(std::int64_t pixels) {
    if (pixels <= MaxImagePixels) return {};
    return "its variants hold " + std::to_string(pixels) + " pixels together, beyond the limit of " +
           std::to_string(MaxImagePixels) + " pixels (64 megapixels) for one picture";
}

// A variant's straight-alpha pixels. A bitmap's fourth byte counts as alpha only when the bitmap
// itself would use it (neither all 0 nor all 255), as when it is drawn.
TPixelImage DecodeVariantFile(std::span<const std::uint8_t> file) {
    if (IsPngFile(file)) return Pngimage::DecodePng(file.data(), file.size());
    if (IsBmpFile(file)) {
        const TBmpImage bmp = ReadBmp(file.data(), file.size());
        return bmp.HasAlpha ? bmp.Image : MadeOpaque(bmp.Image);
    }
    throw Sysutils::EInvalidGraphic("it is neither a PNG nor a BMP file");
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TMultiScaleImage, TSharedGraphic, "Graphics", nullptr)

TMultiScaleImage::TMultiScaleImage() = default;
TMultiScaleImage::~TMultiScaleImage() = default;

bool TMultiScaleImage::ShareState(const Classes::TPersistent* source) {
    return ShareMember(source, FData, &TMultiScaleImage::FData);
}

// Both arguments go unused: the state made by loading already holds the bytes and the decoded
// variants.
std::shared_ptr<const TGraphicState> TMultiScaleImage::LoadedState(std::span<const std::uint8_t>, bool) {
    return FData;
}

void TMultiScaleImage::TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) { TakeMember(state, FData); }

// The size at 1x, whichever variant gets drawn: a 2x variant 64 pixels wide counts as 32.
int TMultiScaleImage::Width() const { return FData ? FData->Logical.cx : 0; }

int TMultiScaleImage::Height() const { return FData ? FData->Logical.cy : 0; }

void TMultiScaleImage::SetWidth(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the width of a multi-scale image to " + std::to_string(value) +
                                             ": its size is its variants'; assign it to a bitmap to resize it");
}

void TMultiScaleImage::SetHeight(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the height of a multi-scale image to " +
                                             std::to_string(value) +
                                             ": its size is its variants'; assign it to a bitmap to resize it");
}

void TMultiScaleImage::Draw(TCanvas& canvas, const Types::TRect& rect) {
    if (!FData) return;
    // The logical size goes along because the pixel size of the chosen variant changes with the
    // canvas's scale.
    DrawPicturePixels(canvas, rect, PixelsFor(canvas.Scale()), TPictureDrawMode::Alpha, 0, FData->Logical);
}

bool TMultiScaleImage::RecognizesFile(std::span<const std::uint8_t> head) const { return HasMultiScaleSignature(head); }

void TMultiScaleImage::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> bytes = stream.ReadBytes(stream.Remaining());
    // Decoded throws before the assignment, so a bad file leaves the previous picture in place and
    // Changed is not called. No bytes at all make an empty picture.
    FData = bytes.empty() ? nullptr : Decoded(std::move(bytes));
    Changed();
}

void TMultiScaleImage::SaveToStream(Classes::TStream& stream) const {
    if (FData) stream.WriteBuffer(FData->Bytes.data(), static_cast<std::int64_t>(FData->Bytes.size()));
}

std::shared_ptr<const TMultiScaleImage::TVariants> TMultiScaleImage::Decoded(std::vector<std::uint8_t> bytes) {
    auto data = std::make_shared<TVariants>();
    data->Bytes = std::move(bytes);
    // The views point into the state's own bytes, so the bytes have to be moved there first.
    const std::vector<TScaleVariantFile> files = ReadScaleVariantFiles(data->Bytes);
    std::int64_t claimed = 0;
    // Adds up the claims of all headers before the first decode, so that many variants cannot
    // together take memory one picture may not.
    for (const TScaleVariantFile& file : files) claimed += ClaimedPixels(file.File);
    if (const std::string refusal = BudgetRefusal(claimed); !refusal.empty())
        throw Sysutils::EInvalidGraphic("Multi-scale image is not valid: " + refusal);
    std::optional<Types::TSize> logical;
    for (const TScaleVariantFile& file : files) {
        const std::string where = " at offset " + std::to_string(file.Offset);
        TPixelImage pixels;
        try {
            pixels = DecodeVariantFile(file.File);
        } catch (Sysutils::Exception& error) {
            error.SetMessage("Multi-scale image is not valid: the file of the " +
                             ScaleVariantName(file.ScaleNumerator) + " variant" + where + ": " + error.Message());
            // Rethrows the same object, so the caller sees the decoder's own exception type with
            // the longer message.
            throw;
        }
        // The files come by rising scale, so the one with the smallest scale sets the logical size
        // for the rest.
        if (const std::string refusal = SizeRefusal(pixels, file.ScaleNumerator, logical); !refusal.empty())
            throw Sysutils::EInvalidGraphic("Multi-scale image is not valid: " + refusal + where);
        data->Variants.push_back({file.ScaleNumerator, file.Offset, file.File.size(), std::move(pixels)});
    }
    // Has a value here: the codec refuses a file without variants, and the first variant either
    // set the size or was refused.
    data->Logical = *logical;
    return data;
}

void TMultiScaleImage::AddVariant(TDeviceScale scale, const TPixelImage& pixels) {
    if (pixels.Empty())
        throw Sysutils::EInvalidGraphic("Cannot add a " + ScaleVariantName(scale.Numerator()) +
                                        " variant of no pixels to a multi-scale image");
    // The pixels are kept as given, not decoded again from the PNG. Add copies the encoded bytes
    // into the new file before it returns, so they need not live longer.
    Add(scale.Numerator(), Pngimage::EncodePng(pixels, true), pixels);
}

void TMultiScaleImage::AddVariantFile(TDeviceScale scale, std::span<const std::uint8_t> file) {
    TPixelImage pixels;
    try {
        pixels = DecodeVariantFile(file);
    } catch (Sysutils::Exception& error) {
        error.SetMessage("Cannot add a " + ScaleVariantName(scale.Numerator()) +
                         " variant to a multi-scale image: " + error.Message());
        throw;
    }
    // The file's bytes are embedded unchanged, so a BMP stays a BMP.
    Add(scale.Numerator(), file, pixels);
}

void TMultiScaleImage::Add(int scaleNumerator, std::span<const std::uint8_t> file, const TPixelImage& pixels) {
    const std::string refused =
        "Cannot add a " + ScaleVariantName(scaleNumerator) + " variant to a multi-scale image: ";
    std::vector<TScaleVariantFile> files;
    std::vector<TPixelImage> decoded;
    std::optional<Types::TSize> logical;
    // Starts with the new variant; the loop adds those already held.
    std::int64_t held = std::int64_t{pixels.Width()} * pixels.Height();
    if (FData) {
        logical = FData->Logical;
        for (const TVariant& v : FData->Variants) {
            if (v.ScaleNumerator == scaleNumerator) throw Sysutils::EInvalidGraphic(refused + "it has one already");
            files.push_back({v.ScaleNumerator, std::span(FData->Bytes).subspan(v.FileOffset, v.FileSize)});
            decoded.push_back(v.Pixels);
            held += std::int64_t{v.Pixels.Width()} * v.Pixels.Height();
        }
        if (static_cast<int>(files.size()) >= MaxScaleVariants)
            throw Sysutils::EInvalidGraphic(refused + "it holds " + std::to_string(MaxScaleVariants) +
                                            " variants, the most one may");
    }
    // With variants present, the new one must match their logical size even when its scale is the
    // smallest; on an empty picture it sets that size.
    if (const std::string refusal = SizeRefusal(pixels, scaleNumerator, logical); !refusal.empty())
        throw Sysutils::EInvalidGraphic(refused + refusal);
    if (const std::string refusal = BudgetRefusal(held); !refusal.empty())
        throw Sysutils::EInvalidGraphic(refused + refusal);
    // Finds the first larger scale, as the format needs a rising order: 1440 added to 960 and 1920
    // goes in at index 1.
    const auto at = std::find_if(files.begin(), files.end(),
                                 [&](const TScaleVariantFile& f) { return f.ScaleNumerator > scaleNumerator; });
    // This comes before the insertion into files, which invalidates the iterator the index is
    // worked out from.
    decoded.insert(decoded.begin() + (at - files.begin()), pixels);
    files.insert(at, {scaleNumerator, file});

    // A new state: copies made before keep the variants they had.
    auto data = std::make_shared<TVariants>();
    data->Bytes = WriteScaleVariantFiles(files);
    data->Logical = *logical;
    // Reading the new file back yields the offsets, which change when a variant is inserted, and
    // applies the reader's checks to what was written. The order matches the decoded list, because
    // both had the insertion at the same index.
    const std::vector<TScaleVariantFile> written = ReadScaleVariantFiles(data->Bytes);
    for (std::size_t i = 0; i < written.size(); ++i)
        data->Variants.push_back({written[i].ScaleNumerator, written[i].Offset, written[i].File.size(), decoded[i]});
    FData = std::move(data);
    Changed();
}

int TMultiScaleImage::VariantCount() const { return FData ? static_cast<int>(FData->Variants.size()) : 0; }

const TMultiScaleImage::TVariant& TMultiScaleImage::VariantAt(int index) const {
    // An empty picture counts 0 variants, so any index is refused before FData is used.
    if (index < 0 || index >= VariantCount())
        throw Sysutils::EListError("Variant index out of bounds (" + std::to_string(index) + "); the image has " +
                                   std::to_string(VariantCount()));
    return FData->Variants[static_cast<std::size_t>(index)];
}

TDeviceScale TMultiScaleImage::VariantScale(int index) const {
    return TDeviceScale::OfFactor(static_cast<double>(VariantAt(index).ScaleNumerator) / Denominator);
}

const TPixelImage& TMultiScaleImage::VariantPixels(int index) const { return VariantAt(index).Pixels; }

const TPixelImage& TMultiScaleImage::PixelsFor(TDeviceScale scale) const {
    if (!FData) return NoPixels;
    // Variants rise in scale, so the first match is the smallest that is large enough. With 960
    // and 1920 held, a scale of 1200 gets 1920, to be shrunk rather than enlarged.
    for (const TVariant& variant : FData->Variants)
        if (variant.ScaleNumerator >= scale.Numerator()) return variant.Pixels;
    // Beyond the largest scale the largest variant has to do. There is always one, since neither
    // Decoded nor Add makes a state without variants.
    return FData->Variants.back().Pixels;
}

void TMultiScaleImage::RegisterFileFormats() {
    TPicture::RegisterFileFormat("msimg", "Multi-scale Image", &TMultiScaleImage::StaticClass());
}

}  // namespace Graphics
