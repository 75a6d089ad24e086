// Drawing sheets: create, open, rename, delete and list the drawings of the
// work part, their member views, the current drawing, the display state and
// a view's reference point on its sheet.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/cgm/cgm_service.h"
#include "host/curve/curve.h"
#include "host/fs/cfi_files.h"
#include "host/rtenv/rtenv.h"
#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/plot/plot_data.h"
#include "host/rm/rm.h"
#include "host/session/session_info.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/update/update.h"
#include "zy_draw.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_legacy_view_internal.h"

namespace {

constexpr size_t kDrawNameMax = 30;
constexpr int kDrawAppDrafting = 1;

const char* draw_file() { return zy::source_name(__FILE__); }

[[noreturn]] void draw_raise(int line, int code, const char* message) {
    ERROR_raise(draw_file(), line, code, "%s", message);
}

bool draw_design_in_context() { return CONTEXT_ask_work_part() != CONTEXT_ask_root_part(); }

// The size record of a drawing record: state 0 and 1 from the table of the
// drawing's own units (a code that table lacks: from the state's own table,
// converted to the drawing's units); state 2 as given.
void draw_size_of(const ZY_DRAW_info_t& info, int hunits, double size[2]) {
    if (info.size_state == ZY_DRAW_CUSTOM_SIZE) {
        size[0] = info.size.custom_size[0];
        size[1] = info.size.custom_size[1];
        return;
    }
    if (DRAW_get_std_dims(hunits, info.size.size_code, size) == 0) return;
    int table = info.size_state == ZY_DRAW_METRIC_SIZE ? DRAW_units_metric : DRAW_units_english;
    DRAW_get_std_dims(table, info.size.size_code, size);
    double f = table == DRAW_units_metric ? 1.0 / 25.4 : 25.4;
    size[0] *= f;
    size[1] *= f;
}

// All drawings of the work part, in creation order.
std::vector<tag_t> draw_all() {
    std::vector<tag_t> out;
    tag_t part = CONTEXT_ask_work_part();
    if (!part) return out;
    for (tag_t t : OM_ask_part_objects(part))
        if (RM_ask_entity_type(t) == zy::draw::kDrawingType) out.push_back(t);
    return out;
}

zy_tag_t* draw_array(const std::vector<tag_t>& tags) {
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) out[i] = tags[i];
    return out;
}

}  // namespace

// --- Shared with the other drawing files -----------------------------------------

namespace zy {
namespace draw {

int host_units(int units) { return units == 1 ? 2 : units == 2 ? 1 : 0; }

zy_tag_t* tag_array(const std::vector<tag_t>& tags) { return draw_array(tags); }
int host_projection(int projection) { return projection == 1 ? 2 : projection == 2 ? 1 : 0; }
int public_units(int host) { return host_units(host); }
int public_projection(int host) { return host_projection(host); }

int resolve(const char* name, int mode, tag_t* found) {
    int32_t counted[1 + (ZY_COUNTED_NAME_SIZE + 3) / 4] = {0};
    size_t n = name ? strnlen(name, ZY_COUNTED_NAME_MAX) : 0;
    counted[0] = static_cast<int32_t>(n);
    if (n) std::memcpy(counted + 1, name, n);
    zy::viewname::Resolved r;
    int status = zy::viewname::resolve_name(counted, mode, &r);
    if (found) *found = r.object;
    return status;
}

void check_drawing_arg(const char* file, tag_t drawing, bool allow_other, bool allow_current) {
    if (drawing == 0) ERROR_raise(file, __LINE__, 1405045, "Drawing tag is null.");
    if (RM_ask_entity_type(drawing) != kDrawingType)
        ERROR_raise(file, __LINE__, 1405046, "Drawing tag is not a drawing type tag.");
    tag_t current = DWG_ask_current_drawing();
    if (current == 0) ERROR_raise(file, __LINE__, 1405048, "No current drawing.");
    if (!allow_other && drawing != current)
        ERROR_raise(file, __LINE__, 1405046, "The drawing tag must be the current drawing.");
    if (!allow_current && drawing == current)
        ERROR_raise(file, __LINE__, 1405046, "The drawing tag must not be the current drawing.");
}

void check_member_view_arg(const char* file, tag_t view) {
    if (view == 0) ERROR_raise(file, __LINE__, 1405045, "View tag is null.");
    if (RM_ask_entity_type(view) != kViewType)
        ERROR_raise(file, __LINE__, 1405026, "View tag parameter is not a view type.");
    if (!VIEW_is_drafting_member(view)) ERROR_raise(file, __LINE__, 1405057, "View tag #%u is not a member view.", view);
}

}  // namespace draw
}  // namespace zy

void ZY_DRAW__retrieve_drawing(tag_t drawing, tag_t, bool) {
    // Erasing the shown drawing's graphics (the legacy display routine)
    // leaves nothing to see in this host.
    if (DSS_ask_suppress_display() == 2) {
        DWG_retrieve_drawing(drawing);
        return;
    }
    int saved = DSS_ask_true_suppress();
    DSS_set_true_suppress(3);
    try {
        DWG_retrieve_drawing(drawing);
    } catch (...) {
        DSS_set_true_suppress(saved);
        throw;
    }
    DSS_set_true_suppress(saved);
}

int ZY_DRAW__delete_view(tag_t view) {
    try {
        if (VIEW_ask_type(view) == VIEW_type_sheet) return 1405062;
        if (!VIEW_is_drafting_member(view)) return 1405057;
        DMV_delete_view(view);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, draw_file(), __LINE__, 3);
    }
}

// --- Exports -------------------------------------------------------------------------

ZY_API(cpe) int ZY_DRAW_create_drawing(char* drawing_name, ZY_DRAW_info_t* drawing_info, zy_tag_t* drawing_tag) {
    ZY_TRACE("ZY_DRAW_create_drawing");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(drawing_info != nullptr, 2);
    ZY_CHECK_ARG(drawing_tag != nullptr, 3);
    ZY_TRY {
        if (draw_design_in_context()) draw_raise(__LINE__, 1405085, "Cannot create drawing if design in context.");
        if (DMV_is_view_expanded()) draw_raise(__LINE__, 1405058, "Cannot create drawing while work in member view.");
        if (!drawing_name || !*drawing_name) draw_raise(__LINE__, 1405084, "Drawing name is not given.");
        *drawing_tag = NULL_TAG_HOST;
        if (strnlen(drawing_name, kDrawNameMax + 1) > kDrawNameMax)
            draw_raise(__LINE__, 1405084, "Drawing name length is too long. 30 characters max.");
        tag_t found = 0;
        int status = zy::draw::resolve(drawing_name, ZY_LEGACY_VIEW_DRAWING, &found);
        *drawing_tag = found;
        if (status != 21) {
            if (ES_find_named_object(CONTEXT_ask_work_part(), zy::draw::kDrawingType, drawing_name))
                draw_raise(__LINE__, 1405091, "Drawing already exists with that name.");
            if (status == 22) draw_raise(__LINE__, 1405084, "Drawing name is invalid.");
            if (status == 29) draw_raise(__LINE__, 1405048, "No current drawing.");
        }
        const ZY_DRAW_info_t& info = *drawing_info;
        int hunits = zy::draw::host_units(info.units);
        if (!hunits) draw_raise(__LINE__, 1405095, "Invalid units, use Metric or English.");
        int hproj = zy::draw::host_projection(info.projection_angle);
        if (!hproj) draw_raise(__LINE__, 1405046, "Invalid projection angle, use first or third angle projection.");
        if (info.size_state == ZY_DRAW_METRIC_SIZE) {
            if (info.size.size_code < 1 || info.size.size_code > 5) draw_raise(__LINE__, 1405096, "Invalid metric size code.");
        } else if (info.size_state == ZY_DRAW_ENGLISH_SIZE) {
            if (info.size.size_code < 1 || info.size.size_code > 8)
                draw_raise(__LINE__, 1405096, "Invalid english size code.");
        } else if (info.size_state == ZY_DRAW_CUSTOM_SIZE) {
            if (!(info.size.custom_size[0] > 0) || !(info.size.custom_size[1] > 0) ||
                !std::isfinite(info.size.custom_size[0]) || !std::isfinite(info.size.custom_size[1]))
                draw_raise(__LINE__, 1405097, "Size of the drawing must be greater than zero.");
        } else {
            draw_raise(__LINE__, 1405097,
                       "Invalid size state.  Must be standard metric or english size codes or customized size.");
        }
        if (!(info.drawing_scale > 0) || !std::isfinite(info.drawing_scale))
            draw_raise(__LINE__, 1405046, "Drawing scale must be greater than zero.");
        double size[2];
        draw_size_of(info, hunits, size);
        const double scale[2] = {info.drawing_scale, 1.0};
        *drawing_tag = DWG_create_drawing(CONTEXT_ask_work_part(), drawing_name, hunits, size, scale, hproj);
        int count = 0;
        DWG_set_parms(0, size, scale, hunits, hproj, "", &count);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_open_drawing(zy_tag_t drawing_tag) {
    ZY_TRACE("ZY_DRAW_open_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (drawing_tag == 0) draw_raise(__LINE__, 1405045, "Input drawing tag is null.");
        if (RM_ask_entity_type(drawing_tag) != zy::draw::kDrawingType)
            draw_raise(__LINE__, 1405022, "Input drawing tag is not a drawing.");
        if (DMV_is_view_expanded()) draw_raise(__LINE__, 1405058, "Cannot open drawing while work in member view.");
        if (draw_design_in_context()) draw_raise(__LINE__, 1405085, "Cannot open drawing if design in context.");
        ZY_DRAW__retrieve_drawing(drawing_tag, DWG_ask_current_drawing(), false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_rename_drawing(zy_tag_t drawing_tag, char* new_name) {
    ZY_TRACE("ZY_DRAW_rename_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        tag_t drawing = drawing_tag ? drawing_tag : DWG_ask_current_drawing();
        if (!drawing) draw_raise(__LINE__, 1405048, "There is no current drawing");
        // Any other object would be renamed as if it were a drawing.
        if (RM_ask_entity_type(drawing) != zy::draw::kDrawingType)
            draw_raise(__LINE__, 1405022, "Input tag is not a drawing.");
        if (!new_name || !*new_name) draw_raise(__LINE__, 1405084, "New drawing name is not given.");
        if (strnlen(new_name, kDrawNameMax + 1) > kDrawNameMax)
            draw_raise(__LINE__, 1405084, "Drawing name length is too long. 30 characters max.");
        tag_t found = 0;
        int status = zy::draw::resolve(new_name, ZY_LEGACY_VIEW_DRAWING, &found);
        if (status == 22) draw_raise(__LINE__, 1405084, "New drawing name is invalid.");
        if (status == 0 && found) draw_raise(__LINE__, 1405091, "A drawing already exists with that name.");
        found = 0;
        status = zy::draw::resolve(new_name, ZY_LEGACY_VIEW_MODEL, &found);
        if (status == 0 && found) draw_raise(__LINE__, 1405092, "A view already exists with that name.");
        double size[2], scale[2];
        int hunits = 0, hproj = 0;
        DWG_ask_parms(drawing, size, scale, &hunits, &hproj, nullptr);
        DWG_set_parms(drawing, size, scale, hunits, hproj, new_name, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_delete_drawing(zy_tag_t drawing_tag) {
    ZY_TRACE("ZY_DRAW_delete_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (DWG_delete_drawing(drawing_tag) != 0)
            draw_raise(__LINE__, 1405093, "Cannot delete the drawing if it is displayed.");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_drawings(int* num_drawings, zy_tag_t** drawings) {
    ZY_TRACE("ZY_DRAW_ask_drawings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_drawings != nullptr, 1);
    ZY_TRY {
        std::vector<tag_t> all = draw_all();
        *num_drawings = static_cast<int>(all.size());
        if (drawings) *drawings = draw_array(all);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_num_drawings(int* num_drawings) {
    ZY_TRACE("ZY_DRAW_ask_num_drawings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_drawings != nullptr, 1);
    ZY_TRY {
        *num_drawings = static_cast<int>(draw_all().size());
        return 0;
    }
    ZY_CATCH;
}

namespace {
int draw_ask_views(zy_tag_t drawing, int* num_views, zy_tag_t** views) {
    tag_t d = drawing ? drawing : DWG_ask_current_drawing();
    if (!d) draw_raise(__LINE__, 1405048, "No drawing was input and there is no current drawing");
    if (RM_ask_entity_type(d) != zy::draw::kDrawingType) draw_raise(__LINE__, 1405022, "Input tag is not a drawing.");
    std::vector<tag_t> members = DWG_ask_member_views(d);
    *num_views = static_cast<int>(members.size());
    if (views) *views = draw_array(members);
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_DRAW_ask_views(zy_tag_t drawing, int* num_views, zy_tag_t** views) {
    ZY_TRACE("ZY_DRAW_ask_views");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_views != nullptr, 2);
    ZY_TRY { return draw_ask_views(drawing, num_views, views); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_num_views(zy_tag_t drawing, int* num_views) {
    ZY_TRACE("ZY_DRAW_ask_num_views");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_views != nullptr, 2);
    ZY_TRY { return draw_ask_views(drawing, num_views, nullptr); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_drawing_of_view(zy_tag_t view, zy_tag_t* drawing) {
    ZY_TRACE("ZY_DRAW_ask_drawing_of_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(drawing != nullptr, 2);
    *drawing = NULL_TAG_HOST;
    ZY_TRY {
        if (view == 0) draw_raise(__LINE__, 1405047, "No view tag was input.");
        bool member = VIEW_is_drafting_member(view);
        if (!member && (RM_ask_entity_type(view) != zy::draw::kViewType || VIEW_ask_type(view) != VIEW_type_sheet))
            draw_raise(__LINE__, 1405057, "View must be a member view or drawing sheet");
        *drawing = member ? DMV_ask_drawing_of_view(view) : DWG_ask_drawing_of_view(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_current_drawing(zy_tag_t* drawing) {
    ZY_TRACE("ZY_DRAW_ask_current_drawing");
    ZY_CHECK_ARG(drawing != nullptr, 1);
    ZY_TRY {
        if (!CONTEXT_ask_work_part()) {
            *drawing = NULL_TAG_HOST;
            return 1405066;
        }
        *drawing = DWG_ask_current_drawing();
        return *drawing ? 0 : 1405048;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_display_state(int new_state) {
    ZY_TRACE("ZY_DRAW_set_display_state");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (new_state != 1 && new_state != 2)
            draw_raise(__LINE__, 1405046, "Invalid drawing state, use modeling or drafting view.");
        if (DMV_is_view_expanded()) draw_raise(__LINE__, 1405058, "Cannot set drawing state while work in member view.");
        if (draw_design_in_context()) draw_raise(__LINE__, 1405085, "Cannot set drawing state if design in context.");
        tag_t current = 0;
        dsp800(&current);
        if (!current) current = DWG_ask_current_drawing();
        const int app = APP_ask_current_application();
        if (new_state == 1) {
            if (app == kDrawAppDrafting)
                DWG_set_display(1);
            else
                DC_exit_draft_env();
            DWG_set_display_state(1);
            return 0;
        }
        if (current) {
            DWG_set_display_state(2);
            return 0;
        }
        if (!DWG_exists_in_layout()) {
            DWG_set_display_state(2);
            return 1405090;
        }
        if (app == kDrawAppDrafting) {
            DWG_set_display(2);
            DWG_set_display_state(2);
        } else if (app == 0 || app == 47 || app == 48 || app == 80) {
            DWG_set_display_state(2);
            DC_enter_draft_env();
            DWG_set_display_state(2);
        } else {
            DWG_set_display_state(2);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_display_state(int* state) {
    ZY_TRACE("ZY_DRAW_ask_display_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(state != nullptr, 1);
    ZY_TRY {
        *state = DWG_ask_display_state();
        if (*state == 0) draw_raise(__LINE__, 1405089, "Unable to obtain drawing display data.");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_drawing_ref_pt(zy_tag_t view, double ref_pt[2]) {
    ZY_TRACE("ZY_DRAW_ask_drawing_ref_pt");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_pt != nullptr, 2);
    ZY_TRY {
        tag_t v = view ? view : DSS_VIEW_ask_work_view();
        if (!VIEW_is_drafting_member(v)) draw_raise(__LINE__, 1405057, "View must be a member view.");
        DMV_ask_drawing_reference_pt(v, ref_pt);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_drawing_ref_pt(zy_tag_t drawing, zy_tag_t view, double ref_pt[2]) {
    ZY_TRACE("ZY_DRAW_set_drawing_ref_pt");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_pt != nullptr, 3);
    ZY_TRY {
        tag_t d = drawing ? drawing : DWG_ask_current_drawing();
        tag_t v = view ? view : DSS_VIEW_ask_work_view();
        if (!d || !v) draw_raise(__LINE__, 1405045, "Drawing and View must be input");
        if (d != DWG_ask_current_drawing()) draw_raise(__LINE__, 1405038, "Drawing is not the current drawing.");
        if (RM_ask_entity_type(d) != zy::draw::kDrawingType) draw_raise(__LINE__, 1405022, "Tag input is not a drawing");
        if (RM_ask_entity_type(v) != zy::draw::kViewType) draw_raise(__LINE__, 1405047, "Invalid view input");
        if (!VIEW_is_drafting_member(v)) draw_raise(__LINE__, 1405057, "View must be a member view");
        if (DMV_is_view_expanded())
            draw_raise(__LINE__, 1405058, "Cannot set drawing reference pt while work in member view.");
        if (DMV_ask_drawing_of_view(v) != d) draw_raise(__LINE__, 1405072, "View is not located on the drawing.");
        if (!DWG_is_point_on_dwg(d, ref_pt))
            draw_raise(__LINE__, 1405088, "View position is not located on the drawing.");
        double point[2] = {ref_pt[0], ref_pt[1]};
        if (!DMV_relocate_view(v, point)) draw_raise(__LINE__, 1405087, "Unable to set reference point on drawing.");
        // The view's annotation follows its view: annotations in the view
        // are placed through its mapping, and its label and the notes of
        // the sheet attached to it are carried along.
        return 0;
    }
    ZY_CATCH;
}

// --- Drafting associations of section lines and views ----------------------------

namespace {

const char* assoc_file() { return zy::source_name(__FILE__); }

[[noreturn]] void assoc_raise(int line, int code, const char* message) {
    ERROR_raise(assoc_file(), line, code, "%s", message);
}

constexpr int kAssocHostSmartPoint = 15;
constexpr int kAssocEdgeType = 70;
constexpr int kAssocLineType = 3;

bool assoc_view_dependent(tag_t object) { return VDE_ask_owning_view(object) != 0; }

bool assoc_on_current(const double p[2]) {
    const tag_t drawing = DWG_ask_current_drawing();
    return drawing != 0 && std::isfinite(p[0]) && std::isfinite(p[1]) && DWG_is_point_on_dwg(drawing, p);
}

bool assoc_linear_edge(tag_t edge) {
    return CURVE_has_kernel_curve(edge) && KN::ask_kind(CURVE_ask_kernel_curve(edge)) == KN::curve_line;
}

// The drawing position of a record in the view's coordinates.
void assoc_map(tag_t view, const double sheet[2], ANN_ASSOC_object_s* host) {
    MAP_drawing_to_view(view, sheet, host->position);
}

}  // namespace

void ZY_DRAW__check_point_assoc(const ZY_DRF_object_s* point) {
    if (point->assoc_type == ZY_DRF_ASSOC_DRAWING_POSITION) {
        if (!assoc_on_current(point->drawing_position))
            assoc_raise(__LINE__, 1405011, "Object drawing position is not on drawing.");
        return;
    }
    if (point->object_tag == 0) assoc_raise(__LINE__, 1405007, "Object tag is null.");
    const char* dependent = "Cannot associate a sectioning object to a view dependent object.";
    switch (point->assoc_type) {
        case ZY_DRF_ASSOC_END_POINT:
            if (assoc_view_dependent(point->object_tag)) assoc_raise(__LINE__, 1405012, dependent);
            if (point->assoc_modifier != 1 && point->assoc_modifier != 2)
                assoc_raise(__LINE__, 1405010, "Object associativity modifier is invalid.");
            return;
        case ZY_DRF_ASSOC_ARC_CENTER:
            if (assoc_view_dependent(point->object_tag)) assoc_raise(__LINE__, 1405012, dependent);
            if (!ZY_DRF__is_valid_arc(point->object_tag, RM_ask_entity_type(point->object_tag)))
                assoc_raise(__LINE__, 1175011, "Object associativity type is invalid because object is not an arc.");
            return;
        case ZY_DRF_ASSOC_INTERSECTION:
            if (assoc_view_dependent(point->object_tag)) assoc_raise(__LINE__, 1405012, dependent);
            if (point->object2_tag == 0) assoc_raise(__LINE__, 1405007, "Object2 tag is null.");
            if (assoc_view_dependent(point->object2_tag)) assoc_raise(__LINE__, 1405012, dependent);
            // A position of exactly (0, 0) means none.
            if ((point->drawing_position[0] != 0.0 || point->drawing_position[1] != 0.0) &&
                !assoc_on_current(point->drawing_position))
                assoc_raise(__LINE__, 1405011, "Object drawing position is not on drawing.");
            return;
        case ZY_DRF_ASSOC_SMART_OBJECT:
            if (!SO_is_so(point->object_tag))
                assoc_raise(__LINE__, 1175011,
                            "Object associativity type is invalid because object is not a smart object.");
            return;
        default: assoc_raise(__LINE__, 1175011, "Object associativity type is invalid.");
    }
}

void ZY_DRAW__check_line_assoc(const ZY_DRF_line_object_s* line) {
    switch (line->line_assoc_type) {
        case 1: {
            const tag_t object = line->object1.object_tag;
            if (object == 0) assoc_raise(__LINE__, 1405007, "Object tag is null.");
            if (assoc_view_dependent(object))
                assoc_raise(__LINE__, 1405012, "Cannot associate a sectioning object to a view dependent object.");
            const int type = RM_ask_entity_type(object);
            if (type != kAssocLineType && type != kAssocEdgeType)
                assoc_raise(__LINE__, 1405064, "Line object is not a linear type.");
            if (type == kAssocEdgeType && !assoc_linear_edge(object))
                assoc_raise(__LINE__, 1405064, "Line object is a solid edge that is not linear.");
            return;
        }
        case 2:
            ZY_DRAW__check_point_assoc(&line->object1);
            ZY_DRAW__check_point_assoc(&line->object2);
            return;
        case 3:
            if (!assoc_on_current(line->object1.drawing_position))
                assoc_raise(__LINE__, 1405011, "First object drawing position is not on drawing.");
            if (!assoc_on_current(line->object2.drawing_position))
                assoc_raise(__LINE__, 1405011, "Second object drawing position is not on drawing.");
            return;
        default: assoc_raise(__LINE__, 1175076, "Line associativity type is invalid.");
    }
}

void ZY_DRAW__point_assoc_to_host(tag_t, tag_t view, const ZY_DRF_object_s* point, ANN_ASSOC_object_s* host) {
    *host = ANN_ASSOC_object_s{};
    host->view = view;
    switch (point->assoc_type) {
        case ZY_DRF_ASSOC_END_POINT:
        case ZY_DRF_ASSOC_ARC_CENTER:
            host->type = point->assoc_type == ZY_DRF_ASSOC_END_POINT ? ANN_ASSOC_end_point : ANN_ASSOC_arc_centre;
            host->object = point->object_tag;
            host->modifier = point->assoc_modifier == 2 ? 2 : 0;
            return;
        case ZY_DRF_ASSOC_INTERSECTION:
            host->type = ANN_ASSOC_intersection;
            host->object = point->object_tag;
            host->object2 = point->object2_tag;
            assoc_map(view, point->drawing_position, host);
            return;
        case ZY_DRF_ASSOC_DRAWING_POSITION:
            host->type = ANN_ASSOC_drawing_position;
            assoc_map(view, point->drawing_position, host);
            return;
        case ZY_DRF_ASSOC_SMART_OBJECT:
            host->type = kAssocHostSmartPoint;
            host->object = point->object_tag;
            assoc_map(view, point->drawing_position, host);
            return;
        default: assoc_raise(__LINE__, 1175011, "Object associativity type is invalid.");
    }
}

void ZY_DRAW__line_assoc_to_host(tag_t drawing, tag_t view, const ZY_DRF_line_object_s* line,
                                 ANN_ASSOC_line_object_s* host) {
    ANN_ASSOC_init_assoc_line(host);
    switch (line->line_assoc_type) {
        case 1:
            host->type = 1;
            host->object = line->object1.object_tag;
            return;
        case 2:
            host->type = 2;
            ZY_DRAW__point_assoc_to_host(drawing, view, &line->object1, &host->points[0]);
            ZY_DRAW__point_assoc_to_host(drawing, view, &line->object2, &host->points[1]);
            return;
        case 3:
            host->type = 0;
            host->points[0].type = host->points[1].type = 0;
            assoc_map(view, line->object1.drawing_position, &host->points[0]);
            assoc_map(view, line->object2.drawing_position, &host->points[1]);
            return;
        default: assoc_raise(__LINE__, 1175011, "Line object associativity type is invalid or unsupported.");
    }
}

void ZY_DRAW__point_assoc_from_host(tag_t line, const ANN_ASSOC_object_s* host, ZY_DRF_object_s* point) {
    point->object_view_tag = 0;
    point->object_tag = host->object;
    point->object2_tag = host->object2;
    point->assoc_modifier = 0;
    switch (host->type) {
        case ANN_ASSOC_drawing_position: point->assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION; break;
        case 5:
        case ANN_ASSOC_end_point:
            point->assoc_type = ZY_DRF_ASSOC_END_POINT;
            point->assoc_modifier = host->modifier == 2 ? 2 : 1;
            break;
        case ANN_ASSOC_intersection: point->assoc_type = ZY_DRF_ASSOC_INTERSECTION; break;
        case ANN_ASSOC_arc_centre: point->assoc_type = ZY_DRF_ASSOC_ARC_CENTER; break;
        case 4:
        case kAssocHostSmartPoint: point->assoc_type = ZY_DRF_ASSOC_SMART_OBJECT; break;
        default:
            ERROR_raise(assoc_file(), __LINE__, 1405009, "Drafting point associativity type is an unexpected type %i",
                        host->type);
    }
    map515(SX_ask_parent_view_of_sxline(line), host->position, point->drawing_position);
}

ZY_API(cp) int ZY_DRAW_retrieve_drawing_cgm(const char* cgm_name, char*** file_names, int* num_files) {
    ZY_TRACE("ZY_DRAW_retrieve_drawing_cgm");
    if (num_files) *num_files = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cgm_name != nullptr, 1);
    ZY_CHECK_ARG(file_names != nullptr, 2);
    ZY_CHECK_ARG(num_files != nullptr, 3);
    *file_names = nullptr;
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        if (!CGME_is_filename_valid(cgm_name)) return 1105049;
        std::string dir;
        if (const char* tmp = ENV_translate_variable("VRAX_TMP_DIR"); tmp && *tmp) {
            dir = tmp;
        } else {
            char* d = nullptr;
            if (const int rc = CFI_get_default_directory(3, &d)) return rc;
            dir = d;
            SM_free(d);
        }
        if (const int rc = CFI_validate_directory_specification(dir.c_str(), 0)) return rc;
        const std::vector<std::string> names = CGM_split_file(cgm_name, dir);
        auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * std::max<size_t>(names.size(), 1)));
        for (size_t i = 0; i < names.size(); ++i) out[i] = SM_string_copy(names[i].c_str());
        *file_names = out;
        *num_files = static_cast<int>(names.size());
        return 0;
    }
    ZY_CATCH;
}

// --- Plotter data (the earliest level) ------------------------------------------------------
//
// The standard frame of the earliest level without retiring accounting: the
// initialisation check, the record (its position code), then one protected
// section; the setter's refusals are raised inside it with their messages
// and come back as its result.  The drawing is resolved with a class check
// (a tag that is no drawing gives the object store's code).

namespace {

TRX::DISPLAY::Drawing* plotter_drawing(zy_tag_t drawing) {
    if (drawing == NULL_TAG) drawing = DWG_ask_current_drawing();
    if (drawing == NULL_TAG) draw_raise(__LINE__, 1405048, "There is no current drawing.");
    return zy::object_of_tag<TRX::DISPLAY::Drawing>(drawing);
}

}  // namespace

ZY_API(e) int ZY_DRAW_ask_plotter_data(zy_tag_t drawing, ZY_DRAW_plotter_data_t* data) {
    ZY_TRACE("ZY_DRAW_ask_plotter_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const tag_t d = plotter_drawing(drawing)->Tag();
        char name[PLOT_DATA_name_length];
        const bool has = DWG_ask_plot_data(d, name, &data->scale, &data->value_a, &data->value_b, &data->copies,
                                           &data->pen_option, data->pens, data->block_a, data->block_b);
        int n = PLOT_DATA_name_length;
        while (n > 0 && name[n - 1] == ' ') --n;
        std::memcpy(data->name, name, static_cast<size_t>(n));
        data->name[n] = '\0';
        data->data_flag = has ? 0 : 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_DRAW_set_plotter_data(zy_tag_t drawing, ZY_DRAW_plotter_data_t* data) {
    ZY_TRACE("ZY_DRAW_set_plotter_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const tag_t d = plotter_drawing(drawing)->Tag();
        if (data->scale < 0 || std::isnan(data->scale) || std::isinf(data->scale))
            draw_raise(__LINE__, 1405098, "Plot scale must be greater than zero.");
        if (data->copies < 0) draw_raise(__LINE__, 1405099, "The number of copies must be greater than zero.");
        if (data->pen_option < 0 || data->pen_option > 2) draw_raise(__LINE__, 1405100, "Invalid pen assignment option.");
        char name[PLOT_DATA_name_length];
        double scale = 0, value_a = 0, block_a[2], block_b[2];
        int value_b = 0, copies = 0, option = 0, pens[PLOT_DATA_pen_count];
        DWG_ask_plot_data(d, name, &scale, &value_a, &value_b, &copies, &option, pens, block_a, block_b);
        // The name: at most 16 characters, the caller's cut after the 16th.
        const size_t length = strnlen(data->name, PLOT_DATA_name_length + 1);
        if (length > 0) {
            std::fill(name, name + PLOT_DATA_name_length, ' ');
            std::memcpy(name, data->name, std::min<size_t>(length, PLOT_DATA_name_length));
            if (length > PLOT_DATA_name_length) data->name[PLOT_DATA_name_length] = '\0';
        }
        if (data->scale > 0) scale = data->scale;
        if (data->copies > 0) copies = data->copies;
        if (data->pen_option != 0) {
            const int used = data->pen_option == 1 ? 3 : 15;
            for (int i = 0; i < used; ++i)
                if (data->pens[i] < 1 || data->pens[i] > 255)
                    draw_raise(__LINE__, 1405101, "Invalid pen number.  Must be between 1 and 255 inclusive.");
            option = data->pen_option;
            std::copy(data->pens, data->pens + used, pens);
        }
        DWG_set_plot_data(d, name, scale, data->value_a, data->value_b, copies, option, pens, data->block_a,
                          data->block_b);
        return 0;
    }
    ZY_CATCH;
}
