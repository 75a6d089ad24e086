// Midsurfaces of thin solids (see base.h for the areas of the kernel's
// interface).
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"

namespace KN {

// The midsurface of a thin solid by offset: its side face `side` (0-based
// in the kernel's order; -1 its face of the largest area, the first of
// equal ones) copied as a sheet and offset by half `thickness` into the
// solid, a sheet of one face labelled "mid".  KN_ERR_bad_parameter for a
// body that is no solid, a side out of range or a thickness that is not
// above the distance tolerance (or not finite); KN_ERR_failure when the
// engine cannot offset the face so far or gives no valid sheet.  The
// offset runs in the worker (isolated.h).
Result offset_midsurface(const Body& solid, int side, double thickness);

// The chosen faces (FaceOf of surfaces.h: topology, 0-based face) copied and sewn along the edges
// they share into one sheet (one face: its copy, labelled "mid"); each face
// of several labelled by the face it copies, "mid(<names[k]>)" (the face's
// persistent name), else "mid <k>" by its place in `faces`.
// KN_ERR_bad_parameter for no faces or a face out of range; KN_ERR_failure
// when they do not make one connected sheet.
Result sewn_faces(const std::vector<FaceOf>& faces, const std::vector<std::string>& names = {});

// A midsurface sheet trimmed where it crosses its neighbours: the sheet cut
// along each of `others` (sheets) it meets, and each piece that lies wholly
// within `reach[i]` of the sheet that cut it dropped (the overhang of a
// pair's sheet into the thickness of the wall it meets, `reach[i]` that
// wall's half thickness); the pieces kept are sewn back into one sheet,
// its faces labelled "mid".  A neighbour that only touches the sheet, or
// that it does not meet, leaves it as it is.  KN_ERR_bad_parameter for a
// sheet without faces, sizes that differ or a reach that is negative or
// not finite; KN_ERR_degenerate when no piece would be left; KN_ERR_failure
// when the engine cannot cut the sheet or sew the pieces kept.
Result trimmed_mid_sheet(const Body& sheet, const std::vector<Body>& others, const std::vector<double>& reach);

}  // namespace KN
