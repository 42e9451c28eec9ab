// The files of one picture drawn for several display scales, named as toolkits name them:
// NAME.png for 1x, NAME@2x.png, NAME@1.5x.png ... (PNG or BMP, any scale from 1x to 4x), gathered
// from a folder or from a list, and made into one multi-scale picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/formats/MultiScaleImage.h"

namespace Designer {

class TScaleVariantFiles {
public:
    // The .png and .bmp files of the folder, which must all be variants of one NAME; other files
    // are passed over. EInvalidGraphic when there are none, or of more than one picture, or two
    // for one scale.
    static TScaleVariantFiles InFolder(const std::string& folder);
    // The comma-separated files, each at the scale its name gives.
    static TScaleVariantFiles Listed(const std::string& list);

    // One picture with each file as the variant of its scale. EInvalidGraphic (or the file's own
    // error) naming the file that does not load or does not fit the others.
    std::unique_ptr<Graphics::TMultiScaleImage> Load() const;

private:
    struct TFile {
        int ScaleNumerator;
        std::string Path;
    };

    explicit TScaleVariantFiles(std::vector<TFile> files);

    std::vector<TFile> FFiles;  // by rising scale
};

}  // namespace Designer
