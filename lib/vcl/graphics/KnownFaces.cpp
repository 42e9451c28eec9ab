// The installed files of the families the class library prefers, found by their packaged paths.
#include "vcl/graphics/KnownFaces.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "rtl/TextCase.h"

namespace Graphics {

namespace {

// Where the font packages the project installs put their files.
constexpr const char* FontDirectory = "/usr/share/fonts/truetype/";

// One file of a family: the styles it has of its own; FreeType adds the others.
struct TKnownFile {
    const char* Family;  // lower case
    const char* Path;    // below FontDirectory
    bool Bold;
    bool Italic;
};

// Some packagings name the Korean bold face as a family of its own; it is the same file.
constexpr std::array KnownFiles = {
    TKnownFile{"dejavu sans", "dejavu/DejaVuSans.ttf", false, false},
    TKnownFile{"dejavu sans", "dejavu/DejaVuSans-Bold.ttf", true, false},
    TKnownFile{"dejavu sans", "dejavu/DejaVuSans-Oblique.ttf", false, true},
    TKnownFile{"dejavu sans", "dejavu/DejaVuSans-BoldOblique.ttf", true, true},
    TKnownFile{"nanumgothic", "nanum/NanumGothic.ttf", false, false},
    TKnownFile{"nanumgothic", "nanum/NanumGothicBold.ttf", true, false},
    TKnownFile{"nanumgothic bold", "nanum/NanumGothicBold.ttf", true, false},
    TKnownFile{"nanumgothicbold", "nanum/NanumGothicBold.ttf", true, false},
};

bool Installed(const std::string& file) { return access(file.c_str(), R_OK) == 0; }

// How far a file is from the style asked for: a missing weight costs more than a missing slant, as
// emboldening changes the shapes more than shearing them.
int StyleDistance(const TKnownFile& file, bool bold, bool italic) {
    return (file.Bold != bold ? 2 : 0) + (file.Italic != italic ? 1 : 0);
}

}  // namespace

bool TKnownFaces::Knows(const std::string& family) {
    return std::any_of(KnownFiles.begin(), KnownFiles.end(),
                       [&](const TKnownFile& f) { return Sysutils::SameText(family, f.Family); });
}

std::optional<TFaceChoice> TKnownFaces::Find(const std::string& family, bool bold, bool italic) {
    const TKnownFile* best = nullptr;
    for (const TKnownFile& file : KnownFiles) {
        if (!Sysutils::SameText(family, file.Family) || !Installed(std::string(FontDirectory) + file.Path))
            continue;
        if (!best || StyleDistance(file, bold, italic) < StyleDistance(*best, bold, italic))
            best = &file;
    }
    if (!best)
        return std::nullopt;
    TFaceChoice choice;
    choice.File = std::string(FontDirectory) + best->Path;
    choice.SynthBold = bold && !best->Bold;
    choice.SynthItalic = italic && !best->Italic;
    return choice;
}

}  // namespace Graphics
