// The demo program's 32x32 16-colour icon: a glossy green button with a mouse arrow.
#pragma once

#include "IndexedImage.h"

#include <vector>

struct IconImage {
    IndexedImage image;
    std::vector<bool> transparent;
};

IconImage paintIcon();
