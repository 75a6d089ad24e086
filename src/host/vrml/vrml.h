// VRML97 files of faceted shapes: the one writer of the host's VRML
// output (post-processing displays; displayed geometry for outside
// viewers).  A shape is one IndexedFaceSet: its points, its faces as point
// indices each ended by -1, and optional colours, one per point or one per
// face.  The whole file goes through the file layer's replace
// (FS_replace_file_with): a failure leaves nothing behind.  Numbers are
// written with nine significant digits.  See docs/host/vrml.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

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

// --- Reading ------------------------------------------------------------------------
//
// A bounded reader of a subset of VRML97 (UTF-8): the header line
// "#VRML V2.0 utf8"; the nodes Transform (translation, rotation, scale,
// center), Group, Shape, Appearance, Material (diffuseColor), IndexedFaceSet
// (coord, coordIndex, ccw), IndexedLineSet (coord, coordIndex), Coordinate
// and Normal, with DEF and USE (a name is bound once its node is whole);
// other nodes are skipped by their brackets and other fields by their
// values; ROUTE statements are skipped.  Inline, PROTO and EXTERNPROTO are
// refused: no other file or address is ever opened.  Nesting is bounded,
// and so are the file's size, its nodes, the nodes USE makes it visit and
// its facets; every index is checked against its points.  See
// docs/host/vrml.md, "Reading".

// Codes of the reader (the facet range; the host holds their texts), with
// those of the STL reader (host/stl/stl.h) for what they share.
constexpr int VRML_ERR_refused = 1165046;    // Inline, PROTO or EXTERNPROTO
constexpr int VRML_ERR_too_deep = 1165047;   // nested deeper than the reader takes
constexpr int VRML_ERR_bad_index = 1165048;  // an index outside its points
constexpr int VRML_ERR_not_vrml = 1165049;   // no VRML97 header

struct VRML_read_options {
    int max_depth = 64;
};
// One Shape of the file: the points its faces and lines name, in the order
// first named (placed by the Transforms above it),
// its triangles (polygons fanned, turned where ccw is FALSE) and its line
// segments (two point indices each), and its material's diffuse colour.
struct VRML_read_shape {
    std::string name;  // the Shape's DEF name
    std::vector<double> points;
    std::vector<int> triangles;
    std::vector<int> segments;
    double diffuse[3] = {0.8, 0.8, 0.8};
};
// 0 and the shapes, or a code and none: the file layer's 1020001 and
// 1020011, STL_ERR_too_large, STL_ERR_syntax (unbalanced brackets, words
// out of place, a face of fewer than three points, an unknown USE name),
// STL_ERR_bad_number, STL_ERR_no_facets (nothing drawn), or the codes above.
int VRML_read_file(const std::string& path, const VRML_read_options& options, std::vector<VRML_read_shape>* shapes);

// --- Import ---------------------------------------------------------------------

// The host's VRML import parameters (the interface's public record has the
// same fields in the same order).
struct VRML_params_s {
    double merge_tolerance;     // vertices nearer than this are one (file units); 0.0
    float smooth_angle;         // degrees, 0 to 180: smoother edges between facets are hidden; 0.0
    uint8_t read_lines;         // IndexedLineSets become lines; 1
    uint8_t drop_degenerate;    // facets whose vertices merged are left out; 1
    uint8_t one_model;          // all faces of the file in one model; 0
    uint8_t in_metres;          // the file's numbers are metres (VRML's unit), made part units; 0
    uint8_t apply_colours;      // each model gets the part colour nearest its material's; 1
    uint8_t shallow;            // nesting of at most 16 levels (else 64); 0
};
void FACET_set_default_vrml_params(VRML_params_s** params);
bool FACET_validate_vrml_params(const VRML_params_s* params);
// Imports the file into the work part: a faceted model per Shape with faces
// (or one for all), a line per segment of the line sets.  *objects their
// number, *facets the models' facets, *lines the lines, *tags the objects
// (host allocator, the caller's: models first).  0, or the reader's code
// and nothing made.
int FACET_import_vrml(const char* name, const VRML_params_s* params, int* objects, int* facets, int* lines,
                      tag_t** tags);
