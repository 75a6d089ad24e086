// The host's mating service: conditions that position a component of an
// assembly by constraints between its geometry and fixed geometry of the
// assembly, and the solver that finds the component's placement.
//
// A condition (TRX::MatingCondition) is an object of the assembly part
// that names its instance (one condition per instance), stored and undone
// like any object.  Each constraint keeps its geometry as persistent parts:
// the instance path of the part occurrence it lies in (from the assembly
// part's root; empty: the positioned component for the "from" side, the
// assembly part itself for the "to" side) and the object's reference in
// that part (a face, edge or body by TOPO_reference, another object by
// its persistent id).  See docs/host/assy.md, "Mating conditions".
//
// The solver (ASSY_process_mating_condition) takes the geometry of both
// sides where it sits (prototype faces and edges placed by their
// occurrence transforms) and finds the rigid placement of the component
// that satisfies the constraints best: least squares over its six degrees
// of freedom with the kernel's minimiser (KN::minimize), polished by
// Gauss-Newton steps.  Its result says whether the constraints are met,
// redundant, inconsistent or unusable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/om/om.h"

// Constraint types, as include/zy_assem.h numbers them.
enum ASSY_mc_type {
    ASSY_mc_parallel = 0,
    ASSY_mc_perpendicular = 1,
    ASSY_mc_orient = 2,
    ASSY_mc_mate = 3,
    ASSY_mc_align = 4,
    ASSY_mc_angle = 5,
    ASSY_mc_distance = 6,
    ASSY_mc_concentric = 8,
    ASSY_mc_center = 9,
    ASSY_mc_tangent = 10,
};
// Geometry types of a constraint's sides.
enum ASSY_mc_geometry {
    ASSY_mc_geom_none = 0,
    ASSY_mc_geom_point = 1,
    ASSY_mc_geom_line = 2,
    ASSY_mc_geom_circle = 3,
    ASSY_mc_geom_plane = 4,
    ASSY_mc_geom_cylinder = 5,
    ASSY_mc_geom_cone = 6,
    ASSY_mc_geom_sphere = 7,
    ASSY_mc_geom_torus = 8,
    ASSY_mc_geom_freeform = 15,
};

// Structure states of ASSY_check_mating_condition (0: valid).
enum ASSY_mc_state {
    ASSY_mc_state_valid = 0,
    ASSY_mc_state_no_component = 1,   // the component is no instance of a loaded assembly
    ASSY_mc_state_no_object = 2,      // a constraint's object names nothing
    ASSY_mc_state_not_in_component = 3,  // a from object is not in the component
    ASSY_mc_state_in_component = 4,   // a to object is in the component itself
    ASSY_mc_state_bad_geometry = 5,   // the object does not give the geometry type
    ASSY_mc_state_bad_type = 6,       // a constraint type this host does not know
    ASSY_mc_state_bad_help_point = 7, // a help point that is not finite
};

// Results of ASSY_process_mating_condition.
enum ASSY_mc_result {
    ASSY_mc_result_nothing = 0,       // no constraint to solve (no result record)
    ASSY_mc_result_solved = 1,        // every constraint met
    ASSY_mc_result_redundant = 2,     // met, but a constraint adds nothing to the others
    ASSY_mc_result_inconsistent = 4,  // the constraints cannot all be met
    ASSY_mc_result_unusable = 5,      // a constraint this solver cannot use (type or geometry)
    ASSY_mc_result_no_convergence = 6,  // the minimiser did not settle
};

constexpr int ASSY_ERR_mc_inherited = 650035;  // the override's condition has inherited constraints
constexpr int ASSY_ERR_no_condition = 650036;   // the tag is no mating condition

// A constraint of the host's record.  Paths are instance tags from the
// assembly part's root.
struct ASSY_mc_constraint {
    tag_t tag_a = 0;
    tag_t tag_b = 0;
    int type = ASSY_mc_mate;
    int from_type = 0;
    int to_type = 0;
    int from_value = 0;
    int to_value = 0;
    int value = 0;
    std::vector<tag_t> from_path;
    std::vector<tag_t> to_path;
    bool has_name = false;
    std::string name;
    bool flag_a = false;
    int status = 0;           // the host's: 1 while the constraint holds where the component sits
    tag_t override_of = 0;    // the component, for an override's constraint
    int sub_type = 0;
    int second_from_type = 0;
    int second_from_value = 0;
    std::vector<tag_t> second_from_path;
    int second_to_type = 0;
    int second_to_value = 0;
    std::vector<tag_t> second_to_path;
    int help_point_flags = 0;
    double from_help_point[3] = {0, 0, 0};
    double to_help_point[3] = {0, 0, 0};
};

struct ASSY_mc_record {
    tag_t component = 0;  // the instance
    bool has_name = false;
    std::string name;
    bool suppressed = false;
    bool is_override = false;
    bool instance_suppressed = false;  // of an override: its instance's condition
    uint8_t option_byte = 0;
    std::vector<ASSY_mc_constraint> constraints;
};

// The solver's answer.
struct ASSY_mc_solution {
    int result = ASSY_mc_result_nothing;
    bool has_result = false;   // false: no result record (nothing to solve)
    double transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t words[46] = {};
};

// Whether a side of this geometry type needs a help point to say which
// solution is meant (curved faces: cylinder, cone, sphere, torus).
bool ASSY_mc_geometry_has_help_point(int geometry_type);
// The host's constraint status of every constraint of the record.
void ASSY_mc_set_constraint_status(ASSY_mc_record* record);

// The structure check: state (ASSY_mc_state) and the object it names.
void ASSY_check_mating_condition(const ASSY_mc_record& record, int* state, tag_t* object);
// Solves the condition; raises nothing for geometry it cannot use (the
// result says so).
ASSY_mc_solution ASSY_process_mating_condition(const ASSY_mc_record& record);

// For the tests: every record the solver is given is copied to `*seen`
// (null: no longer).
void HOST_TEST_capture_mc_records(ASSY_mc_record* seen);

// --- Conditions as objects ------------------------------------------------------------

// The condition of an instance, 0 when none.
tag_t ASSY_ask_mc_of_instance(tag_t instance);
// The condition of an instance, made when there is none.
tag_t ASSY_create_mc(tag_t instance);
// Sets the condition from the record; unless it is suppressed the
// component moves to the solution (ASSY_reposition_component).  0 or the
// host's code.
int ASSY_set_mc(tag_t condition, const ASSY_mc_record& record);
// The record of a condition (geometry resolved now; a gone object is 0).
ASSY_mc_record ASSY_ask_mc(tag_t condition);
tag_t ASSY_ask_instance_of_mc(tag_t condition);
bool ASSY_is_mc_suppressed(tag_t condition);
// reason: the host's (0 the user's, 2 made suppressed).
void ASSY_suppress_mc(tag_t condition, int reason);
void ASSY_unsuppress_mc(tag_t condition);
void ASSY_delete_mc(tag_t condition);
// Whether an override's condition holds constraints inherited from its
// instance's (this host keeps no overrides: false).
bool ASSY_mc_has_inherited(tag_t condition);
// The override of a part occurrence (option 1: the nearest); this host
// keeps none.
tag_t OCC_ask_override(tag_t part_occ, int option);
// The conditions of the loaded parts whose constraints or instance refer
// to the instance.
std::vector<tag_t> ASSY_ask_mcs_referring_to(tag_t instance);

// The instance path of a part occurrence (instance tags from its tree's
// root), and the part occurrence at the end of one from `part`'s root (0
// when gone; the root for an empty path).
std::vector<tag_t> ASSY_instance_path_of(tag_t part_occ);
tag_t ASSY_part_occ_of_instance_path(tag_t part, const std::vector<tag_t>& path);

// --- Older-format aligns --------------------------------------------------------------

// An alignment of the older format, as the host keeps it.
struct ASSY_prev16_align_s {
    tag_t component;
    tag_t from_object;
    tag_t to_object;
    int kind;        // 0 align, 1 mate
    double offset;
};
// The aligns of the older format that the tag's part holds (the part
// itself, or the part of an instance), to check; `all` false: only those
// not yet converted.  Host allocation.
int ASSY_find_prev16_aligns(tag_t tag, bool all, int* count, ASSY_prev16_align_s** aligns);
// Converts aligns to mating conditions (one per component): the number
// made and their conditions (host allocation).
int ASSY_convert_prev16_aligns(int count, const ASSY_prev16_align_s* aligns, int* made, tag_t** conditions);
int ASSY_free_prev16_aligns(int count, ASSY_prev16_align_s* aligns);
