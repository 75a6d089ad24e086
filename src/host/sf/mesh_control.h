// Mesh controls of a FEM part: edge densities (how finely the mesher
// divides an edge), the mesh geometry's named properties (the form an edge
// density took before density objects existed), and mesh points (the hard
// points a surface mesh was asked to have nodes at).  All are objects of
// the FEM part, stored with it.  The surface mesher honours all three
// (host/sf/mesh.cpp).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/om/om.h"

// The host's edge density: type 0 by element size (`size`, also in
// `size2`), type 1 by number of elements.
struct SFOM_edge_density_t {
    int type;
    int number;
    double size;
    double size2;
};

namespace TRX {
namespace CaeMesh {
class EdgeDensity : public OM::Object {
    TRX_OM_CLASS(EdgeDensity, OM::Object)
public:
    tag_t edge = 0;  // a CAE edge
    SFOM_edge_density_t data{0, 0, 0, 0};
    uint64_t edge_pid = 0;  // while loading
};
// A hard point of a surface mesh: where a node must be, and the CAE face or
// edge it lies on.
class MeshPoint : public OM::Object {
    TRX_OM_CLASS(MeshPoint, OM::Object)
public:
    double xyz[3] = {0, 0, 0};
    tag_t parent = 0;  // a CAE face or edge
    tag_t point = 0;   // the point it was made for (0 when gone)
    uint64_t pids[2] = {0, 0};  // while loading
};
}  // namespace CaeMesh
namespace CaeFem {
// Named properties of the mesh geometry of one CAE object: real values
// (kind 2) and options (kind 4).
class MeshGeometry : public OM::Object {
    TRX_OM_CLASS(MeshGeometry, OM::Object)
public:
    tag_t geometry = 0;
    std::map<std::string, double> reals;
    std::map<std::string, std::string> options;
    uint64_t geometry_pid = 0;  // while loading
};
}  // namespace CaeFem
}  // namespace TRX

// Property kinds of the mesh geometry.
constexpr int SFOM_property_real = 2;
constexpr int SFOM_property_option = 4;

// The edge density of a CAE edge (0 when none); its record (false for a
// tag that is no density).
tag_t MESHCONTROL_locate_edge_density(tag_t edge);
bool MESHCONTROL_ask_edge_density(tag_t density, SFOM_edge_density_t* out);
// A new density of a CAE edge; the meshes on the edge's faces are marked
// for update.  Deleting one marks them too.
tag_t SFEM_create_edge_density(tag_t edge, const SFOM_edge_density_t& data);
void SFEM_delete_edge_density(tag_t density);

// The mesh geometry of a CAE object (0 when it has none), made on demand.
tag_t SFOM_locate_mesh_geometry(tag_t geometry);
tag_t SFOM_create_mesh_geometry(tag_t geometry);
// Sets a property (adds it when the geometry has none of that name) and
// marks the meshes on the object's faces for update; asks one (false when
// the geometry has none of that name).
void SFOM_set_real_property(tag_t mesh_geometry, const std::string& name, double value);
void SFOM_set_option_property(tag_t mesh_geometry, const std::string& name, const std::string& option);
bool SFOM_ask_real_property(tag_t mesh_geometry, const std::string& name, double* value);
bool SFOM_ask_option_property(tag_t mesh_geometry, const std::string& name, std::string* option);

// The names the earlier form of an edge density uses.
extern const char* const SFOM_edge_density_property;         // "Edge Density"
extern const char* const SFOM_edge_density_option_property;  // "edge density option"
extern const char* const SFOM_edge_density_options[4];        // "Edge Density Size", ...

// The density a CAE edge has in either form: its record, or false.
bool SFEM_ask_edge_density_any(tag_t edge, SFOM_edge_density_t* out);
// The longest mesh side the density of an edge allows (0: none; type 1:
// the edge's length over the number).
double SFEM_edge_side_limit(tag_t edge);

// How near a face or edge a hard point must lie to be on it.
double SFEM_HPT_tolerance();
// A mesh point for `point` (a point of the FEM part) on the CAE face or
// edge `parent`, at `xyz`.
tag_t SFEM_HPT_create_meshpoint(tag_t point, tag_t parent, const double xyz[3]);
// A hard point of its own on the CAE face or edge `parent`, at `xyz`: a
// mesh point that stands for itself (its point is its parent), which
// every surface mesh of the parent's faces honours.
tag_t SFEM_HPT_create_meshpoint_on_geometry(tag_t parent, const double xyz[3]);
// The parents of a hard point: a mesh point's face or edge; for a point,
// those of the mesh points made for it (in creation order, each once).
std::vector<tag_t> SFEM_HPT_ask_mgpnt_parents(tag_t hard_point);
