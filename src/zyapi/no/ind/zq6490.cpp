// The plotter data of a named drawing (earliest level only).
#include <cstring>

#include "zy_draw.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_plotter.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

ZY_API(e) int zq6490(const char* drawing, char name[17], double* scale, double* value_a, int* value_b, int* copies,
                     double block_a[2], double block_b[2], int* pen_option, int pens[16], int* data_flag) {
    ZY_LEGACY_RESULT(zq6490, untraced, no_init_test, no_handler, not_retiring) {
        zy::Counted<ZY_COUNTED_NAME_MAX> counted;
        if (!counted.assign(drawing)) return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_DRAWING);
        void* const outs[] = {name, scale, value_a, value_b, copies, block_a, block_b, pen_option, pens, data_flag};
        for (int i = 0; i < 10; ++i)
            if (!outs[i]) return zy::arg_code(i + 2);
        zy::viewname::Resolved r;
        if (int st = zy::viewname::resolve_name(counted.cmsg(), ZY_LEGACY_VIEW_DRAWING, &r)) return st;
        ZY_DRAW_plotter_data_t data;
        if (int rc = ZY_DRAW_ask_plotter_data(r.object, &data)) return rc;
        std::memcpy(name, data.name, sizeof data.name);
        *scale = data.scale;
        *value_a = data.value_a;
        *value_b = data.value_b;
        *copies = data.copies;
        std::memcpy(block_a, data.block_a, sizeof data.block_a);
        std::memcpy(block_b, data.block_b, sizeof data.block_b);
        *pen_option = data.pen_option;
        std::memcpy(pens, data.pens, sizeof data.pens);
        *data_flag = data.data_flag;
        return 0;
    } ZY_LEGACY_END;
}
