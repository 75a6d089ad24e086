// Mesh validation: six lists of what is wrong with meshes, each entry an
// object and a detail.  See docs/host/sf.md, "Partition and mesh
// validation".
#pragma once
#include <vector>

#include "host/om/om.h"

// One entry: the object and its detail, as two 32-bit words.
struct SF_MSHVLD_error_t {
    tag_t object;
    int detail;
};
// A list as the host keeps it: a chain of nodes, each with its entry (a
// node may hold none).
struct SF_MSHVLD_node_t {
    SF_MSHVLD_error_t* data;
    SF_MSHVLD_node_t* next;
};
struct SF_MSHVLD_list_t {
    int count;
    SF_MSHVLD_node_t* head;
};
// The six lists, in order:
//   0 free shell edges: a side of a 2D element no other element of its mesh
//     has (the element; the side's index in its type's side order);
//   1 coincident nodes: a node within 0.0001 of an earlier node of the
//     meshes (the node; the earlier node);
//   2 duplicate elements: an element with the same corner nodes as an
//     earlier element of its mesh (the element; the earlier element);
//   3 inverted elements: a corner Jacobian below 0 (the element; its id);
//   4 elements without geometry: no node of the element lies on CAE
//     geometry (the element; its number of nodes);
//   5 unmeshed faces: a face a surface mesh was asked for on which no node
//     of it lies (the face; the mesh).
constexpr int SF_MSHVLD_num_lists = 6;
struct SF_MSHVLD_mesh_error_container_s {
    SF_MSHVLD_list_t lists[SF_MSHVLD_num_lists];
};
void SF_MSHVLD_init_mesh_error_container(SF_MSHVLD_mesh_error_container_s* container);
// Validates meshes (recipes or collectors; none: every mesh of the work
// part's FEM part) into the lists the option word chooses (bit i for list
// i; 0 all).  Raises 1765052 for an object that is no mesh.
void SF_MSHVLD_validate_meshes(const tag_t* meshes, int n_meshes, int option,
                               SF_MSHVLD_mesh_error_container_s* container);
void SF_MSHVLD_clean_mesh_error_container(SF_MSHVLD_mesh_error_container_s* container);

// The host's chains.
SF_MSHVLD_node_t* LL_PTR_head(const SF_MSHVLD_list_t& list);
void* LL_PTR_data(const SF_MSHVLD_node_t* node);
SF_MSHVLD_node_t* LL_PTR_next(const SF_MSHVLD_node_t* node);
