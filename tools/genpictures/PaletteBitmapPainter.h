// The 24x24 component palette bitmap: a light green OK button with a blue badge on the system grey.
#pragma once

#include "IndexedImage.h"

IndexedImage paintPaletteBitmap();
