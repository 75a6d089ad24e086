// Distances, extremes and comparisons of model objects, and the helpers
// that the body, face and edge exports share (solid-object checks, the
// occurrence rule, lists).
#include <algorithm>
#include <cstring>
#include <string>

#include "host/assy/acut.h"
#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

namespace zy {
namespace topo {

bool type_of(tag_t tag, int* type, int* subtype) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return false;
    *type = o->EntityType();
    *subtype = o->EntitySubtype();
    return true;
}

bool is_solid(tag_t tag, int subtype) {
    int t = 0, s = 0;
    return type_of(tag, &t, &s) && t == kSolidType && s == subtype;
}

namespace {

// The own face or edge of the occurrence `occ` of the prototype face or
// edge `proto`, when its body occurrence has its own (0 otherwise).
tag_t own_entity_of(tag_t occ, tag_t proto) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(proto);
    const bool face = OM_cast<TRX::SolidFace>(o) != nullptr;
    if (!face && !OM_cast<TRX::SolidEdge>(o)) return 0;
    const tag_t body_occ = OCC_find_occurrence(OCC_ask_part_occurrence(occ), TOPO_ask_body_of(proto));
    if (!body_occ || !has_own_topology(body_occ)) return 0;
    const std::string name = TOPO_ask_name(proto);
    return face ? TOPO_ask_face_of_name(body_occ, name) : TOPO_ask_edge_of_name(body_occ, name);
}

}  // namespace

bool has_own_topology(tag_t body_occ) { return OCC_is_entity_occurrence(body_occ) && ACUT_is_cut(body_occ); }

Context context_of(tag_t tag, const char* export_name) {
    Context c;
    c.proto = tag;
    if (!OCC_is_occurrence(tag)) return c;
    c.part_occ = OCC_ask_part_occurrence(tag);
    c.proto = OCC_ask_prototype_of_occ(tag);
    if (!c.proto || OM_is_stub(c.proto) || !TAG_ask_pointer_of_tag(c.proto))
        ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_proto_not_loaded, "Error code %d from %s", ERR_proto_not_loaded,
                    export_name);
    // A face or edge of a cut occurrence answers the cut's own of its name
    // (whose related faces and edges are the occurrence's own too).
    if (const tag_t own = own_entity_of(tag, c.proto)) {
        c.proto = own;
        c.part_occ = 0;
    }
    return c;
}

tag_t entity_tag(tag_t tag) {
    if (!OCC_is_occurrence(tag)) return tag;
    const tag_t proto = OCC_ask_prototype_of_occ(tag);
    const tag_t own = proto ? own_entity_of(tag, proto) : 0;
    return own ? own : proto;
}

tag_t map_out(const Context& c, tag_t tag) { return c.part_occ && tag ? OCC_find_occurrence(c.part_occ, tag) : tag; }

std::vector<tag_t> map_out(const Context& c, std::vector<tag_t> tags) {
    if (!c.part_occ) return tags;
    std::vector<tag_t> out;
    out.reserve(tags.size());
    for (tag_t t : tags) out.push_back(map_out(c, t));
    return out;
}

TOPO_entity face_entity(const Context& c) {
    TOPO_entity e;
    if (!TOPO_ask_face(c.proto, &e))
        ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_no_kernel, "face %u has no kernel face", c.proto);
    return e;
}

TOPO_entity edge_entity(const Context& c) {
    TOPO_entity e;
    if (!TOPO_ask_edge(c.proto, &e))
        ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_no_kernel, "edge %u has no kernel edge", c.proto);
    return e;
}

std::vector<tag_t> face_tags(const TOPO_entity& e, const std::vector<int>& indices) {
    const TOPO_body& b = TOPO_ask_body(e.body);
    std::vector<tag_t> out;
    out.reserve(indices.size());
    for (int i : indices) out.push_back(b.faces.at(i));
    return out;
}

std::vector<tag_t> edge_tags(const TOPO_entity& e, const std::vector<int>& indices) {
    const TOPO_body& b = TOPO_ask_body(e.body);
    std::vector<tag_t> out;
    out.reserve(indices.size());
    for (int i : indices) out.push_back(b.edges.at(i));
    return out;
}

// The kernel entity of an object that the measures take: a body, a face,
// an edge, a point or a curve.  False for other objects.
bool entity_of(tag_t tag, KN::Entity* e) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return false;
    if (OCC_is_occurrence(tag)) {
        // A face or edge of a cut occurrence is measured as its own.
        const tag_t own = entity_tag(tag);
        if (own && !OCC_is_occurrence(own) && own != OCC_ask_prototype_of_occ(tag)) return entity_of(own, e);
        // A body occurrence is measured where its component sits, as its
        // own solid when an assembly feature (a cut) gave it one.
        if (!OCC_is_entity_occurrence(tag) || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(OCC_ask_prototype_of_occ(tag))))
            return false;
        *e = ASSY_ask_occurrence_solid(tag);
        return true;
    }
    TOPO_entity t;
    if (OM_cast<TRX::SolidBody>(o)) {
        if (int unread = FEAT_ask_body_unread(tag))
            ERROR_raise("zy_modl_dist_ent", __LINE__, unread, "body %u could not be read from its part file", tag);
        const TOPO_body& b = TOPO_ask_body(tag);
        if (b.topology.IsNull()) ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_no_kernel, "body without solid");
        e->topology = b.topology;
        e->kind = KN::entity_body;
        return true;
    }
    if (TOPO_ask_face(tag, &t) || TOPO_ask_edge(tag, &t)) {
        e->topology = t.topology;
        e->kind = OM_cast<TRX::SolidFace>(o) ? KN::entity_face : KN::entity_edge;
        e->index = t.index;
        return true;
    }
    if (OM_cast<TRX::SolidFace>(o) || OM_cast<TRX::SolidEdge>(o))
        ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_no_kernel, "object %u has no kernel entity", tag);
    if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        e->kind = KN::entity_point;
        std::memcpy(e->point, p->xyz, sizeof e->point);
        return true;
    }
    if (CURVE_has_kernel_curve(tag)) {
        e->kind = KN::entity_curve;
        e->curve = CURVE_ask_kernel_curve(tag);
        return true;
    }
    return false;
}

zy_list_p_t list_or_null(const std::vector<tag_t>& tags) { return tags.empty() ? nullptr : list_of(tags); }
zy_list_p_t list_of(const std::vector<tag_t>& tags) { return zy::make_object_list(tags); }

}  // namespace topo
}  // namespace zy

using namespace zy::topo;

namespace {

constexpr int ERR_measure_failed = 875287;
constexpr int ERR_face_and_edge = 875034;
constexpr int ERR_bad_comparison = 875035;

// The distance core: a null object stands for its guess point when its
// guess is given.
int min_dist(int mode, zy_tag_t o1, zy_tag_t o2, int g1, const double* p1, int g2, const double* p2,
             double* distance, double* q1, double* q2, double* accuracy) {
    (void)mode;  // one exact measurement for every mode
    KN::Entity e[2];
    const zy_tag_t objects[2] = {o1, o2};
    const int given[2] = {g1, g2};
    const double* guess[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        if (!objects[i]) {
            if (!given[i] || !guess[i])
                ERROR_raise("zy_modl_dist_ent", __LINE__, ERR_measure_failed, "Measurement failed.");
            e[i].kind = KN::entity_point;
            std::memcpy(e[i].point, guess[i], sizeof e[i].point);
        } else if (!entity_of(objects[i], &e[i])) {
            if (!TAG_ask_pointer_of_tag(objects[i])) return ERR_no_object;
            return ERR_not_solid;
        }
    }
    double a[3], b[3];
    const double d = KN::min_distance(e[0], e[1], a, b);
    *distance = d;
    std::memcpy(q1, a, sizeof a);
    std::memcpy(q2, b, sizeof b);
    if (accuracy) *accuracy = 0;
    return 0;
}

// The handler's remapping of the distance codes.
int distance_code(int rc) {
    if (rc == 1057) return 875136;
    if (rc == 16) return 875137;
    return rc;
}

}  // namespace

ZY_API(c) int ZY_MODL_ask_minimum_dist_3(int mode, zy_tag_t object1, zy_tag_t object2, int guess1_given,
                                         double guess1[3], int guess2_given, double guess2[3], double* distance,
                                         double point1[3], double point2[3], double* accuracy) {
    ZY_TRACE("ZY_MODL_ask_minimum_dist_3");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(distance != nullptr, 8);
    ZY_CHECK_ARG(point1 != nullptr, 9);
    ZY_CHECK_ARG(point2 != nullptr, 10);
    ZY_CHECK_ARG(accuracy != nullptr, 11);
    ZY_TRY {
        return min_dist(mode, object1, object2, guess1_given, guess1, guess2_given, guess2, distance, point1, point2,
                        accuracy);
    }
    catch (const std::exception& e) {
        return distance_code(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_MODL_ask_minimum_dist_2(zy_tag_t object1, zy_tag_t object2, int guess1_given, double guess1[3],
                                           int guess2_given, double guess2[3], double* distance, double point1[3],
                                           double point2[3], double* accuracy) {
    ZY_TRACE("ZY_MODL_ask_minimum_dist_2");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(distance != nullptr, 7);
    ZY_CHECK_ARG(point1 != nullptr, 8);
    ZY_CHECK_ARG(point2 != nullptr, 9);
    ZY_CHECK_ARG(accuracy != nullptr, 10);
    ZY_TRY {
        return min_dist(0, object1, object2, guess1_given, guess1, guess2_given, guess2, distance, point1, point2,
                        accuracy);
    }
    catch (const std::exception& e) {
        return distance_code(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_MODL_ask_minimum_dist(zy_tag_t object1, zy_tag_t object2, int guess1_given, double guess1[3],
                                         int guess2_given, double guess2[3], double* distance, double point1[3],
                                         double point2[3]) {
    ZY_TRACE("ZY_MODL_ask_minimum_dist");
    ZY_CHECK_INIT();
    double accuracy = 0;
    return ZY_MODL_ask_minimum_dist_2(object1, object2, guess1_given, guess1, guess2_given, guess2, distance, point1,
                                      point2, &accuracy);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_extreme(zy_tag_t object, double dir1[3], double dir2[3], double dir3[3], zy_tag_t* edge,
                                    double point[3]) {
    ZY_TRACE("ZY_MODL_ask_extreme");
    ZY_CHECK_ARG(dir1 != nullptr, 2);
    ZY_CHECK_ARG(dir2 != nullptr, 3);
    ZY_CHECK_ARG(dir3 != nullptr, 4);
    ZY_CHECK_ARG(edge != nullptr, 5);
    ZY_CHECK_ARG(point != nullptr, 6);
    ZY_TRY {
        *edge = 0;
        int type = 0, subtype = 0;
        if (!type_of(object, &type, &subtype)) return ERR_no_object;
        if (type != kSolidType || (subtype != TOPO_face_subtype && subtype != TOPO_edge_subtype)) return ERR_not_solid;
        Context c = context_of(object, "ZY_MODL_ask_extreme");
        TOPO_entity t = subtype == TOPO_face_subtype ? face_entity(c) : edge_entity(c);
        KN::Entity e;
        e.topology = t.topology;
        e.kind = subtype == TOPO_face_subtype ? KN::entity_face : KN::entity_edge;
        e.index = t.index;
        KN::EntityKind sub = KN::entity_face;
        int index = -1;
        KN::extreme(e, dir1, dir2, dir3, point, &sub, &index);
        if (subtype == TOPO_face_subtype && sub == KN::entity_edge && index >= 0)
            *edge = edge_tags(t, {index}).front();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_object(int type, int subtype, zy_tag_t* object) {
    ZY_TRACE("ZY_MODL_ask_object");
    ZY_CHECK_ARG(object != nullptr, 3);
    ZY_TRY {
        if (*object && !TAG_ask_pointer_of_tag(*object)) return ERR_no_object;
        tag_t part = CONTEXT_ask_work_part();
        std::vector<tag_t> all = part ? OM_ask_part_objects(part) : std::vector<tag_t>();
        auto it = all.begin();
        if (*object) {
            it = std::find(all.begin(), all.end(), *object);
            if (it != all.end()) ++it;
        }
        for (; it != all.end(); ++it) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(*it);
            if (o && o->EntityType() == type && o->EntitySubtype() == subtype) {
                *object = *it;
                return 0;
            }
        }
        *object = 0;
        return ERR_not_solid;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_compare(zy_tag_t object1, zy_tag_t object2, int kind, int* result) {
    ZY_TRACE("ZY_MODL_compare");
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        *result = 0;
        int t1 = 0, s1 = 0, t2 = 0, s2 = 0;
        if (!type_of(object1, &t1, &s1) || !type_of(object2, &t2, &s2)) return ERR_no_object;
        if (t1 != kSolidType || t2 != kSolidType) return ERR_not_solid;
        for (int s : {s1, s2})
            if (s != TOPO_face_subtype && s != TOPO_edge_subtype) return ERR_not_solid;
        if (s1 != s2) return ERR_face_and_edge;
        if (kind != 1) return ERR_bad_comparison;
        KN::Entity e[2];
        const zy_tag_t objects[2] = {object1, object2};
        for (int i = 0; i < 2; ++i) {
            TOPO_entity t;
            bool ok = s1 == TOPO_face_subtype ? TOPO_ask_face(objects[i], &t) : TOPO_ask_edge(objects[i], &t);
            if (!ok) return ERR_no_kernel;
            e[i].topology = t.topology;
            e[i].kind = s1 == TOPO_face_subtype ? KN::entity_face : KN::entity_edge;
            e[i].index = t.index;
        }
        *result = KN::same_geometry(e[0], e[1]) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_compare_topology(zy_tag_t object1, zy_tag_t object2, double tolerance1, double tolerance2,
                                         int* result) {
    ZY_TRACE("ZY_MODL_compare_topology");
    ZY_CHECK_ARG(result != nullptr, 5);
    ZY_TRY {
        int t1 = 0, s1 = 0, t2 = 0, s2 = 0;
        if (!type_of(object1, &t1, &s1) || !type_of(object2, &t2, &s2) || t1 != kSolidType || t2 != kSolidType ||
            s1 != s2 || (s1 != TOPO_face_subtype && s1 != TOPO_edge_subtype))
            return ERR_measure_failed;
        TOPO_entity e[2];
        const zy_tag_t objects[2] = {object1, object2};
        for (int i = 0; i < 2; ++i) {
            Context c = context_of(objects[i], "ZY_MODL_compare_topology");
            e[i] = s1 == TOPO_face_subtype ? face_entity(c) : edge_entity(c);
        }
        // The same topology: faces with loops of the same sizes, edges with
        // as many vertices and faces.
        auto shape = [&](const TOPO_entity& t) {
            std::vector<int> sizes;
            if (s1 == TOPO_face_subtype) {
                for (const KN::Loop& l : KN::face_loops(t.topology, t.index)) sizes.push_back(int(l.edges.size()));
                std::sort(sizes.begin(), sizes.end());
            } else {
                sizes.push_back(int(KN::edge_vertices(t.topology, t.index).size()));
                sizes.push_back(int(KN::edge_faces(t.topology, t.index).size()));
            }
            return sizes;
        };
        (void)tolerance1;
        (void)tolerance2;
        *result = shape(e[0]) == shape(e[1]) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}
