// Smart curves: an extracted copy of a curve or edge.
#include "host/feat/srfc.h"
#include "zy_so_internal.h"

// The two integers are kept with the copy; the distance tolerance current
// at the call is kept too (a source no longer than it is refused).
ZY_API(cpe) int ZY_SO_create_curve_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, int first,
                                           int second, zy_tag_t xform, zy_tag_t* out) {
    return ZY_SO_CREATOR("ZY_SO_create_curve_extract", part, out, ({1, part}, {3, curve}, {7, out}), [&] {
        SO_spec s = zy_so::extract_spec(update, TRX::SO_parms::curve_extract, curve, xform);
        s.option = first;
        s.flag = second;
        s.value = srfc1().distance;
        return s;
    });
}
