// The installed files of the families the class library prefers, found by their packaged paths.
// Asking fontconfig costs its whole configuration on first use (a good part of a program's start-up);
// these few families are known in advance, and every other name still goes to fontconfig.
#pragma once

#include <optional>
#include <string>

#include "vcl/graphics/FontMatcher.h"

namespace Graphics {

/// The installed files of the font families the class library prefers, found without asking fontconfig.
class TKnownFaces {
public:
    // Whether the family (compared without regard to ASCII case) is one this table knows.
    static bool Knows(const std::string& family);
    // The face for the family in the style, when the table knows it and its file is installed.
    static std::optional<TFaceChoice> Find(const std::string& family, bool bold, bool italic);
};

}  // namespace Graphics
