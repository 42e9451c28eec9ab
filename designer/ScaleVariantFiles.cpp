// Gathering a picture's variants for several scales from files named NAME@<scale>x.
#include "ScaleVariantFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/TextCase.h"
#include "vcl/formats/MultiScaleCodec.h"
#include "vcl/graphics/DeviceScale.h"

namespace Designer {

namespace {

namespace fs = std::filesystem;

// Scales are held as whole numerators over this, so that 2 and 2.0 in file names come out equal
// and can be caught as one scale given twice.
constexpr int Denominator = Graphics::TDeviceScale::Denominator;

struct TVariantName {
    std::string Picture;     // NAME
    int ScaleNumerator = 0;  // over Denominator
};

// "2", "1.5", "1.25": a scale written in a file name, in 960ths; 0 when it is no number.
int ScaleNumeratorOf(const std::string& text) {
    double factor = 0;
    // from_chars takes a dot as the decimal point whatever the locale is, which suits file names.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor, std::chars_format::fixed);
    // The number must use up the whole text: "2b" stops at the b and counts as no number.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    // Adding a half rounds to the nearest 960th: 1.333 gives 1279.68, kept as 1280.
    return static_cast<int>(factor * Denominator + 0.5);
}

// NAME.ext is 1x; NAME@<number>x.ext is that scale. A suffix that is no number belongs to the name.
TVariantName VariantNameOf(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    const std::size_t at = stem.rfind('@');
    // After the last @ there must be at least one character and then the x, hence at + 3; "a@x" is
    // a plain name at 1x.
    if (at == std::string::npos || stem.size() < at + 3 || stem.back() != 'x') return {stem, Denominator};
    const int numerator = ScaleNumeratorOf(stem.substr(at + 1, stem.size() - at - 2));
    if (numerator == 0) return {stem, Denominator};
    // A readable number out of range is an error and not part of the name: 0.5x gives 480, below
    // 960, and raises.
    if (numerator < Denominator || numerator > 4 * Denominator)
        throw Sysutils::EInvalidGraphic(path + " names a scale of " + stem.substr(at + 1) +
                                        ", where variants are from 1x to 4x");
    return {stem.substr(0, at), numerator};
}

bool IsVariantFile(const fs::directory_entry& entry) {
    // Lower-cased first, so that NAME.PNG is taken as well.
    const std::string extension = Sysutils::LowerCase(entry.path().extension().string());
    return entry.is_regular_file() && (extension == ".png" || extension == ".bmp");
}

std::vector<std::string> FilesOfFolder(const std::string& folder) {
    std::vector<std::string> files;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (IsVariantFile(entry)) files.push_back(entry.path().string());
    } catch (const fs::filesystem_error& error) {
        // This also catches what is_regular_file raises for a single entry, so one unreadable
        // entry fails the whole folder.
        throw Sysutils::EInvalidGraphic("Cannot read the folder " + folder + ": " + error.code().message());
    }
    // A directory is listed in no set order; sorting makes the result and the error messages the
    // same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string NamesOf(const std::map<std::string, int>& pictures) {
    std::string names;
    for (const auto& [name, count] : pictures) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

TScaleVariantFiles::TScaleVariantFiles(std::vector<TFile> files) : FFiles(std::move(files)) {
    std::stable_sort(FFiles.begin(), FFiles.end(),
                     [](const TFile& a, const TFile& b) { return a.ScaleNumerator < b.ScaleNumerator; });
    for (std::size_t i = 1; i < FFiles.size(); ++i)
        if (FFiles[i].ScaleNumerator == FFiles[i - 1].ScaleNumerator)
            throw Sysutils::EInvalidGraphic(FFiles[i - 1].Path + " and " + FFiles[i].Path + " are both the " +
                                            Graphics::ScaleVariantName(FFiles[i].ScaleNumerator) + " variant");
}

TScaleVariantFiles TScaleVariantFiles::InFolder(const std::string& folder) {
    std::vector<TFile> files;
    std::map<std::string, int> pictures;
    for (const std::string& path : FilesOfFolder(folder)) {
        const TVariantName name = VariantNameOf(path);
        files.push_back({name.ScaleNumerator, path});
        // The key leaves out the extension, so a.png and a.bmp count as one picture here; the
        // constructor then refuses them as two 1x variants.
        ++pictures[name.Picture];
    }
    if (files.empty())
        throw Sysutils::EInvalidGraphic("The folder " + folder +
                                        " holds no picture: it needs NAME.png (1x) and NAME@2x.png, NAME@1.5x.png "
                                        "... (PNG or BMP files)");
    if (pictures.size() > 1)
        throw Sysutils::EInvalidGraphic("The folder " + folder + " holds the variants of " +
                                        std::to_string(pictures.size()) + " pictures (" + NamesOf(pictures) +
                                        "); it may hold one picture's, or list the files as @a.png,a@2x.png");
    return TScaleVariantFiles(std::move(files));
}

TScaleVariantFiles TScaleVariantFiles::Listed(const std::string& list) {
    std::vector<TFile> files;
    // The bound is <= so that a trailing comma gets one more round: "a.png," reaches start 6 with
    // size 6 and raises for the empty name, as an empty list does.
    for (std::size_t start = 0; start <= list.size();) {
        // With no comma left, find gives npos, and min turns it into the end of the list.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string path = list.substr(start, comma - start);
        if (path.empty()) throw Sysutils::EInvalidGraphic("The list of variant files " + list + " has an empty name");
        // Only the scale is taken from the name; unlike a folder's files, listed ones may differ
        // in NAME.
        files.push_back({VariantNameOf(path).ScaleNumerator, path});
        start = comma + 1;
    }
    return TScaleVariantFiles(std::move(files));
}

std::unique_ptr<Graphics::TMultiScaleImage> TScaleVariantFiles::Load() const {
    auto image = std::make_unique<Graphics::TMultiScaleImage>();
    for (const TFile& file : FFiles) {
        // A file that cannot be read says which itself.
        const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(file.Path);
        try {
            image->AddVariantFile(
                Graphics::TDeviceScale::OfFactor(static_cast<double>(file.ScaleNumerator) / Denominator), bytes);
        } catch (Sysutils::Exception& error) {
            // The message is changed in place and the same exception raised again, so callers
            // still see its own type.
            error.SetMessage(file.Path + ": " + error.Message());
            throw;
        }
    }
    return image;
}

}  // namespace Designer
