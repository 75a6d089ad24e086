// Operations on single views: kinds, copies, renaming, the deletion test,
// XY clipping (stored and the display's current camera) and a member view's
// break-line boundary.
#include "host/display/view_ops.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/om/om_gone.h"
#include "host/reset.h"
#include "host/session/session_info.h"

using TRX::DISPLAY::Layout;
using TRX::DISPLAY::View;

namespace {

// The display's current XY clip of the views panned or zoomed since they
// were last saved or set (session state, never saved).
std::unordered_map<tag_t, std::array<double, 4>>& view_ops_current() {
    static auto& c = *new std::unordered_map<tag_t, std::array<double, 4>>;
    return c;
}
const bool view_ops_gone_registered = (OM_register_gone_hook("view operations", [](const tag_t* t, size_t n) {
                                           OM_erase_gone(view_ops_current(), t, n);
                                       }),
                                       true);

bool (*view_ops_set_base_test)(tag_t) = nullptr;

void view_ops_reset() { view_ops_current().clear(); }
const HOST_reset_registration view_ops_registration{{"view operations", HOST_RESET_service, nullptr, view_ops_reset}};

std::string view_ops_upper(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool view_ops_in_a_layout(const View& v) {
    return OM_find_in_part<Layout>(v.OwningPart(), [&](const Layout& l) { return l.IndexOf(v.Tag()) >= 0; }) !=
           nullptr;
}

}  // namespace

bool VIEW_is_drafting_type(int type) {
    switch (type) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        case 10: case 12: case 14: case 15: case 18:
            return true;
        default:
            return false;
    }
}

bool VIEW_is_modeling_type(tag_t view) { return !VIEW_is_drafting_type(VIEW__view_of_tag(view)->view_type); }

bool VIEW_is_canned(tag_t view) { return VIEW__view_of_tag(view)->canned; }

int VIEW_ask_type_and_subtype(tag_t view, int* subtype) {
    View* v = VIEW__view_of_tag(view);
    if (subtype) *subtype = v->subtype;
    return v->view_type;
}

tag_t VIEW_copy_view_with_name(tag_t view, const char* name) {
    HOST__check_fault("VIEW_copy_view_with_name");
    View* from = VIEW__view_of_tag(view);
    double rows[9];
    ES_ask_elements_of_matrix(from->matrix, rows);
    tag_t made = VIEW_create_model_view(from->OwningPart(), name, rows, false);
    View* to = VIEW__view_of_tag(made);
    to->scale = from->scale;
    for (int i = 0; i < 3; ++i) to->center[i] = from->center[i];
    for (int i = 0; i < 4; ++i) to->clip[i] = from->clip[i];
    to->display = from->display;
    to->vis = from->vis;
    to->lights = from->lights;
    to->two_sided_light = from->two_sided_light;
    to->shininess = from->shininess;
    to->front_clip = from->front_clip;
    to->back_clip = from->back_clip;
    to->front_clip_on = from->front_clip_on;
    to->back_clip_on = from->back_clip_on;
    to->perspective = from->perspective;
    for (int i = 0; i < 3; ++i) to->eye_point[i] = from->eye_point[i];
    to->eye_distance = from->eye_distance;
    for (int i = 0; i < 3; ++i) to->draw_ref[i] = from->draw_ref[i];
    to->draw_scale = from->draw_scale;
    to->own_layers = from->own_layers;
    for (int i = 0; i < VIEW_layer_words; ++i) to->layers[i] = from->layers[i];
    to->SetExtras(from->Extras());
    return made;
}

int VIEW_rename_view(tag_t view, const char* name) {
    View* v = VIEW__view_of_tag(view);
    if (!name || !*name || std::string(name).size() > 30) return 2;
    if (v->view_type == VIEW_type_sheet) return 5;
    std::string n = view_ops_upper(name);
    if (v->drawing) {
        // The drawing module's name test: a member view name may carry "@".
        if (uu332(name, 2) != 0) return 2;
        tag_t other = ES_find_drawing_view_from_name(name);
        if (other && other != view) return 4;
    } else {
        if (rm503(view) > 0) return 6;
        if (v->canned) return 3;
        if (uu332(name, 0) != 0) return 2;
        tag_t other = ES_find_existing_view(v->OwningPart(), name);
        if (other && other != view) return 4;
    }
    OM_note_modify(v);
    v->SetName(n);
    return 0;
}

void VIEW_register_set_base_test(bool (*is_base)(tag_t view)) { view_ops_set_base_test = is_base; }

int base_View_AskDeleteNotOk(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (view == DSS_VIEW_ask_work_view()) return BASE_VIEW_delete_work_view;
    if (v->canned) return BASE_VIEW_delete_canned;
    if (view_ops_in_a_layout(*v)) return BASE_VIEW_delete_in_layout;
    if (view_ops_set_base_test && view_ops_set_base_test(view)) return BASE_VIEW_delete_set_base;
    if (rm503(view) > 0) return BASE_VIEW_delete_sketch_view;
    return BASE_VIEW_delete_ok;
}

int rm503(tag_t view) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    return v && v->sketch_ref ? 1 : 0;
}

void VIEW__set_sketch_reference(tag_t view, bool on) { VIEW__view_of_tag(view)->sketch_ref = on; }

void VIEW_ask_xy_clip(tag_t view, double clip[4]) {
    View* v = VIEW__view_of_tag(view);
    for (int i = 0; i < 4; ++i) clip[i] = v->clip[i];
}

void VIEW_set_xy_clip(tag_t view, const double clip[4]) {
    HOST__check_fault("VIEW_set_xy_clip");
    View* v = VIEW__view_of_tag(view);
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(clip[i])) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "clip not finite");
    OM_note_modify(v);
    for (int i = 0; i < 4; ++i) v->clip[i] = clip[i];
    view_ops_current().erase(view);
}

bool DSS_VIEW_is_displayed(tag_t view) { return view && DSS_VIEW_ask_active_vseq_of_tag(view) != 0; }

void DSS_VIEW_ask_xy_clipping(tag_t view, double clip[4]) {
    auto it = view_ops_current().find(view);
    if (it != view_ops_current().end() && DSS_VIEW_is_displayed(view)) {
        for (int i = 0; i < 4; ++i) clip[i] = it->second[i];
        return;
    }
    VIEW_ask_xy_clip(view, clip);
}

void DSS_VIEW_pan_zoom(tag_t view, double dx, double dy, double factor) {
    if (!DSS_VIEW_is_displayed(view))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not displayed", view);
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(factor) || !(factor > 0))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bad pan or zoom");
    double c[4];
    DSS_VIEW_ask_xy_clipping(view, c);
    double mx = (c[0] + c[1]) / 2 + dx, my = (c[2] + c[3]) / 2 + dy;
    double hx = (c[1] - c[0]) / 2 * factor, hy = (c[3] - c[2]) / 2 * factor;
    view_ops_current()[view] = {mx - hx, mx + hx, my - hy, my + hy};
}

void DSS_VIEW_save(tag_t view, bool) {
    auto it = view_ops_current().find(view);
    if (it == view_ops_current().end()) return;
    std::array<double, 4> c = it->second;
    View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    for (int i = 0; i < 4; ++i) v->clip[i] = c[i];
    view_ops_current().erase(view);
}

tag_t DSS_VIEW_save_as(tag_t view, const char* name) {
    HOST__check_fault("DSS_VIEW_save_as");
    tag_t made = VIEW_copy_view_with_name(view, name);
    auto it = view_ops_current().find(view);
    if (it != view_ops_current().end()) {
        View* to = VIEW__view_of_tag(made);
        for (int i = 0; i < 4; ++i) to->clip[i] = it->second[i];
    }
    return made;
}

void DSS_VIEW_for_all_views(int, bool (*visit)(tag_t view, void* data), void* data) {
    for (tag_t v : DSS_VIEW_ask_active_views())
        if (!visit(v, data)) return;
}

bool VIEW_is_boundary_defined(tag_t view) { return !VIEW__view_of_tag(view)->boundary.empty(); }

std::vector<double> VIEW_ask_boundary(tag_t view) { return VIEW__view_of_tag(view)->boundary; }

void VIEW_set_boundary(tag_t view, const std::vector<double>& points) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_view, "view %u is no member view", view);
    if (!points.empty() && (points.size() % 2 != 0 || points.size() < 6))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "a boundary needs three points or more");
    for (double p : points)
        if (!std::isfinite(p)) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "boundary not finite");
    OM_note_modify(v);
    v->boundary = points;
}

// --- The older drawing placement and a view's own layers ---------------------

namespace {

View* view_ops_model_view(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (v->drawing)
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_view, "view %u belongs to a drawing", view);
    return v;
}

}  // namespace

void VIEW_ask_reference_point(tag_t view, double point[3]) {
    const View* v = VIEW__view_of_tag(view);
    for (int i = 0; i < 3; ++i) point[i] = v->draw_ref[i];
}

void VIEW_set_reference_point(tag_t view, const double point[3]) {
    View* v = view_ops_model_view(view);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(point[i]))
            ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "the reference point is not finite");
    OM_note_modify(v);
    for (int i = 0; i < 3; ++i) v->draw_ref[i] = point[i];
}

double VIEW_ask_placement_scale(tag_t view) { return VIEW__view_of_tag(view)->draw_scale; }

void VIEW_set_placement_scale(tag_t view, double scale) {
    View* v = view_ops_model_view(view);
    if (!(scale > 0) || !std::isfinite(scale))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bad drawing scale %g", scale);
    OM_note_modify(v);
    v->draw_scale = scale;
}

bool VIEW_ask_layer_mask(tag_t view, uint32_t words[VIEW_layer_words]) {
    const View* v = VIEW__view_of_tag(view);
    if (v->own_layers && words)
        for (int i = 0; i < VIEW_layer_words; ++i) words[i] = v->layers[i];
    return v->own_layers;
}

void VIEW_set_layer_mask(tag_t view, const uint32_t words[VIEW_layer_words]) {
    HOST__check_fault("VIEW_set_layer_mask");
    View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    v->own_layers = words != nullptr;
    for (int i = 0; i < VIEW_layer_words; ++i) v->layers[i] = words ? words[i] : 0;
    DSS_LIST_mark_view(view);
}
