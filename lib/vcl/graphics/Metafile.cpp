// The metafile picture kind: a registered placeholder without a player; it refuses to load data,
// naming the kind of metafile it was given; registered as the "wmf" and "emf" picture kinds.
#include "vcl/graphics/Metafile.h"

#include <algorithm>
#include <string>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/ByteOrder.h"
#include "vcl/graphics/Picture.h"

namespace Graphics {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t EmfHeaderRecord = 1;
constexpr std::size_t EmfSignatureOffset = 40;
constexpr std::size_t SniffedBytes = 44;

// What the first bytes of the data say it is, for the message.
std::string KindOf(const std::vector<std::uint8_t>& head) {
    // The key is read in little-endian order, so the data must begin with the bytes D7 CD C6 9A.
    if (head.size() >= 4 && ReadLE32(head.data()) == PlaceableKey) return "a placeable Windows metafile";
    // A leading record number of 1 is too weak a sign alone, so bytes 40 to 43 must also spell the
    // signature. The size test comes first because the comparison reads up to byte 44.
    if (head.size() >= SniffedBytes && ReadLE32(head.data()) == EmfHeaderRecord &&
        std::equal(head.begin() + EmfSignatureOffset, head.begin() + SniffedBytes, " EMF"))
        return "an enhanced metafile";
    // Matches data starting 01 00 09 00 or 02 00 09 00.
    if (head.size() >= 4 && (ReadLE16(head.data()) == 1 || ReadLE16(head.data()) == 2) && ReadLE16(head.data() + 2) == 9)
        return "a Windows metafile";
    return "data that is not a known metafile";
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TMetafile, TSharedGraphic, "Graphics", nullptr)

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

// A null source resets the size to 0 by 0; a source of another class returns false and leaves the
// size as it was.
bool TMetafile::ShareState(const Classes::TPersistent* source) {
    const auto* metafile = dynamic_cast<const TMetafile*>(source);
    if (source && !metafile) return false;
    FWidth = metafile ? metafile->FWidth : 0;
    FHeight = metafile ? metafile->FHeight : 0;
    return true;
}

void TMetafile::SetWidth(int value) {
    // Clamping comes before the comparison, so setting -5 on a width of 0 counts as no change and
    // notifies nobody.
    value = std::max(0, value);
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TMetafile::SetHeight(int value) {
    value = std::max(0, value);
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

void TMetafile::Draw(TCanvas&, const Types::TRect&) {}

// Known so that a metafile given for a picture is named as one (loading it then says it is not supported).
bool TMetafile::RecognizesFile(std::span<const std::uint8_t> head) const {
    return KindOf(std::vector<std::uint8_t>(head.begin(), head.end())) != "data that is not a known metafile";
}

void TMetafile::LoadFromStream(Classes::TStream& stream) {
    // Position and size are taken before the read below moves the stream, so the message gives
    // where the data began.
    const std::int64_t at = stream.Position();
    const std::int64_t size = stream.Remaining();
    if (size <= 0) {
        FWidth = FHeight = 0;
        return Changed();
    }
    const std::vector<std::uint8_t> head = stream.ReadBytes(std::min<std::int64_t>(size, SniffedBytes));
    throw Sysutils::EInvalidGraphic("Metafiles are not supported: cannot load " + KindOf(head) + " (" +
                                    std::to_string(size) + " bytes at offset " + std::to_string(at) + ")");
}

void TMetafile::SaveToStream(Classes::TStream&) const {}

void TMetafile::RegisterFileFormats() {
    TPicture::RegisterFileFormat("wmf", "Metafiles", &TMetafile::StaticClass());
    TPicture::RegisterFileFormat("emf", "Enhanced Metafiles", &TMetafile::StaticClass());
}

}  // namespace Graphics
