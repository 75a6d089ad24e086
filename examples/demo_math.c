/* Part of the demo: vector and matrix arithmetic.  Builds an orthonormal
 * coordinate system from two directions that are not perpendicular, places
 * it in space with a 4 x 4 transformation, and carries a point from the
 * system's own coordinates to world coordinates and back. */
#include <stdio.h>

#include "zy_mtx.h"
#include "zy_vec.h"

void demo_math(void);

static void print3(const char *label, const double v[3]) {
    printf("  %-36s (%9.4f, %9.4f, %9.4f)\n", label, v[0], v[1], v[2]);
}

void demo_math(void) {
    const double x_dir[3] = {1, 1, 0};  /* the X axis we want */
    const double y_hint[3] = {0, 1, 1}; /* roughly the Y axis: only its plane with X counts */
    const double origin[3] = {10, 0, 5};
    const double local_pt[3] = {2, 1, 3};
    double basis[9], axis[3], det, angle;
    double rotation[9], to_world[16], to_local[16], csys[16];
    double world_pt[3], back[3], via_csys[3];
    const double world_origin[3] = {0, 0, 0}, world_x[3] = {1, 0, 0}, world_y[3] = {0, 1, 0};
    zy_logical_t same;

    printf("\nvector and matrix arithmetic:\n");
    ZY_VEC3_angle_between(x_dir, y_hint, world_x, &angle);
    printf("  X direction and Y hint are %.1f degrees apart\n", angle * 180.0 / 3.14159265358979323846);

    if (ZY_MTX3_initialize(x_dir, y_hint, basis) != 0) {
        printf("  the two directions are parallel: no coordinate system\n");
        return;
    }
    ZY_MTX3_x_vec(basis, axis);
    print3("X axis", axis);
    ZY_MTX3_y_vec(basis, axis);
    print3("Y axis (made perpendicular to X)", axis);
    ZY_MTX3_z_vec(basis, axis);
    print3("Z axis", axis);
    ZY_MTX3_determinant(basis, &det);
    printf("  determinant %.6f (orthonormal, right-handed)\n", det);

    /* The rows of the basis are its axes, so the matrix takes world
     * directions into the system; its transpose takes them out again. */
    ZY_MTX3_transpose(basis, rotation);
    ZY_MTX4_initialize(1.0, origin, rotation, to_world);
    print3("origin of the system", origin);
    print3("point in the system's coordinates", local_pt);
    ZY_MTX4_vec3_multiply(local_pt, to_world, world_pt);
    print3("the same point in world coordinates", world_pt);

    /* The same placement, built as a change between two coordinate systems. */
    if (ZY_MTX4_csys_to_csys(world_origin, world_x, world_y, origin, x_dir, y_hint, csys) == 0) {
        ZY_MTX4_vec3_multiply(local_pt, csys, via_csys);
        ZY_VEC3_is_equal(world_pt, via_csys, 1e-9, &same);
        printf("  csys-to-csys transformation agrees: %s\n", same ? "yes" : "no");
    }

    if (ZY_MTX4_invert(to_world, to_local) == 0) {
        ZY_MTX4_vec3_multiply(world_pt, to_local, back);
        print3("and back through the inverse", back);
    }
}
