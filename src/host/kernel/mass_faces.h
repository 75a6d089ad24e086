// Integration of a shape's volume and area properties face by face, to a
// relative error asked (kernel/mass_faces.cpp).  Kernel-internal: speaks
// the engine's types.
#pragma once

#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace KN {

// The properties of `shape`'s faces about `origin` (the system location of
// both results): `volume` of the region they bound (when `with_volume`)
// and `area` of the faces as a thin shell, each with a bound on how far it
// may be from the true value (`volume_error`, `area_error`: absolute).
// Faces where the engine's fixed Gauss rule is exact (planes bounded by
// lines and conics; cylinders, cones, spheres and tori bounded by
// iso-parametric lines) are integrated by it, with no error; every other
// face by nested Gauss-Legendre integration over its parameter domain,
// split at the knots of its surface and of its boundary curves, refined
// until two successive refinements agree within the face's share of
// `relative` (the error is their difference).  A face whose edges run
// along its parameter box within their tolerance is integrated over the
// box itself (the box is the face; its boundary curves only approximate
// it).  `met` is false when some face could not be brought within its
// share.
struct FaceIntegration {
    GProp_GProps volume;
    GProp_GProps area;
    double volume_error = 0;
    double area_error = 0;
    bool met = true;
    // Whether the volume is held to the error asked: only where the faces
    // bound a solid (a sheet's "volume" is not one).
    bool volume_bounded = false;
};
FaceIntegration integrate_faces(const TopoDS_Shape& shape, const gp_Pnt& origin, bool with_volume, double relative);

}  // namespace KN
