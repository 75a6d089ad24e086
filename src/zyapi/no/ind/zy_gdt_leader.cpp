// Leaders of tolerancing annotation: counted, read, added and removed on
// the objects that carry them, and the three conversions between the
// public leader record and the host's leader spec (host/tol/tol_leaders.h).
#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/text_aid.h"
#include "host/csys/csys.h"
#include "host/curve/conic_form.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/mach/mach.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/tol/tol_leaders.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_gdt_leader.h"

using namespace zy::gdt;

namespace {

bool gdt_leader_finite(const double* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

// The host leader type of a public terminator.
int gdt_leader_host_type(int zy_type) {
    switch (zy_type) {
    case ZY_GDT_LEADER_NON_TERMINATED: return LEADER_type_none;
    case ZY_GDT_LEADER_DATUM: return LEADER_type_datum;
    case ZY_GDT_LEADER_ARROWHEAD: return LEADER_type_arrow;
    case ZY_GDT_LEADER_DOT: return LEADER_type_dot;
    default:
        if (MACH__checking_level > 0)
            ERROR_assertion_failed("zy_gdt_leader", __LINE__, "%s",
                                   "zy_type == ZY_GDT_LEADER_NON_TERMINATED || zy_type == ZY_GDT_LEADER_DATUM || "
                                   "zy_type == ZY_GDT_LEADER_ARROWHEAD || zy_type == ZY_GDT_LEADER_DOT");
        return LEADER_type_none;
    }
}

int gdt_leader_stub(int direction) { return direction == 1 || direction == 3 || direction == 4 ? direction : 2; }

const TRX::TOL_FEAT_instance* gdt_leader_instance(tag_t tag) {
    return tag ? OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}
bool gdt_leader_is_target_instance(tag_t tag) {
    return tag && OM_cast<TRX::TOL_FEAT_target_instance>(TAG_ask_pointer_of_tag(tag)) != nullptr;
}
bool gdt_leader_ident_of_type(tag_t tag, bool type_one) {
    if (!ZY_GDT__is_ident_instance(tag)) return false;
    return (gdt_leader_instance(tag)->association == 1) == type_one;
}

// Whether an object carries leaders: an instance of type 248 subtype 0
// without associated datums, a datum target instance, a datum label of
// association type 1.
bool gdt_leader_carries(tag_t object) {
    if (ZY_GDT__is_tolerancing_type(object, 0) && associated_datum_instances(object).empty()) return true;
    return gdt_leader_is_target_instance(object) || gdt_leader_ident_of_type(object, true);
}

int gdt_leader_count(tag_t object) {
    return gdt_leader_carries(object) ? static_cast<int>(TOL_FEAT_ask_leaders(object).size()) : 0;
}

// The part check on the part an object lies in.
int gdt_leader_part_check(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return ZY_GDT__check_for_v18_qrm_part(o ? o->OwningPart() : NULL_TAG);
}

// The first view of an object: an instance's view, else its annotation's.
tag_t gdt_leader_first_view(tag_t object) {
    const TRX::TOL_FEAT_instance* i = gdt_leader_instance(object);
    if (!i) return NULL_TAG;
    if (i->view && TAG_ask_pointer_of_tag(i->view)) return i->view;
    const auto* a = i->annotation ? OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(i->annotation)) : nullptr;
    return a ? ANN_resolve_ref(a->OwningPart(), a->view) : NULL_TAG;
}

// The drawing of a sheet view (0 for a member view, a model view or none).
tag_t gdt_leader_sheet_drawing(tag_t view) {
    if (!view || !TAG_ask_pointer_of_tag(view) || VIEW_is_drafting_member(view)) return NULL_TAG;
    try {
        return VIEW_ask_type(view) == VIEW_type_sheet ? DWG_ask_drawing_of_view(view) : NULL_TAG;
    } catch (const std::exception&) {
        return NULL_TAG;  // not a view
    }
}

}  // namespace

ZY_INTERNAL void ZY_GDT__get_leader_data(zy_tag_t leader, ZY_GDT_leader_s* out) {
    ZY_TRACE("ZY_GDT__get_leader_data");
    LEADER_gdt_spec_s spec = LEADER_ask_spec(leader);
    const std::vector<LEADER_segment_s>& seg = spec.segments;
    const int count = static_cast<int>(seg.size());
    std::memset(out, 0, sizeof *out);
    out->attached_at_start = spec.attach_type == 1;
    if (count > 0) out->attach_object = seg[out->attached_at_start ? 0 : count - 1].object;
    std::memcpy(out->terminator_point, spec.terminator_point, sizeof out->terminator_point);
    out->view = spec.view;
    out->leader_type = LEADER_ask_terminator_from_segs(spec);
    out->leader_flag = spec.leader_flag;
    out->dot_size = spec.dot_size;
    out->arrow_length = spec.arrow_length;
    out->arrow_angle = spec.arrow_angle;
    out->terminator_color = spec.terminator_display[0];
    out->terminator_font = spec.terminator_display[1];
    out->terminator_width = spec.terminator_display[2];
    out->host_leader_type = gdt_leader_host_type(out->leader_type);
    out->leader_flag_value = out->leader_flag ? 1 : 0;
    std::memcpy(out->terminator_point_copy, out->terminator_point, sizeof out->terminator_point);
    // The direction of the last segment in the annotation's plane, turned half round.
    if (count > 0) {
        const LEADER_segment_s& last = seg[static_cast<size_t>(count - 1)];
        double d[2] = {0, 0};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) d[r] += (last.points[1][k] - last.points[0][k]) * spec.matrix[3 * r + k];
        const double len = std::hypot(d[0], d[1]);
        out->direction_angle = (len > 0 ? h053(d[1] / len, d[0] / len) : 0.0) + 3.141592653589793;
    }
    out->arrow_angle_radians = out->arrow_angle * 3.141592653589793 * 0.005555555555555556;
    out->terminator_size = out->leader_type == ZY_GDT_LEADER_DOT ? out->dot_size : out->arrow_length;
    out->terminator_width_size = out->leader_type == ZY_GDT_LEADER_ARROWHEAD
                                     ? 2.0 * std::tan(out->arrow_angle_radians / 2.0) * out->arrow_length
                                     : out->arrow_length;
    out->reserved = 0;
    if (out->attached_at_start) {
        if (MACH__checking_level > 0 && count != 2)
            ERROR_assertion_failed("zy_gdt_leader", __LINE__, "%s", "num_segs == 2");
        if (count >= 2) {
            out->start_object = seg[0].object;
            std::memcpy(out->second_segment_point, seg[1].points[1], sizeof out->second_segment_point);
            double dd = 0;
            for (int k = 0; k < 3; ++k) dd += (seg[1].points[1][k] - seg[1].points[0][k]) * (seg[1].points[1][k] - seg[1].points[0][k]);
            out->second_segment_length = std::sqrt(dd);
        }
    } else if (count > 1) {
        out->num_points = count - 1;
        out->points = static_cast<double(*)[3]>(ZY_GDT__alloc(0, out->num_points, 3 * sizeof(double)));
        for (int k = 0; k < out->num_points; ++k)
            std::memcpy(out->points[k], seg[static_cast<size_t>(k + 1)].points[1], 3 * sizeof(double));
    }
    if (count > 0) {
        std::memcpy(out->first_segment_start, seg[0].points[0], sizeof out->first_segment_start);
        std::memcpy(out->first_segment_end, seg[0].points[1], sizeof out->first_segment_end);
    }
    out->line_color = spec.line_display[0];
    out->line_font = spec.line_display[1];
    out->line_width = spec.line_display[2];
    out->spec_flag = spec.spec_flag;
    out->spec_length = spec.spec_length;
    out->spec_value = spec.spec_value;
    out->stub_direction = gdt_leader_stub(spec.stub_direction);
    LEADER_free_spec(&spec);
}

ZY_INTERNAL void ZY_GDT__map_zy_to_leader_spec(const ZY_GDT_leader_s* leader, LEADER_gdt_spec_s* spec) {
    ZY_TRACE("ZY_GDT__map_zy_to_leader_spec");
    *spec = LEADER_gdt_spec_s();
    spec->segments.resize(static_cast<size_t>(leader->num_points) + 1);
    spec->dot_size = leader->dot_size;
    spec->attach_object = leader->attach_object;
    spec->stub_direction = gdt_leader_stub(leader->stub_direction);
    spec->spec_value = leader->spec_value;
    spec->spec_flag = leader->spec_flag;
    spec->spec_length = leader->spec_length;
    spec->line_display[0] = leader->line_color;
    spec->line_display[1] = leader->line_font;
    spec->line_display[2] = leader->line_width;
    spec->terminator_display[0] = leader->terminator_color;
    spec->terminator_display[1] = leader->terminator_font;
    spec->terminator_display[2] = leader->terminator_width;
    spec->leader_flag = leader->leader_flag;
    spec->arrow_angle = leader->arrow_angle;
    spec->arrow_length = leader->arrow_length;
}

ZY_INTERNAL void ZY_GDT__create_leader_segments(zy_tag_t object, const ZY_GDT_leader_s* leader,
                                                LEADER_gdt_spec_s* spec) {
    ZY_TRACE("ZY_GDT__create_leader_segments");
    (void)object;
    const int n = leader->num_points;
    std::vector<LEADER_segment_s>& seg = spec->segments;
    seg.assign(static_cast<size_t>(n) + 1, LEADER_segment_s());
    std::memcpy(seg[0].points[0], leader->first_segment_start, 3 * sizeof(double));
    std::memcpy(seg[0].points[1], leader->first_segment_end, 3 * sizeof(double));
    // Segment j runs from the second point of segment j - 1 to the
    // intermediate point j - 1: the points in order towards the terminator.
    for (int j = 1; j <= n; ++j) {
        std::memcpy(seg[static_cast<size_t>(j)].points[0], seg[static_cast<size_t>(j - 1)].points[1], 3 * sizeof(double));
        std::memcpy(seg[static_cast<size_t>(j)].points[1], leader->points[j - 1], 3 * sizeof(double));
    }
    // The attachment and the terminator on the last segment.
    LEADER_segment_s& last = seg.back();
    last.object = leader->attach_object;
    last.terminator = leader->leader_type >= 1 && leader->leader_type <= 3 ? leader->leader_type : 0;
    std::memcpy(spec->terminator_point, leader->terminator_point, 3 * sizeof(double));
    spec->view = leader->view;
    spec->attach_type = 0;
    std::memcpy(spec->origin, leader->first_segment_start, 3 * sizeof(double));
}

ZY_API(cpe) int ZY_GDT_ask_num_leaders(zy_tag_t object, int* num_leaders) {
    ZY_TRACE("ZY_GDT_ask_num_leaders");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_leaders != nullptr, 2);
    *num_leaders = 0;
    ZY_TRY {
        ready_work_part();
        *num_leaders = gdt_leader_count(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_leader(zy_tag_t object, int index, ZY_GDT_leader_s* leader) {
    ZY_TRACE("ZY_GDT_ask_leader");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(leader != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        const int count = gdt_leader_count(object);
        if (index < 0 || index >= count) return TOL_ERR_leader_index;
        ZY_GDT__get_leader_data(TOL_FEAT_ask_leaders(object)[static_cast<size_t>(index)], leader);
        return 0;
    }
    ZY_CATCH;
}

// The leader is made and handed over under an invisible mark: a refusal
// on the way leaves nothing.
ZY_API(cpe) int ZY_GDT_add_leader(zy_tag_t object, ZY_GDT_leader_s* leader) {
    ZY_TRACE("ZY_GDT_add_leader");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(leader != nullptr, 2);
    ZY_CHECK_ARG(leader->num_points >= 0 && leader->num_points <= ANN_max_leader_points - 3 &&
                     (leader->num_points == 0 || leader->points != nullptr),
                 2);
    ZY_TRY {
        if (int rc = gdt_leader_part_check(object)) return rc;
        if (leader->attached_at_start) return TOL_ERR_leader_at_start;
        TransientMark memory;
        ready_work_part();
        if (ZY_GDT__is_tolerancing_type(object, 0) &&
            (!associated_datum_instances(object).empty() || TOL_FEAT_has_profile_leader(object)))
            return TOL_ERR_takes_no_leader;
        if (gdt_leader_is_target_instance(object) || gdt_leader_ident_of_type(object, false))
            return TOL_ERR_takes_no_leader;
        if (!TOL_FEAT_leader_annotation(object)) return TOL_ERR_takes_no_leader;
        if (!gdt_leader_finite(leader->terminator_point, 3) || !gdt_leader_finite(leader->first_segment_start, 3) ||
            !gdt_leader_finite(leader->first_segment_end, 3) ||
            (leader->num_points > 0 && !gdt_leader_finite(&leader->points[0][0], 3 * leader->num_points)))
            return ZY_ERR_ARG_2;
        // An object on a drawing sheet takes a leader into one of the
        // drawing's member views; any other leads in no view.
        const tag_t drawing = gdt_leader_sheet_drawing(gdt_leader_first_view(object));
        if (drawing) {
            if (!leader->view || !TAG_ask_pointer_of_tag(leader->view) || !VIEW_is_drafting_member(leader->view) ||
                DMV_ask_drawing_of_view(leader->view) != drawing)
                return TOL_ERR_leader_view;
        } else {
            leader->view = NULL_TAG;
        }
        if (leader->attach_object && !TAG_ask_pointer_of_tag(leader->attach_object)) return ZY_ERR_ARG_2;
        const tag_t annotation = TOL_FEAT_leader_annotation(object);
        return under_mark("Add Leader", [&] {
            LEADER_gdt_spec_s spec;
            ZY_GDT__map_zy_to_leader_spec(leader, &spec);
            ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(annotation), spec.matrix);
            ZY_GDT__create_leader_segments(object, leader, &spec);
            const tag_t made = LEADER_create(TAG_ask_pointer_of_tag(object)->OwningPart(), spec);
            TOL_FEAT_add_leader(object, made);
            LEADER_free_spec(&spec);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_remove_leader(zy_tag_t object, int index) {
    ZY_TRACE("ZY_GDT_remove_leader");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = gdt_leader_part_check(object)) return rc;
        TransientMark memory;
        ready_work_part();
        const int count = gdt_leader_count(object);
        if (index < 0 || index >= count) return TOL_ERR_leader_index;
        if (count < 2) return TOL_ERR_last_leader;
        return under_mark("Remove Leader", [&] {
            TOL_FEAT_remove_leader(object, index);
            UPDATE_do_update();
            return 0;
        });
    }
    ZY_CATCH;
}
