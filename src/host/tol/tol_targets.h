// Datum targets: the point, line or area of a part at which a datum is
// established.  A target is a tolerance feature of its own that carries a
// datum of a target kind (0 point, 1 line, 5 rectangular area, 6 circular or
// annular area, 7 cylindrical area, 8 user-defined area); its target data
// (TOL_FEAT_target, one object per target) name the datum it establishes
// (the datum feature's first datum), its points, sizes and area settings.
//
// Area bodies: for the rectangular, circular and user-defined kinds, unless
// the data say no body is needed (area_flag), a sheet of the datum feature's
// faces (one body's) is trimmed to the area and thickened by the region
// thickness (TOL_FEAT_settings_s) away from the material.  The rectangle,
// circle or annulus lies about the centre in the target's frame: the face
// normal at the centre, x along the face's first parameter direction (a
// rectangle cut by the planes square to the sheet through its sides, circles
// projected onto it); a user-defined area sweeps its curves through the
// sheet along a direction (by default the normal at its region point) and
// keeps the region of its region point.  The sheet and the
// body are the kernel's bytes (KN::write_body), kept with the target data,
// not in the feature history.  Everything is stored, undone and reopened
// like the layer's other objects; deleting the target deletes its data.
#pragma once
#include <string>
#include <vector>

#include "host/tol/tol.h"

constexpr int TOL_ERR_target_no_frame = 1810089;      // no frame at the target's centre
constexpr int TOL_ERR_target_sheet = 875047;          // the datum feature's faces make no sheet
constexpr int TOL_ERR_target_trim = 875148;           // the area does not trim the sheet
constexpr int TOL_ERR_target_thicken = 875187;        // the trimmed sheet does not thicken

// Host datum kinds of targets.
constexpr int TOL_target_point = 0;
constexpr int TOL_target_line = 1;
constexpr int TOL_target_rect = 5;
constexpr int TOL_target_dia = 6;
constexpr int TOL_target_cyl = 7;
constexpr int TOL_target_udef = 8;
bool TOL_FEAT_is_target_kind(int kind);

// The host target data (TOL_FEAT_datum_data_s of a target).
struct TOL_FEAT_target_data_s {
    int kind = 0;
    tag_t datum = 0;              // the datum it establishes
    tag_t points[2] = {0, 0};     // point; start and end; the centre first
    int target_value = 0;
    bool area_flag = false;       // no area body needed
    int area_value = 0;
    TOL_FEAT_value_s sizes[2];    // length and height, or outer and inner diameter
    bool diameters_flag = false;  // the circular kind's flag between its diameters
    std::vector<tag_t> curves;    // a user-defined area's bounds
    bool default_direction = true;
    double direction[3] = {0, 0, 0};
    int trim_option = 0;
    double region_point[3] = {0, 0, 0};
    bool has_xform = false;       // the target's frame: origin, x, y, z
    double xform[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::string sheet, body;      // the area's sheet and body (kernel bytes; empty: none)
};

namespace TRX {
class TOL_FEAT_target : public OM::Object {
    TRX_OM_CLASS(TOL_FEAT_target, OM::Object)
public:
    tag_t feature = 0;  // the target's tolerance feature
    TOL_FEAT_target_data_s data;
    std::vector<uint64_t> pids;  // while loading
};
}  // namespace TRX

// Builds the area body of the data (rectangular, circular and user-defined
// kinds; nothing when area_flag is set or for another kind) on the faces of
// `datum_feature`, keeping the frame, sheet and body in the data.  0 or a
// code (nothing kept then).
int TOL_FEAT_target_build_area(tag_t datum_feature, TOL_FEAT_target_data_s* data);
// A new target in `part`: a tolerance feature with a datum of the data's
// kind, and its data.  The target's feature.
tag_t TOL_FEAT_create_target(tag_t part, const TOL_FEAT_target_data_s& data);
// The data of a target (null for a tag that names none).
const TOL_FEAT_target_data_s* TOL_FEAT_ask_target_data(tag_t target);
// The kind of a target (-1 for a tag that names none).
int TOL_FEAT_ask_target_kind(tag_t target);
// The targets that establish a datum (alive, creation order).
std::vector<tag_t> TOL_FEAT_ask_targets_of_datum(tag_t datum);
// The volume of a target's area body (0 without one).
double TOL_FEAT_target_area_volume(tag_t target);
// The crosshatch angle and distance of a datum label's area (0 and 0
// until set), stored with the instance.
void TOL_FEAT_ident_ask_xhatch(tag_t instance, double* angle, double* distance);
void TOL_FEAT_ident_set_xhatch(tag_t instance, double angle, double distance);

// Test control: the volume of a target's area body (0 without one, -1 for
// a failure), for tests and the demo, which have no other view of it.
extern "C" double HOST_TEST_tol_target_area_volume(unsigned target);
