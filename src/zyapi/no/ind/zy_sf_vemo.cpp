// Mesh geometry queries: the geometry of a mesh, meshes on geometry, nodes
// on geometry, and the dimension and element type of a mesh.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_control.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

void vemo_put(const std::vector<tag_t>& tags, int* count, tag_t** array) { CAEGEOM_hand_out(tags, count, array); }

// The element type of a mesh argument's collector (0 without a mesh);
// 1105004 for an object that is no mesh.
int vemo_element_type(tag_t mesh, int* type) {
    const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(mesh);
    if (!c) return ZY_ERR_ARG_1;
    *type = c->mesh ? c->mesh->element_type
                    : OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe))
                          ? OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe))->element_type
                          : 0;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_SF_ask_geom_data(zy_tag_t mesh, int usage, int* count, zy_tag_t** geometry) {
    ZY_TRACE("ZY_SF_ask_geom_data");
    ZY_CHECK_INIT();
    if (mesh == NULL_TAG) return -1;
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(geometry != nullptr, 4);
    *count = 0;
    *geometry = nullptr;
    ZY_TRY {
        const tag_t recipe = SFOM_recipe_of(mesh);
        const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(recipe));
        if (!r || r->kind == 0) return SF_ERR_recipe_not_found;
        // A mesh of a FEM part that is not the work part is asked through
        // the display objects of a simulation or assembly FEM part, which
        // this host does not make: nothing is found.
        if (r->OwningPart() != CONTEXT_ask_work_part()) return 0;
        const int host_usage = usage >= 1 && usage <= 3 ? usage + 1 : 0;
        vemo_put(SFOM_locate_geometry_and_usages(recipe, host_usage), count, geometry);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_find_mesh(zy_tag_t geometry, int dimension, int* count, zy_tag_t** meshes) {
    ZY_TRACE("ZY_SF_find_mesh");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(meshes != nullptr, 4);
    *count = 0;
    *meshes = nullptr;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (dimension < 0 || dimension > 3) dimension = 4;
        if (geometry != NULL_TAG && !TAG_ask_pointer_of_tag(geometry)) return CAEGEOM_ERR_not_cae;
        std::vector<tag_t> found = SFOM_locate_mesh(geometry, dimension);
        // The previous level hands out the element collectors as located.
        if (zy::at_level(zy::Level::Previous))
            for (tag_t& t : found)
                if (const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(t)) t = c->Tag();
        vemo_put(found, count, meshes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_nodes_on_geometry(zy_tag_t geometry, int node_switch, int* count, zy_tag_t** nodes) {
    ZY_TRACE("ZY_SF_locate_nodes_on_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(nodes != nullptr, 4);
    *count = 0;
    *nodes = nullptr;
    ZY_TRY {
        const int mapped = node_switch == 0 || node_switch == 1 ? node_switch : 2;
        vemo_put(SFOM_locate_nodes_on_geometry(geometry, mapped), count, nodes);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_mesh_dimension(zy_tag_t mesh, int* dimension) {
    ZY_TRACE("ZY_SF_ask_mesh_dimension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dimension != nullptr, 2);
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        int type = 0;
        if (int rc = vemo_element_type(mesh, &type)) return rc;
        *dimension = SFOM_dimension_of_type(type);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_dom_elm_type(zy_tag_t mesh, int* element_type) {
    ZY_TRACE("ZY_SF_ask_dom_elm_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(element_type != nullptr, 2);
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        return vemo_element_type(mesh, element_type);
    }
    ZY_CATCH;
}

namespace {

// The CAE edge of an edge argument, or a code.
int vemo_edge(tag_t edge) {
    if (edge == NULL_TAG) return SF_ERR_null_tag;
    if (!OM_cast<TRX::CAEGEOM_edge>(TAG_ask_pointer_of_tag(edge))) return CAEGEOM_ERR_not_cae;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_SF_set_edge_density(zy_tag_t edge, ZY_SF_edge_density_t density) {
    ZY_TRACE("ZY_SF_set_edge_density");
    ZY_CHECK_INIT();
    SFOM_edge_density_t record{};
    if (density.density_type == 0)
        record = {0, 0, density.size, density.size};
    else if (density.density_type == 1)
        record = {1, density.number, 0, 0};
    else
        return ZY_ERR_ARG_1;
    // A density the mesher cannot follow is refused before it is kept.
    if (density.density_type == 0 ? !(std::isfinite(density.size) && density.size > 0) : density.number < 1)
        return SF_ERR_invalid_input;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (int rc = vemo_edge(edge)) return rc;
        if (!zy::at_level(zy::Level::Current)) {
            // The earlier form: two properties of the edge's mesh geometry.
            const tag_t g = SFOM_create_mesh_geometry(edge);
            SFOM_set_real_property(g, SFOM_edge_density_property,
                                   density.density_type == 0 ? density.size : static_cast<double>(density.number));
            SFOM_set_option_property(g, SFOM_edge_density_option_property,
                                     SFOM_edge_density_options[density.density_type]);
            return 0;
        }
        if (tag_t old = MESHCONTROL_locate_edge_density(edge)) SFEM_delete_edge_density(old);
        if (MESHCONTROL_locate_edge_density(edge)) return 0;
        SFEM_create_edge_density(edge, record);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_edge_density(zy_tag_t edge, ZY_SF_edge_density_t* density) {
    ZY_TRACE("ZY_SF_ask_edge_density");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(density != nullptr, 2);
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (int rc = vemo_edge(edge)) return rc;
        density->density_type = 5;
        density->size = 0.0;
        density->number = 0;
        SFOM_edge_density_t record{};
        if (SFEM_ask_edge_density_any(edge, &record)) {
            density->density_type = record.type == 0 ? 0 : 1;
            density->size = record.size;
            density->number = record.number;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_hpt_mg_parents(zy_tag_t hard_point, int* count, zy_tag_t** parents) {
    ZY_TRACE("ZY_SF_locate_hpt_mg_parents");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(parents != nullptr, 3);
    *count = 0;
    *parents = nullptr;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (hard_point == NULL_TAG) return SF_ERR_null_tag;
        if (!TAG_ask_pointer_of_tag(hard_point)) return CAEGEOM_ERR_not_cae;
        vemo_put(SFEM_HPT_ask_mgpnt_parents(hard_point), count, parents);
        return 0;
    }
    ZY_CATCH;
}
