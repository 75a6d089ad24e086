// Smart directions made from numbers and read back.
#include <cstring>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/so/so.h"
#include "zy_frame.h"
#include "zy_so.h"

namespace {
// The host's code for an object that is no smart direction.
constexpr int kSoDirrNotADirection = 875033;
}  // namespace

ZY_API(cpe) int ZY_SO_ask_direction_of_dirr(zy_tag_t dirr, double direction[3]) {
    ZY_TRACE("ZY_SO_ask_direction_of_dirr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dirr != NULL_TAG, 1);
    ZY_CHECK_ARG(direction != nullptr, 2);
    ZY_TRY {
        double origin[3], vector[3];
        if (!SO_ask_direction(dirr, origin, vector)) return kSoDirrNotADirection;
        std::memcpy(direction, vector, sizeof vector);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_create_dirr_doubles(zy_tag_t part, int update_option, double direction[3], zy_tag_t* dirr) {
    ZY_TRACE("ZY_SO_create_dirr_doubles");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(dirr != nullptr, 4);
    *dirr = NULL_TAG;
    ZY_TRY {
        if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return zy::arg_code(1);
        const double origin[3] = {0, 0, 0};
        const tag_t made = DIRR_create_doubles(part, update_option, origin, direction);
        if (!made) return kSoDirrNotADirection;
        *dirr = made;
        return 0;
    }
    ZY_CATCH;
}
