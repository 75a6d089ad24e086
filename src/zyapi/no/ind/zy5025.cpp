// Sets the current object defaults when every value is -1 or in its range;
// -1 entries come back with the values in force.  No status.
#include "host/disp/disp.h"
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) void zy5025(int* color, int* layer, int* width, int* font) {
    ZY_LEGACY_VOID(zy5025, traced, no_init_test, handler, not_retiring) {
        if (!color || !layer || !width || !font) return;
        auto in = [](int v, int lo, int hi) { return v == -1 || (v >= lo && v <= hi); };
        if (!in(*color, 1, 216) || !in(*layer, 1, 256) || !in(*width, 0, 2) || !in(*font, 1, 7)) return;
        ES_default_settings(color, layer, width, font);
    } ZY_LEGACY_END;
}
