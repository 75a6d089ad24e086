// Edge topology: the faces, body, features, vertices and type of an edge
// and the edges meeting it at its ends.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

// The common start for an edge: object, edge (`not_edge` otherwise),
// occurrence rule, kernel edge.
int edge_start(tag_t edge, const char* name, int not_edge, Context* c, TOPO_entity* e) {
    int type = 0, subtype = 0;
    if (!type_of(edge, &type, &subtype)) return ERR_no_object;
    if (type != kSolidType || subtype != TOPO_edge_subtype) return not_edge;
    *c = context_of(edge, name);
    *e = edge_entity(*c);
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_edge_faces(zy_tag_t edge, zy_list_p_t* faces) {
    ZY_TRACE("ZY_MODL_ask_edge_faces");
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_TRY {
        *faces = nullptr;
        Context c;
        TOPO_entity e;
        if (int rc = edge_start(edge, "ZY_MODL_ask_edge_faces", ERR_not_edge, &c, &e)) return rc;
        *faces = list_or_null(map_out(c, face_tags(e, KN::edge_faces(e.topology, e.index))));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_edge_body(zy_tag_t edge, zy_tag_t* body) {
    ZY_TRACE("ZY_MODL_ask_edge_body");
    ZY_CHECK_ARG(body != nullptr, 2);
    ZY_TRY {
        *body = 0;
        Context c;
        TOPO_entity e;
        if (int rc = edge_start(edge, "ZY_MODL_ask_edge_body", ERR_not_edge, &c, &e)) return rc;
        *body = map_out(c, e.body);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_edge_feats(zy_tag_t edge, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_ask_edge_feats");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 2);
    zy_list_p_t faces = nullptr;
    int rc = ZY_MODL_ask_edge_faces(edge, &faces);
    if (rc) return rc;
    std::vector<tag_t> found;
    for (zy_list_p_t n = faces; n && rc == 0; n = n->next) {
        if (!n->item) continue;
        zy_list_p_t feats = nullptr;
        rc = ZY_MODL_ask_face_feats(n->item, &feats);
        for (zy_list_p_t f = feats; f; f = f->next)
            if (f->item && std::find(found.begin(), found.end(), f->item) == found.end()) found.push_back(f->item);
        ZY_MODL_delete_list(&feats);
    }
    ZY_MODL_delete_list(&faces);
    ZY_TRY {
        *features = list_of(found);
    }
    ZY_CATCH;
    return rc;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_edge_verts(zy_tag_t edge, double first[3], double second[3], int* count) {
    ZY_TRACE("ZY_MODL_ask_edge_verts");
    ZY_CHECK_ARG(first != nullptr, 2);
    ZY_CHECK_ARG(second != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_TRY {
        *count = 0;
        Context c;
        TOPO_entity e;
        if (int rc = edge_start(edge, "ZY_MODL_ask_edge_verts", ERR_not_edge, &c, &e)) return rc;
        std::vector<int> v = KN::edge_vertices(e.topology, e.index);
        if (v.empty()) return 0;
        KN::vertex_point(e.topology, v[0], first);
        KN::vertex_point(e.topology, v.size() > 1 ? v[1] : v[0], second);
        *count = int(v.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_edge_type(zy_tag_t edge, int* type) {
    ZY_TRACE("ZY_MODL_ask_edge_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        *type = 0;
        TOPO_entity e;
        if (!TOPO_ask_edge(entity_tag(edge), &e)) return 0;
        switch (KN::ask_kind(KN::edge_curve(e.topology, e.index))) {
            case KN::curve_line: *type = ZY_MODL_LINEAR_EDGE; break;
            case KN::curve_circle: *type = ZY_MODL_CIRCULAR_EDGE; break;
            case KN::curve_ellipse: *type = ZY_MODL_ELLIPTICAL_EDGE; break;
            case KN::curve_parabola: *type = ZY_MODL_PARABOLIC_EDGE; break;
            case KN::curve_hyperbola: *type = ZY_MODL_HYPERBOLIC_EDGE; break;
            case KN::curve_bspline: *type = ZY_MODL_SPLINE_EDGE; break;
            default: *type = ZY_MODL_OTHER_EDGE; break;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_cnnc_edges(zy_tag_t edge, double point[3], zy_list_p_t* first, zy_list_p_t* second) {
    ZY_TRACE("ZY_MODL_ask_cnnc_edges");
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(first != nullptr, 3);
    ZY_CHECK_ARG(second != nullptr, 4);
    ZY_TRY {
        *first = nullptr;
        *second = nullptr;
        double p[3];
        std::memcpy(p, point, sizeof p);
        Context c;
        TOPO_entity e;
        if (int rc = edge_start(edge, "ZY_MODL_ask_cnnc_edges", 875008, &c, &e)) return rc;
        std::vector<int> v = KN::edge_vertices(e.topology, e.index);
        if (v.empty()) return 0;
        std::vector<int> lists[2];
        double dist[2] = {0, 0};
        for (size_t i = 0; i < v.size() && i < 2; ++i) {
            for (int x : KN::vertex_edges(e.topology, v[i]))
                if (x != e.index) lists[i].push_back(x);
            double q[3];
            KN::vertex_point(e.topology, v[i], q);
            dist[i] = std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                                (q[2] - p[2]) * (q[2] - p[2]));
        }
        if (!lists[0].empty() && !lists[1].empty() && dist[0] > dist[1]) std::swap(lists[0], lists[1]);
        *first = list_or_null(map_out(c, edge_tags(e, lists[0])));
        *second = list_or_null(map_out(c, edge_tags(e, lists[1])));
        return 0;
    }
    ZY_CATCH;
}
