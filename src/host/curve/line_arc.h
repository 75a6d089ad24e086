// The host's associative lines and arcs: curves solved in a plane from up to
// three constraints (points they pass through, curves they touch, a
// direction, an angle, a radius, a centre), with limits at their ends, kept
// as features whose output is the curve.
//
// A caller fills a recipe (CURVE_ABC_create_data_s), solves it
// (ABC_get_solved_geom) and makes the curve with its feature
// (ABC_create_curve_and_frec), or rebuilds an existing feature from a new
// recipe (ABC_edit_curve_and_frec).  The feature (kind "LINE" or "ARC",
// output kind feature_output_curve) keeps the recipe with its objects as
// typed inputs; the update solves it again whenever an input changed,
// giving the same output object its new geometry.  See
// docs/host/curve.md, "Lines and arcs by constraints".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/part/part_store.h"

// Host codes of the associative curves; the host holds their texts.
constexpr int ABC_ERR_bad_constraint = 875002;   // a constraint of no known type
constexpr int ABC_ERR_not_abc_feature = 875004;  // not an associative line or arc feature
constexpr int ABC_ERR_bad_curve_type = 875452;   // a curve type or arc subtype of no meaning
constexpr int ABC_ERR_bad_support = 875453;      // the support is not a planar face
constexpr int ABC_ERR_bad_limit = 875454;        // a limit of no known type
constexpr int ABC_ERR_no_solution = KN_ERR_no_solution;  // 875455: the constraints admit no curve

// Host constraint kinds.
enum ABC_constraint_kind {
    ABC_kind_point = 1,    // through a point
    ABC_kind_along_x = 2,  // along a direction (the principal axes of the WCS)
    ABC_kind_along_y = 3,
    ABC_kind_along_z = 4,
    ABC_kind_tangent = 5,
    ABC_kind_other = 6,    // kept as given; solves as nothing
    ABC_kind_angle = 7,    // at `value` degrees to a curve
    ABC_kind_radius = 8,
};
// Host help types of a constraint.
enum ABC_help_kind {
    ABC_help_none = 0,
    ABC_help_point = 2,    // near `help_point`
    ABC_help_tangent = 3,  // a tangent touching near `tangent_point`
};
// Host limit kinds.
enum ABC_limit_kind {
    ABC_limit_value = 0,   // at a distance (lines) or angle in degrees (arcs) from the curve's start
    ABC_limit_object = 1,  // where the whole line or circle meets `object`, nearest its point at `parameter`
    ABC_limit_none = 2,    // the curve's own end
};

struct ABC_constraint_s {
    int kind = 0;
    int role = 0;  // 0 start, 1 end, 2 elsewhere, 3 centre
    int solve_role = 0;
    tag_t object = 0;
    double value = 0;
    std::string text;  // the value as text
    int help_type = ABC_help_none;
    double help_point[3] = {0, 0, 0};
    double tangent_point[3] = {0, 0, 0};
    bool flag = false;
    bool on_support = false;  // the recipe had a support plane when it was filled
};

struct ABC_limit_s {
    int kind = ABC_limit_value;
    double value = 0;
    std::string text;
    tag_t object = 0;
    double parameter = 0;  // normalised, on `object`
};

struct CURVE_ABC_create_data_s {
    int curve_type = 0;   // 0 line, 1 arc
    int arc_subtype = 2;  // arcs: 0 by three constraints, 1 about a centre; 2 none (lines)
    std::vector<ABC_constraint_s> constraints;
    ABC_limit_s start_limit;
    ABC_limit_s end_limit;
    bool associative = true;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double point[3] = {0, 0, 0};
    tag_t objects[3] = {0, 0, 0};
    tag_t support_plane = 0;  // a planar face
    bool has_plane = false;
    KN::Frame plane{};
    unsigned char plane_flag = 0;
    bool plane_mode = false;
    bool solve = false;
    tag_t feature = 0;  // the feature an edit rebuilds
    bool solved = false;
    KN::PlanarLineArc geometry;  // the solution, limits applied
};

// Resets a recipe (a line; default limits: start by value 0, end none; no
// constraints, no support).
void ABC_init_recipe_data(CURVE_ABC_create_data_s* recipe);
void ABC_common_init_recipe_data(CURVE_ABC_create_data_s* recipe);
void ABC_init_constraint(ABC_constraint_s* constraint);
// The host's text of a value: "%.15g".
void ABC_convert_real_2_string(double value, std::string* text);
// The normalised parameter (0 at its start, 1 at its end) of the point of
// `object`'s curve nearest `point`; false when the object has no curve.
bool ABC_point_param(tag_t object, bool normalised, const double point[3], double* parameter);
// Takes a planar face as the recipe's support plane; false for anything else.
bool ABC_process_presel_face_for_support_plane(CURVE_ABC_create_data_s* recipe, tag_t face);
// Finds the plane of the recipe's objects (the XY plane of the work
// coordinate system through the first point when they leave it open): 0,
// or a host code.
int ABC_infer_plane(CURVE_ABC_create_data_s* recipe, int, int);
// Solves the recipe: 0 (the solution in `geometry`), or a host code.
int ABC_get_solved_geom(CURVE_ABC_create_data_s* recipe);
// Makes the output curve and its feature in `part` from a solved recipe;
// 0 and the feature, or a host code.
int ABC_create_curve_and_frec(CURVE_ABC_create_data_s* recipe, tag_t part, int, void*, void*, tag_t* feature);
// Makes the curve of a solved (or solvable) recipe in `part` as analysis
// geometry: a plain line or arc with no feature, marked as analysis
// geometry (ABC_is_cae_curve).
// `update_option` 2 is the only one: the curve follows nothing.  0 and
// the curve, or a host code (1765054 for a part that is no FEM or
// simulation part; ABC_ERR_* of the solve).
int ABC_cae_create_curve(CURVE_ABC_create_data_s* recipe, tag_t part, int update_option, tag_t* curve);
// Whether a curve was made as analysis geometry.
bool ABC_is_cae_curve(tag_t curve);
// Rebuilds `recipe->feature` from the recipe; 0 or a host code
// (ABC_ERR_not_abc_feature for another object).
int ABC_edit_curve_and_frec(CURVE_ABC_create_data_s* recipe, tag_t part, int, void*, void*);
// Nothing to take from the display: faces are not shown on their own.
void ABC_remove_obj_from_graphics(tag_t object);

// The associative-curve parameters of a feature: the feature when it is a
// line or arc feature, else null.
const FEAT_record* ABC_ask_parms_of_frec(tag_t feature);
// The output curve of a line or arc feature.
tag_t ABC_ask_output_curve(const FEAT_record& f);
// The recipe of a line or arc feature, its objects as they are named now.
void ABC_get_recipe_from_parms(const FEAT_record& f, CURVE_ABC_create_data_s* recipe, void*, void*);

// The typed input naming `object` for a curve feature: a face or edge by
// its persistent name in its body, a feature as a feature, anything else
// (curves, points, smart objects) as itself (FEAT_ERR_bad_input for no
// object); and the object an input names now (a face or edge object of the
// body by its name; 0 when the name is not in the body).
TRX::FeatureInput CURVE_feature_input(tag_t object);
tag_t CURVE_object_of_input(const TRX::FeatureInput& in);
// What an object given as a curve stands for: a point or curve itself; a
// sketch its members that are points or curves (its reference members
// left out); a feature of a curve kind its outputs, each so expanded (a
// sketch feature its sketch's members).  Empty for anything else.
std::vector<tag_t> CURVE_expand_input(tag_t object);
// Writes what each input of a curve feature is now, for its fingerprint:
// "gone", a point's place, a smart direction's vector, a face's or edge's
// body geometry (also for a body itself), a datum's place, a curve's
// kernel curve, a sketch's or curve feature's tag and what it stands for
// (CURVE_expand_input), else the tag.
void CURVE_put_input_states(const FEAT_record& f, PART_STORE::Writer& w);
