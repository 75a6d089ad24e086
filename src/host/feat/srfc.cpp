// The session's modelling tolerances.
#include "host/feat/srfc.h"

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/base.h"
#include "host/reset.h"

namespace {
SRFC_tolerances_s& srfc_state() {
    static SRFC_tolerances_s t{SRFC_default_distance, SRFC_default_angle};
    return t;
}
void srfc_reset() { srfc_state() = {SRFC_default_distance, SRFC_default_angle}; }
const HOST_reset_registration srfc_registration{{"modelling tolerances", HOST_RESET_service, nullptr, srfc_reset}};
}  // namespace

const SRFC_tolerances_s& srfc1() { return srfc_state(); }

void SRFC_set_tolerances(double distance, double angle) {
    if (!(distance > 0) || !(angle > 0) || !std::isfinite(distance) || !std::isfinite(angle))
        ERROR_raise("srfc", __LINE__, KN_ERR_bad_parameter, "tolerances %g %g", distance, angle);
    srfc_state() = {distance, angle};
}
