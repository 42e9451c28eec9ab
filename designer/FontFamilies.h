// The font families installed, as fontconfig lists them, for choosing a font's Name.
#pragma once

#include <string>
#include <vector>

namespace Designer {

// Sorted, each once; read once a run, on first use. Empty when fontconfig answers nothing.
const std::vector<std::string>& InstalledFontFamilies();

}  // namespace Designer
