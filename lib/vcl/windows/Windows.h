// The drawing and input calls that controls make directly, over the device context a canvas hands
// out: text, edges, blits with raster operations, image-list drawing, the pointer and capture.
#pragma once

#include <cstdint>

#include "rtl/Rect.h"
#include "vcl/controls/ImageList.h"
#include "vcl/controls/Messages.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/TextEngine.h"

namespace Controls { class TWinControl; }

namespace Windows {

using Types::TPoint;
using Types::TRect;
using HDC = Graphics::HDC;
using HWND = Controls::TWinControl*;
using HIMAGELIST = Imglist::HIMAGELIST;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using BOOL = bool;

using Graphics::DT_BOTTOM;
using Graphics::DT_CALCRECT;
using Graphics::DT_CENTER;
using Graphics::DT_LEFT;
using Graphics::DT_NOCLIP;
using Graphics::DT_NOPREFIX;
using Graphics::DT_RIGHT;
using Graphics::DT_RTLREADING;
using Graphics::DT_SINGLELINE;
using Graphics::DT_TOP;
using Graphics::DT_VCENTER;
using Graphics::DT_WORDBREAK;

constexpr unsigned BDR_RAISEDOUTER = 0x0001, BDR_SUNKENOUTER = 0x0002, BDR_RAISEDINNER = 0x0004,
                   BDR_SUNKENINNER = 0x0008, EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
                   EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x0001, BF_TOP = 0x0002, BF_RIGHT = 0x0004, BF_BOTTOM = 0x0008,
                   BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM, BF_MIDDLE = 0x0800, BF_ADJUST = 0x2000;

constexpr std::uint32_t SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                        SRCINVERT = 0x00660046, PATCOPY = 0x00F00021, BLACKNESS = 0x00000042,
                        WHITENESS = 0x00FF0062;
// Destination := destination xor (source and (brush xor destination)): where the source is white
// the brush is written, where it is black the destination stays.
constexpr std::uint32_t ROP_DSPDxax = 0x00E20746;

constexpr unsigned ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF, CLR_DEFAULT = 0xFF000000;

int DrawTextA(HDC dc, const char* text, int length, TRect* rect, unsigned format);
BOOL DrawEdge(HDC dc, TRect* rect, unsigned edge, unsigned flags);
// Inverts a dotted line along the inside of the rectangle; drawn twice, it is gone.
BOOL DrawFocusRect(HDC dc, const TRect* rect);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, std::uint32_t rop);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, unsigned style);

inline BOOL InflateRect(TRect* rect, int dx, int dy) { return Types::InflateRect(*rect, dx, dy); }
inline BOOL OffsetRect(TRect* rect, int dx, int dy) { return Types::OffsetRect(*rect, dx, dy); }

BOOL GetCursorPos(TPoint* point);
// Negative while the key is held: VK_SHIFT, VK_CONTROL and VK_MENU, as the last input event had them.
short GetKeyState(int virtualKey);
HWND GetCapture();
// Negative while VK_SHIFT, VK_CONTROL or VK_MENU is held, as of the last input event.
short GetKeyState(int virtualKey);
BOOL PostMessageA(HWND window, unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam);

}  // namespace Windows
