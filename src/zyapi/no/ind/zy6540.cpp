// The box of a body.
#include <cstring>

#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6540(const zy_tag_t* body, int* status, double box[6]) {
    if (!status) return zw6500::fail(zy::arg_code(2));
    ZY_LEGACY_STATUS(zy6540, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(true);
        *status = 1;
        if (!box) return zy::arg_code(3);
        std::memset(box, 0, 6 * sizeof(double));
        if (!body) return zy::arg_code(1);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        PX_body_ask_box(*body, box);
        return 0;
    } ZY_LEGACY_END;
}
