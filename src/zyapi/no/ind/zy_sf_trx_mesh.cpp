// Surface meshes of CAE faces, tetrahedral meshes of CAE bodies, the
// parameters they were made with, and the automatic element size.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/curve/curve.h"
#include "host/sf/mesh_control.h"
#include "host/sflang/sflang.h"
#include "host/part/part_kind.h"
#include "host/sf/dependency.h"
#include "host/sf/loop_mesher.h"
#include "host/sf/mesh.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

// The tables of the records: element types and midnode options.
const int trx_surface_types[4] = {SFOM_ELM_tri3, SFOM_ELM_tri6, SFOM_ELM_quad4, SFOM_ELM_quad8};

int trx_midnode_to_host(int option) { return option >= 0 && option <= 2 ? 2 - option : -1; }

bool trx_is_fem_object(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && PART_is_fem_part(o->OwningPart());
}

// The mesh points of the hard points: a point goes on the face it lies on
// (the nearest of the faces that hold it) and there on the face's nearest
// edge when it lies on that edge; points on none of the faces and other
// objects are skipped.  The faces are those given, a body giving all its
// faces.
std::vector<tag_t> trx_mesh_points(const std::vector<tag_t>& geometry, const tag_t* hard_points, int count) {
    std::vector<tag_t> faces;
    for (tag_t g : geometry) {
        if (OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(g))) {
            faces.push_back(g);
        } else if (OM_cast<TRX::CAEGEOM_body>(TAG_ask_pointer_of_tag(g))) {
            int n = 0;
            tag_t* a = nullptr;
            CAEAPP_body_ask_cae_faces(g, &n, &a);
            faces.insert(faces.end(), a, a + n);
            SM_free(a);
        }
    }
    const double tolerance = SFEM_HPT_tolerance();
    std::vector<tag_t> out;
    for (int i = 0; i < count; ++i) {
        const auto* point = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(hard_points[i]));
        if (!point) continue;
        const TRX::Math::Point3 at{point->xyz[0], point->xyz[1], point->xyz[2]};
        tag_t face = NULL_TAG;
        double best = 1e10;
        for (tag_t f : faces) {
            double closest[3], uv[2], normal[3], distance = 0;
            int where = 0;
            SFUTIL_face_closest_pt(f, 0, at, closest, uv, normal, &distance, &where, tolerance);
            if (distance <= tolerance && distance < best - 1e-10) {
                best = distance;
                face = f;
            }
        }
        if (!face) continue;
        int n = 0;
        tag_t* edges = nullptr;
        CAEAPP_face_ask_cae_edges(face, &n, &edges);
        tag_t edge = NULL_TAG;
        double on_edge[3] = {0, 0, 0}, edge_distance = 1e300;
        for (int k = 0; k < n; ++k) {
            double closest[3], distance = 0;
            if (SFUTIL_ask_closest_point(point->xyz, edges[k], closest, &distance) == 0 && distance < edge_distance) {
                edge_distance = distance;
                edge = edges[k];
                std::copy(closest, closest + 3, on_edge);
            }
        }
        SM_free(edges);
        if (edge && edge_distance * edge_distance <= tolerance * tolerance)
            out.push_back(SFEM_HPT_create_meshpoint(hard_points[i], edge, on_edge));
        else
            out.push_back(SFEM_HPT_create_meshpoint(hard_points[i], face, point->xyz));
    }
    return out;
}

// The surface mesh routine every surface export shares.
int trx_surface_mesh(const ZY_SF_trx_2d_mesh_parms_t* parms, const ZY_SF_abstraction_control_t* abstraction,
                     int num_faces, const tag_t* faces, int num_hard_points, const tag_t* hard_points, tag_t* mesh) {
    ZY_CHECK_INIT();
    if (num_faces < 1) return SF_ERR_no_geometry;
    if (!mesh || !faces) return SF_ERR_null_tag;
    if (!parms) return SF_ERR_invalid_input;
    for (int i = 0; i < num_faces; ++i) {
        if (faces[i] == NULL_TAG) return SF_ERR_null_tag;
        if (!trx_is_fem_object(faces[i])) return SF_ERR_not_fem_object;
    }
    if (num_hard_points > 0 && !hard_points) return SF_ERR_invalid_input;
    for (int i = 0; i < num_hard_points; ++i)
        if (hard_points[i] == NULL_TAG) return SF_ERR_null_tag;
    *mesh = NULL_TAG;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        SFQVSM_mesh_data_t data{};
        data.fixed_1 = 1;
        data.fixed_28 = 6;
        data.abs_real_1 = 10.0;
        data.abs_real_2 = 15.0;
        data.fillet_int_1 = 1;
        data.fillet_int_2 = 3;
        data.fillet_real_2 = 3.0;
        data.element_size = parms->element_size;
        data.real_parm_1 = parms->real_parm_1;
        data.real_parm_4 = parms->real_parm_4;
        data.int_parm_6 = parms->int_parm_6;
        data.int_parm_7 = parms->int_parm_7;
        if (abstraction) {
            data.abs_real_1 = abstraction->real_parm_1;
            data.abs_int_1 = abstraction->int_parm_1;
            data.abs_real_2 = abstraction->real_parm_2;
            data.fillet_check = abstraction->fillet_check;
            data.fillet_int_1 = abstraction->fillet_int_1;
            data.fillet_int_2 = abstraction->fillet_int_2;
            data.fillet_real_1 = abstraction->fillet_real_1;
            data.fillet_real_2 = abstraction->fillet_real_2;
        }
        std::vector<tag_t> geometry(faces, faces + num_faces);
        if (!(data.element_size > 1e-10))  // NaN too
            data.element_size = SF_calc_auto_esize(geometry, SF_MESH_PREF_ask_tiny_edge_tolerance(NULL_TAG));
        data.midnode = trx_midnode_to_host(parms->midnode_option);
        if (data.midnode < 0) return SF_ERR_invalid_input;
        if (parms->element_type < 0 || parms->element_type > 3) return SF_ERR_invalid_input;
        const int type = trx_surface_types[parms->element_type];
        // The current solver language must offer the element type.
        if (SFOM_LANG_ask_elm_defns(TAG_ask_pointer_of_tag(faces[0])->OwningPart(), SFLANG_current_language, type).empty())
            return SF_ERR_invalid_input;
        data.real_parm_3 = parms->real_parm_3;
        data.int_parm_5 = parms->int_parm_5;
        data.int_parm_1 = parms->int_parm_1;
        data.int_parm_2 = parms->int_parm_2;
        data.int_parm_4 = parms->int_parm_4;
        data.real_parm_2 = parms->real_parm_2;
        data.int_parm_3 = parms->int_parm_3;
        if (int rc = SFQVSM_validate_mesh_params(data)) return rc;
        // Only CAE faces are meshed.
        for (tag_t f : geometry)
            if (!OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(f))) return SF_ERR_invalid_input;
        const std::string bytes(reinterpret_cast<const char*>(&data), sizeof data);
        const tag_t fem = TAG_ask_pointer_of_tag(faces[0])->OwningPart();
        const std::vector<tag_t> points = trx_mesh_points(geometry, hard_points, num_hard_points);
        const tag_t recipe =
            SFEM_create_mesh_recipe(fem, 2, type, data.element_size, data.midnode, bytes, geometry, points);
        *mesh = recipe;
        // A mesh that cannot be made is a failure: the recipe stays for a
        // later update.
        if (SFEM_update_mesh(recipe) != 0) return SF_ERR_update_failure;
        return 0;
    }
    ZY_CATCH;
}

// The tetrahedral mesh routine every volume export shares; it enters no
// finite-element environment of its own.  The mesh is made at once.
int trx_tet_mesh(const ZY_SF_trx_tet_mesh_parms_t* parms, const ZY_SF_abstraction_control_t* abstraction,
                 int mesher_option, int num_bodies, const tag_t* bodies, tag_t* mesh) {
    if (!mesh) return SF_ERR_null_tag;
    *mesh = NULL_TAG;
    if (num_bodies < 1) return SF_ERR_no_geometry;
    if (!bodies) return SF_ERR_null_tag;
    for (int i = 0; i < num_bodies; ++i) {
        if (bodies[i] == NULL_TAG) return SF_ERR_null_tag;
        if (!trx_is_fem_object(bodies[i])) return SF_ERR_not_fem_object;
    }
    if (!parms) return SF_ERR_invalid_input;
    SFQVVM_mesh_data_t data{};
    data.fixed_22 = 6;
    data.abs_real_1 = 10.0;
    data.abs_real_2 = 15.0;
    data.fillet_int_1 = 1;
    data.fillet_int_2 = 3;
    data.fillet_real_2 = 3.0;
    if (abstraction) {
        data.abs_real_1 = abstraction->real_parm_1;
        data.abs_real_2 = abstraction->real_parm_2;
        data.fillet_check = abstraction->fillet_check;
        data.fillet_int_1 = abstraction->fillet_int_1;
        data.fillet_int_2 = abstraction->fillet_int_2;
        data.fillet_real_1 = abstraction->fillet_real_1;
        data.fillet_real_2 = abstraction->fillet_real_2;
    }
    std::vector<tag_t> geometry(bodies, bodies + num_bodies);
    data.element_size = parms->element_size;
    if (!(data.element_size > 1e-10))  // NaN too
        data.element_size = SF_calc_auto_esize(geometry, SF_MESH_PREF_ask_tiny_edge_tolerance(NULL_TAG));
    data.midnode = trx_midnode_to_host(parms->midnode_option);
    if (data.midnode < 0) return SF_ERR_invalid_input;
    const int type = parms->element_type == 0 ? SFOM_ELM_tet4 : SFOM_ELM_tet10;
    if (SFOM_LANG_ask_elm_defns(TAG_ask_pointer_of_tag(bodies[0])->OwningPart(), SFLANG_current_language, type).empty())
        return SF_ERR_invalid_input;
    data.mesher_option = mesher_option;
    data.real_parm_1 = parms->real_parm_1;
    data.real_parm_2 = parms->real_parm_2;
    data.int_parm_1 = parms->int_parm_1;
    data.int_parm_2 = parms->int_parm_2;
    data.int_parm_3 = parms->int_parm_3;
    data.int_parm_4 = parms->int_parm_4;
    data.int_parm_5 = parms->int_parm_5;
    if (int rc = SFQVVM_validate_mesh_params(data)) return rc;
    // Only CAE solid bodies are filled.
    for (tag_t b : geometry)
        if (!OM_cast<TRX::CAEGEOM_body>(TAG_ask_pointer_of_tag(b)) || CAEAPP_ask_body_type(b) != 1)
            return SF_ERR_invalid_input;
    const std::string bytes(reinterpret_cast<const char*>(&data), sizeof data);
    const tag_t fem = TAG_ask_pointer_of_tag(bodies[0])->OwningPart();
    const tag_t recipe = SFEM_create_mesh_recipe(fem, 3, type, data.element_size, data.midnode, bytes, geometry, {});
    *mesh = recipe;
    // A mesh that cannot be made is a failure: the recipe stays for a later
    // update.
    if (SFEM_update_mesh(recipe) != 0) return SF_ERR_update_failure;
    return 0;
}

// The volume exports that enter the finite-element environment themselves.
int trx_tet_mesh_in_fem(const ZY_SF_trx_tet_mesh_parms_t* parms, const ZY_SF_abstraction_control_t* abstraction,
                        int num_bodies, const tag_t* bodies, tag_t* mesh) {
    if (!mesh) return SF_ERR_null_tag;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        return trx_tet_mesh(parms, abstraction, 2, num_bodies, bodies, mesh);
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_SF_create_trx_2d_mesh(ZY_SF_trx_2d_mesh_parms_p_t parms, int num_faces, zy_tag_t* faces,
                                         zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_trx_2d_mesh");
    return ZY_SF_create_trx_2d_mesh_with_hdpts(parms, num_faces, faces, 0, nullptr, mesh);
}

ZY_API(cpe) int ZY_SF_create_trx_2d_mesh_with_hdpts(ZY_SF_trx_2d_mesh_parms_p_t parms, int num_faces, zy_tag_t* faces,
                                                    int num_hard_points, zy_tag_t* hard_points, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_trx_2d_mesh_with_hdpts");
    return trx_surface_mesh(parms, nullptr, num_faces, faces, num_hard_points, hard_points, mesh);
}

ZY_API(cp) int ZY_SF_create_trx_2d_mesh_wt_abstraction_control(ZY_SF_trx_2d_mesh_parms_p_t parms,
                                                               ZY_SF_abstraction_control_p_t abstraction,
                                                               int num_faces, zy_tag_t* faces, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_trx_2d_mesh_wt_abstraction_control");
    ZY_SF_abstraction_control_t copy{10.0, 0, 15.0, 0, 1, 3, 0.0, 3.0};
    if (abstraction) copy = *abstraction;
    return trx_surface_mesh(parms, &copy, num_faces, faces, 0, nullptr, mesh);
}

ZY_API(cp) int ZY_SF__create_shell_mesh(ZY_SF_trx_2d_mesh_parms_p_t parms, ZY_SF_abstraction_control_p_t abstraction,
                                        int num_faces, zy_tag_t* faces, int num_hard_points, zy_tag_t* hard_points,
                                        zy_tag_t* mesh) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ::zy::TraceScope zy_claim_("ZY_SF__create_shell_mesh", false);
    return trx_surface_mesh(parms, abstraction, num_faces, faces, num_hard_points, hard_points, mesh);
}

ZY_API(cpe) int ZY_SF_ask_trx_2d_mesh_parms(zy_tag_t mesh, ZY_SF_trx_2d_mesh_parms_p_t parms) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_trx_2d_mesh_parms");
    if (!parms || mesh == NULL_TAG) return SF_ERR_invalid_input;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        SFQVSM_mesh_data_t data{};
        if (!SFQVSM_ask_mesh_parms(SFOM_recipe_of(mesh), &data)) return SF_ERR_invalid_input;
        parms->element_size = data.element_size;
        parms->real_parm_1 = data.real_parm_1;
        parms->int_parm_1 = data.int_parm_1;
        parms->int_parm_2 = data.int_parm_2;
        parms->int_parm_3 = 0;
        parms->int_parm_4 = data.int_parm_4;
        parms->real_parm_2 = data.real_parm_2;
        parms->real_parm_3 = data.real_parm_3;
        parms->real_parm_4 = data.real_parm_4;
        parms->int_parm_5 = data.int_parm_5;
        parms->int_parm_6 = data.int_parm_6;
        parms->int_parm_7 = data.int_parm_7;
        if (data.midnode < 0 || data.midnode > 2) return SF_ERR_invalid_input;
        parms->midnode_option = 2 - data.midnode;
        const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(mesh)));
        for (int i = 0; i < 4; ++i)
            if (trx_surface_types[i] == r->element_type) {
                parms->element_type = i;
                return 0;
            }
        return SF_ERR_invalid_input;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_create_trx_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, int num_bodies, zy_tag_t* bodies,
                                          zy_tag_t* mesh) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_create_trx_tet_mesh");
    ZY_CHECK_INIT();
    return trx_tet_mesh_in_fem(parms, nullptr, num_bodies, bodies, mesh);
}

ZY_API(cp) int ZY_SF_create_trx_tet_mesh_wt_abstraction_control(ZY_SF_trx_tet_mesh_parms_p_t parms,
                                                                ZY_SF_abstraction_control_p_t abstraction,
                                                                int num_bodies, zy_tag_t* bodies, int partial_result,
                                                                zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_trx_tet_mesh_wt_abstraction_control");
    ZY_CHECK_INIT();
    // Every update mode makes the whole mesh here: there is no partial
    // result to keep.
    (void)partial_result;
    ZY_SF_abstraction_control_t copy{10.0, 0, 15.0, 0, 1, 3, 0.0, 3.0};
    if (abstraction) copy = *abstraction;
    return trx_tet_mesh_in_fem(parms, &copy, num_bodies, bodies, mesh);
}

// No finite-element environment of its own; an exception is caught at the
// edge all the same (none may leave the library).
ZY_API(cp) int ZY_SF_create_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, int mesher_option, int num_bodies,
                                     zy_tag_t* bodies, zy_tag_t* mesh) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ::zy::TraceScope zy_claim_("ZY_SF_create_tet_mesh", false);
    ZY_CHECK_INIT();
    ZY_TRY { return trx_tet_mesh(parms, nullptr, mesher_option, num_bodies, bodies, mesh); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF__create_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, ZY_SF_abstraction_control_p_t abstraction,
                                      int num_bodies, zy_tag_t* bodies, zy_tag_t* mesh) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ::zy::TraceScope zy_claim_("ZY_SF__create_tet_mesh", false);
    ZY_CHECK_INIT();
    ZY_TRY { return trx_tet_mesh(parms, abstraction, 0, num_bodies, bodies, mesh); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_trx_tet_mesh_parms(zy_tag_t mesh, ZY_SF_trx_tet_mesh_parms_p_t parms) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_trx_tet_mesh_parms");
    if (!parms || mesh == NULL_TAG) return SF_ERR_invalid_input;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        SFQVVM_mesh_data_t data{};
        if (!SFQVVM_ask_mesh_parms(SFOM_recipe_of(mesh), &data)) return SF_ERR_invalid_input;
        parms->element_size = data.element_size;
        parms->real_parm_1 = data.real_parm_1;
        parms->real_parm_2 = data.real_parm_2;
        parms->int_parm_1 = data.int_parm_1;
        parms->int_parm_2 = data.int_parm_2;
        parms->int_parm_3 = data.int_parm_3;
        parms->int_parm_4 = data.int_parm_4;
        parms->int_parm_5 = data.int_parm_5;
        if (data.midnode < 0 || data.midnode > 2) return SF_ERR_invalid_input;
        parms->midnode_option = 2 - data.midnode;
        const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(mesh)));
        if (r->element_type == SFOM_ELM_tet4) parms->element_type = 0;
        else if (r->element_type == SFOM_ELM_tet10) parms->element_type = 1;
        else return SF_ERR_invalid_input;
        return 0;
    }
    ZY_CATCH;
}

// Closed loops of points meshed with no model geometry.  No handler of
// its own in the host; the loop mesher raises nothing it does not catch.
ZY_API(c) int ZY_SF_mesh_2d_loops(int num_loops, int* nodes_per_loop, double* coordinates, double element_size,
                                  int option_1, int option_2, int* num_nodes, int** node_ids, double** node_coordinates,
                                  int* num_elements, int** element_ids, int** nodes_per_element,
                                  int** element_nodes) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_mesh_2d_loops");
    if (!num_nodes || !node_ids || !node_coordinates || !num_elements || !element_ids || !nodes_per_element ||
        !element_nodes)
        return 1;
    *num_nodes = *num_elements = 0;
    *node_ids = *element_ids = *nodes_per_element = *element_nodes = nullptr;
    *node_coordinates = nullptr;
    if (num_loops < 1 || !nodes_per_loop || !coordinates || element_size < 0 || std::isnan(element_size)) return 1;
    long total = 0;
    for (int l = 0; l < num_loops; ++l) {
        if (nodes_per_loop[l] < 3) return 1;
        total += nodes_per_loop[l];
        if (total > 1000000) return 1;
    }
    const int n = static_cast<int>(total);
    std::vector<int> numbers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) numbers[static_cast<size_t>(i)] = i + 1;
    int result =
        QVMI_meshLoops(1, num_loops, nodes_per_loop, numbers.data(), coordinates, n + 2, element_size, option_1, option_2);
    if (result == 0) {
        const int nodes = QVMI_queryNumLoopFamilyNodes(1);
        if (nodes > 0) {
            *node_ids = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(nodes)));
            *node_coordinates = static_cast<double*>(SM_alloc(sizeof(double) * 3 * static_cast<size_t>(nodes)));
            QVMI_queryLoopFamilyNodes(1, *node_ids, *node_coordinates);
            *num_nodes = nodes;
        }
        const int elements = QVMI_queryNumLoopFamilyElements(1);
        if (elements > 0) {
            const size_t m = static_cast<size_t>(elements);
            *element_ids = static_cast<int*>(SM_alloc(sizeof(int) * m));
            *nodes_per_element = static_cast<int*>(SM_alloc(sizeof(int) * m));
            *element_nodes = static_cast<int*>(SM_alloc(sizeof(int) * 4 * m));
            std::vector<int> scratch(8 * m, -1);
            QVMI_queryLoopFamilyElements(1, *element_ids, *nodes_per_element, scratch.data());
            for (size_t e = 0; e < m; ++e) {
                const int k = (*nodes_per_element)[e];
                for (int j = 0; j < 4; ++j) (*element_nodes)[4 * e + static_cast<size_t>(j)] = -1;
                if (k < 1 || k > 4) {
                    result = 1;
                    continue;
                }
                for (int j = 0; j < k; ++j) (*element_nodes)[4 * e + static_cast<size_t>(j)] = scratch[8 * e + static_cast<size_t>(j)];
            }
            *num_elements = elements;
        }
    }
    QVMI_cleanupMesher(false);
    return result;
}

// The host has no handler here; no exception may leave the
// library, so it catches and returns the code.
ZY_API(cp) int ZY_SF_get_auto_element_size(int num_objects, zy_tag_t* objects, double* size) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_get_auto_element_size");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects >= 1, 1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(size != nullptr, 3);
    ZY_TRY {
        *size = SF_calc_auto_esize(std::vector<tag_t>(objects, objects + num_objects),
                                   SF_MESH_PREF_ask_tiny_edge_tolerance(NULL_TAG));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_create_dependency_mesh(zy_tag_t source_face, zy_tag_t target_face, int num_edges,
                                            zy_tag_t* source_edges, zy_tag_t* target_edges, unsigned char* flags,
                                            zy_tag_t csys, zy_tag_t* source_mesh, zy_tag_t* target_mesh) {
    ZY_TRACE("ZY_SF_create_dependency_mesh");
    ZY_CHECK_INIT();
    if (!source_mesh || !target_mesh) return SF_ERR_null_tag;
    *source_mesh = *target_mesh = NULL_TAG;
    if (num_edges < 0 || (num_edges > 0 && (!source_edges || !target_edges))) return SF_ERR_invalid_input;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        // The source face's surface mesh: the first recipe that meshes it
        // (a dependency mesh of its own too).
        const std::vector<tag_t> meshes = SFOM_locate_mesh(source_face, 2);
        if (meshes.empty() || !OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(source_face)))
            return SF_ERR_recipe_not_found;
        *source_mesh = meshes.front();
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(*source_mesh);
        if (!c || !c->mesh || c->mesh->element_count() < 1) return SF_ERR_bad_mesh_data;
        const tag_t dependency =
            SFEM_create_face_dependency(source_face, target_face, num_edges, source_edges, target_edges, flags);
        if (!dependency) return SF_ERR_invalid_input;
        if (csys != NULL_TAG)
            OM_cast<TRX::CaeMesh::FaceDependency>(TAG_ask_pointer_of_tag(dependency))->SetCsysTag(csys);
        const tag_t recipe = SFEM_create_target_mesh_recipe(*source_mesh, target_face, dependency);
        if (!recipe) return SF_ERR_recipe_not_found;
        *target_mesh = recipe;
        // A mesh that cannot be made is a failure: the recipe stays for a
        // later update.
        if (SFEM_update_mesh(recipe) != 0) return SF_ERR_update_failure;
        return 0;
    }
    ZY_CATCH;
}
