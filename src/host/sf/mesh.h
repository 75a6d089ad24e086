// Meshes of FEM parts: what a mesh recipe makes and its element collector
// holds, the nodes and elements as tagged objects, ids and their index.
//
// A collector's mesh (MeshData) is packed arrays: per node its id, its
// coordinates and the CAE geometry it lies on (a vertex, edge or face; 0
// for none), per element its id and its nodes (`nodes_per_element` each;
// one element type per collector).  It is immutable: a new mesh is new
// data, so undo snapshots share it.  Nodes and elements are transient
// tagged objects of the FEM part made on demand, as topology's faces are;
// a node or element object whose collector has another mesh now answers
// nothing.  Ids persist with the mesh; the FEM part's FE model counts
// them (host/sflang/sflang.h).  See
// docs/host/sf.md, "Meshes".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/sf/recipe.h"

constexpr int SFEM_node_type = 184;
constexpr int SFEM_element_type = 185;

// Neutral element types.
enum SFOM_neutral_elm_types_t {
    SFOM_ELM_quad4 = 9,
    SFOM_ELM_tri3 = 10,
    SFOM_ELM_quad8 = 11,
    SFOM_ELM_tri6 = 12,
    SFOM_ELM_tet4 = 13,
    SFOM_ELM_tet10 = 14,
    SFOM_ELM_hex8 = 15,
};
// The number of nodes of a neutral element type (0 for another value) and
// its dimension (0 to 3, with the 0D and 1D types of host/sf/mesh_1d.h; 4
// for another value).
int SFOM_nodes_of_type(int type);
int SFOM_dimension_of_type(int type);
// The corner nodes of a neutral element type (they come first in an
// element's node list), and its sides: the positions of their end nodes
// and of their midside node (-1 for none) in the node list.
int SFOM_corners_of_type(int type);
struct SFOM_element_side {
    int first, second, mid;
};
std::vector<SFOM_element_side> SFOM_sides_of_type(int type);

// Codes.
constexpr int SF_ERR_recipe_not_found = 1765007;
constexpr int SF_ERR_no_geometry = 1765008;
constexpr int SF_ERR_already_meshed = 1765009;
constexpr int SF_ERR_orientation_failed = 1765020;  // "Failed to create section orientation"
constexpr int SF_ERR_not_solid_face = 1765021;      // "Not a solid face"
constexpr int SF_ERR_no_csys_info = 1765055;        // "Insufficient info to create csys"
constexpr int SF_ERR_update_failure = 1765010;
constexpr int SF_ERR_bad_mesh_data = 1765012;
constexpr int SF_ERR_null_tag = 1765043;
constexpr int SF_ERR_not_fem_object = 1765139;

namespace TRX {
namespace CaeFem {
struct MeshData {
    int element_type = 0;
    int nodes_per_element = 0;
    std::vector<int> node_ids;
    std::vector<double> xyz;
    std::vector<tag_t> node_geometry;
    std::vector<int> element_ids;
    std::vector<int> element_nodes;  // indices into the nodes
    std::vector<uint64_t> geometry_pids;  // while loading
    size_t node_count() const { return node_ids.size(); }
    size_t element_count() const { return element_ids.size(); }
};
class FeNode : public OM::Object {
    TRX_OM_CLASS(FeNode, OM::Object)
public:
    int EntityType() const override { return SFEM_node_type; }
    tag_t collector = 0;
    std::shared_ptr<const MeshData> mesh;
    int index = 0;
};
class FeElement : public OM::Object {
    TRX_OM_CLASS(FeElement, OM::Object)
public:
    int EntityType() const override { return SFEM_element_type; }
    tag_t collector = 0;
    std::shared_ptr<const MeshData> mesh;
    int index = 0;
};
}  // namespace CaeFem
}  // namespace TRX

// A recipe and its collector for a new mesh of a FEM part: geometry (CAE
// faces for kind 2; CAE solid bodies for kind 3 with tetrahedra; the
// source and opposite faces of a prismatic body for kind 3 with
// hexahedra), hard points, the element type, size and midnode option, and
// the host data as given.  No mesh yet (SFEM_update_mesh).
tag_t SFEM_create_mesh_recipe(tag_t fem, int kind, int element_type, double size, int midnode,
                              const std::string& parameters, const std::vector<tag_t>& geometry,
                              const std::vector<tag_t>& hard_points);
// Makes the mesh of a recipe again: 0, or a code (the recipe and its
// collector stay, with no mesh).
int SFEM_update_mesh(tag_t recipe);
// Removes a recipe and its collector.
void SFOM_remove_mesh_recipe(tag_t recipe);

// The recipe of a mesh argument: a recipe itself, or a collector's; 0 when
// none.  The collector of a mesh argument (the collector rule: a collector
// itself, a recipe's; 0 for anything else).
tag_t SFOM_recipe_of(tag_t mesh);
TRX::CaeFem::ElemCollector* SFOM_collector_of(tag_t mesh);
// The recipes of a FEM part in creation order.
std::vector<tag_t> SFOM_ask_mesh_recipes(tag_t fem);
// The recipes whose geometry holds `geometry` (a CAE face or body; 0: all
// of the work part's FEM) and whose dimension is `dimension` (4: any).
std::vector<tag_t> SFOM_locate_mesh(tag_t geometry, int dimension);

// The geometry a recipe stands on, by usage: 2 the geometry meshed, 3 the
// faces and edges of its hard points, 4 the face a dependency or swept
// mesh copies or sweeps; 0 all of these (each once).
std::vector<tag_t> SFOM_locate_geometry_and_usages(tag_t recipe, int usage);

// Node and element objects of a collector's mesh (made on demand).
tag_t SFOM_node_tag(const TRX::CaeFem::ElemCollector& c, int index);
tag_t SFOM_element_tag(const TRX::CaeFem::ElemCollector& c, int index);
// A node or element object that still answers its mesh; raises 1765052
// for a tag of another class, 1765074 when its collector has another mesh.
const TRX::CaeFem::FeNode& SFOM_ask_node(tag_t node);
const TRX::CaeFem::FeElement& SFOM_ask_element(tag_t element);

// Node filters for the iteration over a FEM part's nodes: whether a node
// (of a collector, by index) passes, and a copy of the filter.
namespace TRX {
namespace CaeFem {
class INodeFilter {
public:
    virtual ~INodeFilter() = default;
    virtual bool Pass(const ElemCollector& collector, int index) const = 0;
    virtual INodeFilter* clone() const = 0;
};
// The nodes some element of one collector uses.
class NodeUsedByECFilter : public INodeFilter {
public:
    explicit NodeUsedByECFilter(tag_t collector) : collector_(collector) {}
    bool Pass(const ElemCollector& collector, int index) const override;
    INodeFilter* clone() const override { return new NodeUsedByECFilter(*this); }

private:
    tag_t collector_;
};
}  // namespace CaeFem
}  // namespace TRX
// The nodes of a FEM part's meshes that pass the filter (all for none), in
// the order of the meshes and their nodes.
std::vector<tag_t> SFOM_iterate_nodes(tag_t fem, const TRX::CaeFem::INodeFilter* filter);

// Ids: located through an index per FEM part (made at the first search
// after a change of the part); the nodes (elements) with those ids, in the
// order asked, unknown ids left out.
std::vector<tag_t> SFOM_locate_nodes_by_id(tag_t fem, const std::vector<int>& ids);
std::vector<tag_t> SFOM_locate_elements_by_id(tag_t fem, const std::vector<int>& ids);
// The next ids the FEM part hands out.
void SFUTIL_reset_node_id(tag_t fem, int value);
void SFUTIL_reset_element_id(tag_t fem, int value);
// The nodes that lie on a CAE geometry object (a vertex, edge or face;
// `switch_` 1 or 2 also take the nodes on a face's edges and vertices).
std::vector<tag_t> SFOM_locate_nodes_on_geometry(tag_t geometry, int switch_);

// The automatic element size of CAE faces or bodies: a twentieth of the
// diagonal of their combined box, to three significant digits, at least
// `tiny`.
double SF_calc_auto_esize(const std::vector<tag_t>& objects, double tiny);
// The same rule for a box (minima, maxima).
double SF_auto_esize_of_box(const double lo[3], const double hi[3], double tiny);
// The tiny edge tolerance of the meshing preferences.
double SF_MESH_PREF_ask_tiny_edge_tolerance(tag_t part);

// The payload of a collector's mesh (recipe.cpp stores collectors): put,
// get (counts checked against the payload; PART_STORE::Refused with the
// part store's "corrupt" otherwise) and the geometry references resolved.
namespace PART_STORE {
class Writer;
class Reader;
class PidMap;
}  // namespace PART_STORE
void SFEM__put_mesh(PART_STORE::Writer& out, const TRX::CaeFem::MeshData& mesh);
std::shared_ptr<const TRX::CaeFem::MeshData> SFEM__get_mesh(PART_STORE::Reader& in);
std::shared_ptr<const TRX::CaeFem::MeshData> SFEM__resolve_mesh(const TRX::CaeFem::MeshData& mesh,
                                                                const PART_STORE::PidMap& pids);

// The surface mesher's data record, in the host's field order (what the
// fields mean beyond the size and the midnode option is the mesher's; the
// record is kept with the recipe as given).
struct SFQVSM_mesh_data_t {
    int int_parm_7;
    double element_size;
    int fixed_1;  // 1
    double real_parm_1;
    double real_parm_4;
    int midnode;  // 0, 1 or 2
    double real_parm_3;
    int int_parm_5;
    int int_parm_1;
    int int_parm_2;
    int int_parm_4;
    double real_parm_2;
    int fixed_13;  // 0
    int int_parm_6;
    int int_parm_3;
    int fixed_16, fixed_17, fixed_18;  // 0
    double abs_real_1;
    int abs_int_1;
    double abs_real_2;
    int fillet_check;
    int fillet_int_1;
    int fillet_int_2;
    double fillet_real_1;
    double fillet_real_2;
    int fixed_27;     // 0
    int fixed_28;     // 6
    double fixed_29;  // 0.0
};
// The volume mesher's data record, in the host's field order (kept with
// the recipe as given; the mesher reads the size and the midnode option).
struct SFQVVM_mesh_data_t {
    double element_size;
    double real_parm_2;
    int midnode;  // 0, 1 or 2
    int mesher_option;
    double real_parm_1;
    int int_parm_1, int_parm_2, int_parm_3, int_parm_4, int_parm_5;
    int fixed_11, fixed_12;  // 0
    double abs_real_1;
    int fixed_14;  // 0
    double abs_real_2;
    int fillet_check;
    int fillet_int_1;
    int fillet_int_2;
    double fillet_real_1;
    double fillet_real_2;
    int fixed_21;     // 0
    int fixed_22;     // 6
    double fixed_23;  // 0.0
};
// As SFQVSM_validate_mesh_params, for volume meshes.
int SFQVVM_validate_mesh_params(const SFQVVM_mesh_data_t& data);
// The record a volume recipe was made with (false for another recipe).
bool SFQVVM_ask_mesh_parms(tag_t recipe, SFQVVM_mesh_data_t* data);

// 0, or the code of the first value the mesher refuses: 1765104 for an
// element size below the tiny edge tolerance (or not finite), 1765106 for
// a midnode option outside 0 to 2.
int SFQVSM_validate_mesh_params(const SFQVSM_mesh_data_t& data);
// The record a surface recipe was made with (false for another recipe).
bool SFQVSM_ask_mesh_parms(tag_t recipe, SFQVSM_mesh_data_t* data);
