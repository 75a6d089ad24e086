// Member views: adding orthographic, detail, auxiliary and imported views
// to the current drawing, copying and moving them, and what a program asks
// of a drawing's own view, a component and a view's model view part.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_draw.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* view_file() { return zy::source_name(__FILE__); }

[[noreturn]] void view_raise(int line, int code, const char* message) {
    ERROR_raise(view_file(), line, code, "%s", message);
}

// The smallest scale a view may have.
constexpr double kViewMinScale = 1e-10;
// The host's length tolerance on the sheet.
constexpr double kViewLengthTolerance = 1e-4;

bool view_on_sheet(tag_t drawing, const double p[2]) { return DWG_is_point_on_dwg(drawing, p); }

// The current drawing, and a member view of it (copying and moving).
tag_t view_current_member(tag_t view, tag_t current) {
    if (!current) view_raise(__LINE__, 1405048, "No current drawing.");
    if (view == 0) view_raise(__LINE__, 1405045, "The view_tag is NULL.");
    if (RM_ask_entity_type(view) != zy::draw::kViewType)
        view_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
    if (!VIEW_is_drafting_member(view)) ERROR_raise(view_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
    if (DMV_ask_drawing_of_view(view) != current)
        ERROR_raise(view_file(), __LINE__, 1405059, "View tag #%u is not on the current drawing.", view);
    return view;
}

// A configuration field read to its size: its text, or false when it has
// no terminator there.
bool view_config_text(const char (&field)[ZY_DRAW_VIEW_CONFIG_SIZE], std::string* out) {
    size_t n = strnlen(field, ZY_DRAW_VIEW_CONFIG_SIZE);
    if (n == ZY_DRAW_VIEW_CONFIG_SIZE) return false;
    out->assign(field, n);
    return true;
}

// The current drawing and a member view to make a view from.
void view_check_parent(tag_t drawing, tag_t parent) {
    zy::draw::check_drawing_arg(view_file(), drawing, false, true);
    zy::draw::check_member_view_arg(view_file(), parent);
}

void view_check_ref(tag_t drawing, const double ref[2]) {
    if (!view_on_sheet(drawing, ref)) view_raise(__LINE__, 1405046, "The reference point is off the drawing.");
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_add_orthographic_view(zy_tag_t drawing, zy_tag_t parent_view, int project_dir,
                                               double ref_point[2], zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_add_orthographic_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 4);
    ZY_CHECK_ARG(view != nullptr, 5);
    ZY_TRY {
        view_check_parent(drawing, parent_view);
        view_check_ref(drawing, ref_point);
        *view = DMV_create_ortho_view(parent_view, project_dir, ref_point);
        if (*view == 0) return 1405069;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_add_detail_view(zy_tag_t drawing, zy_tag_t parent_view, double corner1[2], double corner2[2],
                                         double view_scale, double ref_point[2], zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_add_detail_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner1 != nullptr, 3);
    ZY_CHECK_ARG(corner2 != nullptr, 4);
    ZY_CHECK_ARG(ref_point != nullptr, 6);
    ZY_CHECK_ARG(view != nullptr, 7);
    ZY_TRY {
        view_check_parent(drawing, parent_view);
        if (!(view_scale >= kViewMinScale) || !std::isfinite(view_scale))
            view_raise(__LINE__, 1405046, "View scale is less than or equal to zero.");
        if (!view_on_sheet(drawing, corner1) || !view_on_sheet(drawing, corner2))
            view_raise(__LINE__, 1405046, "An input corner position is off the current drawing.");
        const double dx = corner1[0] - corner2[0], dy = corner1[1] - corner2[1];
        if (dx * dx + dy * dy <= kViewLengthTolerance * kViewLengthTolerance)
            view_raise(__LINE__, 1405046, "Corner points are coincident.");
        view_check_ref(drawing, ref_point);
        DMV_detail_creation_data_s data{};
        data.drawing = drawing;
        data.parent = parent_view;
        data.corner1[0] = corner1[0];
        data.corner1[1] = corner1[1];
        data.corner2[0] = corner2[0];
        data.corner2[1] = corner2[1];
        data.scale = view_scale;
        data.ref[0] = ref_point[0];
        data.ref[1] = ref_point[1];
        *view = DMV_create_detail_view(data);
        if (*view && VIEW_ask_facet_view(parent_view)) DMV_update_views(0, 1, view, 7, false);
        UPDATE_do_update();
        return *view ? 0 : 1405069;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_add_circ_detail_view(zy_tag_t drawing, zy_tag_t parent_view, zy_tag_t center_point,
                                              zy_tag_t point_on_circle, double view_scale, double ref_point[2],
                                              zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_add_circ_detail_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 6);
    ZY_CHECK_ARG(view != nullptr, 7);
    ZY_TRY {
        view_check_parent(drawing, parent_view);
        if (center_point == 0) view_raise(__LINE__, 1405045, "Center Point is required.");
        if (RM_ask_entity_type(center_point) != zy::draw::kPointType)
            view_raise(__LINE__, 1405046, "Center point is not a point type.");
        if (!SO_is_so(center_point)) view_raise(__LINE__, 1405074, "Center point must be a smart point.");
        if (!ES_VDG_is_visible_in_view(center_point, parent_view))
            view_raise(__LINE__, 1405073, "Center point is not visible in the parent view.");
        if (point_on_circle == 0) view_raise(__LINE__, 1405045, "Point on circle is required.");
        if (RM_ask_entity_type(point_on_circle) != zy::draw::kPointType)
            view_raise(__LINE__, 1405046, "Point on circle is not a point type.");
        if (!SO_is_so(point_on_circle)) view_raise(__LINE__, 1405074, "Point on circle must be a smart point.");
        if (!(view_scale >= kViewMinScale) || !std::isfinite(view_scale))
            view_raise(__LINE__, 1405046, "View scale is less than or equal to zero.");
        view_check_ref(drawing, ref_point);
        *view = DMV_create_smart_detail_view(parent_view, 0, center_point, point_on_circle, view_scale, ref_point);
        return *view ? 0 : 1405069;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_add_auxiliary_view(zy_tag_t drawing, zy_tag_t parent_view, zy_tag_t hinge_line,
                                            double ref_point[2], zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_add_auxiliary_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 4);
    ZY_CHECK_ARG(view != nullptr, 5);
    ZY_TRY {
        view_check_parent(drawing, parent_view);
        view_check_ref(drawing, ref_point);
        if (hinge_line == 0) view_raise(__LINE__, 1405045, "Hinge line is required.");
        if (!SO_is_so(hinge_line)) view_raise(__LINE__, 1405074, "Hinge line must be a smart vector.");
        DMV_auxiliary_creation_data_s data{};
        data.drawing = drawing;
        data.parent = parent_view;
        data.hinge = hinge_line;
        data.ref[0] = ref_point[0];
        data.ref[1] = ref_point[1];
        *view = DMV_create_auxiliary_view(&data);
        ref_point[0] = data.ref[0];
        ref_point[1] = data.ref[1];
        return *view ? 0 : 1405069;
    }
    ZY_CATCH;
}

namespace {

// The view record's checks of both imports, in order: the status, the
// scale, then an anchor point: a point, visible in the view, smart.
void view_check_info(tag_t view, const ZY_DRAW_view_info_t& info) {
    if (info.view_status != 1 && info.view_status != 2) view_raise(__LINE__, 1405046, "View status has invalid value.");
    if (!(info.view_scale > kViewMinScale) || !std::isfinite(info.view_scale))
        view_raise(__LINE__, 1405046, "View scale must be positive.");
    if (info.anchor_point != 0) {
        if (RM_ask_entity_type(info.anchor_point) != zy::draw::kPointType)
            view_raise(__LINE__, 1405046, "Anchor point is not a point type.");
        if (!ES_VDG_is_visible_in_view(info.anchor_point, view))
            view_raise(__LINE__, 1405073, "Anchor point is not visible in the view.");
        if (!SO_is_so(info.anchor_point)) view_raise(__LINE__, 1405074, "Anchor point must be a smart point.");
    }
}

// The host's anchored import (status 1 active, 2 a reference view): its
// status, 1405069 for no view made, 1405071 raised for an anchor on a
// boundary curve.
int view_import(tag_t view, tag_t drawing, const double ref[2], const ZY_DRAW_view_info_t& info, tag_t* made) {
    *made = 0;
    const int status = DMV_import_view_with_anchor(view, drawing, ref, info.view_scale, info.import_option_1,
                                                   info.import_option_3, info.import_option_4, info.import_option_5,
                                                   info.anchor_point, info.view_status != 1 ? 1 : 0, made);
    if (status == 0 && !*made) return 1405069;
    if (status == 731007) view_raise(__LINE__, 1405071, "Anchor point cannot lie on a boundary curve.");
    return status;
}

}  // namespace

// Only the checks below; no trace hooks.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_DRAW_import_view_nocheck(zy_tag_t drawing, zy_tag_t view, double ref_point[2],
                                                          ZY_DRAW_view_info_t* view_info, zy_tag_t* new_view) {
    ZY_CLAIM("ZY_DRAW_import_view_nocheck");
    const tag_t current = DWG_ask_current_drawing();
    if (new_view) *new_view = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 3);
    ZY_CHECK_ARG(view_info != nullptr, 4);
    ZY_CHECK_ARG(new_view != nullptr, 5);
    ZY_TRY {
        if (!current) view_raise(__LINE__, 1405048, "No current drawing.");
        if (drawing == 0) view_raise(__LINE__, 1405045, "Drawing tag is null.");
        if (RM_ask_entity_type(drawing) != zy::draw::kDrawingType)
            view_raise(__LINE__, 1405046, "Drawing tag is not a drawing type tag.");
        if (drawing != current) view_raise(__LINE__, 1405046, "The drawing tag must be the current drawing.");
        if (view == 0) view_raise(__LINE__, 1405045, "The view_tag is NULL.");
        if (RM_ask_entity_type(view) != zy::draw::kViewType)
            view_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
        if (VIEW__view_of_tag(view)->perspective) view_raise(__LINE__, 1405047, "Cannot import a perspective view.");
        view_check_info(view, *view_info);
        tag_t made = 0;
        const int status = view_import(view, drawing, ref_point, *view_info, &made);
        if (status == 0) *new_view = made;
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_import_view(zy_tag_t drawing, zy_tag_t view, double ref_point[2],
                                     ZY_DRAW_view_info_t* view_info, zy_tag_t* new_view) {
    if (new_view) *new_view = 0;
    ZY_TRACE("ZY_DRAW_import_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 3);
    ZY_CHECK_ARG(view_info != nullptr, 4);
    ZY_CHECK_ARG(new_view != nullptr, 5);
    ZY_TRY {
        zy::draw::check_drawing_arg(view_file(), drawing, false, true);
        if (view == 0) view_raise(__LINE__, 1405045, "The view_tag is NULL.");
        if (RM_ask_entity_type(view) != zy::draw::kViewType)
            view_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
        const ZY_DRAW_view_info_t& info = *view_info;
        view_check_info(view, info);
        std::string config1, config2;
        if (!view_config_text(info.model_config_1, &config1) || !view_config_text(info.model_config_2, &config2))
            return zy::arg_code(4);
        tag_t made = 0;
        const int status = view_import(view, drawing, ref_point, info, &made);
        if (status == 731009) view_raise(__LINE__, 1405061, "Reference point is off the drawing.");
        if (status != 0) return status;
        DMV_set_model_config_of_view(made, config1.c_str(), config2.empty() ? nullptr : config2.c_str());
        *new_view = made;  // only a view that was made
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DRAW_initialize_view_info(ZY_DRAW_view_info_t* view_info) {
    ZY_TRACE("ZY_DRAW_initialize_view_info");
    if (!view_info) return;
    view_info->view_status = 1;
    view_info->anchor_point = 0;
    view_info->view_scale = 1.0;
    view_info->import_option_1 = false;
    view_info->import_option_3 = false;
    view_info->import_option_4 = true;
    view_info->import_option_5 = false;
    view_info->model_config_1[0] = '\0';
    view_info->model_config_2[0] = '\0';
}

ZY_API(cpe) int ZY_DRAW_copy_view(zy_tag_t view, zy_tag_t* copy) {
    ZY_TRACE("ZY_DRAW_copy_view");
    tag_t current = DWG_ask_current_drawing();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(copy != nullptr, 2);
    ZY_TRY {
        view_current_member(view, current);
        std::vector<tag_t> made = DMV_copy_views({view}, 1, 0);
        *copy = made.empty() ? 0 : made.front();
        const double zero[2] = {0, 0};
        if (*copy) DMV_move_views({*copy}, zero);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_move_view(zy_tag_t view, double ref_point[2]) {
    ZY_TRACE("ZY_DRAW_move_view");
    tag_t current = DWG_ask_current_drawing();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_point != nullptr, 2);
    ZY_TRY {
        view_current_member(view, current);
        if (!view_on_sheet(current, ref_point))
            view_raise(__LINE__, 1405072, "Attempt to move view outside drawing bounds");
        double present[2];
        DMV_ask_drawing_reference_pt(view, present);
        const double by[2] = {ref_point[0] - present[0], ref_point[1] - present[1]};
        DMV_move_views({view}, by);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_move_view_to_drawing(zy_tag_t view, zy_tag_t drawing) {
    ZY_TRACE("ZY_DRAW_move_view_to_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::draw::check_drawing_arg(view_file(), drawing, true, true);
        zy::draw::check_member_view_arg(view_file(), view);
        int moved = 0;
        DMV_move_views_to_drawing({view}, drawing, &moved);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_of_drawing(zy_tag_t drawing, zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_ask_view_of_drawing");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view != nullptr, 2);
    *view = 0;
    ZY_TRY {
        if (drawing == 0) view_raise(__LINE__, 1405045, "Drawing tag is null.");
        if (RM_ask_entity_type(drawing) != zy::draw::kDrawingType)
            view_raise(__LINE__, 1405046, "Drawing tag is not a drawing type tag.");
        *view = DWG_ask_drawing_view(drawing);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DRAW_is_drafting_component(zy_tag_t component, bool* is_drafting) {
    ZY_TRACE("ZY_DRAW_is_drafting_component");
    if (is_drafting) *is_drafting = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_drafting != nullptr, 2);
    ZY_TRY {
        if (!OCC_is_part_occurrence(component)) view_raise(__LINE__, 1405067, "The object is not a component.");
        *is_drafting = ES_VDE_is_drafting_component(component);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DRAW_get_view_model_view_part(zy_tag_t view, char* part_name) {
    ZY_TRACE("ZY_DRAW_get_view_model_view_part");
    ZY_CHECK_INIT();
    if (view == 0) return 0;
    ZY_CHECK_ARG(part_name != nullptr, 2);
    ZY_TRY {
        TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
        char* name = PART_ask_filename_of_part(v->OwningPart());
        std::string text = name ? name : "";
        SM_free(name);
        size_t n = std::min(text.size(), static_cast<size_t>(ZY_DRAW_MODEL_VIEW_PART_SIZE - 1));
        std::memcpy(part_name, text.data(), n);
        part_name[n] = '\0';
        return 0;
    }
    ZY_CATCH;
}
