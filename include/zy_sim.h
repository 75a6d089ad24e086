/* Machine-tool simulation: a user routine that runs inside the simulation of
 * a tool path drives the host's kinematic machine model through its engine.
 *
 *   int my_routine(void* param) {           run by MOM_run_user_routine
 *       void* sim = NULL; ZY_SIM_engine_p_t engine = NULL; double x;
 *       ZY_MOM_ask_mom(param, &sim);         the simulation object
 *       ZY_SIM_ask_sim_engine(sim, &engine);
 *       ZY_SIM_move_linear_axis(engine, "X", 12.5, 0.0);
 *       ZY_SIM_ask_axis_position(engine, "X", &x);
 *   }
 *
 * The engine belongs to the host's simulation run: use it only during the
 * run that handed it out.  Every export checks the engine against the host's
 * live engines (a pointer that names none, or names another host object,
 * gives 1345000), then that the interface is initialised, that there is a
 * work part, a manufacturing session, a set-up in the work part and (current
 * level) not an inspection set-up.  Each returns 0 or an error code whose
 * text ZY_get_fail_message gives.
 *
 * Sizes.  Every name the host writes fits ZY_SIM_NAME_SIZE bytes (machine
 * definitions refuse longer names); a junction's place is an origin of 3
 * doubles and a matrix of 9 (its X, Y and Z axes, one row each).  Input
 * arrays and output pointers must not be null (1345000).  Lengths are in the
 * machine's units (millimetres), angles in degrees, times in seconds.
 */
#ifndef ZY_SIM_H
#define ZY_SIM_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Room of every name buffer: names have at most 31 bytes. */
#define ZY_SIM_NAME_SIZE 32
/* Most axes a machine has: the room of ZY_SIM_ask_nc_axes_of_mtool. */
#define ZY_SIM_MAX_AXES 16
/* Room of the answer of ZY_SIM_ask_is_junction_dependent ("TRUE"/"FALSE"). */
#define ZY_SIM_ANSWER_SIZE 6

/* The host's simulation engine, opaque. */
typedef void* ZY_SIM_engine_p_t;

/* The enumerations' values are the host's, passed as 32-bit values; each
 * type spans the whole 32-bit range, so any int may be passed and the host
 * judges it. */

/* How a rotary axis reaches an angle: the equivalent angle (angle + k * 360)
 * nearest the current one, or the nearest reached turning only the positive
 * or only the negative way.  Where that one lies beyond the limits, an axis
 * that allows reversal takes the nearest the other way; otherwise the move
 * fails with the limit code. */
typedef enum SIM_axis_rot_dir_type_e {
    ZY_SIM_AXIS_ROT_DIR_SHORTEST = 0,
    ZY_SIM_AXIS_ROT_DIR_POSITIVE = 1,
    ZY_SIM_AXIS_ROT_DIR_NEGATIVE = 2,
    ZY_SIM_AXIS_ROT_DIR__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_AXIS_ROT_DIR__RANGE_MAX = 2147483647
} SIM_axis_rot_dir_type_t;

/* Class of a mounted tool. */
typedef enum SIM_tool_class_e {
    ZY_SIM_TOOL_CLASS_MILL = 0,
    ZY_SIM_TOOL_CLASS_DRILL = 1,
    ZY_SIM_TOOL_CLASS_TURN = 2,
    ZY_SIM_TOOL_CLASS_PROBE = 3,
    ZY_SIM_TOOL_CLASS__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_TOOL_CLASS__RANGE_MAX = 2147483647
} SIM_tool_class_t;

/* Units of MTD values, feeds, speeds and parameters. */
typedef enum SIM_unit_type_e {
    ZY_SIM_UNIT_NONE = 0,
    ZY_SIM_UNIT_MM = 1,
    ZY_SIM_UNIT_INCH = 2,
    ZY_SIM_UNIT_MM_PER_MIN = 3,
    ZY_SIM_UNIT_INCH_PER_MIN = 4,
    ZY_SIM_UNIT_MM_PER_REV = 5,
    ZY_SIM_UNIT_INCH_PER_REV = 6,
    ZY_SIM_UNIT_REV_PER_MIN = 7,
    ZY_SIM_UNIT_M_PER_MIN = 8, /* surface speed */
    ZY_SIM_UNIT_SECOND = 9,
    ZY_SIM_UNIT_DEGREE = 10,
    ZY_SIM_UNIT__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_UNIT__RANGE_MAX = 2147483647
} SIM_unit_type_t;

/* Cutting mode. */
typedef enum SIM_cutting_mode_e {
    ZY_SIM_CUTTING_MODE_NONE = 0,
    ZY_SIM_CUTTING_MODE_MILL = 1,
    ZY_SIM_CUTTING_MODE_TURN = 2,
    ZY_SIM_CUTTING_MODE_DRILL = 3,
    ZY_SIM_CUTTING_MODE__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_CUTTING_MODE__RANGE_MAX = 2147483647
} SIM_cutting_mode_t;

/* Direction of a degree of freedom against the axes of its junction: the
 * junction axis the motion runs along, or NONE where it runs along none. */
typedef enum SV_KIM_degof_direction_e {
    ZY_SIM_DEGOF_DIR_NONE = 0,
    ZY_SIM_DEGOF_DIR_X = 1,
    ZY_SIM_DEGOF_DIR_Y = 2,
    ZY_SIM_DEGOF_DIR_Z = 3,
    ZY_SIM_DEGOF_DIR_NEG_X = 4,
    ZY_SIM_DEGOF_DIR_NEG_Y = 5,
    ZY_SIM_DEGOF_DIR_NEG_Z = 6,
    ZY_SIM_DEGOF_DIR__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_DEGOF_DIR__RANGE_MAX = 2147483647
} SV_KIM_degof_direction_t;

/* Controller mode of the MTD; ZY_SIM_mtd_init always sets MACHINE. */
typedef enum SIM_nc_controller_mode_e {
    ZY_SIM_NC_CONTROLLER_MODE_NONE = 0,
    ZY_SIM_NC_CONTROLLER_MODE_TOOL_PATH = 1,
    ZY_SIM_NC_CONTROLLER_MODE_MACHINE = 2,
    ZY_SIM_NC_CONTROLLER_MODE__RANGE_MIN = -2147483647 - 1, /* the 32-bit range: any int may be passed */
    ZY_SIM_NC_CONTROLLER_MODE__RANGE_MAX = 2147483647
} SIM_nc_controller_mode_t;

/* Kinds of a degree of freedom (the integer of ZY_SIM_ask_degof_data). */
#define ZY_SIM_DEGOF_LINEAR 1
#define ZY_SIM_DEGOF_ROTARY 2

/* --- Engine ------------------------------------------------------------------ */

/* The engine of a simulation object (the manager MOM_run_user_routine hands a
 * user routine during a simulation run); a null engine for an object without
 * one.  1345000 for a pointer that is not a live simulation object. */
int ZY_SIM_ask_sim_engine(void* sim, ZY_SIM_engine_p_t* engine);

/* --- Simulation run and MTD ---------------------------------------------------- */

/* Start: machining time 0, messages cleared.  End: the run's figures stay. */
int ZY_SIM_start_of_simulation(ZY_SIM_engine_p_t engine);
int ZY_SIM_end_of_simulation(ZY_SIM_engine_p_t engine);
/* Refreshes the simulation's display (counted); the text is noted, may be null. */
int ZY_SIM_update(ZY_SIM_engine_p_t engine, const char* text);
int ZY_SIM_step(ZY_SIM_engine_p_t engine, const char* text);
/* A dwell of `time` (> 0) seconds. */
int ZY_SIM_delay(ZY_SIM_engine_p_t engine, const char* text, double time);
int ZY_SIM_set_immediate_update(ZY_SIM_engine_p_t engine, bool on);
int ZY_SIM_ask_immediate_update(ZY_SIM_engine_p_t engine, bool* on);
/* Initialises the MTD (machine tool driver) in controller mode MACHINE. */
int ZY_SIM_mtd_init(ZY_SIM_engine_p_t engine);
/* Resets the MTD; 0 even when the host's reset reports a failure. */
int ZY_SIM_mtd_reset(ZY_SIM_engine_p_t engine);
int ZY_SIM_set_mtd_units(ZY_SIM_engine_p_t engine, SIM_unit_type_t units);
int ZY_SIM_ask_mtd_units(ZY_SIM_engine_p_t engine, SIM_unit_type_t* units);
/* The chordal tolerance of the machine (its definition's cording_tol). */
int ZY_SIM_ask_cording_tol(ZY_SIM_engine_p_t engine, double* tolerance);
/* Positions along a B-spline, no farther than the cording tolerance from
 * it.  `poles` holds 4 doubles per pole (x, y, z, weight > 0), `knots` the
 * full sequence of pole_count + degree + 1 non-decreasing values; degree at
 * least 1, pole_count at least degree + 1.  `positions` receives 3 doubles a
 * position, `count` positions, in a block the caller releases with ZY_free. */
int ZY_SIM_convert_nurbs_to_position_data(ZY_SIM_engine_p_t engine, int degree, int pole_count, int knot_count,
                                          const double* poles, const double* knots, int* count,
                                          double** positions);

/* --- Kinematic components ------------------------------------------------------- */

/* Mounts a component of the machine's library: `component` (library name)
 * becomes `name`, placed so that its junction `own_junction` lies on the
 * machine's junction `at_junction`. */
int ZY_SIM_mount_kim_comp(ZY_SIM_engine_p_t engine, char* component, char* name, char* at_junction,
                          char* own_junction, double time);
/* Takes a mounted component off again (a component of the machine's own
 * tree cannot be). */
int ZY_SIM_unmount_kim_comp(ZY_SIM_engine_p_t engine, char* component, double time);
/* Whether a component `name` lies in the tree below `under` ("" for the
 * whole machine). */
int ZY_SIM_find_comp_by_name(ZY_SIM_engine_p_t engine, char* name, char* under, bool* found);
/* The component of number `id` (0, 1, ... in the order of the definition,
 * mounted ones after) and its parent's name ("" for the root); buffers of
 * ZY_SIM_NAME_SIZE. */
int ZY_SIM_ask_kim_comp_name_by_id(ZY_SIM_engine_p_t engine, int id, char* name, char* parent);
/* The component that a degree of freedom (an axis name, or the DOF's number
 * in decimal) moves; buffer of ZY_SIM_NAME_SIZE. */
int ZY_SIM_ask_comp_from_dof(ZY_SIM_engine_p_t engine, char* dof, char* component);

/* --- Junctions and transformations ------------------------------------------------ */

/* A new junction on `component`, its origin[3] and matrix[9] in the
 * component's frame (the machine's frame at the home pose). */
int ZY_SIM_create_junction(ZY_SIM_engine_p_t engine, const char* name, const char* component,
                           const double origin[3], const double matrix[9]);
/* Deletes a junction made by ZY_SIM_create_junction. */
int ZY_SIM_delete_junction(ZY_SIM_engine_p_t engine, const char* name);
int ZY_SIM_ask_is_junction_exist(ZY_SIM_engine_p_t engine, const char* name, bool* exists);
/* "TRUE" when `first` moves with `second` (second's component is first's or
 * an ancestor of it), else "FALSE"; buffer of ZY_SIM_ANSWER_SIZE. */
int ZY_SIM_ask_is_junction_dependent(ZY_SIM_engine_p_t engine, const char* first, const char* second,
                                     char* answer);
/* The junction the part's coordinates (ACS) are placed at. */
int ZY_SIM_set_current_zcs_junction(ZY_SIM_engine_p_t engine, char* name);
/* The machine zero junction (MTCS); buffer of ZY_SIM_NAME_SIZE. */
int ZY_SIM_ask_mtcs_junction(ZY_SIM_engine_p_t engine, char* name);
/* A junction's place at the current pose: origin[3] and matrix[9] in the
 * machine's frame, then origin[3] and matrix[9] in the MTCS. */
int ZY_SIM_ask_junction_xform(ZY_SIM_engine_p_t engine, const char* name, double origin[3], double matrix[9],
                              double mtcs_origin[3], double mtcs_matrix[9]);
/* The same at the home pose (every axis at 0). */
int ZY_SIM_ask_init_junction_xform(ZY_SIM_engine_p_t engine, const char* name, double origin[3],
                                   double matrix[9], double mtcs_origin[3], double mtcs_matrix[9]);
/* A point of the part (ACS, placed at the current ZCS junction) in the MTCS. */
int ZY_SIM_transform_offset_acs_to_mtcs(ZY_SIM_engine_p_t engine, const double offset[3], double* x, double* y,
                                        double* z);
/* A matrix (rows: X, Y, Z axes) from the ACS to the MTCS. */
int ZY_SIM_transform_matrix_acs_to_mtcs(ZY_SIM_engine_p_t engine, const double matrix[9], double out[9]);

/* --- Axes and degrees of freedom ----------------------------------------------------- */

/* Moves an axis (millimetres or degrees) in `time` seconds (>= 0); a
 * position beyond the axis's limits is refused and nothing moves. */
int ZY_SIM_move_linear_axis(ZY_SIM_engine_p_t engine, char* axis, double position, double time);
int ZY_SIM_move_rotary_axis(ZY_SIM_engine_p_t engine, char* axis, double angle, double time);
int ZY_SIM_ask_axis_position(ZY_SIM_engine_p_t engine, const char* axis, double* position);
int ZY_SIM_ask_axis_limits(ZY_SIM_engine_p_t engine, const char* axis, double* lower, double* upper);
/* The junction of the component the axis moves (ZY_SIM_NAME_SIZE) and the
 * axis's direction against it. */
int ZY_SIM_ask_axis_dof_junction(ZY_SIM_engine_p_t engine, const char* axis, char* junction,
                                 SV_KIM_degof_direction_t* direction);
int ZY_SIM_set_axis_rotary_dir_mode(ZY_SIM_engine_p_t engine, const char* axis, SIM_axis_rot_dir_type_t mode);
int ZY_SIM_ask_axis_rotary_dir_mode(ZY_SIM_engine_p_t engine, const char* axis, SIM_axis_rot_dir_type_t* mode);
int ZY_SIM_set_axis_allow_reversal(ZY_SIM_engine_p_t engine, const char* axis, bool allow);
int ZY_SIM_ask_axis_is_reversal_allowed(ZY_SIM_engine_p_t engine, const char* axis, bool* allowed);
/* The NC names of the machine's axes: `names` has room for ZY_SIM_MAX_AXES
 * names of ZY_SIM_NAME_SIZE bytes, name i at names + i * ZY_SIM_NAME_SIZE. */
int ZY_SIM_ask_nc_axes_of_mtool(ZY_SIM_engine_p_t engine, int* count, char* names);
/* A degree of freedom is the number the machine definition gives an axis
 * (dof="n"); 0 is refused.  Its data: its kind (ZY_SIM_DEGOF_LINEAR or
 * _ROTARY) and its lower and upper limits; zeros for a number the machine
 * does not have. */
int ZY_SIM_ask_if_degof_exists(ZY_SIM_engine_p_t engine, int dof, bool* exists);
int ZY_SIM_ask_degof_data(ZY_SIM_engine_p_t engine, int dof, int* kind, double* lower, double* upper);

/* --- Tools, channel and machining state ------------------------------------------------ */

/* The channel of the NC program (>= 0). */
int ZY_SIM_set_channel(ZY_SIM_engine_p_t engine, int channel);
/* Mounts the library tool `tool` as `name` on the junction `junction`
 * (`carrier`, which may be null, names what carries it: a pocket or a
 * holder); under an undo mark: a failure leaves the machine as it was. */
int ZY_SIM_mount_tool(ZY_SIM_engine_p_t engine, SIM_tool_class_t tool_class, char* tool, char* junction,
                      char* name, double time, char* carrier);
int ZY_SIM_unmount_tool(ZY_SIM_engine_p_t engine, char* name, double time);
/* Makes a mounted tool the one that cuts (its tip drives the kinematics). */
int ZY_SIM_activate_tool(ZY_SIM_engine_p_t engine, char* name);
/* The offsets of a mounted tool's tip along its junction's X, Y and Z. */
int ZY_SIM_ask_tool_offsets(ZY_SIM_engine_p_t engine, char* name, double* x, double* y, double* z);
int ZY_SIM_set_feed(ZY_SIM_engine_p_t engine, double feed, SIM_unit_type_t unit, double time);
int ZY_SIM_set_speed(ZY_SIM_engine_p_t engine, double speed, SIM_unit_type_t unit, double time);
/* Coolant number (>= 0; 0 is off). */
int ZY_SIM_set_coolant(ZY_SIM_engine_p_t engine, int coolant, double time);
int ZY_SIM_set_cutting_mode(ZY_SIM_engine_p_t engine, SIM_cutting_mode_t mode);
/* Parameter `name` of `owner` (a tool, a component, "MACHINE"), value >= 0. */
int ZY_SIM_set_parameter(ZY_SIM_engine_p_t engine, char* owner, char* name, SIM_unit_type_t unit, double value);

/* --- Messages, dialog and debug output ----------------------------------------------------- */

int ZY_SIM_msg_nc_command(ZY_SIM_engine_p_t engine, const char* command);
int ZY_SIM_msg_user_feedback(ZY_SIM_engine_p_t engine, const char* text);
/* A program mark (a null text is an empty mark). */
int ZY_SIM_msg_program_mark(ZY_SIM_engine_p_t engine, const char* mark);
int ZY_SIM_feedback_message(ZY_SIM_engine_p_t engine, char* title, char* text);
int ZY_SIM_dialog_set_item(ZY_SIM_engine_p_t engine, const char* item, const char* value);
/* Whether NC commands are also shown as feedback messages. */
int ZY_SIM_set_status_send_nc_command_msg(ZY_SIM_engine_p_t engine, bool on);
int ZY_SIM_ask_status_send_nc_command_msg(ZY_SIM_engine_p_t engine, bool* on);
/* Debug output goes to the host's log.  `heading` starts a debug section
 * (it is printed, never opened as a file). */
int ZY_SIM_dbg_start(ZY_SIM_engine_p_t engine, const char* heading);
int ZY_SIM_dbg_end(ZY_SIM_engine_p_t engine);
int ZY_SIM_dbg_write_message(ZY_SIM_engine_p_t engine, const char* message);
/* Switches a category of debug output: "ZY_SIM_DBG_OUTPUT_ERROR", _NC_CMD,
 * _CEVENT, _INPUT_SV_EVENT, _OUTPUT_SV_EVENT, _PROCESSED_SV_EVENT, _SV_CMD or
 * _ALL; any other name is the host's to judge (it refuses names it does not
 * know). */
int ZY_SIM_dbg_set_output(ZY_SIM_engine_p_t engine, bool on, const char* output);

#ifdef __cplusplus
}
#endif

#endif
