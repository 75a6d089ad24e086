// Tolerancing exports that belong to no one kind of object: the class tests
// of tolerance features and datum reference frames, the emptying and
// release of the public records by kind (ZY_GDT_record_type_t), and the
// tolerance-analysis export (an XML document of the features the objects
// name, to the file the data record names; docs/host/tol.md gives the
// schema), which the earliest level reaches under the host's older name,
// and the export of drawings into another part with their tolerancing
// leaders drawn as plain geometry for the time of the export.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/drafting/drawing_export.h"
#include "host/math/math.h"
#include "host/rm/cycle.h"
#include "host/rm/rm.h"
#include "host/tol/tol.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"

namespace {

constexpr int kLastRecordKind = 28;

// The size of the record of each kind (0: none).
constexpr size_t kRecordSize[kLastRecordKind + 1] = {
    sizeof(ZY_GDT_fcf_frame_s),              // 0
    sizeof(ZY_GDT_datum_ident_parms_s),      // 1
    sizeof(ZY_GDT_datum_ref_s),              // 2
    sizeof(ZY_GDT_description_s),            // 3
    sizeof(ZY_GDT_directed_dimension_s),     // 4
    sizeof(ZY_GDT_fcf_parms_s),              // 5
    sizeof(ZY_GDT_modifier_data_s),          // 6
    sizeof(ZY_GDT_datum_multiple_parms_s),   // 7
    sizeof(ZY_GDT_size_tolerance_parms_s),   // 8
    sizeof(int32_t),                         // 9
    sizeof(ZY_GDT_surface_parms_s),          // 10
    sizeof(ZY_GDT_target_point_parms_s),     // 11
    sizeof(ZY_GDT_target_line_parms_s),      // 12
    0,                                       // 13
    sizeof(ZY_GDT_tolerance_value_s),        // 14
    sizeof(ZY_GDT_tolerance_zone_s),         // 15
    sizeof(ZY_GDT_feature_parms_s),          // 16
    sizeof(ZY_GDT_target_rect_parms_s),      // 17
    sizeof(ZY_GDT_target_dia_parms_s),       // 18
    sizeof(ZY_GDT_target_cyl_parms_s),       // 19
    sizeof(ZY_GDT_target_udef_parms_s),      // 20
    sizeof(ZY_GDT_annotation_tags_s),        // 21
    sizeof(ZY_GDT_callout_string_s),         // 22
    sizeof(ZY_GDT_depth_tolerance_parms_s),  // 23
    sizeof(ZY_GDT_limits_and_fits_data_s),   // 24
    sizeof(ZY_GDT_datum_ref_frame_s),        // 25
    sizeof(ZY_GDT_thread_tolerance_parms_s), // 26
    sizeof(ZY_GDT_modl_data_s),              // 27
    sizeof(ZY_GDT_product_att_data_s),       // 28
};

bool gdt_record_kind(int record_type) { return static_cast<unsigned>(record_type) <= kLastRecordKind; }

// --- Exporting drawings ---------------------------------------------------------------

// What an export of drawings made and brought back in the work part, for
// its clean-up.
struct GdtDrawingExport {
    std::vector<tag_t> made;      // the leaders' plain geometry
    std::vector<tag_t> restored;  // condemned tolerance symbols brought back
    std::vector<tag_t> extra;     // objects that cross with the drawings
};

// The drawing a view lies on (0: a model view, or none).
tag_t gdt_export_drawing_of_view(tag_t view) {
    const auto* v = view ? OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view)) : nullptr;
    return v ? v->drawing : NULL_TAG;
}

// The view an instance is shown in: its own, else its annotation's.
tag_t gdt_export_view_of(tag_t instance) {
    const auto* i = OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(instance));
    if (!i) return NULL_TAG;
    if (i->view && TAG_ask_pointer_of_tag(i->view)) return i->view;
    const auto* a = i->annotation ? OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(i->annotation)) : nullptr;
    return a ? ANN_resolve_ref(a->OwningPart(), a->view) : NULL_TAG;
}

// A made entity takes the leader's looks (0: the part's default) and
// belongs to `view`.
void gdt_export_made(tag_t made, const int looks[3], tag_t view, GdtDrawingExport* work) {
    work->made.push_back(made);
    DISP_props_s props = DISP_ask_props(made);
    if (looks[0] > 0) props.color = looks[0];
    if (looks[1] > 0) props.font = looks[1];
    if (looks[2] > 0) props.width = looks[2];
    DISP_set_props(made, props);
    ES_VDG_make_dependent(made, view);
}

void gdt_export_line(tag_t part, const double a[3], const double b[3], const int looks[3], tag_t view,
                     GdtDrawingExport* work) {
    double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= 1e-10) return;  // a point: nothing to draw
    const double coords[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    gdt_export_made(ES_create_line_in_part(part, coords), looks, view, work);
}

// A circle about `centre` in the plane of the matrix object.
void gdt_export_circle(tag_t part, tag_t matrix, const double centre[3], double radius, const int looks[3],
                       tag_t view, GdtDrawingExport* work) {
    if (!(radius > 0)) return;
    double rows[9];
    ES_ask_elements_of_matrix(matrix, rows);
    double data[6] = {0, 2 * 3.141592653589793, 0, 0, 0, radius};
    for (int r = 0; r < 3; ++r)
        data[2 + r] = rows[3 * r] * centre[0] + rows[3 * r + 1] * centre[1] + rows[3 * r + 2] * centre[2];
    gdt_export_made(ES_create_arc_in_part(part, data, matrix), looks, view, work);
}

// An object's leaders as plain geometry of its part, in `view`.
void gdt_export_leaders(tag_t object, tag_t part, tag_t view, GdtDrawingExport* work) {
    int count = 0;
    if (int rc = ZY_GDT_ask_num_leaders(object, &count)) ERROR_raise("zy_gdt", __LINE__, rc, "leaders of %u", object);
    const auto* i = OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(object));
    const tag_t matrix = i && i->annotation ? ES_ask_matrix_tag_of_entity(i->annotation) : NULL_TAG;
    for (int index = 0; index < count; ++index) {
        ZY_GDT_leader_s l{};
        if (int rc = ZY_GDT_ask_leader(object, index, &l)) ERROR_raise("zy_gdt", __LINE__, rc, "leader %d", index);
        std::vector<std::array<double, 3>> points;
        for (int k = 0; k < l.num_points; ++k) points.push_back({l.points[k][0], l.points[k][1], l.points[k][2]});
        ZY_free(l.points);
        const int line[3] = {l.line_color, l.line_font, l.line_width};
        const int end[3] = {l.terminator_color, l.terminator_font, l.terminator_width};
        // A leader that leads into a member view of the drawing lies in it.
        const tag_t in = l.view && gdt_export_drawing_of_view(l.view) == gdt_export_drawing_of_view(view) ? l.view : view;
        gdt_export_line(part, l.first_segment_start, l.first_segment_end, line, in, work);
        if (l.spec_flag && matrix) gdt_export_circle(part, matrix, l.first_segment_end, l.spec_length, line, in, work);
        const double* previous = l.first_segment_end;
        for (const auto& p : points) {
            gdt_export_line(part, previous, p.data(), line, in, work);
            previous = p.data();
        }
        gdt_export_line(part, previous, l.terminator_point, line, in, work);
        if (l.leader_type == ZY_GDT_LEADER_ARROWHEAD) {
            // A triangle in the annotation's plane: arrow_length along the
            // last segment, arrow_length x tan(half the angle) to each side.
            const double back[3] = {l.terminator_point[0] - previous[0], l.terminator_point[1] - previous[1],
                                    l.terminator_point[2] - previous[2]};
            double dir[3], mag = 0;
            if (!VEC3_unitize(back, 1e-10, &mag, dir)) continue;
            double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            if (matrix) ES_ask_elements_of_matrix(matrix, rows);
            const double* z = rows + 6;
            double across[3] = {z[1] * dir[2] - z[2] * dir[1], z[2] * dir[0] - z[0] * dir[2], z[0] * dir[1] - z[1] * dir[0]};
            double side[3];
            if (!VEC3_unitize(across, 1e-10, &mag, side)) {
                VEC3_ask_perpendicular(dir, across);
                if (!VEC3_unitize(across, 1e-10, &mag, side)) continue;
            }
            const double half = l.arrow_length * std::tan(l.arrow_angle * 0.01745329251994328 / 2);
            double b1[3], b2[3];
            for (int k = 0; k < 3; ++k) {
                b1[k] = l.terminator_point[k] - l.arrow_length * dir[k] + half * side[k];
                b2[k] = l.terminator_point[k] - l.arrow_length * dir[k] - half * side[k];
            }
            gdt_export_line(part, l.terminator_point, b1, end, in, work);
            gdt_export_line(part, b1, b2, end, in, work);
            gdt_export_line(part, b2, l.terminator_point, end, in, work);
        } else if (l.leader_type == ZY_GDT_LEADER_DOT && matrix) {
            gdt_export_circle(part, matrix, l.terminator_point, l.dot_size, end, in, work);
        }
    }
}

// Readies the work part's tolerancing objects on the drawings for the
// exporter: their leaders drawn, their condemned tolerance symbols brought
// back, the faces of region features to cross with them.
void gdt_export_prepare(tag_t part, const std::vector<tag_t>& drawings, GdtDrawingExport* work) {
    for (tag_t object = NULL_TAG;;) {
        ES_cycle_entities_by_type(part, TOL_instance_type, &object);
        if (!object) break;
        const tag_t view = gdt_export_view_of(object);
        const tag_t drawing = gdt_export_drawing_of_view(view);
        if (!drawing || std::find(drawings.begin(), drawings.end(), drawing) == drawings.end()) continue;
        gdt_export_leaders(object, part, view, work);
        zy_tag_t *geometry = nullptr, *annotations = nullptr;
        int num_geometry = 0, num_annotations = 0;
        if (int rc = ZY_GDT_ask_tags(object, &geometry, &num_geometry, &annotations, &num_annotations))
            ERROR_raise("zy_gdt", __LINE__, rc, "the annotation of %u", object);
        std::vector<tag_t> shown(annotations, annotations + num_annotations);
        ZY_free(geometry);
        ZY_free(annotations);
        for (tag_t a : shown) {
            int type = 0, subtype = 0;
            RM_ask_entity_type_and_subtype(a, &type, &subtype);
            if (type == ANN_drafting_type && subtype == ANN_subtype_gdt_symbol &&
                RM_ask_entity_state(a) == RM_state_condemned) {
                RM_uncondemn_entity(a);
                work->restored.push_back(a);
            }
        }
    }
    for (tag_t feature = NULL_TAG;;) {
        ES_cycle_entities_by_type(part, TOL_feature_type, &feature);
        if (!feature) break;
        if (!TOL_FEAT_is_tolerance_feature(feature) || !TOL_FEAT_has_geometric_def(feature) ||
            TOL_FEAT_ask_geometric_def(feature).kind != 2)
            continue;
        for (tag_t face : TOL_FEAT_ask_faces(feature)) work->extra.push_back(face);
    }
}

// Runs on every way out: the flag as it was, the symbols condemned again,
// the made geometry deleted through the update.  `quiet` (on a failure
// already on its way) keeps a failure of its own from replacing it.
void gdt_export_clean_up(const GdtDrawingExport& work, bool allowed, bool quiet) {
    TOL_FEAT_set_allow_unrestricted_xfer(allowed);
    try {
        for (tag_t s : work.restored)
            if (RM_ask_entity_state(s) != 0) RM_condemn_entity(s);
        for (tag_t m : work.made)
            if (TAG_ask_pointer_of_tag(m)) UPDATE_log_entity_to_delete(m);
        UPDATE_do_update();
    } catch (...) {
        if (!quiet) throw;
    }
}

}  // namespace

// Catches at its edge (a host failure answers false).
ZY_API(cpe) ZY_NO_FRAME bool ZY_GDT_is_tolerance_feature(zy_tag_t tag) {
    ::zy::TraceScope zy_claim_("ZY_GDT_is_tolerance_feature", false);
    try {
        return TOL_FEAT_is_tolerance_feature(tag);
    } catch (...) {
        return false;
    }
}

ZY_API(cpe) ZY_NO_FRAME bool ZY_GDT_is_datum_reference_frame(zy_tag_t tag) {
    ::zy::TraceScope zy_claim_("ZY_GDT_is_datum_reference_frame", false);
    try {
        return TOL_FEAT_is_datum_reference_frame(tag);
    } catch (...) {
        return false;
    }
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_GDT_init(int record_type, void* record) {
    ZY_TRACE("ZY_GDT_init");
    ZY_CHECK_INIT();
    if (!gdt_record_kind(record_type)) return ZY_GDT__ERR_enumeration;
    if (record_type == ZY_GDT_NO_RECORD) return 0;
    ZY_CHECK_ARG(record != nullptr, 2);
    std::memset(record, 0, kRecordSize[record_type]);
    return 0;
}

ZY_API(cpe) int ZY_GDT_free(int record_type, void* record) {
    ZY_TRACE("ZY_GDT_free");
    ZY_CHECK_INIT();
    if (!gdt_record_kind(record_type) || record_type == ZY_GDT_NO_RECORD) return ZY_GDT__ERR_enumeration;
    ZY_CHECK_ARG(record != nullptr, 2);
    ZY_TRY {
        switch (record_type) {
        case 0: ZY_GDT__free_data_frame(static_cast<ZY_GDT_fcf_frame_s*>(record)); break;
        case 1: ZY_GDT__free_datum_ident(static_cast<ZY_GDT_datum_ident_parms_s*>(record)); break;
        case 2: ZY_GDT__free_datum_ref(static_cast<ZY_GDT_datum_ref_s*>(record)); break;
        case 3: ZY_GDT__free_descript(static_cast<ZY_GDT_description_s*>(record)); break;
        case 4: ZY_GDT__free_directed_dim(static_cast<ZY_GDT_directed_dimension_s*>(record)); break;
        case 5: ZY_GDT__free_fcf(static_cast<ZY_GDT_fcf_parms_s*>(record)); break;
        case 6: ZY_GDT__free_mod_data(static_cast<ZY_GDT_modifier_data_s*>(record)); break;
        case 7: ZY_GDT__free_multi_datum(static_cast<ZY_GDT_datum_multiple_parms_s*>(record)); break;
        // A size record handed out holds its keyword data.
        case 8: ZY_GDT__free_size_keywords(static_cast<ZY_GDT_size_tolerance_parms_s*>(record)); break;
        case 10: ZY_GDT__free_surface_parms(static_cast<ZY_GDT_surface_parms_s*>(record)); break;
        case 16: ZY_GDT__free_feat_parms(static_cast<ZY_GDT_feature_parms_s*>(record)); break;
        case 20: ZY_GDT__free_udef_area_data(static_cast<ZY_GDT_target_udef_parms_s*>(record)); break;
        case 21: ZY_GDT__free_annotation_tags(static_cast<ZY_GDT_annotation_tags_s*>(record)); break;
        case 22: ZY_GDT__free_callout_string(static_cast<ZY_GDT_callout_string_s*>(record)); break;
        case 24: ZY_GDT__free_limits_and_fits_data(static_cast<ZY_GDT_limits_and_fits_data_s*>(record)); break;
        case 25: ZY_GDT__free_datum_ref_frame(static_cast<ZY_GDT_datum_ref_frame_s*>(record)); break;
        case 26: ZY_GDT__free_thread_data(static_cast<ZY_GDT_thread_tolerance_parms_s*>(record)); break;
        case 27: ZY_GDT__free_modl_data(static_cast<ZY_GDT_modl_data_s*>(record)); break;
        case 28: ZY_GDT__free_product_att(static_cast<ZY_GDT_product_att_data_s*>(record)); break;
        default: break;  // flat records: nothing to release
        }
        return 0;
    } ZY_CATCH;
}

// The exporter's status; the clean-up runs on every path, a failing or
// raising exporter included.
ZY_API(cp) int ZY_GDT_export_drawings(int num_drawings, zy_tag_t* drawings, zy_tag_t target) {
    ZY_TRACE("ZY_GDT_export_drawings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_drawings >= 0, 1);
    ZY_CHECK_ARG(num_drawings == 0 || drawings != nullptr, 2);
    ZY_TRY {
        const tag_t part = zy::gdt::ready_work_part();
        std::vector<tag_t> list;
        for (int i = 0; i < num_drawings; ++i) {
            const auto* d = OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(drawings[i]));
            if (!d || d->OwningPart() != part) return DISPLAY_ERR_not_a_drawing;
            list.push_back(drawings[i]);
        }
        GdtDrawingExport work;
        const bool allowed = TOL_FEAT_ask_allow_unrestricted_xfer();
        int status = 0;
        try {
            gdt_export_prepare(part, list, &work);
            DMV_export_options_s options;
            options.accept = [](tag_t, void*) { return true; };
            options.extra = work.extra;
            TOL_FEAT_set_allow_unrestricted_xfer(true);
            status = DMV_export_drawings(num_drawings, drawings, target, options);
        } catch (...) {
            gdt_export_clean_up(work, allowed, true);
            throw;
        }
        gdt_export_clean_up(work, allowed, false);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_export(int count, zy_tag_t* objects, void* data, int* result) {
    ZY_TRACE("ZY_GDT_export");
    ZY_CHECK_INIT();
    if (result) *result = 0;
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || objects != nullptr, 2);
    const auto* record = static_cast<const ZY_GDT_export_data_s*>(data);
    ZY_CHECK_ARG(record && record->file_name && record->file_name[0] &&
                     strnlen(record->file_name, ZY_MAX_FSPEC_SIZE + 1) <= ZY_MAX_FSPEC_SIZE,
                 3);
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        KHOST_export_data_s host{record->file_name};
        *result = zy::at_level(zy::Level::Earliest) ? TOL_FEAT_export_to_kqm(count, objects, host)
                                                    : KHOST_export_to_kqm(count, objects, host);
        return 0;
    }
    ZY_CATCH;
}
