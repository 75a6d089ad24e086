// Properties of a body's faces as a surface: the thin-shell mass
// properties of sheets and the class of a face's surface that the
// modelling inquiries report beyond SurfaceData's kinds.
#pragma once
#include "host/kernel/topology.h"

namespace KN {

// The properties of a body's faces as a thin shell of unit density per
// area (a sheet's): the centre, inertia and principal fields are of the
// area, the volume is 0, the error fields the area's (volume_error 0).
// The accuracy as for mass_props.
MassProps area_props(const Body& body, double accuracy);

// True when the face's surface is a curve swept along a straight line (a
// SurfaceData of kind surface_other).
bool face_is_extrusion(const Topology& t, int face);
// True when the face's surface is the engine's offset of another surface
// (a SurfaceData of kind surface_other): what an offset of a free-form face
// makes, where an offset of an analytic face stays analytic.
bool face_is_offset(const Topology& t, int face);

}  // namespace KN
