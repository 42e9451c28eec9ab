// A font: face name, height, style, colour and character set, as the canvas draws text with it.
#pragma once

#include "rtl/Set.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace Graphics {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = System::Set<TFontStyle, TFontStyle::fsBold, TFontStyle::fsStrikeOut>;
using enum TFontStyle;

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, HANGEUL_CHARSET = 129;

struct TFontRequest;

/// A font: face name, height, style, colour and character set, as the canvas draws text with it.
class TFont : public TGraphicsObject {
    ZAQ_DECLARE_CLASS(TFont)
public:
    TFont();

    void Assign(const Classes::TPersistent* source) override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Points at the screen's 96 pixels per inch.
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset value);
    int PixelsPerInch() const { return 96; }

    // What the text engine needs to find the face.
    TFontRequest Request() const;
    bool operator==(const TFont& other) const;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
};

}  // namespace Graphics
