// Positions that close a gap between two route ends.
#include "host/route/path.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_ask_heal_pos(int heal_type, double end_points[6], double end_directions[6], double* values,
                                      int* num_positions, double** positions) {
    ZY_TRACE("ZY_ROUTE_ask_heal_pos");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(end_points != nullptr, 2);
    ZY_CHECK_ARG(end_directions != nullptr, 3);
    ZY_CHECK_ARG(values != nullptr, 4);
    ZY_CHECK_ARG(num_positions != nullptr, 5);
    ZY_CHECK_ARG(positions != nullptr, 6);
    static_assert(ZY_ROUTE_HEAL_VALUES == ROUTE_heal_values, "the header's count is the layer's");
    ZY_TRY {
        // Two host points and two host vectors.
        double points[2][3], vectors[2][3];
        for (int e = 0; e < 2; ++e)
            for (int k = 0; k < 3; ++k) {
                points[e][k] = end_points[3 * e + k];
                vectors[e][k] = end_directions[3 * e + k];
            }
        return ROUTE_ask_heal_pos(heal_type, points, vectors, values, num_positions, positions);
    }
    ZY_CATCH;
}
