// Grey granite surface with a bright burst of light in the middle (the hover picture of the large button).
#pragma once

#include "Canvas.h"

#include <cstdint>

Canvas paintLightBurst(int width, int height, uint32_t seed);
