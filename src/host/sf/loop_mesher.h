// The host's loop mesher: closed loops of points in a plane meshed with
// triangles, no model geometry involved.  A mesh is made for a family
// number and read back by the queries until the mesher is cleaned up.
//
// The loops are given as points of three coordinates; they lie in the
// plane z = the first point's z (the other points' z are not read).  The
// first loop is the outer boundary, the others holes.  The loops' points
// are numbered by the caller (`numbers`); they come back as nodes of those
// numbers, the mesher's further nodes numbered after the largest of them.
// Elements are triangles numbered from 1, their nodes counter-clockwise
// seen from +Z.  An element size of 0 asks for the automatic size (a
// twentieth of the loops' diagonal, as for meshes of geometry).
#pragma once
#include <vector>

// 0, or a code: 1765011 for loops that bound no area or cross, 1765012
// for a mesh that cannot be made.  `count` is the number of loops,
// `per_loop` their point counts; `capacity` the size of the numbering the
// caller set aside (kept for the mesher; not a limit here); the two options
// are the mesher's own and change nothing here.
int QVMI_meshLoops(int family, int count, const int* per_loop, const int* numbers, const double* coordinates,
                   int capacity, double size, int option_1, int option_2);
int QVMI_queryNumLoopFamilyNodes(int family);
// Node numbers and coordinates (3 doubles each) into the caller's arrays.
void QVMI_queryLoopFamilyNodes(int family, int* ids, double* coordinates);
int QVMI_queryNumLoopFamilyElements(int family);
// Element numbers, node counts and nodes (eight slots per element, the
// first `node count` used).
void QVMI_queryLoopFamilyElements(int family, int* ids, int* nodes_per_element, int* nodes);
// Forgets every family's mesh (`keep` is the mesher's own flag).
void QVMI_cleanupMesher(bool keep);
