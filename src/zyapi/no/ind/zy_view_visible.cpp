// Views: the objects a view shows, sorted into those inside its visible
// area and those crossing its edge, and cycling through a view's objects by
// kind (1 shown, 2 view-dependent, 3 modified and erased in the view,
// 4 modified and not erased).
//
// The cycle positions and the caches of kinds 3 and 4 are process-wide
// (one caller thread) and shared by all views: passing NULL_TAG restarts a
// kind.  The caches keep a copy of the modified objects, so nothing of the
// host's allocator stays live between calls.
#include <cstring>
#include <vector>

#include "host/display/display.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/display/view_visible.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"
#include "zy_view.h"
#include "zy_view_internal.h"

namespace {

constexpr int kNoDisplayedPart = 1170057;
constexpr int kNoWorkView = 1170015;
constexpr int kNoViewCode = 1170013;
constexpr int kOtherPart = 1170058;
constexpr int kNotActive = 1170056;
constexpr int kUnchained = 1170030;

struct CycleCache {
    tag_t view = 0;
    bool filled = false;
    std::vector<tag_t> tags;
};
struct CycleState {
    int position[5] = {0, 0, 0, 0, 0};
    CycleCache modified[2];  // kinds 3 and 4
};
CycleState cycle_state;
const HOST_reset_registration cycle_registration{
    {"view cycle", HOST_RESET_interface, nullptr, [] { cycle_state = CycleState(); }}};

// The display check: 0 with the view (NULL_TAG: the work view), or a code.
int vis_display_check(tag_t* view) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!PART_is_displayed(CONTEXT_ask_root_part())) return kNoDisplayedPart;
    if (*view == NULL_TAG) {
        *view = DSS_VIEW_ask_work_view();
        if (*view == NULL_TAG) return kNoWorkView;
    }
    if (!zy::view::is_view(*view)) return kNoViewCode;
    if (!zy::view::in_root_part(*view)) return kOtherPart;
    return 0;
}

// A list for the caller (NULL for none).
void vis_hand_out(const std::vector<tag_t>& tags, int* count, zy_tag_t** out) {
    *count = static_cast<int>(tags.size());
    if (tags.empty()) return;
    *out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::memcpy(*out, tags.data(), tags.size() * sizeof(zy_tag_t));
}

int vis_ask(tag_t view, int* n_visible, zy_tag_t** visible, int* n_clipped, zy_tag_t** clipped) {
    if (n_visible) *n_visible = 0;
    if (visible) *visible = nullptr;
    if (n_clipped) *n_clipped = 0;
    if (clipped) *clipped = nullptr;
    if (int rc = vis_display_check(&view)) return rc;
    if (!n_visible) return zy::arg_code(2);
    if (!visible) return zy::arg_code(3);
    if (!n_clipped) return zy::arg_code(4);
    if (!clipped) return zy::arg_code(5);
    if (DSS_VIEW_ask_active_vseq_of_tag(view) == 0) return kNotActive;
    std::vector<double> polygon;
    const DSS_area_e area = DSS_VIEW_ask_visible_area(view, &polygon);
    if (area == DSS_area_unchained) return kUnchained;
    std::vector<tag_t> inside, crossing;
    DSS_VIEW_sort_visible(view, area == DSS_area_polygon ? &polygon : nullptr, &inside, &crossing);
    vis_hand_out(inside, n_visible, visible);
    try {
        vis_hand_out(crossing, n_clipped, clipped);
    } catch (...) {
        SM_free(*visible);
        *visible = nullptr;
        *n_visible = 0;
        throw;
    }
    return 0;
}

// Kinds 3 and 4: the next object of the cache from the kind's position.
tag_t vis_next_modified(tag_t view, int kind) {
    CycleCache& cache = cycle_state.modified[kind - 3];
    int& position = cycle_state.position[kind];
    if (cache.view != view || !cache.filled) {
        tag_t* tags = nullptr;
        const int n = ES_VIEW_get_modified_tags(view, 0, &tags);
        cache.tags.assign(tags, tags + n);
        SM_free(tags);
        cache.view = view;
        cache.filled = true;
    }
    for (size_t i = static_cast<size_t>(position - 1); i < cache.tags.size(); ++i) {
        const tag_t t = cache.tags[i];
        if (!TAG_ask_pointer_of_tag(t)) continue;
        const bool erased = ES_VDE_is_erased_in_view(t, view);
        if (erased != (kind == 3)) continue;
        position = static_cast<int>(i) + 1;
        return t;
    }
    position = 0;
    cache = CycleCache();
    return NULL_TAG;
}

int vis_cycle_step(tag_t view, int vseq, int kind, zy_tag_t* object) {
    const bool drawing = vseq >= 1 && !VIEW__view_of_tag(view)->IsModelView();
    const tag_t current = *object;
    if (current == NULL_TAG) cycle_state.position[kind] = 0;
    int& position = cycle_state.position[kind];
    ++position;
    switch (kind) {
        case 1:
            if (vseq < 1) return kNotActive;
            *object = DSS_VIEW_cycle_visible_objects(view, vseq, drawing, current);
            return 0;
        case 2:
            if (position <= es0153(&view)) {
                es0151(&view, &position, object);
            } else {
                position = 0;
                *object = NULL_TAG;
            }
            return 0;
        default:
            *object = vis_next_modified(view, kind);
            return 0;
    }
}

int vis_cycle(tag_t view, int kind, zy_tag_t* object) {
    if (int rc = vis_display_check(&view)) return rc;
    if (kind < 1 || kind > 4) return zy::arg_code(2);
    if (!object) return zy::arg_code(3);
    return vis_cycle_step(view, DSS_VIEW_ask_active_vseq_of_tag(view), kind, object);
}

}  // namespace

ZY_API(cpe) int ZY_VIEW_ask_visible_objects(zy_tag_t view, int* n_visible, zy_tag_t** visible, int* n_clipped,
                                            zy_tag_t** clipped) {
    ZY_TRACE("ZY_VIEW_ask_visible_objects");
    ZY_TRY { return vis_ask(view, n_visible, visible, n_clipped, clipped); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW__ask_visible_objects(zy_tag_t view, int* n_visible, zy_tag_t** visible,
                                                          int* n_clipped, zy_tag_t** clipped) {
    ZY_CLAIM("ZY_VIEW__ask_visible_objects");
    ZY_TRY { return vis_ask(view, n_visible, visible, n_clipped, clipped); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_cycle_objects(zy_tag_t view, int kind, zy_tag_t* object) {
    ZY_TRACE("ZY_VIEW_cycle_objects");
    ZY_TRY { return vis_cycle(view, kind, object); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW__cycle_objects(zy_tag_t view, int kind, zy_tag_t* object) {
    ZY_CLAIM("ZY_VIEW__cycle_objects");
    ZY_TRY { return vis_cycle(view, kind, object); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int zq6457(const char* view_name, int kind, zy_tag_t* object) {
    ZY_LEGACY_RESULT(zq6457, traced, no_init_test, no_handler, not_retiring) {
        if (kind < 1 || kind > 4) return 31;
        if (!object) return zy::arg_code(3);
        zy::viewname::Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL | ZY_LEGACY_VIEW_SUFFIX, false, &r))
            return st;
        const int rc = vis_cycle_step(r.object, r.view_sequence, kind, object);
        return rc == kNotActive ? 9 : rc;
    } ZY_LEGACY_END;
}
