/* The demo's numbered transformation section: a quarter turn about a
 * vertical line built by zy5945 as a 3 x 4 matrix, a translation by zy5943
 * composed after it by zy5942, and a point carried by the product with
 * zy5941, every argument by address as a program of that binding passes. */
#include <stdio.h>

#include "demo.h"
#include "zy_legacy_curve.h"

void demo_legacy_transform(void) {
    const double origin[3] = {1, 0, 0}, axis[3] = {0, 0, 1}, angle = 90, delta[3] = {0, 0, 5};
    double turn[12], move[12], both[12], point[3] = {2, 0, 0};
    int status = -1;

    printf("\nnumbered transformations:\n");
    zy5945(origin, axis, &angle, turn, &status);
    zy5943(delta, move);
    zy5942(turn, move, both);
    zy5941(point, both);
    printf("  (2, 0, 0) turned 90 degrees about the Z line through (1, 0, 0), then raised 5: "
           "(%.3f, %.3f, %.3f), status %d\n",
           point[0], point[1], point[2], status);
}
