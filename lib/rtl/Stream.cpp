// Byte streams.
#include "rtl/Stream.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "rtl/Exception.h"

namespace Classes {

// Implements reading, writing and seeking for memory, borrowed bytes and files, and builds checked
// helpers on those three calls. The base class knows nothing of storage: Size, CheckLeft and the
// block readers work through Seek and Read, so a stream must support seeking to use them. The
// memory streams share one position rule: it may lie past the end, where reads return 0 bytes, but
// not below zero.
ZAQ_IMPLEMENT_CLASS(TStream, System::TObject, "Classes", nullptr)
ZAQ_IMPLEMENT_PLAIN(TMemoryStream, TStream, "Classes", nullptr)
ZAQ_IMPLEMENT_CLASS(TBytesStream, TStream, "Classes", nullptr)
ZAQ_IMPLEMENT_CLASS(TFileStream, TStream, "Classes", nullptr)

namespace {
// Turns an offset into an absolute position without limiting it; the callers clamp negative
// results to 0. From the end, an offset of -4 in 10 bytes gives 6.
std::int64_t SeekTarget(std::int64_t offset, TSeekOrigin origin, std::int64_t position, std::int64_t size) {
    switch (origin) {
        case TSeekOrigin::soBeginning: return offset;
        case TSeekOrigin::soCurrent: return position + offset;
        case TSeekOrigin::soEnd: return size + offset;
    }
    return position;
}
}  // namespace

// Measures by seeking to the end and back, so the position is unchanged afterwards but does move
// in between.
std::int64_t TStream::Size() {
    const std::int64_t pos = Position();
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // Taken before the read, since a short read still advances the position and the message must
    // name where the block began.
    const std::int64_t at = Position();
    if (count < 0 || Read(buffer, count) != count)
        throw Sysutils::EReadError("Stream read error: " + std::to_string(count) + " bytes wanted at offset " +
                                   std::to_string(at) + ", fewer left");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (Write(buffer, count) != count) throw Sysutils::EWriteError("Stream write error");
}

// Run before a buffer is allocated, so a corrupt length read from a file raises EReadError instead
// of asking for a huge block.
void TStream::CheckLeft(std::int64_t count) {
    const std::int64_t at = Position();
    if (count < 0 || count > Remaining())
        throw Sysutils::EReadError("Byte count " + std::to_string(count) + " at offset " + std::to_string(at) +
                                   " is beyond the data left (" + std::to_string(Remaining()) + " bytes)");
}

std::vector<std::uint8_t> TStream::ReadBytes(std::int64_t count) {
    CheckLeft(count);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    ReadBuffer(bytes.data(), count);
    return bytes;
}

std::span<const std::uint8_t> TStream::ReadView(std::int64_t count, std::vector<std::uint8_t>& copy) {
    CheckLeft(count);
    // The pointer depends on the position, so it is taken before the Seek that steps over the lent
    // bytes. A count of 0 takes the copying path and yields an empty span.
    if (const std::uint8_t* memory = count > 0 ? MemoryAtPosition() : nullptr) {
        Seek(count, TSeekOrigin::soCurrent);
        return {memory, static_cast<std::size_t>(count)};
    }
    copy = ReadBytes(count);
    return copy;
}

// A nonzero count copies from the source's current position, while 0 rewinds the source first. The
// whole block is read before anything is written, so a source that is too short leaves this stream
// untouched.
std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::vector<std::uint8_t> bytes = source.ReadBytes(count);
    WriteBuffer(bytes.data(), count);
    return count;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // Seeking past the end makes the difference negative, hence the floor of 0. With 10 bytes,
    // position 8 and count 5, the read returns 2.
    const std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(FBytes.size()) - FPosition);
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, available);
    if (n > 0) std::memcpy(buffer, FBytes.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

// Overwrites in place and grows the buffer only when needed. Writing 4 bytes at position 12 of a
// 10-byte buffer resizes it to 16, with bytes 10 and 11 zero.
std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    const std::size_t end = static_cast<std::size_t>(FPosition + count);
    if (end > FBytes.size()) FBytes.resize(end);
    std::memcpy(FBytes.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    FPosition = std::max<std::int64_t>(0, SeekTarget(offset, origin, FPosition, static_cast<std::int64_t>(FBytes.size())));
    return FPosition;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
    // A file that cannot be opened raises here, before the old contents and position are replaced.
    FBytes = ReadWholeFile(path);
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw Sysutils::EFOpenError("Cannot create file \"" + path + "\"");
    out.write(reinterpret_cast<const char*>(FBytes.data()), static_cast<std::streamsize>(FBytes.size()));
    if (!out) throw Sysutils::EWriteError("Cannot write file \"" + path + "\"");
}

std::int64_t TBytesStream::Read(void* buffer, std::int64_t count) {
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(0, FSize - FPosition));
    if (n > 0) std::memcpy(buffer, FData + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TBytesStream::Write(const void*, std::int64_t) {
    throw Sysutils::EWriteError("Stream is read-only");
}

std::int64_t TBytesStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    FPosition = std::max<std::int64_t>(0, SeekTarget(offset, origin, FPosition, FSize));
    return FPosition;
}

// fmCreate empties an existing file and allows reading back what was written; the other mode
// requires the file to exist and only reads.
TFileStream::TFileStream(const std::string& path, TFileMode mode) : FPath(path) {
    FFile = std::fopen(path.c_str(), mode == TFileMode::fmCreate ? "w+b" : "rb");
    if (!FFile)
        throw Sysutils::EFOpenError(std::string(mode == TFileMode::fmCreate ? "Cannot create file \"" : "Cannot open file \"") +
                                    path + "\"");
}

TFileStream::~TFileStream() {
    if (FFile) std::fclose(FFile);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    return count <= 0 ? 0 : static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), FFile));
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    return count <= 0 ? 0 : static_cast<std::int64_t>(std::fwrite(buffer, 1, static_cast<std::size_t>(count), FFile));
}

// Returns where the file really stands, which is what Position relies on. The C library also
// requires a seek or flush between a write and a following read on the same file.
std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
    std::fseek(FFile, static_cast<long>(offset), whence);
    return std::ftell(FFile);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Sysutils::EFOpenError("Cannot open file \"" + path + "\"");
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace Classes
