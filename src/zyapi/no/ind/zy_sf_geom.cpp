// CAE geometry queries: the polygon bodies, faces and edges of a FEM part,
// their measures, boxes, evaluations and closest points.  Each export is one
// host inquiry (host/caegeom/caegeom.h).  No initialisation check: a call
// goes to the host as it is.  Out pointers are checked (their position's
// code), outputs cleared before the host answers.
#include "host/caegeom/caegeom.h"
#include "zy_frame.h"
#include "zy_sf.h"

namespace {

using sf_geom_list_fn = void (*)(tag_t, int*, tag_t**);

// The exports that hand out a list of tags of one object.
int sf_geom_list(const char* name, tag_t object, int* count, tag_t** tags, sf_geom_list_fn host) {
    ZY_TRACE(name);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(tags != nullptr, 3);
    *count = 0;
    *tags = nullptr;
    ZY_TRY {
        host(object, count, tags);
        return 0;
    }
    ZY_CATCH;
}

// The exports that fill a box.
int sf_geom_box(const char* name, tag_t object, double box[6]) {
    ZY_TRACE(name);
    ZY_CHECK_ARG(box != nullptr, 2);
    ZY_TRY {
        SFUTIL_ask_bounding_box(object, box);
        return 0;
    }
    ZY_CATCH;
}

// The exports that answer one tag.
int sf_geom_tag(const char* name, tag_t object, tag_t* out, void (*host)(tag_t, tag_t*)) {
    ZY_TRACE(name);
    ZY_CHECK_ARG(out != nullptr, 2);
    *out = 0;
    ZY_TRY {
        host(object, out);
        return 0;
    }
    ZY_CATCH;
}

// The exports that answer one measure (cleared first, so that a failure
// leaves 0.0).
int sf_geom_measure(const char* name, tag_t object, double* out, double (*host)(tag_t)) {
    ZY_TRACE(name);
    ZY_CHECK_ARG(out != nullptr, 2);
    *out = 0.0;
    ZY_TRY {
        *out = host(object);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cp) int ZY_SF_ask_all_polygon_bodies(int* num_bodies, zy_tag_t** bodies) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_all_polygon_bodies");
    ZY_CHECK_ARG(num_bodies != nullptr, 1);
    ZY_CHECK_ARG(bodies != nullptr, 2);
    *num_bodies = 0;
    *bodies = nullptr;
    ZY_TRY {
        CAEOBJ_status_ask_caegeom_bodies(NULL_TAG, num_bodies, bodies);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_polygon_body_ask_type(zy_tag_t body, int* type) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_polygon_body_ask_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        *type = CAEAPP_ask_body_type(body);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_body_ask_edges(zy_tag_t body, int* num_edges, zy_tag_t** edges) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_body_ask_edges");
    return sf_geom_list("ZY_SF_body_ask_edges", body, num_edges, edges, CAEAPP_body_ask_cae_edges);
}

ZY_API(cp) int ZY_SF_body_ask_faces(zy_tag_t body, int* num_faces, zy_tag_t** faces) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_body_ask_faces");
    return sf_geom_list("ZY_SF_body_ask_faces", body, num_faces, faces, CAEAPP_body_ask_cae_faces);
}

ZY_API(cp) int ZY_SF_body_ask_volume_and_centroid(zy_tag_t body, double* volume, double centroid[3]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_body_ask_volume_and_centroid");
    ZY_CHECK_ARG(volume != nullptr, 2);
    ZY_CHECK_ARG(centroid != nullptr, 3);
    ZY_TRY {
        *volume = SFUTIL_body_ask_volume_and_centroid(body, centroid);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_body_ask_bounding_box(zy_tag_t body, double box[6]) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_body_ask_bounding_box");
    return sf_geom_box("ZY_SF_body_ask_bounding_box", body, box);
}

ZY_API(cp) int ZY_SF_body_ask_modl_body(zy_tag_t body, zy_tag_t* modl_body) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_body_ask_modl_body");
    return sf_geom_tag("ZY_SF_body_ask_modl_body", body, modl_body, CAEAPP_body_ask_base_body);
}

ZY_API(cp) int ZY_SF_modl_body_ask_body(zy_tag_t modl_body, zy_tag_t* body) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_modl_body_ask_body");
    ZY_CHECK_ARG(body != nullptr, 2);
    *body = NULL_TAG;
    ZY_TRY {
        *body = CAEAPP_body_ask_cae_body(modl_body);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_face_ask_edges(zy_tag_t face, int* num_edges, zy_tag_t** edges) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_face_ask_edges");
    return sf_geom_list("ZY_SF_face_ask_edges", face, num_edges, edges, CAEAPP_face_ask_cae_edges);
}

ZY_API(cp) int ZY_SF_face_ask_body(zy_tag_t face, zy_tag_t* body) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_face_ask_body");
    return sf_geom_tag("ZY_SF_face_ask_body", face, body, CAEAPP_face_ask_cae_body);
}

ZY_API(cp) int ZY_SF_face_ask_area(zy_tag_t face, double* area) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_face_ask_area");
    return sf_geom_measure("ZY_SF_face_ask_area", face, area, SFUTIL_face_ask_area);
}

ZY_API(cp) int ZY_SF_face_ask_bounding_box(zy_tag_t face, double box[6]) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_face_ask_bounding_box");
    return sf_geom_box("ZY_SF_face_ask_bounding_box", face, box);
}

ZY_API(cp) int ZY_SF_face_ask_adjacent_faces(zy_tag_t face, int* num_faces, zy_tag_t** faces) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_face_ask_adjacent_faces");
    return sf_geom_list("ZY_SF_face_ask_adjacent_faces", face, num_faces, faces, CAEAPP_face_ask_adj_cae_faces);
}

ZY_API(cp) int ZY_SF_face_evaluate_closest_point(zy_tag_t face, int option, const double point[3], double closest[3],
                                                 double uv[2], double normal[3], double distance[1],
                                                 int where[1]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_face_evaluate_closest_point");
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(closest != nullptr, 4);
    ZY_CHECK_ARG(uv != nullptr, 5);
    ZY_CHECK_ARG(normal != nullptr, 6);
    ZY_CHECK_ARG(distance != nullptr, 7);
    ZY_CHECK_ARG(where != nullptr, 8);
    ZY_TRY {
        // The host gets a copy: the caller's point is never written through it.
        const TRX::Math::Point3 copy{point[0], point[1], point[2]};
        SFUTIL_face_closest_pt(face, option, copy, closest, uv, normal, distance, where, 1e-5);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_face_evaluate_param_location(zy_tag_t face, const double uv[2], double point[3]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_face_evaluate_param_location");
    ZY_CHECK_ARG(uv != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_TRY {
        SFUTIL_face_ask_xyz_from_uv(face, uv, point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_edge_ask_faces(zy_tag_t edge, int* num_faces, zy_tag_t** faces) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_edge_ask_faces");
    return sf_geom_list("ZY_SF_edge_ask_faces", edge, num_faces, faces, CAEAPP_edge_ask_cae_faces);
}

ZY_API(cp) int ZY_SF_edge_ask_body(zy_tag_t edge, zy_tag_t* body) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_edge_ask_body");
    return sf_geom_tag("ZY_SF_edge_ask_body", edge, body, CAEAPP_edge_ask_cae_body);
}

ZY_API(cp) int ZY_SF_edge_ask_length(zy_tag_t edge, double* length) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_edge_ask_length");
    return sf_geom_measure("ZY_SF_edge_ask_length", edge, length, SFUTIL_edge_ask_length);
}

ZY_API(cp) int ZY_SF_edge_evaluate_closest_point(zy_tag_t edge, const double point[3], double closest[3],
                                                 double* parameter) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_edge_evaluate_closest_point");
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(closest != nullptr, 3);
    if (parameter) *parameter = 0.0;
    ZY_TRY {
        const TRX::Math::Point3 copy{point[0], point[1], point[2]};
        TRX::Math::Point3 answer{0, 0, 0};
        int status = 0;  // the host's own status is not passed on
        SFUTIL_edge_project(edge, copy, &answer, parameter, &status);
        closest[0] = answer.x;
        closest[1] = answer.y;
        closest[2] = answer.z;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_edge_evaluate_param_location(zy_tag_t edge, double length_parameter, double point[3]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_edge_evaluate_param_location");
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_TRY {
        SFUTIL_edge_get_XYZ_from_length_param(edge, length_parameter, point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_edge_ask_bounding_box(zy_tag_t edge, double box[6]) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_edge_ask_bounding_box");
    return sf_geom_box("ZY_SF_edge_ask_bounding_box", edge, box);
}

ZY_API(cp) int ZY_SF_edge_ask_adjacent_edges(zy_tag_t edge, int* num_edges, zy_tag_t** edges) ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_edge_ask_adjacent_edges");
    return sf_geom_list("ZY_SF_edge_ask_adjacent_edges", edge, num_edges, edges, CAEAPP_edge_ask_adj_cae_edges);
}

ZY_API(cp) int ZY_SF_edge_ask_end_points(zy_tag_t edge, double start[3], double end[3], double start_tangent[3],
                                         double end_tangent[3]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_edge_ask_end_points");
    ZY_CHECK_ARG(start != nullptr, 2);
    ZY_CHECK_ARG(end != nullptr, 3);
    ZY_CHECK_ARG(start_tangent != nullptr, 4);
    ZY_CHECK_ARG(end_tangent != nullptr, 5);
    ZY_TRY {
        SFUTIL_edge_ask_endpts(edge, start, end, start_tangent, end_tangent);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_find_minimum_distance(zy_tag_t first, zy_tag_t second, double* distance, double on_first[3],
                                           double on_second[3]) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_find_minimum_distance");
    ZY_CHECK_ARG(distance != nullptr, 3);
    ZY_CHECK_ARG(on_first != nullptr, 4);
    ZY_CHECK_ARG(on_second != nullptr, 5);
    ZY_TRY {
        return SFUTIL_find_minimum_distance(first, second, distance, on_first, on_second);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_closest_point(const double point[3], zy_tag_t object, double closest[3],
                                       double* distance) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_closest_point");
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(closest != nullptr, 3);
    ZY_CHECK_ARG(distance != nullptr, 4);
    ZY_TRY {
        const double copy[3] = {point[0], point[1], point[2]};
        return SFUTIL_ask_closest_point(copy, object, closest, distance);
    }
    ZY_CATCH;
}
