// The next drawing's name.
#include "zw6460.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) int zq6497(char drawing[ZY_LEGACY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6497, traced, init_test, handler, not_retiring) {
        return zy::layouts::next_name(ZY_LEGACY_VIEW_DRAWING, drawing);
    } ZY_LEGACY_END;
}
