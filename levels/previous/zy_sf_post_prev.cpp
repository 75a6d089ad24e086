// The previous level's working versions of exports that the current level
// keeps as fixed answers (levels/current/zy_sf_post_cur.cpp): the location
// lookup of a deformation block, the target and the post views.
#define ZY_SF_PREVIOUS_LEVEL
#include "host/part/part.h"
#include "host/post/display.h"
#include "host/post/result_file.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/post/post_view.h"
#include "zy_frame.h"
#include "zy_sf_post_internal.h"
#include "zy_sf_retired.h"

// Exported implementation: no trace hooks, no initialisation check, not
// retiring.  Its failures are raised inside ZY_SF_POST_initialise_deformed_
// result_params; called directly it catches them at its edge and returns
// the code.
ZY_API(p) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_SF_POST_query_loc(
    ZY_SF_POST_deformed_result_params_s* params) {
    ZY_CLAIM("ZY_SF_POST_query_loc");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        zy::post::query_loc(params);
        return 0;
    }
    ZY_CATCH;
}

// No trace hooks, not retiring.
ZY_API(p) ZY_NO_WRAPPER int ZY_SF_post_set_target(int target) {
    ZY_CLAIM("ZY_SF_post_set_target");
    ZY_CHECK_INIT();
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model < 1) return 1;
        SFPPM_set_target(model, target);
        return 0;
    }
    ZY_CATCH;
}

// --- Post views: exported implementations (no trace hooks), not retiring ---------------

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_add_post_view(int reserved) {
    ZY_CLAIM("ZY_SF_POST_add_post_view");
    ZY_CHECK_INIT();
    char* display_name = nullptr;
    char* result_file = nullptr;
    int code = 0;
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (part) display_name = PART_ask_filename_of_part(part);  // kept only to be released
        const tag_t solution = SFOM_SOL_ask_active_solution();
        if (!solution) {
            code = SFPPR_ERR_no_results;
        } else {
            SFMOD__ask_result_filename(solution, &result_file);
            if (!SFMOD__scen_results_exist(0, solution)) {
                code = SFPPR_ERR_no_results;
            } else {
                int number = reserved;  // the export's own copy
                code = SFPP_add_post_view(solution, 0, &number);
            }
        }
    }
    catch (const std::exception& e) {
        code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SM_free(display_name);
    SM_free(result_file);
    return code;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_load_post_view(int post_view) {
    ZY_CLAIM("ZY_SF_POST_load_post_view");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPP_load_post_view(post_view); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_clone_post_view(int post_view) {
    ZY_CLAIM("ZY_SF_POST_clone_post_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        int clone = 0;  // stays inside the export
        return SFPP_clone_post_view(post_view, &clone);
    }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_set_post_view_name(int post_view, char** name) {
    ZY_CLAIM("ZY_SF_POST_set_post_view_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr && *name != nullptr, 2);
    ZY_TRY { return SFPP_set_post_view_name(post_view, *name); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_delete_post_view(int post_view) {
    ZY_CLAIM("ZY_SF_POST_delete_post_view");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPP_delete_post_view(post_view); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_set_active_view(int view) {
    ZY_CLAIM("ZY_SF_POST_set_active_view");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPPD_set_active_view_id(view); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_add_to_selected_views(int post_view) {
    ZY_CLAIM("ZY_SF_POST_add_to_selected_views");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPP_add_to_selected_views(post_view); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_delete_from_selected_views(int post_view) {
    ZY_CLAIM("ZY_SF_POST_delete_from_selected_views");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPP_delete_from_selected_views(post_view); }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_view_layout(int layout) {
    ZY_CLAIM("ZY_SF_POST_view_layout");
    ZY_CHECK_INIT();
    ZY_TRY { return SFPPD_create_post_layout(layout); }
    ZY_CATCH;
}
