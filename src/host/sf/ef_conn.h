// Edge-face connections: a mesh of two-node elements (neutral type 22)
// joining each node of the meshes on a CAE edge to its projection on the
// meshes of a CAE face.  See docs/host/sf.md, "Edge-face connections".
#pragma once
#include "host/om/om.h"

constexpr int SFOM_ELM_ef_conn = 22;
constexpr int SFCONN_EF_recipe_kind = 1;

// The host's connection information, word by word as the interface fills
// it: 0; the neutral type; the element descriptor (0: none); the option
// (0: the closest point of the face's mesh, the only kind); the search
// distance (at most 0: any); the edge, the face, the edge's mesh and the
// face's mesh (0: every mesh of the FEM part on it), a reserved word; 2; 0.
struct SFCONN_EF_info_t {
    int word_0;
    int neutral_type;
    tag_t descriptor;
    int option;
    double distance;
    int values[5];
    int word_11;
    int word_12;
};
// The descriptor of the language (SFLANG_current_language: the FEM part's
// current one) for the connection type (0: the language has none).
tag_t SFOM_LANG_ask_ef_conn_elm_desc(const char* language, int neutral_type);
// A connection recipe of the work part's FEM part: 0 when the edge is no
// CAE edge, the face no CAE face, or a mesh given is no mesh.
tag_t SFCONN_EF_create_mesh_recipe(int* neutral_type, const SFCONN_EF_info_t& info);
// Makes its mesh: 0, or 1765010 when no node of the edge's meshes has a
// projection on the face's meshes within the distance (the recipe stays,
// with no mesh).
int SFCONN_EF_update_mesh(tag_t recipe);
