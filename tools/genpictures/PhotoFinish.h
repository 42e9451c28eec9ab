// Camera-like finishing touches (vignette, sensor grain) that make painted pictures read as photographs.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <vector>

// Darkens towards the corners; strength is the darkening at the very corner.
void addVignette(Canvas& canvas, float strength);
// Gaussian-ish luminance grain; when mask is given, only where mask[y*w+x] > 0 (scaled by it).
void addGrain(Canvas& canvas, float sigma, uint32_t seed, const std::vector<float>* mask = nullptr);
