// The earliest level's older tabular-note records and their conversions
// (shared by the level's tabular-note and parts-list preference exports).
// They are carried as given: no value checks, no width table (line widths
// and the text density are the host's codes).
#pragma once
#ifndef ZY_TABNOT_EARLIEST_LEVEL
#define ZY_TABNOT_EARLIEST_LEVEL
#endif
#include "zy_tabnot.h"
#include "zy_tabnot_internal.h"

namespace zy {
namespace tabnot_early {
namespace tn = zy::tabnot;

inline TABNOT_section_prefs_t tn_early_section_to_host(const ZY_TABNOT_section_prefs_t& p, TABNOT_section_prefs_t h) {
    h.header_location = p.header_location;
    h.header_value = p.header_value;
    h.overflow_direction = p.overflow_direction;
    h.overflow_value = p.overflow_value;
    h.attach_point = p.attach_point;
    h.border_flag = p.border_flag;
    h.border_width = p.border_width;
    return h;
}
inline void tn_early_section_from_host(const TABNOT_section_prefs_t& h, ZY_TABNOT_section_prefs_t* p) {
    p->header_location = h.header_location;
    p->header_value = h.header_value;
    p->overflow_direction = h.overflow_direction;
    p->overflow_value = h.overflow_value;
    p->attach_point = h.attach_point;
    p->border_flag = h.border_flag;
    p->border_width = h.border_width;
}

inline TABNOT_cell_prefs_t tn_early_cell_to_host(const ZY_TABNOT_cell_prefs_t& p, TABNOT_cell_prefs_t h) {
    h.format = p.format;
    h.precision = p.precision;
    h.format_flag = p.format_flag != 0;
    h.zero_display = p.zero_display;
    h.font = p.font;
    h.text_height = p.text_height;
    h.text_aspect_ratio = p.text_aspect_ratio;
    h.horizontal_justification = p.horizontal_justification + 1;
    h.vertical_justification = p.vertical_justification + 1;
    h.text_angle = p.text_angle;
    h.slant_angle = p.slant_angle;
    h.text_flag_1 = p.text_flag_1 != 0;
    h.text_flag_2 = p.text_flag_2 != 0;
    h.text_flag_3 = p.text_flag_3 != 0;
    h.line_space_factor = p.line_space_factor;
    h.character_space_factor = p.character_space_factor;
    h.text_flag_4 = p.text_flag_4 != 0;
    h.text_color = p.text_color;
    h.text_density = p.text_density;
    h.vertical_border = {p.vertical_border.color, p.vertical_border.font, p.vertical_border.width};
    h.horizontal_border = {p.horizontal_border.color, p.horizontal_border.font, p.horizontal_border.width};
    // The count is kept within the array the layout reads.
    h.num_fit_methods = p.num_fit_methods < 0 ? 0 : (p.num_fit_methods > 8 ? 8 : p.num_fit_methods);
    for (int i = 0; i < 8; ++i) h.fit_methods[i] = p.fit_methods[i];
    for (int i = 0; i < 4; ++i) h.texts[i] = tn::host_text(p.texts[i]);
    return h;
}
inline void tn_early_cell_from_host(const TABNOT_cell_prefs_t& h, ZY_TABNOT_cell_prefs_t* p) {
    p->format = h.format;
    p->precision = h.precision;
    p->format_flag = h.format_flag;
    p->zero_display = h.zero_display;
    p->font = h.font;
    p->text_height = h.text_height;
    p->text_aspect_ratio = h.text_aspect_ratio;
    p->horizontal_justification = h.horizontal_justification - 1;
    p->vertical_justification = h.vertical_justification - 1;
    p->text_angle = h.text_angle;
    p->slant_angle = h.slant_angle;
    p->text_flag_1 = h.text_flag_1;
    p->text_flag_2 = h.text_flag_2;
    p->text_flag_3 = h.text_flag_3;
    p->line_space_factor = h.line_space_factor;
    p->character_space_factor = h.character_space_factor;
    p->text_flag_4 = h.text_flag_4;
    p->text_color = h.text_color;
    p->text_density = h.text_density;
    p->vertical_border = {h.vertical_border.color, h.vertical_border.font, h.vertical_border.width};
    p->horizontal_border = {h.horizontal_border.color, h.horizontal_border.font, h.horizontal_border.width};
    p->num_fit_methods = h.num_fit_methods;
    for (int i = 0; i < 8; ++i) p->fit_methods[i] = h.fit_methods[i];
    for (int i = 0; i < 4; ++i) p->texts[i] = nullptr;
    try {
        for (int i = 0; i < 4; ++i) p->texts[i] = tn::user_text(h.texts[i]);
    } catch (...) {
        for (int i = 0; i < 4; ++i) {
            SM_free(p->texts[i]);
            p->texts[i] = nullptr;
        }
        throw;
    }
}
}  // namespace tabnot_early
}  // namespace zy
