// Member views' scale (plain or following an expression), angle and
// orientation plane, status, borders, and what a section view cuts and
// keeps.
#include <cmath>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"
#include "zy_legacy_view_internal.h"

namespace {

const char* scale_file() { return zy::source_name(__FILE__); }

[[noreturn]] void scale_raise(int line, int code, const char* message) {
    ERROR_raise(scale_file(), line, code, "%s", message);
}

constexpr double kScaleMinScale = 1e-10;

// NULL_TAG and a view that is no member view (`what` names the setting).
void scale_check_member(tag_t view, const char* wrong_type) {
    if (view == 0) scale_raise(__LINE__, 1405045, "Input view tag is a null tag.");
    if (!VIEW_is_drafting_member(view)) scale_raise(__LINE__, 1405062, wrong_type);
}

// The checks of the rotation-plane and section-view exports.
void scale_check_view_input(tag_t view) {
    if (view == 0) scale_raise(__LINE__, 1405045, "View tag must be input.");
    if (!VIEW_is_drafting_member(view)) scale_raise(__LINE__, 1405057, "View must be a member view");
}

void scale_check_section_view(tag_t view) {
    scale_check_view_input(view);
    if (!SX_is_sxview(view)) scale_raise(__LINE__, 1405019, "View must be a section view");
}

bool scale_active(tag_t view) { return DSS_VIEW_ask_active_vseq_of_tag(view) != 0; }

// The new scale through the host's one road for scale and orientation.
void scale_apply(tag_t view, double old_scale) {
    if (scale_active(view))
        DMV_modify_scale_and_orientation(view, old_scale, true, VIEW_ask_drawing_scale(view), false, 0, false, 0, 0,
                                         false, nullptr, true);
}

tag_t scale_view_or_work(tag_t view) { return view ? view : DSS_VIEW_ask_work_view(); }

// Whether a view lies on a drawing (a member view with one).
bool scale_on_drawing(tag_t view) {
    return view && VIEW_is_drafting_member(view) && DMV_ask_drawing_of_view(view) != 0;
}

}  // namespace

// --- Scale -----------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_view_scale(zy_tag_t view, zy_tag_t* scale_exp, double* scale) {
    ZY_TRACE("ZY_DRAW_ask_view_scale");
    ZY_CHECK_ARG(scale_exp != nullptr, 2);
    ZY_CHECK_ARG(scale != nullptr, 3);
    *scale_exp = NULL_TAG_HOST;
    ZY_TRY {
        scale_check_member(view, "View scale is invalid for this view type.");
        *scale_exp = DMV_get_parm_scale_exp(view);
        *scale = VIEW_ask_drawing_scale(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_view_scale(zy_tag_t view, double scale) {
    ZY_TRACE("ZY_DRAW_set_view_scale");
    ZY_TRY {
        if (view == 0) scale_raise(__LINE__, 1405045, "Input view tag is a null tag.");
        if (!(scale > kScaleMinScale) || !std::isfinite(scale))
            scale_raise(__LINE__, 1405046, "Input view scale must be positive.");
        if (!VIEW_is_drafting_member(view)) scale_raise(__LINE__, 1405062, "View scale is invalid for this view type.");
        const double old_scale = VIEW_ask_drawing_scale(view);
        DMV_delete_parm_scale(view);
        VIEW_set_drawing_scale(view, scale);
        scale_apply(view, old_scale);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_view_parm_scale(zy_tag_t view, zy_tag_t* scale_exp, double* scale) {
    ZY_TRACE("ZY_DRAW_ask_view_parm_scale");
    ZY_CHECK_ARG(scale_exp != nullptr, 2);
    ZY_CHECK_ARG(scale != nullptr, 3);
    *scale_exp = NULL_TAG_HOST;
    ZY_TRY {
        if (view == 0) scale_raise(__LINE__, 1405045, "Input view tag is a null tag.");
        *scale_exp = DMV_get_parm_scale_exp(view);
        *scale = VIEW_ask_drawing_scale(view);
        return *scale_exp ? 0 : 1405065;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_view_parm_scale(zy_tag_t view, zy_tag_t scale_exp) {
    ZY_TRACE("ZY_DRAW_set_view_parm_scale");
    ZY_TRY {
        if (view == 0) scale_raise(__LINE__, 1405045, "Input view tag is a null tag.");
        if (scale_exp == 0) scale_raise(__LINE__, 1405045, "Input expression tag is a null tag.");
        const int type = VIEW_ask_type(view);
        if (type == VIEW_type_member || (type >= 8 && type <= 11) || !VIEW_is_drafting_member(view))
            scale_raise(__LINE__, 1405062, "Associative view scale is invalid for this view type.");
        TRX::EXP_expression* exp = EXP::of_tag(scale_exp);
        if (!exp) scale_raise(__LINE__, 1405066, "The part file containing the expression is not loaded.");
        const tag_t exp_part = exp->OwningPart();
        std::string name = exp->name;
        if (exp_part != CONTEXT_ask_work_part()) name = TAG_ask_pointer_of_tag(exp_part)->Name() + "::" + name;
        const double old_scale = VIEW_ask_drawing_scale(view);
        tag_t made = 0;
        if (!DMV_create_parm_scale(name, exp_part, view, &made) || made == 0) return 1405065;
        scale_apply(view, old_scale);
        return 0;
    }
    ZY_CATCH;
}

// --- Angle and rotation plane -----------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_view_angle(zy_tag_t view, double* angle) {
    ZY_TRACE("ZY_DRAW_ask_view_angle");
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_TRY {
        scale_check_member(view, "View angle is invalid for this view type.");
        *angle = VIEW_ask_projection_angle(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_view_angle(zy_tag_t view, double angle) {
    ZY_TRACE("ZY_DRAW_set_view_angle");
    ZY_TRY {
        scale_check_member(view, "View angle is invalid for this view type.");
        if (!SX_ask_sxlines_on_view(view).empty()) scale_raise(__LINE__, 1405062, "Cannot rotate view with section lines.");
        if (!std::isfinite(angle)) scale_raise(__LINE__, 1405046, "Input view angle must be finite.");
        DMV_modify_scale_and_orientation(view, 0, false, 0, true, angle, false, 0, 0, false, nullptr, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_dmv_rotation_plane(zy_tag_t view, zy_tag_t* plane) {
    ZY_TRACE("ZY_DRAW_ask_dmv_rotation_plane");
    ZY_CHECK_ARG(plane != nullptr, 2);
    *plane = NULL_TAG_HOST;
    ZY_TRY {
        scale_check_view_input(view);
        if (DMV_can_view_be_rotated(view) != 0) scale_raise(__LINE__, 1405103, "Unable to rotate this view.");
        *plane = VIEW_ask_defined_plane(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_dmv_rotation_plane(zy_tag_t view, zy_tag_t plane, zy_tag_t vector) {
    ZY_TRACE("ZY_DRAW_set_dmv_rotation_plane");
    ZY_TRY {
        scale_check_view_input(view);
        if (DMV_can_view_be_rotated(view) != 0) scale_raise(__LINE__, 1405103, "Unable to rotate this view.");
        if (plane == 0 && vector == 0) scale_raise(__LINE__, 1405045, "Both input tags are NULL tags.");
        if (plane != 0 && !DMV_is_rotation_plane(plane)) scale_raise(__LINE__, 1405104, "Plane is not a smart object");
        double origin[3], direction[3];
        if (vector != 0 && !SO_ask_direction(vector, origin, direction))
            scale_raise(__LINE__, 1405105, "Vector is not a smart object");
        DMV_modify_scale_and_orientation(view, 0, false, 0, false, 0, false, plane, vector, false, nullptr, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_remove_dmv_rotation_plane(zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_remove_dmv_rotation_plane");
    ZY_TRY {
        scale_check_view_input(view);
        if (DMV_can_view_be_rotated(view) != 0) scale_raise(__LINE__, 1405103, "Unable to rotate this view.");
        DMV_modify_scale_and_orientation(view, 0, false, 0, false, 0, true, 0, 0, false, nullptr, true);
        return 0;
    }
    ZY_CATCH;
}

// --- A section view's objects and components ----------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_erase_sxview_objects(zy_tag_t view, int num_objects, zy_tag_t* objects) {
    ZY_TRACE("ZY_DRAW_erase_sxview_objects");
    ZY_CHECK_ARG(num_objects >= 0, 2);
    ZY_CHECK_ARG(objects != nullptr || num_objects == 0, 3);
    ZY_TRY {
        scale_check_section_view(view);
        std::vector<tag_t> kept;
        for (int i = 0; i < num_objects; ++i) {
            if (!objects[i] || !TAG_ask_pointer_of_tag(objects[i]))
                ERROR_raise(scale_file(), __LINE__, 1405046, "Object #%d is not a live object.", i + 1);
            kept.push_back(objects[i]);
        }
        VIEW_set_selected_objects(view, kept);
        VDE_erase_all_but_selected(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_displayed_objects(zy_tag_t view, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_DRAW_ask_displayed_objects");
    ZY_CHECK_ARG(num_objects != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *num_objects = 0;
    *objects = nullptr;
    ZY_TRY {
        scale_check_section_view(view);
        const std::vector<tag_t> kept = VIEW_ask_selected_objects(view);
        if (kept.empty()) return 0;
        auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * kept.size()));
        for (size_t i = 0; i < kept.size(); ++i) out[i] = kept[i];
        *objects = out;
        *num_objects = static_cast<int>(kept.size());
        return 0;
    }
    ZY_CATCH;
}

namespace {
void scale_check_comp_args(tag_t component, tag_t view) {
    if (component == 0) scale_raise(__LINE__, 1405045, "Component tag must be input.");
    if (view == 0) scale_raise(__LINE__, 1405045, "Section view tag must be input.");
}
}  // namespace

ZY_API(cpe) int ZY_DRAW_ask_comp_section_in_view(zy_tag_t component, zy_tag_t view, int* sectioning) {
    ZY_TRACE("ZY_DRAW_ask_comp_section_in_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sectioning != nullptr, 3);
    ZY_TRY {
        scale_check_comp_args(component, view);
        *sectioning = VIEW_sxcomp_found(component, true, view)    ? ZY_DRAW_COMP_SECTIONED
                      : VIEW_sxcomp_found(component, false, view) ? ZY_DRAW_COMP_NOT_SECTIONED
                                                                  : ZY_DRAW_COMP_NOT_LISTED;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_comp_section_in_view(zy_tag_t component, zy_tag_t view, int sectioning) {
    ZY_TRACE("ZY_DRAW_set_comp_section_in_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        scale_check_comp_args(component, view);
        if (sectioning == ZY_DRAW_COMP_NOT_LISTED) {
            if (VIEW_sxcomp_found(component, true, view))
                VIEW_delete_sxcomp(component, true, view);
            else if (VIEW_sxcomp_found(component, false, view))
                VIEW_delete_sxcomp(component, false, view);
            return 0;
        }
        if (sectioning != ZY_DRAW_COMP_NOT_SECTIONED && sectioning != ZY_DRAW_COMP_SECTIONED)
            return 1405046;
        const bool cut = sectioning == ZY_DRAW_COMP_SECTIONED;
        if (!VIEW_sxcomp_found(component, cut, view)) {
            VIEW_set_sxcomps(view, cut, {component});
            if (VIEW_sxcomp_found(component, !cut, view)) VIEW_delete_sxcomp(component, !cut, view);
        }
        return 0;
    }
    ZY_CATCH;
}

// --- Status and borders ------------------------------------------------------------------

ZY_API(cpe) int ZY_DRAW_ask_view_status(zy_tag_t view, int* status) {
    ZY_TRACE("ZY_DRAW_ask_view_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(status != nullptr, 2);
    ZY_TRY {
        const tag_t v = scale_view_or_work(view);
        if (!scale_on_drawing(v)) scale_raise(__LINE__, 1405057, "View is not a member view.");
        *status = VIEW_ask_member_view_state(v) + 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_view_status(zy_tag_t view, int status) {
    ZY_TRACE("ZY_DRAW_set_view_status");
    ZY_CHECK_INIT();
    ZY_TRY {
        const tag_t v = scale_view_or_work(view);
        if (!v || !VIEW_is_drafting_member(v)) scale_raise(__LINE__, 1405057, "View must be a member view.");
        const tag_t drawing = DMV_ask_drawing_of_view(v);
        if (!drawing) scale_raise(__LINE__, 1405072, "View is not on the drawing.");
        if (DMV_is_view_expanded()) scale_raise(__LINE__, 1405058, "Cannot set view status while work in member view.");
        if (!DWG_ask_drawing_view(drawing)) scale_raise(__LINE__, 1405047, "Invalid drawing view");
        int vseq = 0, work = 0;
        zy::viewname::active_view_sequence(v, &vseq, &work);
        if (status != ZY_DRAW_ACTIVE_VIEW && status != ZY_DRAW_REFERENCE_VIEW) return 1405046;
        if (status == VIEW_ask_member_view_state(v) + 1) return 0;
        if (work && status == ZY_DRAW_REFERENCE_VIEW && drawing == DWG_ask_current_drawing())
            scale_raise(__LINE__, 1405094, "Work view cannot be made a reference view.");
        // The drawing's active views follow the state (a reference view is
        // not among them).
        VIEW_set_member_view_state(v, status - 1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_borders(zy_tag_t view, double borders[4]) {
    ZY_TRACE("ZY_DRAW_ask_view_borders");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(borders != nullptr, 2);
    ZY_TRY {
        const tag_t v = scale_view_or_work(view);
        if (!scale_on_drawing(v)) scale_raise(__LINE__, 1405057, "The view is not a member view.");
        double clip[4];
        DMV_ask_member_clip(v, clip);
        const double c1[2] = {clip[0], clip[2]}, c2[2] = {clip[1], clip[3]};
        double s1[2], s2[2];
        map515(v, c1, s1);
        map515(v, c2, s2);
        borders[0] = s1[0];
        borders[1] = s1[1];
        borders[2] = s2[0];
        borders[3] = s2[1];
        return 0;
    }
    ZY_CATCH;
}
