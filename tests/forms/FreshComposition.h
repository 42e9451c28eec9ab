// Checks a window's pixels against what painting it afresh gives, kept looks set aside.
#pragma once

#include <gtest/gtest.h>

#include "vcl/controls/KeptLooks.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/PixelImage.h"

namespace Testing {

inline ::testing::AssertionResult IsFreshComposition(const Graphics::TPixelImage& shown, Forms::TCustomForm& form) {
    Graphics::TPixelImage fresh(shown.Width(), shown.Height());
    const Controls::TKeptLooks::TFreshPainting noLooks;
    form.PaintTo(fresh, {0, 0}, form.ClientRect());
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.Pixel(x, y) != fresh.Pixel(x, y))
                return ::testing::AssertionFailure() << "differs at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace Testing
