// Crosshatching and area fill of the annotation layer: regions bounded by
// closed chains of curves in a view's plane, hatched by the kernel
// (KN::hatch_region) and hatched again when a boundary changes.
//
// A region's boundaries are objects of their own (entity type 14), one per
// closed chain: the curves of the chain as lasting references, in order.
// A crosshatch (25/6), an area fill (25/11) or a solid fill (25/12) keeps
// its boundaries as associations (one each, in order, the first the
// outside) and follows their curves (dependencies), so a curve
// edited or an edge changed by the model's update re-hatches it at the
// update's annotation stage.  The crosshatches of section views have no
// boundaries and stay the section service's: the re-measure leaves them.
//
// What a fill keeps (its parameter arrays; annotation payload unchanged):
//   crosshatch  ints  0..8   the parameter record's integers
//                     9..28  the crosshatch definition entry
//                     29     the material name's length, 30..37 its bytes
//                            four to a word
//                     38     the number of line families
//               reals 0..12  the parameter record's reals
//                     13..   each family's angle, spacing and offset
//   area fill   ints  0      the material (pattern 1 to 9)
//               reals 0..2   scale, angle (degrees), the extra value
//   solid fill  nothing: its shape is its boundaries.
// Line blocks (kind 4, one segment each, in the annotation's plane: x, y of
// the view's coordinates, z 0), as the section views' crosshatches.
//
// docs/host/annot.md ("Crosshatching and area fill") describes the service.
#pragma once
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/om/om.h"

constexpr int ANN_boundary_type = 14;
constexpr int ANN_subtype_area_fill = 11;
constexpr int ANN_subtype_solid_fill = 12;

// The most curves of all boundaries of one region, and the most
// boundaries.
constexpr int ANN_XHATCH_max_curves = 1024;

namespace TRX {
namespace ANNOT {

class HatchBoundary : public OM::Object {
    TRX_OM_CLASS(HatchBoundary, OM::Object)
public:
    int EntityType() const override { return ANN_boundary_type; }
    std::vector<ANN_object_ref> members;  // the chain's curves, in order
};

}  // namespace ANNOT
}  // namespace TRX

// The number of curves of a boundary (es1420) and the curves as they
// resolve now (0 for one that is gone).  Raise ERROR_bad_argument_code
// for a tag that is no boundary.
int es1420(tag_t boundary);
std::vector<tag_t> ANN_BNDRY_ask_members(tag_t boundary);

// Hatch statuses: what a crosshatch creation reports (0 made).
enum ANN_hatch_status_e {
    ANN_HATCH_ok = 0,
    ANN_HATCH_bad_parameter = 1,   // counts below one, a view that is no view, a family that cannot be drawn
    ANN_HATCH_cannot_create = 2,   // a boundary that does not close, encloses nothing or is seen end on, a point inside a chain
    ANN_HATCH_first_point = 3,     // a boundary that starts with a point
    ANN_HATCH_two_points = 4,      // two points one after the other
    ANN_HATCH_bad_object = 5,      // an object that is gone, of another part, or not a curve or point
    ANN_HATCH_too_many = 6,        // more than ANN_XHATCH_max_curves curves
    ANN_HATCH_no_file = 7,         // the crosshatch file is not found
    ANN_HATCH_no_material = 8,     // the material is not in it
    ANN_HATCH_drawing_active = 9,  // no view named while a drawing is displayed
};
// The drafting code of a status (0, 1175001, 1175018, 1175027, 1175028,
// 1175008, 1175029, 1175056, 1175058, 1175053; any other number 1175001)
// and the status of a drafting code (1 for a code not among them).
int ANN_XHATCH_code_of_status(int status);
int ANN_XHATCH_status_of_code(int code);

// One boundary of a new region: its curves.
struct ANN_XHATCH_bound {
    const tag_t* objects;
    int count;
};

// Makes a crosshatch of the boundaries in `view` (0: the work view's plane)
// with the line families of the part's crosshatch material (the file and
// material of its drafting settings) and returns its status; `crosshatch`
// gets the new object for status 0, else 0 (nothing is left: boundaries
// made on the way are deleted).  An injected fault of the service
// "ANN_XHATCH_create" is taken as the status.
int ANN_XHATCH_create(const std::vector<ANN_XHATCH_bound>& bounds, tag_t view, const double origin[3],
                      tag_t* crosshatch);
// The legacy creation from the current crosshatch state (its material's
// families), in the work view's plane: the status as above.
void k25p08(const int* num_boundaries, const int counts[], const tag_t objects[], const tag_t* view,
            tag_t* crosshatch, int* status);
// Makes an area fill (material and scale from the part's settings, slots
// area fill material and scale; angle 0) or a solid fill: raises the
// drafting code of the status (1175024 no boundaries, 1175025 no curves,
// 1175029 too many, ...).
tag_t DRF_create_areafill(int num_boundaries, const int counts[], const tag_t objects[], tag_t view);
tag_t ANN_FILL_create_solid(int num_boundaries, const int counts[], const tag_t objects[], tag_t view);

// The area fill patterns (material 1 to 9): line families at scale 1,
// turned by the fill's angle and spaced by its scale.
const std::vector<ANN_hatch_family>& ANN_FILL_pattern(int material);
// The parameters of an area fill; the set notes the fill, draws it again
// and keeps `extra`.  Raise ANN_ERR_not_an_annotation for anything but an
// area fill.
void ANN_FILL_ask_parameters(tag_t area_fill, int* material, double* scale, double* angle, double* extra);
void ANN_FILL_set_parameters(tag_t area_fill, int material, double scale, double angle, double extra);

// Kinds of fill (false for anything else, dead tags included).
bool DRF_AID_is_crosshatch(tag_t object);
bool DRF_AID_is_area_fill(tag_t object);
bool DRF_AID_is_solid_fill(tag_t object);

// --- The crosshatch parameter record --------------------------------------------
struct ANN_XHATCH_parameters {
    std::string material;  // at most 30 bytes
    int ints[9] = {};
    double reals[13] = {};
};
// The record of a crosshatch (25/6 or 25/12: a solid fill's is empty).
void ANN_XHATCH_ask_parameter_data(tag_t fill, ANN_XHATCH_parameters* out);
// The non-associative crosshatch's pieces: its hatch line (a polyline of
// `n` points, x, y, z each, in absolute coordinates, drawn in the
// annotation's plane), its parameter record and its definition entry.
void ANN_XHATCH_write_line_to_db(tag_t crosshatch, int line, int width, int n, const double* points);
void ANN_XHATCH_add_parameter_record(tag_t crosshatch, const ANN_XHATCH_parameters& record);
void ANN_XHATCH_add_crosshatch_definition_data(tag_t crosshatch, int index, int count, const int data[20]);

// --- The current crosshatch state ----------------------------------------------
// Process-wide (reset with the host): the definition file's name (at most
// 256 bytes, "" none yet), the material and its families.
struct ANN_XHATCH_state_s {
    std::string file;
    std::string material;
    std::vector<ANN_hatch_family> families;
};
ANN_XHATCH_state_s& ANN_XHATCH_state();
// The expansion of a crosshatch file name (file type 99) into its full
// name in the drafting-data folders: l2002 looks in the first folder,
// l2002a searches each in turn.  0 and the name, or 1 (not found, or a
// name that may not be used there).
int l2002(const std::string& name, int file_type, std::string* full);
int l2002a(const std::string& name, int file_type, std::string* full);
// The file layer's opening of a crosshatch file (fm1010: 0 opened, 1 not)
// and closing (fm1400); an open file is the file's text, bounded as the
// crosshatch readers bound it.
int fm1010(const std::string& full, int access, int file_type, int* handle);
void fm1400(int handle);
// The state's readers: the file's first material (k25h7b) and the named
// material's pattern (k25h7p): 0 read into the state, 2 a malformed file,
// 3 no such material.
int ANN_XHATCH_read_first(int handle, ANN_XHATCH_state_s* state);
int ANN_XHATCH_read_material(int handle, const std::string& material, ANN_XHATCH_state_s* state);

// --- System line fonts -------------------------------------------------------
// The system line fonts 1 to 6 as the session's definitions (lfdcom,
// host/disp/line_fonts.h) hold them: name and segments (type 1 a dash, 2
// a gap, 3 a dot, 4 a symbol; length in part units; a symbol segment's
// object).
struct ANN_line_font_segment {
    int type;
    double length;
    tag_t symbol;
};
struct ANN_line_font {
    std::string name;  // at most 32 bytes
    std::vector<ANN_line_font_segment> segments;
};
constexpr int ANN_line_font_count = 6;
constexpr int ANN_line_font_max_segments = 16;
// The font 1 to 6 (null for any other); valid until the next call.
const ANN_line_font* ANN_ask_system_line_font(int font);
