// Inside the kernel only: a sweep cut to the faces and bodies that bound
// it, shared by the extrusion and the revolution.  Included by the
// kernel's .cpp files, never elsewhere.
#pragma once
#include <TopoDS_Shape.hxx>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel/extrude.h"

namespace KN {

// A sweep made long enough to pass every bound: its shape, the faces where
// it begins and ends, and its walls with their labels.
struct BoundedSweep {
    TopoDS_Shape shape, first, last;
    std::vector<std::pair<TopoDS_Shape, std::string>> walls;
};

// The engine shape of a bound: the face, or the whole body.
TopoDS_Shape bound_shape(const ExtrudeBound& b);

// The sweep split by its bounds, keeping the solids that hold the first
// face (`between` false: up to the first bound met) or neither end face
// (between the bounds).  Walls keep their labels, the first face and the
// cut faces of an up-to sweep take `start_label` and `end_label`; between
// bounds a cut face takes the label of the nearer end by `along` (a face's
// centre's position along the sweep).  KN_ERR_degenerate for no bound or
// bounds that do not cut the sweep across.
Result cut_to_bounds(const BoundedSweep& sweep, const std::vector<ExtrudeBound>& bounds, bool between,
                     const std::string& start_label, const std::string& end_label,
                     const std::function<double(const gp_Pnt&)>& along);

}  // namespace KN
