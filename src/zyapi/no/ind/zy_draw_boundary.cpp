// View boundaries: curves, the automatic and the given rectangle, bound by
// objects; associative boundaries and their defining points; the anchor
// point; the point test and the boundary's polygon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/drafting/boundary.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/update/update.h"
#include "zy_draw_boundary.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* bnd_file() { return zy::source_name(__FILE__); }

[[noreturn]] void bnd_raise(int line, int code, const char* message) {
    ERROR_raise(bnd_file(), line, code, "%s", message);
}

// The host's length tolerance for chaining boundary curves.
constexpr double kBndLengthTolerance = 1e-4;
// The chord a boundary is sampled with on the sheet when its view sets none.
constexpr double kBndSheetChord = 0.01;

void bnd_check_view(tag_t view) { zy::draw::check_member_view_arg(bnd_file(), view); }

// The checks of the exports that change a boundary on the current drawing.
void bnd_check_on_current(tag_t view, tag_t current) {
    if (view != 0 && DMV_ask_drawing_of_view(view) != current)
        bnd_raise(__LINE__, 1405059, "View is not on the current drawing.");
}

void bnd_check_not_expanded(const char* what) {
    if (DMV_is_view_expanded()) bnd_raise(__LINE__, 1405058, what);
}

constexpr const char* kBndExpandedBorder = "Cannot change view border while a view is expanded.";

// The validity of a boundary as its code; the reported curve goes at the
// next update.
[[noreturn]] void bnd_raise_validity(int line, int validity, tag_t bad) {
    if (bad) UPDATE_log_entity_to_delete(bad);
    zy::draw::raise_boundary_validity(bnd_file(), line, validity, bad,
                                      "ZY_DRAW_define_view_boundary fails for undetermined reason.");
}

ZY_DRAW_boundary_curve_t* bnd_records(const std::vector<tag_t>& curves, const std::vector<int>& segments,
                                      bool smart) {
    if (curves.empty()) return nullptr;
    auto* out = static_cast<ZY_DRAW_boundary_curve_t*>(SM_alloc(sizeof(ZY_DRAW_boundary_curve_t) * curves.size()));
    for (size_t i = 0; i < curves.size(); ++i) {
        ZY_DRAW_boundary_curve_t& r = out[i];
        r = ZY_DRAW_boundary_curve_t{};
        r.curve = curves[i];
        const int kind = i < segments.size() ? segments[i] : DMV_segment_boundary;
        r.is_segment_kind_1 = kind == 1;
        r.segment_value = kind;
        if (!smart) continue;
        const std::vector<tag_t> points = DMV_ask_draft_points(curves[i]);
        if (points.empty() || std::find(points.begin(), points.end(), 0u) != points.end()) continue;
        r.points = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * points.size()));
        std::copy(points.begin(), points.end(), r.points);
        r.num_points = static_cast<int>(points.size());
    }
    return out;
}

bool bnd_outline_of_view(tag_t object, tag_t view) {
    tag_t owner = 0;
    std::string key;
    if (!DMV_ask_curve_key(object, &owner, &key) || owner != view) return false;
    const size_t bar = key.find('|');
    return bar != std::string::npos && key.compare(bar + 1, 2, "3|") == 0;
}

// The anchor's smart parents (an extracted point's source).
tag_t bnd_anchor_parent(tag_t anchor) {
    const auto* so = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(anchor));
    return so && so->kind == TRX::SO_parms::extract_point ? so->source : 0;
}

}  // namespace

namespace zy {
namespace draw {
void raise_boundary_validity(const char* file, int line, int validity, tag_t bad, const char* undetermined) {
    switch (validity) {
        case 1: ERROR_raise(file, line, 1405051, "View Boundary curve tag %u is disconnected.", bad);
        case 2: ERROR_raise(file, line, 1405052, "View Boundary curve tag %u crosses another curve.", bad);
        case 3: ERROR_raise(file, line, 1405053, "View Boundary curve tag %u is self-intersecting.", bad);
        case 4: ERROR_raise(file, line, 1405054, "View Boundary curve tag %u forms a non-manifold region.", bad);
        case 5: ERROR_raise(file, line, 1405055, "View Boundary curve tag %u projects to a point.", bad);
        default: ERROR_raise(file, line, 1405056, "%s", undetermined);
    }
}
}  // namespace draw
}  // namespace zy

ZY_API(cpe) int ZY_DRAW_define_view_boundary(zy_tag_t view, int num_curves, zy_tag_t** curves) {
    ZY_TRACE("ZY_DRAW_define_view_boundary");
    ZY_CHECK_INIT();
    ZY_TRY {
        const double tolerance = kBndLengthTolerance;
        const tag_t current = DWG_ask_current_drawing();
        if (view == 0) bnd_raise(__LINE__, 1405045, "View tag is null.");
        if (current == 0) bnd_raise(__LINE__, 1405048, "No current drawing.");
        bnd_check_view(view);
        bnd_check_on_current(view, current);
        bnd_check_not_expanded(kBndExpandedBorder);
        if (num_curves <= 0) bnd_raise(__LINE__, 1405046, "Curve count parameter is not greater than 0.");
        if (!curves || !*curves) return zy::arg_code(3);
        std::vector<tag_t> list(*curves, *curves + num_curves);
        for (int i = 0; i < num_curves; ++i) {
            if (!list[i] || !ES_VDG_is_visible_in_view(list[i], view))
                ERROR_raise(bnd_file(), __LINE__, 1405056, "Input curve #%d is invalid, not visible in the view.", i + 1);
            if (!DMV_is_valid_curve(view, list[i]))
                ERROR_raise(bnd_file(), __LINE__, 1405056, "Input curve #%d is not a valid curve.", i + 1);
        }
        tag_t bad = 0;
        const std::vector<int> segments(list.size(), DMV_segment_boundary);
        const int validity = DMV_set_arbitrary_boundary(view, list, segments, tolerance, &bad, true);
        if (validity != 0) bnd_raise_validity(__LINE__, validity, bad);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_boundary_curves(zy_tag_t view, double* tolerance, int* count,
                                             ZY_DRAW_boundary_curve_t** curves) {
    ZY_TRACE("ZY_DRAW_ask_boundary_curves");
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tolerance != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 4);
    ZY_TRY {
        bnd_check_view(view);
        if (!count) bnd_raise(__LINE__, 1405046, "Curve count is a null pointer.");
        *count = 0;
        *tolerance = 0;
        if (!DMV_is_boundary_defined(view)) return 0;
        std::vector<tag_t> list;
        std::vector<int> segments;
        DMV_ask_boundary_segments(view, tolerance, &list, &segments);
        *curves = bnd_records(list, segments, DMV_is_boundary_smart(view));
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_free_boundary(int count, ZY_DRAW_boundary_curve_t* curves) {
    ZY_TRACE("ZY_DRAW_free_boundary");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (count < 0) bnd_raise(__LINE__, 1405046, "The input curve_count is negative.");
        if (!curves) return 0;
        for (int i = 0; i < count; ++i) SM_free(curves[i].points);
        SM_free(curves);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_boundary_assoc(zy_tag_t view, int* count, ZY_DRAW_boundary_curve_t** curves) {
    ZY_TRACE("ZY_DRAW_set_boundary_assoc");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    *count = 0;
    *curves = nullptr;
    ZY_TRY {
        bnd_check_view(view);
        if (DMV_ask_boundary_kind(view) != 0)
            ERROR_raise(bnd_file(), __LINE__, 1405070, "View tag #%u is not a break line/detail boundary type.", view);
        const tag_t anchor = VIEW_ask_anchor_point(view);
        if (anchor && !SO_is_so(anchor)) bnd_raise(__LINE__, 1405074, "Anchor point must be a smart point.");
        double tolerance = 0;
        std::vector<tag_t> list;
        std::vector<int> segments;
        DMV_ask_boundary_segments(view, &tolerance, &list, &segments);
        for (tag_t c : list)
            if (VDE_ask_owning_view(c) == 0 && !CURVE_has_kernel_curve(c))
                ERROR_raise(bnd_file(), __LINE__, 1405075, "Boundary smart curve #%u has invalid associative references.",
                            c);
        DMV_set_boundary_smart(view, anchor);
        *curves = bnd_records(list, segments, true);
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_edit_boundary_point(zy_tag_t defining_point, zy_tag_t new_point, zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_edit_boundary_point");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (defining_point == 0) bnd_raise(__LINE__, 1405045, "Defining point tag is null.");
        if (new_point == 0) bnd_raise(__LINE__, 1405045, "New point tag is null.");
        if (RM_ask_entity_type(defining_point) != zy::draw::kPointType)
            bnd_raise(__LINE__, 1405046, "Defining point is not a point type.");
        if (!SO_is_so(defining_point)) bnd_raise(__LINE__, 1405074, "Defining point must be a smart point.");
        if (RM_ask_entity_type(new_point) != zy::draw::kPointType)
            bnd_raise(__LINE__, 1405046, "New point is not a point type.");
        if (!SO_is_so(new_point)) bnd_raise(__LINE__, 1405074, "New point must be a smart point.");
        if (view == 0) bnd_raise(__LINE__, 1405045, "View tag is null.");
        if (RM_ask_entity_type(view) != zy::draw::kViewType)
            ERROR_raise(bnd_file(), __LINE__, 1405046, "View tag #%u is not a view type.", view);
        if (!VIEW_is_drafting_member(view))
            ERROR_raise(bnd_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
        if (DMV_ask_boundary_kind(view) != 0)
            ERROR_raise(bnd_file(), __LINE__, 1405070, "View tag #%u is not a break line/detail boundary type.", view);
        if (!DMV_is_boundary_smart(view))
            ERROR_raise(bnd_file(), __LINE__, 1405079, "View tag #%u is not an associative boundary type.", view);
        // The boundary's curves that the defining point defines.
        double tolerance = 0;
        std::vector<tag_t> list;
        std::vector<int> segments;
        DMV_ask_boundary_segments(view, &tolerance, &list, &segments);
        bool used = false;
        for (tag_t c : list) {
            const std::vector<tag_t> points = DMV_ask_draft_points(c);
            used = used || std::find(points.begin(), points.end(), defining_point) != points.end();
        }
        if (!used)
            ERROR_raise(bnd_file(), __LINE__, 1405078, "Defining point is not a defining point of the given view #%u.",
                        view);
        if (!DMV_edit_boundary_curve(view, new_point, defining_point)) return 1405078;
        // The boundary set again from its edited curves; its validity is
        // returned, the edit stays.
        DMV_ask_boundary_segments(view, &tolerance, &list, &segments);
        tag_t bad = 0;
        const int validity = DMV_set_arbitrary_boundary(view, list, segments, tolerance, &bad, true);
        if (validity != 0) {
            if (bad) UPDATE_log_entity_to_delete(bad);
            static const int codes[] = {1405051, 1405052, 1405053, 1405054, 1405055};
            return validity >= 1 && validity <= 5 ? codes[validity - 1] : 1405056;
        }
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The view's active sequence, the current drawing and checks shared by the
// two rectangles.
void bnd_check_rectangle_view(tag_t view, bool automatic) {
    const int vseq = view ? DSS_VIEW_ask_active_vseq_of_tag(view) : 0;
    const tag_t current = DWG_ask_current_drawing();
    if (view == 0) bnd_raise(__LINE__, 1405045, "View tag is null.");
    if (current == 0) bnd_raise(__LINE__, 1405048, "No current drawing.");
    if (automatic) bnd_check_not_expanded(kBndExpandedBorder);
    if (RM_ask_entity_type(view) != zy::draw::kViewType)
        bnd_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
    if (automatic && VIEW_ask_type(view) == VIEW_type_detail)
        bnd_raise(__LINE__, 1405062, "Cannot set automatic boundary of detail view.");
    if (!VIEW_is_drafting_member(view))
        ERROR_raise(bnd_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
    if (!automatic) bnd_check_not_expanded(kBndExpandedBorder);
    bnd_check_on_current(view, current);
    if (vseq == 0) bnd_raise(__LINE__, 1405060, "View is not an active view.");
}
}  // namespace

ZY_API(cpe) int ZY_DRAW_define_view_auto_rect(zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_define_view_auto_rect");
    ZY_CHECK_INIT();
    ZY_TRY {
        bnd_check_rectangle_view(view, true);
        DMV_set_automatic_boundary(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_define_view_manual_rect(zy_tag_t view, double rectangle[4]) {
    ZY_TRACE("ZY_DRAW_define_view_manual_rect");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rectangle != nullptr, 2);
    ZY_TRY {
        bnd_check_rectangle_view(view, false);
        double lo[2] = {rectangle[0], rectangle[1]}, hi[2] = {rectangle[2], rectangle[3]};
        for (int i = 0; i < 2; ++i)
            if (!(hi[i] > lo[i])) std::swap(lo[i], hi[i]);
        double size[2], scale[2];
        int units = 0, projection = 0;
        DWG_ask_parms(DMV_ask_drawing_of_view(view), size, scale, &units, &projection, nullptr);
        // Some of it on the sheet (a corner that is not a number never is).
        if (!(hi[0] > 0 && hi[1] > 0 && lo[0] <= size[1] && lo[1] <= size[0]) ||
            !std::all_of(rectangle, rectangle + 4, [](double c) { return std::isfinite(c); }))
            bnd_raise(__LINE__, 1405061, "No portion of the view is on the drawing.");
        const double c1[2] = {rectangle[0], rectangle[1]}, c2[2] = {rectangle[2], rectangle[3]};
        double v1[2], v2[2];
        MAP_drawing_to_view(view, c1, v1);
        MAP_drawing_to_view(view, c2, v2);
        DMV_set_rectangle_boundary(view, v1, v2);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_define_bound_by_objects(zy_tag_t view, int num_objects, zy_tag_t* objects) {
    ZY_TRACE("ZY_DRAW_define_bound_by_objects");
    ZY_CHECK_INIT();
    ZY_TRY {
        const tag_t current = DWG_ask_current_drawing();
        if (view == 0) bnd_raise(__LINE__, 1405045, "View tag is null.");
        if (current == 0) bnd_raise(__LINE__, 1405048, "There is no active current drawing.");
        if (RM_ask_entity_type(view) != zy::draw::kViewType)
            bnd_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
        if (!VIEW_is_drafting_member(view))
            ERROR_raise(bnd_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
        bnd_check_not_expanded(kBndExpandedBorder);
        bnd_check_on_current(view, current);
        if (num_objects < 1) bnd_raise(__LINE__, 1405046, "The input number of objects is not a positive number.");
        if (!objects) return zy::arg_code(3);
        std::vector<tag_t> list(objects, objects + num_objects);
        for (int i = 0; i < num_objects; ++i) {
            if (!list[i] || !ES_VDG_is_visible_in_view(list[i], view))
                ERROR_raise(bnd_file(), __LINE__, 1405056, "Input curve #%d is invalid, not visible in the view.", i + 1);
            if (bnd_outline_of_view(list[i], view))
                ERROR_raise(bnd_file(), __LINE__, 1405056, "Input curve #%d is a silhouette.", i + 1);
        }
        DMV_set_bound_by_objects(view, list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_bound_by_objects(zy_tag_t view, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_DRAW_ask_bound_by_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *num_objects = 0;
    *objects = nullptr;
    ZY_TRY {
        bnd_check_view(view);
        if (DMV_ask_boundary_kind(view) != 3) bnd_raise(__LINE__, 1405070, "Boundary type is not Bound by Objects.");
        const std::vector<tag_t> list = VIEW_ask_included_objects(view);
        if (list.empty()) return 0;
        *objects = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * list.size()));
        std::copy(list.begin(), list.end(), *objects);
        *num_objects = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_boundary_type(zy_tag_t view, ZY_DRAW_boundary_type_t* type) {
    ZY_TRACE("ZY_DRAW_ask_boundary_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        bnd_check_view(view);
        const int kind = DMV_ask_boundary_kind(view);
        if (kind < 0 || kind > 3) bnd_raise(__LINE__, 1405070, "Unexpected boundary type defined on input view.");
        *type = static_cast<ZY_DRAW_boundary_type_t>(kind + 1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_view_anchor(zy_tag_t view, zy_tag_t anchor) {
    ZY_TRACE("ZY_DRAW_set_view_anchor");
    ZY_CHECK_INIT();
    ZY_TRY {
        bnd_check_view(view);
        bnd_check_not_expanded("Cannot change anchor point while a view is expanded.");
        if (anchor == 0) bnd_raise(__LINE__, 1405007, "Anchor point tag is null.");
        if (RM_ask_entity_type(anchor) != zy::draw::kPointType)
            bnd_raise(__LINE__, 1405046, "Anchor point is not a point type.");
        if (!ES_VDG_is_visible_in_view(anchor, view)) bnd_raise(__LINE__, 1405073, "Anchor point is not visible in the view.");
        if (!SO_is_so(anchor)) bnd_raise(__LINE__, 1405074, "Anchor point must be a smart point.");
        if (DMV_ask_boundary_kind(view) == 0) {
            double tolerance = 0;
            std::vector<tag_t> list;
            std::vector<int> segments;
            DMV_ask_boundary_segments(view, &tolerance, &list, &segments);
            const tag_t parent = bnd_anchor_parent(anchor);
            if (parent && std::find(list.begin(), list.end(), parent) != list.end())
                bnd_raise(__LINE__, 1405071, "Anchor point cannot lie on a boundary curve.");
        }
        DMV_set_anchor_point(view, anchor);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_anchor(zy_tag_t view, zy_tag_t* anchor) {
    ZY_TRACE("ZY_DRAW_ask_view_anchor");
    if (anchor) *anchor = NULL_TAG_HOST;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(anchor != nullptr, 2);
    ZY_TRY {
        bnd_check_view(view);
        *anchor = VIEW_ask_anchor_point(view);
        return 0;
    }
    ZY_CATCH;
}

namespace {
void bnd_check_region_view(tag_t view) {
    if (view == 0) bnd_raise(__LINE__, 1405045, "View tag is null.");
    if (RM_ask_entity_type(view) != zy::draw::kViewType)
        bnd_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
    if (!VIEW_is_drafting_member(view))
        ERROR_raise(bnd_file(), __LINE__, 1405057, "View tag #%u is not a member view or break region.", view);
}
}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_DRAW_is_point_inside_view_boundary(double point[2], zy_tag_t view, bool* inside) {
    ::zy::TraceScope zy_claim_("ZY_DRAW_is_point_inside_view_boundary", false);
    if (inside) *inside = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(inside != nullptr, 3);
    ZY_TRY {
        bnd_check_region_view(view);
        if (!DMV_is_boundary_defined(view)) return 1405070;
        *inside = std::isfinite(point[0]) && std::isfinite(point[1]) && DMV_is_point_inside_view_boundary(point, view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_DRAW_ask_view_bounds_poly_vertices(zy_tag_t view, double** vertices, int* num_vertices,
                                                                   double* chord) {
    ::zy::TraceScope zy_claim_("ZY_DRAW_ask_view_bounds_poly_vertices", false);
    if (num_vertices) *num_vertices = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(vertices != nullptr, 2);
    ZY_CHECK_ARG(num_vertices != nullptr, 3);
    ZY_CHECK_ARG(chord != nullptr, 4);
    *vertices = nullptr;
    ZY_TRY {
        bnd_check_region_view(view);
        if (!DMV_is_boundary_defined(view)) return 1405070;
        const std::vector<double> poly = DMV_ask_view_bounds_poly_vertices(view);
        const double tolerance = VIEW_ask_member_display(view).tolerance;
        *chord = tolerance > 0 ? tolerance : kBndSheetChord;
        if (poly.empty()) return 0;
        *vertices = static_cast<double*>(SM_alloc(sizeof(double) * poly.size()));
        std::copy(poly.begin(), poly.end(), *vertices);
        *num_vertices = static_cast<int>(poly.size() / 2);
        return 0;
    }
    ZY_CATCH;
}
