// How a mesh is displayed (its display settings, kept with the mesh for a
// display to read), transformed meshes of the test surface, the shell
// thickness of 2D meshes and the finite-element information listing.  See
// docs/host/sf.md, "Mesh visuals, shell thickness and listings".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

// The rendering mesh of a mesh is its element collector: it keeps the
// display settings as its extra "visuals" (saved, undone).  A transformed
// mesh (TRX::CaeFem::TransMesh) is a copy of a mesh placed elsewhere for
// display; the interface's kind (ZyTransMesh) has two one-byte settings and
// a real one.  The test surface makes transformed meshes of a mesh; the
// display meshes of user results (host/sf/disp_mesh.h) are ZyTransMeshes
// of their own nodes and elements (`data`), with a display.
namespace TRX {
namespace CaeFem {
struct TransMeshData;
class TransMesh : public OM::Object {
    TRX_OM_CLASS(TransMesh, OM::Object)
public:
    tag_t mesh = 0;     // the recipe it shows
    tag_t display = 0;  // its TransMeshDisplay (display meshes)
};
class ZyTransMesh : public TransMesh {
    TRX_OM_CLASS(ZyTransMesh, TransMesh)
public:
    unsigned char flag_1 = 0, flag_2 = 0;
    double value = 0;  // a display mesh's deformation scale
    // A display mesh's nodes and elements (null for a transformed mesh),
    // and its INode and TransElement tags in order.
    std::shared_ptr<const TransMeshData> data;
    std::vector<tag_t> nodes, elements;
    double DeformScale() const { return value; }
};
}  // namespace CaeFem
}  // namespace TRX
tag_t SF_TEST_create_trans_mesh(tag_t mesh, bool interface_kind);

// The rendering mesh of a mesh (a recipe or collector; a transformed mesh's
// mesh; else the first mesh SFOM_locate_mesh finds on the object): 0 when
// none.
tag_t SFMESH_VIS_rendering_mesh(tag_t object);
// The visualisation object of a rendering mesh: 0 with it, or 1105004.
int SFMESH_VIS_ask_mesh_vis_obj(tag_t rendering, tag_t* vis);
// The seven settings.  Values: colour 1 to 216, shade edge colour 0 to 216,
// shrink percent 0 to 100, normals 0 or 1, normals colour 1 to 216, edge
// visibility 0 or 1, display text 0 or 1; another value gives 1765011 and
// changes nothing.  Defaults 108, 0, 100, 0, 186, 1, 0.
int SFMESH_VIS_ask_color(tag_t vis, int* v);
int SFMESH_VIS_ask_shade_edge_color(tag_t vis, int* v);
int SFMESH_VIS_ask_shrink_percent(tag_t vis, int* v);
int SFMESH_VIS_ask_normals(tag_t vis, int* v);
int SFMESH_VIS_ask_normals_color(tag_t vis, int* v);
int SFMESH_VIS_ask_edge_visibility(tag_t vis, int* v);
int SFMESH_VIS_ask_disp_text(tag_t vis, int* v);
int SFMESH_VIS_set_color(tag_t vis, int v);
int SFMESH_VIS_set_shade_edge_color(tag_t vis, int v);
int SFMESH_VIS_set_shrink_percent(tag_t vis, int v);
int SFMESH_VIS_set_normals(tag_t vis, int v);
int SFMESH_VIS_set_normals_color(tag_t vis, int v);
int SFMESH_VIS_set_edge_visibility(tag_t vis, int v);
int SFMESH_VIS_set_disp_text(tag_t vis, int v);

// The host's text preprocessing: blanks (spaces, tabs) at either end go.
void SFSEC_preprocess_buffer(std::string* text);
// The shell thickness of a mesh recipe (2D recipes only: false for
// others): the property "Thickness" ("element thickness") set to `value`,
// driven by the work part's expression when `text` names one.
bool SFEM_set_shell_thickness(tag_t recipe, const std::string& text, double value);

// The information listing of one type (0 meshes, 1 loads, 2 solutions, 3
// steps, 4 constraints, 5 materials, 6 sections, 7 mesh mating conditions,
// 8 model summary, 10 solutions and steps, 11 simulation summary) over the
// objects given (none: all of that kind): false for another type.  The
// text is documented in docs/host/sf.md.
bool SF_info_listing(int type, const std::vector<tag_t>& objects, std::string* text);
