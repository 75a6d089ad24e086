// STL files (stereolithography, the published ASCII and binary forms): the
// host's one encoder, which the STL writer library (libzystl, stl_writer/)
// and the mechanism solver's geometry file both write through, and the
// bounded reader that brings STL files in as faceted models (type 139).
// See docs/host/stl.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes of the reader (the facet range; the host holds their texts).
constexpr int STL_ERR_not_stl = 1165040;       // not an STL file of the form asked for
constexpr int STL_ERR_truncated = 1165041;     // a binary file shorter or longer than its count says
constexpr int STL_ERR_bad_number = 1165042;    // a number that is not finite, or not a number
constexpr int STL_ERR_syntax = 1165043;        // an ASCII file out of form (no endsolid, a short facet)
constexpr int STL_ERR_too_large = 1165044;     // larger than the reader takes
constexpr int STL_ERR_no_facets = 1165045;     // a solid without facets

// The largest file the reader takes, and the most facets of one file.
constexpr size_t STL_max_file_bytes = size_t(256) << 20;
constexpr long STL_max_facets = 4000000;
// The most objects (models, and a VRML file's lines) one import makes:
// each is an object of the part, several hundred bytes however small, so a
// small file of many (solids of one facet, line sets of repeated indices)
// is bounded by what it makes, not only by its bytes.
constexpr long STL_max_objects = 100000;
// The longest line of an ASCII file the reader takes.
constexpr size_t STL_max_line = 512;

// The file types of STL_ask_file_type.
enum STL_file_type_e {
    STL_not_stl = 0,
    STL_ascii = 1,
    STL_binary = 2,
    STL_binary_solid_header = 3,  // binary, whose header begins "solid"
    STL_ascii_several = 4,        // ASCII of more than one solid
};

// --- Writing ------------------------------------------------------------------------

// A whole STL file, built in memory; the caller writes text() through the
// file layer's replace.  ASCII: "solid <name>", per facet "  facet normal"
// (%.9g), "    outer loop", three "      vertex" lines (%.17g),
// "    endloop", "  endfacet", then "endsolid <name>", each line ended by
// '\n'.  Binary: the 80-byte header (the text given, cut at 80 bytes,
// padded with blanks), the facet count (32-bit, little-endian), 50 bytes a
// facet (normal and three vertices as 32-bit floats, a zero attribute
// word); a binary file has no solids, so begin_solid and end_solid only
// count.  The normal of a facet is its vertices' (counter-clockwise seen
// from outside), unit, or 0 for a facet without area.
class STL_writer {
public:
    explicit STL_writer(bool binary, const std::string& header = std::string());
    void begin_solid(const std::string& name);
    // Room for so many more facets.
    void reserve(long facets);
    void facet(const double v[3][3]);
    void end_solid();
    long facet_count() const { return facets_; }
    bool binary() const { return binary_; }
    // The file's bytes (a binary file's count filled in).
    const std::string& text();

private:
    bool binary_;
    long facets_ = 0;
    std::string name_;
    std::string out_;
};

// --- Reading ------------------------------------------------------------------------

// One solid of a file: its name (ASCII) and its facets, nine coordinates
// each, with the normal the file states for each (three numbers).
struct STL_solid {
    std::string name;
    std::vector<double> points;
    std::vector<double> normals;
};

// The type of the file at `path` (STL_file_type_e), reading it whole:
// binary when its size is exactly 84 + 50 times its count; ASCII when it
// reads through as ASCII solids.  Anything else, a file that cannot be read
// included, is 0.
int STL_ask_file_type(const std::string& path);

// A number word of an outside text file: 0 and the value of a decimal
// (TEXT::decimal_word); STL_ERR_bad_number for one beyond a double, "inf"
// or "nan"; STL_ERR_syntax for any other word (hexadecimal, trailing text).
int STL_read_number(const std::string& word, double* out);

// Reads the file whole: `ascii` true for the ASCII form, false for binary
// (a binary file whose header begins "solid" included).  0 and the solids,
// or a code (the file layer's 1020001 for a missing file, 1020011 for one
// that is no regular file, or the reader's codes above), and none.
int STL_read_file(const std::string& path, bool ascii, std::vector<STL_solid>* solids);

// --- Import -------------------------------------------------------------------------

// Points (3 doubles each, times `scale`) made shared vertices: points
// within `tolerance` (times `scale`; 0: equal ones) are one vertex.  The
// vertices are appended to `vertices`; the result is each point's vertex.
// Equal points are found by their coordinates' bits, points within a
// tolerance in cells no smaller than it and no more than 2^20 along the
// model's extent, so the cost follows the count, not the model's size.
// Raises STL_ERR_bad_number for a point that is not finite once scaled.
std::vector<int> STL_merge_points(const std::vector<double>& points, double scale, double tolerance,
                                  std::vector<double>* vertices);

// The host's STL import parameters (the interface's public record has the
// same fields in the same order).  Defaults in STL_set_default_params.
struct STL_params_s {
    double merge_tolerance;  // vertices nearer than this are one (file units; 0: equal ones only)
    float smooth_angle;      // degrees, 0 to 180: edges between facets turning less are hidden (0: none)
    uint8_t drop_degenerate; // facets without area are left out
    uint8_t file_normals;    // a facet whose vertices turn against the normal the file states is turned
    int32_t units;           // the file's length unit: 0 the part's, 1 millimetres, 2 inches
};
// A record of defaults from the host allocator (SM_alloc): 0.0, 0.0, 1, 0, 0.
void STL_set_default_params(STL_params_s** params);
bool STL_validate_params(const STL_params_s* params);

// Imports a binary STL file into the work part as one faceted model (no
// solid link): *facets its facet count, *model its tag.  0, or the reader's
// code with nothing made.
int STL_import_binary_file(const char* name, const STL_params_s* params, int* facets, tag_t* model);
// Imports an ASCII STL file into the work part: one faceted model per
// solid.  *solids the count, *facets their facets in all, *models and
// *counts (facets per model) arrays of the host allocator, the caller's.
int STL_import_ascii_file(const char* name, const STL_params_s* params, long* solids, int* facets, tag_t** models,
                          int** counts);
