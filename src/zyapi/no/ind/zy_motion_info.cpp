// Listings of mechanism objects and connections, and the degree-of-freedom
// counts.
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;

ZY_API(cp) int ZY_MOTION_write_object_info(int num_objects, zy_tag_t* objects, const char* file_name) {
    ZY_TRACE("ZY_MOTION_write_object_info");
    MOTION_OPEN();
    if (!file_name) return code(ERR_null_pointer);
    if (!file_name[0]) return code(ERR_filename);
    if (int rc = list_ok(num_objects, objects)) return rc;
    ZY_TRY {
        std::vector<tag_t> list = live_list(num_objects, objects);
        return KMC_write_lines(file_name, KMC__list_ents(list));
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_list_connections(const char* file_name) {
    ZY_TRACE("ZY_MOTION_list_connections");
    MOTION_OPEN();
    if (!file_name) return code(ERR_null_pointer);
    if (!file_name[0]) return code(ERR_filename);
    ZY_TRY { return KMC_write_lines(file_name, KMC_list_motion_connections(mech())); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_gruebler_count(int* count) {
    ZY_TRACE("ZY_MOTION_ask_gruebler_count");
    MOTION_OPEN();
    if (!count) return code(ERR_null_pointer);
    ZY_TRY {
        *count = KMC_calculate_gruebler(mech());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_solver_dof_count(int* count) {
    ZY_TRACE("ZY_MOTION_ask_solver_dof_count");
    MOTION_OPEN();
    if (!count) return code(ERR_null_pointer);
    ZY_TRY {
        int type = KMC_get_motion_solver_type();
        if (type == 0 || type == 1) *count = KMC_calculate_dof(mech());
        return 0;
    }
    ZY_CATCH;
}
