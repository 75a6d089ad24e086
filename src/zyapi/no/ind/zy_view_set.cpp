// View sets: a modelling view as the base of views in standard orientations.
#include <cstring>
#include <vector>

#include "host/display/view_ops.h"
#include "host/display/view_set.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_view.h"
#include "zy_view_internal.h"

namespace {

// The view-set checks: the set's tag and its class.
int view_set_checks(tag_t set) {
    if (int rc = ZY_VIEW__verify(2)) return rc;
    if (set == NULL_TAG || !TAG_ask_pointer_of_tag(set)) return 1170041;
    if (!OM_cast<TRX::VIEW_set>(TAG_ask_pointer_of_tag(set))) return 1170013;
    return 0;
}

bool view_set_orientation_ok(int o) { return static_cast<unsigned>(o) < VIEW_SET_n_orientations; }

}  // namespace

ZY_API(cp) int ZY_VIEW_create_view_set(const char* name, zy_tag_t view, int base_orientation, int n_orientations,
                                       const int* orientations, zy_tag_t* view_set) {
    ZY_TRACE("ZY_VIEW_create_view_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view_set != nullptr, 6);
    *view_set = NULL_TAG;
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (view == NULL_TAG) return 1170041;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(view);
        if (!o) return 1170041;
        if (o->OwningPart() != CONTEXT_ask_root_part()) return 1170058;
        if (!zy::view::is_view(view) || !VIEW_is_modeling_type(view) || VIEW_is_canned(view)) return 1170013;
        if (!view_set_orientation_ok(base_orientation)) return 1170059;
        if (n_orientations > 0 && !orientations) return 1105008;
        std::vector<int> further;
        for (int i = 0; i < n_orientations; ++i) {
            if (!view_set_orientation_ok(orientations[i])) return 1170059;
            if (orientations[i] == base_orientation) return 1170060;
            further.push_back(orientations[i]);
        }
        if (!name || VIEW_validate_view_set_name(NULL_TAG, name) != 0) return 1170052;
        *view_set = VIEW_SET_create(view, name, base_orientation, further);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_view_set_by_name(const char* name, zy_tag_t* view_set) {
    ZY_TRACE("ZY_VIEW_ask_view_set_by_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view_set != nullptr, 2);
    *view_set = NULL_TAG;
    ZY_TRY {
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (!name || !*name) return 1170052;
        *view_set = ES_find_named_object(CONTEXT_ask_root_part(), VIEW_SET_entity_type, name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_add_to_view_set(zy_tag_t view_set, int orientation) {
    ZY_TRACE("ZY_VIEW_add_to_view_set");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        if (!view_set_orientation_ok(orientation)) return 1170059;
        VIEW_SET_add(view_set, {orientation});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_remove_from_view_set(zy_tag_t view_set, int orientation) {
    ZY_TRACE("ZY_VIEW_remove_from_view_set");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        if (!view_set_orientation_ok(orientation)) return 1170059;
        VIEW_SET_remove(view_set, {orientation});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_base_view_of_view_set(zy_tag_t view_set, zy_tag_t* base_view) {
    ZY_TRACE("ZY_VIEW_ask_base_view_of_view_set");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        ZY_CHECK_ARG(base_view != nullptr, 2);
        *base_view = VIEW_SET_ask_base_view(view_set);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_set_base_view_of_view_set(zy_tag_t view_set, int orientation) {
    ZY_TRACE("ZY_VIEW_set_base_view_of_view_set");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        if (!view_set_orientation_ok(orientation)) return 1170059;
        VIEW_SET_set_base(view_set, orientation);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_views_of_view_set(zy_tag_t view_set, int* n_views, zy_tag_t** views) {
    ZY_TRACE("ZY_VIEW_ask_views_of_view_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_views != nullptr, 2);
    ZY_CHECK_ARG(views != nullptr, 3);
    *n_views = 0;
    *views = nullptr;
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        std::vector<tag_t> all = VIEW_SET_ask_views(view_set);
        if (all.empty()) return 0;
        auto* out = static_cast<zy_tag_t*>(SM_alloc_persistent(all.size() * sizeof(zy_tag_t)));
        std::memcpy(out, all.data(), all.size() * sizeof(zy_tag_t));
        *views = out;
        *n_views = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_delete_view_set(zy_tag_t view_set) {
    ZY_TRACE("ZY_VIEW_delete_view_set");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = view_set_checks(view_set)) return rc;
        UPDATE_log_entity_to_delete(view_set);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
