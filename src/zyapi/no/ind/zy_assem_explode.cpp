// Explosions: explosions of an assembly, exploded positions of components,
// the explosion a view shows and the components hidden in a view.
#include <algorithm>
#include <vector>

#include "host/sm/sm.h"
#include "zy_assem_internal.h"
#include "zy_sys.h"
#include "zy_weight.h"

using namespace zy::assem;

ZY_API(cp) ZY_NO_WRAPPER int ZY_ASSEM_ask_explosions(zy_tag_t part, int* count, zy_tag_t** explosions) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_explosions", false);
    if (part == NULL_TAG) return ZY_ERR_ARG_1;
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(explosions != NULL, 3);
    *count = 0;
    *explosions = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!ASSY_is_a(part, ASSY_class::part)) return ZY_ERR_ARG_1;
        std::vector<tag_t> all = ASSY_ask_explosions(PART_ask_occ_part_of_part(part));
        *explosions = all.empty() ? nullptr : terminated_copy(all.data(), static_cast<int>(all.size()));
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_create_explosion(zy_tag_t part, const char* name, zy_tag_t* explosion) {
    ZY_TRACE("ZY_ASSEM_create_explosion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_CHECK_ARG(explosion != NULL, 3);
    ZY_TRY {
        check_part(part);
        tag_t made = ASSY_create_explosion(PART_ask_occ_part_of_part(part), name);
        if (made != NULL_TAG) *explosion = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_delete_explosion(zy_tag_t explosion) {
    ZY_TRACE("ZY_ASSEM_delete_explosion");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_explosion(explosion);
        ASSY_delete_explosion(explosion);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_copy_explosion(zy_tag_t explosion1, zy_tag_t component1, zy_tag_t explosion2,
                                        zy_tag_t component2) {
    ZY_TRACE("ZY_ASSEM_copy_explosion");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_occ(component2);
        check_explosion(explosion2);
        check_part_occ(component1);
        check_explosion(explosion1);
        ASSY_copy_explosion(explosion1, component1, explosion2, component2);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_explode_component(zy_tag_t explosion, zy_tag_t component, const double transform[16]) {
    ZY_TRACE("ZY_ASSEM_explode_component");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(transform != NULL && ZY_WEIGHT__is_rigid_transform(transform), 3);
    ZY_TRY {
        check_explosion(explosion);
        check_part_occ(component);
        ASSY_explode_component(explosion, component, transform);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_unexplode_component(zy_tag_t explosion, zy_tag_t component) {
    ZY_TRACE("ZY_ASSEM_unexplode_component");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_occ(component);
        check_explosion(explosion);
        ASSY_unexplode_component(explosion, component, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_revert_explode_comp(zy_tag_t explosion, zy_tag_t component) {
    ZY_TRACE("ZY_ASSEM_revert_explode_comp");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_explosion(explosion);
        check_part_occ(component);
        ASSY_unexplode_component(explosion, component, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_comp_explosion(zy_tag_t explosion, zy_tag_t component, int* state,
                                            double transform[16]) {
    ZY_TRACE("ZY_ASSEM_ask_comp_explosion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(state != NULL, 3);
    ZY_CHECK_ARG(transform != NULL, 4);
    ZY_TRY {
        check_explosion(explosion);
        check_part_occ(component);
        tag_t shadow = ASSY_ask_shadow_occ(explosion, component);
        double t[16];
        int status = ASSY_ask_explosion_status(shadow, t);
        switch (status) {
            case 0: *state = ZY_ASSEM_NOT_EXPLODED; break;
            case 1:
                *state = ZY_ASSEM_EXPLODED;
                std::copy(t, t + 16, transform);
                break;
            case 2: *state = ZY_ASSEM_MOVED_WITH_PARENT; break;
            default: ERROR_raise("zy_assem", __LINE__, ERROR_severe_code, "Invalid ASSY explosion status");
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_comp_position(zy_tag_t explosion, zy_tag_t component, double transform[16]) {
    ZY_TRACE("ZY_ASSEM_ask_comp_position");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(transform != NULL, 3);
    ZY_TRY {
        check_explosion(explosion);
        check_part_occ(component);
        ASSY_ask_shadow_transform(ASSY_ask_shadow_occ(explosion, component), transform);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_exploded_object(zy_tag_t explosion, zy_tag_t object, zy_tag_t* exploded) {
    ZY_TRACE("ZY_ASSEM_ask_exploded_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exploded != NULL, 3);
    ZY_TRY {
        check_explosion(explosion);
        *exploded = ASSY_ask_shadow_occ(explosion, object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_explosion_vector(zy_tag_t component, double vector[3]) {
    ZY_TRACE("ZY_ASSEM_ask_explosion_vector");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(vector != NULL, 2);
    ZY_TRY {
        check_part_occ(component);
        ASSY_ask_explosion_vector(component, vector);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_view_explosion(zy_tag_t view, zy_tag_t explosion) {
    ZY_TRACE("ZY_ASSEM_set_view_explosion");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (explosion != NULL_TAG) check_explosion(explosion);
        if (VIEW_is_sequence_view(view)) return VIEW_ERR_sequence_view;
        VIEW_set_explosion(view, explosion, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_view_explosion(zy_tag_t view, zy_tag_t* explosion) {
    ZY_TRACE("ZY_ASSEM_ask_view_explosion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(explosion != NULL, 2);
    ZY_TRY {
        *explosion = VIEW_ask_explosion(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_hide_component(zy_tag_t component, zy_tag_t view) {
    ZY_TRACE("ZY_ASSEM_hide_component");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_occ(component);
        VIEW_set_component_erased(view, component, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_show_component(zy_tag_t component, zy_tag_t view) {
    ZY_TRACE("ZY_ASSEM_show_component");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_occ(component);
        VIEW_set_component_erased(view, component, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_hidden_comps(zy_tag_t view, zy_tag_t** components, int* count) {
    ZY_TRACE("ZY_ASSEM_ask_hidden_comps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(components != NULL, 2);
    ZY_CHECK_ARG(count != NULL, 3);
    *components = nullptr;
    *count = 0;
    tag_t* all = nullptr;
    ZY_TRY {
        tag_t part = PART_ask_part_of_object(view);
        VIEW_ask_explosion(view);  // raises for a tag that is no view
        tag_t root = OCC_ask_root_of_occ_part(PART_ask_occ_part_of_part(part));
        std::vector<tag_t> hidden;
        if (root != NULL_TAG) {
            int n = 0;
            all = OCC_ask_children_of_part_occ(root, 1, &n);
            for (int i = 0; i < n; ++i)
                if (VIEW_is_component_erased(view, all[i])) hidden.push_back(all[i]);
            SM_free(all);
            all = nullptr;
        }
        int n = static_cast<int>(hidden.size());
        tag_t* out = zy::assem::terminated_copy(hidden.data(), n);
        if (ngc_filter_on()) ZY_UTIL__eliminate_ngc(&n, out);
        if (n == 0) {
            SM_free(out);
            out = nullptr;
        }
        *components = out;
        *count = n;
        return 0;
    } catch (const std::exception& e) {
        SM_free(all);
        return zy::handle_exception(e, "zy_assem_explode.cpp", __LINE__, 3);
    }
}
