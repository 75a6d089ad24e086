// Fires a ray at bodies: the hits' points, normals and bodies.
#include "zw5818.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6545(const zy_tag_t* bodies, const int* count, const double matrix[9], const double translation[3],
                        const int* capacity, const double origin[3], const double direction[3], int* status,
                        int* hit_count, double hit_points[], double hit_normals[], int hit_bodies[]) {
    if (!status) return zw6500::fail(zy::arg_code(8));
    // Any host failure after the initialisation test is 875310 (at the
    // earliest level the body is a protected section, as a handler is).
    *status = ::zy::legacy::mapped(
        ZY_LEGACY_FRAME_("zy6545", traced, init_test, handler, not_retiring),
        [&]() -> int {
            *status = 0;
            static_assert(sizeof(zy_tag_t) == sizeof(int), "tags pass as integers");
            return zy::zw5818_fire_rays(reinterpret_cast<const int*>(bodies), count, matrix, translation, capacity,
                                        origin, direction, hit_count, hit_points, hit_normals, hit_bodies);
        },
        [](int code) { return code == ZY_ERR_NOT_INITIALIZED ? code : zw6500::ERR_ray; });
}
