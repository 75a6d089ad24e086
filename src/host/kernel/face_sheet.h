// Inside the kernel door: a sheet of one face over a whole surface.
#pragma once
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_Surface.hxx>

#include <string>

#include "host/error/error.h"
#include "host/kernel/engine.h"

namespace KN {

// The sheet of one face on `surface` (its whole parameter range, edges
// within `tolerance`), labelled `label`; KN_ERR_failure, with `what` named,
// for no surface or one that makes no face.
inline Result engine_surface_sheet(const Handle(Geom_Surface)& surface, double tolerance, const std::string& label,
                                   const char* what) {
    if (surface.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no %s", what);
    BRepBuilderAPI_MakeFace face(surface, tolerance);
    if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the %s makes no face", what);
    Result r;
    r.body = engine_body(face.Face());
    r.bodies = {r.body};
    r.labels.push_back(label);
    return r;
}

}  // namespace KN
