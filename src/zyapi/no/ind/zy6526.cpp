// Rounds edges of a body picked by points: every edge of the face at each
// face point, and the edge at each edge point; all edges when no point is
// given.
#include "host/feat/srfc.h"
#include "zw6500.h"
#include "zy_curve.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kZy6526PointType = 2;

// Appends `edge` to the blend list unless it is there already.
void zy6526_add(int list, int edge) {
    if (edge != 0 && KI_srchtg(list, edge) == 0) KI_pttgli(list, 0, 1, &edge);
}

// The coordinates of a point object, or the routine's code.
int zy6526_point(zy_tag_t point, double xyz[3]) {
    if (es0001(&point) != kZy6526PointType) return zw6500::ERR_not_body;
    const int rc = ZY_CURVE_ask_point_data(point, xyz);
    return rc;
}

}  // namespace

ZY_API(cpe) void zy6526(const zy_tag_t* body, const int* option, const double* radius, const zy_tag_t face_points[],
                        const int* face_count, const zy_tag_t edge_points[], const int* edge_count, int* status) {
    if (!status) return zw6500::fail(zy::arg_code(8));
    const bool earliest = zy::at_level(zy::Level::Earliest);
    auto work = [&]() -> int {
        zw6500::start(false);
        *status = 1;
        const double tolerance = srfc1().distance;
        if (!face_count) return zy::arg_code(5);
        if (!edge_count) return zy::arg_code(7);
        if (*face_count < 0 || *edge_count < 0) return zw6500::ERR_count;
        if (!body) return zy::arg_code(1);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        // That level does not apply the work-part rule: the blend refuses.
        if (!earliest && !zw6500::in_work_part(*body)) return zw6500::ERR_not_work_part;
        if (!option) return zy::arg_code(2);
        if (!radius) return zy::arg_code(3);
        if (*face_count > 0 && !face_points) return zy::arg_code(4);
        if (*edge_count > 0 && !edge_points) return zy::arg_code(6);
        int kernel_body = 0, code = 0, count = 0;
        es7010_no_occ(body, &kernel_body);
        KI_entity_guard edges;  // deleted on every way out
        static const int tags = KI_list_tags, edges_kind = 5002;
        if (*face_count > 0 || *edge_count > 0) {
            int list = 0;
            crlist(&tags, &list, &code);
            if (code != 0) return code;
            edges.reset(list);
            for (int i = 0; i < *face_count; ++i) {
                double xyz[3];
                if (const int rc = zy6526_point(face_points[i], xyz)) return rc;
                int face = 0;
                apx003(&kernel_body, xyz, &face);
                if (face == 0) continue;
                int face_edges = 0, n = 0;
                idcoen(&face, &edges_kind, &face_edges, &n, &code);
                KI_entity_guard keep(face_edges);
                if (code != 0) return code;
                for (int k = 1; k <= n; ++k) {
                    int edge = 0;
                    KI_gttgli(face_edges, k, 1, &edge);
                    zy6526_add(list, edge);
                }
            }
            if (*edge_count > 0) {
                if (!earliest) ERROR_lprintf("edges from edges\n");
                for (int i = 0; i < *edge_count; ++i) {
                    double xyz[3];
                    if (const int rc = zy6526_point(edge_points[i], xyz)) return rc;
                    int edge = 0;
                    apx002(&kernel_body, xyz, &edge);
                    zy6526_add(list, edge);
                }
            }
            count = KI_colist(list);
        } else {
            if (!earliest) ERROR_lprintf("no edges specified\n");
            int list = 0;
            idcoen(&kernel_body, &edges_kind, &list, &count, &code);
            edges.reset(list);
            if (code != 0) return code;
        }
        int a = 0, b = 0, c = 0;
        const int list = edges.get();
        pxblend(&kernel_body, option, &list, &count, radius, radius, &a, &b, &c, &tolerance, &code);
        return code;
    };
    if (earliest) {
        ZY_LEGACY_STATUS(zy6526, traced, no_init_test, no_handler, not_retiring, status) {
            return work();
        } ZY_LEGACY_END;
    } else {
        ZY_LEGACY_STATUS(zy6526, traced, no_init_test, handler, not_retiring, status) {
            return work();
        } ZY_LEGACY_END;
    }
}
