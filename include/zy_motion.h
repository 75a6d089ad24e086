/* Mechanisms of a simulation part: links, markers, joints, limits, motion
 * inputs, joint couplers, constraints, contacts, bushings, forces, torques,
 * motion functions, springs and dampers, listings, degree-of-freedom counts
 * and the animation export.
 *
 * Every export opens the module itself (ZY_MOTION_initialize): on a work
 * part that is no simulation or scenario part each returns 3185008.  Codes
 * of the 3530000 range have texts from ZY_get_fail_message.
 *
 * Records.  A record belongs to the caller; its init function fills the
 * defaults.  Names hold at most 31 characters and the terminating zero; an
 * empty name on create asks for a default name, which is written back into
 * the caller's record.  Numbers are in the part's default units (metric:
 * mm, kg, s, N, degrees; English: in, lbm, s, lbf, degrees); the host keeps
 * them in SI.  A list is a count and an array of tags: on create and set the
 * array stays the caller's; on ask it is a new array the caller frees with
 * ZY_free.
 *
 * Levels.  A program built against the previous level's library defines
 * ZY_MOTION_PREVIOUS_LEVEL before including this header (the spring and
 * damper record has no value_5 there: a damper's coefficient is value_4);
 * one built against the earliest level's defines ZY_MOTION_EARLIEST_LEVEL
 * (the shorter spring and damper record). */
#ifndef ZY_MOTION_H
#define ZY_MOTION_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_MOTION_NAME_SIZE 32
/* The size of the buffer ZY_MOTION_get_object_derived_function fills. */
#define ZY_MOTION_FUNCTION_TEXT_SIZE 133

/* --- Module -------------------------------------------------------------- */

/* Opens the module for the work part (idempotent): converts the master
 * part's assembly mating conditions the first time a mechanism is set up. */
int ZY_MOTION_initialize(void);
/* Whether the mechanism is initialised; does not initialise.  3530003 for a
 * NULL pointer. */
int ZY_MOTION_is_initialized(bool *is_initialized);
/* Closes the mechanism: the next motion call initialises again. */
int ZY_MOTION_terminate(void);
/* Internal: registers the module's error texts once (the interface's
 * start-up runs it). */
void ZY_MOTION__register_error_table(void);

/* --- Links and markers --------------------------------------------------- */

typedef struct ZY_MOTION_link_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int num_geometry;
    zy_tag_t *geometry;
} ZY_MOTION_link_data_t, *ZY_MOTION_link_data_p_t;

/* Mass properties: the centre point, the marker whose axes the inertia is
 * about, the mass and the inertia Ixx, Iyy, Izz, Ixy, Ixz, Iyz about the
 * centre.  Calculated from the link's solid bodies unless user_defined. */
typedef struct ZY_MOTION_link_mass_data_s {
    zy_tag_t mass_center;
    zy_tag_t inertia_marker;
    double mass;
    double inertia[6];
    bool user_defined;
} ZY_MOTION_link_mass_data_t, *ZY_MOTION_link_mass_data_p_t;

typedef struct ZY_MOTION_link_velocity_data_s {
    zy_tag_t translational_direction;
    double translational_speed;
    zy_tag_t rotational_direction;
    double rotational_speed;
    zy_tag_t rotational_frame;
    double rotational_components[3];
} ZY_MOTION_link_velocity_data_t, *ZY_MOTION_link_velocity_data_p_t;

typedef struct ZY_MOTION_marker_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int marker_type; /* reported by ask: 1, 2 or 3 (create makes type 3) */
    zy_tag_t link;
    zy_tag_t orientation;
    zy_tag_t origin;
    double marker_values[3];
} ZY_MOTION_marker_data_t, *ZY_MOTION_marker_data_p_t;

int ZY_MOTION_init_link_struct(ZY_MOTION_link_data_p_t link_data);
/* 3530012 when an object already belongs to a link. */
int ZY_MOTION_create_link(ZY_MOTION_link_data_p_t link_data, zy_tag_t *link);
int ZY_MOTION_ask_link(zy_tag_t link, ZY_MOTION_link_data_p_t link_data);
int ZY_MOTION_set_link(zy_tag_t link, ZY_MOTION_link_data_p_t link_data);
int ZY_MOTION_init_link_mass_struct(ZY_MOTION_link_mass_data_p_t mass_data);
/* Properties never set: the mass and inertia the solver takes, those of the
 * link's solid bodies (centre and marker NULL_TAG; 0 without a body). */
int ZY_MOTION_ask_link_mass_properties(zy_tag_t link, ZY_MOTION_link_mass_data_p_t mass_data);
/* 3530009 when there is nowhere to place the properties. */
int ZY_MOTION_set_link_mass_properties(zy_tag_t link, ZY_MOTION_link_mass_data_p_t mass_data);
int ZY_MOTION_remove_link_mass_properties(zy_tag_t link);
int ZY_MOTION_init_link_velocity_struct(ZY_MOTION_link_velocity_data_p_t velocity_data);
int ZY_MOTION_ask_link_initial_velocity(zy_tag_t link, ZY_MOTION_link_velocity_data_p_t velocity_data);
/* The translational velocity is the link's centre of mass's; each given
 * part is kept as given when the joints allow it, the rest following. */
int ZY_MOTION_set_link_initial_velocity(zy_tag_t link, ZY_MOTION_link_velocity_data_p_t velocity_data);
int ZY_MOTION_remove_link_initial_velocity(zy_tag_t link);
int ZY_MOTION_init_marker_struct(ZY_MOTION_marker_data_p_t marker_data);
int ZY_MOTION_create_marker(ZY_MOTION_marker_data_p_t marker_data, zy_tag_t *marker);
int ZY_MOTION_ask_marker(zy_tag_t marker, ZY_MOTION_marker_data_p_t marker_data);
int ZY_MOTION_set_marker(zy_tag_t marker, ZY_MOTION_marker_data_p_t marker_data);

/* --- Joints, limits, motion inputs and couplers ------------------------- */

/* Joint types: 1 revolute, 2 slider, 3 cylindrical, 4 screw, 5 universal,
 * 6 spherical, 7 planar, 8 fixed. */
typedef struct ZY_MOTION_joint_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int joint_type;
    bool reversed;
    zy_tag_t first_link;
    zy_tag_t second_link; /* NULL_TAG: to ground */
    zy_tag_t first_direction;
    zy_tag_t second_direction;
    zy_tag_t first_origin;
    zy_tag_t second_origin;
    double ratio; /* screw joints */
} ZY_MOTION_joint_data_t, *ZY_MOTION_joint_data_p_t;

typedef struct ZY_MOTION_joint_limits_data_s {
    double first_limit;
    double second_limit;
} ZY_MOTION_joint_limits_data_t, *ZY_MOTION_joint_limits_data_p_t;

/* Motion types: 1 by a function, 2 displacement, velocity and
 * acceleration, 3 harmonic, 4 free (articulation). */
typedef struct ZY_MOTION_joint_motion_input_data_s {
    int motion_type;
    zy_tag_t function;
    double displacement;
    double velocity;
    double acceleration;
    double amplitude;
    double frequency;
    double phase_angle;
    double harmonic_displacement;
} ZY_MOTION_joint_motion_input_data_t, *ZY_MOTION_joint_motion_input_data_p_t;

/* Coupler types: 1 rack and pinion, 2 gear, 3 cable.  Either joint may be
 * first; each joint's first link is its gear, pinion or rack.  A gear's
 * ratio is r1 / r2 (pitch radii about the first and the second joint),
 * negative for an internal pair; the pitch points move together, so
 * external gears turn opposite ways (r1 w1 = -r2 w2), internal ones alike.
 * A rack and pinion's ratio is the pinion's pitch radius (a length): the
 * rack slides ratio times the pinion's angle, the way the pinion's pitch
 * point at the contact moves.  A cable's second joint moves ratio times
 * its first.  A ratio calculated from the contact point is written back. */
typedef struct ZY_MOTION_joint_coupler_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int coupler_type;
    zy_tag_t first_joint;
    zy_tag_t second_joint;
    double ratio;
    zy_tag_t contact_point;
    zy_tag_t contact_object;
} ZY_MOTION_joint_coupler_data_t, *ZY_MOTION_joint_coupler_data_p_t;

int ZY_MOTION_init_joint_struct(ZY_MOTION_joint_data_p_t joint_data);
int ZY_MOTION_create_joint(ZY_MOTION_joint_data_p_t joint_data, zy_tag_t *joint);
int ZY_MOTION_ask_joint(zy_tag_t joint, ZY_MOTION_joint_data_p_t joint_data);
int ZY_MOTION_set_joint(zy_tag_t joint, ZY_MOTION_joint_data_p_t joint_data);
int ZY_MOTION_init_joint_limits_struct(ZY_MOTION_joint_limits_data_p_t limits);
int ZY_MOTION_ask_joint_limits(zy_tag_t joint, ZY_MOTION_joint_limits_data_p_t limits);
int ZY_MOTION_set_joint_limits(zy_tag_t joint, ZY_MOTION_joint_limits_data_p_t limits);
int ZY_MOTION_remove_joint_limits(zy_tag_t joint);
int ZY_MOTION_init_joint_motion_input_struct(ZY_MOTION_joint_motion_input_data_p_t motion_input);
int ZY_MOTION_ask_joint_motion_input(zy_tag_t joint, ZY_MOTION_joint_motion_input_data_p_t motion_input);
int ZY_MOTION_set_joint_motion_input(zy_tag_t joint, ZY_MOTION_joint_motion_input_data_p_t motion_input);
int ZY_MOTION_remove_joint_motion_input(zy_tag_t joint);
int ZY_MOTION_init_joint_coupler_struct(ZY_MOTION_joint_coupler_data_p_t coupler_data);
/* 3530009 without a ratio or contact point, 3530013 when both joints are
 * driven, 3530014 for a loop of couplers. */
int ZY_MOTION_create_joint_coupler(ZY_MOTION_joint_coupler_data_p_t coupler_data, zy_tag_t *coupler);
int ZY_MOTION_ask_joint_coupler(zy_tag_t coupler, ZY_MOTION_joint_coupler_data_p_t coupler_data);
int ZY_MOTION_set_joint_coupler(zy_tag_t coupler, ZY_MOTION_joint_coupler_data_p_t coupler_data);

/* --- Constraints, contacts and bushings --------------------------------- */

typedef struct ZY_MOTION_pt_crv_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int num_curves;
    zy_tag_t *curves;
    zy_tag_t point;
} ZY_MOTION_pt_crv_data_t, *ZY_MOTION_pt_crv_data_p_t;

typedef struct ZY_MOTION_crv_crv_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int num_first_curves;
    zy_tag_t *first_curves;
    int num_second_curves;
    zy_tag_t *second_curves;
} ZY_MOTION_crv_crv_data_t, *ZY_MOTION_crv_crv_data_p_t;

/* A point of one link kept on a surface (a face) of another.  The links are
 * those of the point and of the face (written by create and set). */
typedef struct ZY_MOTION_point_on_surface_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    zy_tag_t point;
    zy_tag_t surface;
    zy_tag_t first_link;
    zy_tag_t second_link;
} ZY_MOTION_point_on_surface_data_t, *ZY_MOTION_point_on_surface_data_p_t;

typedef struct ZY_MOTION_3D_contact_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int num_first_bodies;
    zy_tag_t *first_bodies;
    int num_second_bodies;
    zy_tag_t *second_bodies;
    int first_switch;
    int second_switch;
    double stiffness;
    double force_exponent;
    double damping;
    double penetration_depth;
    double static_coefficient;
    double static_velocity;
    double dynamic_coefficient;
    double dynamic_velocity;
    double additional_factor;
} ZY_MOTION_3D_contact_data_t, *ZY_MOTION_3D_contact_data_p_t;

typedef struct ZY_MOTION_2D_contact_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int num_first_curves;
    zy_tag_t *first_curves;
    int num_second_curves;
    zy_tag_t *second_curves;
    int contact_option;
    bool first_side_switch;
    bool second_side_switch;
    double stiffness;
    double force_exponent;
    double damping;
    double penetration_depth;
    double static_coefficient;
    double static_velocity;
    double dynamic_coefficient;
    double dynamic_velocity;
} ZY_MOTION_2D_contact_data_t, *ZY_MOTION_2D_contact_data_p_t;

typedef struct ZY_MOTION_general_bushing_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    zy_tag_t first_link;
    zy_tag_t first_origin;
    zy_tag_t first_direction;
    zy_tag_t second_link;
    zy_tag_t second_origin;
    zy_tag_t second_direction;
    double stiffness[3];
    double damping[3];
    double preload[3];
    double torsional_stiffness[3];
    double torsional_damping[3];
    double torque_preload[3];
} ZY_MOTION_general_bushing_data_t, *ZY_MOTION_general_bushing_data_p_t;

typedef struct ZY_MOTION_cylindrical_bushing_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    zy_tag_t first_link;
    zy_tag_t first_origin;
    zy_tag_t first_direction;
    zy_tag_t second_link;
    zy_tag_t second_origin;
    zy_tag_t second_direction;
    double radial_stiffness;
    double axial_stiffness;
    double tilting_stiffness;
    double torsional_stiffness;
    double radial_damping;
    double axial_damping;
    double tilting_damping;
    double torsional_damping;
} ZY_MOTION_cylindrical_bushing_data_t, *ZY_MOTION_cylindrical_bushing_data_p_t;

int ZY_MOTION_init_pt_crv_struct(ZY_MOTION_pt_crv_data_p_t pt_crv_data);
int ZY_MOTION_create_pt_crv_constraint(ZY_MOTION_pt_crv_data_p_t pt_crv_data, zy_tag_t *constraint);
int ZY_MOTION_ask_pt_crv_constraint(zy_tag_t constraint, ZY_MOTION_pt_crv_data_p_t pt_crv_data);
int ZY_MOTION_set_pt_crv_constraint(zy_tag_t constraint, ZY_MOTION_pt_crv_data_p_t pt_crv_data);
int ZY_MOTION_init_crv_crv_struct(ZY_MOTION_crv_crv_data_p_t crv_crv_data);
int ZY_MOTION_create_crv_crv_constraint(ZY_MOTION_crv_crv_data_p_t crv_crv_data, zy_tag_t *constraint);
int ZY_MOTION_ask_crv_crv_constraint(zy_tag_t constraint, ZY_MOTION_crv_crv_data_p_t crv_crv_data);
int ZY_MOTION_init_point_on_surface_constraint(ZY_MOTION_point_on_surface_data_p_t data);
int ZY_MOTION_create_point_on_surface_constraint(ZY_MOTION_point_on_surface_data_p_t data, zy_tag_t *constraint);
int ZY_MOTION_ask_point_on_surface_constraint(zy_tag_t constraint, ZY_MOTION_point_on_surface_data_p_t data);
int ZY_MOTION_set_point_on_surface_constraint(zy_tag_t constraint, ZY_MOTION_point_on_surface_data_p_t data);
int ZY_MOTION_init_3D_contact_struct(ZY_MOTION_3D_contact_data_p_t contact_data);
int ZY_MOTION_create_3D_contact(ZY_MOTION_3D_contact_data_p_t contact_data, zy_tag_t *contact);
/* The body lists come back with one element each: a NULL list gets a new
 * array (ZY_free); a host block is resized; another array gets the body in
 * its element 0. */
int ZY_MOTION_ask_3D_contact(zy_tag_t contact, ZY_MOTION_3D_contact_data_p_t contact_data);
int ZY_MOTION_set_3D_contact(zy_tag_t contact, ZY_MOTION_3D_contact_data_p_t contact_data);
int ZY_MOTION_init_2D_contact_struct(ZY_MOTION_2D_contact_data_p_t contact_data);
int ZY_MOTION_create_2D_contact(ZY_MOTION_2D_contact_data_p_t contact_data, zy_tag_t *contact);
int ZY_MOTION_ask_2D_contact(zy_tag_t contact, ZY_MOTION_2D_contact_data_p_t contact_data);
int ZY_MOTION_set_2D_contact(zy_tag_t contact, ZY_MOTION_2D_contact_data_p_t contact_data);
int ZY_MOTION_init_general_bushing_struct(ZY_MOTION_general_bushing_data_p_t bushing_data);
int ZY_MOTION_create_general_bushing(ZY_MOTION_general_bushing_data_p_t bushing_data, zy_tag_t *bushing);
int ZY_MOTION_ask_general_bushing(zy_tag_t bushing, ZY_MOTION_general_bushing_data_p_t bushing_data);
int ZY_MOTION_set_general_bushing(zy_tag_t bushing, ZY_MOTION_general_bushing_data_p_t bushing_data);
int ZY_MOTION_init_cylindrical_bushing_struct(ZY_MOTION_cylindrical_bushing_data_p_t bushing_data);
int ZY_MOTION_create_cylindrical_bushing(ZY_MOTION_cylindrical_bushing_data_p_t bushing_data, zy_tag_t *bushing);
int ZY_MOTION_ask_cylindrical_bushing(zy_tag_t bushing, ZY_MOTION_cylindrical_bushing_data_p_t bushing_data);
int ZY_MOTION_set_cylindrical_bushing(zy_tag_t bushing, ZY_MOTION_cylindrical_bushing_data_p_t bushing_data);

/* --- Forces, torques and motion functions ------------------------------- */

typedef struct ZY_MOTION_scalar_force_torque_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    zy_tag_t first_link; /* a torque: its joint */
    zy_tag_t first_point;
    zy_tag_t second_point;
    zy_tag_t second_link;
    zy_tag_t torque_function;
    zy_tag_t force_function;
} ZY_MOTION_scalar_force_torque_data_t, *ZY_MOTION_scalar_force_torque_data_p_t;

typedef struct ZY_MOTION_vector_force_torque_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int vector_type; /* 1 torque, else force */
    zy_tag_t first_attachment;
    zy_tag_t second_attachment;
    zy_tag_t direction;
    int definition_mode; /* 1 direction and magnitude, 0 components */
    zy_tag_t x_function;
    zy_tag_t y_function;
    zy_tag_t z_function;
    zy_tag_t magnitude_function;
    zy_tag_t reference_object;
} ZY_MOTION_vector_force_torque_data_t, *ZY_MOTION_vector_force_torque_data_p_t;

/* A motion function: its name and the lines of its text.  Ask hands out new
 * copies: free the name with ZY_free and the lines with
 * ZY_free_string_array(num_lines, function_lines). */
typedef struct ZY_MOTION_function_data_s {
    char *function_name;
    char **function_lines;
    int num_lines;
} ZY_MOTION_function_data_t, *ZY_MOTION_function_data_p_t;

int ZY_MOTION_init_scalar_force_torque_struct(ZY_MOTION_scalar_force_torque_data_p_t data);
int ZY_MOTION_create_scalar_force(ZY_MOTION_scalar_force_torque_data_p_t data, zy_tag_t *force);
int ZY_MOTION_ask_scalar_force(zy_tag_t force, ZY_MOTION_scalar_force_torque_data_p_t data);
int ZY_MOTION_set_scalar_force(zy_tag_t force, ZY_MOTION_scalar_force_torque_data_p_t data);
int ZY_MOTION_create_scalar_torque(ZY_MOTION_scalar_force_torque_data_p_t data, zy_tag_t *torque);
int ZY_MOTION_ask_scalar_torque(zy_tag_t torque, ZY_MOTION_scalar_force_torque_data_p_t data);
int ZY_MOTION_set_scalar_torque(zy_tag_t torque, ZY_MOTION_scalar_force_torque_data_p_t data);
int ZY_MOTION_init_vector_force_torque_struct(ZY_MOTION_vector_force_torque_data_p_t data);
int ZY_MOTION_create_vector_force_torque(ZY_MOTION_vector_force_torque_data_p_t data, zy_tag_t *object);
int ZY_MOTION_ask_vector_force_torque(zy_tag_t object, ZY_MOTION_vector_force_torque_data_p_t data);
int ZY_MOTION_set_vector_force_torque(zy_tag_t object, ZY_MOTION_vector_force_torque_data_p_t data);
int ZY_MOTION_init_function_struct(ZY_MOTION_function_data_p_t data);
/* 3530002 for a name in use; a syntax error gives 3185040 and the host log
 * names its line and column. */
int ZY_MOTION_create_function(ZY_MOTION_function_data_p_t data, zy_tag_t *function);
int ZY_MOTION_ask_function(zy_tag_t function, ZY_MOTION_function_data_p_t data);
int ZY_MOTION_set_function(zy_tag_t function, ZY_MOTION_function_data_p_t data);
int ZY_MOTION_delete_function(zy_tag_t function);
/* The caller frees *functions with ZY_free. */
int ZY_MOTION_find_all_functions(int *count, zy_tag_t **functions);
int ZY_MOTION_ask_function_tag_from_name(const char *name, zy_tag_t *function);
int ZY_MOTION_validate_function_syntax(char **lines, int num_lines);
/* Writes a function text of at most 132 characters into the caller's
 * buffer of ZY_MOTION_FUNCTION_TEXT_SIZE bytes (nothing when the selectors
 * name no function). */
int ZY_MOTION_get_object_derived_function(zy_tag_t object, int first_selector, int second_selector, int option,
                                          char *result);

/* --- Information, counts, attachments and animation -------------------- */

int ZY_MOTION_write_object_info(int num_objects, zy_tag_t *objects, const char *file_name);
int ZY_MOTION_list_connections(const char *file_name);
int ZY_MOTION_ask_gruebler_count(int *count);
int ZY_MOTION_ask_solver_dof_count(int *count);
/* The caller frees *attachments with ZY_free. */
int ZY_MOTION_ask_attachments_of_type(zy_tag_t object, int kind, int subtype, int *count, zy_tag_t **attachments);
/* Writes <directory>/<name>.anim (text) and, with option 1, each link's
 * bodies as <name>_<link>.brep. */
int ZY_MOTION_export_to_lumenta(const char *file_spec, int option);

/* --- Springs and dampers ------------------------------------------------- */

/* type 1 or 2: on a joint; 3: between two links (link_2 NULL_TAG: to
 * ground).  Springs: value_1 stiffness, value_2 free length (types 2, 3),
 * value_3 free angle (type 1), value_4 preload length (type 2); dampers:
 * value_5 coefficient (value_4 at the previous level). */
typedef struct ZY_MOTION_spring_damper_data_s {
    char name[ZY_MOTION_NAME_SIZE];
    int type;
    zy_tag_t joint;
    zy_tag_t link_1;
#ifndef ZY_MOTION_EARLIEST_LEVEL
    zy_tag_t point_1;
    double coords_1[3];
    zy_tag_t link_2;
    zy_tag_t point_2;
    double coords_2[3];
    double value_1;
    double value_2;
    double value_3;
    double value_4;
#ifndef ZY_MOTION_PREVIOUS_LEVEL
    double value_5;
#endif
#else
    zy_tag_t point_1;
    zy_tag_t link_2;
    zy_tag_t point_2;
    double value_1;
    double value_2;
    double value_3;
    double value_4;
#endif
} ZY_MOTION_spring_damper_data_t, *ZY_MOTION_spring_damper_data_p_t;

int ZY_MOTION_init_spring_damper_struct(ZY_MOTION_spring_damper_data_p_t element);
int ZY_MOTION_create_spring(ZY_MOTION_spring_damper_data_p_t spring, zy_tag_t *spring_tag);
int ZY_MOTION_create_damper(ZY_MOTION_spring_damper_data_p_t damper, zy_tag_t *damper_tag);
int ZY_MOTION_ask_spring(zy_tag_t spring_tag, ZY_MOTION_spring_damper_data_p_t spring);
int ZY_MOTION_ask_damper(zy_tag_t damper_tag, ZY_MOTION_spring_damper_data_p_t damper);
int ZY_MOTION_set_spring(zy_tag_t spring_tag, const ZY_MOTION_spring_damper_data_t *spring);
int ZY_MOTION_set_damper(zy_tag_t damper_tag, const ZY_MOTION_spring_damper_data_t *damper);

/* --- Mechanism parameters (not at the earliest level) ------------------- */

/* Gravity in the part's units (mm/s^2 or in/s^2); default (0, 0, -g). */
int ZY_MOTION_set_gravitational_constants(double gravity[3]);
int ZY_MOTION_ask_gravitational_constants(double gravity[3]);
/* Only the low byte of display counts. */
int ZY_MOTION_set_name_display(int display);
int ZY_MOTION_ask_name_display(bool *display);
/* 0 degrees, anything else radians. */
int ZY_MOTION_set_angular_units(int units);
int ZY_MOTION_ask_angular_units(int *units);
/* How far (in a driver's own units) an articulation step may pass a joint
 * limit. */
int ZY_MOTION_set_articulation_stop_tolerance(double tolerance);
int ZY_MOTION_ask_articulation_stop_tolerance(double *tolerance);
int ZY_MOTION_set_trace_explosion_to_master(int to_master);
int ZY_MOTION_ask_trace_explosion_to_master(bool *to_master);
int ZY_MOTION_set_icon_scale_factor(double scale);
int ZY_MOTION_ask_icon_scale_factor(double *scale);
/* method 0 or 1, value 1 to 100 (3530009 otherwise); asked: 2 for a method
 * the host does not name. */
int ZY_MOTION_set_3D_contact_method(int method, int value);
int ZY_MOTION_ask_3D_contact_method(int *method, int *value);

/* --- Solving, articulation and results ----------------------------------- */

/* The solver parameters.  real_value_1 largest integration step (s);
 * real_value_2 error tolerance of the integrator (relative and absolute);
 * int_value_1 Newton iterations per position solve; int_value_2 Newton
 * iterations of a static equilibrium; int_value_3 rejected integration
 * steps allowed per frame.  With solver type 0 the two reals and
 * int_value_3 stay the mechanism's when edited.  An edit refuses (3530009,
 * nothing changed) reals that are not finite and above 0 and limits
 * outside 1 to 100000. */
typedef struct ZY_MOTION_solver_parameters_data_s {
    int solver_environment;
    double real_value_1;
    double real_value_2;
    int int_value_1;
    int int_value_2;
    int int_value_3;
    int export_mass;
} ZY_MOTION_solver_parameters_data_t, *ZY_MOTION_solver_parameters_data_p_t;

int ZY_MOTION_init_solver_parameters_struct(ZY_MOTION_solver_parameters_data_p_t parameters);
int ZY_MOTION_ask_solver_parameters(ZY_MOTION_solver_parameters_data_p_t parameters);
int ZY_MOTION_edit_solver_parameters(const ZY_MOTION_solver_parameters_data_t *parameters);
/* Solves the mechanism over time seconds in *steps steps: *steps + 1
 * frames.  A time below 1e-10 (or not a finite number) is 3185809, a count
 * of steps of 0 or less 3185810 (*steps is then 0); a time whose
 * integration would take more than 5,000,000 integration steps is 3185809
 * too, found from the pace of the first steps.  A joint driven past its
 * limits (beyond the articulation stop tolerance) stops the solve with
 * 3185814 "Joint limit reached".  After any failure *steps holds the
 * number of frames made. */
int ZY_MOTION_solve_model(double time, int *steps);
/* One frame: the equilibrium. */
int ZY_MOTION_calculate_static_equilibrium(int *frames);
int ZY_MOTION_init_articulation(void);
/* steps > 0 forward, < 0 backward; *step_count counts every step taken
 * since the articulation began (also after a failed step). */
int ZY_MOTION_step_articulation(int steps, int *step_count);
int ZY_MOTION_terminate_articulation(void);
int ZY_MOTION_ask_artic_step_size(zy_tag_t joint, double *step_size);
int ZY_MOTION_edit_artic_step_size(zy_tag_t joint, double step_size);
/* Results over the frames, one value per frame, in a new array the caller
 * frees with ZY_free.  component: 0 magnitude, 1 to 3 x, y, z (rotations:
 * 0 to 2 about x, y, z); frame 0 absolute, 2 the second side's axes. */
int ZY_MOTION_ask_trans_displacement_results(zy_tag_t object, int component, int frame, int *count, double **values);
int ZY_MOTION_ask_rot_displacement_results(zy_tag_t object, int component, int frame, int *count, double **values);
int ZY_MOTION_ask_velocity_results(zy_tag_t object, int motion_type, int component, int frame, int *count,
                                   double **values);
int ZY_MOTION_ask_acceleration_results(zy_tag_t object, int motion_type, int component, int frame, int *count,
                                       double **values);
int ZY_MOTION_ask_force_results(zy_tag_t object, int component, int frame, int *count, double **values);
int ZY_MOTION_ask_torque_results(zy_tag_t object, int component, int frame, int *count, double **values);

/* --- Solver files (not at the earliest level, but for the results file) - */

/* The STL settings of the geometry file: the largest distance of a facet
 * from its surface (part units), the largest turn of the normal across a
 * facet (degrees), the largest distance of an edge's polyline from its edge
 * (part units); 0 leaves the faceter's own.  Defaults 0.1, 2.0, 0.1. */
typedef struct ZY_MOTION_stl_parameters_data_s {
    double stl_value_1;
    double stl_value_2;
    double stl_value_3;
} ZY_MOTION_stl_parameters_data_t, *ZY_MOTION_stl_parameters_data_p_t;

/* A NULL record writes nothing and returns 0. */
int ZY_MOTION_init_stl_parameters_struct(ZY_MOTION_stl_parameters_data_p_t parameters);
/* Writes the analysis file (file type 69, extension ".zmm" added when the
 * name has none) and beside it <name>.stl, the geometry file.  Geometry
 * types: 0 the bodies as drawn, 1 about each link's centre of mass, 2 and
 * 3 placed as at the last frame of the results.  1105004 to 1105006 for a
 * NULL name, a type outside 0..3, a NULL record or an STL value below 0
 * (checked before the module opens); 3185001 for a name without a simple
 * name.  The solver files are written whole (a temporary beside the file,
 * then renamed: a failure, a full disk included, leaves the file that was
 * there and gives the file layer's code, 1020007 for a failed write), and
 * never over a part file: a name of a type that holds a part, by itself or
 * through a link, gives 1020038 and nothing is written.  The same holds
 * for the results file below. */
int ZY_MOTION_export_adams_anl_file(const char *file_name, int geometry_type,
                                    const ZY_MOTION_stl_parameters_data_t *parameters);
/* Writes the results of the last solve as text. */
int ZY_MOTION_export_adams_res_file(const char *file_name);
/* Reads such a file into the mechanism's results, all or nothing: the file
 * layer's code for a file that cannot be read (1020004 for one that is no
 * regular file, a FIFO or a device), 3185815 for one that is not a results
 * file of this mechanism; 1 when the mechanism has no links. */
int ZY_MOTION_review_adams_res_file(const char *file_name);

/* --- Packaging: traces, interferences and measurements -------------------- */

/* The evaluations take a frame ("step") of the last solve's results;
 * objects of no link stay where they are drawn. */
typedef struct ZY_MOTION_trace_data_s {
    zy_tag_t object;
    int trace_option; /* kept with the trace; 1 by default */
} ZY_MOTION_trace_data_t, *ZY_MOTION_trace_data_p_t;

typedef struct ZY_MOTION_interference_data_s {
    zy_tag_t object_1;
    zy_tag_t object_2;
} ZY_MOTION_interference_data_t, *ZY_MOTION_interference_data_p_t;

/* type 1 minimum distance, 2 angle (3530008 otherwise). */
typedef struct ZY_MOTION_measurement_data_s {
    int type;
    zy_tag_t object_1;
    zy_tag_t object_2;
} ZY_MOTION_measurement_data_t, *ZY_MOTION_measurement_data_p_t;

int ZY_MOTION_init_trace_struct(ZY_MOTION_trace_data_p_t trace);
/* An equal trace gives 3185514 and its tag in *trace_tag. */
int ZY_MOTION_create_trace(const ZY_MOTION_trace_data_t *trace, zy_tag_t *trace_tag);
int ZY_MOTION_ask_trace(zy_tag_t trace_tag, ZY_MOTION_trace_data_p_t trace);
int ZY_MOTION_edit_trace(zy_tag_t trace_tag, const ZY_MOTION_trace_data_t *trace);
int ZY_MOTION_delete_trace(zy_tag_t trace_tag);
/* A copy of the traced object in the work part, placed as at the step
 * (3185511 for an object of no link). */
int ZY_MOTION_trace(zy_tag_t trace_tag, int step, zy_tag_t *copy);
/* Copies of every link's geometry and markers at the step (3185807 for a
 * step outside the frames); *copies is the caller's (ZY_free). */
int ZY_MOTION_trace_model(int step, int trace_option, int *count, zy_tag_t **copies);
int ZY_MOTION_init_interference_struct(ZY_MOTION_interference_data_p_t interference);
/* An equal interference gives 3185519 and its tag. */
int ZY_MOTION_create_interference(const ZY_MOTION_interference_data_t *interference, zy_tag_t *interference_tag);
int ZY_MOTION_ask_interference(zy_tag_t interference_tag, ZY_MOTION_interference_data_p_t interference);
int ZY_MOTION_edit_interference(zy_tag_t interference_tag, const ZY_MOTION_interference_data_t *interference);
int ZY_MOTION_delete_interference(zy_tag_t interference_tag);
/* Whether the two objects' solids overlap at the step. */
int ZY_MOTION_interference(zy_tag_t interference_tag, int step, zy_logical_t *interferes);
/* Their common solids as new bodies: frame 0 absolute, 1 in the first
 * object's placement, 2 in the second's (3185520 otherwise); *bodies is
 * the caller's (ZY_free). */
int ZY_MOTION_create_interference_body(zy_tag_t interference_tag, int step, int frame, int *count, zy_tag_t **bodies);
int ZY_MOTION_init_measurement_struct(ZY_MOTION_measurement_data_p_t measurement);
/* An equal measurement gives 3185508 and its tag. */
int ZY_MOTION_create_measurement(const ZY_MOTION_measurement_data_t *measurement, zy_tag_t *measurement_tag);
/* The record's type must already be 1 or 2. */
int ZY_MOTION_ask_measurement(zy_tag_t measurement_tag, ZY_MOTION_measurement_data_p_t measurement);
int ZY_MOTION_edit_measurement(zy_tag_t measurement_tag, const ZY_MOTION_measurement_data_t *measurement);
int ZY_MOTION_delete_measurement(zy_tag_t measurement_tag);
/* A minimum distance (part units) or an angle (degrees, or radians when
 * the angular units are 1) at the step. */
int ZY_MOTION_measure(zy_tag_t measurement_tag, int step, double *value);

ZY_END_C

#endif
