// The class library's own components on a designer's palette, on the pages such class libraries
// use: "Standard" for the everyday controls, "Additional" for pictures, figures and layout, "Win32"
// for the common controls (pages, trees). A designer calls it once its registration hook is
// installed, before it loads any package.
#pragma once

namespace Stdctrls {

// The description a designer shows for the class library's entries.
inline constexpr const char* ClassLibraryDescription = "ZAQ class library";

// Registers each page's classes through Classes::RegisterComponents, in palette order.
void RegisterStandardComponents();

}  // namespace Stdctrls
