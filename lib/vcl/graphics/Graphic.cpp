// The base of every picture kind: files through streams, the counted stored data, notifications.
#include "vcl/graphics/Graphic.h"

#include <new>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/graphics/DecodedPictures.h"
#include "vcl/graphics/GraphicState.h"

namespace Graphics {

// Builds file and stored-data handling on the LoadFromStream and SaveToStream that each picture
// kind supplies. Both ways of loading, a whole file or a counted block, gather the bytes first and
// hand them to TDecodedPictures::Load with a callback that decodes them into this object.
// LoadedState and TakeLoadedState are the hooks for sharing a decoded state, and by default they
// share nothing. The stored block is a four-byte count, low byte first, followed by exactly what
// SaveToStream writes.
ZAQ_IMPLEMENT_CLASS(TGraphic, Classes::TPersistent, "Graphics", nullptr)

void TGraphic::SetTransparent(bool value) {
    // Setting the same value again raises no OnChange.
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

void TGraphic::LoadFromFile(const std::string& path) {
    Classes::TFileStream stream(path, Classes::TFileMode::fmOpenRead);
    try {
        // Read whole, so that a file loaded again shares what was decoded from it.
        std::vector<std::uint8_t> copy;
        // The view may point into `copy`, so `copy` must outlive both `bytes` and the stream made
        // over them.
        const std::span<const std::uint8_t> bytes = stream.ReadView(stream.Remaining(), copy);
        Classes::TBytesStream file(bytes.data(), bytes.size());
        // The bytes last only for this call, hence false for `linked`.
        TDecodedPictures::Load(*this, bytes, false, [&] { LoadFromStream(file); });
    } catch (const std::bad_alloc&) {
        throw Sysutils::EOutOfMemory("Out of memory reading " + ClassName() + " file " + path);
    }
}

void TGraphic::SaveToFile(const std::string& path) const {
    Classes::TFileStream stream(path, Classes::TFileMode::fmCreate);
    SaveToStream(stream);
}

void TGraphic::ReadData(Classes::TStream& stream) {
    std::uint8_t countBytes[4];
    stream.ReadBuffer(countBytes, 4);
    // Widened to 64 bits before shifting, so a top byte of 0x80 or more cannot turn the count
    // negative. The bytes 10 02 00 00 (hex) give 16 + 512 = 528.
    const std::int64_t count = static_cast<std::int64_t>(countBytes[0]) | (static_cast<std::int64_t>(countBytes[1]) << 8) |
                               (static_cast<std::int64_t>(countBytes[2]) << 16) |
                               (static_cast<std::int64_t>(countBytes[3]) << 24);
    // Taken after the count has been read, so the offset in the messages is where the data itself
    // begins.
    const std::int64_t at = stream.Position();
    const std::int64_t left = stream.Remaining();
    // Checked before reading, so a damaged count is reported with its numbers before any bytes are
    // requested.
    if (count > left)
        throw Sysutils::EReadError(ClassName() + " data at offset " + std::to_string(at) + " claims " +
                                   std::to_string(count) + " bytes, but only " + std::to_string(left) + " are left");
    std::vector<std::uint8_t> copy;
    // An empty `copy` means that the stream lent its own memory; once the bytes had to be copied
    // they are local and cannot count as linked.
    const std::span<const std::uint8_t> bytes = stream.ReadView(count, copy);
    // Lent from bytes linked into the program, they stay lent for good.
    const bool linked = stream.LendsLinkedBytes() && copy.empty();
    Classes::TBytesStream file(bytes.data(), bytes.size(),
                               linked ? Classes::TBytesLifetime::Program : Classes::TBytesLifetime::Lent);
    try {
        TDecodedPictures::Load(*this, bytes, linked, [&] { LoadFromStream(file); });
    } catch (const std::bad_alloc&) {
        throw Sysutils::EOutOfMemory("Out of memory reading " + ClassName() + " data of " + std::to_string(count) +
                                     " bytes at offset " + std::to_string(at));
    }
}

std::shared_ptr<const TGraphicState> TGraphic::LoadedState(std::span<const std::uint8_t>, bool) { return nullptr; }

void TGraphic::TakeLoadedState(const std::shared_ptr<const TGraphicState>&) {}

void TGraphic::WriteData(Classes::TStream& stream) const {
    // Written to memory first because the count comes before the data and is unknown until
    // SaveToStream has finished.
    Classes::TMemoryStream file;
    SaveToStream(file);
    const std::vector<std::uint8_t>& bytes = file.Bytes();
    if (bytes.size() > UINT32_MAX) throw Sysutils::EWriteError(ClassName() + " data is too large to store");
    const auto count = static_cast<std::uint32_t>(bytes.size());
    // Mirrors ReadData: 528 is stored as 10 02 00 00 (hex).
    const std::uint8_t countBytes[4] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                        static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    stream.WriteBuffer(countBytes, 4);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

void TGraphic::Progress(TProgressStage stage, std::uint8_t percent, bool redrawNow, const Types::TRect& rect,
                        const System::AnsiString& message) {
    if (OnProgress) OnProgress(this, stage, percent, redrawNow, rect, message);
}

void TGraphic::DefineProperties(Classes::TFiler& filer) {
    // The last argument tells the filer whether there is data to write, which an empty graphic has
    // not.
    filer.DefineBinaryProperty(
        "Data", [this](Classes::TStream& stream) { ReadData(stream); },
        [this](Classes::TStream& stream) { WriteData(stream); }, !Empty());
}

}  // namespace Graphics
