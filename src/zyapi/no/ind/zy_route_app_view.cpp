// Application views of the routing layer: the list, loading and unloading,
// the current view, one inquiry per property, and three obsolete exports.
#include "host/route/app_view.h"
#include "host/sm/sm.h"
#include "zy_retiring_internal.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_load_app_view_list(int* num_views, ZY_ROUTE_app_view_desc_t** views) {
    ZY_TRACE("ZY_ROUTE_load_app_view_list");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_views != NULL, 1);
    ZY_CHECK_ARG(views != NULL, 2);
    ZY_TRY { return ROUTE_load_app_view_list(num_views, views); }
    ZY_ROUTE_CATCH_CLEARING(num_views, views)
}

ZY_API(cpe) int ZY_ROUTE_load_app_view(const char* name, ROUTE_application_view_t** app_view) {
    ZY_TRACE("ZY_ROUTE_load_app_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(app_view != NULL, 2);
    *app_view = NULL;
    ZY_TRY { return ROUTE_load_application_view(name, app_view); }
    ZY_CATCH;
}

// The record goes with the view; a pointer the host did not hand out is
// refused by the host and not freed.
ZY_API(cpe) int ZY_ROUTE_unload_app_view(ROUTE_application_view_t* app_view) {
    ZY_TRACE("ZY_ROUTE_unload_app_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        int status = ROUTE_unload_application_view(app_view);
        if (app_view) SM_free(app_view);
        return status;
    }
    ZY_CATCH;
}

// No trace hooks; NULL before initialisation and on a failure.
ZY_API(cpe) ROUTE_application_view_t* ZY_ROUTE_ask_current_app_view(void) ZY_NO_WRAPPER {
    ::zy::TraceScope zy_claim_("ZY_ROUTE_ask_current_app_view", false);
    if (!ZY_is_initialized()) return NULL;
    ZY_TRY { return ROUTE_ask_current_app_view_record(); }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        return NULL;
    }
}

ZY_API(cpe) int ZY_ROUTE_set_current_app_view(ROUTE_application_view_t* app_view) {
    ZY_TRACE("ZY_ROUTE_set_current_app_view");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_set_current_app_view(app_view); }
    ZY_CATCH;
}

namespace {
using zy_route_app_view_text_fn = const char* (*)(const ROUTE_application_view_s*);
// A text of the view, the host's own pointer.
int zy_route_app_view_text(ROUTE_application_view_t* app_view, char** out, zy_route_app_view_text_fn ask) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != NULL, 2);
    ZY_TRY {
        *out = const_cast<char*>(ask(app_view));
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_app_view_name(ROUTE_application_view_t* app_view, char** name) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_name");
    return zy_route_app_view_text(app_view, name, ROUTE_ask_app_view_name);
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_desc(ROUTE_application_view_t* app_view, char** description) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_desc");
    return zy_route_app_view_text(app_view, description, ROUTE_ask_app_view_description);
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_filename(ROUTE_application_view_t* app_view, char** filename) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_filename");
    return zy_route_app_view_text(app_view, filename, ROUTE_ask_app_view_filename);
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_curves(ROUTE_application_view_t* app_view, int* curves) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_curves");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curves != NULL, 2);
    ZY_TRY { return ROUTE_ask_app_view_curves(app_view, curves); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_corners(ROUTE_application_view_t* app_view, int* corners) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_corners");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corners != NULL, 2);
    ZY_TRY { return ROUTE_ask_app_view_corners(app_view, corners); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_ext_plib(ROUTE_application_view_t* app_view, char** first, char** second) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_ext_plib");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(first != NULL, 2);
    ZY_CHECK_ARG(second != NULL, 3);
    ZY_TRY { return ROUTE_ask_app_view_ext_plib(app_view, first, second); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_def_stock(ROUTE_application_view_t* app_view, char** first, char** second) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_def_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(first != NULL, 2);
    ZY_CHECK_ARG(second != NULL, 3);
    ZY_TRY { return ROUTE_ask_app_view_def_stock(app_view, first, second); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_def_style(ROUTE_application_view_t* app_view, int* style) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_def_style");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(style != NULL, 2);
    ZY_TRY {
        *style = ROUTE_ask_app_view_def_style(app_view);
        return 0;
    }
    ZY_CATCH;
}

namespace {
using zy_route_app_view_list_fn = int (*)(const ROUTE_application_view_s*, int*, ZY_ROUTE_char_desc_s**);
int zy_route_app_view_charx(ROUTE_application_view_t* app_view, int* num_charx, ZY_ROUTE_char_desc_t** charx,
                            zy_route_app_view_list_fn ask) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_charx != NULL, 2);
    ZY_CHECK_ARG(charx != NULL, 3);
    ZY_TRY { return ask(app_view, num_charx, charx); }
    ZY_ROUTE_CATCH_CLEARING(num_charx, charx)
}
}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_app_view_req_charx(ROUTE_application_view_t* app_view, int* num_charx,
                                                ZY_ROUTE_char_desc_t** charx) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_req_charx");
    return zy_route_app_view_charx(app_view, num_charx, charx, ROUTE_ask_app_view_req_charx);
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_opt_charx(ROUTE_application_view_t* app_view, int* num_charx,
                                                ZY_ROUTE_char_desc_t** charx) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_opt_charx");
    return zy_route_app_view_charx(app_view, num_charx, charx, ROUTE_ask_app_view_opt_charx);
}

ZY_API(cpe) int ZY_ROUTE_ask_app_view_fab_charx(ROUTE_application_view_t* app_view, int* num_charx,
                                                ZY_ROUTE_char_desc_t** charx) {
    ZY_TRACE("ZY_ROUTE_ask_app_view_fab_charx");
    return zy_route_app_view_charx(app_view, num_charx, charx, ROUTE_ask_app_view_fab_required_charx);
}

// Obsolete: reported as retiring, then 0.  Nothing of the host is called.
ZY_API(cpe) int ZY_ROUTE_ask_app_view_plib_view(ROUTE_application_view_t*, int* plib_view) ZY_NO_HANDLER {
    ZY_TRACE("ZY_ROUTE_ask_app_view_plib_view");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_ROUTE_ask_app_view_plib_view is obsolete");
    ZY_CHECK_ARG(plib_view != NULL, 2);
    *plib_view = 0;
    return 0;
}

// Obsolete: reported as retiring, then 1, also before initialisation.
ZY_API(cpe) int ZY_ROUTE_ask_app_view_plib_type(ROUTE_application_view_t*, int* plib_type) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_ROUTE_ask_app_view_plib_type");
    zy::note_retiring_call("ZY_ROUTE_ask_app_view_plib_type");
    ZY_CHECK_ARG(plib_type != NULL, 2);
    *plib_type = 1;
    return 0;
}

// Obsolete: reported as retiring; always 1525007.  The arguments are not read.
ZY_API(cpe) int ZY_ROUTE_ask_app_view_sys_ints(ROUTE_application_view_t*, int*, int**) ZY_NO_HANDLER ZY_FIXED_CODE {
    ZY_TRACE("ZY_ROUTE_ask_app_view_sys_ints");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_ROUTE_ask_app_view_sys_ints is obsolete");
    return ROUTE_ERR_obsolete;
}
