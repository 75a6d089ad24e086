// Nodes, elements and meshes: locating, asking, counting, and the id
// counters.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/fs/syss_fopen.h"
#include "host/log.h"
#include "host/part/part_kind.h"
#include "host/sm/sm.h"
#include "host/sf/mesh.h"
#include "host/sf/shape_check.h"
#include "host/sf/mesh_vis.h"
#include "host/exp/exp.h"
#include "host/fs/replace_file.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

using TRX::CaeFem::ElemCollector;

void misc_put(const std::vector<tag_t>& tags, int* count, tag_t** array) { CAEGEOM_hand_out(tags, count, array); }

// The FEM part of the work part (0 when it is none).
tag_t misc_fem() {
    tag_t work = CONTEXT_ask_work_part();
    return PART_is_fem_part(work) ? work : 0;
}

// The collectors of a mesh argument, or of every mesh of the FEM part for
// NULL_TAG.
std::vector<const ElemCollector*> misc_collectors(tag_t mesh) {
    std::vector<const ElemCollector*> out;
    if (mesh != NULL_TAG) {
        if (const ElemCollector* c = SFOM_collector_of(mesh)) out.push_back(c);
        return out;
    }
    for (tag_t r : SFOM_ask_mesh_recipes(misc_fem()))
        if (const ElemCollector* c = SFOM_collector_of(r)) out.push_back(c);
    return out;
}

size_t misc_node_count(const ElemCollector* c) { return c && c->mesh ? c->mesh->node_count() : 0; }
size_t misc_element_count(const ElemCollector* c) { return c && c->mesh ? c->mesh->element_count() : 0; }

// The id searches' common checks and the search.
int misc_by_id(const char* name, int num_ids, const int* ids, int* count, tag_t** out, bool nodes) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ids != nullptr, 3);
    ZY_CHECK_ARG(num_ids >= 0, 2);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(out != nullptr, 5);
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in %s\n", name);
            return ZY_ERR_NO_PART;
        }
        *count = 0;
        *out = nullptr;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        std::vector<tag_t> found = nodes ? SFOM_locate_nodes_by_id(misc_fem(), std::vector<int>(ids, ids + num_ids))
                                         : SFOM_locate_elements_by_id(misc_fem(), std::vector<int>(ids, ids + num_ids));
        misc_put(found, count, out);
        return 0;
    }
    ZY_CATCH;
}

// The exports that list the nodes or elements of one object: the checks,
// the work-part check, NULL_TAG refused when `null_refused`, the list.
template <class F>
int misc_list(tag_t object, int* count, tag_t** out, bool null_refused, F list) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    *count = 0;
    *out = nullptr;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (null_refused && object == NULL_TAG) return SF_ERR_null_tag;
        misc_put(list(), count, out);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_SF_locate_all_meshes(zy_tag_t geometry, int* count, zy_tag_t** meshes) {
    ZY_TRACE("ZY_SF_locate_all_meshes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_CHECK_ARG(meshes != nullptr, 3);
    *meshes = nullptr;
    ZY_TRY {
        if (geometry != NULL_TAG && !TAG_ask_pointer_of_tag(geometry))
            return CAEGEOM_ERR_not_cae;
        misc_put(SFOM_locate_mesh(geometry, 4), count, meshes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_element(zy_tag_t mesh, int* count, zy_tag_t** elements) {
    ZY_TRACE("ZY_SF_locate_element");
    return misc_list(mesh, count, elements, true, [&] {
        std::vector<tag_t> out;
        if (const ElemCollector* c = SFOM_collector_of(mesh))
            for (size_t i = 0; i < misc_element_count(c); ++i) out.push_back(SFOM_element_tag(*c, static_cast<int>(i)));
        return out;
    });
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_element(zy_tag_t element, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_element");
    return misc_list(element, count, nodes, true, [&] {
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        const ElemCollector& c = *SFOM_collector_of(e.collector);
        const int npe = e.mesh->nodes_per_element;
        std::vector<tag_t> out;
        for (int k = 0; k < npe; ++k)
            out.push_back(SFOM_node_tag(c, e.mesh->element_nodes[static_cast<size_t>(e.index * npe + k)]));
        return out;
    });
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_mesh(zy_tag_t mesh, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_mesh");
    return misc_list(mesh, count, nodes, false, [&] {
        if (mesh == NULL_TAG) return SFOM_iterate_nodes(misc_fem(), nullptr);
        const ElemCollector* c = SFOM_collector_of(mesh);
        if (!c) return std::vector<tag_t>();
        // The filter lives in the host's memory for the search alone.
        struct Release {
            void operator()(TRX::CaeFem::NodeUsedByECFilter* f) const {
                f->~NodeUsedByECFilter();
                SM_free(f);
            }
        };
        std::unique_ptr<TRX::CaeFem::NodeUsedByECFilter, Release> filter(
            new (SM_alloc(sizeof(TRX::CaeFem::NodeUsedByECFilter))) TRX::CaeFem::NodeUsedByECFilter(c->Tag()));
        return SFOM_iterate_nodes(c->OwningPart(), filter.get());
    });
}

ZY_API(cpe) int ZY_SF_locate_element_by_id(zy_tag_t mesh, int num_ids, int* ids, int* count, zy_tag_t** elements) {
    ZY_TRACE("ZY_SF_locate_element_by_id");
    (void)mesh;  // ids are unique in the FEM part: the mesh narrows nothing
    return misc_by_id("ZY_SF_locate_element_by_id", num_ids, ids, count, elements, false);
}

ZY_API(cpe) int ZY_SF_locate_node_by_id(zy_tag_t mesh, int num_ids, int* ids, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_node_by_id");
    (void)mesh;  // the mesh does not narrow the search
    return misc_by_id("ZY_SF_locate_node_by_id", num_ids, ids, count, nodes, true);
}

ZY_API(cpe) int ZY_SF_ask_element(zy_tag_t element, int* number, int* adaptivity, int* dimension, int* element_type) {
    ZY_TRACE("ZY_SF_ask_element");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(number != nullptr, 2);
    ZY_CHECK_ARG(adaptivity != nullptr, 3);
    ZY_CHECK_ARG(dimension != nullptr, 4);
    ZY_CHECK_ARG(element_type != nullptr, 5);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (element == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        *number = e.mesh->element_ids[static_cast<size_t>(e.index)];
        *adaptivity = 0;
        *dimension = SFOM_dimension_of_type(e.mesh->element_type);
        *element_type = e.mesh->element_type;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_element_edges(zy_tag_t element, int* count, zy_tag_t** first, zy_tag_t** second,
                                        zy_tag_t** mid) {
    if (count) *count = 0;
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    if (mid) *mid = nullptr;
    ZY_TRACE("ZY_SF_ask_element_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count && first && second && mid, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (element == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeElement& e = SFOM_ask_element(element);
        const ElemCollector& c = *SFOM_collector_of(e.collector);
        const int npe = e.mesh->nodes_per_element;
        const int* en = &e.mesh->element_nodes[static_cast<size_t>(e.index * npe)];
        std::vector<tag_t> a, b, m;
        const std::vector<SFOM_element_side> sides = SFOM_sides_of_type(e.mesh->element_type);
        bool mids = false;
        for (const SFOM_element_side& s : sides) mids = mids || s.mid >= 0;
        for (const SFOM_element_side& s : sides) {
            a.push_back(SFOM_node_tag(c, en[s.first]));
            b.push_back(SFOM_node_tag(c, en[s.second]));
            if (mids) m.push_back(s.mid >= 0 ? SFOM_node_tag(c, en[s.mid]) : NULL_TAG);
        }
        int n = 0;
        misc_put(a, &n, first);
        misc_put(b, &n, second);
        if (mids) misc_put(m, &n, mid);
        *count = static_cast<int>(a.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_node(zy_tag_t node, int* number, int* boundary_type, int* mid_node_type,
                               double coordinates[3]) {
    ZY_TRACE("ZY_SF_ask_node");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(number != nullptr, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (node == NULL_TAG) return SF_ERR_null_tag;
        const TRX::CaeFem::FeNode& n = SFOM_ask_node(node);
        const size_t i = static_cast<size_t>(n.index);
        *number = n.mesh->node_ids[i];
        if (boundary_type) {
            const tag_t g = n.mesh->node_geometry[i];
            *boundary_type = OM_cast<TRX::CAEGEOM_edge>(TAG_ask_pointer_of_tag(g)) ||
                                     OM_cast<TRX::CAEGEOM_vertex>(TAG_ask_pointer_of_tag(g))
                                 ? 1
                                 : 0;
        }
        if (mid_node_type) {
            // A midside node is one that no element has as a corner.
            const int npe = n.mesh->nodes_per_element;
            const int corners = SFOM_corners_of_type(n.mesh->element_type);
            bool corner = false;
            for (size_t e = 0; e < n.mesh->element_count() && !corner; ++e)
                for (int k = 0; k < corners; ++k)
                    if (n.mesh->element_nodes[e * static_cast<size_t>(npe) + static_cast<size_t>(k)] == n.index) corner = true;
            *mid_node_type = corner ? 0 : 1;
        }
        if (coordinates)
            for (int k = 0; k < 3; ++k) coordinates[k] = n.mesh->xyz[3 * i + static_cast<size_t>(k)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_node_pgeoms(zy_tag_t node, int* count, zy_tag_t** geometry, int** classes) {
    ZY_TRACE("ZY_SF_ask_node_pgeoms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    if (geometry) *geometry = nullptr;
    if (classes) *classes = nullptr;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        const TRX::CaeFem::FeNode& n = SFOM_ask_node(node);
        const tag_t g = n.mesh->node_geometry[static_cast<size_t>(n.index)];
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(g);
        if (!o) return 0;
        std::vector<tag_t> tags;
        std::vector<int> kinds;
        if (OM_cast<TRX::CAEGEOM_vertex>(o)) {
            tags = CAEAPP_vertex_ask_cae_edges(g);
            kinds.assign(tags.size(), 6);
        } else {
            tags.push_back(g);
            kinds.push_back(OM_cast<TRX::CAEGEOM_edge>(o) ? 6 : OM_cast<TRX::CAEGEOM_face>(o) ? 7 : 8);
        }
        if (geometry) misc_put(tags, count, geometry);
        *count = static_cast<int>(tags.size());
        if (classes && !kinds.empty()) {
            *classes = static_cast<int*>(SM_alloc(kinds.size() * sizeof(int)));
            std::copy(kinds.begin(), kinds.end(), *classes);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_count_nodes(zy_tag_t mesh, int* count) {
    ZY_TRACE("ZY_SF_count_nodes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_TRY {
        size_t n = 0;
        for (const ElemCollector* c : misc_collectors(mesh)) n += misc_node_count(c);
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_count_elements(zy_tag_t mesh, int* count) {
    if (count) *count = 0;
    ZY_TRACE("ZY_SF_count_elements");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        size_t n = 0;
        for (const ElemCollector* c : misc_collectors(mesh)) n += misc_element_count(c);
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_reset_element_ids(int value) {
    ZY_TRACE("ZY_SF_reset_element_ids");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in ZY_SF_reset_element_ids\n");
            return ZY_ERR_NO_PART;
        }
        SFUTIL_reset_element_id(misc_fem(), value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_reset_node_ids(int value) {
    ZY_TRACE("ZY_SF_reset_node_ids");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!misc_fem()) {
            HOST_log_printf("Work part must be FEM part in ZY_SF_reset_node_ids\n");
            return 0;
        }
        SFUTIL_reset_node_id(misc_fem(), value);
        return 0;
    }
    ZY_CATCH;
}

// --- Model checks and element-shape thresholds ------------------------------
// These exports have no trace hooks and no initialisation check; each
// catches host exceptions at its edge (none may cross the C boundary).

namespace {

// The public record from the host's per-shape record and back, field by
// field (the host keeps another order).
void misc_thresholds_out(const SFMC_shape_check_t& h, ZY_SF_element_shape_thresholds_t* t) {
    t->shape_int_1 = h.shape_int_1;
    t->shape_int_2 = h.shape_int_2;
    t->check_1_option = h.check_1_option, t->check_1_value = h.check_1_value;
    t->check_2_option = h.check_2_option, t->check_2_value = h.check_2_value;
    t->check_3_option = h.check_3_option, t->check_3_value = h.check_3_value;
    t->check_4_option = h.check_4_option, t->check_4_value = h.check_4_value;
    t->check_5_option = h.check_5_option, t->check_5_value = h.check_5_value;
    t->check_6_option = h.check_6_option, t->check_6_value = h.check_6_value;
    t->angle_option = h.angle_option, t->angle_min = h.angle_min, t->angle_max = h.angle_max;
    t->check_7_option = h.check_7_option, t->check_7_value = h.check_7_value;
    std::snprintf(t->name, sizeof t->name, "%s", h.name);
}
void misc_thresholds_in(const ZY_SF_element_shape_thresholds_t& t, SFMC_shape_check_t* h) {
    h->shape_int_1 = t.shape_int_1;
    h->shape_int_2 = t.shape_int_2;
    h->check_1_option = t.check_1_option, h->check_1_value = t.check_1_value;
    h->check_2_option = t.check_2_option, h->check_2_value = t.check_2_value;
    h->check_3_option = t.check_3_option, h->check_3_value = t.check_3_value;
    h->check_4_option = t.check_4_option, h->check_4_value = t.check_4_value;
    h->check_5_option = t.check_5_option, h->check_5_value = t.check_5_value;
    h->check_6_option = t.check_6_option, h->check_6_value = t.check_6_value;
    h->angle_option = t.angle_option, h->angle_min = t.angle_min, h->angle_max = t.angle_max;
    h->check_7_option = t.check_7_option, h->check_7_value = t.check_7_value;
    // The name is at most 199 bytes and its terminator, whatever the caller
    // left after it.
    const size_t n = strnlen(t.name, sizeof t.name - 1);
    std::memcpy(h->name, t.name, n);
    h->name[n] = '\0';
}

// Both threshold exports: the family's values, the shape's record handed to
// `use`, and (`write`) the family written back.
template <class F>
int misc_thresholds(int shape_index, bool write, F use) {
    try {
        SFMC_THRESHOLD_solver_type_t solver = SFMC_THRESHOLD_current_solver();
        char* language = SFOM_LANG_ask_language_name(NULL_TAG);
        if (!language) return -999;
        std::unique_ptr<char, void (*)(void*)> owned(language, ZY_free);
        int shapes = SFMC_num_shapes;
        if (zy::at_level(zy::Level::Previous)) {
            // The previous level chose the family by the language's name
            // (its solver part, before " - "), and had ten shapes.
            std::string name = language;
            const size_t dash = name.find(" - ");
            solver = SFMC_THRESHOLD_solver_of_name(dash == std::string::npos ? name : name.substr(0, dash));
            shapes = 10;
        }
        SFMC_THRESHOLD__data_ui_t data;
        SFMC_THRESHOLD_ask_user_values(solver, &data);
        if (shape_index < 0 || shape_index >= shapes) return -999;
        use(&data.shapes[shape_index]);
        if (write) SFMC_THRESHOLD_update_user_values(solver, data);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sf_misc", __LINE__, 3);
    }
}

}  // namespace

ZY_API(cpe) int ZY_SF_check_model_comprehensive(unsigned char list_elements, const char* report_file) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF_check_model_comprehensive");
    try {
        if (!report_file || !*report_file) return 0;
        FILE* file = SYSS_fopen(report_file, "w");
        if (!file) return 0;
        std::unique_ptr<FILE, int (*)(FILE*)> closing(file, std::fclose);
        SFMC_reset_num_warns_errs();
        SFMC_compr_check(NULL_TAG, list_elements != 0, 0, nullptr, nullptr, nullptr, file);
        SFMC_reset_num_warns_errs();
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sf_misc", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_SF_check_model_element_shapes(int num_objects, zy_tag_t* objects, unsigned char list_all,
                                                 const char* report_file, FILE* stream) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF_check_model_element_shapes");
    try {
        if (num_objects < 0 || (num_objects > 0 && !objects)) return 0;
        std::unique_ptr<FILE, int (*)(FILE*)> opened(nullptr, std::fclose);
        if (!stream && report_file && *report_file) opened.reset(SYSS_fopen(report_file, "w"));
        FILE* out = stream ? stream : opened.get();
        SFMC_shape_results_t* results = nullptr;
        int checks = 0;
        if (SFMC_perform_shape_check(nullptr, num_objects, objects, &results, &checks) == 0)
            SFMC_export_shape_check_results(results, checks, list_all != 0, nullptr, out);
        SFMC_clean_results(results);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sf_misc", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_SF_check_model_duplicate_nodes(int num_objects, zy_tag_t* objects, unsigned char merge,
                                                  double tolerance, int* num_duplicates) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF_check_model_duplicate_nodes");
    if (!num_duplicates) return zy::arg_code(5);
    *num_duplicates = 0;
    if (num_objects < 0) return zy::arg_code(1);
    if (num_objects > 0 && !objects) return zy::arg_code(2);
    SFMC_dup_node_data_t* data = nullptr;
    try {
        const int rc = SFMC_locate_duplicate_nodes(num_objects, objects, tolerance, &data);
        if (rc == 0) {
            *num_duplicates = SFMC_dup_node_count(data);
            if (merge) SFMC_merge_nodes(data);
        }
        SFMC_free_dup_node_data(data);
        return rc;
    } catch (const std::exception& e) {
        SFMC_free_dup_node_data(data);
        return zy::handle_exception(e, "zy_sf_misc", __LINE__, 3);
    }
}

ZY_API(cp) int ZY_SF_element_shapes_ask_threshold_values(int shape_index,
                                                         ZY_SF_element_shape_thresholds_t* thresholds) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF_element_shapes_ask_threshold_values");
    if (!thresholds) return zy::arg_code(2);
    return misc_thresholds(shape_index, false, [&](SFMC_shape_check_t* s) { misc_thresholds_out(*s, thresholds); });
}

ZY_API(cp) int ZY_SF_element_shapes_set_threshold_values(int shape_index,
                                                         const ZY_SF_element_shape_thresholds_t* thresholds) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SF_element_shapes_set_threshold_values");
    if (!thresholds) return zy::arg_code(2);
    return misc_thresholds(shape_index, true, [&](SFMC_shape_check_t* s) { misc_thresholds_in(*thresholds, s); });
}

// --- Mesh visuals, shell thickness and the information listing ---------------

namespace {

// The display settings in the record's order, with their host functions.
struct misc_vis_field {
    int ZY_SF_mesh_visuals_t::*field;
    int (*ask)(tag_t, int*);
    int (*set)(tag_t, int);
};
const misc_vis_field misc_vis_fields[7] = {
    {&ZY_SF_mesh_visuals_t::color, SFMESH_VIS_ask_color, SFMESH_VIS_set_color},
    {&ZY_SF_mesh_visuals_t::shade_edge_color, SFMESH_VIS_ask_shade_edge_color, SFMESH_VIS_set_shade_edge_color},
    {&ZY_SF_mesh_visuals_t::shrink_percent, SFMESH_VIS_ask_shrink_percent, SFMESH_VIS_set_shrink_percent},
    {&ZY_SF_mesh_visuals_t::normals, SFMESH_VIS_ask_normals, SFMESH_VIS_set_normals},
    {&ZY_SF_mesh_visuals_t::normals_color, SFMESH_VIS_ask_normals_color, SFMESH_VIS_set_normals_color},
    {&ZY_SF_mesh_visuals_t::edge_visibility, SFMESH_VIS_ask_edge_visibility, SFMESH_VIS_set_edge_visibility},
    {&ZY_SF_mesh_visuals_t::display_text, SFMESH_VIS_ask_disp_text, SFMESH_VIS_set_disp_text},
};

// Both visuals exports: the rendering mesh and its visualisation object,
// then `use` with the transformed mesh of the interface's kind (or null).
template <class F>
int misc_visuals(tag_t mesh, bool have_record, F use) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(mesh != NULL_TAG, 1);
    ZY_CHECK_ARG(have_record, 2);
    tag_t rendering = NULL_TAG;
    try {
        rendering = SFMESH_VIS_rendering_mesh(mesh);
        if (!rendering) return ZY_ERR_ARG_1;
        auto* trans = OM_cast<TRX::CaeFem::ZyTransMesh>(TAG_ask_pointer_of_tag(mesh));
        tag_t vis = NULL_TAG;
        const int rc = SFMESH_VIS_ask_mesh_vis_obj(rendering, &vis);
        return use(trans, rc == 0 ? vis : NULL_TAG, rc);
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, "zy_sf_misc", __LINE__, 3);
        return rendering ? code : ZY_ERR_ARG_1;
    }
}

}  // namespace

ZY_API(cpe) int ZY_SF_ask_mesh_visuals(zy_tag_t mesh, ZY_SF_mesh_visuals_t* visuals) {
    ZY_TRACE("ZY_SF_ask_mesh_visuals");
    return misc_visuals(mesh, visuals != nullptr, [&](TRX::CaeFem::ZyTransMesh* trans, tag_t vis, int rc) {
        visuals->reserved = 0;
        visuals->trans_flag_1 = visuals->trans_flag_2 = 0;
        visuals->trans_value = 0.0;
        if (trans) {
            visuals->trans_flag_1 = trans->flag_1;
            visuals->trans_flag_2 = trans->flag_2;
            visuals->trans_value = trans->value;
        }
        if (vis)
            for (const misc_vis_field& f : misc_vis_fields) f.ask(vis, &(visuals->*f.field));
        return rc;
    });
}

ZY_API(cpe) int ZY_SF_set_mesh_visuals(zy_tag_t mesh, ZY_SF_mesh_visuals_t* visuals) {
    ZY_TRACE("ZY_SF_set_mesh_visuals");
    return misc_visuals(mesh, visuals != nullptr, [&](TRX::CaeFem::ZyTransMesh* trans, tag_t vis, int rc) {
        if (trans) {
            OM_note_modify(trans);
            if (visuals->trans_flag_1 != -7777) trans->flag_1 = static_cast<unsigned char>(visuals->trans_flag_1);
            if (visuals->trans_flag_2 != -7777) trans->flag_2 = static_cast<unsigned char>(visuals->trans_flag_2);
            if (visuals->trans_value != -7777.0) trans->value = visuals->trans_value;
        }
        if (!vis) return rc;
        for (const misc_vis_field& f : misc_vis_fields) {
            const int v = visuals->*f.field;
            if (v == -7777) continue;
            if (int failed = f.set(vis, v)) return failed;
        }
        return rc;
    });
}

ZY_API(cpe) int ZY_SF_set_shell_thickness(char* thickness, int num_meshes, zy_tag_t* meshes) {
    ZY_TRACE("ZY_SF_set_shell_thickness");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(thickness != nullptr, 1);
        ZY_CHECK_ARG(num_meshes >= 0, 2);
        ZY_CHECK_ARG(num_meshes == 0 || meshes != nullptr, 3);
        const std::string original = thickness;
        std::string text = original;
        SFSEC_preprocess_buffer(&text);
        if (text.empty()) return SF_ERR_invalid_input;
        double value = 0;
        try {
            value = EXP::evaluate(CONTEXT_ask_work_part(), text);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        // Nothing changes unless every object is found first.
        std::vector<tag_t> recipes;
        for (int i = 0; i < num_meshes; ++i) {
            TRX::OM::Object* o = meshes[i] ? TAG_ask_pointer_of_tag(meshes[i]) : nullptr;
            if (!o) continue;
            if (OM_cast<TRX::CaeMesh::Recipe>(o))
                recipes.push_back(meshes[i]);
            else if (o->EntityType() == 232 || OM_cast<TRX::CaeFem::ElemCollector>(o))
                if (const tag_t r = SFOM_locate_mesh_recipe(meshes[i], 2)) recipes.push_back(r);
        }
        for (tag_t r : recipes) SFEM_set_shell_thickness(r, text, value);
        // The normalised text goes back within the caller's text (it only
        // shrinks), at most 30 bytes.
        if (text != original) {
            const size_t n = std::min({text.size(), original.size(), static_cast<size_t>(30)});
            std::memcpy(thickness, text.data(), n);
            thickness[n] = '\0';
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_cae_information(int type, int num_objects, zy_tag_t* objects, const char* file_name) {
    ZY_TRACE("ZY_SF_cae_information");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!file_name || !*file_name) return ZY_ERR_ARG_4;
        std::vector<tag_t> given;
        if (num_objects > 0 && objects) given.assign(objects, objects + num_objects);
        std::string text;
        const bool known = SF_info_listing(type, given, &text);
        if (FS_replace_file(file_name, known ? text : std::string()) != 0) return ZY_ERR_ARG_4;
        return known ? 0 : ZY_ERR_ARG_1;
    }
    ZY_CATCH;
}
