// Views: the shared checks, the work view, finding views by name, copying,
// renaming and deleting views, XY clipping, the break-line test and the
// expansion of the work view.
#include <cmath>
#include <cstring>
#include <string>

#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/display/view_ops.h"
#include "host/drafting/drafting.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"
#include "zy_view.h"
#include "zy_view_internal.h"

namespace {

constexpr size_t kViewNameMax = 30;

// The refusal of base_View_AskDeleteNotOk as the deletion reason.
int view_delete_reason(int host) {
    switch (host) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 3;
        case 3: return 2;
        case 4: return 4;
        case 5: return 5;
        case 6: return 6;
        case 7: return 7;
        case 8: return 4;
        default: return 7;
    }
}

int view_rename_code(int step) {
    switch (step) {
        case 0: return 0;
        case 3: return 1170053;
        case 4: return 1170019;
        case 5: return 1170054;
        case 6: return 1170055;
        default: return 1170052;
    }
}

}  // namespace

namespace zy {
namespace view {

bool is_view(tag_t tag) { return tag != 0 && RM_ask_entity_type(tag) == VIEW_entity_type; }

bool in_root_part(tag_t view) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(view);
    return o && o->OwningPart() == CONTEXT_ask_root_part();
}

int resolve_view(tag_t* view) {
    if (*view == 0) *view = DSS_VIEW_ask_work_view();
    return is_view(*view) ? 0 : 1170013;
}

int legacy_resolve(const char* name, int mode, bool find, zy::viewname::Resolved* out) {
    *out = zy::viewname::Resolved{};
    zy::Counted<ZY_COUNTED_NAME_MAX> counted;
    if (!counted.assign(name)) return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_MODEL);
    return find ? zy::viewname::find_view(counted.cmsg(), mode, out)
                : zy::viewname::resolve_name(counted.cmsg(), mode, out);
}

int legacy_view_of_name(const char* name, tag_t* view) {
    zy::viewname::Resolved r;
    if (int st = legacy_resolve(name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
    *view = r.object;
    return 0;
}

}  // namespace view
}  // namespace zy

ZY_API(cpe) ZY_NO_FRAME int ZY_VIEW__verify(int level) {
    ::zy::TraceScope zy_claim_("ZY_VIEW__verify", false);
    if (level < 1) return 1105004;
    if (!ZY_is_initialized()) return 1105000;
    if (level == 1) return 0;
    if (!CONTEXT_ask_root_part() || !CONTEXT_ask_work_part()) return 1105012;
    if (level == 2) return 0;
    tag_t drawing = 0;
    dsp800(&drawing);
    if (drawing) return 1170003;
    return level == 3 ? 0 : 1105004;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_VIEW__find_view_seq(zy_tag_t* view, int* vseq) {
    ZY_CLAIM("ZY_VIEW__find_view_seq");
    if (!view || !vseq) return 1105004;
    try {
        if (*view) {
            *vseq = DSS_VIEW_ask_active_vseq_of_tag(*view);
            return *vseq ? 0 : 1170000;
        }
        *vseq = DSS_VIEW_ask_work_vseq();
        *view = DSS_VIEW_ask_work_view();
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_VIEW_ask_work_view(zy_tag_t* view) {
    ZY_TRACE("ZY_VIEW_ask_work_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        ZY_CHECK_ARG(view != nullptr, 1);
        *view = DSS_VIEW_ask_work_view();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_ask_tag_of_view_name(const char* name, zy_tag_t* view) {
    ZY_TRACE("ZY_VIEW_ask_tag_of_view_name");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        ZY_CHECK_ARG(name != nullptr, 1);
        ZY_CHECK_ARG(view != nullptr, 2);
        if (!*name) {
            *view = DSS_VIEW_ask_work_view();
            return 0;
        }
        if (strnlen(name, kViewNameMax + 1) > kViewNameMax) return 1105004;
        *view = NULL_TAG;
        *view = VIEW_ask_tag_of_view_name(CONTEXT_ask_root_part(), name);
        return *view ? 0 : 1170002;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_ask_type(zy_tag_t view, int* type, int* subtype) {
    ZY_TRACE("ZY_VIEW_ask_type");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (view == NULL_TAG) return 1105004;
        if (!zy::view::is_view(view)) return 1170013;
        ZY_CHECK_ARG(type != nullptr, 2);
        ZY_CHECK_ARG(subtype != nullptr, 3);
        *type = VIEW_ask_type_and_subtype(view, subtype);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_copy_view(zy_tag_t view, const char* name, zy_tag_t* new_view) {
    ZY_TRACE("ZY_VIEW_copy_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (int rc = zy::view::resolve_view(&view)) return rc;
        if (!name || !*name) return 1170016;
        if (strnlen(name, kViewNameMax + 1) > kViewNameMax) return 1170017;
        if (uu332(name, 0) == 1) return 1170018;
        if (ES_find_existing_view(CONTEXT_ask_root_part(), name)) return 1170019;
        if (VIEW_is_drafting_type(VIEW_ask_type(view))) return 1170014;
        if (!zy::view::in_root_part(view)) return 1170058;
        ZY_CHECK_ARG(new_view != nullptr, 3);
        *new_view = VIEW_copy_view_with_name(view, name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_VIEW_rename(zy_tag_t view, const char* name) {
    ZY_TRACE("ZY_VIEW_rename");
    ZY_TRY {
        if (!name || !*name) return 1170052;
        const std::string copy(name);
        if (!TAG_ask_pointer_of_tag(view) || !zy::view::is_view(view)) return 1170013;
        if (!zy::view::in_root_part(view)) return 1170058;
        // This display draws no viewport titles, so nothing follows the
        // new name on the screen.
        return view_rename_code(VIEW_rename_view(view, copy.c_str()));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_VIEW_delete(zy_tag_t view, int* reason) {
    ZY_TRACE("ZY_VIEW_delete");
    if (!reason) return;
    ZY_TRY {
        if (!zy::view::is_view(view)) {
            *reason = 1170013;
            return;
        }
        if (!zy::view::in_root_part(view)) {
            *reason = 1170058;
            return;
        }
        if (VIEW_is_drafting_type(VIEW_ask_type(view))) {
            *reason = ZY_is_initialized() ? ZY_DRAW__delete_view(view) : 1105000;
            return;
        }
        int refusal = base_View_AskDeleteNotOk(view);
        *reason = view_delete_reason(refusal);
        if (refusal != 0) return;
        tag_t matrix = VIEW__view_of_tag(view)->matrix;
        // Its own points and curves go with it (else they would fall back
        // to the model).
        for (tag_t t : VDE_ask_view_objects(view)) UPDATE_log_entity_to_delete(t);
        UPDATE_log_entity_to_delete(view);
        if (matrix && TAG_ask_pointer_of_tag(matrix)) UPDATE_log_entity_to_delete(matrix);
        UPDATE_do_update();
    }
    catch (const std::exception& e) {
        *reason = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

namespace {

// The checks the XY clip functions share: the environment, the view (the
// work view for NULL_TAG) and the rectangle.
int view_clip_checks(tag_t* view, const void* clip) {
    if (int rc = ZY_VIEW__verify(2)) return rc;
    if (int rc = zy::view::resolve_view(view)) return rc;
    if (!clip) return 1105005;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_VIEW_ask_xy_clip(zy_tag_t view, double clip[4]) {
    ZY_TRACE("ZY_VIEW_ask_xy_clip");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_clip_checks(&view, clip)) return rc;
        VIEW_ask_xy_clip(view, clip);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_current_xy_clip(zy_tag_t view, double clip[4]) {
    ZY_TRACE("ZY_VIEW_ask_current_xy_clip");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_clip_checks(&view, clip)) return rc;
        if (DSS_VIEW_is_displayed(view))
            DSS_VIEW_ask_xy_clipping(view, clip);
        else
            VIEW_ask_xy_clip(view, clip);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_set_xy_clip(zy_tag_t view, const double clip[4]) {
    ZY_TRACE("ZY_VIEW_set_xy_clip");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_clip_checks(&view, clip)) return rc;
        // Bounds that are not numbers order nothing: refused like crossed ones.
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(clip[i])) return 1105005;
        if (clip[1] < clip[0]) return 1105005;
        if (clip[3] < clip[2]) return 1105005;
        if (!zy::view::in_root_part(view)) return 1170058;
        VIEW_set_xy_clip(view, clip);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_has_break_line(zy_tag_t view, zy_logical_t* has_break_line) {
    ZY_CLAIM("ZY_VIEW_has_break_line");
    if (view == NULL_TAG) return 1105004;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (!VIEW_is_drafting_member(view)) return 1105004;
        ZY_CHECK_ARG(has_break_line != nullptr, 2);
        *has_break_line = VIEW_is_boundary_defined(view) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_is_expanded(bool* expanded) {
    ZY_TRACE("ZY_VIEW_is_expanded");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(expanded != nullptr, 1);
    *expanded = false;
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        *expanded = DISPLAY_ask_work_view_expanded_in_layout(NULL_TAG);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_expand_view(zy_tag_t view) {
    ZY_TRACE("ZY_VIEW_expand_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        int vseq = 0;
        if (int rc = ZY_VIEW__find_view_seq(&view, &vseq)) return rc;
        BASE_DISPLAY_expand_view(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_expand_work_view(void) {
    ZY_TRACE("ZY_VIEW_expand_work_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        BASE_DISPLAY_expand_view(NULL_TAG);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_unexpand_work_view(void) {
    ZY_TRACE("ZY_VIEW_unexpand_work_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        BASE_DISPLAY_unexpand_work_view();
        return 0;
    }
    ZY_CATCH;
}
