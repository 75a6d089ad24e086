/* The library function the knowledge benchmark's rules call. */
#include <math.h>

#include "zy_lx.h"

/* The absolute value of a number, as the built-in abs gives it. */
__attribute__((visibility("default"))) void bench_abs(ZY_LX_value_t *arguments, int count, ZY_LX_value_t *result) {
    double d = 0;
    if (count < 1 || ZY_LX_ask_number(arguments[0], &d) != 0) return;
    ZY_LX_make_number(fabs(d), result);
}
