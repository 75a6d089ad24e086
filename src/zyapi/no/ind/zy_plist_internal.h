// What the parts-list module's sources share: the conversions of its
// preference records and the nine exports that take them, as templates
// over the level's records (the section and cell records they embed differ
// between levels; each level passes its own conversions of those).
#pragma once
#include <string>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/table/plist.h"
#include "zy_frame.h"
#include "zy_tabnot_internal.h"

namespace zy {
namespace plist {

[[noreturn]] void raise(int line, int code, const char* message);

// The work part (1105012 without one).
tag_t work_part();
// Logs the parts list for its edit operation and runs the update.
void log_and_update(tag_t plist);
// The host record zeroed as the host makes it: every value 0, every text
// empty (the hidden text from the session's defaults when `hidden`).
PLIST_prefs_t zeroed_prefs(bool hidden);
// A width or height below -0.000001 (NaN too) is refused.
inline bool size_ok(double v) { return v >= -0.000001; }

// Public to host: enumerations out of their ranges leave the host field
// as it was; the texts become host texts.
template <class P, class SecTo>
void prefs_to_host(const P& p, PLIST_prefs_t* h, SecTo sec_to) {
    h->section_prefs = sec_to(p.section_prefs);
    if (p.callout_mode == 1 || p.callout_mode == 2) h->callout_mode = p.callout_mode;
    if (p.ldr_method >= 1 && p.ldr_method <= 4) h->ldr_method = p.ldr_method;
    h->flag_1 = p.flag_1 != 0;
    h->start_callout = tabnot::host_text(p.start_callout);
    h->value_1 = p.value_1;
    if (p.display_mode >= 0 && p.display_mode <= 10) h->display_mode = p.display_mode;
    h->text_1 = tabnot::host_text(p.text_1);
    h->text_2 = tabnot::host_text(p.text_2);
    h->text_3 = tabnot::host_text(p.text_3);
    h->flag_2 = p.flag_2 != 0;
    h->sort_enabled = p.sort_enabled != 0;
    h->flag_4 = p.flag_4 != 0;
    h->flag_5 = p.flag_5 != 0;
    h->flag_6 = p.flag_6 != 0;
}

// Host to public: the texts are allocated for the caller (all or none).
template <class P, class SecFrom>
void prefs_from_host(const PLIST_prefs_t& h, P* p, SecFrom sec_from) {
    char* texts[4] = {nullptr, nullptr, nullptr, nullptr};
    try {
        texts[0] = tabnot::user_text(h.start_callout);
        texts[1] = tabnot::user_text(h.text_1);
        texts[2] = tabnot::user_text(h.text_2);
        texts[3] = tabnot::user_text(h.text_3);
    } catch (...) {
        for (char* t : texts) SM_free(t);
        throw;
    }
    sec_from(h.section_prefs, &p->section_prefs);
    if (h.callout_mode == 1 || h.callout_mode == 2) p->callout_mode = h.callout_mode;
    if (h.ldr_method >= 1 && h.ldr_method <= 4) p->ldr_method = h.ldr_method;
    p->flag_1 = h.flag_1;
    p->start_callout = texts[0];
    p->value_1 = h.value_1;
    if (h.display_mode >= 0 && h.display_mode <= 10) p->display_mode = h.display_mode;
    p->text_1 = texts[1];
    p->text_2 = texts[2];
    p->text_3 = texts[3];
    p->flag_2 = h.flag_2;
    p->sort_enabled = h.sort_enabled;
    p->flag_4 = h.flag_4;
    p->flag_5 = h.flag_5;
    p->flag_6 = h.flag_6;
}

template <class C, class CellTo>
PLIST_col_prefs_t col_prefs_to_host(const C& p, CellTo cell_to) {
    PLIST_col_prefs_t h;
    h.flag1 = p.flag1 != 0;
    h.field_text = tabnot::host_text(p.field_text);
    h.cell_prefs = cell_to(p.cell_prefs);
    h.flag2 = p.flag2 != 0;
    return h;
}
template <class C, class CellFrom>
void col_prefs_from_host(const PLIST_col_prefs_t& h, C* p, CellFrom cell_from) {
    char* field = tabnot::user_text(h.field_text);
    try {
        cell_from(h.cell_prefs, &p->cell_prefs);
    } catch (...) {
        SM_free(field);
        throw;
    }
    p->flag1 = h.flag1;
    p->field_text = field;
    p->flag2 = h.flag2;
}

// Creation: 1175188 while the host keeps a part to one parts list and the
// work part has one.
int refuse_second_plist(tag_t part);

template <class P, class SecTo>
int create(const P* prefs, const double* origin, zy_tag_t* plist, SecTo sec_to) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(plist != nullptr, 3);
    ZY_TRY {
        const tag_t part = work_part();
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(origin[i])) return zy::arg_code(2);
        if (int code = refuse_second_plist(part)) return code;
        PLIST_prefs_t h = zeroed_prefs(true);
        prefs_to_host(*prefs, &h, sec_to);
        tag_t made = 0;
        tabnot::in_mark([&] {
            made = PLIST_create(part, origin, h);
            log_and_update(made);
        });
        *plist = made;
        return 0;
    }
    ZY_CATCH;
}
template <class P, class SecFrom>
int ask_prefs(tag_t plist, P* prefs, SecFrom sec_from) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        prefs_from_host(PLIST_ask_prefs(plist), prefs, sec_from);
        return 0;
    }
    ZY_CATCH;
}
template <class P, class SecTo>
int set_prefs(tag_t plist, const P* prefs, SecTo sec_to) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        PLIST_of_tag(plist);
        PLIST_prefs_t h = zeroed_prefs(false);
        prefs_to_host(*prefs, &h, sec_to);
        tabnot::in_mark([&] {
            PLIST_set_prefs(plist, h);
            log_and_update(plist);
        });
        return 0;
    }
    ZY_CATCH;
}
template <class P, class SecFrom>
int ask_default_prefs(P* prefs, SecFrom sec_from) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        prefs_from_host(PLIST_ask_default_prefs(), prefs, sec_from);
        return 0;
    }
    ZY_CATCH;
}
template <class P, class SecTo>
int set_default_prefs(const P* prefs, SecTo sec_to) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        PLIST_prefs_t h = zeroed_prefs(true);
        prefs_to_host(*prefs, &h, sec_to);
        PLIST_set_default_prefs(h);
        return 0;
    }
    ZY_CATCH;
}
// The out pointer is required: a null one gives 1105004.
template <class C, class CellFrom>
int ask_default_col_prefs(C* prefs, CellFrom cell_from) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        col_prefs_from_host(PLIST_col_ask_default_prefs(), prefs, cell_from);
        return 0;
    }
    ZY_CATCH;
}
template <class C, class CellFrom>
int ask_col_prefs(tag_t column, C* prefs, CellFrom cell_from) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        col_prefs_from_host(PLIST_col_of_tag(column)->prefs, prefs, cell_from);
        return 0;
    }
    ZY_CATCH;
}
// No undo mark of its own and no update (the column's cells follow at the
// list's next update); the change itself is noted for undo.
template <class C, class CellTo>
int set_col_prefs(tag_t column, const C* prefs, CellTo cell_to) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        PLIST_col_of_tag(column);
        PLIST_set_col_prefs(column, col_prefs_to_host(*prefs, cell_to));
        return 0;
    }
    ZY_CATCH;
}
template <class C, class CellTo>
int create_column(double width, const C* prefs, int kind, zy_tag_t* column, CellTo cell_to) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size_ok(width), 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_CHECK_ARG(column != nullptr, 4);
    ZY_TRY {
        const tag_t part = work_part();
        *column = PLIST_create_col(part, kind == 1 || kind == 2 ? kind : PLIST_col_general,
                                   col_prefs_to_host(*prefs, cell_to), width);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace plist
}  // namespace zy
