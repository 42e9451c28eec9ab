// Paints a weathered rubble stone wall lit from the upper left (background of the demo window).
#pragma once

#include "Canvas.h"

#include <cstdint>

Canvas paintStoneWall(int width, int height, uint32_t seed);
