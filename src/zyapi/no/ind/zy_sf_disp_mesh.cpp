// User result display: display meshes of a program's own nodes and
// elements in the result part of the work part, coloured by its values
// and deformed by its displacements (host/sf/disp_mesh.h).  The same
// exports at every level.
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "host/assy/structure.h"
#include "host/display/display.h"
#include "host/part/part.h"
#include "host/sf/disp_mesh.h"
#include "host/sf/recipe.h"
#include "host/sf/sf.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_sf_disp_mesh.h"

namespace {

using TRX::CaeFem::INode;
using TRX::CaeFem::TransMeshDisplay;
using TRX::CaeFem::ZyTransMesh;

tag_t disp_mesh_result_part() {
    const tag_t work = CONTEXT_ask_work_part();
    return work ? PART_ask_rm_part_of_part(work) : NULL_TAG;
}

// Sets the displacement of every node of the mesh's elements whose label
// the caller gave (the first displacement given for a label counts; a
// node shared by several elements is set once per element, with the same
// value).
void ZY_SF__apply_node_deltas(const double* deltas, const int* labels, const ZyTransMesh& mesh, int count,
                              TRX::CaeFemDisp::NodeDeformDecor& decorator) {
    if (count < 1 || !deltas || !labels) return;
    std::unordered_map<int, int> table;
    table.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) table.emplace(labels[i], i);  // a label present keeps its first
    const TRX::CaeFem::TransMeshData& data = *mesh.data;
    const size_t npe = static_cast<size_t>(data.nodes_per_element);
    for (size_t e = 0; e < mesh.elements.size(); ++e)
        for (size_t k = 0; k < npe; ++k) {
            const int node = data.connectivity[e * npe + k];
            auto it = table.find(data.node_labels[static_cast<size_t>(node)]);
            if (it != table.end()) decorator.SetNodeDelta(node, deltas + 3 * static_cast<size_t>(it->second));
        }
}

}  // namespace

ZY_API(cpe) int ZY_SF_create_disp_mesh(const ZY_SF_disp_mesh_t* data, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_disp_mesh");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(mesh != nullptr, 2);
    ZY_TRY {
        tag_t made = NULL_TAG;
        if (const int rc = SFOM_TRANS_create(disp_mesh_result_part(), *data, &made)) return rc;
        *mesh = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_disp_mesh(ZY_SF_disp_mesh_t* data) {
    ZY_TRACE("ZY_SF_free_disp_mesh");
    ZY_CHECK_INIT();
    if (!data) return 0;
    ZY_TRY {
        SFOM_TRANS_free_disp_mesh(data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_delete_disp_mesh(int count, const zy_tag_t* meshes) {
    ZY_TRACE("ZY_SF_delete_disp_mesh");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(meshes != nullptr, 2);
    ZY_TRY {
        std::set<tag_t> parts;
        for (int i = 0; i < count; ++i)
            if (const auto* m = OM_cast<ZyTransMesh>(TAG_ask_pointer_of_tag(meshes[i]))) {
                parts.insert(m->OwningPart());
                UPDATE_log_entity_to_delete(meshes[i]);
            }
        UPDATE_do_update();
        for (tag_t part : parts) SFOM_TRANS_meshes_of_part(part);  // takes the deleted meshes' pieces
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_display_mesh(zy_tag_t object) {
    ZY_TRACE("ZY_SF_display_mesh");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        tag_t display = NULL_TAG;
        if (const auto* m = OM_cast<TRX::CaeFem::TransMesh>(o))
            display = m->display;
        else if (OM_cast<TransMeshDisplay>(o) || OM_cast<TRX::CaeFem::ElemCollector>(o))
            display = object;
        if (display && TAG_ask_pointer_of_tag(display)) DSS_REGEN_regen_object(display);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_elem_node_results(const ZY_SF_elem_node_results_t* results) {
    ZY_TRACE("ZY_SF_set_elem_node_results");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(results != nullptr && results->object != NULL_TAG, 1);
    ZY_TRY { return SFOM_TRANS_set_colors(results->object, *results); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_elem_node_results(zy_tag_t object, ZY_SF_elem_node_results_t* results) {
    ZY_TRACE("ZY_SF_ask_elem_node_results");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(results != nullptr, 2);
    ZY_TRY {
        // The host's record comes with the values the mesh's colour
        // decorator shows, element node by element node (0 without one).
        ElemDecor_InitResults(object, results);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_elem_node_results(ZY_SF_elem_node_results_t* results) {
    ZY_TRACE("ZY_SF_free_elem_node_results");
    ZY_CHECK_INIT();
    if (!results) return 0;
    ZY_TRY {
        ElemDecor_FreeResults(results);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_nodes_delta_by_id(zy_tag_t mesh, int count, const int* labels, const double* deltas) {
    ZY_TRACE("ZY_SF_set_nodes_delta_by_id");
    ZY_CHECK_INIT();
    ZY_TRY {
        const ZyTransMesh* m = SFOM_TRANS_mesh_of(mesh);
        if (!m) return 0;
        if (count > 0 && deltas)
            for (size_t i = 0; i < 3 * static_cast<size_t>(count); ++i)
                if (!std::isfinite(deltas[i])) return SF_ERR_invalid_input;
        ZY_SF__apply_node_deltas(deltas, labels, *m, count, SFOM_TRANS_new_deform_decor(mesh));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_node_delta(zy_tag_t node, double delta[3]) {
    ZY_TRACE("ZY_SF_ask_node_delta");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(node != NULL_TAG, 1);
    ZY_CHECK_ARG(delta != nullptr, 2);
    delta[0] = delta[1] = delta[2] = 0.0;
    ZY_TRY {
        const auto* n = OM_cast<INode>(TAG_ask_pointer_of_tag(node));
        const ZyTransMesh* m = n ? SFOM_TRANS_mesh_of(n->mesh) : nullptr;
        const TransMeshDisplay* display = m ? SFOM_TRANS_display_of(*m) : nullptr;
        const auto* decor = display ? SFOM_TRANS_deform_decor(*display) : nullptr;
        if (decor && decor->Knows(n->index))
            for (int i = 0; i < 3; ++i) delta[i] = decor->deltas[3 * static_cast<size_t>(n->index) + i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_get_extreme_values(double* largest, double* smallest) {
    ZY_TRACE("ZY_SF_get_extreme_values");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(largest != nullptr, 1);
    ZY_CHECK_ARG(smallest != nullptr, 2);
    ZY_TRY {
        double high = -1e19, low = 1e19;
        bool found = false;
        if (const tag_t part = disp_mesh_result_part())
            for (tag_t t : SFOM_TRANS_meshes_of_part(part)) {
                const TransMeshDisplay* display = SFOM_TRANS_display_of(*SFOM_TRANS_mesh_of(t));
                const auto* decor = display ? SFOM_TRANS_color_decor(*display) : nullptr;
                if (!decor || !decor->any) continue;
                found = true;
                if (decor->largest > high) high = decor->largest;
                if (decor->smallest < low) low = decor->smallest;
            }
        *largest = found ? high : 0.0;
        *smallest = found ? low : 0.0;
        return 0;
    }
    ZY_CATCH;
}
