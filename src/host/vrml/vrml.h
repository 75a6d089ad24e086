// VRML97 files of faceted shapes: the one writer of the host's VRML
// output (post-processing displays; displayed geometry for outside
// viewers).  A shape is one IndexedFaceSet: its points, its faces as point
// indices each ended by -1, and optional colours, one per point or one per
// face.  The whole file goes through the file layer's replace
// (FS_replace_file_with): a failure leaves nothing behind.  Numbers are
// written with nine significant digits.  See docs/host/vrml.md.
#pragma once
#include <string>
#include <vector>

struct VRML_shape_s {
    std::vector<double> points;  // x y z of each point
    std::vector<int> faces;      // point indices, each face ended by -1
    std::vector<float> colors;   // r g b in [0, 1]: one per point or one per face, or none
    bool color_per_vertex = true;
    float diffuse[3] = {0.8f, 0.8f, 0.8f};  // the material, when there are no colours
};

// Checks that every face index names a point, that every face has at least
// three points and that the colours match their count: 0, or
// VRML_ERR_bad_shape.
int VRML_check_shape(const VRML_shape_s& shape);
// Writes the shapes, each a Shape node in one Group, headed by a comment
// line with `title` (blank when empty): 0, VRML_ERR_bad_shape (nothing
// written), or the file layer's code.
int VRML_write_file(const std::string& path, const std::string& title, const std::vector<VRML_shape_s>& shapes);

constexpr int VRML_ERR_bad_shape = 1540413;
