// The next layout's name.
#include "zw6460.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) int zq6471(char layout[ZY_LEGACY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6471, traced, init_test, handler, not_retiring) {
        return zy::layouts::next_name(ZY_LEGACY_VIEW_LAYOUT, layout);
    } ZY_LEGACY_END;
}
