// Flat patterns of the older sheet-metal application: made, updated and
// deleted in the work part, their faces, curves and lines by kind, and the
// map between formed faces and flat-pattern curves.
#include <cstring>
#include <string>
#include <vector>

#include "host/group/group.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/smd/smd_flat.h"
#include "host/smd/smd_table.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

namespace {

// The members of a flat pattern that pass `keep`, handed out.
template <class Keep>
int smd_fp_lines(zy_tag_t fp, int* count, zy_tag_t** lines, Keep keep) {
    if (!count) return zy::arg_code(2);
    if (!lines) return zy::arg_code(3);
    *lines = nullptr;
    *count = 0;
    if (!GROUP_of_tag(fp)) return zy::arg_code(1);
    std::vector<tag_t> found;
    for (tag_t m : GROUP_ask_members(fp))
        if (keep(m)) found.push_back(m);
    *lines = smd::hand_out(found);
    *count = int(found.size());
    return 0;
}

int smd_fp_titled(zy_tag_t fp, int* count, zy_tag_t** lines, const char* title) {
    return smd_fp_lines(fp, count, lines, [title](tag_t m) { return ES_read_att_by_title(m, title); });
}

// The stored layout of a flat pattern, or 1105004 for a tag that is none.
int smd_fp_layout(zy_tag_t fp, MSFLAT_create_s* layout) {
    if (!SMDFLAT_ask_fp_table(fp)) return zy::arg_code(1);
    return SMDFLAT_ask_structure(fp, layout);
}

}  // namespace

ZY_API(cpe) int ZY_SMD_create_flat_pattern(const char* name, int option, zy_tag_t face, zy_tag_t* flat_pattern) {
    ZY_TRACE("ZY_SMD_create_flat_pattern");
    if (flat_pattern) *flat_pattern = NULL_TAG;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(!name || std::strlen(name) <= 132, 1);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        TOPO_entity e;
        if (!TOPO_ask_face(face, &e) || TAG_ask_pointer_of_tag(face)->OwningPart() != part) return zy::arg_code(3);
        if (!flat_pattern) return zy::arg_code(4);
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        const double uv[2] = {(s.u[0] + s.u[1]) / 2, (s.v[0] + s.v[1]) / 2};
        MSFLAT_create_s layout;
        SMDFLAT__initialize_layout(&layout);
        layout.word_1 = 0;
        SMDFLAT_load_layout_from_prefs(part, &layout);
        layout.location = SMDUTL_ask_def_fp_location(part) == 1 ? 0 : 1;
        std::string baf;
        if (SMDUTL_ask_def_baf(part, &baf) == 1) baf = baf.substr(0, 255);
        layout.baf = baf;
        layout.word_2 = 0;
        int rc = SMDFLAT_fill_structure(face, uv, &layout);
        if (rc == 0) rc = SMDFLAT_create_flat_pattern(e.body, name, option, &layout, flat_pattern);
        SMDFLAT__free_layout(&layout);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_update_flat_pattern(zy_tag_t layout_of, zy_tag_t* flat_pattern) {
    ZY_TRACE("ZY_SMD_update_flat_pattern");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(flat_pattern, 2);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        for (tag_t table : TBL_ask_tables(part)) {
            if (TBL_ask_table_type(table) != SMD_TBL_flat_pattern) continue;
            const TBL_record_s* g = TBL_find_record(table, RM__record_type_codes[1652]);
            if (!g || g->tags.empty() || g->tags[0] != *flat_pattern) continue;
            MSFLAT_create_s layout;
            SMDFLAT__initialize_layout(&layout);
            if (const int rc = smd_fp_layout(layout_of, &layout)) return rc;
            SMDFLAT_update_flat_pattern(table, flat_pattern, 1, layout);
            SMDFLAT__free_layout(&layout);
            UPDATE_do_update();
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_delete_flat_pattern(zy_tag_t flat_pattern) {
    ZY_TRACE("ZY_SMD_delete_flat_pattern");
    if (const int rc = smd::entry_check()) return rc;
    ZY_TRY {
        if (!SMDFLAT_ask_fp_table(flat_pattern)) return zy::arg_code(1);
        return SMDFLAT_delete_flat_pattern(flat_pattern);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_flat_pattern(zy_tag_t object, zy_tag_t* flat_pattern) {
    ZY_TRACE("ZY_SMD_ask_flat_pattern");
    if (flat_pattern) *flat_pattern = NULL_TAG;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(flat_pattern, 2);
    ZY_TRY {
        if (!object || !TAG_ask_pointer_of_tag(object)) return 0;
        // A face or edge stands for its body.
        const tag_t body = TOPO_ask_body_of(object);
        for (tag_t table : TBL_ask_tables(CONTEXT_ask_work_part())) {
            if (TBL_ask_table_type(table) != SMD_TBL_flat_pattern) continue;
            const TBL_record_s* s = TBL_find_record(table, RM__record_type_codes[1648]);
            if (!s || s->tags.empty() || (s->tags[0] != object && s->tags[0] != body)) continue;
            if (const TBL_record_s* g = TBL_find_record(table, RM__record_type_codes[1652]))
                if (!g->tags.empty()) *flat_pattern = g->tags[0];
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_fp_faces(zy_tag_t flat_pattern, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_SMD_ask_fp_faces");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(count, 2);
    ZY_CHECK_ARG(faces, 3);
    *faces = nullptr;
    *count = 0;
    ZY_TRY {
        MSFLAT_create_s layout;
        if (const int rc = smd_fp_layout(flat_pattern, &layout)) return rc;
        std::vector<tag_t> out;
        for (const auto& entry : layout.faces) out.push_back(entry.second);
        *faces = smd::hand_out(out);
        *count = int(out.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_fp_add_curves(zy_tag_t flat_pattern, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_SMD_ask_fp_add_curves");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(count, 2);
    ZY_CHECK_ARG(curves, 3);
    *curves = nullptr;
    *count = 0;
    ZY_TRY {
        MSFLAT_create_s layout;
        if (const int rc = smd_fp_layout(flat_pattern, &layout)) return rc;
        *curves = smd::hand_out(layout.add_curves);
        *count = int(layout.add_curves.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_bend_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines) {
    ZY_TRACE("ZY_SMD_ask_bend_lines");
    if (const int rc = smd::entry_check()) return rc;
    ZY_TRY { return smd_fp_lines(flat_pattern, count, lines, ES_has_bend_line_data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_bend_tan_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines) {
    ZY_TRACE("ZY_SMD_ask_bend_tan_lines");
    if (const int rc = smd::entry_check()) return rc;
    ZY_TRY { return smd_fp_titled(flat_pattern, count, lines, SMD_FP_BENDTAN); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_contour_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines) {
    ZY_TRACE("ZY_SMD_ask_contour_lines");
    if (const int rc = smd::entry_check()) return rc;
    ZY_TRY { return smd_fp_titled(flat_pattern, count, lines, SMD_FP_CONTOUR); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_formblk_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines) {
    ZY_TRACE("ZY_SMD_ask_formblk_lines");
    if (const int rc = smd::entry_check()) return rc;
    ZY_TRY { return smd_fp_titled(flat_pattern, count, lines, SMD_FP_FORMBLK); }
    ZY_CATCH;
}

// Host exceptions are caught here too (none may cross the C boundary).
ZY_API(cpe) int ZY_SMD_ask_fp_children(zy_tag_t flat_pattern, zy_tag_t parent, int* count, zy_tag_t** children) {
    ZY_TRACE("ZY_SMD_ask_fp_children");
    if (count) *count = 0;
    if (children) *children = nullptr;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(count, 3);
    ZY_CHECK_ARG(children, 4);
    ZY_TRY {
        const tag_t table = SMDFLAT_ask_fp_table(flat_pattern);
        if (!table) return ZY_SMD_ERR_NO_FP_TABLE;
        std::vector<tag_t> out;
        SMDFLAT_lookup_fp_table_entry(true, table, parent, &out);
        *children = smd::hand_out(out);
        *count = int(out.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_fp_parent(zy_tag_t child, zy_tag_t* parent) {
    ZY_TRACE("ZY_SMD_ask_fp_parent");
    if (parent) *parent = NULL_TAG;
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(parent, 2);
    ZY_TRY {
        const std::vector<tag_t> groups =
            TAG_ask_pointer_of_tag(child) ? GROUP_ask_all_owning_groups(child) : std::vector<tag_t>{};
        if (groups.empty()) return ZY_SMD_ERR_NO_GROUP;
        tag_t table = 0;
        for (tag_t g : groups)
            if (!table) table = SMDFLAT_ask_fp_table(g);
        if (!table) return ZY_SMD_ERR_NO_FP_TABLE;
        std::vector<tag_t> out;
        SMDFLAT_lookup_fp_table_entry(false, table, child, &out);
        if (out.size() != 1) return ZY_SMD_ERR_PARENTS;
        *parent = out[0];
        return 0;
    }
    ZY_CATCH;
}
