// Tapers: the face builder's face, feature and face-list tapers, the edge
// builder's tangent-face, split-line, true, variable and plain edge
// tapers, and the edit and inquiry of edge tapers.
//
// Each creator checks its references in order (the first bad one decides
// the code), sets its labelled undo mark (after the references for the
// list members, before them for the face and feature tapers; the
// tangent-face taper none), builds the feature and rolls back to the mark
// on any failure; the mark is deleted on every way out.  A host exception
// is caught and its code returned after the same clean-up.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/spf2.h"
#include "host/feat/srfc.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_taper.h"

namespace {

const char* const kTaperFaceLabel = "Create Taper (Zyapi)";
const char* const kTaperEdgeLabel = "Taper from edges (Zyapi)";
// The host's records hold an angle text of at most these lengths.
constexpr size_t kTaperPointAngleMax = 1027;
constexpr size_t kTaperEditAngleMax = 1023;

bool zy_modl_taper_is_face(tag_t t) { return OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t)) != nullptr; }
bool zy_modl_taper_is_edge(tag_t t) { return OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(t)) != nullptr; }

// The references of a list member, each of the kind asked for (else
// `bad`), in order.
int zy_modl_taper_refs(int count, const zy_tag_t* refs, bool edges, int bad, std::vector<tag_t>* out) {
    for (int i = 0; i < count; ++i) {
        const tag_t t = refs[i];
        if (!(edges ? zy_modl_taper_is_edge(t) : zy_modl_taper_is_face(t))) return bad;
        out->push_back(t);
    }
    return 0;
}

bool zy_modl_taper_flag(int taper_set) { return (taper_set & 0xff) != 0; }

// `f` is read after `rc` was computed (a pointer to the creator's out).
int zy_modl_taper_finish(zy::EditMark& mark, int rc, FEAT_record* const* f, zy_tag_t* feature) {
    if (rc == 0 && *f) *feature = CM_ask_eid_of_object(*f);
    return mark.done(rc);
}

// The edge builder's members: tangent faces (edges false), split line,
// true, variable and plain edge tapers.
int zy_modl_taper_edges(int lead_a, int lead_b, tag_t reference, tag_t direction, const char* angle, int taper_set,
                        int count, const zy_tag_t* refs, int num_points, const double* points,
                        char* const* point_angles, double distance_tolerance, double angle_tolerance,
                        const char* label, zy_tag_t* feature) {
    *feature = 0;
    TAPER_edge_request request;
    const bool edges = lead_b == 1;
    if (const int rc = zy_modl_taper_refs(count, refs, edges, edges ? TAPER_ERR_not_edge : TAPER_ERR_not_face,
                                          &request.references))
        return rc;
    for (int i = 0; i < num_points; ++i)
        if (!std::isfinite(points[3 * i]) || !std::isfinite(points[3 * i + 1]) || !std::isfinite(points[3 * i + 2]))
            return zy::arg_code(7);
    for (int i = 0; i < num_points; ++i)
        if (!point_angles[i] || std::strlen(point_angles[i]) > kTaperPointAngleMax) return zy::arg_code(8);
    zy::EditMark mark(label);
    if (count == 0) return mark.done(0);
    request.lead_a = lead_a;
    request.lead_b = lead_b;
    request.reference = reference;
    request.direction = direction;
    request.taper_set = zy_modl_taper_flag(taper_set);
    request.distance_tolerance = distance_tolerance;
    request.angle_tolerance = angle_tolerance;
    for (int i = 0; i < num_points; ++i) {
        TAPER_point p;
        std::memcpy(p.xyz, points + 3 * i, sizeof p.xyz);
        double distance = 0;
        p.edge = BLEND_find_closest_edge(p.xyz, request.references, &p.parameter, &distance);
        p.angle = point_angles[i];
        request.points.push_back(p);
    }
    TRX::UString text = TRX::UString::FromUtf8(angle);
    FEAT_record* f = nullptr;
    return zy_modl_taper_finish(mark, TAPER_create_edges(request, text, &f), &f, feature);
}

// The face builder's members.
int zy_modl_taper_faces(TAPER_face_request& request, const char* angle, zy_tag_t* feature) {
    FEAT_record* f = nullptr;
    zy::EditMark mark(kTaperFaceLabel);
    return zy_modl_taper_finish(mark, TAPER_create_faces(request, TRX::UString::FromUtf8(angle), &f), &f, feature);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_face_taper(double origin[3], double direction[3], char* angle,
                                                            zy_list_p_t faces, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_face_taper");
    ZY_CHECK_ARG(origin != nullptr, 1);
    ZY_CHECK_ARG(direction != nullptr, 2);
    ZY_CHECK_ARG(angle != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        *feature = 0;
        zy::EditMark mark(kTaperFaceLabel);
        int count = 0;
        ZY_MODL_ask_list_count(faces, &count);
        if (count == 0) return mark.done(TAPER_ERR_no_faces);
        TAPER_face_request request;
        std::memcpy(request.point, origin, sizeof request.point);
        std::memcpy(request.direction, direction, sizeof request.direction);
        for (int i = 0; i < count; ++i) {
            zy_tag_t face = 0;
            ZY_MODL_ask_list_item(faces, i, &face);
            const int kind = pxpsus(face);
            if (kind != 22 && kind != 16 && kind != 17) return mark.done(TAPER_ERR_face_kind);
            TOPO_entity e;
            if (!TOPO_ask_face(face, &e)) return mark.done(TAPER_ERR_no_kernel_face);
            request.faces.push_back(face);
        }
        FEAT_record* f = nullptr;
        return zy_modl_taper_finish(mark, TAPER_create_faces(request, TRX::UString::FromUtf8(angle), &f), &f, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_feature_taper(double origin[3], double direction[3], char* angle,
                                                               zy_tag_t taper_feature, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_feature_taper");
    ZY_CHECK_ARG(origin != nullptr, 1);
    ZY_CHECK_ARG(direction != nullptr, 2);
    ZY_CHECK_ARG(angle != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        *feature = 0;
        TAPER_face_request request;
        request.mode = 1;
        request.feature = taper_feature;
        std::memcpy(request.point, origin, sizeof request.point);
        std::memcpy(request.direction, direction, sizeof request.direction);
        return zy_modl_taper_faces(request, angle, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_taper_from_faces(zy_tag_t point, zy_tag_t direction, char* angle, int taper_set,
                                                int num_faces, zy_tag_t* faces, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_taper_from_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 3);
    ZY_CHECK_ARG(num_faces >= 0, 5);
    ZY_CHECK_ARG(num_faces == 0 || faces != nullptr, 6);
    ZY_CHECK_ARG(feature != nullptr, 7);
    ZY_TRY {
        TAPER_face_request request;
        request.mode = 2;
        if (const int rc = zy_modl_taper_refs(num_faces, faces, false, TAPER_ERR_not_face, &request.faces)) return rc;
        if (num_faces == 0) return 0;
        double origin[3];
        if (!SO_ask_point(point, request.point)) return zy::arg_code(1);
        if (!SO_ask_direction(direction, origin, request.direction)) return zy::arg_code(2);
        request.direction_tag = direction;
        request.taper_set = zy_modl_taper_flag(taper_set);
        FEAT_record* f = nullptr;
        zy::EditMark mark(kTaperEdgeLabel);
        return zy_modl_taper_finish(mark, TAPER_create_faces(request, TRX::UString::FromUtf8(angle), &f), &f, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_taper_from_tangent_faces(zy_tag_t direction, char* angle, int taper_set, int num_faces,
                                                        zy_tag_t* faces, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_taper_from_tangent_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_CHECK_ARG(num_faces >= 0, 4);
    ZY_CHECK_ARG(num_faces == 0 || faces != nullptr, 5);
    ZY_CHECK_ARG(feature != nullptr, 6);
    ZY_TRY {
        // No mark of its own: the feature's creation takes itself back.
        *feature = 0;
        TAPER_edge_request request;
        if (const int rc = zy_modl_taper_refs(num_faces, faces, false, TAPER_ERR_not_face, &request.references))
            return rc;
        if (num_faces == 0) return 0;
        request.lead_b = 0;
        request.direction = direction;
        request.taper_set = zy_modl_taper_flag(taper_set);
        request.distance_tolerance = srfc1().distance;
        FEAT_record* f = nullptr;
        const int rc = TAPER_create_edges(request, TRX::UString::FromUtf8(angle), &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_taper_split_line(zy_tag_t reference, zy_tag_t direction, char* angle, int taper_set,
                                                int num_edges, zy_tag_t* edges, double distance_tolerance,
                                                double angle_tolerance, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_taper_split_line");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 3);
    ZY_CHECK_ARG(num_edges >= 0, 5);
    ZY_CHECK_ARG(num_edges == 0 || edges != nullptr, 6);
    ZY_CHECK_ARG(feature != nullptr, 9);
    ZY_TRY {
        return zy_modl_taper_edges(0, 1, reference, direction, angle, taper_set, num_edges, edges, 0, nullptr, nullptr,
                                   distance_tolerance, angle_tolerance, kTaperEdgeLabel, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_true_taper_from_edges(zy_tag_t direction, char* angle, int taper_set, int num_edges,
                                                     zy_tag_t* edges, double distance_tolerance,
                                                     double angle_tolerance, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_true_taper_from_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_CHECK_ARG(num_edges >= 0, 4);
    ZY_CHECK_ARG(num_edges == 0 || edges != nullptr, 5);
    ZY_CHECK_ARG(feature != nullptr, 8);
    ZY_TRY {
        return zy_modl_taper_edges(1, 1, 0, direction, angle, taper_set, num_edges, edges, 0, nullptr, nullptr,
                                   distance_tolerance, angle_tolerance, kTaperEdgeLabel, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_variable_taper_from_edges(zy_tag_t direction, char* angle, int taper_set,
                                                         int num_edges, zy_tag_t* edges, int num_points,
                                                         double* points, char** point_angles,
                                                         double distance_tolerance, double angle_tolerance,
                                                         zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_variable_taper_from_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_CHECK_ARG(num_edges >= 0, 4);
    ZY_CHECK_ARG(num_edges == 0 || edges != nullptr, 5);
    ZY_CHECK_ARG(num_points >= 0, 6);
    ZY_CHECK_ARG(num_points == 0 || points != nullptr, 7);
    ZY_CHECK_ARG(num_points == 0 || point_angles != nullptr, 8);
    ZY_CHECK_ARG(feature != nullptr, 11);
    ZY_TRY {
        return zy_modl_taper_edges(0, 1, 0, direction, angle, taper_set, num_edges, edges, num_points, points,
                                   point_angles, distance_tolerance, angle_tolerance, kTaperEdgeLabel, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_taper_from_edges(zy_tag_t direction, char* angle, int taper_set, int num_edges,
                                                zy_tag_t* edges, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_taper_from_edges");
    ZY_CHECK_INIT();
    ZY_TRY {
        return ZY_MODL_create_variable_taper_from_edges(direction, angle, taper_set, num_edges, edges, 0, nullptr,
                                                        nullptr, srfc1().distance, 0.0, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_taper_from_edges(zy_tag_t feature, int type, zy_tag_t direction, char* angle,
                                              int taper_set, int num_edges, zy_tag_t* edges,
                                              double distance_tolerance, double angle_tolerance) {
    ZY_TRACE("ZY_MODL_edit_taper_from_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 4);
    ZY_CHECK_ARG(std::strlen(angle) <= kTaperEditAngleMax, 4);
    ZY_CHECK_ARG(num_edges >= 0, 6);
    ZY_CHECK_ARG(num_edges == 0 || edges != nullptr, 7);
    ZY_TRY {
        zy::EditMark mark(nullptr);
        TAPER_edge_parms parms;
        parms.type = type;
        parms.direction = direction;
        parms.angle = angle;
        parms.taper_set = zy_modl_taper_flag(taper_set);
        parms.distance_tolerance = distance_tolerance;
        parms.angle_tolerance = angle_tolerance;
        for (int i = 0; i < num_edges; ++i) {
            if (!zy_modl_taper_is_edge(edges[i])) return mark.done(TAPER_ERR_not_edge);
            parms.edges.push_back(edges[i]);
        }
        return mark.done(TAPER_edit_edge_parms(feature, parms));
    }
    ZY_CATCH;
}

namespace {

// The common inquiry: 875027 for a tag that is no live feature, 875033
// for a feature that is no edge taper.
int zy_modl_taper_ask(zy_tag_t feature, int* type, zy_tag_t* direction, char* angle, bool* taper_set,
                      double* distance_tolerance, double* angle_tolerance, TAPER_edge_parms* parms) {
    if (!TAG_ask_pointer_of_tag(feature) || !CM_ask_object_of_eid(feature)) return TAPER_ERR_no_faces;
    if (const int rc = TAPER_ask_edge_parms(feature, parms)) return rc;
    *type = parms->type;
    *direction = parms->direction;
    std::strncpy(angle, parms->angle.c_str(), 1023);
    angle[1023] = '\0';
    *taper_set = parms->taper_set;
    *distance_tolerance = parms->distance_tolerance;
    *angle_tolerance = parms->angle_tolerance;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_taper_from_edges(zy_tag_t feature, int* type, zy_tag_t* direction, char angle[1024],
                                             bool* taper_set, int* num_edges, zy_tag_t** edges,
                                             double* distance_tolerance, double* angle_tolerance) {
    ZY_TRACE("ZY_MODL_ask_taper_from_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(angle != nullptr, 4);
    ZY_CHECK_ARG(taper_set != nullptr, 5);
    ZY_CHECK_ARG(num_edges != nullptr, 6);
    ZY_CHECK_ARG(edges != nullptr, 7);
    ZY_CHECK_ARG(distance_tolerance != nullptr, 8);
    ZY_CHECK_ARG(angle_tolerance != nullptr, 9);
    ZY_TRY {
        *num_edges = 0;
        *edges = nullptr;
        TAPER_edge_parms parms;
        if (const int rc =
                zy_modl_taper_ask(feature, type, direction, angle, taper_set, distance_tolerance, angle_tolerance, &parms))
            return rc;
        if (!parms.edges.empty()) {
            *edges = static_cast<zy_tag_t*>(SM_alloc(parms.edges.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < parms.edges.size(); ++i) (*edges)[i] = parms.edges[i];
        }
        *num_edges = static_cast<int>(parms.edges.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_taper_from_edges1(zy_tag_t feature, int* type, zy_tag_t* direction, char angle[1024],
                                              bool* taper_set, zy_tag_t* edge_collector, double* distance_tolerance,
                                              double* angle_tolerance) {
    ZY_TRACE("ZY_MODL_ask_taper_from_edges1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(angle != nullptr, 4);
    ZY_CHECK_ARG(taper_set != nullptr, 5);
    ZY_CHECK_ARG(edge_collector != nullptr, 6);
    ZY_CHECK_ARG(distance_tolerance != nullptr, 7);
    ZY_CHECK_ARG(angle_tolerance != nullptr, 8);
    ZY_TRY {
        *edge_collector = 0;
        TAPER_edge_parms parms;
        if (const int rc =
                zy_modl_taper_ask(feature, type, direction, angle, taper_set, distance_tolerance, angle_tolerance, &parms))
            return rc;
        *edge_collector = parms.collector;
        return 0;
    }
    ZY_CATCH;
}
