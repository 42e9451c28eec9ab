// The display's scale as X11 desktops publish it, the way toolkits read it: GDK_SCALE (a whole
// factor, set by the session or the user) first, else the Xft.dpi resource of the server's resource
// database (RESOURCE_MANAGER on the root window, set by the desktop's settings) over 96.
#pragma once

#include <string_view>

namespace Screens {

// The factor Xft.dpi names in a resource database's text, or 0 when it names none (or one below 96).
double ScaleFromResources(std::string_view resources);
// The factor GDK_SCALE names, or 0 when it is unset or not a whole number from 1 to 4.
double ScaleFromEnvironment(const char* gdkScale);

}  // namespace Screens
