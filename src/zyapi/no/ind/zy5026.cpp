// The current object defaults by mode: 0 reset, 1 back to the previous,
// 2 modify; any other mode nothing.  The status is dropped.
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) void zy5026(int* mode, int* color, int* layer, int* width, int* font) {
    ZY_LEGACY_VOID(zy5026, traced, no_init_test, handler, not_retiring) {
        if (!mode) return;
        if (*mode == 1) {
            ZY_OBJ_return_prev_defaults();
            return;
        }
        if ((*mode != 0 && *mode != 2) || !color || !layer || !width || !font) return;
        if (*mode == 0)
            ZY_OBJ_reset_defaults(*color, *layer, *width, *font);
        else
            ZY_OBJ_modify_defaults(*color, *layer, *width, *font);
    } ZY_LEGACY_END;
}
