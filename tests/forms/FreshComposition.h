// Checks a window's pixels against what composing it afresh gives, without any shortcut.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vcl/controls/CompositionCheck.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/PixelImage.h"

namespace Testing {

inline ::testing::AssertionResult IsFreshComposition(const Graphics::TPixelImage& shown, Forms::TCustomForm& form) {
    const std::string difference =
        Controls::TCompositionCheck::Difference(form, shown, {{0, 0, shown.Width(), shown.Height()}}, form.DeviceScale());
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

}  // namespace Testing
