// Meshes that need no surface or volume mesher: 0D meshes (a point mass at
// each point, CAE vertex or FE node given), 1D meshes (two-node elements
// along CAE edges and analysis curves), connection meshes (each node of a first set joined
// rigidly to the nearest node of a second) and weld meshes (points along a
// first set of edges, each joined to its projection on the faces of a
// second and a third set).  Their recipes are recipes of kind 0 (0D) and
// 1 (1D) of host/sf/recipe.h with their collector and packed mesh; ids
// come from the FE model's counters; nodes name the CAE vertex or edge
// they lie on, as the surface mesher's do.  See docs/host/sf.md, "0D and
// 1D meshes".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Neutral element types of these meshes (beside host/sf/mesh.h's).
enum SFOM_neutral_1d_types_t {
    SFOM_ELM_mass = 1,   // one node: a point mass
    SFOM_ELM_bar = 2,    // two nodes: a beam
    SFOM_ELM_rigid = 3,  // two nodes: a rigid link
    SFOM_ELM_gap = 4,    // two nodes: a gap
};

// --- 0D ---------------------------------------------------------------------------
// A 0D recipe of the FEM part for the objects (points, CAE vertices, FE
// nodes of the FEM part), the element descriptor's name, the neutral type
// and the two values kept as given.  No mesh yet.
tag_t SF0D_create_mesh_recipe(tag_t fem, const std::vector<tag_t>& objects, const std::string& descriptor,
                              int neutral_type, double real_parameter, int int_parameter);
// The mass of each element, and the distributed-mass setting (0: each
// element the mass; otherwise the mass shared out evenly).
void SF0D_update_mass_value_prop(tag_t recipe, double mass);
void SF0D_update_dist_mass_prop(tag_t recipe, int setting);
// Makes the mesh: 0, 1765008 when no object gives a place, 1765007 for a
// tag that is no 0D recipe.
int SF0D_update_mesh(tag_t recipe);
// The mass of each element of a 0D mesh (a recipe or its collector; false
// for another mesh).
bool SF0D_ask_element_mass(tag_t mesh, double* mass);

// --- 1D ---------------------------------------------------------------------------
// The 1D input record, fields in the host's order: the element type and
// descriptor, the density (by element size, `int_parm_1` 0; by number of
// elements per edge, 1: `int_parm_2`), the sets, the connection's two
// extra integers, and the weld's three sets.  `kind` 233 is a 1D or
// connection mesh, 1 a weld.
struct SF1D_input_parms_t {
    int element_type;
    tag_t descriptor;  // unused by this host: the name below counts
    tag_t collector;
    int int_parm_1;
    double real_parm_1;
    int int_parm_2;
    double real_parm_2;
    int fixed_1;  // 1
    int count_1;
    const tag_t* objects_1;
    int count_2;
    const tag_t* objects_2;
    int extra_1, extra_2;
    int weld_int;
    double weld_real;
    int weld_count_1;
    const tag_t* weld_objects_1;
    int weld_count_2;
    const tag_t* weld_objects_2;
    int weld_count_3;
    const tag_t* weld_objects_3;
    int kind;  // 233 1D or connection, 1 weld
    int fixed_0;
};
constexpr int SF1D_kind_line = 233;
constexpr int SF1D_kind_weld = 1;
// A 1D recipe of the work part's FEM part from the record (its element
// type decides: SFOM_ELM_rigid joins two sets, a weld record welds, any
// other meshes the lines of both sets: CAE edges and analysis curves,
// ABC_is_cae_curve; other objects are passed over).  `failure`: 0; 1 no
// line (no node) to mesh; 2 a line already carries a 1D mesh of that
// element type.
// 0 and a failure kind when none is made.
tag_t SF1D_create_mesh_recipe(const SF1D_input_parms_t& parms, const std::string& descriptor, int* failure);
// Makes the mesh: 0, or 1765010 (the recipe stays, marked for an update,
// with the mesh it had), among others when a line it names is gone: a
// mesh is never made on what is left.
int SF1D_update_mesh(tag_t recipe);
// The first element of a 1D mesh (its collector's or recipe's) along the
// geometry: the first whose two first nodes lie on it or on its vertices
// (the mesher puts an edge's end nodes on its vertices and makes its
// elements from its start).  False, with -1 each, when none does; `first`
// and `second` are indices into the mesh's nodes.
bool SF1D_first_element_along(tag_t mesh, tag_t geometry, int* first, int* second);

// --- Contact (gap) meshes ----------------------------------------------------------
// Gap elements between facing places of two CAE faces: each node of the
// FEM part's meshes on the source face (its edges and vertices included)
// joined to its projection on the target face, within the gap (at most 0:
// any distance).  The recipe (kind 1, element type SFOM_ELM_gap) keeps the
// faces and the gap; the orientation vector (0: none) goes to its
// collector.  0 and the recipe in `mesh`, with the number of elements in
// `count`; SF_ERR_invalid_input (1765011) when a region is no CAE face;
// 1765010 when no place faces the target within the gap (the recipe
// stays, with no mesh).
int SFCONT_create_mesh(tag_t source, tag_t target, double gap, const std::string& descriptor, tag_t orientation,
                       tag_t* mesh, int* count);
