// Checks of a body's finite elements as the mesher makes them (see
// docs/host/sf.md, "Meshes"): quadratic elements whose map turns inside
// out at a corner made straight, and what is wrong with a body's elements
// before the mesh is handed out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace TRX {
namespace CaeFem {
struct MeshData;
}
}  // namespace TRX

// Per corner of element `e`, the least ratio of its quadratic map's
// Jacobian (the derivatives along its sides at the corner, 4 m - 3 a - b
// for the side from a to b with midside node m) to its straight
// element's there: not positive where the map is inverted at a corner.
// 1 for an element without midside nodes.
double SFEM_corner_map_ratio(const TRX::CaeFem::MeshData& d, size_t e);

// Makes straight every quadratic element from `first` on whose map is
// inverted at a corner: its midside nodes move to the middles of their
// sides (keeping the face or edge they belong to), for the elements that
// share them too, until no element is left inverted at a corner.  The
// number of elements made straight.
size_t SFEM_straighten_inverted(TRX::CaeFem::MeshData& d, size_t first);

// What is wrong with the elements of one body (nodes from `first_node`,
// elements from `first_element` on); empty when nothing is.
//  - no two nodes within `tolerance` of each other;
//  - no element folded: a shell's corners turn one way about its normal,
//    a tetrahedron has volume;
//  - shells: each corner side in exactly two elements once each way, or
//    in one when `open` says so (by KN::side_key: the free boundary);
//  - tetrahedra: each face in two tetrahedra, or in one and then a
//    triangle of `surface` (3 nodes each, counter-clockwise seen from
//    outside), each of which is a face of exactly one tetrahedron.
std::string SFEM_mesh_fault(const TRX::CaeFem::MeshData& d, size_t first_node, size_t first_element,
                            double tolerance, const std::unordered_map<uint64_t, bool>& open,
                            const std::vector<int>& surface);
