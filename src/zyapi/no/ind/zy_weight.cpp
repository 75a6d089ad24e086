// Weights: the rigid-transform test the mass-property functions share.
#include "host/assy/assy.h"
#include "zy_frame.h"
#include "zy_weight.h"

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER uint8_t ZY_WEIGHT__is_rigid_transform(const double transform[16]) {
    return transform && MTX4_is_rigid(transform) ? 1 : 0;
}
