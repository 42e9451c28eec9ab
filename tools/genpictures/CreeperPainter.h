// Grows red creeper vines (Boston-ivy style leaves) over an existing picture, with soft shadows.
#pragma once

#include "Canvas.h"

#include <cstdint>

void paintCreepers(Canvas& canvas, uint32_t seed);
