// Pictures: Assign with shared pixels and one OnChange, change and progress pass-through, the stored
// Data (round trip, unknown kinds, broken counts), the registry of kinds and loading by extension.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "PixelGrid.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;
using PixelGrid::Grid;
using PixelGrid::GridOf;
using PixelGrid::Paint;

namespace {

class TPictureEvents : public System::TObject {
public:
    // Replaces both handlers of the picture with ones bound to this object, which must outlive any
    // further change or progress of that picture. Changes made before construction are not
    // counted, so tests can fill a picture first and attach this afterwards.
    explicit TPictureEvents(TPicture& picture) {
        picture.OnChange = System::TNotifyEvent(this, &TPictureEvents::Changed);
        picture.OnProgress = TProgressEvent(this, &TPictureEvents::Progressed);
    }
    int Changes = 0;
    System::TObject* ChangeSender = nullptr;
    std::string ProgressMessages;

private:
    void Changed(System::TObject* sender) {
        ++Changes;
        ChangeSender = sender;
    }
    void Progressed(System::TObject*, TProgressStage, std::uint8_t, bool, const Types::TRect&, const System::AnsiString& m) {
        // Messages are joined without a separator, so a report delivered twice would read
        // "halfhalf" and fail the comparison.
        ProgressMessages += m;
    }
};

// A registered kind of its own, to check the registry's order and progress pass-through.
class TTestGraphic : public TBitmap {
    ZAQ_DECLARE_CLASS(TTestGraphic)
public:
    // Progress is raised from inside the graphic, so this public method lets a test trigger it at
    // will, with a fixed stage and percentage.
    void Report(const std::string& message) { Progress(TProgressStage::psRunning, 50, false, {}, message); }
    void LoadFromStream(Classes::TStream& stream) override {
        // The stream is asked before the base class reads from it, and the answer is kept in a
        // static because ReadData creates the graphic itself and the test has no instance to ask
        // beforehand.
        LastLoadLinked = stream.LendsLinkedBytes();
        TBitmap::LoadFromStream(stream);
    }
    // Whether the last one loaded was lent bytes linked into the program.
    static inline bool LastLoadLinked = false;
};

ZAQ_IMPLEMENT_PLAIN(TTestGraphic, TBitmap, "PictureTest", nullptr)

// Remembers what a picture defines for the form writer.
class TRecordingFiler : public Classes::TFiler {
public:
    // Only stores the callbacks and calls neither, so a test decides when to write. The picture
    // that defined them should still be alive when they are called.
    void DefineBinaryProperty(const System::String& name, const BinaryReader& read, const BinaryWriter& write,
                              bool hasData) override {
        Name = name;
        Read = read;
        Write = write;
        HasData = hasData;
    }
    System::String Name;
    BinaryReader Read;
    BinaryWriter Write;
    bool HasData = false;
};

// The stored form of a picture, as raw bytes that a test can patch or cut before reading them
// back.
std::vector<std::uint8_t> DataOf(const TPicture& picture) {
    Classes::TMemoryStream stream;
    picture.WriteData(stream);
    return stream.Bytes();
}

std::vector<std::uint8_t> ClassNameBytes(const std::string& name) {
    // One length byte followed by the letters, as the stored data begins: "TBitmap" becomes 7 and
    // seven letters, eight bytes in all. A single byte holds the length, so names can have at most
    // 255 characters.
    const std::string counted = static_cast<char>(name.size()) + name;
    return std::vector<std::uint8_t>(counted.begin(), counted.end());
}

}  // namespace

TEST(PictureAssignTest, CopiesSharePixelsAndRaiseOneChange) {
    TPicture source;
    Paint(*source.Bitmap(), {"RGB", "YKZ"});
    TPicture copy;
    TPictureEvents events(copy);

    copy.Assign(&source);
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.ChangeSender, &copy);
    // The copy owns a graphic object of its own; it is only the pixels beneath that are shared,
    // which the check on the images below confirms.
    ASSERT_NE(copy.Graphic(), source.Graphic());
    auto* copied = dynamic_cast<TBitmap*>(copy.Graphic());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Image().SharesPixelsWith(source.Bitmap()->Image()));
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);

    // The first write has to separate the shared pixels. If it did not, the white pixel would
    // appear in the source's top left corner as well.
    copied->Canvas().Pixel(0, 0, clWhite);
    EXPECT_EQ(GridOf(*source.Bitmap())[0], "RGB") << "writing the copy leaves the source alone";
    EXPECT_EQ(events.Changes, 2) << "the graphic's change reaches the picture";

    // Every way of replacing the graphic, each with whether it leaves the picture empty. Assigning
    // nil and assigning an empty picture must both clear it.
    const struct {
        const char* Name;
        std::function<void(TPicture&)> Change;
        bool EmptyAfter;
    } cases[] = {
        {"Assign(picture)", [&](TPicture& p) { p.Assign(&source); }, false},
        {"Assign(graphic)", [&](TPicture& p) { p.Assign(source.Graphic()); }, false},
        {"Assign(nil)", [](TPicture& p) { p.Assign(nullptr); }, true},
        {"Assign(empty picture)", [](TPicture& p) { TPicture empty; p.Assign(&empty); }, true},
        {"SetGraphic", [&](TPicture& p) { p.SetGraphic(source.Graphic()); }, false},
        {"SetGraphic(nil)", [](TPicture& p) { p.SetGraphic(nullptr); }, true},
        {"SetGraphic(own graphic)", [](TPicture& p) { p.SetGraphic(p.Graphic()); }, false},
    };
    for (const auto& c : cases) {
        TPicture picture;
        // Filled before the events are attached, so that this assignment is not counted and each
        // case starts from a picture 3 pixels wide.
        picture.Assign(&source);
        TPictureEvents each(picture);
        c.Change(picture);
        // Replacing a graphic drops the old one and takes the new one, yet must be reported once.
        // Setting the picture's own graphic also counts as one change, and must not destroy the
        // graphic before it has been copied: the width has to remain 3.
        EXPECT_EQ(each.Changes, 1) << c.Name;
        EXPECT_EQ(picture.Graphic() == nullptr, c.EmptyAfter) << c.Name;
        EXPECT_EQ(picture.Width(), c.EmptyAfter ? 0 : 3) << c.Name;
    }
}

TEST(PictureAssignTest, BitmapReplacesOtherKindsAndProgressPassesThrough) {
    TPicture picture;
    TPictureEvents events(picture);
    TTestGraphic test;
    picture.Assign(&test);
    EXPECT_EQ(picture.Graphic()->ClassName(), "TTestGraphic");
    // The report comes from the picture's own copy, not from the local graphic, so it shows that
    // the picture listens to what it created. The cast relies on the class name checked just
    // above.
    static_cast<TTestGraphic*>(picture.Graphic())->Report("half");
    EXPECT_EQ(events.ProgressMessages, "half");

    // Bitmap replaces a graphic only when it is no kind of bitmap. A descendant of TBitmap is
    // returned as it is, so its class and contents survive the call.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(picture.Graphic()->ClassName(), "TTestGraphic") << "a kind of bitmap is kept";
    EXPECT_EQ(bitmap, picture.Graphic());

    TPicture empty;
    TPictureEvents emptyEvents(empty);
    // Asking an empty picture for its bitmap creates one, which counts as a change. The second
    // call finds it there, returns the same object and raises nothing.
    TBitmap* fresh = empty.Bitmap();
    EXPECT_EQ(fresh->ClassName(), "TBitmap");
    EXPECT_EQ(emptyEvents.Changes, 1);
    EXPECT_EQ(empty.Bitmap(), fresh);
    EXPECT_EQ(emptyEvents.Changes, 1);
}

TEST(PictureDataTest, BitmapRoundTrip) {
    TPicture source;
    Paint(*source.Bitmap(), {"RGBY", "KWZF"});
    source.Bitmap()->SetTransparent(true);
    TRecordingFiler filer;
    // Defining the property writes nothing yet; it hands the filer the reader, the writer and
    // whether there is anything to store.
    source.DefineProperties(filer);
    EXPECT_EQ(filer.Name, "Data");
    EXPECT_TRUE(filer.HasData);

    Classes::TMemoryStream stream;
    filer.Write(stream);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    ASSERT_GT(bytes.size(), 12u);
    // The data starts with the length byte and seven letters, bytes 0 to 7, then the byte count in
    // 8 to 11, then the bitmap file from 12. The hex escape ends at T because that is no hex
    // digit; a class name starting with a letter from A to F would be swallowed by it.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "\x07TBitmap");
    // The count is stored with its lowest byte first and excludes both the class name and its own
    // four bytes, hence the 12 taken off below.
    const std::uint32_t count = bytes[8] | (bytes[9] << 8) | (bytes[10] << 16) | (bytes[11] << 24);
    EXPECT_EQ(count, bytes.size() - 12) << "the count covers the rest of the data";
    EXPECT_EQ(bytes[12], 'B');

    TPicture loaded;
    TPictureEvents events(loaded);
    // Writing left the position at the end, so the stream is rewound before it is read.
    stream.SetPosition(0);
    loaded.ReadData(stream);
    EXPECT_EQ(events.Changes, 1);
    ASSERT_NE(loaded.Graphic(), nullptr);
    EXPECT_EQ(loaded.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(GridOf(*loaded.Bitmap()), (Grid{"RGBY", "KWZF"}));
    // Reading must stop exactly at the end of the data, neither short of it nor beyond.
    EXPECT_EQ(stream.Remaining(), 0);

    TPicture none;
    TRecordingFiler emptyFiler;
    none.DefineProperties(emptyFiler);
    EXPECT_FALSE(emptyFiler.HasData);
}

TEST(PictureDataTest, AGraphicIsLentLinkedBytesOnlyWhenTheDataLiesInThem) {
    // ReadData finds the class by the name in the data, so the kind must be registered before the
    // loads below. The registry is shared by the whole program, which is why the test takes the
    // kind out again at the end.
    TPicture::RegisterFileFormat("linkedtest", "Test bitmaps", &TTestGraphic::StaticClass());
    TPicture source;
    TTestGraphic graphic;
    Paint(graphic, {"RG", "BY"});
    source.SetGraphic(&graphic);
    const std::vector<std::uint8_t> data = DataOf(source);
    struct Case { const char* what; std::function<std::unique_ptr<Classes::TStream>()> open; bool linked; };
    // The same bytes through three kinds of stream; only the one declared to last as long as the
    // program may be reported as linked. The first two streams borrow the vector, which therefore
    // has to outlive them.
    const Case cases[] = {
        {"linked bytes", [&] { return std::make_unique<Classes::TBytesStream>(data.data(), data.size(),
                                                                              Classes::TBytesLifetime::Program); }, true},
        {"lent bytes", [&] { return std::make_unique<Classes::TBytesStream>(data.data(), data.size()); }, false},
        {"a memory stream", [&] {
             auto stream = std::make_unique<Classes::TMemoryStream>();
             stream->WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
             stream->SetPosition(0);
             return stream;
         }, false},
    };
    for (const Case& c : cases) {
        // Preset to the opposite of the expected answer, so that a load which never reaches
        // TTestGraphic fails instead of passing on a value left by the case before.
        TTestGraphic::LastLoadLinked = !c.linked;
        TPicture loaded;
        // The stream is a temporary that is gone after this statement, so the grid below is read
        // from the picture without it.
        loaded.ReadData(*c.open());
        EXPECT_EQ(TTestGraphic::LastLoadLinked, c.linked) << c.what;
        EXPECT_EQ(GridOf(*loaded.Bitmap()), (Grid{"RG", "BY"})) << c.what;
    }
    // Later tests expect TTestGraphic to be unknown until they register it themselves.
    TPicture::UnregisterGraphicClass(&TTestGraphic::StaticClass());
}

TEST(PictureDataTest, UnknownKindLeavesThePictureEmpty) {
    std::vector<std::uint8_t> data = ClassNameBytes("TNoSuchGraphic");
    // A count of 4, lowest byte first, and the four bytes it covers. The count is what allows a
    // reader to step over a graphic it has no class for.
    data.insert(data.end(), {4, 0, 0, 0, 1, 2, 3, 4});
    TPicture picture;
    // The picture starts out filled, so finding it empty afterwards shows that the unknown kind
    // cleared it and did not just leave it alone.
    Paint(*picture.Bitmap(), {"RG"});
    Classes::TMemoryStream stream(data);
    EXPECT_NO_THROW(picture.ReadData(stream));
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(stream.Remaining(), 0) << "the unknown data is skipped";
}

TEST(PictureDataTest, CountsBeyondTheDataAreReadErrors) {
    TPicture good;
    Paint(*good.Bitmap(), {"RG"});
    const std::vector<std::uint8_t> valid = DataOf(good);

    std::vector<std::uint8_t> longCount = valid;
    // Raising the two low bytes makes the count at least 65535, while the data holds only a tiny
    // bitmap.
    longCount[8] = 0xFF;  // the bitmap's byte count now claims far more than follows
    longCount[9] = 0xFF;
    // The length byte promises 200 letters and only two follow.
    std::vector<std::uint8_t> longName = {200, 'T', 'B'};
    // Ten bytes are the eight of the class name and two of the four that make up the count.
    std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + 10);
    std::vector<std::uint8_t> brokenFile = ClassNameBytes("TBitmap");
    // The count of 4 is right here, so the failure comes from the bitmap loader, which finds its
    // signature and then no usable header.
    brokenFile.insert(brokenFile.end(), {4, 0, 0, 0, 'B', 'M', 0, 0});

    const struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
        const char* MessagePart;
    } cases[] = {
        {"byte count", longCount, "bytes"},
        {"class name length", longName, "bytes"},
        {"count itself cut short", truncated, "offset"},
        {"broken bitmap file", brokenFile, "Bitmap"},
    };
    for (const auto& c : cases) {
        TPicture picture;
        // Filled with other pixels than the data holds, so the check after the failure can tell
        // the old picture from a partly loaded one.
        Paint(*picture.Bitmap(), {"KW"});
        Classes::TMemoryStream stream(c.Data);
        // Counts that run past the data raise a read error and a malformed bitmap raises an
        // invalid graphic error. Either is accepted, but the message must contain the part named
        // by the case.
        try {
            picture.ReadData(stream);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const Sysutils::EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos) << c.Name << ": " << e.what();
        } catch (const Sysutils::EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos) << c.Name << ": " << e.what();
        }
        EXPECT_EQ(GridOf(*picture.Bitmap()), (Grid{"KW"})) << c.Name << ": a failed read leaves the picture as it was";
    }
}

TEST(PictureRegistryTest, FindsByClassNameAndExtensionMostRecentFirst) {
    EXPECT_EQ(TPicture::FindGraphicClass("TBitmap"), &TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClass("tbitmap"), nullptr) << "class names compare exactly";
    EXPECT_EQ(TPicture::GraphicClassForExtension("bmp"), &TBitmap::StaticClass());
    // Extensions match with or without the leading dot and in either case, unlike the class names
    // above.
    EXPECT_EQ(TPicture::GraphicClassForExtension(".BMP"), &TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClass("TTestGraphic"), nullptr);

    TPicture::RegisterFileFormat("bmp", "Test bitmaps", &TTestGraphic::StaticClass());
    // Both classes are now registered for bmp, and the one added last is chosen. The earlier entry
    // is hidden, not replaced: it comes back once the later one is removed below.
    EXPECT_EQ(TPicture::GraphicClassForExtension("bmp"), &TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClass("TTestGraphic"), &TTestGraphic::StaticClass());

    // A stored TTestGraphic reads back as one.
    TPicture picture;
    TTestGraphic test;
    Paint(test, {"RGB"});
    picture.Assign(&test);
    Classes::TMemoryStream stream;
    picture.WriteData(stream);
    stream.SetPosition(0);
    TPicture loaded;
    loaded.ReadData(stream);
    ASSERT_NE(loaded.Graphic(), nullptr);
    EXPECT_EQ(loaded.Graphic()->ClassName(), "TTestGraphic");

    TPicture::UnregisterGraphicClass(&TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::GraphicClassForExtension("bmp"), &TBitmap::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClass("TTestGraphic"), nullptr);
}

namespace {
// A 3 x 2 bitmap saved under the name given, in the build folder: its path.
std::string SavedBitmap(const std::string& name) {
    // The name is used as given while the content is always a bitmap, so a caller can ask for a
    // misleading extension. The caller also has to delete the file.
    const std::string path = std::string(ZAQ_BINARY_DIR) + "/" + name;
    TPicture source;
    Paint(*source.Bitmap(), {"RGB", "KWF"});
    source.SaveToFile(path);
    return path;
}

// Loading it into a picture changes the picture once and gives the bitmap back.
void ExpectLoadsTheSavedBitmap(const std::function<void(TPicture&)>& load) {
    TPicture loaded;
    // Attached before the load, so that everything the load raises is counted.
    TPictureEvents events(loaded);
    load(loaded);
    EXPECT_EQ(events.Changes, 1);
    ASSERT_NE(loaded.Graphic(), nullptr);
    EXPECT_EQ(loaded.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(GridOf(*loaded.Bitmap()), (Grid{"RGB", "KWF"}));
}
}  // namespace

TEST(PictureFileTest, LoadsByExtension) {
    const std::string path = SavedBitmap("picture_test_glyph.bmp");
    ExpectLoadsTheSavedBitmap([&](TPicture& loaded) { loaded.LoadFromFile(path); });
    TPicture loaded;
    loaded.LoadFromFile(path);
    std::remove(path.c_str());

    // No class is registered for this extension, so the load fails over the kind; the next line
    // has a known extension but no file, and fails on opening the stream instead.
    EXPECT_THROW(loaded.LoadFromFile(std::string(ZAQ_BINARY_DIR) + "/picture.unknownkind"), Sysutils::EInvalidGraphic);
    EXPECT_THROW(loaded.LoadFromFile(std::string(ZAQ_BINARY_DIR) + "/no_such_picture.bmp"), Sysutils::EStreamError);
    // The file is already deleted, so the width can only come from the picture loaded before the
    // two failures.
    EXPECT_EQ(loaded.Width(), 3) << "a failed load leaves the picture as it was";
}

TEST(PictureRegistryTest, FindsTheKindOfAFileFromItsFirstBytes) {
    using Head = std::vector<std::uint8_t>;
    // The first bytes of files and the class each must give. Signatures have to be complete: the
    // eight bytes starting with 0x89 'Z' give a class, but seven of them give none, and GIF is
    // accepted as 87a or 89a but not 90a. Input shorter than a signature, even empty, must give
    // none and not be read past its end.
    const struct {
        Head Bytes;
        const char* ClassName;  // "" for none
    } cases[] = {
        {{'B', 'M', 0x36, 0, 0, 0}, "TBitmap"},
        {{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, "TJPEGImage"},
        {{'G', 'I', 'F', '8', '9', 'a', 1, 0}, "TGIFImage"},
        {{'G', 'I', 'F', '8', '7', 'a', 1, 0}, "TGIFImage"},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, "TPngImage"},
        {{0, 0, 1, 0, 1, 0, 32, 32}, "TIcon"},
        {{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, "TMetafile"},
        {{0x89, 'Z', 'M', 'S', '\r', '\n', 0x1A, '\n', 1, 0}, "TMultiScaleImage"},
        {{0x89, 'Z', 'M', 'S', '\r', '\n', 0x1A}, ""},
        {{0, 0, 1, 0, 0, 0}, ""},  // an icon directory of no images
        {{'B'}, ""},
        {{'G', 'I', 'F', '9', '0', 'a'}, ""},
        {{'h', 'e', 'l', 'l', 'o'}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const TGraphicClass cls = TPicture::GraphicClassForContent(c.Bytes);
        // No class comes back as a null pointer, which is turned into an empty name to match the
        // table.
        EXPECT_EQ(cls ? cls->ClassName() : std::string(), c.ClassName) << c.ClassName;
    }
}

TEST(PictureFileTest, LoadsByContentWhateverTheNameAndRefusesAFileOfNoKindNamingIt) {
    // Bitmap content under a png name: loading it as TBitmap shows that the bytes decide and not
    // the extension.
    const std::string misnamed = SavedBitmap("picture_test_bitmap.png");
    ExpectLoadsTheSavedBitmap([&](TPicture& loaded) { loaded.LoadFromFileByContent(misnamed); });
    TPicture loaded;
    loaded.LoadFromFileByContent(misnamed);

    const std::string text = std::string(ZAQ_BINARY_DIR) + "/picture_test_notes.bmp";
    { std::FILE* file = std::fopen(text.c_str(), "wb"); std::fputs("not a picture", file); std::fclose(file); }
    // The opposite case, a bmp name with plain text inside. The message must name the file and
    // also list the kinds that can be loaded, of which "Bitmaps" is checked.
    try {
        loaded.LoadFromFileByContent(text);
        ADD_FAILURE() << "a text file was taken for a picture";
    } catch (const Sysutils::EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find(text + " is not a picture"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bitmaps"), std::string::npos) << e.what();
    }
    EXPECT_EQ(loaded.Width(), 3) << "a failed load leaves the picture as it was";
    // A file that starts like a kind but is broken says which file and which kind.
    { std::FILE* file = std::fopen(text.c_str(), "wb"); std::fputs("BM broken", file); std::fclose(file); }
    // The leading "BM" is enough to choose TBitmap, so this failure comes from the loader. The
    // base exception is caught because the check concerns only the message, which must put the
    // file and the class in front of the loader's own words.
    try {
        loaded.LoadFromFileByContent(text);
        ADD_FAILURE() << "a broken bitmap was taken";
    } catch (const Sysutils::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot load " + text + " as a TBitmap: "), std::string::npos) << e.what();
    }
    // Checked again because this attempt got as far as choosing a class and starting to load, and
    // still may not disturb the picture.
    EXPECT_EQ(loaded.Width(), 3);
    std::remove(misnamed.c_str());
    std::remove(text.c_str());
}
