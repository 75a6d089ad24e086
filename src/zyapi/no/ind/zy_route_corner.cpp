// Corners at route control points: miter corners, bend corners by ratio,
// radius or bend table, their removal and inquiries, and the bend tables
// of the current application view.
#include <memory>

#include "host/route/corner.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

namespace {

// A bend corner of a tag; NULL_TAG is 1525004 (the conversion gives no
// object for it).
const TRX::Routing::OldBendCorner& corner_bend_of(zy_tag_t corner) {
    auto* o = ZY_ROUTE__ask_old_bend_corner_of_tag(corner);
    if (!o) ERROR_raise("zy_route_corner", __LINE__, ROUTE_ERR_null_port, "no corner given");
    return *static_cast<TRX::Routing::OldBendCorner*>(o);
}

}  // namespace

ZY_API(cpe) int ZY_ROUTE_create_miter_corner(zy_tag_t rcp, zy_tag_t* corner) {
    ZY_TRACE("ZY_ROUTE_create_miter_corner");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != nullptr, 2);
    ZY_TRY { return ROUTE_assign_miter_corner(rcp, corner); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_bend_by_ratio(zy_tag_t rcp, double ratio, zy_tag_t* corner, zy_tag_t* bend_segment) {
    ZY_TRACE("ZY_ROUTE_create_bend_by_ratio");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != nullptr, 3);
    ZY_CHECK_ARG(bend_segment != nullptr, 4);
    ZY_TRY {
        if (int rc = ROUTE_assign_bend_corner(rcp, true, ratio, 1.0, corner)) return rc;
        *bend_segment = corner_bend_of(*corner).GetBendSegment();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_bend_by_radius(zy_tag_t rcp, double radius, zy_tag_t* corner, zy_tag_t* bend_segment) {
    ZY_TRACE("ZY_ROUTE_create_bend_by_radius");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != nullptr, 3);
    ZY_CHECK_ARG(bend_segment != nullptr, 4);
    ZY_TRY {
        if (int rc = ROUTE_assign_bend_corner(rcp, false, 1.0, radius, corner)) return rc;
        return ZY_ROUTE_ask_bend_segment(*corner, bend_segment);
    }
    ZY_CATCH;
}

// The preference record is released on every way out, a host failure
// included.
ZY_API(cpe) int ZY_ROUTE_create_bend_by_table(zy_tag_t rcp, const char* table, zy_tag_t* corner, zy_tag_t* bend_segment) {
    ZY_TRACE("ZY_ROUTE_create_bend_by_table");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != nullptr, 3);
    ZY_CHECK_ARG(bend_segment != nullptr, 4);
    ZY_TRY {
        std::unique_ptr<ZY_ROUTE_corner_pref_t, void (*)(void*)> prefs(ROUTE_init_corner_prefs(), SM_free);
        prefs->kind = ZY_ROUTE_CORNER_PREF_TABLE;
        if (int rc = ROUTE_set_corner_pref_table(prefs.get(), table)) return rc;
        if (int rc = ROUTE_assign_corner(rcp, prefs.get(), corner)) return rc;
        return ZY_ROUTE_ask_bend_segment(*corner, bend_segment);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_remove_corner(zy_tag_t corner) {
    ZY_TRACE("ZY_ROUTE_remove_corner");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_remove_corner(corner); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_bend_segment(zy_tag_t corner, zy_tag_t* bend_segment) {
    ZY_TRACE("ZY_ROUTE_ask_bend_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(bend_segment != nullptr, 2);
    ZY_TRY {
        *bend_segment = corner_bend_of(corner).GetBendSegment();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_bend_rcp(zy_tag_t corner, zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_ask_bend_rcp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != nullptr, 2);
    ZY_TRY {
        auto* o = ZY_ROUTE__ask_corner_of_tag(corner);
        if (!o) return ROUTE_ERR_null_port;
        *rcp = static_cast<TRX::Routing::Corner*>(o)->GetRCP();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_bend_radius(zy_tag_t corner, double* radius) {
    ZY_TRACE("ZY_ROUTE_ask_bend_radius");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(radius != nullptr, 2);
    ZY_TRY {
        *radius = corner_bend_of(corner).radius;
        return 0;
    }
    ZY_CATCH;
}

// No trace hooks; false before initialisation (nothing touched) or when
// the host raises.  The second tag the host fills is not returned.
ZY_API(cpe) bool ZY_ROUTE_ask_obj_corner_info(zy_tag_t object, int* corner_type, zy_tag_t* corner_object,
                                             zy_tag_t* other) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_ROUTE_ask_obj_corner_info");
    if (!ZY_is_initialized() || !corner_type || !corner_object || !other) return false;
    ZY_TRY {
        zy_tag_t local[2] = {NULL_TAG, NULL_TAG};
        bool answer = ROUTE_ask_tag_corner_info(object, corner_type, local, other);
        *corner_object = local[0];
        return answer;
    }
    ZY_ROUTE_CATCH_FALSE;
}

ZY_API(cpe) bool ZY_ROUTE_ask_obj_bend_radius(zy_tag_t object, double* radius) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_ROUTE_ask_obj_bend_radius");
    if (!ZY_is_initialized() || !radius) return false;
    ZY_TRY { return ROUTE_ask_object_bend_radius(object, radius); }
    ZY_ROUTE_CATCH_FALSE;
}

ZY_API(cpe) int ZY_ROUTE_ask_loaded_bend_tables(int* num_tables, char*** table_names) {
    ZY_TRACE("ZY_ROUTE_ask_loaded_bend_tables");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_tables != nullptr, 1);
    ZY_CHECK_ARG(table_names != nullptr, 2);
    ZY_TRY { return ROUTE_ask_loaded_bend_table_names(num_tables, table_names); }
    ZY_CATCH;
}
