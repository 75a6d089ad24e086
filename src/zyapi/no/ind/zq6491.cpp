// Sets the plotter data of a named drawing (earliest level only).
#include <cstring>

#include "zy_draw.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_plotter.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

namespace {

// The setter's codes as this routine's statuses.
int zq6491_status(int code) {
    switch (code) {
        case 1405048: return ZY_PLOTTER_NO_DRAWING;
        case 1405098: return ZY_PLOTTER_BAD_SCALE;
        case 1405099: return ZY_PLOTTER_BAD_COPIES;
        case 1405100: return ZY_PLOTTER_BAD_OPTION;
        case 1405101: return ZY_PLOTTER_BAD_PEN;
        default: return code;
    }
}

}  // namespace

ZY_API(e) int zq6491(const char* drawing, const char* name, double scale, double value_a, int value_b, int copies,
                     const double block_a[2], const double block_b[2], int pen_option, const int pens[15]) {
    ZY_LEGACY_RESULT(zq6491, untraced, no_init_test, no_handler, not_retiring) {
        zy::Counted<ZY_COUNTED_NAME_MAX> counted;
        if (!counted.assign(drawing)) return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_DRAWING);
        if (!name) return zy::arg_code(2);
        if (!block_a) return zy::arg_code(7);
        if (!block_b) return zy::arg_code(8);
        if (!pens) return zy::arg_code(10);
        zy::viewname::Resolved r;
        if (int st = zy::viewname::resolve_name(counted.cmsg(), ZY_LEGACY_VIEW_DRAWING, &r)) return st;
        ZY_DRAW_plotter_data_t data;
        std::memset(&data, 0, sizeof data);
        // At most 16 characters and a terminator: the setter takes no more.
        std::strncpy(data.name, name, sizeof data.name - 1);
        data.scale = scale;
        data.value_a = value_a;
        data.value_b = value_b;
        data.copies = copies;
        std::memcpy(data.block_a, block_a, sizeof data.block_a);
        std::memcpy(data.block_b, block_b, sizeof data.block_b);
        data.pen_option = pen_option;
        std::memcpy(data.pens, pens, 15 * sizeof(int));
        return zq6491_status(ZY_DRAW_set_plotter_data(r.object, &data));
    } ZY_LEGACY_END;
}
