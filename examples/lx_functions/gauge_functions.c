/* A user library of knowledge functions: rules of the "gauge" application
 * call it (see demo_lx_extern.c). */
#include "zy_lx.h"

/* The wall thickness a pipe needs: pressure * diameter / (2 * allowed
 * stress), with an allowed stress of 140. */
__attribute__((visibility("default"))) void demo_wall_thickness(ZY_LX_value_t *arguments, int count,
                                                                ZY_LX_value_t *result) {
    double pressure = 0, diameter = 0;
    if (count != 2 || ZY_LX_ask_number(arguments[0], &pressure) != 0 ||
        ZY_LX_ask_number(arguments[1], &diameter) != 0)
        return;
    ZY_LX_make_number(pressure * diameter / (2 * 140.0), result);
}
