// A plain curve of the work part with the geometry of a kernel curve.
#include <cmath>
#include <cstring>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/part/part.h"

tag_t CURVE_create_of_geometry(const KN::Curve& c) {
    const KN::Range r = KN::ask_range(c);
    tag_t made = NULL_TAG;
    const KN::CurveKind kind = KN::ask_kind(c);
    if (kind == KN::curve_line) {
        double ends[6];
        KN::evaluate(c, r.start, 0, ends);
        KN::evaluate(c, r.end, 0, ends + 3);
        made = ES_create_line_in_part(NULL_TAG, ends);
    } else if (kind == KN::curve_circle) {
        const KN::ConicData d = KN::ask_conic(c);
        double rows[9];
        std::memcpy(rows, d.frame.x, sizeof d.frame.x);
        std::memcpy(rows + 3, d.frame.y, sizeof d.frame.y);
        std::memcpy(rows + 6, d.frame.z, sizeof d.frame.z);
        const tag_t matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), rows, 3);
        constexpr double kTwoPi = 6.283185307179586;
        double start = std::fmod(d.range.start, kTwoPi);
        if (start < 0) start += kTwoPi;
        const double span = std::fmin(d.range.end - d.range.start, kTwoPi);
        double data[6] = {start, start + span, 0, 0, 0, d.r1};
        for (int i = 0; i < 3; ++i) data[2 + i] = rows[3 * i] * d.frame.origin[0] + rows[3 * i + 1] * d.frame.origin[1] +
                                                  rows[3 * i + 2] * d.frame.origin[2];
        made = ES_create_arc(data, matrix);
    } else {
        made = SPLINE_create(KN::ask_bspline(c), r.start, r.end);
    }
    DSS_REGEN_regen_object(made);
    return made;
}
