// The transformation onto the coordinate system of a line or plane object.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"
#include "zy_mtx.h"

ZY_API(cpe) void zy5946(const zy_tag_t* object, double transform[12], int* status) {
    ZY_LEGACY_STATUS(zy5946, traced, no_init_test, no_handler, not_retiring, status) {
        if (!object || !transform) return *status;
        if (!zw5900::alive(object)) return 1;
        // Builder record: the matrix (X, Y and Z axes), then the origin.
        double record[12];
        const int type = RM_ask_entity_type(*object);
        if (type == CURVE_line_type) {
            double line[6];
            ES_ask_coordinates_of_line(*object, line);
            const double x[3] = {line[3] - line[0], line[4] - line[1], line[5] - line[2]};
            const double y[3] = {0, 0, 1};
            if (ZY_MTX3_initialize(x, y, record) != 0) return 2;
            std::memcpy(record + 9, line, 3 * sizeof(double));
        } else if (type != 46 || !v6071(*object, record, record + 9)) {
            return 1;
        }
        zw5900::build(8, record, transform);
        return 0;
    } ZY_LEGACY_END;
}
