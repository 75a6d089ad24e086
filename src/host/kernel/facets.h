// The kernel's meshing of bodies into planar facets (see base.h for the
// areas of the kernel).
//
// KN::facets meshes a body with the engine's incremental mesher and gives
// the mesh back as plain arrays: nothing of the engine's triangulation stays
// on the body (the mesher works on a copy of the shape's topology that
// shares its geometry, so the stored, never-changing KN::Body and the undo
// snapshots that share it get no triangulation).  The mesher runs in this
// thread only: the kernel starts no thread (the transmit reader forks).
//
// The mesh is conforming across the body: the nodes of neighbouring faces
// along an edge (and at a vertex) are one node, so a facet's neighbour may
// lie on another face.  Each face keeps its own corners (face nodes), which
// carry the surface's normal and parameters there, so a node on an edge has
// one corner on each of its faces.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// How finely to mesh.  Lengths in the body's units; angles in radians; 0
// (or any value not above the distance tolerance for lengths) leaves the
// tolerance to the kernel: a chord deviation of a thousandth of the body's
// box diagonal, 0.5 radians of turn.  Negative or non-finite values raise
// KN_ERR_bad_parameter.
struct MeshParameters {
    double surface_tolerance = 0;  // largest distance of a facet from its face's surface
    double surface_angle = 0;      // largest turn of the normal across a facet
    double edge_tolerance = 0;     // largest distance of an edge's polyline from the edge
    double edge_angle = 0;         // largest turn of the tangent along one segment of it
    double max_facet_size = 0;     // no facet side longer than this (0: no limit)
    // With a largest facet size: per edge of topology(body), no side along
    // it longer than this (0 or missing: the largest facet size).
    std::vector<double> edge_sizes;
    // Per edge, a number of equal sides to divide it into first (0 or
    // missing: none); an edge the engine gave more than one side keeps
    // them (its size above still holds).
    std::vector<int> edge_counts;
};

struct Mesh {
    // The nodes, 3 doubles each, shared by the faces that meet at them.
    std::vector<double> nodes;
    // Face corners: the node of each, the face's unit normal there (3
    // doubles, pointing out of the body) and the surface parameters (u, v).
    std::vector<int> corner_node;
    std::vector<double> corner_normals;
    std::vector<double> corner_params;
    // Triangles: 3 corners each, counter-clockwise seen from outside the
    // body, and the face of each (its index in topology(body)).
    std::vector<int> triangles;
    std::vector<int> triangle_face;
    // The polyline of each edge of topology(body) (by index): its nodes from
    // the edge's start to its end, shared by the faces on either side.
    std::vector<std::vector<int>> edges;
};

// The mesh of a body's faces.  KN_ERR_bad_parameter for bad parameters, or
// when the largest facet size asks for more than kMaxMeshTriangles;
// KN_ERR_failure when the engine cannot mesh a face.
Mesh facets(const Body& body, const MeshParameters& parameters);

// The most triangles a mesh may have.
constexpr long kMaxMeshTriangles = 4000000;

}  // namespace KN

namespace KN {

// The mesh of a body's faces at an element size: each edge divided into
// equal lengths along its curve (as many as its largest side allows: the
// size, or the edge's own size in `edge_sizes` when smaller, and at least
// its number in `edge_counts`), each face's inside filled with nodes on a
// lattice of equilateral triangles of the size laid along its surface and
// triangulated by the engine's Delaunay mesher.  Every node lies on its
// surface or curve.  KN_ERR_bad_parameter for a size not above the
// distance tolerance, bad edge sizes or counts, or too many facets.
// `insertion`: how each face's own nodes go into the Delaunay mesh of its
// boundary (the same nodes and triangles either way; by levels costs about
// the node count, all at once grows faster and is kept to compare with).
enum class FaceNodeInsertion { by_levels, all_at_once };
Mesh facets_at_size(const Body& body, double size, const std::vector<double>& edge_sizes = {},
                    const std::vector<int>& edge_counts = {},
                    FaceNodeInsertion insertion = FaceNodeInsertion::by_levels);

// Points placed on the faces and edges of a body: a point moved to the
// nearest point of face or edge `index` (kind entity_face or entity_edge,
// index in topology(body)); unchanged for another kind, or when the
// engine finds no nearest point.  The projections are made once per face
// and edge, at their first use.
class SurfacePlacer {
public:
    explicit SurfacePlacer(const Body& body);
    void place(int kind, int index, const double p[3], double out[3]) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// A mesh for analysis of some faces of a body (indices in topology(body);
// all faces when none are given): the mesh of facets_at_size, triangles
// with sides of about `size`, conforming across the faces' shared edges,
// every node on its face, edge or vertex.  Only the triangles of the faces asked for are
// kept; the nodes they use are renumbered densely.  Each node knows where
// it lies: `node_kind` entity_vertex, entity_edge or entity_face and
// `node_entity` the index of that vertex, edge or face.  `edges` holds the
// division of each edge of topology(body) (by index) that the mesh keeps:
// its nodes in order from one end to the other, -1 for a node of no kept
// triangle; two nodes are neighbours along an edge only when they follow
// each other there.
struct SurfaceMesh {
    std::vector<double> nodes;     // 3 doubles each
    std::vector<int> node_kind;    // EntityKind
    std::vector<int> node_entity;
    std::vector<int> triangles;    // 3 nodes each, counter-clockwise from outside
    std::vector<int> triangle_face;
    std::vector<std::vector<int>> edges;
};
// `edge_sizes`: per edge, a shorter largest side along it (0: the size);
// `edge_counts`: per edge, a least number of equal sides.
//
// The mesh is checked before it is handed out, and one that fails raises
// KN_ERR_failure with what is wrong (surface_mesh_fault).
SurfaceMesh surface_mesh(const Body& body, const std::vector<int>& faces, double size,
                         const std::vector<double>& edge_sizes = {}, const std::vector<int>& edge_counts = {});

// What is wrong with a surface mesh of the faces `faces` of a body (all
// when none are given), as surface_mesh makes it; empty when nothing is:
// each face asked for has triangles; each side of a triangle is a side of
// exactly two of them, once each way, or, along the division of an edge
// of which only one face is asked for (the free boundary), of one; no two
// nodes lie within the distance tolerance of each other; no triangle is
// without area or folded over (its normal against the surface normals at
// its corners, `corner_normals`, 9 doubles a triangle; none given: not
// checked); and each face's triangles cover between 0.85 and 1.05 of its
// area (a circle's octagon covers 0.90 of its disc; a face half meshed
// far less, a fold more).
std::string surface_mesh_fault(const Body& body, const std::vector<int>& faces, const SurfaceMesh& mesh,
                               const std::vector<double>& corner_normals = {});

// A side of a mesh by its two nodes, the lower first.
inline uint64_t side_key(int a, int b) {
    return a < b ? uint64_t(uint32_t(a)) << 32 | uint32_t(b) : uint64_t(uint32_t(b)) << 32 | uint32_t(a);
}
// The first side of polygons of `n` corners each (`corners`, in turn) that
// is not in exactly two of them once each way, nor, where `open` says so
// (by side_key), in one: its description ("the side of nodes a and b is in
// f polygons one way and g the other"); empty when there is none.
std::string unpaired_side(const std::vector<int>& corners, int n, const std::unordered_map<uint64_t, bool>& open);
// Whether two of the points (3 doubles each) lie within `tolerance` of each
// other: the first such pair found, the lower index first.
bool coincident_points(const std::vector<double>& xyz, double tolerance, int* first, int* second);

// A volume mesh of tetrahedra filling a closed surface mesh: the surface's
// nodes first and in their order, then the interior ones; four nodes per
// tetrahedron, positively oriented.
struct TetMesh {
    std::vector<double> nodes;  // 3 doubles each
    std::vector<int> tets;      // 4 nodes each
};
enum TetResult {
    tet_ok = 0,
    tet_no_mesher = 1,    // the mesher library cannot be opened
    tet_bad_surface = 2,  // the mesher refused the surface
    tet_failed = 3,       // no volume mesh came of it
    tet_crashed = 4,      // the mesher died
    tet_timed_out = 5,    // the mesher ran past the time limit (stopped)
};
// Fills `surface` (all the faces of a closed body) with tetrahedra of about
// `size`, by the mesher library at `library` (libzytet.so), which is opened
// only in a child process (child.h): its crash, failure or hang is a
// result, never a fault of this process.
TetResult tet_mesh(const SurfaceMesh& surface, double size, const std::string& library, TetMesh* out);
// The most tetrahedra a volume mesh may be expected to have.
constexpr long kMaxMeshTetrahedra = 2000000;
// The tetrahedra a volume of `volume` filled at `size` is expected to
// have: the volume over that of the regular tetrahedron of side `size`.
double expected_tetrahedra(double volume, double size);
// The longest a volume mesh may take (tests shorten it).
void set_tet_time_limit(double seconds);
constexpr double kTetMeshSeconds = 300;
// For tests: the mesher's child fails (1), crashes (2) or hangs (3) instead
// of meshing; 0 meshes.
void set_tet_fault(int fault);

}  // namespace KN
