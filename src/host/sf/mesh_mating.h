// Mesh mating conditions: two CAE faces of different bodies of a FEM part
// (the source and the target region) whose meshes are tied, glued (mode
// 0) or made to coincide (mode 1: the target face is meshed as a copy of
// the source face's mesh, which needs faces that cover each other).  The
// conditions are objects of the FEM part, saved and undone with it, and
// written into the solver decks as glue (tied) contact.  The kernel rules
// of face equivalence, overlap, compatibility, vertex matching and
// subdivision are here too.  See docs/host/sf.md, "Mesh mating
// conditions".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeFem {
// An assembly mesh of the FEM part: a mesh mating condition.
class MeshMating : public OM::Object {
    TRX_OM_CLASS(MeshMating, OM::Object)
public:
    tag_t source = 0, target = 0;  // CAE faces
    std::string name;
    int mode = 0;    // 0 glue, 1 coincident
    int option = 0;  // kept through edits: 1 lets a repair make the condition coincident
    int type = 1;    // the host's assembly type, 1 to 4
    double tolerance = 0, tolerance_2 = 0;
    bool flag = false;
    uint64_t pids[2] = {0, 0};  // while loading
};
}  // namespace CaeFem
}  // namespace TRX

// Codes of the mating service (the interface's 1765000 range).
constexpr int SF_ERR_mating_type = 1765084;        // "Invalid mesh mating condition type"
constexpr int SF_ERR_mating_not_made = 1765085;    // "Unable to create mesh mating condition"
constexpr int SF_ERR_mating_not_found = 1765088;   // "Unable to locate mesh mating condition"
constexpr int SF_ERR_mating_subdivision = 1765090; // "Failed to create auto face subdivision"
constexpr int SF_ERR_mating_exists = 1765093;      // "Mesh mating failed - a connection already exists"
constexpr int SF_ERR_mating_none_made = 1765094;   // "Autocreate - no new mesh mating condition created"
constexpr int SF_ERR_mating_status_unread = 1765010;

// The host's assembly types (the public values 0 and 3 of the automatic
// creation and the edit are 1 and 4 here).
constexpr int SF_AM_type_first = 1;
constexpr int SF_AM_type_last = 4;
// The longest name a condition takes (the interface hands names out in
// buffers of 133 bytes).
constexpr size_t SF_AM_name_max = 132;

// A condition as read: its fields and the status the read leaves (0, or
// the code of a region that is gone now).
struct SF_AM_condition_t {
    tag_t source = 0, target = 0;
    std::string name;
    int mode = 0, option = 0, type = SF_AM_type_first;
    double tolerance = 0, tolerance_2 = 0;
    bool flag = false;
};

// The polygon-geometry module: a counted no-op of this host (the CAE
// geometry is always there); the count is reset with the host.
bool QVUTILS_PolyModuleLoaded();
void QVUTILS_loadPolyModule();
int SF_TEST_poly_module_loads();

// --- Conditions -----------------------------------------------------------------------
// A condition of the work part's FEM part.  `status`: 0 and the condition;
// else the code and 0: 1765011 for a work part that is no FEM part,
// regions that are no CAE faces of it (or faces of one body), a mode
// other than 0 and 1, a coincident mode for faces that do not cover each
// other, a tolerance that is not finite or below 0, a name longer than
// 132 bytes or with control characters; 1765084 for a type outside 1 to 4;
// 1765027 for a name another condition has; 1765093 when the two faces
// are tied by a condition of that type already (conditions of other types
// may tie them too).  An empty or NULL name takes the first free
// "MESH_MATING(n)".  The leading integer is the host's (always 0).
tag_t SFOM_create_assembly_mesh(int reserved, tag_t source, tag_t target, const char* name, int mode, int option,
                                int type, double tolerance, double tolerance_2, int* status);
// Reads a condition (raises CAEGEOM_ERR_not_cae, 1765052, for a tag that
// is none); `status` is 0, or CAEGEOM_ERR_gone when a region is gone now.
void SFOM_ask_assembly_mesh(tag_t condition, SF_AM_condition_t* out, int* status);
// Gives a condition new fields, checked as the creation checks them (the
// condition itself aside); raises the code and changes nothing.
void SFOM_edit_assembly_mesh(tag_t condition, const SF_AM_condition_t& fields);
// Deletes a condition (a tag that is no condition: nothing).
void SFOM_delete_assembly_mesh(int reserved, tag_t condition);
// The conditions of a FEM part in creation order.
std::vector<tag_t> SFOM_locate_assembly_mesh_list(tag_t fem);
// The condition of the work part's FEM part with that name (exact);
// `status` 0, or 1765088 and 0 when none has it.
tag_t SFOM_locate_assembly_mesh_by_name(const char* name, int* status);
// The coincident conditions of a FEM part whose regions both resolve:
// (source, target) in creation order.  The mesher meshes each target as a
// copy of its source.
std::vector<std::pair<tag_t, tag_t>> SF_AM_coincident_pairs(tag_t fem);

// One condition made by hand: SFOM_create_assembly_mesh with option 0 and
// a second tolerance of 0.  0 and the condition, or the code and 0.
int SF_AM_manual_process_mmc(int reserved, tag_t source, tag_t target, int mode, double tolerance, const char* name,
                             int type, tag_t* condition);
// Conditions between every two faces of different CAE bodies among the
// objects (CAE bodies: all their faces; CAE faces) within `tolerance` that
// share an area within it, each unordered pair once and none that a
// condition (of any type) ties already: the mode (0 glue; 1 coincident where the two faces
// cover each other, glue elsewhere) and option given, named `name` and
// "(n)", the first free n.  True when at least one was made; false for
// no objects, a tolerance not finite or below 0, a type outside 1 to 4,
// preview data, or objects that are no CAE bodies or faces of the work
// part's FEM part.
bool SF_AM_auto_create_mmc(int reserved, double tolerance, int mode, int option, int type, const tag_t* objects,
                           int count, const char* name, const void* preview, std::vector<tag_t>* made);

// --- Face rules -----------------------------------------------------------------------
// A pair of faces of a subdivision: a source-side face, a target-side face
// and the pair's status (0 the faces cover each other, 1 they only
// overlap).
struct SF_AM_face_pair {
    tag_t source = 0, target = 0;
    int status = 0;
};
// Subdivides two faces of different bodies so that their shared area is
// one face on each side (the "FACE_SUBDIV" features of face_subdiv.h).
// Faces that cover each other already are one pair with no split and no
// change.  Otherwise `pairs` are the pieces that cover each other (status
// 0), and `splits` maps the pieces to the former faces: a pair per piece
// (a piece of the source with the target's piece that covers it, or the
// former target; a piece of the target likewise).  0, or
// SF_ERR_mating_subdivision with nothing changed when the faces share no
// area or cannot be split.
int SF_AM_perform_subdivision(tag_t source, tag_t target, double tolerance, bool split,
                              std::vector<SF_AM_face_pair>* pairs, std::vector<SF_AM_face_pair>* splits);
// Seams of two cylindrical faces on one cylinder: this host's coincident
// meshes copy the source's nodes, so seams need no turning; true, with the
// two faces, when both are cylinders of one axis and radius; false for
// other faces.
bool SF_AM_match_cylinder_seams(tag_t source, tag_t target, double tolerance, bool, tag_t* source_out,
                                tag_t* target_out);
// Vertex matching: each vertex of either face paired with the nearest
// vertex of the other.  `flag` 1 when all are paired within the tolerance
// and some only within it (not exactly), with `distance` the largest such
// distance; 0 otherwise (exact vertices, or vertices without a partner,
// which this host does not insert: the subdivision splits the faces).
void SF_AM_insert_vertices(tag_t source, tag_t target, double tolerance, int* flag, double* distance);
// 0 when the two faces can mesh coincidently: one surface and each covers
// the other within the tolerance; 1 otherwise.
int SF_AM_check_region_compatibility(tag_t source, tag_t target, double tolerance, int);
// Face equivalence: `equivalence` 0 when the faces lie on one surface
// (KN::same_geometry) and cover each other (their common area within the
// tolerance is each face's area within 1e-6 relative), 1 when they lie on
// different surfaces, 2 on one surface without covering each other.
// Returns 0 (raises for a face that is gone).
int SF_AM_ask_face_equivalence2(tag_t a, tag_t b, double tolerance, int* equivalence);
// True when the faces share an area within the tolerance
// (KN::faces_common_area of the engine's fuzzy common).
bool SF_AM_are_faces_overlapping(tag_t a, tag_t b, double tolerance);
// Makes each coincident pair one shared geometry: the identity face
// dependency of the target on the source (dependency.h), whose tag is the
// pair's created geometry (0 when the faces do not lie on one surface).
void CAE_create_nm_geom(int count, const tag_t* sources, const tag_t* targets, tag_t* created, double tolerance);
