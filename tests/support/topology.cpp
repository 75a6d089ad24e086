// A body's topology through the interface (topology.h).
#include "topology.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/kernel/topology.h"
#include "host/topo/topo.h"

std::vector<zy_tag_t> take_list(zy_list_p_t list) {
    std::vector<zy_tag_t> out;
    for (zy_list_p_t n = list; n; n = n->next)
        if (n->item) out.push_back(n->item);
    ZY_MODL_delete_list(&list);
    return out;
}

zy_tag_t body_of(zy_tag_t feature) {
    zy_tag_t b = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &b));
    return b;
}

std::vector<zy_tag_t> faces(zy_tag_t body) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    return take_list(l);
}

std::vector<zy_tag_t> edges(zy_tag_t body) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_body_edges(body, &l));
    return take_list(l);
}

zy_tag_t edge_between(zy_tag_t body, const double p[3], const double q[3]) {
    auto same = [](const double* x, const double* y) {
        return std::fabs(x[0] - y[0]) + std::fabs(x[1] - y[1]) + std::fabs(x[2] - y[2]) < 1e-9;
    };
    for (zy_tag_t e : edges(body)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
        if ((same(a, p) && same(b, q)) || (same(a, q) && same(b, p))) return e;
    }
    return NULL_TAG;
}

zy_tag_t face_nearest(zy_tag_t body, double x, double y, double z) {
    zy_tag_t best = NULL_TAG;
    double least = 1e300;
    for (zy_tag_t f : faces(body)) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e)) continue;
        double area = 0, c[3];
        KN::face_area_centre(e.topology, e.index, &area, c);
        const double d = std::hypot(c[0] - x, c[1] - y, c[2] - z);
        if (d < least) least = d, best = f;
    }
    return best;
}

double body_area(zy_tag_t body) {
    double total = 0;
    for (zy_tag_t f : faces(body)) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e)) return -1;
        total += KN::face_area(e.topology, e.index);
    }
    return total;
}
