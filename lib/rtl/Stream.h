// Byte streams: the abstract stream, memory streams (owned or a read-only view) and file streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "rtl/Object.h"

namespace Classes {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

/// The abstract byte stream: reading, writing, seeking and the checked reads form files and pictures use.
class TStream : public System::TObject {
    ZAQ_DECLARE_CLASS(TStream)
public:
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    std::int64_t Size();
    std::int64_t Remaining() { return Size() - Position(); }

    // Reads exactly count bytes or raises EReadError naming the offset.
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    std::vector<std::uint8_t> ReadBytes(std::int64_t count);  // checked against what is left first
    // Reads count bytes like ReadBytes, but a stream that keeps its bytes in memory lends them instead
    // of copying; other streams copy into `copy`. The span lives as long as the stream's bytes or `copy`.
    std::span<const std::uint8_t> ReadView(std::int64_t count, std::vector<std::uint8_t>& copy);
    // True when the bytes ReadView lends are linked into the program and last as long as it.
    virtual bool LendsLinkedBytes() const { return false; }
    std::int64_t CopyFrom(TStream& source, std::int64_t count);  // count 0: the whole source

protected:
    void CheckLeft(std::int64_t count);
    // The bytes from the position on, when the stream keeps them in memory; nullptr otherwise.
    virtual const std::uint8_t* MemoryAtPosition() { return nullptr; }
};

/// A stream over bytes it owns, growing as it is written.
class TMemoryStream : public TStream {
    ZAQ_DECLARE_CLASS(TMemoryStream)
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    std::vector<std::uint8_t>& Bytes() { return FBytes; }
    void Clear() { FBytes.clear(); FPosition = 0; }
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

protected:
    const std::uint8_t* MemoryAtPosition() override { return FBytes.data() + FPosition; }

private:
    std::vector<std::uint8_t> FBytes;
    std::int64_t FPosition = 0;
};

// How long the bytes under a stream live: while their owner lends them, or as long as the program.
enum class TBytesLifetime { Lent, Program };

/// A read-only stream over bytes that someone else keeps alive (a linked-in resource).
class TBytesStream : public TStream {
    ZAQ_DECLARE_CLASS(TBytesStream)
public:
    TBytesStream(const std::uint8_t* data, std::size_t size, TBytesLifetime lifetime = TBytesLifetime::Lent)
        : FData(data), FSize(static_cast<std::int64_t>(size)), FLifetime(lifetime) {}
    bool LendsLinkedBytes() const override { return FLifetime == TBytesLifetime::Program; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    const std::uint8_t* Memory() const { return FData; }

protected:
    const std::uint8_t* MemoryAtPosition() override { return FData + FPosition; }

private:
    const std::uint8_t* FData;
    std::int64_t FSize;
    std::int64_t FPosition = 0;
    TBytesLifetime FLifetime;
};

enum class TFileMode { fmOpenRead, fmCreate };

/// A stream over a file, opened for reading or created for writing.
class TFileStream : public TStream {
    ZAQ_DECLARE_CLASS(TFileStream)
public:
    TFileStream(const std::string& path, TFileMode mode);
    ~TFileStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

private:
    std::FILE* FFile = nullptr;
    std::string FPath;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace Classes
