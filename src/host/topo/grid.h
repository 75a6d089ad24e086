// Display grid counts of faces: the numbers of grid lines in u and in v
// that a user gives a face, kept with the face's body against the face's
// persistent name (the body object's extra "grid_counts"), so that they
// are saved with the part, undone with the body, and follow the face
// across updates that keep its name (a piece of a split face answers its
// root's counts).  See docs/host/feat.md, "Edits of datums, faces and
// bodies".
#pragma once
#include <cstdint>

// Writes the pair (u, v) to the face `face` (a face object of a body);
// false for an object that is no face or whose body is gone.  The body is
// noted modified first (undo).
bool ES_write_grid_counts(uint32_t face, const int counts[2]);
// The counts of a face: those written for its name (or its root's), 0 and
// 0 when none were; false for an object that is no face.
bool ES_read_grid_counts(uint32_t face, int counts[2]);
