// The current level's retired post-processing exports: fixed answers.  The
// previous level's working versions take other arguments
// (levels/previous/zy_sf_post_prev.cpp).
#include "zy_frame.h"
#include "zy_sf.h"

ZY_API(c) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_SF_POST_query_loc(void*) {
    ZY_CLAIM("ZY_SF_POST_query_loc");
    return 1765125;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_SF_post_set_target(int) {
    ZY_CLAIM("ZY_SF_post_set_target");
    ZY_CHECK_INIT();
    return 0;
}

// The retired post-view exports: one body.
namespace {
int sf_post_view_stub() { return ZY_is_initialized() ? 0 : ZY_ERR_NOT_INITIALIZED; }
}  // namespace
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_add_post_view(int, int*) {
    ZY_CLAIM("ZY_SF_POST_add_post_view");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_add_to_selected_views(int) {
    ZY_CLAIM("ZY_SF_POST_add_to_selected_views");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_clone_post_view(int, int*) {
    ZY_CLAIM("ZY_SF_POST_clone_post_view");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_delete_from_selected_views(int) {
    ZY_CLAIM("ZY_SF_POST_delete_from_selected_views");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_delete_post_view(int) {
    ZY_CLAIM("ZY_SF_POST_delete_post_view");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_load_post_view(int, int) {
    ZY_CLAIM("ZY_SF_POST_load_post_view");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_set_active_view(int) {
    ZY_CLAIM("ZY_SF_POST_set_active_view");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_set_post_view_name(int, const char*) {
    ZY_CLAIM("ZY_SF_POST_set_post_view_name");
    return sf_post_view_stub();
}
ZY_API(c) ZY_NO_WRAPPER int ZY_SF_POST_view_layout(int) {
    ZY_CLAIM("ZY_SF_POST_view_layout");
    return sf_post_view_stub();
}
