// What the tabular-note module's sources share: the lock test, the visible
// unnamed undo mark around a change, the update after it, text conversion
// and the preference conversions (templates over the level's records: the
// previous level's cell record has no cell_flag).
#pragma once
#include <cmath>
#include <string>

#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/table/table.h"
#include "host/undo/undo.h"
#include "zy_frame.h"

namespace zy {
namespace tabnot {

[[noreturn]] void raise(int line, int code, const char* message);

// 1105050 when the note of `object` has its content locked (never at the
// previous level); 0 else.
int content_lock_code(tag_t object);
int format_lock_code(tag_t object);

// Runs `body` under a visible mark without a name: a failure rolls back to
// it; the mark is deleted either way.
template <class F>
void in_mark(F&& body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        body();
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
}

// With automatic update on: owes the note of `object` its layout, which the
// next export that may read it settles (logged, then the host's update);
// when `force`, logs it and runs the update now.
void log_and_update(tag_t object, bool force = false);

// Text conversion through the interface's text mode.
std::string host_text(const char* text);
char* user_text(const std::string& text);  // the caller's (host allocation)

// Enumeration conversions: each raises its code for another value.
int header_location_to_host(int v);
int overflow_direction_to_host(int v);
int attach_point_to_host(int v);
int continuation_note_to_host(int v);
int text_format_to_host(int v);
int zero_display_to_host(int v);
int justification_to_host(int v);
int justification_from_host(int v);
int density_to_host(int v);
int density_from_host(int v);

// The fit-method test: 3500007 for a count above 8 or an entry in use
// outside 1 to 8.
bool fit_methods_ok(int count, const int* methods);
// The value checks of the cell record, in their order; `min_char_space`
// is -1e-10 (1e-10 at the previous level).
void check_cell_values(int precision, double height, double aspect, double line_space, double char_space,
                       double min_char_space, int num_fit, const int* fit);

template <class S>
TABNOT_section_prefs_t section_prefs_to_host(const S& p) {
    TABNOT_section_prefs_t h;
    h.header_location = header_location_to_host(p.header_location);
    h.overflow_direction = overflow_direction_to_host(p.overflow_direction);
    h.attach_point = attach_point_to_host(p.attach_point);
    h.continuation_note_display = continuation_note_to_host(p.continuation_note_display);
    h.header_value = p.header_value;
    h.overflow_value = p.overflow_value;
    h.border_flag = p.border_flag;
    h.border_width = p.border_width;
    h.continuation_note_text = host_text(p.continuation_note_text);
    return h;
}

template <class S>
void section_prefs_from_host(const TABNOT_section_prefs_t& h, S* p, bool with_text) {
    p->header_location = h.header_location;
    p->header_value = h.header_value;
    p->overflow_direction = h.overflow_direction;
    p->overflow_value = h.overflow_value;
    p->attach_point = h.attach_point;
    p->border_flag = h.border_flag;
    p->border_width = h.border_width;
    p->continuation_note_display = h.continuation_note_display;
    p->continuation_note_text = with_text ? user_text(h.continuation_note_text) : nullptr;
}

inline TABNOT_cfw_t cfw_to_host(int color, int font, int width) {
    TABNOT_cfw_t c;
    c.color = color;
    c.font = font;
    c.width = density_to_host(width);
    return c;
}

// The spreadsheet of a tag (0 for NULL_TAG); raises 1105004 for another tag.
tag_t spreadsheet_of(tag_t tag);

template <bool kHasFlag, class C>
TABNOT_cell_prefs_t cell_prefs_to_host(const C& p, double min_char_space) {
    check_cell_values(p.precision, p.text_height, p.text_aspect_ratio, p.line_space_factor, p.character_space_factor,
                      min_char_space, p.num_fit_methods, p.fit_methods);
    TABNOT_cell_prefs_t h;
    h.format = text_format_to_host(p.format);
    h.precision = p.precision;
    h.format_flag = p.format_flag != 0;
    h.zero_display = zero_display_to_host(p.zero_display);
    h.font = p.font;
    h.text_height = p.text_height;
    h.text_aspect_ratio = p.text_aspect_ratio;
    h.horizontal_justification = justification_to_host(p.horizontal_justification);
    h.vertical_justification = justification_to_host(p.vertical_justification);
    h.text_angle = p.text_angle;
    h.slant_angle = p.slant_angle;
    h.text_flag_1 = p.text_flag_1 != 0;
    h.text_flag_2 = p.text_flag_2 != 0;
    h.text_flag_3 = p.text_flag_3 != 0;
    h.line_space_factor = p.line_space_factor;
    h.character_space_factor = p.character_space_factor;
    h.text_flag_4 = p.text_flag_4 != 0;
    h.text_color = p.text_color;
    h.text_density = density_to_host(p.text_density);
    h.vertical_border = cfw_to_host(p.vertical_border.color, p.vertical_border.font, p.vertical_border.width);
    h.horizontal_border = cfw_to_host(p.horizontal_border.color, p.horizontal_border.font, p.horizontal_border.width);
    h.num_fit_methods = p.num_fit_methods;
    for (int i = 0; i < TABNOT_max_fit_methods; ++i) h.fit_methods[i] = p.fit_methods[i];
    h.spreadsheet = spreadsheet_of(p.spreadsheet);
    for (int i = 0; i < 3; ++i) h.spreadsheet_cell[i] = p.spreadsheet_cell[i];
    if constexpr (kHasFlag) h.cell_flag = p.cell_flag;
    for (int i = 0; i < 4; ++i) h.texts[i] = host_text(p.texts[i]);
    return h;
}

template <bool kHasFlag, class C>
void cell_prefs_from_host(const TABNOT_cell_prefs_t& h, C* p) {
    p->format = h.format;
    p->precision = h.precision;
    p->format_flag = h.format_flag;
    p->zero_display = h.zero_display;
    p->font = h.font;
    p->text_height = h.text_height;
    p->text_aspect_ratio = h.text_aspect_ratio;
    p->horizontal_justification = justification_from_host(h.horizontal_justification);
    p->vertical_justification = justification_from_host(h.vertical_justification);
    p->text_angle = h.text_angle;
    p->slant_angle = h.slant_angle;
    p->text_flag_1 = h.text_flag_1;
    p->text_flag_2 = h.text_flag_2;
    p->text_flag_3 = h.text_flag_3;
    p->line_space_factor = h.line_space_factor;
    p->character_space_factor = h.character_space_factor;
    p->text_flag_4 = h.text_flag_4;
    p->text_color = h.text_color;
    p->text_density = density_from_host(h.text_density);
    p->vertical_border = {h.vertical_border.color, h.vertical_border.font, density_from_host(h.vertical_border.width)};
    p->horizontal_border = {h.horizontal_border.color, h.horizontal_border.font,
                            density_from_host(h.horizontal_border.width)};
    p->num_fit_methods = h.num_fit_methods;
    for (int i = 0; i < TABNOT_max_fit_methods; ++i) p->fit_methods[i] = h.fit_methods[i];
    p->spreadsheet = TAG_ask_pointer_of_tag(h.spreadsheet) ? h.spreadsheet : 0;
    for (int i = 0; i < 3; ++i) p->spreadsheet_cell[i] = h.spreadsheet_cell[i];
    if constexpr (kHasFlag) p->cell_flag = h.cell_flag;
    for (int i = 0; i < 4; ++i) p->texts[i] = nullptr;
    try {
        for (int i = 0; i < 4; ++i) p->texts[i] = user_text(h.texts[i]);
    } catch (...) {
        for (int i = 0; i < 4; ++i) {
            SM_free(p->texts[i]);
            p->texts[i] = nullptr;
        }
        throw;
    }
}

// The eight exports of the preference records, one body for every level's
// record (`kHasFlag`: the record ends with cell_flag; `min_char_space` the
// level's bound of the character space factor).
template <class S>
int ask_default_section_prefs(S* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        TABNOT_section_prefs_t h = TABNOT_section_ask_default_prefs();
        section_prefs_from_host(h, prefs, false);
        return 0;
    }
    ZY_CATCH;
}
template <class S>
int set_default_section_prefs(const S* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        TABNOT_section_set_default_prefs(section_prefs_to_host(*prefs));
        return 0;
    }
    ZY_CATCH;
}
template <class S>
int ask_section_prefs(tag_t section, S* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        section_prefs_from_host(TABNOT_section_of_tag(section)->prefs, prefs, true);
        return 0;
    }
    ZY_CATCH;
}
template <class S>
int set_section_prefs(tag_t section, const S* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        TABNOT_section_of_tag(section);
        if (int code = content_lock_code(section)) return code;
        const TABNOT_section_prefs_t h = section_prefs_to_host(*prefs);
        in_mark([&] {
            TABNOT_set_section_prefs(section, h);
            if (TABNOT_note_of(section)) log_and_update(section);
        });
        return 0;
    }
    ZY_CATCH;
}
template <bool kHasFlag, class C>
int ask_default_cell_prefs(C* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        cell_prefs_from_host<kHasFlag>(TABNOT_cell_ask_default_prefs(), prefs);
        return 0;
    }
    ZY_CATCH;
}
template <bool kHasFlag, class C>
int set_default_cell_prefs(const C* prefs, double min_char_space) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        TABNOT_cell_set_default_prefs(cell_prefs_to_host<kHasFlag>(*prefs, min_char_space));
        return 0;
    }
    ZY_CATCH;
}
template <bool kHasFlag, class C>
int ask_cell_prefs(tag_t cell, C* prefs) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        cell_prefs_from_host<kHasFlag>(TABNOT_cell_of_tag(cell)->prefs, prefs);
        return 0;
    }
    ZY_CATCH;
}
template <bool kHasFlag, class C>
int set_cell_prefs(tag_t cell, const C* prefs, double min_char_space) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        TABNOT_cell_of_tag(cell);
        if (int code = content_lock_code(cell)) return code;
        if (!fit_methods_ok(prefs->num_fit_methods, prefs->fit_methods)) return TABNOT_ERR_fit_method;
        const TABNOT_cell_prefs_t h = cell_prefs_to_host<kHasFlag>(*prefs, min_char_space);
        in_mark([&] {
            TABNOT_set_cell_prefs(cell, h);
            log_and_update(cell);
        });
        return 0;
    }
    ZY_CATCH;
}

}  // namespace tabnot
}  // namespace zy
