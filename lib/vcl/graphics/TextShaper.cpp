// The text engine's shaper: grapheme clusters, a face for each, bidirectional levels, runs, and
// HarfBuzz for the runs that need it.
#include "vcl/graphics/TextShaper.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "vcl/graphics/BidiLevels.h"
#include "vcl/graphics/FontCache.h"
#include "vcl/graphics/HarfBuzzFonts.h"

namespace Graphics {

namespace {

// Covers U+0000 to U+001F and U+007F. Every later step asks this, because a control joins no
// cluster, gets no fallback face and makes a run of its own.
bool IsControl(char32_t ch) { return ch < 0x20 || ch == 0x7F; }

bool Within(char32_t ch, char32_t first, char32_t last) { return ch >= first && ch <= last; }

constexpr char32_t ZeroWidthJoiner = 0x200D;

bool IsVariationSelector(char32_t ch) { return Within(ch, 0xFE00, 0xFE0F) || Within(ch, 0xE0100, 0xE01EF); }
bool IsEmojiModifier(char32_t ch) { return Within(ch, 0x1F3FB, 0x1F3FF); }
bool IsTag(char32_t ch) { return Within(ch, 0xE0020, 0xE007F); }
bool IsRegionalIndicator(char32_t ch) { return Within(ch, 0x1F1E6, 0x1F1FF); }
// A wide net that takes in arrows and symbols as well as emoji; Graphemes asks it solely about the
// character right after a zero-width joiner.
bool IsPictographic(char32_t ch) { return Within(ch, 0x2190, 0x2BFF) || Within(ch, 0x1F000, 0x1FAFF); }

// Characters a face need not have for a cluster to be drawn from it: they only steer shaping.
bool IsIgnorable(char32_t ch) {
    return Within(ch, 0x200B, 0x200F) || Within(ch, 0x2060, 0x206F) || IsVariationSelector(ch) || IsTag(ch);
}

// Conjoining Hangul jamo: leading consonants, vowels and trailing consonants compose a syllable.
bool IsLeadingJamo(char32_t ch) { return Within(ch, 0x1100, 0x115F) || Within(ch, 0xA960, 0xA97F); }
bool IsVowelJamo(char32_t ch) { return Within(ch, 0x1160, 0x11A7) || Within(ch, 0xD7B0, 0xD7C6); }
bool IsTrailingJamo(char32_t ch) { return Within(ch, 0x11A8, 0x11FF) || Within(ch, 0xD7CB, 0xD7FB); }
bool IsSyllable(char32_t ch) { return Within(ch, 0xAC00, 0xD7A3); }
// Precomposed syllables come in blocks of 28 per leading consonant and vowel, the first without a
// trailing consonant: U+AC00 gives remainder 0 and true, U+AC01 gives 1 and false, U+AC1C (offset
// 28) gives true again.
bool HasNoTrailingConsonant(char32_t syllable) { return (syllable - 0xAC00) % 28 == 0; }

// Whether ch continues the syllable that previous belongs to. A vowel may follow a precomposed
// syllable only while its trailing slot is free; a trailing consonant may follow either kind.
bool JamoJoins(char32_t previous, char32_t ch) {
    if (IsLeadingJamo(ch)) return IsLeadingJamo(previous);
    if (IsVowelJamo(ch))
        return IsLeadingJamo(previous) || IsVowelJamo(previous) ||
               (IsSyllable(previous) && HasNoTrailingConsonant(previous));
    if (IsTrailingJamo(ch)) return IsVowelJamo(previous) || IsTrailingJamo(previous) || IsSyllable(previous);
    return false;
}

bool IsMark(hb_unicode_general_category_t category) {
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// A base in the U+1F000 block counts by itself. Any other needs U+FE0F or a skin tone modifier
// later in its cluster, so U+2764 alone is text but U+2764 U+FE0F is emoji.
bool IsEmojiPresentation(const std::vector<char32_t>& codes, int start, int end) {
    const char32_t base = codes[static_cast<std::size_t>(start)];
    if (Within(base, 0x1F000, 0x1FAFF)) return true;
    for (int i = start + 1; i < end; ++i)
        if (codes[static_cast<std::size_t>(i)] == 0xFE0F || IsEmojiModifier(codes[static_cast<std::size_t>(i)]))
            return true;
    return false;
}

// Glyph index 0 means the face lacks the character. Ignorable characters are skipped, or a joiner
// or variation selector would rule out a face that can draw the rest.
bool HasAll(const TFontFace& face, const std::vector<char32_t>& codes, int start, int end) {
    for (int i = start; i < end; ++i) {
        const char32_t ch = codes[static_cast<std::size_t>(i)];
        if (!IsIgnorable(ch) && face.GlyphIndex(ch) == 0) return false;
    }
    return true;
}

bool IsUnresolvedScript(unsigned script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Scripts the platform draws without kerning or ligatures; shaping them keeps to that.
bool KeepsPlainSpacing(unsigned script) {
    // Common and inherited are listed so that a run whose script stayed unresolved, such as digits
    // alone, also keeps plain spacing.
    switch (script) {
        case HB_SCRIPT_LATIN: case HB_SCRIPT_GREEK: case HB_SCRIPT_CYRILLIC: case HB_SCRIPT_COMMON:
        case HB_SCRIPT_INHERITED: case HB_SCRIPT_HAN: case HB_SCRIPT_HIRAGANA: case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL: return true;
        default: return false;
    }
}

// Value 0 switches a feature off, and the range 0 to ~0u covers the whole buffer. ShapeRun passes
// the number of entries as a literal 3, so adding or removing one means changing it there too.
constexpr hb_feature_t PlainSpacing[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u},
    {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
    {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u},
};

// 1/64 pixels to whole pixels, halves rounded up.
int Pixels(std::int64_t sixtyFourths) { return static_cast<int>((sixtyFourths + 32) >> 6); }

// A glyph without a bitmap, such as a space, still advances the pen but reports no ink. Otherwise
// InkRight is exclusive: Left -1 and Width 6 give ink from -1 up to 5.
TCharMetrics MetricsOf(const TGlyph& glyph) {
    if (glyph.Width == 0 || glyph.Height == 0) return {glyph.Advance, 0, 0};
    return {glyph.Advance, glyph.Left, glyph.Left + glyph.Width};
}

}  // namespace

// True for characters that can be drawn one glyph each with no shaping. The gaps between the
// ranges matter: they leave out combining marks (U+0300, U+20D0, U+3099), joiners and directional
// controls (U+200B to U+200F, U+202A to U+202E) and the right-to-left scripts. Control characters
// below U+0020 count as simple, so a tab does not force the long path.
bool TTextShaper::IsSimple(char32_t ch) {
    if (ch < 0x300) return true;
    return Within(ch, 0x370, 0x482) || Within(ch, 0x48A, 0x52F) || Within(ch, 0x1E00, 0x1FFF) ||
           Within(ch, 0x2000, 0x200A) || Within(ch, 0x2010, 0x2029) || Within(ch, 0x202F, 0x205F) ||
           Within(ch, 0x2070, 0x20CF) || Within(ch, 0x2100, 0x2BFF) || Within(ch, 0x3000, 0x3029) ||
           Within(ch, 0x3030, 0x3098) || Within(ch, 0x309B, 0x9FFF) || Within(ch, 0xA000, 0xA4CF) ||
           Within(ch, 0xAC00, 0xD7A3) || Within(ch, 0xF900, 0xFAFF) || Within(ch, 0xFF00, 0xFFEF) ||
           Within(ch, 0xFFF9, 0xFFFD);
}

// Simple left-to-right text goes straight to AddSimple. Otherwise the paragraph is cut into
// graphemes, each gets a level, a face and a script, equal neighbours are gathered into runs, and
// each run goes to AddSimple or ShapeRun. Runs are handled in logical order, which keeps the
// appended clusters in the order TTextLayout expects.
void TTextShaper::ShapeParagraph(const std::vector<TLayoutChar>& chars, int start, int end, bool rightToLeft,
                                 std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs) {
    const bool allSimple = std::all_of(chars.begin() + start, chars.begin() + end,
                                       [](const TLayoutChar& ch) { return IsSimple(ch.Code); });
    // A right-to-left base direction needs levels even when every character is simple. On this
    // path each character is its own cluster, which is what TTextLayout::Continue depends on; an
    // empty paragraph appends nothing.
    if (allSimple && !rightToLeft) {
        clusters.reserve(clusters.size() + static_cast<std::size_t>(end - start));
        glyphs.reserve(glyphs.size() + static_cast<std::size_t>(end - start));
        AddSimple(chars, start, end, 0, clusters, glyphs);
        return;
    }
    // Opened at the first paragraph that needs it. If it stays null, the steps below still work,
    // with every run drawn by AddSimple, and the next such paragraph tries again.
    if (!FFonts) FFonts = FOpenFonts();
    // Graphemes and runs index into this copy, which starts at 0 for the paragraph; start is added
    // back wherever a position in chars is needed. With start 10, a grapheme at 3 is chars[13].
    std::vector<char32_t> codes;
    codes.reserve(static_cast<std::size_t>(end - start));
    for (int i = start; i < end; ++i)
        codes.push_back(chars[i].Code);
    const std::vector<int> levels = BidiLevels(codes, rightToLeft);
    std::vector<TGrapheme> graphemes = Graphemes(codes);
    for (TGrapheme& grapheme : graphemes) {
        // A grapheme takes the level of its first character, so a base and its marks cannot end up
        // in runs of different direction.
        grapheme.Level = levels[static_cast<std::size_t>(grapheme.Start)];
        ChooseFace(codes, grapheme);
    }
    // Must come before Runs, which compares scripts as well as the levels and faces set above.
    ResolveScripts(codes, graphemes);
    for (const TRun& run : Runs(codes, graphemes)) {
        const TGrapheme& first = graphemes[static_cast<std::size_t>(run.Start)];
        const TGrapheme& last = graphemes[static_cast<std::size_t>(run.End - 1)];
        const bool simple = std::all_of(graphemes.begin() + run.Start, graphemes.begin() + run.End,
                                        [](const TGrapheme& g) { return g.Simple; });
        // Simple text at an even level needs no shaping. At an odd level even simple text is
        // shaped, since brackets have to be mirrored, which HarfBuzz does for right-to-left runs.
        if (!FFonts || IsControl(codes[static_cast<std::size_t>(first.Start)]) || (simple && first.Level % 2 == 0))
            AddSimple(chars, start + first.Start, start + last.End, first.Level, clusters, glyphs);
        else
            ShapeRun(chars, codes, graphemes, run, start, clusters, glyphs);
    }
}

// A glyph per character, measured by its own advance: the platform's drawing of simple scripts.
// Tabs take a space's room and, like other control characters, draw nothing.
void TTextShaper::AddSimple(const std::vector<TLayoutChar>& chars, int start, int end, int level,
                            std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs) {
    for (int i = start; i < end; ++i) {
        const char32_t code = chars[i].Code;
        // Taken before any glyph is added, so a tab or other control gets an empty glyph range at
        // the current end of the list.
        const int glyphStart = static_cast<int>(glyphs.size());
        TCharMetrics metrics;
        if (code == U'\t')
            metrics = MetricsOf(FCache.GlyphFor(FFont, U' '));
        else if (!IsControl(code)) {
            // The source is looked up for each character, not taken from the run, so neighbours in
            // one call may come from different faces.
            const TGlyphSource& source = FCache.SourceFor(FFont, code);
            const TGlyph& glyph = source.Face->Glyph(source.Index, source.SynthBold, source.SynthItalic);
            metrics = MetricsOf(glyph);
            // The layout keeps a pointer to the glyph, so the glyph must stay at its address for
            // as long as the layout is drawn.
            glyphs.push_back({&glyph, 0, 0, source.Index});
        }
        clusters.push_back({i, i + 1, glyphStart, static_cast<int>(glyphs.size()), metrics, level, chars[i].Accelerator});
    }
}

// Extended grapheme clusters, close to the Unicode rules: marks, joiners, variation selectors,
// emoji modifiers and tags stay with what precedes them, as do the character after a zero-width
// joiner, the second of a pair of regional indicators and conjoining jamo; nothing joins a control.
std::vector<TTextShaper::TGrapheme> TTextShaper::Graphemes(const std::vector<char32_t>& codes) const {
    std::vector<TGrapheme> graphemes;
    // Without the library, marks cannot be recognised by category and start clusters of their own;
    // the other joining rules still hold.
    const THarfBuzz* library = FFonts ? &FFonts->Library() : nullptr;
    hb_unicode_funcs_t* unicode = library ? library->UnicodeFuncsGetDefault() : nullptr;
    // Counts the regional indicators directly before the current character. Of four in a row, the
    // second sees 1 and the fourth sees 3, both odd, so they join and two flags result.
    int pendingIndicators = 0;
    const int count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        const char32_t ch = codes[static_cast<std::size_t>(i)];
        bool joins = false;
        // The test for i > 0 also guarantees that graphemes is not empty when back() is used
        // below.
        if (i > 0 && !IsControl(ch) && !IsControl(codes[static_cast<std::size_t>(i - 1)])) {
            const char32_t previous = codes[static_cast<std::size_t>(i - 1)];
            // After a zero-width joiner only a pictographic character joins by that rule; a letter
            // there starts a new grapheme.
            joins = ch == ZeroWidthJoiner || ch == 0x200C || IsVariationSelector(ch) || IsEmojiModifier(ch) ||
                    IsTag(ch) || (previous == ZeroWidthJoiner && IsPictographic(ch)) || JamoJoins(previous, ch) ||
                    (IsRegionalIndicator(ch) && pendingIndicators % 2 == 1) ||
                    (unicode && IsMark(library->UnicodeGeneralCategory(unicode, ch)));
        }
        pendingIndicators = IsRegionalIndicator(ch) ? pendingIndicators + 1 : 0;
        if (joins) {
            graphemes.back().End = i + 1;
            // One character that is not simple makes the whole grapheme so: "e" is simple, but "e"
            // with U+0301 is not and gets shaped.
            graphemes.back().Simple = graphemes.back().Simple && IsSimple(ch);
        } else {
            // Face, level and script are placeholders here, filled in by ChooseFace,
            // ShapeParagraph and ResolveScripts.
            graphemes.push_back({i, i + 1, nullptr, 0, 0, IsSimple(ch), false, false});
        }
    }
    return graphemes;
}

// The face that has the cluster's base; a colour face first for emoji; the whole cluster from the
// first face that has all of it.
void TTextShaper::ChooseFace(const std::vector<char32_t>& codes, TGrapheme& grapheme) {
    const char32_t base = codes[static_cast<std::size_t>(grapheme.Start)];
    auto take = [&](TFontFace* face, bool synthBold, bool synthItalic) {
        grapheme.Face = face;
        grapheme.SynthBold = synthBold;
        grapheme.SynthItalic = synthItalic;
    };
    // The primary face is the default, so a grapheme has a face on each path out of here,
    // including the early return for controls.
    take(FFont.Primary, FFont.SynthBold, FFont.SynthItalic);
    if (IsControl(base)) return;
    // Only the base is looked for in the emoji face, not the rest of the sequence. The face is
    // used without synthetic bold or italic.
    if (IsEmojiPresentation(codes, grapheme.Start, grapheme.End))
        if (TFontFace* emoji = FCache.EmojiFace(FFont); emoji && emoji->GlyphIndex(base) != 0)
            return take(emoji, false, false);
    const TGlyphSource& own = FCache.SourceFor(FFont, base);
    // The primary face is kept in just one case: the base's own source is another face that lacks
    // part of the cluster while the primary has all of it. When neither has everything, the base's
    // source wins, so at least the base is drawn.
    if (own.Face == FFont.Primary || HasAll(*own.Face, codes, grapheme.Start, grapheme.End) ||
        !HasAll(*FFont.Primary, codes, grapheme.Start, grapheme.End))
        take(own.Face, own.SynthBold, own.SynthItalic);
}

// Characters common to all scripts (spaces, digits, punctuation) and marks take the script of what
// precedes them, or at the start of what follows.
void TTextShaper::ResolveScripts(const std::vector<char32_t>& codes, std::vector<TGrapheme>& graphemes) const {
    // Scripts then keep their equal initial value and do not split runs.
    if (!FFonts) return;
    const THarfBuzz& library = FFonts->Library();
    hb_unicode_funcs_t* unicode = library.UnicodeFuncsGetDefault();
    unsigned previous = HB_SCRIPT_COMMON;
    for (TGrapheme& grapheme : graphemes) {
        const unsigned own = library.UnicodeScript(unicode, codes[static_cast<std::size_t>(grapheme.Start)]);
        // An unresolved grapheme copies its predecessor: in Latin "a", space, "1", all three
        // become Latin. With nothing resolved before it, it becomes common, even if its own script
        // was inherited or unknown.
        grapheme.Script = IsUnresolvedScript(own) ? previous : own;
        previous = grapheme.Script;
    }
    // After the first pass only graphemes ahead of the first real script are still common. Walking
    // backwards gives them that script, so an opening bracket before Hebrew becomes Hebrew. Text
    // with no real script at all stays common.
    unsigned following = HB_SCRIPT_COMMON;
    for (auto g = graphemes.rbegin(); g != graphemes.rend(); ++g) {
        if (g->Script == HB_SCRIPT_COMMON) g->Script = following;
        else following = g->Script;
    }
}

// Graphemes in one run share a level, a face and a script; left to right, simple ones keep to runs
// of their own so that they are drawn as always. Control characters are runs of their own.
std::vector<TTextShaper::TRun> TTextShaper::Runs(const std::vector<char32_t>& codes,
                                                 const std::vector<TGrapheme>& graphemes) const {
    std::vector<TRun> runs;
    const int count = static_cast<int>(graphemes.size());
    auto isControl = [&](const TGrapheme& g) { return IsControl(codes[static_cast<std::size_t>(g.Start)]); };
    for (int i = 0; i < count; ++i) {
        const TGrapheme& g = graphemes[static_cast<std::size_t>(i)];
        if (i > 0) {
            const TGrapheme& previous = graphemes[static_cast<std::size_t>(i - 1)];
            // Everything ShapeRun reads from a run's first grapheme has to be compared here, or
            // later graphemes would be drawn with the wrong face, style, direction or script.
            // Mixing simple and other graphemes is allowed at odd levels because all of them are
            // shaped there.
            const bool joins = previous.Level == g.Level && previous.Face == g.Face && previous.Script == g.Script &&
                               previous.SynthBold == g.SynthBold && previous.SynthItalic == g.SynthItalic &&
                               !isControl(previous) && !isControl(g) &&
                               (g.Level % 2 == 1 || previous.Simple == g.Simple);
            if (joins) {
                runs.back().End = i + 1;
                continue;
            }
        }
        // Runs count graphemes, not characters, and End is exclusive. For "a", "b", a tab and "e"
        // with U+0301 the runs are [0,2), [2,3) and [3,4).
        runs.push_back({i, i + 1});
    }
    return runs;
}

// The run shaped in its paragraph's context (so that letters join across runs), its glyphs grouped
// into clusters, pixel positions rounded from the run's start.
void TTextShaper::ShapeRun(const std::vector<TLayoutChar>& chars, const std::vector<char32_t>& codes,
                           const std::vector<TGrapheme>& graphemes,
                           const TRun& run, int paragraphStart, std::vector<TLayoutCluster>& clusters,
                           std::vector<TLayoutGlyph>& glyphs) {
    const THarfBuzz& library = FFonts->Library();
    const TGrapheme& first = graphemes[static_cast<std::size_t>(run.Start)];
    // The run's range in characters of the paragraph, relative to codes.
    const int runStart = first.Start, runEnd = graphemes[static_cast<std::size_t>(run.End - 1)].End;
    const bool rightToLeft = first.Level % 2 == 1;
    TFontFace& face = *first.Face;
    const bool synthBold = first.SynthBold, synthItalic = first.SynthItalic;

    hb_buffer_t* buffer = FFonts->Buffer();
    static_assert(sizeof(std::uint32_t) == sizeof(char32_t));
    // The whole paragraph is handed over with the run marked as the part to shape. Cluster values
    // therefore come back as indexes into codes, not as offsets from the run's start.
    library.BufferAddUtf32(buffer, reinterpret_cast<const std::uint32_t*>(codes.data()), static_cast<int>(codes.size()),
                           static_cast<unsigned>(runStart), runEnd - runStart);
    library.BufferSetDirection(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    library.BufferSetScript(buffer, static_cast<hb_script_t>(first.Script));
    // Fills in only what is still unset, so direction and script have to be set first; for a
    // common script it would otherwise be left to guess from the text.
    library.BufferGuessSegmentProperties(buffer);
    const bool plain = KeepsPlainSpacing(first.Script);
    library.Shape(FFonts->FontFor(face), buffer, plain ? PlainSpacing : nullptr, plain ? 3 : 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = library.BufferGetGlyphInfos(buffer, &count);
    const hb_glyph_position_t* positions = library.BufferGetGlyphPositions(buffer, &count);

    // Groups of glyphs of one cluster, in visual order.
    std::vector<TLayoutCluster> groups;
    // Kept in 1/64 pixels for the whole run, so rounding errors do not add up. Three advances of
    // 410 put the pen at 410, 820 and 1230, or 6, 13 and 19 pixels, giving advances of 6, 7 and 6;
    // rounding each alone would total 18.
    std::int64_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        // Glyphs that share a cluster value are adjacent, so a change of value starts the next
        // group.
        if (i == 0 || infos[i].cluster != infos[i - 1].cluster) {
            TLayoutCluster group;
            group.CharStart = static_cast<int>(infos[i].cluster);
            group.GlyphStart = static_cast<int>(glyphs.size());
            group.Metrics.InkLeft = Pixels(pen);  // the group's left pen, until its metrics are known
            group.Level = first.Level;
            groups.push_back(group);
        }
        TLayoutCluster& group = groups.back();
        // After shaping, codepoint holds a glyph index in the face, no longer a Unicode character.
        const TGlyph& glyph = face.Glyph(infos[i].codepoint, synthBold, synthItalic);
        glyphs.push_back({&glyph, Pixels(pen + positions[i].x_offset) - group.Metrics.InkLeft,
                          Pixels(positions[i].y_offset), infos[i].codepoint});
        if (glyph.Height > 0) {
            // Rows above the baseline. With an ascent of 12, a glyph raised by 5 whose Top is 9
            // reaches 14, so lines need 2 more rows. The primary face is the measure even when the
            // glyph comes from another, and the maxima only grow here, covering all paragraphs
            // shaped so far.
            const int top = glyphs.back().Y + glyph.Top;
            FReachAbove = std::max(FReachAbove, top - FFont.Primary->Ascent());
            FReachBelow = std::max(FReachBelow, glyph.Height - top - FFont.Primary->Descent());
        }
        pen += positions[i].x_advance;
        // Synthetic bold widens glyphs that move the pen; a mark with no advance adds nothing, so
        // it does not push the following text away.
        if (synthBold && positions[i].x_advance != 0) pen += face.EmboldenStrength();
        group.GlyphEnd = static_cast<int>(glyphs.size());
        group.Metrics.Advance = Pixels(pen) - group.Metrics.InkLeft;
    }
    // Glyphs come out from left to right, so a right-to-left run has its last characters first.
    // Reversing the groups restores logical order, while the glyphs inside each group stay in
    // visual order.
    if (rightToLeft) std::reverse(groups.begin(), groups.end());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TLayoutCluster& group = groups[i];
        // A group runs up to the start of the next, so characters merged into a ligature are
        // covered: starts 0, 1 and 3 with runEnd 5 give [0,1), [1,3) and [3,5). The next group's
        // start is still relative to the paragraph here, because paragraphStart is added to each
        // group only in its own turn.
        group.CharEnd = i + 1 < groups.size() ? groups[i + 1].CharStart : runEnd;
        if (i == 0) group.CharStart = runStart;
        int inkLeft = 0, inkRight = 0;
        // The first inked glyph sets both edges. Starting the minimum from 0 would stretch ink
        // covering 2 to 6 back to 0.
        bool inked = false;
        for (int g = group.GlyphStart; g < group.GlyphEnd; ++g) {
            const TLayoutGlyph& placed = glyphs[static_cast<std::size_t>(g)];
            if (placed.Glyph->Width == 0 || placed.Glyph->Height == 0) continue;
            const int left = placed.X + placed.Glyph->Left, right = left + placed.Glyph->Width;
            inkLeft = inked ? std::min(inkLeft, left) : left;
            inkRight = inked ? std::max(inkRight, right) : right;
            inked = true;
        }
        // Replaces the left pen position stored here during grouping, which the glyph offsets and
        // advance no longer need.
        group.Metrics.InkLeft = inkLeft;
        group.Metrics.InkRight = inkRight;
        group.CharStart += paragraphStart;
        group.CharEnd += paragraphStart;
        // Runs after the shift, since chars is indexed from the start of the caption. One marked
        // character underlines the whole cluster.
        for (int c = group.CharStart; c < group.CharEnd; ++c)
            group.Accelerator = group.Accelerator || chars[static_cast<std::size_t>(c)].Accelerator;
        clusters.push_back(group);
    }
}

}  // namespace Graphics
