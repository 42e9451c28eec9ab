// A bouquet in a glazed blue vase on a pure white ground (normal picture of the large button).
#pragma once

#include "Canvas.h"

#include <cstdint>

Canvas paintFlowerVase(int width, int height, uint32_t seed);
