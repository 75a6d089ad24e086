// Release of the drafting record trees: one walk per tree, checked whole
// before anything is released (zy_drf_release.h).
#include "host/sm/sm.h"
#include "zy_drf_info.h"
#include "zy_drf_release.h"
#include "zy_frame.h"

namespace zy {
namespace drf {

namespace {
// Whether `array` holds `count` records of `size` bytes in a block of the
// host (a NULL array holds nothing).
bool holds(const void* array, int count, size_t size) {
    if (!array) return true;
    if (count < 0) return false;
    size_t bytes = 0;
    return SM_ask_block_size(array, &bytes) && bytes / size >= static_cast<size_t>(count);
}
bool block_or_null(const void* p) { return !p || SM_is_host_block(p); }
}  // namespace

bool walk_array(Walk w, int count, void* array, size_t record_size) {
    if (w == Walk::Check) return holds(array, count, record_size);
    SM_free(array);
    return true;
}

bool walk_lines(Walk w, int num_lines, ZY_DRF_line_info_s* lines) {
    if (!lines) return true;
    if (w == Walk::Check && !holds(lines, num_lines, sizeof *lines)) return false;
    for (int i = 0; i < num_lines; ++i) {
        ZY_DRF_line_info_s& l = lines[i];
        if (w == Walk::Check) {
            if (!holds(l.component_data, l.num_component_data, sizeof *l.component_data) ||
                !block_or_null(l.segments))
                return false;
            continue;
        }
        if (l.num_component_data != 0) SM_free(l.component_data);
        SM_free(l.segments);
    }
    if (w == Walk::Free) SM_free(lines);
    return true;
}

bool walk_arcs(Walk w, int num_arcs, ZY_DRF_arc_info_s* arcs, bool first_assoc) {
    if (!arcs || num_arcs == 0) return w == Walk::Free || holds(arcs, 0, sizeof *arcs);
    if (w == Walk::Check) {
        if (!holds(arcs, num_arcs, sizeof *arcs)) return false;
        if (first_assoc && !holds(arcs[0].assoc_info, arcs[0].num_assoc, sizeof *arcs[0].assoc_info)) return false;
        for (int i = 0; i < num_arcs; ++i)
            if (!holds(arcs[i].component_data, arcs[i].num_component_data, sizeof *arcs[i].component_data))
                return false;
        return true;
    }
    if (first_assoc && arcs[0].num_assoc != 0) SM_free(arcs[0].assoc_info);
    for (int i = 0; i < num_arcs; ++i)
        if (arcs[i].num_component_data != 0) SM_free(arcs[i].component_data);
    SM_free(arcs);
    return true;
}

bool walk_leader(Walk w, ZY_DRF_leader_info_s* leader) {
    if (!leader) return true;
    if (w == Walk::Check)
        return holds(leader, 1, sizeof *leader) && walk_lines(w, leader->num_lines, leader->lines) &&
               holds(leader->assoc_info, leader->num_assoc, sizeof *leader->assoc_info);
    walk_lines(w, leader->num_lines, leader->lines);
    if (leader->num_assoc != 0) SM_free(leader->assoc_info);
    SM_free(leader);
    return true;
}

bool walk_text(Walk w, int num_text, ZY_DRF_text_info_s* text) {
    if (!text) return true;
    if (w == Walk::Check && !holds(text, num_text, sizeof *text)) return false;
    for (int i = 0; i < num_text; ++i) {
        ZY_DRF_text_info_s& b = text[i];
        if (w == Walk::Check) {
            if (!holds(b.lines, b.num_lines, sizeof *b.lines)) return false;
            for (int j = 0; b.lines && j < b.num_lines; ++j)
                if (!block_or_null(b.lines[j].full_string)) return false;
            continue;
        }
        for (int j = 0; b.lines && j < b.num_lines; ++j) SM_free(b.lines[j].full_string);
        SM_free(b.lines);
    }
    if (w == Walk::Free) SM_free(text);
    return true;
}

}  // namespace drf
}  // namespace zy

namespace {

using zy::drf::Walk;

// Labels, GD&T symbols and ID symbols share their tail of fields.
template <class R>
bool walk_text_aid(Walk w, R* r) {
    if (w == Walk::Check && !zy::drf::walk_array(w, 1, r, sizeof *r)) return false;
    bool ok = zy::drf::walk_text(w, r->num_text, r->text_info);
    if (ok && r->num_leaders != 0) ok = zy::drf::walk_leader(w, r->leader_info);
    if (ok && r->num_arrows != 0) ok = zy::drf::walk_array(w, r->num_arrows, r->arrow_info, sizeof *r->arrow_info);
    if (w == Walk::Free) SM_free(r);
    return ok;
}

template <class R>
int free_text_aid(R** root) {
    if (!root || !*root) return 0;
    if (!walk_text_aid(Walk::Check, *root)) return ZY_ERR_ARG_1;
    walk_text_aid(Walk::Free, *root);
    return 0;
}

bool walk_dimension(Walk w, ZY_DRF_dim_info_s* d) {
    if (w == Walk::Check && !zy::drf::walk_array(w, 1, d, sizeof *d)) return false;
    bool ok = d->num_text == 0 || zy::drf::walk_text(w, d->num_text, d->text_info);
    if (ok && d->dim_line_info) {
        ZY_DRF_dim_line_info_s* l = d->dim_line_info;
        if (w == Walk::Check) ok = zy::drf::walk_array(w, 1, l, sizeof *l);
        if (ok && d->num_dim_lines != 0) ok = zy::drf::walk_lines(w, d->num_dim_lines, l->lines);
        if (ok && l->num_assoc != 0) ok = zy::drf::walk_array(w, l->num_assoc, l->assoc_info, sizeof *l->assoc_info);
        if (w == Walk::Free) SM_free(l);
    }
    if (ok && d->num_arcs != 0) ok = zy::drf::walk_arcs(w, d->num_arcs, d->arc_info, true);
    if (ok && d->num_arrows != 0) ok = zy::drf::walk_array(w, d->num_arrows, d->arrow_info, sizeof *d->arrow_info);
    if (w == Walk::Free) SM_free(d);
    return ok;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_text(int num_text, ZY_DRF_text_info_s** text_info) {
    ZY_TRACE("ZY_DRF_free_text");
    if (!text_info || !*text_info) return 0;
    ZY_TRY {
        if (!zy::drf::walk_text(Walk::Check, num_text, *text_info)) return ZY_ERR_ARG_1;
        zy::drf::walk_text(Walk::Free, num_text, *text_info);
        *text_info = nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_font(int num_symbols, ZY_DRF_ud_symbol_font_info_s** font_info) {
    ZY_TRACE("ZY_DRF_free_font");
    if (!font_info || !*font_info) return 0;
    ZY_TRY {
        ZY_DRF_ud_symbol_font_info_s* f = *font_info;
        if (!zy::drf::walk_array(Walk::Check, num_symbols, f, sizeof *f)) return ZY_ERR_ARG_1;
        for (int i = 0; i < num_symbols; ++i)
            if (!zy::drf::walk_array(Walk::Check, f[i].num_strokes, f[i].strokes, sizeof *f[i].strokes))
                return ZY_ERR_ARG_1;
        for (int i = 0; i < num_symbols; ++i) SM_free(f[i].strokes);
        SM_free(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_label(ZY_DRF_label_info_s** label_info) {
    ZY_TRACE("ZY_DRF_free_label");
    ZY_TRY { return free_text_aid(label_info); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_gdtsymbol(ZY_DRF_gdt_symbol_info_s** gdt_info) {
    ZY_TRACE("ZY_DRF_free_gdtsymbol");
    ZY_TRY { return free_text_aid(gdt_info); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_idsymbol(ZY_DRF_id_symbol_info_s** id_info) {
    ZY_TRACE("ZY_DRF_free_idsymbol");
    ZY_TRY { return free_text_aid(id_info); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_dimension(ZY_DRF_dim_info_s** dim_info) {
    ZY_TRACE("ZY_DRF_free_dimension");
    if (!dim_info || !*dim_info) return 0;
    ZY_TRY {
        if (!walk_dimension(Walk::Check, *dim_info)) return ZY_ERR_ARG_1;
        walk_dimension(Walk::Free, *dim_info);
        return 0;
    }
    ZY_CATCH;
}
