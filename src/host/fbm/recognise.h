// The machining-feature recogniser: holes, stepped holes, bosses and
// pockets found on one body from its faces and their adjacency (the
// kernel's topology, surface data and edge convexity).
//
//   HOLE       coaxial inner cylinders of one diameter, open at both ends
//              (through) or closed by a planar bottom (FLAT) or a conical
//              one (CONICAL); a countersink (a coaxial cone widening from
//              an open end) is one of its faces and in its depth.
//   STEP_HOLE  coaxial inner cylinders of two or more diameters joined by
//              planar annuli square to the axis; the entry step is the one
//              open to the outside.
//   BOSS       an outer cylinder standing on a planar face square to its
//              axis, across a concave edge (its foot).
//   POCKET     a planar floor whose outer loop's edges are all concave, its
//              walls square to it; faces that a hole or stepped hole uses
//              (a blind hole's bottom, a step's annulus) are no floors.
//
// The cylinders of a hole or a boss close a whole turn about their axis;
// a part of a turn (a rounded corner of a pocket or a pad) is a wall.
//
// Each search runs once over the faces (hash maps by axis and by face, no
// search over pairs), so the time grows with the body's size only.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/topology.h"

namespace FBM {

enum Kind { kind_none = 0, kind_hole = 1, kind_step_hole = 2, kind_boss = 3, kind_pocket = 4 };
constexpr int kKindCount = 4;

// "HOLE", "STEP_HOLE", "BOSS", "POCKET"; "" for another number.
const char* kind_name(int kind);
// The kind of a name (exact, upper case as above); kind_none for others.
int kind_of_name(const std::string& name);

// One feature found: its kind, its faces (indices in the topology, the
// cylinders first from the entry), where it starts and the direction into
// the material (a hole's axis from its entry; a boss's axis from its foot
// up; a pocket's floor normal, out of the material), and its measures.
struct Found {
    int kind = kind_none;
    std::vector<int> faces;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
    double diameter = 0;  // hole: its diameter; stepped hole: the entry step's; boss: its diameter
    double depth = 0;     // hole and stepped hole: along the axis; pocket: the walls' height
    double height = 0;    // boss
    bool through = false;
    std::string bottom;   // hole: "THROUGH", "FLAT" or "CONICAL"
    std::vector<double> step_diameters;  // stepped hole, from the entry
    std::vector<double> step_depths;
    int walls = 0;        // pocket
    double floor_area = 0;
};

// Everything found on the body of topology `t`, holes and stepped holes
// first (in the order of their first face), then bosses, then pockets.
std::vector<Found> recognise(const KN::Topology& t);

}  // namespace FBM
