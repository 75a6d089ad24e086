// Sets the status (0 to 7) of a generic entity.  The result argument gets
// 0, 1 when the host refused, 2 for a status outside 0 to 7, 1105000 or a
// host code.
#include "host/udobj/udobj.h"
#include "zy_legacy_frame.h"
#include "zy_udobj.h"

ZY_API(cpe) void zy6586(const zy_tag_t* udo, const int* status, int* result) {
    ZY_LEGACY_STATUS(zy6586, traced, init_test, handler, not_retiring, result) {
        if (!udo) return zy::arg_code(1);
        if (!status) return zy::arg_code(2);
        if (*status < 0 || *status > 7) return 2;
        return UDOBJ_set_status(*udo, *status) != 0 ? 1 : 0;
    } ZY_LEGACY_END;
}
