// The mechanism solver: positions, velocities and accelerations of the
// links under the mechanism's joints, couplers and motion inputs; dynamics
// under gravity, springs, dampers and scalar forces and torques; static
// equilibrium; articulation; and the frames of results it stores with the
// mechanism.  One engine serves both solver types.  See docs/host/motion.md,
// "Mechanism solving".
//
// The mechanism's settings (gravity, display and units flags, the stop
// tolerance of articulation, solver parameters) and its results travel
// with the mechanism object as payloads of their own (the object's extras),
// so saving, opening and undo take them as they are.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes the solver raises (the host's mechanism range).
constexpr int KMC_ERR_step_range = 3185807;       // "Animation step is out of range"
constexpr int KMC_ERR_assemble = 3185812;         // "Mechanism cannot be assembled"
constexpr int KMC_ERR_no_convergence = 3185813;   // "Solution did not converge"
// The integration of one solve takes at most KMC_max_integration_steps
// steps; every KMC_integration_probe steps the pace so far tells whether
// the whole time would need more, and such a time is refused then
// (KMC_ERR_too_long, the code of a time that is not valid).
constexpr int KMC_ERR_too_long = 3185809;
constexpr long KMC_max_integration_steps = 5000000;
constexpr long KMC_integration_probe = 1000;
constexpr int KMC_ERR_limit = 3185814;            // "Joint limit reached"
constexpr int KMC_ERR_results_component = 3185009;
constexpr int KMC_ERR_no_results = 3185816;       // "No results for the object"


// The solver parameters record of the host: two reals and three integers.
//   real 1  largest integration step (s)
//   real 2  error tolerance of the integrator (relative and absolute, per
//           component of positions and velocities in metres, radians, s)
//   int 1   Newton iterations allowed per position solve
//   int 2   Newton iterations allowed per static equilibrium
//   int 3   rejected integration steps allowed per frame interval
struct KMC_mech_solver_parameters_s {
    double real_value_1 = 0.01;
    double real_value_2 = 0.001;
    int int_value_1 = 10;
    int int_value_2 = 50;
    int int_value_3 = 100;
};

// Everything the mechanism keeps besides its objects.
struct KMC_mech_settings_s {
    double gravity[3] = {0.0, 0.0, -9.80665};  // m/s^2
    int joint_name_display = 0;
    int angle_unit = 1;  // the host's: 1 degrees, 0 radians
    double artic_stop_tol = 0.001;
    int trace_to_master = 0;
    double icon_scale = 1.0;
    int contact_method = 0;
    int contact_value = 50;
    int environment = 0;
    int export_mass = 1;
    KMC_mech_solver_parameters_s solver;
    // Display settings the numbered routines set and read, kept as given:
    // a flag (0 or 1), a count, the joint setting (0 or 1), eight colours
    // (host colour numbers), nine display values and nine factors, two
    // switches and the mechanism-object display flag.
    int display_flag = 0;
    int display_count = 0;
    int display_joint = 0;
    int display_colours[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double display_values[18] = {};
    int display_switches[2] = {0, 0};
    int display_objects = 0;
};

// The settings of a mechanism (defaults when it has none stored).
KMC_mech_settings_s KMC_ask_mech_settings(tag_t mech);
// Stores them (noted for undo first).
void KMC_set_mech_settings(tag_t mech, const KMC_mech_settings_s& settings);

// The articulation step size of a driver joint and whether it is on.
void KMC_ask_driver_step(tag_t joint, double* step, int* toggle);
void KMC_set_driver_step(tag_t joint, double step, int toggle);
// A joint with a motion input of any type.
bool KMC_is_joint_driver(tag_t joint);

// A batch solve of `steps` steps over `time` seconds: kinematic when the
// motion inputs leave no degree of freedom, else dynamic.  Replaces the
// results with the frames made (steps + 1 when it succeeds; a failure keeps
// those made before it, none when the mechanism cannot assemble) and
// raises on failure.
void KMC_solve(tag_t mech, double time, int steps);
// Static equilibrium from the model as drawn: one frame.
void KMC_solve_statics(tag_t mech);

// One Newton system of the statics: the sparse matrix as triplets (row,
// column, value) of order `order`, and its right-hand side.
struct KMC_newton_system_s {
    int order = 0;
    std::vector<int> rows, columns;
    std::vector<double> values, rhs;
};
// While the debug flag MOTION_KEEP_NEWTON is set, the statics keep a copy
// of each sparse Newton system they factor; this hands them over (and
// forgets them), so that the same systems can be solved elsewhere.
std::vector<KMC_newton_system_s> KMC_take_newton_systems();
// Articulation: assembles the mechanism with each driver at its start
// (frame 0 of new results); then steps each driver whose step size is on
// forward (+1) or backward (-1) by its step size, a frame per step.  A
// step past a limit or without convergence raises and leaves the
// mechanism where it was.
void KMC_artic_start(tag_t mech);
void KMC_artic_step(tag_t mech, int direction);
void KMC_artic_end();

// A link's mass (kg), reference point (its centre of mass, metres: the
// part's coordinates times `scale`) and inertia about it (kg m^2; xx, yy,
// zz, xy, xz, yz, design axes): its own when it has them, else its solid
// bodies' (zeros when it has none).  What the solver moves the link by.
void KMC_link_mass(tag_t link, double scale, double* mass, double centre[3], double inertia[6]);

// The number of frames of the mechanism's results (0 when none).
int KMC_ask_num_frames(tag_t mech);
// The placement of a link at a frame: a 3x4 transform (rotation rows then
// the translation column, part units) taking design coordinates to the
// frame's; the identity for a grounded link or an object of no link.
// Raises KMC_ERR_step_range for a frame outside the results.
void KMC_link_transform(tag_t mech, tag_t link, int frame, double m[12]);
// The results of an object over the frames: kind 0 displacement, 1
// velocity, 2 acceleration, 3 force or torque; angular for rotations;
// component 0 the magnitude, 1 to 3 x, y, z; `absolute` false gives them
// in the axes of the object's second side (a link's or marker's own).
// Part units (angles in degrees).  KMC_ERR_no_results for an object that
// is no link, marker, joint, spring, damper, force or torque of the
// mechanism.
std::vector<double> KMC_object_results(tag_t mech, tag_t object, bool angular, int kind, int component,
                                       bool absolute);

// Results as text (the results file) and back: a reader that accepts all
// or nothing (false and `error` set, results unchanged).
std::string KMC_results_text(tag_t mech);
bool KMC_read_results_text(tag_t mech, const std::string& text, std::string* error);

// --- Solver files --------------------------------------------------------------------
//
// The analysis file: a text of the model (see docs/host/motion.md,
// "Solver files"); the geometry file: ASCII STL of each link's solid bodies
// meshed with the three STL settings; the results file: KMC_results_text.

constexpr int KMC_ERR_results_file = 3185815;  // "Invalid results file"
// The file type of the solver files.
constexpr int KMM_solver_file_type = 69;

// The STL settings of the next geometry file: the largest distance of a
// facet from its surface (part units), the largest turn of the normal
// across a facet (degrees) and the largest distance of an edge's polyline
// from its edge (part units); 0 leaves the faceter's own.
void KMM_set_adams_stl_params(double surface_tolerance, double angle, double edge_tolerance);
// Writes <directory>/<simple name less its extension>.stl: geometry type 0
// the bodies as drawn, 1 each link's bodies about its reference point, 2
// placed as at the last frame of the results (as drawn without results).
// 0 or the file layer's code.
int KMM_write_adams_geometry_file(tag_t mech, const char* simple_name, const char* directory, int geometry_type);
// Writes the analysis file: 0 or the file layer's code.
int KMM_write_adams_anl_file(tag_t mech, const char* full_name);
// Writes the results file: 0 or the file layer's code.
int KMP_write_res_file(tag_t mech, const char* file_name);
// Reads a results file into the mechanism's results, all or nothing: 0,
// the file layer's code, or KMC_ERR_results_file (raised, with the reason).
int KMP_review_results(tag_t mech, const char* file_name);
