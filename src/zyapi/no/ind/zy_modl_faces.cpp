// Face topology and classification: neighbours, edges and loops of a face,
// shared edges, the body and features of a face, its surface type, torus
// type, periodicity, topology type and grid counts, split and merged faces
// and the live face standing for a face.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/topo/grid.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

// The common start for a face: object, face, occurrence rule.
int face_start(tag_t face, const char* name, Context* c) {
    int type = 0, subtype = 0;
    if (!type_of(face, &type, &subtype)) return ERR_no_object;
    if (type != kSolidType || subtype != TOPO_face_subtype) return ERR_not_face;
    *c = context_of(face, name);
    return 0;
}

}  // namespace

namespace zy {
namespace topo {

// The public surface type of a face.
int public_face_type(const KN::SurfaceData& s) {
    switch (s.kind) {
        case KN::surface_plane: return ZY_MODL_PLANAR_FACE;
        case KN::surface_cylinder: return ZY_MODL_CYLINDRICAL_FACE;
        case KN::surface_cone: return ZY_MODL_CONICAL_FACE;
        case KN::surface_sphere: return ZY_MODL_SPHERICAL_FACE;
        case KN::surface_torus: return ZY_MODL_TOROIDAL_FACE;
        case KN::surface_revolution: return ZY_MODL_REVOLVED_FACE;
        default: return ZY_MODL_PARAMETRIC_FACE;
    }
}

}  // namespace topo
}  // namespace zy

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_adjac_faces(zy_tag_t face, zy_list_p_t* faces) {
    ZY_TRACE("ZY_MODL_ask_adjac_faces");
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_TRY {
        Context c;
        if (int rc = face_start(face, "ZY_MODL_ask_adjac_faces", &c)) return rc;
        TOPO_entity e = face_entity(c);
        std::vector<int> edges = KN::face_edges(e.topology, e.index);
        if (edges.empty()) return 0;
        std::vector<int> near;
        for (int edge : edges)
            for (int f : KN::edge_faces(e.topology, edge))
                if (f != e.index && std::find(near.begin(), near.end(), f) == near.end()) near.push_back(f);
        *faces = list_of(map_out(c, face_tags(e, near)));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_edges(zy_tag_t face, zy_list_p_t* edges) {
    ZY_TRACE("ZY_MODL_ask_face_edges");
    ZY_CHECK_ARG(edges != nullptr, 2);
    ZY_TRY {
        *edges = nullptr;
        Context c;
        if (int rc = face_start(face, "ZY_MODL_ask_face_edges", &c)) return rc;
        TOPO_entity e = face_entity(c);
        *edges = list_or_null(map_out(c, edge_tags(e, KN::face_edges(e.topology, e.index))));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_loops(zy_tag_t face, zy_loop_list_p_t* loops) {
    ZY_TRACE("ZY_MODL_ask_face_loops");
    ZY_CHECK_ARG(loops != nullptr, 2);
    ZY_TRY {
        *loops = nullptr;
        Context c;
        if (int rc = face_start(face, "ZY_MODL_ask_face_loops", &c)) return rc;
        TOPO_entity e = face_entity(c);
        std::vector<zy::LoopSpec> specs;
        for (const KN::Loop& l : KN::face_loops(e.topology, e.index))
            specs.push_back({l.kind == KN::loop_outer ? ZY_MODL_LOOP_PERIPHERAL : ZY_MODL_LOOP_HOLE,
                             map_out(c, edge_tags(e, l.edges))});
        *loops = zy::make_loop_list(specs);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_shared_edges(zy_tag_t face1, zy_tag_t face2, zy_list_p_t* edges) {
    ZY_TRACE("ZY_MODL_ask_shared_edges");
    ZY_CHECK_ARG(edges != nullptr, 3);
    ZY_TRY {
        *edges = nullptr;
        int t = 0, s = 0;
        if (!type_of(face1, &t, &s)) return ERR_no_object;
        if (!type_of(face2, &t, &s)) return ERR_no_object;
        Context c1, c2;
        if (int rc = face_start(face1, "ZY_MODL_ask_shared_edges", &c1)) return rc;
        if (int rc = face_start(face2, "ZY_MODL_ask_shared_edges", &c2)) return rc;
        TOPO_entity e1 = face_entity(c1), e2 = face_entity(c2);
        if (c1.part_occ != c2.part_occ || e1.body != e2.body) return 0;  // different contexts share nothing
        std::vector<int> first = KN::face_edges(e1.topology, e1.index);
        std::vector<int> second = KN::face_edges(e2.topology, e2.index);
        std::vector<int> shared;
        for (int x : first)
            if (std::find(second.begin(), second.end(), x) != second.end()) shared.push_back(x);
        *edges = list_or_null(map_out(c1, edge_tags(e1, shared)));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_body(zy_tag_t face, zy_tag_t* body) {
    ZY_TRACE("ZY_MODL_ask_face_body");
    ZY_CHECK_ARG(body != nullptr, 2);
    ZY_TRY {
        *body = 0;
        int type = 0, subtype = 0;
        if (!type_of(face, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || subtype != TOPO_face_subtype) return ERR_not_face;
        Context c = context_of(face, "ZY_MODL_ask_face_body");
        face_entity(c);
        *body = map_out(c, TOPO_ask_body_of(c.proto));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_feats(zy_tag_t face, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_ask_face_feats");
    ZY_CHECK_ARG(features != nullptr, 2);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!type_of(face, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || subtype != TOPO_face_subtype) return ERR_not_face;
        tag_t proto = entity_tag(face);
        TOPO_entity e;
        if (!TOPO_ask_face(proto, &e)) return ERR_no_kernel;
        const tag_t body = TOPO_ask_body_of(proto);
        if (OCC_is_occurrence(body)) {
            // A face of a cut occurrence: the prototype's face of its name
            // tells its feature; a face the cut made, the cut.
            const tag_t of_proto = TOPO_ask_face_of_name(OCC_ask_prototype_of_occ(body), TOPO_ask_name(proto));
            TOPO_entity pe;
            if (TOPO_ask_face(of_proto, &pe)) proto = of_proto;
        }
        tag_t feature = TOPO_ask_face_feature(proto);
        if (!feature) return 875023;  // a face no feature made
        *features = list_of({feature});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_type(zy_tag_t face, int* type) {
    ZY_TRACE("ZY_MODL_ask_face_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        if (!is_solid(face, TOPO_face_subtype)) return zy::arg_code(1);
        Context c = context_of(face, "ZY_MODL_ask_face_type");
        TOPO_entity e = face_entity(c);
        *type = zy::topo::public_face_type(KN::face_surface(e.topology, e.index));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_torus_type(zy_tag_t face, int* type) {
    ZY_TRACE("ZY_MODL_ask_face_torus_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        if (!is_solid(face, TOPO_face_subtype)) return zy::arg_code(1);
        *type = -1;
        Context c = context_of(face, "ZY_MODL_ask_face_torus_type");
        TOPO_entity e = face_entity(c);
        KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        if (s.kind != KN::surface_torus) return zy::arg_code(1);
        const double R = s.r1, r = s.r2;
        if (R > r)
            *type = 1;
        else if (0 < R && R < r)
            *type = 2;
        else if (R < 0 && std::fabs(R) < r)
            *type = 3;
        else if (std::fabs(R - r) <= 1e-10)
            *type = 4;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_periodicity(zy_tag_t face, int* u_status, double* u_period, int* v_status,
                                             double* v_period) {
    ZY_TRACE("ZY_MODL_ask_face_periodicity");
    ZY_CHECK_ARG(u_status != nullptr, 2);
    ZY_CHECK_ARG(u_period != nullptr, 3);
    ZY_CHECK_ARG(v_status != nullptr, 4);
    ZY_CHECK_ARG(v_period != nullptr, 5);
    ZY_TRY {
        TOPO_entity e;
        if (!TOPO_ask_face(entity_tag(face), &e)) return -1;
        KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        *u_status = s.u_periodic ? 1 : 0;
        *u_period = s.u_period;
        *v_status = s.v_periodic ? 1 : 0;
        *v_period = s.v_period;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_topology(zy_tag_t face, int* topology) {
    ZY_TRACE("ZY_MODL_ask_face_topology");
    ZY_CHECK_ARG(topology != nullptr, 2);
    ZY_TRY {
        *topology = 0;
        TOPO_entity e;
        if (!TOPO_ask_face(entity_tag(face), &e)) return 0;
        const size_t loops = KN::face_loops(e.topology, e.index).size();
        *topology = loops == 0 ? 3 : loops == 1 ? 1 : 2;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_grid_count(zy_tag_t face_or_body, int* u_count, int* v_count) {
    ZY_TRACE("ZY_MODL_ask_face_grid_count");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(u_count != nullptr, 2);
    ZY_CHECK_ARG(v_count != nullptr, 3);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!type_of(face_or_body, &type, &subtype)) return ERR_no_object;
        *u_count = 0;
        *v_count = 0;
        if (type != kSolidType || (subtype != TOPO_face_subtype && subtype != kBodySubtype)) return ERR_not_face;
        // A face's own counts; a body's faces in order: the first face's,
        // a direction that differs on a later face -1.
        int pair[2] = {0, 0};
        if (subtype == TOPO_face_subtype) {
            ES_read_grid_counts(face_or_body, pair);
        } else {
            bool first = true;
            for (tag_t face : TOPO_ask_body(face_or_body).faces) {
                int c[2] = {0, 0};
                ES_read_grid_counts(face, c);
                for (int i = 0; i < 2; ++i)
                    if (first)
                        pair[i] = c[i];
                    else if (pair[i] != c[i])
                        pair[i] = -1;
                first = false;
            }
        }
        *u_count = pair[0];
        *v_count = pair[1];
        return 0;
    }
    ZY_CATCH;
}

namespace {
// Split faces or edges: the pieces of the same tool face (or of the edge
// between the same faces).
int split(zy_tag_t object, int* count, zy_tag_t** out, bool face, const char* name) {
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    *count = 0;
    *out = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!type_of(object, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || subtype != (face ? TOPO_face_subtype : TOPO_edge_subtype)) return ERR_not_face;
        Context c = context_of(object, name);
        std::vector<tag_t> pieces =
            map_out(c, face ? TOPO_ask_split_faces(c.proto) : TOPO_ask_split_edges(c.proto));
        *out = zy::make_tag_array(pieces);
        *count = int(pieces.size());
        return 0;
    }
    ZY_CATCH;
}

// The live face or edge standing for one, by its name (TOPO_ask_alive).
int alive(zy_tag_t object, zy_tag_t* result, bool face) {
    ZY_CHECK_ARG(result != nullptr, 2);
    *result = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!type_of(object, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || subtype != (face ? TOPO_face_subtype : TOPO_edge_subtype))
            return face ? ERR_not_face : ERR_not_edge;
        // Itself while its name is in its body; else the face it was merged
        // into or the first of its pieces (the prototype's: a stand-in is
        // not mapped into an occurrence); nothing for one that is gone.
        const tag_t proto = entity_tag(object);
        const tag_t alive = TOPO_ask_alive(proto);
        *result = alive == proto ? object : alive;
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_MODL_ask_split_faces(zy_tag_t face, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_MODL_ask_split_faces");
    return split(face, count, faces, true, "ZY_MODL_ask_split_faces");
}

ZY_API(cpe) int ZY_MODL_ask_merged_faces(zy_tag_t face, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_MODL_ask_merged_faces");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    *count = 0;
    *faces = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!type_of(face, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || subtype != TOPO_face_subtype) return ERR_not_face;
        Context c = context_of(face, "ZY_MODL_ask_merged_faces");
        std::vector<tag_t> merged = map_out(c, TOPO_ask_merged_faces(c.proto));
        *faces = zy::make_tag_array(merged);
        *count = int(merged.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_alive_face(zy_tag_t face, zy_tag_t* alive_face) {
    ZY_TRACE("ZY_MODL_ask_alive_face");
    return alive(face, alive_face, true);
}

ZY_API(cpe) int ZY_MODL_ask_split_edges(zy_tag_t edge, int* count, zy_tag_t** edges) {
    ZY_TRACE("ZY_MODL_ask_split_edges");
    return split(edge, count, edges, false, "ZY_MODL_ask_split_edges");
}

ZY_API(cpe) int ZY_MODL_ask_alive_edge(zy_tag_t edge, zy_tag_t* alive_edge) {
    ZY_TRACE("ZY_MODL_ask_alive_edge");
    return alive(edge, alive_edge, false);
}
