// The colour scheme switched for a while and switched back however the while ends. A switch tells
// every form of the change, so none is made to the scheme already in use.
#pragma once

#include "vcl/graphics/Color.h"

namespace Designer {

class TSchemeSwitch {
public:
    TSchemeSwitch() : FBefore(Graphics::CurrentColorScheme()) {}
    explicit TSchemeSwitch(Graphics::TColorScheme scheme) : TSchemeSwitch() { To(scheme); }
    ~TSchemeSwitch() { To(FBefore); }
    TSchemeSwitch(const TSchemeSwitch&) = delete;
    TSchemeSwitch& operator=(const TSchemeSwitch&) = delete;

    static void To(Graphics::TColorScheme scheme) {
        if (Graphics::CurrentColorScheme() != scheme) Graphics::SetColorScheme(scheme);
    }

private:
    Graphics::TColorScheme FBefore;
};

}  // namespace Designer
