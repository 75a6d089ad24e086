// Smart directions read back.
#include <cstring>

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
