// Element quality of finite-element meshes (SFMC): the shape measures of
// one element given by its neutral type and corner points, the thresholds
// the checks apply (per solver family, 12 element shapes each), the check of
// an element against its shape's thresholds, the model checks with their
// reports, and the duplicate-node search with its merge.  See
// docs/host/sf.md, "Element shape checks".
//
// Measures take the element's corner points first (midside points after
// them are not read): 3 for triangles (neutral types 10, 12), 4 for
// quadrilaterals (9, 11) and tetrahedra (13, 14), 8 for hexahedra (15, 16,
// 17), 6 for wedges (18, 19).  Fewer points than corners, a null array or a
// result format other than 0 (angles in degrees) and 1 (radians) give
// 1765011; a measure that has no meaning for the type gives value 0 with
// result 2 (SFMC_not_applicable).  Thresholds are always in degrees for the
// angle-valued measures.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

// Results of a measure against its threshold.
enum SFMC_result_t {
    SFMC_pass = 0,
    SFMC_fail = 1,
    SFMC_not_applicable = 2,
    SFMC_not_evaluated = 3,
};
// 0: values as measured (angles in degrees); 1: angle values in radians.
typedef int SFMC_result_format_t;
// The value a measure gives a degenerate element (zero area or volume).
constexpr double SFMC_degenerate_value = 1.0e30;

// The measures by number (SFMC_measure).
enum SFMC_measure_t {
    SFMC_aspect_ratio,
    SFMC_warp,
    SFMC_skew,
    SFMC_taper,
    SFMC_twist,
    SFMC_tet_collapse,
    SFMC_jacobian_ratio,
    SFMC_jacobian_zero,
    SFMC_min_angle,
    SFMC_max_angle,
};
// One measure of one element: 0 with the value (in the format's unit), 2
// when the measure has no meaning for the type (value 0), 1765011 for bad
// input.
int SFMC_measure(SFMC_measure_t measure, int type, const double* points, int n_points, int format, double* value);
// Whether a value fails its threshold: fails above it for every measure
// but the tetrahedral collapse (below it), the Jacobian zero (at or below
// it) and the minimum angle (below it).  `value` in degrees for angles.
bool SFMC_fails(SFMC_measure_t measure, double value, double threshold);

namespace TRX {
namespace CaeFem {
struct MeshData;
}
}  // namespace TRX
// The points of element `e` of a mesh as the measures take them: every
// node of the element in its order (corners first), three coordinates
// each.
void SFMC_element_points(const TRX::CaeFem::MeshData& mesh, size_t e, std::vector<double>* out);

// The host's callbacks (null while none is installed; they are installed
// at load).
typedef int (*SFMC_one_value_cb_t)(int type, const double* points, int n_points, SFMC_result_format_t format,
                                   double threshold, double* value, int* result);
typedef int (*SFMC_two_value_cb_t)(int type, const double* points, int n_points, SFMC_result_format_t format,
                                   double threshold_1, double threshold_2, double* value_1, double* value_2,
                                   int* result_1, int* result_2);
SFMC_one_value_cb_t SFMC_ask_aspect_ratio_cb();
SFMC_one_value_cb_t SFMC_ask_warp_cb();
SFMC_one_value_cb_t SFMC_ask_skew_cb();
SFMC_one_value_cb_t SFMC_ask_taper_cb();
SFMC_one_value_cb_t SFMC_ask_twist_cb();
SFMC_one_value_cb_t SFMC_ask_tet_collapse_cb();
// First: Jacobian ratio; second: Jacobian zero.
SFMC_two_value_cb_t SFMC_ask_jacobian_cb();
// First: minimum internal angle; second: maximum.
SFMC_two_value_cb_t SFMC_ask_internal_angle_cb();
// For tests: removes (0) or installs again (1) every callback; the reset
// installs them.
void SFMC_TEST_install_callbacks(int on);

// --- Thresholds --------------------------------------------------------------
constexpr int SFMC_num_shapes = 12;
// One element shape's thresholds, in the host's order.  Checks: 1 aspect
// ratio, 2 warp, 3 skew, 4 taper, 5 Jacobian ratio, 6 Jacobian zero, 7
// twist (tetrahedral shapes: collapse); the angle check the minimum and
// maximum internal angles.  Options: 0 off, anything else on.  The shape
// settings: its dimension and its number of corners.
struct SFMC_shape_check_t {
    int shape_int_1;
    int shape_int_2;
    double check_1_value;
    double angle_min;
    double angle_max;
    double check_5_value;
    double check_6_value;
    double check_3_value;
    double check_4_value;
    double check_7_value;
    double check_2_value;
    int check_1_option;
    int angle_option;
    int check_5_option;
    int check_6_option;
    int check_3_option;
    int check_4_option;
    int check_7_option;
    int check_2_option;
    char name[200];
    int display_colour;  // the host's alone: the display of failed elements
};
struct SFMC_THRESHOLD__data_ui_t {
    SFMC_shape_check_t shapes[SFMC_num_shapes];
};
// Solver families: 0 ANSYS, 1 NASTRAN and any other solver, 2 ABAQUS, 3
// thermal and flow, 4 electronic systems cooling, 5 space systems thermal.
typedef int SFMC_THRESHOLD_solver_type_t;
constexpr int SFMC_num_solver_types = 6;
// The family of a solver name ("ANSYS" 0, "ABAQUS" 2, "KZ THERMAL / FLOW"
// 3, "KZ ELECTRONIC SYSTEMS COOLING" 4, "KZ SPACE SYSTEMS THERMAL" 5, else
// 1).
SFMC_THRESHOLD_solver_type_t SFMC_THRESHOLD_solver_of_name(const std::string& solver);
// The family of the current solver language (the solver it names; 1 when
// there is none).
SFMC_THRESHOLD_solver_type_t SFMC_THRESHOLD_current_solver();
// A family's thresholds (seeded from the defaults at first use, kept for
// the process, reset with the host) and their replacement.
void SFMC_THRESHOLD_ask_user_values(SFMC_THRESHOLD_solver_type_t solver, SFMC_THRESHOLD__data_ui_t* data);
void SFMC_THRESHOLD_update_user_values(SFMC_THRESHOLD_solver_type_t solver, const SFMC_THRESHOLD__data_ui_t& data);
// The defaults every family starts from.
const SFMC_THRESHOLD__data_ui_t& SFMC_THRESHOLD_defaults();
// The current family's shapes.
void SFMC_THRESHOLDS_ask_shape_values(SFMC_shape_check_t shapes[SFMC_num_shapes]);

// The name of the current solver language of the work part's FEM part (a
// simulation's FEM part, an idealized part's FEM part), allocated with
// SM_alloc; null when there is none.  Given a language object
// (host/sflang/sflang.h), its name; null for another object.
char* SFOM_LANG_ask_language_name(tag_t language);

// The threshold shape of a neutral element type: 10 Tri3 0, 12 Tri6 1, 9
// Quad4 2, 11 Quad8 3, 13 Tet4 4, 14 Tet10 5, 15 and 16 Hex8 6, 17 Hex20 7,
// 18 Wedge6 8, 19 Wedge15 9 (10 and 11 are the pyramids); 12 for any other
// type (`mapped` must be true; false gives the type itself back).
int SFMC_map_threshold_elem_types(bool mapped, int type);
// An element to check: its tag, or (tag 0) its type and corner points.
struct SFMC_shape_elm_t {
    tag_t element = 0;
    int type = 0;
    const double* points = nullptr;
    int n_points = 0;
    bool failed = false;
};
// One failed check: the check (1 to 7, 8 the minimum angle, 9 the
// maximum), the value (degrees for angles) and the threshold.
struct SFMC_failure_t {
    int check;
    double value;
    double threshold;
};
// Checks an element against a shape's settings: sets `failed`, and gives
// the failed checks when asked.
void SFMC_check_elm_shape(const SFMC_shape_check_t& shape, SFMC_shape_elm_t* element,
                          std::vector<SFMC_failure_t>* failures = nullptr);
// The name of a check (1 to 9): "aspect ratio", "warp", "skew", "taper",
// "Jacobian ratio", "Jacobian zero", "twist" (or "collapse" for a
// tetrahedral shape), "minimum angle", "maximum angle".
const char* SFMC_check_name(int check, int shape);

// --- Model checks ------------------------------------------------------------
// The host's warning and error counters of model checks.
void SFMC_reset_num_warns_errs();
int SFMC_ask_num_warns();
int SFMC_ask_num_errs();
// The comprehensive check of the work part's FEM meshes into `file` (see
// the layout in docs/host/sf.md); `solution` and the callbacks are
// not used by this host (pass 0 and null).
void SFMC_compr_check(tag_t solution, bool list_elements, int options, void* cb1, void* cb2, void* cb3, FILE* file);
// The element-shape check of objects (meshes or elements).
struct SFMC_shape_result_t {
    tag_t element;
    int id;
    int shape;
    std::vector<SFMC_failure_t> failures;
};
struct SFMC_shape_results_t {
    std::vector<SFMC_shape_result_t> elements;
};
// 0, or 1765052 for an object that is neither a mesh nor an element (no
// results then).
int SFMC_perform_shape_check(const SFMC_shape_results_t* earlier, int n_objects, const tag_t* objects,
                             SFMC_shape_results_t** results, int* checks);
void SFMC_export_shape_check_results(const SFMC_shape_results_t* results, int checks, bool list_all, void* cb,
                                     FILE* file);
void SFMC_clean_results(SFMC_shape_results_t* results);

// Duplicate nodes of meshes: every node within `tolerance` of a node that
// comes before it (objects in order, nodes in mesh order) is a duplicate of
// the first such node.  Found by spatial hashing (cells of the tolerance).
struct SFMC_dup_node_data_t {
    struct Duplicate {
        tag_t collector;
        int node;          // the duplicate, by index
        tag_t kept_collector;
        int kept;          // the node it duplicates
    };
    std::vector<Duplicate> duplicates;
};
// 0, 1765052 for an object that is no mesh, 1765011 for a tolerance that
// is negative or not finite.
int SFMC_locate_duplicate_nodes(int n_objects, const tag_t* objects, double tolerance, SFMC_dup_node_data_t** data);
int SFMC_dup_node_count(const SFMC_dup_node_data_t* data);
// Merges the duplicates that lie in the mesh of the node they duplicate:
// the duplicate goes and its elements use the kept node (duplicates of a
// node of another mesh are left: each mesh holds its own nodes).  The
// number of nodes merged.
int SFMC_merge_nodes(const SFMC_dup_node_data_t* data);
void SFMC_free_dup_node_data(SFMC_dup_node_data_t* data);
// The same search over bare points (for the host's own use and for
// benchmarks): for each point the index of the point it duplicates, or -1.
std::vector<int> SFMC_duplicate_points(const std::vector<double>& xyz, double tolerance);

// For tests: a mesh of the FEM part made of the given nodes and elements
// (element type, coordinates, per element its node indices): a recipe (of
// the type's dimension, with no geometry) and its collector; the recipe's
// tag.  Ids from the FEM part's counters.
tag_t SF_TEST_create_mesh(tag_t fem, int element_type, const std::vector<double>& xyz,
                          const std::vector<int>& element_nodes);
