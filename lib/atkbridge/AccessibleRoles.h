// The class library's roles and states in ATK's terms.
#pragma once

#include <atk/atk.h>

#include "vcl/controls/AccessibleDescription.h"

namespace Atkbridge {

constexpr unsigned EnabledState = Controls::asEnabled;

AtkRole AtkRoleOf(int role);
// Adds the states the description's bits stand for; a toggle button can always be checked.
void AddAtkStates(AtkStateSet* states, int role, unsigned bits);

}  // namespace Atkbridge
