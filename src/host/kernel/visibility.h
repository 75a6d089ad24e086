// The kernel's visibility pass (see base.h for the areas of the kernel): a
// depth buffer of meshed bodies seen along directions, which tells the faces
// that show from outside.
//
// For each direction an orthographic raster of square cells of the given
// size covers the box of all the meshes seen along it; every triangle is
// drawn into it with its depth (the cells whose centres it covers), the
// nearest kept.  A face owning a cell that is seen is visible.  Faces
// smaller than a cell may own none: the cell size is the finest detail the
// pass tells.
#pragma once
#include <array>
#include <vector>

#include "host/kernel/facets.h"

namespace KN {

// The most cells a raster may have (per direction); a finer cell size is
// refused.
constexpr long kMaxRasterCells = 16L * 1024 * 1024;

// One mesh as placed: its nodes moved by the rigid 3x4 motion (rows) when
// `placed` is set.
struct PlacedMesh {
    const Mesh* mesh = nullptr;
    bool placed = false;
    double motion[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

// Marks in `visible[m][f]` (sized by the caller to each mesh's number of
// faces) the faces seen along any of the directions (from far away, looking
// along each; need not be unit).  KN_ERR_bad_parameter for a cell size not
// above 0 or one that asks for more than kMaxRasterCells cells, or a
// direction of no length.  Returns the number of faces newly marked.
int raster_visible_faces(const std::vector<PlacedMesh>& meshes, const std::vector<std::array<double, 3>>& directions,
                         double cell, std::vector<std::vector<char>>* visible);

}  // namespace KN
