// The settings of member views (member_view.h): edge settings, update
// switches, scale and orientation, status and clip, a section view's
// objects and components.
#include "host/drafting/member_view.h"
#include "host/drafting/break_region.h"
#include "host/drafting/section_display.h"
#include "host/drafting/view_label.h"

#include <algorithm>
#include <cmath>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/kernel/curves.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/plane_object.h"
#include "host/kernel/projection.h"
#include "host/math/vec3.h"
#include "host/part/part.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

using TRX::DISPLAY::MemberDisplay;
using TRX::DISPLAY::View;

namespace {

constexpr const char* kMemberDelayExtra = "drawings_delay_view_update";
constexpr double kMemberMinScale = 1e-10;
constexpr double kMemberPi = 3.14159265358979323846;

View* member_of(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("drafting", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

void member_rows(const View& v, double rows[9]) { ES_ask_elements_of_matrix(v.matrix, rows); }

// Gives a view new rows (a new matrix object of its part).
void member_set_rows(View* v, const double rows[9]) {
    tag_t old = v->matrix;
    tag_t m = CSYS__create_own_matrix(v->OwningPart(), rows);
    OM_note_modify(v);
    v->matrix = m;
    if (old && TAG_ask_pointer_of_tag(old)) OM_delete_object(old);
}

bool member_normalise(double v[3]) {
    const double n = std::sqrt(TRX::Math::Dot3(v, v));
    if (!(n > 1e-12)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// Rows that lay the plane in the sheet, facing the viewer as the rows
// `now` do, with the direction's projection along x (else the projection
// of the present x, else any direction of the plane).
// The normal of a plane a view is oriented by: a plane object's, or a
// planar face's (outward, where the face lies now); false for anything
// else (a face gone from its body included).
bool member_plane_normal(tag_t plane, double z[3]) {
    if (PLANE_is_plane(plane)) {
        double data[6];
        ES_ask_plane_data(plane, data);
        for (int i = 0; i < 3; ++i) z[i] = data[3 + i];
        return true;
    }
    TOPO_entity face;
    if (pxpsus(plane) != 22 || !TOPO_ask_face(plane, &face)) return false;
    const KN::SurfaceData s = KN::face_surface(face.topology, face.index);
    if (s.kind != KN::surface_plane) return false;
    for (int i = 0; i < 3; ++i) z[i] = s.forward ? s.direction[i] : -s.direction[i];
    return true;
}

bool member_oriented_rows(const double now[9], tag_t plane, tag_t vector, double out[9]) {
    double z[3] = {now[6], now[7], now[8]};
    if (plane) {
        if (!member_plane_normal(plane, z)) return false;
        if (TRX::Math::Dot3(z, now + 6) < 0)
            for (double& c : z) c = -c;
    }
    if (!member_normalise(z)) return false;
    double x[3] = {now[0], now[1], now[2]}, origin[3];
    if (vector) SO_ask_direction(vector, origin, x);
    double d = TRX::Math::Dot3(x, z);
    for (int i = 0; i < 3; ++i) x[i] -= d * z[i];
    if (!member_normalise(x)) {
        const double* alt = std::fabs(z[0]) < 0.9 ? now : now + 3;
        double a[3] = {1, 0, 0};
        if (std::fabs(z[0]) > 0.9) a[0] = 0, a[1] = 1;
        (void)alt;
        d = TRX::Math::Dot3(a, z);
        for (int i = 0; i < 3; ++i) x[i] = a[i] - d * z[i];
        if (!member_normalise(x)) return false;
    }
    double y[3];
    TRX::Math::Cross3(z, x, y);
    for (int i = 0; i < 3; ++i) {
        out[i] = x[i];
        out[3 + i] = y[i];
        out[6 + i] = z[i];
    }
    return true;
}

// Turns a view's rows about its Z by `degrees`, counter-clockwise on the
// sheet.
void member_turn(View* v, double degrees) {
    double r[9], out[9];
    member_rows(*v, r);
    const double c = std::cos(degrees * kMemberPi / 180), s = std::sin(degrees * kMemberPi / 180);
    for (int i = 0; i < 3; ++i) {
        out[i] = c * r[i] - s * r[3 + i];
        out[3 + i] = s * r[i] + c * r[3 + i];
        out[6 + i] = r[6 + i];
    }
    member_set_rows(v, out);
}

bool member_live(tag_t t) { return t && TAG_ask_pointer_of_tag(t); }

}  // namespace

// --- Edge settings ------------------------------------------------------------------

int VWDISP_read(tag_t view, int param) {
    View* v = member_of(view);
    if (param == 8) return SX__display_param8(view);
    if (param < 0 || param > 7) ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "no parameter %d", param);
    if (param == 3) return v->auto_update ? 1 : 0;
    return v->settings.params[param];
}

void VWDISP_write(tag_t view, int param, int value) {
    HOST__check_fault("VWDISP_write");
    View* v = member_of(view);
    if (param == 8) return SX__set_display_param8(view, value);
    if (param < 0 || param > 7) ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "no parameter %d", param);
    OM_note_modify(v);
    if (param == 3)
        v->auto_update = value == 1;
    else
        v->settings.params[param] = value;
}

MemberDisplay VIEW_ask_member_display(tag_t view) { return member_of(view)->settings; }

void VIEW_set_member_display(tag_t view, const MemberDisplay& settings) {
    HOST__check_fault("VIEW_set_member_display");
    View* v = member_of(view);
    OM_note_modify(v);
    int params[8];
    std::copy(v->settings.params, v->settings.params + 8, params);
    v->settings = settings;
    std::copy(params, params + 8, v->settings.params);
}

bool SX__has_multi_view_line(tag_t) { return false; }

// --- Updates ----------------------------------------------------------------------------

bool DRAWINGS_ask_delay_view_update(tag_t part) {
    const TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    const std::string* s = o ? o->Extra(kMemberDelayExtra) : nullptr;
    return s && *s == "1";
}

void DRAWINGS_set_delay_view_update(tag_t part, bool delay) {
    TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o) ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "no part %u", part);
    if (DRAWINGS_ask_delay_view_update(part) == delay) return;
    OM_note_modify(o);
    o->SetExtra(kMemberDelayExtra, delay ? "1" : std::string());
}

bool DWG_is_drawing_out_of_date(tag_t drawing) {
    DWG__drawing_of_tag(drawing);
    for (tag_t view : DWG_ask_member_views(drawing))
        if (DMV_is_view_out_of_date(view)) return true;
    return false;
}

void DMV_extract_edges(tag_t view) {
    HOST__check_fault("DMV_extract_edges");
    View* v = member_of(view);
    std::vector<tag_t> made;
    for (tag_t dc : DMV_ask_view_curves(view)) {
        if (!VDE_is_visible_in_view(dc, view)) continue;
        KN::Curve k;
        try {
            k = CURVE_ask_kernel_curve(dc);
        } catch (const TRX::Error::Exception&) {
            continue;  // a curve seen end-on (a point) has none
        }
        if (k.IsNull()) continue;
        const KN::BSplineData data = KN::ask_bspline(k);
        if (data.knots.empty()) continue;
        tag_t c = SPLINE_create(data, data.knots.front(), data.knots.back());
        VDE_convert_to_view(view, c);
        made.push_back(c);
    }
    for (tag_t old : v->extracted_curves)
        if (member_live(old)) OM_delete_object(old);
    OM_note_modify(v);
    v->extracted = true;
    v->extracted_curves = std::move(made);
}

std::vector<tag_t> DMV_ask_extracted_curves(tag_t view) {
    std::vector<tag_t> out;
    const View* v = member_of(view);
    if (!v->extracted) return out;
    for (tag_t t : v->extracted_curves)
        if (member_live(t)) out.push_back(t);
    return out;
}

DMV_projection_options_s DMV__options(const View& v) {
    const TRX::DISPLAY::MemberDisplay& set = v.settings;
    DMV_projection_options_s o;
    o.outlines = set.silhouettes;
    o.chord = set.tolerance > 0 && v.scale > 0 ? set.tolerance / v.scale : 0.0;
    o.self_hiding = set.edge_hidden_by_self != 0;
    o.drop_covered = set.params[7] != 0;  // edges hiding edges
    o.virtuals = set.virtual_isects;
    o.small = set.simplify_small_features;
    o.small_percent = set.small_feature_tolerance;
    o.uv_hatching = set.uv_hatching == 1;
    o.interference = set.interfering_solids != 0;
    return o;
}

bool DMV__options_current(const View& v) { return DMV__options(v) == v.computed; }

// The expression a parametric scale follows: its own part's by tag,
// another part's by tag while it lives, else found again by its name in
// that part once loaded (not a change of the view: the same reference).
tag_t member_scale_exp(View* v) {
    if (v->scale_exp && member_live(v->scale_exp)) return v->scale_exp;
    const size_t sep = v->scale_exp_name.find("::");
    if (sep == std::string::npos) return 0;
    const std::string part_name = v->scale_exp_name.substr(0, sep), local = v->scale_exp_name.substr(sep + 2);
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) {
        const tag_t part = PART_ask_nth_part(i);
        TRX::OM::Object* p = part ? TAG_ask_pointer_of_tag(part) : nullptr;
        if (!p || p->Name() != part_name) continue;
        if (tag_t e = EXP::find(part, local)) {
            v->scale_exp = e;
            return e;
        }
    }
    return 0;
}

bool DMV__follow(View* v) {
    if (v->scale_exp || !v->scale_exp_name.empty()) {
        if (!member_scale_exp(v)) {
            if (v->scale_exp) {
                OM_note_modify(v);
                v->scale_exp = 0;
            }
        } else {
            const double s = EXP::ask_value(v->scale_exp);
            if (std::isfinite(s) && s > kMemberMinScale && DMV_scale_of_ratio(v->Tag(), s) != v->scale) {
                OM_note_modify(v);
                v->scale = DMV_scale_of_ratio(v->Tag(), s);
            }
        }
    }
    if (!v->rot_plane && !v->rot_vector) return false;
    if ((v->rot_plane && !DMV_is_rotation_plane(v->rot_plane)) || (v->rot_vector && !member_live(v->rot_vector)))
        return false;
    double now[9], rows[9];
    member_rows(*v, now);
    if (!member_oriented_rows(now, v->rot_plane, v->rot_vector, rows)) return false;
    for (int i = 0; i < 9; ++i)
        if (std::fabs(rows[i] - now[i]) > 1e-12) {
            member_set_rows(v, rows);
            return true;
        }
    return false;
}

// --- Scale and orientation ----------------------------------------------------------

bool DMV_is_rotation_plane(tag_t object) {
    double z[3];
    return object && member_plane_normal(object, z);
}

double VIEW_ask_drawing_scale(tag_t view) { return DMV_ratio_of_scale(view, member_of(view)->scale); }

void VIEW_set_drawing_scale(tag_t view, double scale) {
    HOST__check_fault("VIEW_set_drawing_scale");
    View* v = member_of(view);
    if (!(scale > kMemberMinScale) || !std::isfinite(scale))
        ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "bad scale %g", scale);
    OM_note_modify(v);
    v->scale = DMV_scale_of_ratio(view, scale);
    // Its label states the new scale beside the new border.
    DMV__place_label(view);
}

tag_t DMV_get_parm_scale_exp(tag_t view) {
    return member_scale_exp(member_of(view));
}

void DMV_delete_parm_scale(tag_t view) {
    View* v = member_of(view);
    if (!v->scale_exp && v->scale_exp_name.empty()) return;
    OM_note_modify(v);
    v->scale_exp = 0;
    v->scale_exp_name.clear();
}

bool DMV_create_parm_scale(const std::string& name, tag_t part, tag_t view, tag_t* exp) {
    *exp = 0;
    View* v = member_of(view);
    std::string local = name;
    const size_t sep = name.find("::");
    if (sep != std::string::npos) local = name.substr(sep + 2);
    tag_t e = part ? EXP::find(part, local) : 0;
    if (!e) return false;
    const double s = EXP::ask_value(e);
    if (!(s > kMemberMinScale) || !std::isfinite(s)) return false;
    OM_note_modify(v);
    v->scale_exp = e;
    v->scale_exp_name = sep != std::string::npos ? name : std::string();
    v->scale = DMV_scale_of_ratio(view, s);
    *exp = e;
    return true;
}

void DMV_modify_scale_and_orientation(tag_t view, double, bool scale_changed, double new_scale, bool angle_given,
                                      double angle, bool remove_plane, tag_t plane, tag_t vector, bool,
                                      const double*, bool) {
    HOST__check_fault("DMV_modify_scale_and_orientation");
    View* v = member_of(view);
    bool turned = false;
    if (scale_changed && new_scale != VIEW_ask_drawing_scale(view)) VIEW_set_drawing_scale(view, new_scale);
    if (angle_given && std::isfinite(angle) && angle != v->angle) {
        member_turn(v, angle - v->angle);
        OM_note_modify(v);
        v->angle = angle;
        turned = true;
    }
    if (remove_plane && (v->rot_plane || v->rot_vector)) {
        OM_note_modify(v);
        v->rot_plane = v->rot_vector = 0;
    }
    if (plane || vector) {
        if (plane && !DMV_is_rotation_plane(plane))
            ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "%u is no plane", plane);
        double now[9], rows[9];
        member_rows(*v, now);
        if (!member_oriented_rows(now, plane, vector, rows))
            ERROR_raise("drafting", __LINE__, DRAW_ERR_no_rotation, "the direction lies along the plane's normal");
        OM_note_modify(v);
        v->rot_plane = plane;
        v->rot_vector = vector;
        v->angle = 0;
        member_set_rows(v, rows);
        turned = true;
    }
    if (turned) DMV__compute(view);
}

double VIEW_ask_projection_angle(tag_t view) { return member_of(view)->angle; }

std::vector<tag_t> SX_ask_sxlines_on_view(tag_t view) {
    std::vector<tag_t> out;
    View* v = member_of(view);
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), TRX::DRAFTING::SectionLine::ThisClassId())) {
        const auto* l = OM_cast<TRX::DRAFTING::SectionLine>(TAG_ask_pointer_of_tag(t));
        if (l && l->parent == view) out.push_back(t);
    }
    return out;
}

bool SX_is_sxview(tag_t view) { return SX_ask_sxline_of_sxview(view) != 0; }

int DMV_can_view_be_rotated(tag_t view) {
    View* v = member_of(view);
    if (SX_is_sxview(view)) return 1;
    if (v->view_type == VIEW_type_detail) return 2;
    if (!SX_ask_sxlines_on_view(view).empty()) return 3;
    return 0;
}

tag_t VIEW_ask_defined_plane(tag_t view) {
    View* v = member_of(view);
    return member_live(v->rot_plane) ? v->rot_plane : 0;
}

// --- A section view's objects and components ------------------------------------------

void VIEW_set_selected_objects(tag_t view, const std::vector<tag_t>& objects) {
    View* v = member_of(view);
    OM_note_modify(v);
    v->selected.clear();
    for (tag_t t : objects)
        if (std::find(v->selected.begin(), v->selected.end(), t) == v->selected.end()) v->selected.push_back(t);
}

std::vector<tag_t> VIEW_ask_selected_objects(tag_t view) {
    std::vector<tag_t> out;
    for (tag_t t : member_of(view)->selected)
        if (member_live(t)) out.push_back(t);
    return out;
}

void VDE_erase_all_but_selected(tag_t view) { DMV__compute(view); }

bool VIEW_sxcomp_found(tag_t component, bool sectioned, tag_t view) {
    View* v = member_of(view);
    const std::vector<tag_t>& list = sectioned ? v->sectioned : v->not_sectioned;
    return std::find(list.begin(), list.end(), component) != list.end();
}

void VIEW_set_sxcomps(tag_t view, bool sectioned, const std::vector<tag_t>& components) {
    View* v = member_of(view);
    std::vector<tag_t>& list = sectioned ? v->sectioned : v->not_sectioned;
    OM_note_modify(v);
    for (tag_t c : components)
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void VIEW_delete_sxcomp(tag_t component, bool sectioned, tag_t view) {
    View* v = member_of(view);
    std::vector<tag_t>& list = sectioned ? v->sectioned : v->not_sectioned;
    auto it = std::find(list.begin(), list.end(), component);
    if (it == list.end()) return;
    OM_note_modify(v);
    list.erase(it);
}

// --- Status and clip ------------------------------------------------------------------------

int VIEW_ask_member_view_state(tag_t view) { return member_of(view)->status - 1; }

void VIEW_set_member_view_state(tag_t view, int state) {
    HOST__check_fault("VIEW_set_member_view_state");
    View* v = member_of(view);
    if (state != 0 && state != 1) ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "bad state %d", state);
    if (v->status == state + 1) return;
    OM_note_modify(v);
    v->status = state + 1;
}

void DMV_ask_member_clip(tag_t view, double clip[4]) {
    View* v = member_of(view);
    // A break region: its loop's box.
    if (v->view_type == VIEW_type_break_region && v->boundary.size() >= 2) {
        clip[0] = clip[1] = v->boundary[0];
        clip[2] = clip[3] = v->boundary[1];
        for (size_t i = 0; i + 1 < v->boundary.size(); i += 2) {
            clip[0] = std::min(clip[0], v->boundary[i]);
            clip[1] = std::max(clip[1], v->boundary[i]);
            clip[2] = std::min(clip[2], v->boundary[i + 1]);
            clip[3] = std::max(clip[3], v->boundary[i + 1]);
        }
        return;
    }
    if (v->clipped) {
        if (v->clip_radius > 0) {
            clip[0] = clip[2] = -v->clip_radius;
            clip[1] = clip[3] = v->clip_radius;
        } else {
            clip[0] = v->clip[0];
            clip[1] = v->clip[1];
            clip[2] = v->clip[2];
            clip[3] = v->clip[3];
        }
        return;
    }
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    bool any = false;
    if (v->projection)
        for (const KN::ProjectedCurve& c : v->projection->curves)
            for (const KN::ProjectedRange& r : c.ranges)
                for (size_t i = 0; i + 1 < r.points.size(); i += 2) {
                    const double x = r.points[i], y = r.points[i + 1];
                    if (!any) {
                        lo[0] = hi[0] = x;
                        lo[1] = hi[1] = y;
                        any = true;
                    }
                    lo[0] = std::min(lo[0], x);
                    hi[0] = std::max(hi[0], x);
                    lo[1] = std::min(lo[1], y);
                    hi[1] = std::max(hi[1], y);
                }
    clip[0] = lo[0];
    clip[1] = hi[0];
    clip[2] = lo[1];
    clip[3] = hi[1];
}
