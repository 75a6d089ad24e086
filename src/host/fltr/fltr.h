// Zones and filters of a part.
//
// A zone is an object of its part (class ZONE_zone): a name of at most 30
// characters and either a box (two corners and an orientation whose rows
// are the box's axes: the box holds the points whose coordinates along
// those axes lie between the corners') or a half-space bounded by a plane
// (a point and a unit normal; the zone is the normal's side).  Lengths are
// kept in meters; ZONE_part_units_to_meters* convert a part's lengths.
// Zones are tested against part occurrences: an occurrence's box is the
// union of the kernel boxes of the bodies of its part (the members of the
// reference set it uses, the whole part without one), moved by the
// occurrence's transform.
//
// A filter is an object of its part (class FLTR_filter): a name and a text
// in the host's filter language (docs/host/fltr.md, "Zones and
// filters").  Its compiled form is not stored: it is built on the first
// evaluation and dropped when the filter is edited.
//
// Every function raises host errors with codes (ERROR_raise).
#pragma once
#include <memory>
#include <string>

#include "host/om/om.h"

constexpr int FLTR_ERR_no_part = 1415011;
constexpr int FLTR_ERR_no_filter = 1415012;
constexpr int FLTR_ERR_no_zone = 1415013;
constexpr int FLTR_ERR_name_clash = 1415014;
constexpr int FLTR_ERR_no_name = 1415015;
constexpr int FLTR_ERR_no_object = 1415016;
constexpr int FLTR_ERR_bad_filter = 1415017;
// Longest zone or filter name, and longest filter text.
// Entity types of zones and filters.
constexpr int ZONE_type = 182;
constexpr int FLTR_filter_type = 186;
constexpr int FLTR_max_name = 30;
constexpr int FLTR_max_text = 132;
// The filter language's limits: nesting of parentheses and "not", and the
// length of a text the compiler accepts (texts of filters are also limited
// to FLTR_max_text when they are set).
constexpr int FLTR_max_depth = 32;
constexpr int FLTR_max_compile_length = 4096;

TRX::OM::ClassId ZONE_class_id();
TRX::OM::ClassId FLTR_class_id();
bool ZONE_is_zone(tag_t tag);
bool FLTR_is_filter(tag_t tag);

// --- Units --------------------------------------------------------------------------

double ZONE_part_units_to_meters(tag_t part, double value);
void ZONE_part_units_to_meters_x3(tag_t part, const double in[3], double out[3]);
void ZONE_meters_to_part_units_x3(tag_t part, const double in[3], double out[3]);

// --- Zones (lengths in meters) -----------------------------------------------------

tag_t ZONE_create_box_zone(tag_t part, const std::string& name, const double corner1[3], const double corner2[3],
                           const double orientation[9]);
tag_t ZONE_create_plane_zone(tag_t part, const std::string& name, const double point[3], const double normal[3]);
bool ZONE_is_box_zone(tag_t zone);
void ZONE_ask_box_zone(tag_t zone, double corner1[3], double corner2[3], double orientation[9]);
void ZONE_ask_plane_zone(tag_t zone, double point[3], double normal[3]);
std::string ZONE_ask_name_of_zone(tag_t zone);
void ZONE_modify_box_zone(tag_t zone, const double corner1[3], const double corner2[3], const double orientation[9]);
void ZONE_modify_plane_zone(tag_t zone, const double point[3], const double normal[3]);
void ZONE_rename_zone(tag_t zone, const std::string& name);
// Whether a zone of the part already has a name (case ignored).
bool ZONE_name_exists(tag_t part, const std::string& name);

// Automatic zones.  Box: divisions are three counts (along x, y, z), each at
// least 1; the box (the two corners, axis-parallel, or without them the
// box of the part's assembly) is cut into that many equal cells, named
// prefix_i_j_k (1-based).  Plane: `count` planes with the normal +Z, the
// first through the point, each next one spacing[0..2] further (spacing is
// (0, 0, s)); without point and spacing the planes are the work coordinate
// system's XY plane and its copies along its Z axis, spaced evenly over
// the assembly's extent along that axis; named prefix_k (1-based).
// The names the creation would give, and whether one of them clashes.
bool ZONE_ask_auto_name_clash(tag_t part, const int* divisions, int division_count, const std::string& prefix);
// Returns the number of new zones; *zones is a host allocation (SM_free).
int ZONE_auto_box(tag_t part, const std::string& prefix, const int divisions[3], const double* corner1,
                  const double* corner2, tag_t** zones);
int ZONE_auto_plane(tag_t part, const std::string& prefix, int count, const double* spacing, const double* point,
                    tag_t** zones);

// Tests of a part occurrence (distances in meters).  An occurrence without
// bodies is in no zone.
// Box zone: the occurrence's box meets the zone grown by the distance on
// every side.  Plane zone: the occurrence's box comes within the distance
// of the plane.
bool ZONE_within(double distance, tag_t zone, tag_t occurrence, void* data);
// Box zone: the occurrence's box lies inside the zone grown by the
// distance.  Plane zone: inside the slab of that half-width about the plane.
bool ZONE_no_further_than(double distance, tag_t zone, tag_t occurrence, void* data);
// Plane zone: the occurrence's box lies entirely on the normal's side.
// Box zone: entirely beyond the zone's top (its third axis' greater side).
bool ZONE_above(tag_t zone, tag_t occurrence, void* data);

// --- Boxes ---------------------------------------------------------------------------

// Whether an object has a box: it has kernel geometry (a body with a
// shape, an entity occurrence of one, or a part occurrence whose part has
// one).
bool BBOX_has_box(tag_t object);
// Unites the occurrence's box (in the root's part units) into the six
// extents (minima, then maxima); false when it has none.
bool BBOX_union_box_extents(tag_t part_occurrence, double extents[6]);
// The same for the occurrence and every occurrence below it.
void BBOX_union_tree_extents(tag_t part_occurrence, double extents[6]);
// The box-zone form of an axis-parallel box given by its two diagonal corners.
void ZONE_conv_twodiag_to_box(const double minima[3], const double maxima[3], double corner1[3], double corner2[3],
                              double orientation[9]);

// --- Structure ------------------------------------------------------------------------

// Reloads the components of the part whose files changed on disk since
// they were loaded (size or modification time): 0, or -1 when a reload
// failed.  With the host setting ZYHOST_OLD_STRUCTURE_UPDATE "1" the older
// update runs instead (it reloads components not loaded yet) and gives 0.
int FLTR_update_structure(tag_t part);

// --- Filters --------------------------------------------------------------------------

struct FLTR_compiled;  // the compiled form
// Returns 0, or the code of a bad name or text (the filter is not made).
int FLTR_create(tag_t part, const std::string& name, const std::string& text, tag_t* filter);
int FLTR_edit(tag_t filter, const std::string& name, const std::string& text);
void FLTR_ask_filter(tag_t filter, std::string* name, std::string* text);
const std::string& FLTR_ask_buff_string(tag_t filter);
// The filter's compiled form, null until it is built.
const FLTR_compiled* FILTER_ask_filter_filter(tag_t filter);
struct FLTR_environment;
const FLTR_environment* FLTR_ask_environment();
// Compiles the text (for the filter `filter`, which keeps the result);
// false with a message when it does not compile.
bool FILTER_compile(tag_t filter, const std::string& text, const FLTR_environment* env, std::string* message);
// Evaluates against an object; `user_data` is the filter's tag.
void FILTER_evaluate(const FLTR_compiled* compiled, tag_t object, tag_t user_data, bool* result,
                     const FLTR_environment* env);
// A filter of the part by its name (case ignored), 0 when none.
tag_t FLTR_find_by_name(tag_t part, const std::string& name);
