// Overlays of post views, found by name, at the previous level: exported
// implementations (no trace hooks), retiring.
#include <cstring>

#include "host/error/error.h"
#include "host/post/post_view.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_retired.h"

namespace {

// The first post view of that name in index order (exact bytes), -1 none.
int overlay_find(const char* name) {
    const int count = SFPP_om_get_num_post_views();
    for (int i = 0; i < count; ++i) {
        const int number = SFPP_om_get_post_view_id(i);
        const char* own = SFPP_get_post_view_name(number);
        if (own && std::strcmp(own, name) == 0) return number;
    }
    return -1;
}

// The overlaid post views (a host block released with the scope).
struct Overlaid {
    int count = 0;
    int* numbers = nullptr;
    Overlaid() { SFPP_get_overlaid_post_views(&count, &numbers); }
    ~Overlaid() { SM_free(numbers); }
    Overlaid(const Overlaid&) = delete;
    Overlaid& operator=(const Overlaid&) = delete;
};

}  // namespace

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_overlay(const char* post_view_name, unsigned char make_selected,
                                               unsigned char only_work) {
    ZY_CLAIM("ZY_SF_POST_overlay");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_overlay");
    ZY_CHECK_ARG(post_view_name != nullptr, 1);
    ZY_TRY {
        const int number = overlay_find(post_view_name);
        if (number == -1) ERROR_raise(__FILE__, __LINE__, 3, "Cannot identify the post view");
        if (SFPP_get_overlay_status(number)) ERROR_raise(__FILE__, __LINE__, 1, "post view already overlaid");
        SFPP_set_overlay_mode();
        SFPP_overlay_post_view(number);
        if (make_selected) {
            {
                Overlaid overlaid;
                for (int i = 0; i < overlaid.count; ++i) {
                    const int other = overlaid.numbers[i];
                    if (!SFPP_ask_overlay_selected_status(other)) continue;
                    SFPP_save_post_defaults(other);
                    SFPP_set_overlay_selected_status(other, false);
                    SFPPD_delete_legend_and_marker(SFPP_get_model_id_for_post_view(other));
                    break;
                }
            }
            SFPPD_create_legend_and_marker(SFPP_get_model_id_for_post_view(number), 0);
            SFPP_set_overlay_selected_status(number, true);
            SFPPD_set_view_name(0);
        }
        SFPP_set_overlay_only_work(only_work ? 1 : 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_remove_overlay(const char* post_view_name) {
    ZY_CLAIM("ZY_SF_POST_remove_overlay");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_remove_overlay");
    ZY_CHECK_ARG(post_view_name != nullptr, 1);
    ZY_TRY {
        const int number = overlay_find(post_view_name);
        if (number == -1) return 1;
        if (!SFPP_get_overlay_status(number)) ERROR_raise(__FILE__, __LINE__, 2, "post view not overlaid");
        SFPP_remove_overlaid_post_view(number);
        Overlaid overlaid;
        if (overlaid.count == 1) SFPP_remove_overlay_mode();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER int ZY_SF_POST_exit_overlay(void) {
    ZY_CLAIM("ZY_SF_POST_exit_overlay");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_exit_overlay");
    ZY_TRY {
        SFPP_remove_overlay_mode();
        return 0;
    }
    ZY_CATCH;
}
