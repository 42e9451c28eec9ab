// Colours: the system colour tables of the light and dark schemes, RGB lookup and the colour
// identifiers that form files use.
#include "vcl/graphics/Color.h"

#include <array>
#include <cstdio>
#include <strings.h>

#include "rtl/TypeInfo.h"

namespace Graphics {

namespace {

using TSysColorTable = std::array<std::uint32_t, COLOR_ENDCOLORS>;

constexpr std::uint32_t RGB(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Indexed by the COLOR_* numbers.
constexpr TSysColorTable LightScheme = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop background
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
};

constexpr TSysColorTable DarkScheme = {
    RGB(62, 62, 66),     // scroll bar
    RGB(30, 30, 30),     // desktop background
    RGB(0, 122, 204),    // active caption
    RGB(63, 63, 70),     // inactive caption
    RGB(45, 45, 48),     // menu
    RGB(30, 30, 30),     // window
    RGB(0, 0, 0),        // window frame
    RGB(241, 241, 241),  // menu text
    RGB(241, 241, 241),  // window text
    RGB(255, 255, 255),  // caption text
    RGB(63, 63, 70),     // active border
    RGB(45, 45, 48),     // inactive border
    RGB(37, 37, 38),     // application workspace
    RGB(51, 153, 255),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(45, 45, 48),     // button face
    RGB(28, 28, 30),     // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(241, 241, 241),  // button text
    RGB(153, 153, 153),  // inactive caption text
    RGB(85, 85, 90),     // button highlight
    RGB(15, 15, 15),     // 3D dark shadow
    RGB(62, 62, 66),     // 3D light
    RGB(241, 241, 241),  // info text
    RGB(66, 66, 69),     // info background
};

TSysColorTable CurrentTable = LightScheme;
TColorScheme CurrentScheme = TColorScheme::Light;
TSysColorChangeHook ChangeHook = nullptr;

void NotifySysColorChange() {
    if (ChangeHook) ChangeHook();
}

struct TColorIdent {
    TColor Value;
    const char* Name;
};

// Where two names share a value, the first one is the name written to form files.
constexpr TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"},
    {clNone, "clNone"}, {clDefault, "clDefault"},
};

bool IsSystemColor(TColor color) { return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
    if (color == clNone) return 0x000000;
    if (color == clDefault) return 0xFFFFFF;
    if (IsSystemColor(color)) {
        const std::uint32_t index = static_cast<std::uint32_t>(color) & 0xFFu;
        return index < CurrentTable.size() ? CurrentTable[index] : 0x000000;
    }
    return static_cast<std::uint32_t>(color) & 0xFFFFFFu;
}

void SetColorScheme(TColorScheme scheme) {
    CurrentScheme = scheme;
    CurrentTable = scheme == TColorScheme::Dark ? DarkScheme : LightScheme;
    NotifySysColorChange();
}

TColorScheme CurrentColorScheme() { return CurrentScheme; }

void SetSysColor(int index, std::uint32_t rgb) {
    if (index < 0 || index >= COLOR_ENDCOLORS) return;
    CurrentTable[static_cast<std::size_t>(index)] = rgb & 0xFFFFFFu;
    NotifySysColorChange();
}

void SetSysColorChangeHook(TSysColorChangeHook hook) { ChangeHook = hook; }

bool IdentToColor(const std::string& ident, std::int64_t& color) {
    for (const TColorIdent& entry : ColorIdents)
        if (strcasecmp(entry.Name, ident.c_str()) == 0) {
            color = entry.Value;
            return true;
        }
    return false;
}

bool ColorToIdent(std::int64_t color, std::string& ident) {
    if (color < INT32_MIN || color > UINT32_MAX) return false;
    const TColor value = static_cast<TColor>(static_cast<std::uint32_t>(color));
    for (const TColorIdent& entry : ColorIdents)
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    return false;
}

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident)) return ident;
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

const Typinfo::TTypeInfo* ColorTypeInfo() {
    static const Typinfo::TTypeInfo* type = Typinfo::MakeIdentIntType(
        "TColor", "Graphics", [](const std::string& ident, std::int64_t& value) { return IdentToColor(ident, value); },
        [](std::int64_t value, std::string& ident) { return ColorToIdent(value, ident); });
    return type;
}

}  // namespace Graphics
