// Views: view-dependent edits.  Reading an object's edits, moving objects
// between the model and one view, and the numbered routines that erase an
// object in a view, remove edits and add an edit over a parameter range.
#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"
#include "zy_util.h"
#include "zy_view.h"
#include "zy_view_internal.h"

namespace {

constexpr int kVdeBodyType = 70;

// The redraw every change asks for: the legacy regeneration, no update.
void vde_redraw(tag_t object) {
    const int flag = 0;
    zy__regen_object(&flag, &object);
}

// The reported edits of an object, each with its view, in view order.
struct VdeReported {
    tag_t view;
    ES_VDE_edit_s edit;
};
std::vector<VdeReported> vde_collect(tag_t object) {
    std::vector<VdeReported> out;
    for (tag_t view : ES_VDE_get_views(object, 0))
        for (const ES_VDE_edit_s& e : ES_VDE_get_edits_in_view(object, view, false))
            if (e.type != -1) out.push_back({view, e});
    return out;
}

void vde_put_type(ZY_VIEW_vde_data_t&, int) {}
void vde_put_type(ZY_VIEW_vde_data_with_type_t& r, int type) { r.type = type; }

template <class R>
int vde_read(tag_t object, int* count, R** data) {
    if (!count) return zy::arg_code(2);
    *count = 0;
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!data) return 1170038;
    if (object == 0) return 1170037;
    std::vector<VdeReported> all = vde_collect(object);
    *data = nullptr;
    R* out = static_cast<R*>(SM_alloc(all.size() * sizeof(R)));
    for (size_t i = 0; i < all.size(); ++i) {
        const ES_VDE_edit_s& e = all[i].edit;
        R& r = out[i];
        r.view = all[i].view;
        r.start_parameter = e.start;
        r.end_parameter = e.end;
        r.color = e.color;
        r.font = e.font;
        r.width = e.width;
        vde_put_type(r, e.type);
    }
    *count = static_cast<int>(all.size());
    *data = out;
    return 0;
}

// After a host failure the count is 0 again (an array already handed out
// stays the caller's).
template <class R>
int vde_read_guarded(tag_t object, int* count, R** data) {
    try {
        return vde_read(object, count, data);
    } catch (...) {
        if (count) *count = 0;
        throw;
    }
}

// Moving an object between the model and a view under an invisible mark.
int vde_convert(const char* mark_name, tag_t view, tag_t object, bool (*filter)(tag_t, tag_t),
                void (*convert)(tag_t, tag_t)) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (object == 0) return 1170038;
    if (view == 0) return 1170013;
    ZY_UNDO_mark_t mark = 0;
    if (RM_ask_entity_type(view) != VIEW_entity_type) return 1170013;
    try {
        ZY_UTIL__set_undo_mark(mark_name, &mark);
        int rc = 0;
        if (filter(view, object)) {
            convert(view, object);
            UPDATE_do_update();
        } else {
            rc = 1170041;
        }
        int error = 0;
        ZY_UTIL__delete_undo_mark(&mark, &error);
        return rc;
    } catch (const std::exception& e) {
        int error = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        ZY_UTIL__undo_to_mark(&mark, &error);
        return error;
    }
}

// zq6406's conversions; 0 or the routine's status 3, 4 or 5.
int vde_convert_codes(int color, int font, int width, ES_VDE_edit_s* e) {
    if (color == -1 || (color >= 1 && color <= 216))
        e->color = color;
    else
        return 3;
    if (font == -1)
        e->font = 8;
    else if (font >= 0 && font <= 7)
        e->font = font;
    else
        return 4;
    if (width == -1)
        e->width = 3;
    else if (width >= 0 && width <= 2)
        e->width = width;
    else
        return 5;
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_VIEW_ask_vde_data(zy_tag_t object, int* count, ZY_VIEW_vde_data_t** data) {
    ZY_TRACE("ZY_VIEW_ask_vde_data");
    ZY_TRY { return vde_read_guarded(object, count, data); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_VIEW_ask_vde_data_with_type(zy_tag_t object, int* count,
                                                              ZY_VIEW_vde_data_with_type_t** data) {
    ZY_TRACE("ZY_VIEW_ask_vde_data_with_type");
    ZY_TRY { return vde_read_guarded(object, count, data); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VIEW_convert_to_model(zy_tag_t view, zy_tag_t object) {
    ZY_TRACE("ZY_VIEW_convert_to_model");
    return vde_convert("Model View Object", view, object, VDE_convert_to_model_filter, VDE_convert_to_model);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VIEW_convert_to_view(zy_tag_t view, zy_tag_t object) {
    ZY_TRACE("ZY_VIEW_convert_to_view");
    return vde_convert("View Dependent Object", view, object, VDE_convert_to_view_filter, VDE_convert_to_view);
}

ZY_API(cpe) ZY_FIXED_CODE int zq6400(const char* view_name, zy_tag_t object) {
    ZY_LEGACY_RESULT(zq6400, traced, init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        try {
            if (!RM_can_entity_be_view_dependent(object)) return 3;
            ES_VDE_remove(object, ES_VDE_kind_modify, view);
            if (!ES_VDG_is_visible_in_view(object, view)) return 4;
            ES_VDE_erase_entire(object, 1, view, vde_redraw);
            if (RM_ask_entity_type(object) == kVdeBodyType && DWG_ask_display_state() == 2)
                DSS_REGEN_regen_object(object);
            return 0;
        } catch (const std::exception& e) {
            zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            return 3;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6403(const char* view_name, zy_tag_t object) {
    ZY_LEGACY_RESULT(zq6403, traced, init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        try {
            return ES_VDE_remove_entire(object, ES_VDE_kind_all, view, vde_redraw) ? 0 : 3;
        } catch (const std::exception& e) {
            zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            return 3;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6405(const char* view_name) {
    ZY_LEGACY_RESULT(zq6405, traced, init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        try {
            return ES_VIEW_remove_vmods_process(view, 0, vde_redraw) ? 0 : 3;
        } catch (const std::exception& e) {
            zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            return 3;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6406(const char* view_name, zy_tag_t object, const double range[2],
                                                      int color, int font, int width) {
    ZY_LEGACY_RESULT(zq6406, traced, no_init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        if (!range) return zy::arg_code(3);
        if (!std::isfinite(range[0]) || !std::isfinite(range[1])) return zy::arg_code(3);
        ES_VDE_edit_s edit{0, 0, 0, 0, 0, 1};
        if (int st = vde_convert_codes(color, font, width, &edit)) return st;
        try {
            const double tol = ES_VDE_ask_zero_param_tol();
            if (std::fabs(range[0] - range[1]) <= tol) return 0;
            edit.start = std::min(range[0], range[1]);
            edit.end = std::max(range[0], range[1]);
            bool snapped_start = edit.start < tol, snapped_end = edit.end > 1.0 - tol;
            if (snapped_start) edit.start = 0.0;
            if (snapped_end) edit.end = 1.0;
            if (snapped_start && snapped_end && edit.font == 0) return 8;
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
            if (!o) return 6;
            const int type = o->EntityType(), subtype = o->EntitySubtype();
            if (type == kVdeBodyType && subtype == 0) return 6;
            if (type == kVdeBodyType && std::fabs(range[0]) <= tol && std::fabs(range[1] - 1.0) <= tol) {
                // The whole face or edge: a modification with the converted codes.
                ES_VDE_modify_entire(object, view, edit, 1, vde_redraw);
                return 0;
            }
            const bool editable = type == 2 || CURVE_has_kernel_curve(object) || type == 22 || type == 71 ||
                                  (type == kVdeBodyType && subtype == 3);
            if (!editable) return 6;
            ES_VDE_insert(object, view, edit, 1);
            vde_redraw(object);
            return 0;
        } catch (const std::exception& e) {
            zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            return 6;
        }
    } ZY_LEGACY_END;
}
