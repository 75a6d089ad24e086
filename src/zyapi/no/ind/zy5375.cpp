// The origin and unit normal of a plane object.
#include "host/feat/plane_object.h"
#include "zy_legacy.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5375(const zy_tag_t* plane, double origin[3], double normal[3]) {
    ZY_LEGACY_VOID(zy5375, traced, no_init_test, no_handler, not_retiring) {
        if (!plane || !origin || !normal) return;
        // A tag that names no plane raises the host's code; the outputs stay.
        double data[6];
        ES_ask_plane_data(*plane, data);
        for (int i = 0; i < 3; ++i) {
            origin[i] = data[i];
            normal[i] = data[3 + i];
        }
    } ZY_LEGACY_END;
}
