// Tabular notes: creation, structure, sizes and update control; the
// head-line exports; cell texts and merging; sorting and spreadsheet
// cells.  The preference records' exports are per level (levels/*/
// zy_tabnot_prefs_*.cpp) over the templates of zy_tabnot_internal.h.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "host/part/part.h"
#include "host/pdm/pdm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/table/table.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "host/xs/xs.h"
#include "zy_tabnot.h"
#include "zy_tabnot_internal.h"
#include "zy_text.h"

namespace zy {
namespace tabnot {

void raise(int line, int code, const char* message) { ERROR_raise("zy_tabnot", line, code, "%s", message); }

int content_lock_code(tag_t object) {
    if (at_level(Level::Previous)) return 0;
    return TABNOT_is_content_locked(TABNOT_note_of(object)) ? 1105050 : 0;
}
int format_lock_code(tag_t object) {
    if (at_level(Level::Previous)) return 0;
    return TABNOT_is_format_locked(TABNOT_note_of(object)) ? 1105051 : 0;
}

void log_and_update(tag_t object, bool force) {
    if (force) {
        TABNOT_log_for_edit_operation(object);
        UPDATE_do_update();
    } else if (TABNOT_ask_auto_update()) {
        // Laid out once, when something reads the note (the frame settles
        // it at the next export that may read it).
        TABNOT_owe_layout(object);
    }
}

std::string host_text(const char* text) {
    TEXT_s* t = nullptr;
    const int code = ZY_TEXT_convert_to_textpt(&t, text);
    if (code != 0) {
        if (t) TEXT_free(t);
        raise(__LINE__, code, "The text cannot be converted");
    }
    std::string out = TEXT_ask_utf8(t);
    TEXT_free(t);
    return out;
}

char* user_text(const std::string& text) {
    TEXT_s* t = TEXT_create_string(text.c_str());
    char* out = nullptr;
    const int code = ZY_TEXT_convert_to_user(t, &out, -1);
    TEXT_free(t);
    if (code != 0) raise(__LINE__, code, "The text cannot be converted");
    return out;
}

namespace {
int in_range(int v, int lo, int hi, int code, const char* message) {
    if (v < lo || v > hi) raise(__LINE__, code, message);
    return v;
}
// Public width codes 0, 1, 2, 3 are host 3, 0, 1, 2.
const int kDensityToHost[] = {3, 0, 1, 2};
const int kDensityFromHost[] = {1, 2, 3, 0};
}  // namespace

int header_location_to_host(int v) { return in_range(v, 0, 2, TABNOT_ERR_header_location, "Invalid header location."); }
int overflow_direction_to_host(int v) { return in_range(v, 1, 3, TABNOT_ERR_overflow, "Invalid overflow direction."); }
int attach_point_to_host(int v) { return in_range(v, 1, 4, TABNOT_ERR_attach_point, "Invalid attachment point."); }
int continuation_note_to_host(int v) {
    return in_range(v, 0, 2, TABNOT_ERR_overflow, "Invalid display continuation note.");
}
int text_format_to_host(int v) { return in_range(v, 1, 24, TABNOT_ERR_format, "Invalid text format."); }
int zero_display_to_host(int v) { return in_range(v, 0, 2, TABNOT_ERR_zero_display, "Invalid zero display."); }
int justification_to_host(int v) {
    return in_range(v, 0, 2, TABNOT_ERR_justification, "Invalid text justification.") + 1;
}
int justification_from_host(int v) {
    return in_range(v, 1, 3, TABNOT_ERR_justification, "Invalid text justification.") - 1;
}
int density_to_host(int v) { return kDensityToHost[in_range(v, 0, 3, TABNOT_ERR_density, "Invalid density.")]; }
int density_from_host(int v) { return kDensityFromHost[in_range(v, 0, 3, TABNOT_ERR_density, "Invalid density.")]; }

bool fit_methods_ok(int count, const int* methods) {
    if (count > TABNOT_max_fit_methods) return false;
    for (int i = 0; i < count; ++i)
        if (methods[i] < 1 || methods[i] > TABNOT_max_fit_methods) return false;
    return true;
}

void check_cell_values(int precision, double height, double aspect, double line_space, double char_space,
                       double min_char_space, int num_fit, const int* fit) {
    // Written so that NaN fails each bound.
    if (precision < 0) raise(__LINE__, 3500008, "Invalid text precision");
    if (!(height >= 1e-10)) raise(__LINE__, 3500009, "Invalid text height");
    if (!(aspect >= 1e-10)) raise(__LINE__, 3500010, "Invalid text aspect ratio");
    if (!(line_space >= 1e-10)) raise(__LINE__, 3500011, "Invalid text line space factor");
    if (!(char_space >= min_char_space)) raise(__LINE__, 3500012, "Invalid text character space factor");
    if (!fit_methods_ok(num_fit, fit)) raise(__LINE__, TABNOT_ERR_fit_method, "Invalid fit methods");
}

tag_t spreadsheet_of(tag_t tag) { return tag ? XS_spreadsheet(tag)->Tag() : 0; }

}  // namespace tabnot
}  // namespace zy

namespace {
namespace tn = zy::tabnot;

tag_t tn_work_part() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) tn::raise(__LINE__, 1105012, "A part must be loaded to use this function");
    return part;
}

// Under checking, the host's own class test of a tag first.
template <class T>
void tn_check_class(tag_t tag) {
    if (MACH__checking_level >= 1) OM_check_tag_class(tag, T::ThisClassId());
}

// The common shape of the structure counts and n-th inquiries.
template <class Get>
int tn_nth(tag_t owner, int n, zy_tag_t* out, Get list_of) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(owner != 0, 1);
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_TRY {
        const std::vector<tag_t>& list = list_of(owner);
        if (n < 0 || n >= static_cast<int>(list.size())) return zy::arg_code(2);
        *out = list[static_cast<size_t>(n)];
        return 0;
    }
    ZY_CATCH;
}
template <class Get>
int tn_count(tag_t owner, int* count, Get list_of) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(owner != 0, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = static_cast<int>(list_of(owner).size());
        return 0;
    }
    ZY_CATCH;
}

const std::vector<tag_t>& tn_body_rows(tag_t note) {
    tn_check_class<TRX::TABNOT>(note);
    return TABNOT_note(note)->rows;
}
const std::vector<tag_t>& tn_header_rows(tag_t note) {
    tn_check_class<TRX::TABNOT>(note);
    return TABNOT_note(note)->header_rows;
}
const std::vector<tag_t>& tn_cols(tag_t note) {
    tn_check_class<TRX::TABNOT>(note);
    return TABNOT_note(note)->cols;
}
const std::vector<tag_t>& tn_sections(tag_t note) {
    tn_check_class<TRX::TABNOT>(note);
    return TABNOT_note(note)->sections;
}
const std::vector<tag_t>& tn_section_rows(tag_t section) {
    tn_check_class<TRX::TABNOT_section>(section);
    return TABNOT_section_of_tag(section)->rows;
}

// Adding a row (header row, column) to a note.
int tn_add(tag_t note, tag_t item, int index, int kind, const char* not_a_note) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(item != 0, 2);
    ZY_TRY {
        if (int code = tn::content_lock_code(note)) return code;
        TRX::TABNOT* n = TABNOT_note(note, TABNOT_ERR_not_note, not_a_note);
        const std::vector<tag_t>* list = nullptr;
        tag_t owner = 0;
        if (kind == 2) {
            owner = TABNOT_col_of_tag(item)->note;
            list = &n->cols;
        } else {
            owner = TABNOT_row_of_tag(item)->note;
            list = kind == 1 ? &n->header_rows : &n->rows;
        }
        if (index < -1 || index > static_cast<int>(list->size())) return zy::arg_code(3);
        if (owner) return zy::arg_code(2);
        tn::in_mark([&] {
            if (kind == 2)
                TABNOT_add_col(note, item, index);
            else
                TABNOT_add_row(note, item, index, kind == 1);
            tn::log_and_update(note);
        });
        return 0;
    }
    ZY_CATCH;
}

// The owner inquiries: the out tag cleared before anything else.
template <class Owner>
int tn_owner(tag_t tag, zy_tag_t* out, Owner owner_of) {
    if (out) *out = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tag != 0, 1);
    ZY_CHECK_ARG(out != nullptr, 2);
    ZY_TRY {
        const tag_t owner = owner_of(tag);
        *out = TAG_ask_pointer_of_tag(owner) ? owner : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

// --- Creation ----------------------------------------------------------------

ZY_API(cpe) int ZY_TABNOT_create(const ZY_TABNOT_section_prefs_t* prefs, const double origin[3], zy_tag_t* note) {
    ZY_TRACE("ZY_TABNOT_create");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(note != nullptr, 3);
    ZY_TRY {
        const tag_t part = tn_work_part();
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(origin[i])) return zy::arg_code(2);
        // The earliest level's record ends before the continuation note:
        // only its own fields are read, the note takes its defaults.
        ZY_TABNOT_section_prefs_t given{};
        if (zy::level() == zy::Level::Earliest)
            std::memcpy(&given, prefs, offsetof(ZY_TABNOT_section_prefs_t, continuation_note_display));
        else
            given = *prefs;
        const TABNOT_section_prefs_t host = zy::tabnot::section_prefs_to_host(given);
        tag_t made = 0;
        tn::in_mark([&] {
            made = TABNOT_create(part, origin, host);
            tn::log_and_update(made, true);
        });
        *note = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_create_from_template(const char* template_name, const double origin[3], zy_tag_t* note) {
    ZY_TRACE("ZY_TABNOT_create_from_template");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(template_name != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(note != nullptr, 3);
    ZY_TRY {
        const tag_t part = tn_work_part();
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(origin[i])) return zy::arg_code(2);
        // With the product-data-management connection a command-line name
        // is decoded first: a managed name is loaded as decoded, any other
        // as given (3500022 when that loads no part).  Outside it, or for a
        // managed name, a template that loads no part gives 1105012.  A
        // template loaded already (the work part's own file among them) is
        // used, not closed.
        std::string name = template_name;
        bool plain_under_pdm = false;
        if (RTENV_ask_qvmanager_active()) {
            char* decoded = nullptr;
            PDM_NAMES::Components c;
            if (QVMGR_decode_cli_part_file(template_name, &decoded) == 0 && decoded &&
                PDM_NAMES::Parse(decoded, PDM_NAMES::kEncoded, &c) == 0)
                name = decoded;
            else
                plain_under_pdm = true;
            SM_free(decoded);
        }
        tag_t loaded = PART_ask_part_of_filename(name.c_str());
        const bool was_loaded = loaded != 0;
        if (!was_loaded) {
            ZY_PART_load_status_s status;
            PART_init_load_status(&status);
            const int rc = PART__load_component_file(name.c_str(), &loaded, &status);
            PART_free_load_status(&status);
            if (rc != 0 || !loaded) return plain_under_pdm ? TABNOT_ERR_template : 1105012;
        }
        tag_t made = 0;
        try {
            tn::in_mark([&] {
                made = TABNOT_create_from_template(loaded, part, origin);
                if (made) tn::log_and_update(made, true);
            });
        } catch (...) {
            if (!was_loaded) base_Part_Close(loaded, 0, 0);
            throw;
        }
        if (!was_loaded) base_Part_Close(loaded, 0, 0);
        if (!made) return TABNOT_ERR_template;
        *note = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_create_row(double height, zy_tag_t* row) {
    ZY_TRACE("ZY_TABNOT_create_row");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(height >= -0.000001 && std::isfinite(height), 1);
    ZY_CHECK_ARG(row != nullptr, 2);
    ZY_TRY {
        *row = TABNOT_create_row(tn_work_part(), height);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_create_column(double width, zy_tag_t* column) {
    ZY_TRACE("ZY_TABNOT_create_column");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(width >= -0.000001 && std::isfinite(width), 1);
    ZY_CHECK_ARG(column != nullptr, 2);
    ZY_TRY {
        *column = TABNOT_create_col(tn_work_part(), width);
        return 0;
    }
    ZY_CATCH;
}

// --- Placing and removing ---------------------------------------------------------

ZY_API(cpe) int ZY_TABNOT_add_row(zy_tag_t note, zy_tag_t row, int index) {
    ZY_TRACE("ZY_TABNOT_add_row");
    return tn_add(note, row, index, 0, "Invalid tabular note tag.");
}
ZY_API(cpe) int ZY_TABNOT_add_header_row(zy_tag_t note, zy_tag_t row, int index) {
    ZY_TRACE("ZY_TABNOT_add_header_row");
    return tn_add(note, row, index, 1, "Invalid tabular note tag");
}
ZY_API(cpe) int ZY_TABNOT_add_column(zy_tag_t note, zy_tag_t column, int index) {
    ZY_TRACE("ZY_TABNOT_add_column");
    return tn_add(note, column, index, 2, "Invalid tabular note tag");
}

ZY_API(cpe) int ZY_TABNOT_remove_row(zy_tag_t row) {
    ZY_TRACE("ZY_TABNOT_remove_row");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_TRY {
        if (int code = tn::content_lock_code(row)) return code;
        const tag_t note = TABNOT_row_of_tag(row)->note;
        if (!TABNOT_note_of(row)) return 0;
        tn::in_mark([&] {
            TABNOT_remove_row(row);
            tn::log_and_update(note);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_remove_column(zy_tag_t column) {
    ZY_TRACE("ZY_TABNOT_remove_column");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_TRY {
        if (int code = tn::content_lock_code(column)) return code;
        const tag_t note = TABNOT_col_of_tag(column)->note;
        if (!TABNOT_note_of(column)) return 0;
        tn::in_mark([&] {
            TABNOT_remove_col(column);
            tn::log_and_update(note);
        });
        return 0;
    }
    ZY_CATCH;
}

// --- Counting and walking -----------------------------------------------------------

ZY_API(cpe) int ZY_TABNOT_ask_nm_rows(zy_tag_t note, int* count) {
    ZY_TRACE("ZY_TABNOT_ask_nm_rows");
    return tn_count(note, count, tn_body_rows);
}
ZY_API(cp) int ZY_TABNOT_ask_nm_header_rows(zy_tag_t note, int* count) {
    ZY_TRACE("ZY_TABNOT_ask_nm_header_rows");
    return tn_count(note, count, tn_header_rows);
}
ZY_API(cpe) int ZY_TABNOT_ask_nm_columns(zy_tag_t note, int* count) {
    ZY_TRACE("ZY_TABNOT_ask_nm_columns");
    return tn_count(note, count, tn_cols);
}
ZY_API(cpe) int ZY_TABNOT_ask_nm_sections(zy_tag_t note, int* count) {
    ZY_TRACE("ZY_TABNOT_ask_nm_sections");
    return tn_count(note, count, tn_sections);
}
ZY_API(cp) int ZY_TABNOT_ask_nm_rows_in_section(zy_tag_t section, int* count) {
    ZY_TRACE("ZY_TABNOT_ask_nm_rows_in_section");
    return tn_count(section, count, tn_section_rows);
}
ZY_API(cpe) int ZY_TABNOT_ask_nth_row(zy_tag_t note, int n, zy_tag_t* row) {
    ZY_TRACE("ZY_TABNOT_ask_nth_row");
    return tn_nth(note, n, row, tn_body_rows);
}
ZY_API(cpe) int ZY_TABNOT_ask_nth_header_row(zy_tag_t note, int n, zy_tag_t* row) {
    ZY_TRACE("ZY_TABNOT_ask_nth_header_row");
    return tn_nth(note, n, row, tn_header_rows);
}
ZY_API(cpe) int ZY_TABNOT_ask_nth_column(zy_tag_t note, int n, zy_tag_t* column) {
    ZY_TRACE("ZY_TABNOT_ask_nth_column");
    return tn_nth(note, n, column, tn_cols);
}
ZY_API(cpe) int ZY_TABNOT_ask_nth_section(zy_tag_t note, int n, zy_tag_t* section) {
    ZY_TRACE("ZY_TABNOT_ask_nth_section");
    return tn_nth(note, n, section, tn_sections);
}
ZY_API(cp) int ZY_TABNOT_ask_nth_row_in_section(zy_tag_t section, int n, zy_tag_t* row) {
    ZY_TRACE("ZY_TABNOT_ask_nth_row_in_section");
    return tn_nth(section, n, row, tn_section_rows);
}

ZY_API(cpe) int ZY_TABNOT_ask_relative_row(zy_tag_t row, int direction, zy_tag_t* relative) {
    ZY_TRACE("ZY_TABNOT_ask_relative_row");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(relative != nullptr, 3);
    ZY_TRY {
        *relative = TABNOT_ask_relative_row(row, direction);
        return 0;
    }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_TABNOT_ask_relative_column(zy_tag_t column, int direction, zy_tag_t* relative) {
    ZY_TRACE("ZY_TABNOT_ask_relative_column");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(relative != nullptr, 3);
    ZY_TRY {
        *relative = TABNOT_ask_relative_col(column, direction);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_ask_tabular_note_of_section(zy_tag_t section, zy_tag_t* note) {
    ZY_TRACE("ZY_TABNOT_ask_tabular_note_of_section");
    return tn_owner(section, note, [](tag_t t) { return TABNOT_section_of_tag(t)->note; });
}
ZY_API(cp) int ZY_TABNOT_ask_section_of_row(zy_tag_t row, zy_tag_t* section) {
    ZY_TRACE("ZY_TABNOT_ask_section_of_row");
    return tn_owner(row, section, [](tag_t t) { return TABNOT_row_of_tag(t)->section; });
}
ZY_API(cp) int ZY_TABNOT_ask_tabular_note_of_column(zy_tag_t column, zy_tag_t* note) {
    ZY_TRACE("ZY_TABNOT_ask_tabular_note_of_column");
    return tn_owner(column, note, [](tag_t t) { return TABNOT_col_of_tag(t)->note; });
}
ZY_API(cp) int ZY_TABNOT_ask_row_of_cell(zy_tag_t cell, zy_tag_t* row) {
    ZY_TRACE("ZY_TABNOT_ask_row_of_cell");
    return tn_owner(cell, row, [](tag_t t) { return TABNOT_cell_of_tag(t)->row; });
}
ZY_API(cp) int ZY_TABNOT_ask_column_of_cell(zy_tag_t cell, zy_tag_t* column) {
    ZY_TRACE("ZY_TABNOT_ask_column_of_cell");
    return tn_owner(cell, column, [](tag_t t) { return TABNOT_cell_of_tag(t)->col; });
}

ZY_API(cpe) int ZY_TABNOT_ask_cell_at_row_col(zy_tag_t row, zy_tag_t column, zy_tag_t* cell) {
    ZY_TRACE("ZY_TABNOT_ask_cell_at_row_col");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(column != 0, 2);
    ZY_CHECK_ARG(cell != nullptr, 3);
    *cell = NULL_TAG;
    ZY_TRY {
        TABNOT_row_of_tag(row);
        TABNOT_col_of_tag(column);
        *cell = TABNOT_ask_cell_at_row_col(row, column);
        return 0;
    }
    ZY_CATCH;
}

// --- Sizes ------------------------------------------------------------------------

ZY_API(cpe) int ZY_TABNOT_ask_row_height(zy_tag_t row, double* height) {
    ZY_TRACE("ZY_TABNOT_ask_row_height");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(height != nullptr, 2);
    ZY_TRY {
        *height = TABNOT_row_of_tag(row)->height;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_ask_column_width(zy_tag_t column, double* width) {
    ZY_TRACE("ZY_TABNOT_ask_column_width");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(width != nullptr, 2);
    ZY_TRY {
        *width = TABNOT_col_of_tag(column)->width;
        return 0;
    }
    ZY_CATCH;
}

namespace {
int tn_set_size(tag_t object, double value, bool row) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(value > 0 && std::isfinite(value), 2);
    ZY_TRY {
        if (int code = tn::content_lock_code(object)) return code;
        row ? static_cast<void>(TABNOT_row_of_tag(object)) : static_cast<void>(TABNOT_col_of_tag(object));
        tn::in_mark([&] {
            if (row)
                TABNOT_set_row_height(object, value);
            else
                TABNOT_set_col_width(object, value);
            if (TABNOT_note_of(object)) tn::log_and_update(object);
        });
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_TABNOT_set_row_height(zy_tag_t row, double height) {
    ZY_TRACE("ZY_TABNOT_set_row_height");
    return tn_set_size(row, height, true);
}
ZY_API(cpe) int ZY_TABNOT_set_column_width(zy_tag_t column, double width) {
    ZY_TRACE("ZY_TABNOT_set_column_width");
    return tn_set_size(column, width, false);
}

// --- Update control -------------------------------------------------------------------

ZY_API(cp) ZY_NO_WRAPPER int ZY_TABNOT_enable_automatic_update(unsigned char enable) {
    ::zy::TraceScope zy_claim_("ZY_TABNOT_enable_automatic_update", false);
    ZY_CHECK_INIT();
    TABNOT_set_auto_update(enable != 0);
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_TABNOT_update(zy_tag_t note) {
    ::zy::TraceScope zy_claim_("ZY_TABNOT_update", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        TABNOT_log_for_edit_operation(note);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

// --- Head lines -----------------------------------------------------------------------

ZY_API(cp) ZY_NO_WRAPPER int ZY_TABNOT_ask_row_head_cfw(zy_tag_t row, ZY_TABNOT_cfw_t* cfw) {
    ::zy::TraceScope zy_claim_("ZY_TABNOT_ask_row_head_cfw", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(cfw != nullptr, 2);
    ZY_TRY {
        tn_check_class<TRX::TABNOT_row>(row);
        const TABNOT_cfw_t h = TABNOT_row_of_tag(row)->head;
        *cfw = {h.color, h.font, tn::density_from_host(h.width)};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_set_row_head_cfw(zy_tag_t row, const ZY_TABNOT_cfw_t* cfw) {
    ZY_TRACE("ZY_TABNOT_set_row_head_cfw");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(cfw != nullptr, 2);
    ZY_TRY {
        tn_check_class<TRX::TABNOT_row>(row);
        TABNOT_row_of_tag(row);
        if (int code = tn::format_lock_code(row)) return code;
        TABNOT_set_row_head(row, tn::cfw_to_host(cfw->color, cfw->font, cfw->width));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_TABNOT_ask_column_head_cfw(zy_tag_t column, zy_tag_t section, ZY_TABNOT_cfw_t* cfw) {
    ::zy::TraceScope zy_claim_("ZY_TABNOT_ask_column_head_cfw", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(section != 0, 2);
    ZY_CHECK_ARG(cfw != nullptr, 3);
    ZY_TRY {
        tn_check_class<TRX::TABNOT_col>(column);
        tn_check_class<TRX::TABNOT_section>(section);
        const TABNOT_cfw_t h = TABNOT_ask_col_head(section, column);
        *cfw = {h.color, h.font, tn::density_from_host(h.width)};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_set_column_head_cfw(zy_tag_t column, zy_tag_t section, const ZY_TABNOT_cfw_t* cfw) {
    ZY_TRACE("ZY_TABNOT_set_column_head_cfw");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(section != 0, 2);
    ZY_CHECK_ARG(cfw != nullptr, 3);
    ZY_TRY {
        tn_check_class<TRX::TABNOT_col>(column);
        tn_check_class<TRX::TABNOT_section>(section);
        TABNOT_col_of_tag(column);
        TABNOT_section_of_tag(section);
        if (int code = tn::format_lock_code(column)) return code;
        TABNOT_set_col_head(section, column, tn::cfw_to_host(cfw->color, cfw->font, cfw->width));
        return 0;
    }
    ZY_CATCH;
}

// --- Cell text and merging ---------------------------------------------------------------

namespace {
int tn_ask_text(tag_t cell, char** text, bool evaluated) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(text != nullptr, 2);
    ZY_TRY {
        const TRX::TABNOT_cell* c = TABNOT_cell_of_tag(cell);
        *text = tn::user_text(evaluated ? c->evaluated : c->text);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_TABNOT_ask_cell_text(zy_tag_t cell, char** text) {
    ZY_TRACE("ZY_TABNOT_ask_cell_text");
    return tn_ask_text(cell, text, false);
}
ZY_API(cpe) int ZY_TABNOT_ask_evaluated_cell_text(zy_tag_t cell, char** text) {
    ZY_TRACE("ZY_TABNOT_ask_evaluated_cell_text");
    return tn_ask_text(cell, text, true);
}

ZY_API(cpe) int ZY_TABNOT_set_cell_text(zy_tag_t cell, const char* text) {
    ZY_TRACE("ZY_TABNOT_set_cell_text");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(text != nullptr, 2);
    ZY_TRY {
        if (int code = tn::content_lock_code(cell)) return code;
        TABNOT_cell_of_tag(cell);
        const std::string host = tn::host_text(text);
        tn::in_mark([&] {
            TABNOT_set_cell_text(cell, host);
            tn::log_and_update(cell);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_TABNOT_ask_cell_text_position(zy_tag_t cell, ZY_TABNOT_text_position_t* position) {
    ::zy::TraceScope zy_claim_("ZY_TABNOT_ask_cell_text_position", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(position != nullptr, 2);
    ZY_TRY {
        const TABNOT_text_position_s p = TABNOT_ask_text_position(cell);
        static_assert(sizeof(ZY_TABNOT_text_position_t) == 16, "the first 16 bytes of the host's record");
        std::memcpy(position, &p, sizeof *position);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_merge_cells(zy_tag_t start_cell, zy_tag_t end_cell) {
    ZY_TRACE("ZY_TABNOT_merge_cells");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(start_cell != 0, 1);
    ZY_CHECK_ARG(end_cell != 0, 2);
    ZY_TRY {
        if (int code = tn::content_lock_code(start_cell)) return code;
        TRX::TABNOT_cell* a = TABNOT_cell_of_tag(start_cell, "Invalid tabular note start cell tag");
        TRX::TABNOT_cell* b = TABNOT_cell_of_tag(end_cell, "Invalid tabular note end cell tag");
        const tag_t note = TABNOT_note_of(start_cell);
        tag_t r0 = a->row, r1 = b->row, c0 = a->col, c1 = b->col;
        if (!note || !r0 || !r1 || !c0 || !c1) return 0;
        // Positions of the corners: a header row counts by its place among
        // the header rows when both corners are header rows.  A corner in
        // each list is refused by the host's merge (1).
        int p0 = TABNOT_row_position(r0), p1 = TABNOT_row_position(r1);
        if (p0 == -2 && p1 == -2) {
            p0 = TABNOT_header_row_position(r0);
            p1 = TABNOT_header_row_position(r1);
        } else if (p0 == -2 || p1 == -2 || p0 < 0 || p1 < 0 || TABNOT_note_of(end_cell) != note) {
            return 1;
        }
        const int k0 = TABNOT_col_position(c0), k1 = TABNOT_col_position(c1);
        if (k0 < 0 || k1 < 0) return 1;
        const size_t count = static_cast<size_t>(std::abs(k1 - k0) + 1) * static_cast<size_t>(std::abs(p1 - p0) + 1);
        TABNOT_row_order_rows(&r0, &r1);
        TABNOT_col_order_cols(&c0, &c1);
        std::vector<tag_t> cells;
        for (tag_t r = r0; r && cells.size() < count; r = TABNOT_ask_relative_row(r, 1)) {
            for (tag_t c = c0; c && cells.size() < count; c = TABNOT_ask_relative_col(c, 1)) {
                cells.push_back(TABNOT_ask_cell_at_row_col(r, c));
                if (c == c1) break;
            }
            if (r == r1) break;
        }
        int result = 0;
        tn::in_mark([&] {
            result = TABNOT_cell_merge_cells(cells);
            if (result == 0) tn::log_and_update(note);
        });
        return result;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_unmerge_cells(zy_tag_t cell) {
    ZY_TRACE("ZY_TABNOT_unmerge_cells");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_TRY {
        TABNOT_cell_of_tag(cell);
        const tag_t note = TABNOT_note_of(cell);
        tn::in_mark([&] {
            TABNOT_cell_unmerge(cell);
            if (note) tn::log_and_update(note);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_ask_merge_info(zy_tag_t cell, zy_tag_t* first_row, zy_tag_t* first_column,
                                        zy_tag_t* last_row, zy_tag_t* last_column) {
    ZY_TRACE("ZY_TABNOT_ask_merge_info");
    zy_tag_t* outs[4] = {first_row, first_column, last_row, last_column};
    for (zy_tag_t* o : outs)
        if (o) *o = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    for (int i = 0; i < 4; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 2);
    ZY_TRY {
        tag_t region[4];  // first row, last row, first column, last column
        if (!TABNOT_ask_merge_region(cell, region)) return 0;
        *first_row = region[0];
        *first_column = region[2];
        *last_row = region[1];
        *last_column = region[3];
        return 0;
    }
    ZY_CATCH;
}

// --- Sorting and spreadsheet cells --------------------------------------------------------

ZY_API(cp) int ZY_TABNOT_ask_column_sort_data(zy_tag_t column, ZY_TABNOT_sort_data_t* sort_data) {
    ZY_TRACE("ZY_TABNOT_ask_column_sort_data");
    if (sort_data) *sort_data = {0, 0};
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(sort_data != nullptr, 2);
    ZY_TRY {
        const TRX::TABNOT_col* c = TABNOT_col_of_tag(column);
        *sort_data = {c->sort_priority, c->sort_ascending};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_set_column_sort_data(zy_tag_t column, const ZY_TABNOT_sort_data_t* sort_data) {
    ZY_TRACE("ZY_TABNOT_set_column_sort_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(sort_data != nullptr, 2);
    ZY_TRY {
        TABNOT_set_sort(column, sort_data->priority, sort_data->ascending);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_TABNOT_sort(zy_tag_t note) {
    ZY_TRACE("ZY_TABNOT_sort");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        if (int code = tn::content_lock_code(note)) return code;
        const std::vector<tag_t> rows =
            TABNOT_note(note, TABNOT_ERR_not_note, "Invalid tabular note/parts list tag.")->rows;
        tn::in_mark([&] {
            TABNOT_sort_rows(note, static_cast<int>(rows.size()), rows.data());
            tn::log_and_update(note, true);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TABNOT_import_spreadsheet_cell(zy_tag_t spreadsheet, int sheet, int row, int column,
                                                  zy_tag_t cell) {
    ZY_TRACE("ZY_TABNOT_import_spreadsheet_cell");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spreadsheet != 0, 1);
    ZY_CHECK_ARG(cell != 0, 5);
    ZY_TRY {
        if (int code = tn::content_lock_code(cell)) return code;
        const TRX::TABNOT_cell* old = TABNOT_cell_of_tag(cell);
        if (MACH__checking_level >= 1) OM_check_tag_class(spreadsheet, TRX::Spreadsheet::ThisClassId());
        XS_spreadsheet(spreadsheet);
        const tag_t note = TABNOT_note_of(cell);
        TABNOT_cell_prefs_t prefs = old->prefs;
        prefs.spreadsheet = spreadsheet;
        prefs.spreadsheet_cell[0] = sheet;
        prefs.spreadsheet_cell[1] = row;
        prefs.spreadsheet_cell[2] = column;
        if (!note) return 0;
        const int16_t kind = old->kind;
        tn::in_mark([&] {
            const tag_t made = TABNOT_ss_cell_create(note, kind, prefs);
            TABNOT_replace_cell(note, cell, made);
            tn::log_and_update(note);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_TABNOT_convert_to_non_spreadsheet_tabnote(zy_tag_t note) {
    ZY_TRACE("ZY_TABNOT_convert_to_non_spreadsheet_tabnote");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        TABNOT_convert_to_non_spreadsheet_tabnote(note);
        return 0;
    }
    ZY_CATCH;
}
