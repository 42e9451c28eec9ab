// Reading a run of bytes: streams that keep their bytes in memory lend them, others copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rtl/Exception.h"
#include "rtl/Stream.h"

using namespace Classes;

// Runs the same read over three streams holding the same six bytes: one over the caller's memory,
// one with its own bytes and one on a file. The address of the returned view tells whether the
// stream lent its memory or filled the caller's buffer.
TEST(StreamReadView, MemoryIsLentFilesAreCopiedAndOverrunsRefused) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
    TBytesStream lent(bytes.data(), bytes.size());
    TMemoryStream owned(bytes);
    const std::string path = testing::TempDir() + "stream-read-view.bin";
    {
        // The inner scope destroys the writing stream before the file is opened again for reading.
        TFileStream out(path, TFileMode::fmCreate);
        out.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    TFileStream file(path, TFileMode::fmOpenRead);

    // A null memory marks the stream that has to copy.
    struct Case { const char* name; TStream& stream; const std::uint8_t* memory; };
    for (const Case& c : {Case{"bytes", lent, bytes.data()}, Case{"memory", owned, owned.Bytes().data()},
                          Case{"file", file, nullptr}}) {
        c.stream.SetPosition(2);
        std::vector<std::uint8_t> copy;
        const std::span<const std::uint8_t> view = c.stream.ReadView(3, copy);
        EXPECT_EQ(std::vector<std::uint8_t>(view.begin(), view.end()), (std::vector<std::uint8_t>{3, 4, 5})) << c.name;
        EXPECT_EQ(c.stream.Position(), 5) << c.name;
        if (c.memory)
            EXPECT_EQ(view.data(), c.memory + 2) << c.name << " lends its own bytes";
        else
            EXPECT_EQ(view.data(), copy.data()) << c.name << " copies";
        // Reading three bytes from position 2 leaves the position at 5, with one byte left, so
        // asking for two must throw. This comes after the view checks because it passes the same
        // copy buffer again.
        EXPECT_THROW(c.stream.ReadView(2, copy), Sysutils::EReadError) << c.name;
    }
    std::remove(path.c_str());
}
