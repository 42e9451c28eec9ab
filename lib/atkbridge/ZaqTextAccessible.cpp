// A text-holding control's object: every answer is read from the control's text when asked, in
// characters; only the text last announced is kept, to tell a change by what it removed and inserted.
#include "ZaqTextAccessible.h"

#include <algorithm>
#include <cstring>

#include "BridgeTree.h"

using Atkbridge::NodeText;
using Atkbridge::Tree;

struct _ZaqTextAccessible {
    ZaqControlAccessible parent_instance;
    gchar* Known;  // the text last announced, or null before the first
    TZaqTextPlace KnownPlace;
};

static void zaq_text_accessible_text_init(AtkTextIface* iface);
static void zaq_text_accessible_editable_init(AtkEditableTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(ZaqTextAccessible, zaq_text_accessible, ZAQ_TYPE_CONTROL_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, zaq_text_accessible_text_init)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, zaq_text_accessible_editable_init))

namespace {

TZaqNode NodeOf(gpointer object) { return zaq_control_accessible_get_node(ZAQ_CONTROL_ACCESSIBLE(object)); }

// The text as it is read now ("" for a control gone or holding none), valid until the next call.
const char* Current(gpointer object, TZaqTextPlace* place) {
    *place = {};
    const TZaqNode node = NodeOf(object);
    const char* text = node ? NodeText(node, place) : nullptr;
    return text ? text : "";
}

// The characters of the text, decoded; the caller frees them.
gunichar* Decode(const char* text, glong* count) {
    gunichar* chars = g_utf8_to_ucs4_fast(text, -1, count);
    return chars;
}

gchar* Substring(const char* text, glong start, glong end) {
    const glong count = g_utf8_strlen(text, -1);
    start = std::clamp<glong>(start, 0, count);
    end = end < 0 ? count : std::clamp<glong>(end, start, count);
    const char* from = g_utf8_offset_to_pointer(text, start);
    const char* to = g_utf8_offset_to_pointer(from, end - start);
    return g_strndup(from, static_cast<gsize>(to - from));
}

bool IsWordChar(gunichar c) { return g_unichar_isalnum(c) || c == '_'; }

// The word at offset, else the one before it: [start, end) in characters, empty when there is none.
void WordAt(const gunichar* chars, glong count, glong offset, glong* start, glong* end) {
    glong at = std::clamp<glong>(offset, 0, count);
    if (at == count || !IsWordChar(chars[at]))
        while (at > 0 && !IsWordChar(chars[at - 1])) --at;
    if (at < count && IsWordChar(chars[at])) {
        *start = at;
    } else if (at > 0 && IsWordChar(chars[at - 1])) {
        *start = --at;
    } else {
        *start = *end = std::clamp<glong>(offset, 0, count);
        return;
    }
    while (*start > 0 && IsWordChar(chars[*start - 1])) --*start;
    *end = at;
    while (*end < count && IsWordChar(chars[*end])) ++*end;
}

}  // namespace

// AtkText.

static gchar* zaq_text_accessible_get_text(AtkText* text, gint start, gint end) {
    TZaqTextPlace place;
    return Substring(Current(text, &place), start, end);
}

static gint zaq_text_accessible_get_character_count(AtkText* text) {
    TZaqTextPlace place;
    return static_cast<gint>(g_utf8_strlen(Current(text, &place), -1));
}

static gint zaq_text_accessible_get_caret_offset(AtkText* text) {
    TZaqTextPlace place;
    Current(text, &place);
    return place.Caret;
}

static gunichar zaq_text_accessible_get_character_at_offset(AtkText* text, gint offset) {
    TZaqTextPlace place;
    const char* current = Current(text, &place);
    if (offset < 0 || offset >= g_utf8_strlen(current, -1)) return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(current, offset));
}

static gchar* zaq_text_accessible_get_string_at_offset(AtkText* text, gint offset, AtkTextGranularity granularity,
                                                       gint* start, gint* end) {
    TZaqTextPlace place;
    const char* current = Current(text, &place);
    glong count = 0;
    gunichar* chars = Decode(current, &count);
    glong from = 0, to = count;  // one line: the line, sentence and paragraph are the whole text
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = std::clamp<glong>(offset, 0, count);
        to = std::min<glong>(from + 1, count);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        WordAt(chars, count, offset, &from, &to);
    }
    g_free(chars);
    *start = static_cast<gint>(from);
    *end = static_cast<gint>(to);
    return Substring(current, from, to);
}

static gchar* zaq_text_accessible_get_text_at_offset(AtkText* text, gint offset, AtkTextBoundary boundary,
                                                     gint* start, gint* end) {
    const AtkTextGranularity granularity = boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR
                                           : boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END
                                               ? ATK_TEXT_GRANULARITY_WORD
                                               : ATK_TEXT_GRANULARITY_LINE;
    return zaq_text_accessible_get_string_at_offset(text, offset, granularity, start, end);
}

static gint zaq_text_accessible_get_n_selections(AtkText* text) {
    TZaqTextPlace place;
    Current(text, &place);
    return place.SelectionStart != place.SelectionEnd ? 1 : 0;
}

static gchar* zaq_text_accessible_get_selection(AtkText* text, gint index, gint* start, gint* end) {
    TZaqTextPlace place;
    const char* current = Current(text, &place);
    if (index != 0 || place.SelectionStart == place.SelectionEnd) {
        *start = *end = 0;
        return nullptr;
    }
    *start = place.SelectionStart;
    *end = place.SelectionEnd;
    return Substring(current, place.SelectionStart, place.SelectionEnd);
}

static gboolean zaq_text_accessible_set_selection(AtkText* text, gint index, gint start, gint end) {
    const TZaqNode node = NodeOf(text);
    return index == 0 && node && Tree().SetSelection && Tree().SetSelection(node, start, end);
}

static gboolean zaq_text_accessible_add_selection(AtkText* text, gint start, gint end) {
    // An entry has one selection at most: adding one is allowed only while there is none.
    return zaq_text_accessible_get_n_selections(text) == 0 && zaq_text_accessible_set_selection(text, 0, start, end);
}

static gboolean zaq_text_accessible_remove_selection(AtkText* text, gint index) {
    if (index != 0 || zaq_text_accessible_get_n_selections(text) == 0) return false;
    const gint caret = zaq_text_accessible_get_caret_offset(text);
    return zaq_text_accessible_set_selection(text, 0, caret, caret);
}

static gboolean zaq_text_accessible_set_caret_offset(AtkText* text, gint offset) {
    return zaq_text_accessible_set_selection(text, 0, offset, offset);
}

static void zaq_text_accessible_text_init(AtkTextIface* iface) {
    iface->get_text = zaq_text_accessible_get_text;
    iface->get_character_count = zaq_text_accessible_get_character_count;
    iface->get_caret_offset = zaq_text_accessible_get_caret_offset;
    iface->get_character_at_offset = zaq_text_accessible_get_character_at_offset;
    iface->get_text_at_offset = zaq_text_accessible_get_text_at_offset;
    iface->get_string_at_offset = zaq_text_accessible_get_string_at_offset;
    iface->get_n_selections = zaq_text_accessible_get_n_selections;
    iface->get_selection = zaq_text_accessible_get_selection;
    iface->add_selection = zaq_text_accessible_add_selection;
    iface->remove_selection = zaq_text_accessible_remove_selection;
    iface->set_selection = zaq_text_accessible_set_selection;
    iface->set_caret_offset = zaq_text_accessible_set_caret_offset;
}

// AtkEditableText: through the control, as typing would, so that ReadOnly and MaxLength hold.

namespace {

bool Edit(gpointer object, gint start, gint end, const char* inserted) {
    const TZaqNode node = NodeOf(object);
    if (!node || !Tree().EditText) return false;
    TZaqTextPlace place;
    Current(object, &place);
    return place.Editable && Tree().EditText(node, start, end, inserted);
}

}  // namespace

static void zaq_text_accessible_set_text_contents(AtkEditableText* text, const gchar* contents) {
    Edit(text, 0, zaq_text_accessible_get_character_count(ATK_TEXT(text)), contents);
}

static void zaq_text_accessible_insert_text(AtkEditableText* text, const gchar* inserted, gint length,
                                            gint* position) {
    if (!inserted || !position) return;
    // The length is in bytes, and may end inside a character: only whole ones are inserted.
    const char* valid_end = nullptr;
    const gsize bytes = length < 0 ? std::strlen(inserted) : static_cast<gsize>(length);
    g_utf8_validate(inserted, static_cast<gssize>(bytes), &valid_end);
    gchar* whole = g_strndup(inserted, static_cast<gsize>(valid_end - inserted));
    if (Edit(text, *position, *position, whole)) *position = zaq_text_accessible_get_caret_offset(ATK_TEXT(text));
    g_free(whole);
}

static void zaq_text_accessible_delete_text(AtkEditableText* text, gint start, gint end) {
    if (end < 0) end = zaq_text_accessible_get_character_count(ATK_TEXT(text));
    if (start < end) Edit(text, start, end, "");
}

static void zaq_text_accessible_editable_init(AtkEditableTextIface* iface) {
    iface->set_text_contents = zaq_text_accessible_set_text_contents;
    iface->insert_text = zaq_text_accessible_insert_text;
    iface->delete_text = zaq_text_accessible_delete_text;
}

// Announcing.

void zaq_text_accessible_remember_text(ZaqTextAccessible* self) {
    TZaqTextPlace place;
    const char* current = Current(self, &place);
    g_free(self->Known);
    self->Known = g_strdup(current);
    self->KnownPlace = place;
}

void zaq_text_accessible_announce_text(ZaqTextAccessible* self) {
    if (!self->Known) zaq_text_accessible_remember_text(self);
    TZaqTextPlace place;
    gchar* now = g_strdup(Current(self, &place));
    glong oldCount = 0, newCount = 0;
    gunichar* was = Decode(self->Known, &oldCount);
    gunichar* is = Decode(now, &newCount);
    // What lies between the common start and the common end was removed, and replaced.
    glong prefix = 0;
    while (prefix < oldCount && prefix < newCount && was[prefix] == is[prefix]) ++prefix;
    glong suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           was[oldCount - 1 - suffix] == is[newCount - 1 - suffix])
        ++suffix;
    g_free(was);
    g_free(is);
    if (oldCount - suffix > prefix) {
        gchar* removed = Substring(self->Known, prefix, oldCount - suffix);
        g_signal_emit_by_name(self, "text-remove", static_cast<gint>(prefix),
                              static_cast<gint>(oldCount - suffix - prefix), removed);
        g_free(removed);
    }
    if (newCount - suffix > prefix) {
        gchar* inserted = Substring(now, prefix, newCount - suffix);
        g_signal_emit_by_name(self, "text-insert", static_cast<gint>(prefix),
                              static_cast<gint>(newCount - suffix - prefix), inserted);
        g_free(inserted);
    }
    g_free(self->Known);
    self->Known = now;
}

void zaq_text_accessible_announce_caret(ZaqTextAccessible* self) {
    TZaqTextPlace place;
    Current(self, &place);
    const TZaqTextPlace was = self->KnownPlace;
    self->KnownPlace = place;
    if (place.Caret != was.Caret) g_signal_emit_by_name(self, "text-caret-moved", place.Caret);
    if (place.SelectionStart != was.SelectionStart || place.SelectionEnd != was.SelectionEnd)
        g_signal_emit_by_name(self, "text-selection-changed");
}

static void zaq_text_accessible_finalize(GObject* object) {
    g_free(ZAQ_TEXT_ACCESSIBLE(object)->Known);
    G_OBJECT_CLASS(zaq_text_accessible_parent_class)->finalize(object);
}

static void zaq_text_accessible_init(ZaqTextAccessible*) {}

static void zaq_text_accessible_class_init(ZaqTextAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = zaq_text_accessible_finalize;
}
