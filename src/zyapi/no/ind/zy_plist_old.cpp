// The older parts-list calls: field columns, fit rules, display modes, the
// second sort, column modes, report, skip and frozen levels, entities.  Each
// reports its use as retiring before anything else.  Several return 1 or 2
// for an argument out of range, with nothing changed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/table/plist.h"
#include "host/update/update.h"
#include "zy_plist.h"
#include "zy_plist_internal.h"
#include "zy_retiring_internal.h"

namespace {
namespace pl = zy::plist;
namespace tn = zy::tabnot;

// Every row of a note: header rows, then body rows.
std::vector<tag_t> po_all_rows(const TRX::TABNOT& n) {
    std::vector<tag_t> all = n.header_rows;
    all.insert(all.end(), n.rows.begin(), n.rows.end());
    return all;
}

// Runs `change` on the preferences of every cell of the note.
template <class F>
void po_each_cell(const TRX::TABNOT& n, F change) {
    for (tag_t rt : po_all_rows(n))
        for (tag_t col : n.cols)
            if (tag_t cell = TABNOT_ask_cell_at_row_col(rt, col)) {
                TABNOT_cell_prefs_t p = TABNOT_cell_of_tag(cell)->prefs;
                change(p);
                TABNOT_set_cell_prefs(cell, p);
            }
}

bool po_is_callout(const char* title) {
    return title && (std::strcmp(title, "callout") == 0 || std::strcmp(title, "CALLOUT") == 0);
}

// The column an attribute title names: the first whose field text holds
// "<w$=@TITLE" (for "callout" and "CALLOUT" also one whose field text is
// "$~C"); with no title the first column.  0 for none.
tag_t po_named_column(const TRX::TABNOT& n, const char* title, bool callout_too) {
    const std::string search = title ? std::string("<w$=@") + title : std::string();
    for (tag_t ct : n.cols) {
        TRX::PLIST_col* c = OM_cast<TRX::PLIST_col>(TAG_ask_pointer_of_tag(ct));
        const std::string field = c ? c->prefs.field_text : std::string();
        if (field.find(search) != std::string::npos) return ct;
        if (callout_too && po_is_callout(title) && field == "$~C") return ct;
    }
    return 0;
}

// The host's current parts list, after the given tag's class check.
tag_t po_current(tag_t given) {
    PLIST_of_tag(given);
    const tag_t current = PLIST_get_plist();
    if (!current) pl::raise(__LINE__, PLIST_ERR_not_plist, "Invalid parts list tag");
    return current;
}

int po_entities(tag_t plist, int count, const zy_tag_t* objects, bool add) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(count <= 0 || objects != nullptr, 3);
    ZY_TRY {
        tn::in_mark([&] {
            const tag_t current = po_current(plist);
            for (int i = 0; i < count; ++i) {
                const tag_t o = objects[i];
                if (!PLIST_is_valid_member(o)) pl::raise(__LINE__, 1105006, "Invalid type of object to add");
                const int kind = OCC_is_part_occurrence(o) ? PLIST_member_component : PLIST_member_object;
                if (add)
                    PLIST_add_member(current, kind, o);
                else
                    PLIST_remove_member(current, kind, o);
            }
        });
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_PLIST_ask_tag(void) {
    ::zy::TraceScope zy_claim_("ZY_PLIST_ask_tag", false);
    zy::note_retiring_call("ZY_PLIST_ask_tag");
    ZY_TRY {
        tag_t out = 0;
        tn::in_mark([&] { out = PLIST_get_plist(); });
        return out;
    }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        return NULL_TAG;
    }
}

ZY_API(cpe) int ZY_PLIST_create_note(zy_tag_t plist, const double placement[3], zy_tag_t* note) {
    ZY_TRACE("ZY_PLIST_create_note");
    zy::note_retiring_call("ZY_PLIST_create_note");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(note != nullptr, 3);
    ZY_TRY {
        PLIST_of_tag(plist);
        const tag_t single = PLIST_get_single_plist(pl::work_part());
        if (!single) return PLIST_ERR_not_plist;
        if (placement)
            for (int i = 0; i < 3; ++i)
                if (!std::isfinite(placement[i])) return zy::arg_code(2);
        tn::in_mark([&] {
            if (placement) TABNOT_set_origin(single, placement);
            pl::log_and_update(single);
        });
        *note = single;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_define_field(zy_tag_t plist, int position, const char* title, const char* second_title,
                                      const char* attribute_title, const ZY_PLIST_field_t* field, int characters,
                                      int field_type, unsigned char flags) {
    ZY_TRACE("ZY_PLIST_define_field");
    zy::note_retiring_call("ZY_PLIST_define_field");
    (void)flags;  // read by the older module, nothing reaches the host from it
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(title != nullptr, 3);
    ZY_CHECK_ARG(field != nullptr, 6);
    ZY_TRY {
        TRX::PLIST* n = PLIST_of_tag(plist);
        const int ncols = static_cast<int>(n->cols.size());
        if (position < 1 || position > ncols + 1 || field_type < 0 || field_type > 2 || field->justification < 1 ||
            field->justification > 3 || field->format < 1 || field->format > 4 || characters < 0)
            return 2;
        std::vector<tag_t> all = po_all_rows(*n);
        TABNOT_cell_prefs_t cell = TABNOT_cell_ask_default_prefs();
        if (!all.empty() && !TABNOT_row_of_tag(all[0])->cells.empty())
            if (tag_t first = TABNOT_row_of_tag(all[0])->cells[0].second) cell = TABNOT_cell_of_tag(first)->prefs;
        const double width = cell.text_height * cell.text_aspect_ratio * characters;
        PLIST_col_prefs_t cp;
        cp.field_text = field_type == 2             ? "$~Q"
                        : po_is_callout(attribute_title) ? "$~C"
                        : attribute_title           ? "<w$=@" + std::string(attribute_title) + ">"
                                                    : std::string();
        cp.flag1 = field_type == 1;
        cp.cell_prefs = cell;
        cp.cell_prefs.spreadsheet = 0;
        cp.cell_prefs.horizontal_justification = field->justification;
        cp.cell_prefs.texts[0] = std::string(field->first_text, strnlen(field->first_text, sizeof field->first_text));
        cp.cell_prefs.texts[1] = std::string(field->second_text, strnlen(field->second_text, sizeof field->second_text));
        static const int kFormat[5][2] = {{0, 0}, {1, 0}, {3, 0}, {3, -1}, {2, -1}};
        cp.cell_prefs.format = kFormat[field->format][0];
        cp.cell_prefs.precision = kFormat[field->format][1] < 0 ? field->precision : 0;
        const int kind = po_is_callout(attribute_title) ? PLIST_col_callout
                         : field_type == 2              ? PLIST_col_quantity
                                                        : PLIST_col_general;
        const std::string text = second_title && *second_title ? std::string(title) + "\n" + second_title : title;
        tn::in_mark([&] {
            const tag_t col = PLIST_create_col(n->OwningPart(), kind, cp, width);
            TABNOT_set_sort(col, 0, 1);
            TABNOT_add_col(plist, col, position - 1);
            TRX::PLIST* list = PLIST_of_tag(plist);
            tag_t row = 0;
            if (list->header_rows.empty() && list->rows.empty()) {
                // The title row: a header row of height 1.
                row = TABNOT_create_row(list->OwningPart(), 1.0);
                TABNOT_add_row(plist, row, -1, true);
                for (const auto& pc : TABNOT_row_of_tag(row)->cells) {
                    TABNOT_cell_prefs_t p = TABNOT_cell_of_tag(pc.second)->prefs;
                    p.num_fit_methods = 2;
                    p.fit_methods[0] = 6;
                    p.fit_methods[1] = 8;
                    TABNOT_set_cell_prefs(pc.second, p);
                }
            } else {
                row = po_all_rows(*list)[0];
                const tag_t c = TABNOT_ask_cell_at_row_col(row, col);
                TABNOT_cell_prefs_t p = TABNOT_cell_of_tag(c)->prefs;
                p.num_fit_methods = 2;
                p.fit_methods[0] = 6;
                p.fit_methods[1] = 8;
                TABNOT_set_cell_prefs(c, p);
            }
            TABNOT_set_cell_text(TABNOT_ask_cell_at_row_col(row, col), text);
            pl::log_and_update(plist);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_remove_field(zy_tag_t plist, int position) {
    ZY_TRACE("ZY_PLIST_remove_field");
    zy::note_retiring_call("ZY_PLIST_remove_field");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        int result = 0;
        tn::in_mark([&] {
            const tag_t current = po_current(plist);
            TRX::PLIST* n = PLIST_of_tag(current);
            const int ncols = static_cast<int>(n->cols.size());
            if (position < 0 || position > ncols) {
                result = 1;
                return;
            }
            if (position == 0) return;
            const tag_t col = n->cols[static_cast<size_t>(position - 1)];
            TABNOT_remove_col(col);
            OM_delete_object(col);
            pl::log_and_update(current);
        });
        return result;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_fit_rules(zy_tag_t plist, const int rules[7]) {
    ZY_TRACE("ZY_PLIST_set_fit_rules");
    zy::note_retiring_call("ZY_PLIST_set_fit_rules");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(rules != nullptr, 2);
    ZY_TRY {
        TRX::PLIST* n = PLIST_of_tag(plist);
        // Rule positions 0 to 6 are the host's fit methods 8, 1, 1, 2, 3, 4, 5;
        // a rule's value (1 to 7) is its priority place.
        static const int kMethod[7] = {8, 1, 1, 2, 3, 4, 5};
        int place[8] = {0};
        for (int i = 0; i < 7; ++i)
            if (rules[i] >= 1 && rules[i] <= 7) place[rules[i]] = kMethod[i];
        std::vector<int> methods;
        for (int p = 1; p <= 7; ++p)
            if (place[p] && std::find(methods.begin(), methods.end(), place[p]) == methods.end())
                methods.push_back(place[p]);
        po_each_cell(*n, [&](TABNOT_cell_prefs_t& p) {
            p.num_fit_methods = static_cast<int>(methods.size());
            for (int i = 0; i < TABNOT_max_fit_methods; ++i)
                p.fit_methods[i] = i < static_cast<int>(methods.size()) ? methods[static_cast<size_t>(i)] : 0;
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_fit_char_sizes(zy_tag_t plist) {
    ZY_TRACE("ZY_PLIST_set_fit_char_sizes");
    zy::note_retiring_call("ZY_PLIST_set_fit_char_sizes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        PLIST_of_tag(plist);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_display_modes(zy_tag_t plist, const char* attribute_title, int sort_mode,
                                           int header_location, int callout_style, int borders, int unused,
                                           int display_mode, double line_space_factor) {
    ZY_TRACE("ZY_PLIST_set_display_modes");
    zy::note_retiring_call("ZY_PLIST_set_display_modes");
    (void)unused;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        TRX::PLIST* n = PLIST_of_tag(plist);
        if ((attribute_title && strnlen(attribute_title, 51) > 50) || static_cast<unsigned>(sort_mode) > 4 ||
            static_cast<unsigned>(header_location) > 2 || callout_style < 1 || callout_style > 5 ||
            static_cast<unsigned>(borders) > 1 || static_cast<unsigned>(display_mode) > 10 ||
            !(line_space_factor >= 0))
            return 1;
        const tag_t named = po_named_column(*n, attribute_title, true);
        PLIST_prefs_t prefs = PLIST_ask_prefs(plist);
        if (named) {
            if (sort_mode == 0) {
                TABNOT_set_sort(named, 0, 1);
                prefs.sort_enabled = false;
            } else {
                TABNOT_set_sort(named, 1, sort_mode == 1 || sort_mode == 3 ? 1 : 0);
                prefs.sort_enabled = true;
            }
        }
        static const int kHeader[3] = {1, 2, 0};
        prefs.section_prefs.header_location = kHeader[header_location];
        // Borders: the cells' lines and the head lines of each section.
        for (tag_t st : n->sections)
            for (tag_t col : n->cols) {
                TABNOT_cfw_t head = TABNOT_ask_col_head(st, col);
                head.font = borders;
                TABNOT_set_col_head(st, col, head);
            }
        for (tag_t rt : po_all_rows(*n)) {
            TABNOT_cfw_t head = TABNOT_row_of_tag(rt)->head;
            head.font = borders;
            TABNOT_set_row_head(rt, head);
        }
        po_each_cell(*n, [&](TABNOT_cell_prefs_t& p) {
            p.vertical_border.font = borders;
            p.horizontal_border.font = borders;
            p.line_space_factor = line_space_factor;
        });
        static const char* const kStart[6] = {"", "A", "A", "1", "1", ""};
        static const int kMode[6] = {0, 2, 1, 2, 1, 2};
        prefs.start_callout = kStart[callout_style];
        prefs.callout_mode = kMode[callout_style];
        static const int kDisplay[11] = {0, 1, 2, 5, 6, 7, 8, 4, 3, 9, 10};
        prefs.display_mode = kDisplay[display_mode];
        PLIST_set_prefs(plist, prefs);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_second_sort(zy_tag_t plist, const char* attribute_title, int sort_mode) {
    ZY_TRACE("ZY_PLIST_set_second_sort");
    zy::note_retiring_call("ZY_PLIST_set_second_sort");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(attribute_title != nullptr, 2);
    ZY_TRY {
        TRX::PLIST* n = PLIST_of_tag(plist);
        if (tag_t col = po_named_column(*n, attribute_title, false))
            TABNOT_set_sort(col, 2, sort_mode == 2 || sort_mode == 4 ? 0 : 1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_column_modes(zy_tag_t plist, int rows, int direction, int gap) {
    ZY_TRACE("ZY_PLIST_set_column_modes");
    zy::note_retiring_call("ZY_PLIST_set_column_modes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        TRX::PLIST* n = PLIST_of_tag(plist);
        if (rows < 0 || gap < 0 || !(direction == -2 || direction == -1 || direction == 1 || direction == 2)) return 1;
        const std::vector<tag_t> all = po_all_rows(*n);
        double height = 0, text_height = TABNOT_cell_ask_default_prefs().text_height;
        if (!all.empty()) {
            TRX::TABNOT_row* first = TABNOT_row_of_tag(all[0]);
            height = first->height;
            if (!first->cells.empty()) text_height = TABNOT_cell_of_tag(first->cells[0].second)->prefs.text_height;
        }
        PLIST_prefs_t prefs = PLIST_ask_prefs(plist);
        prefs.section_prefs.header_value = rows * height;
        prefs.section_prefs.overflow_value = gap * text_height;
        prefs.section_prefs.overflow_direction = direction > 0 ? 2 : 1;
        PLIST_set_prefs(plist, prefs);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// Reads the four traversal values and writes them back with one changed.
int po_traversal(tag_t plist, int index, int value) {
    PLIST_traversal_t t = PLIST_ask_traversal(plist);
    if (value >= 0) t[static_cast<size_t>(index)] = value;
    PLIST_set_traversal(plist, t);
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_PLIST_set_report_mode(zy_tag_t plist, int mode) {
    ZY_TRACE("ZY_PLIST_set_report_mode");
    zy::note_retiring_call("ZY_PLIST_set_report_mode");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    if (mode < 0 || mode >= 3) return 1;
    ZY_TRY { return po_traversal(plist, 2, mode == 1 ? 1 : mode == 2 ? 0 : -1); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_skip_level(zy_tag_t plist, int level) {
    ZY_TRACE("ZY_PLIST_set_skip_level");
    zy::note_retiring_call("ZY_PLIST_set_skip_level");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY { return po_traversal(plist, 1, level == 0 ? 0 : level == 1 ? 1 : -1); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_frozen_level(zy_tag_t plist, int level) {
    ZY_TRACE("ZY_PLIST_set_frozen_level");
    zy::note_retiring_call("ZY_PLIST_set_frozen_level");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        const std::vector<tag_t> rows = PLIST_of_tag(plist)->rows;
        if (level < 0 || level > static_cast<int>(rows.size())) return 1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (OM_cast<TRX::PLIST_row>(TAG_ask_pointer_of_tag(rows[i])))
                PLIST_set_row_lock(rows[i], static_cast<int>(i) + 1 <= level);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_add_entities(zy_tag_t plist, int count, const zy_tag_t* objects) {
    ZY_TRACE("ZY_PLIST_add_entities");
    zy::note_retiring_call("ZY_PLIST_add_entities");
    return po_entities(plist, count, objects, true);
}

ZY_API(cpe) int ZY_PLIST_remove_entity(zy_tag_t plist, int count, const zy_tag_t* objects) {
    ZY_TRACE("ZY_PLIST_remove_entity");
    zy::note_retiring_call("ZY_PLIST_remove_entity");
    return po_entities(plist, count, objects, false);
}
