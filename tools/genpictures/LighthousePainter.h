// A lighthouse on a headland at dusk, framed in a rounded gilt frame on pure white (hover picture).
#pragma once

#include "Canvas.h"

#include <cstdint>

Canvas paintLighthouse(int width, int height, uint32_t seed);
