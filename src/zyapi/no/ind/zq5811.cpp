// The name and placement of a reference set.
#include <cstring>

#include "zy_assem.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_util.h"

ZY_API(cpe) int zq5811(zy_tag_t refset, char name[ZY_MAX_NAME_LEN + 1], double placement[12]) {
    ZY_LEGACY_RESULT(zq5811, traced, no_init_test, no_handler, not_retiring) {
        if (!placement) return zy::arg_code(3);
        double origin[3], matrix[9];
        int count = 0;
        zy_tag_t* members = nullptr;
        const int rc = ZY_ASSEM_ask_ref_set_data(refset, name, origin, matrix, &count, &members);
        // The member list is not the caller's here: released.
        ZY_free(members);
        if (rc != 0) return rc;
        std::memcpy(placement, matrix, sizeof matrix);
        std::memcpy(placement + 9, origin, sizeof origin);
        return 0;
    } ZY_LEGACY_END;
}
