// Display meshes of user results (docs/host/sf.md, "Display meshes").
//
// A display mesh (`TRX::CaeFem::ZyTransMesh`) is made from a program's own
// nodes and elements and lives in the result part of a part (the part
// itself) as a transient object: tagged while the part is open, never
// saved, outside undo, gone with the part.  Its nodes (`INode`) and
// elements (`TransElement`), its display (`TransMeshDisplay`) and the
// display's decorators are transient objects of the same part.  The
// display holds at most one element decorator, a colour by element node
// (`ColorByElNodeDecor`: a value per element node), and one node
// decorator, a deformation (`NodeDeformDecor`: a displacement per node).
// The service keeps a process-wide table of the display meshes of each
// part (reset with the host); a mesh deleted takes its nodes, elements,
// display and decorators with it at the next walk of the table.
#pragma once
#include <memory>
#include <vector>

#include "host/om/om.h"
#include "host/sf/mesh_vis.h"
#include "zy_sf_disp_mesh.h"

namespace TRX {
namespace CaeFem {
struct TransMeshData {
    int dimension = 0, element_type = 0, nodes_per_element = 0;
    std::vector<double> coordinates;   // three per node
    std::vector<int> node_labels, element_labels;
    std::vector<int> connectivity;     // node indices, nodes_per_element per element
    std::vector<tag_t> element_nodes;  // the node (INode) of each connectivity entry
};
class INode : public OM::Object {
    TRX_OM_CLASS(INode, OM::Object)
public:
    tag_t mesh = 0;
    int index = 0;
};
class TransElement : public OM::Object {
    TRX_OM_CLASS(TransElement, OM::Object)
public:
    tag_t mesh = 0;
    int index = 0;
};
class TransMeshDisplay : public OM::Object {
    TRX_OM_CLASS(TransMeshDisplay, OM::Object)
public:
    tag_t mesh = 0;
    tag_t element_decorator = 0, node_decorator = 0;
};
}  // namespace CaeFem
namespace CaeFemDisp {
class ColorByElNodeDecor : public OM::Object {
    TRX_OM_CLASS(ColorByElNodeDecor, OM::Object)
public:
    tag_t mesh = 0;
    double scale = 1.0;
    std::vector<double> values;  // per element node slot (element * nodes per element + k); 0 where none given
    double smallest = 0, largest = 0;
    bool any = false;
    double AskValue(int element, int k, int nodes_per_element) const {
        const size_t slot = static_cast<size_t>(element) * static_cast<size_t>(nodes_per_element) + static_cast<size_t>(k);
        return slot < values.size() ? values[slot] : 0.0;
    }
};
class NodeDeformDecor : public OM::Object {
    TRX_OM_CLASS(NodeDeformDecor, OM::Object)
public:
    tag_t mesh = 0;
    double scale = 1.0;
    std::vector<double> deltas;        // three per node
    std::vector<unsigned char> known;  // per node
    bool Knows(int node) const { return node >= 0 && static_cast<size_t>(node) < known.size() && known[node]; }
    void SetNodeDelta(int node, const double d[3]) {
        known[node] = 1;
        for (int i = 0; i < 3; ++i) deltas[3 * static_cast<size_t>(node) + i] = d[i];
    }
};
}  // namespace CaeFemDisp
}  // namespace TRX

// Element type of a display mesh of that dimension and nodes per element
// (the table of include/zy_sf_disp_mesh.h); 0 for a dimension outside 0-3.
int SFOM_TRANS_element_type(int dimension, int nodes_per_element);
// Checks the record (SF_ERR_invalid_input for what it refuses, 1 for the
// dimension) and makes the display mesh with its nodes, elements and
// display in `part`: 0 and its tag, or the code and nothing made.
int SFOM_TRANS_create(tag_t part, const ZY_SF_disp_mesh_t& data, tag_t* mesh);
// The display mesh of a tag: null for a tag that names no live display
// mesh (a transformed mesh of the test surface is none).
TRX::CaeFem::ZyTransMesh* SFOM_TRANS_mesh_of(tag_t tag);
// The live display meshes of a part in the order made (dead ones and their
// pieces are removed from the store on the way).
std::vector<tag_t> SFOM_TRANS_meshes_of_part(tag_t part);
// Frees the record's arrays that are host blocks and clears them.
void SFOM_TRANS_free_disp_mesh(ZY_SF_disp_mesh_t* data);
// The display's decorators (null until the setters below first make them).
TRX::CaeFem::TransMeshDisplay* SFOM_TRANS_display_of(const TRX::CaeFem::ZyTransMesh& mesh);
TRX::CaeFemDisp::ColorByElNodeDecor* SFOM_TRANS_color_decor(const TRX::CaeFem::TransMeshDisplay& display);
TRX::CaeFemDisp::NodeDeformDecor* SFOM_TRANS_deform_decor(const TRX::CaeFem::TransMeshDisplay& display);
// Colours the mesh by the record's values, replacing its colours whole
// (what the record does not give is 0): every element and node tag must be
// the mesh's, every value finite, else SF_ERR_invalid_input and the colours
// as they were.  The display's colour decorator is updated in place (its
// tag kept) when it has one; the first set makes it
// (ColorByElNodeDecorFactory::Object).
int SFOM_TRANS_set_colors(tag_t mesh, const ZY_SF_elem_node_results_t& results);
// The mesh's deformation decorator, emptied (NodeDeformDecorFactory::Empty
// the first time; after that the same decorator, emptied in place).
TRX::CaeFemDisp::NodeDeformDecor& SFOM_TRANS_new_deform_decor(tag_t mesh);
// Prepares the record from a display mesh: its elements, their node
// counts, nodes and zero values, in host memory (element nodes and values
// each one block in element order, the rows pointing into it).  Raises the deleted-tag and
// bad-object failures for other tags.
void ElemDecor_InitResults(tag_t object, ZY_SF_elem_node_results_t* results);
// Frees the record's arrays that are host blocks and clears them.
void ElemDecor_FreeResults(ZY_SF_elem_node_results_t* results);
// The colour band of a value under the work part's first legend (its
// range cut into its number of colours): -1 when the part has no legend.
int SFOM_TRANS_band_of_value(tag_t part, double value);
