/* Tool paths of user-defined manufacturing operations.
 *
 * While the host generates a user-defined operation, it calls the
 * operation's routine with the operation's path; the routine writes the path
 * event by event with the ZY_PATH_create_... functions.  Each call appends
 * one event at once, in the order of the calls; the events are saved with
 * the operation in its part.
 *
 *   int my_operation(ZY_PATH_id_t path)
 *   {
 *       ZY_PATH_tool_change_t tool = {0};
 *       tool.tool_number = 1;  tool.diameter = 10.0;
 *       ZY_PATH_init_tool_path(path);
 *       ZY_PATH_create_tool_change(path, &tool, NULL);
 *       ZY_PATH_create_spindle_on(path, &spindle, NULL);
 *       ZY_PATH_create_linear_motion(path, &move);
 *       ...
 *       return ZY_PATH_end_tool_path(path);
 *   }
 *
 * Every function returns 0, ZY_PATH_ERR_out_of_range (1365001) for an
 * argument out of range (nothing is appended then), or the code of a host
 * failure (nothing is appended either).  A path that is not the path of a
 * live operation, and a null record or required text, count as out of
 * range.  The functions need no ZY_initialize: they are called from within
 * the host's generation.
 *
 * Texts: most events take an optional text as their last argument, attached
 * to the event unless it is null, empty or spaces only.  Each kind has room
 * for a text of a given number of characters (ZY_PATH_TEXT_...); a longer
 * text is out of range.  ZY_PATH_create_text, _pprint and _opmessage take a
 * required text (the empty text is accepted).
 *
 * One-byte booleans (unsigned char) must be 0 or 1 unless stated.
 * Records are only read; the caller keeps them.  Nothing is handed out.
 */
#ifndef ZY_PATH_H
#define ZY_PATH_H

#include "zy_types.h"

ZY_BEGIN_C

/* The host's path object of the operation being generated (not owned). */
typedef struct ZY_PATH_path_s *ZY_PATH_id_t;

#define ZY_PATH_ERR_out_of_range 1365001

/* Longest texts, in characters, by event. */
#define ZY_PATH_TEXT_tool_change 95      /* 83 at the earliest interface level */
#define ZY_PATH_TEXT_select_head 43
#define ZY_PATH_TEXT_wide 83             /* dwell, auxfun, prefun, rotate, wire angle */
#define ZY_PATH_TEXT_common 79           /* every other event with an optional text */
#define ZY_PATH_TEXT_message 131         /* text, pprint, opmessage */
#define ZY_PATH_SPINDLE_RANGE_LEN 19

/* --- Motions: no checks, every value passed on ------------------------- */

typedef struct ZY_PATH_linear_motion_s {
    double position[3];   /* end point */
    double tool_axis[3];
    double feed_rate;
    int feed_unit;
    int motion_type;
} ZY_PATH_linear_motion_t, *ZY_PATH_linear_motion_p_t;

typedef struct ZY_PATH_circular_motion_s {
    double start_position[3];  /* not read */
    double start_tool_axis[3]; /* not read */
    double position[3];        /* end point */
    double tool_axis[3];
    double arc_center[3];
    double arc_axis[3];
    double arc_radius;
    double arc_tolerance;
    double feed_rate;
    int feed_unit;
    int motion_type;
    int arc_direction;
    int arc_shape;
} ZY_PATH_circular_motion_t, *ZY_PATH_circular_motion_p_t;

typedef struct ZY_PATH_helical_motion_s {
    double start_position[3];  /* not read */
    double start_tool_axis[3]; /* not read */
    double position[3];
    double tool_axis[3];
    double arc_center[3];
    double arc_axis[3];
    double arc_radius;
    double arc_tolerance;
    double helix_pitch;
    double feed_rate;
    int feed_unit;
    int motion_type;
    int arc_direction;
    int arc_shape;
} ZY_PATH_helical_motion_t, *ZY_PATH_helical_motion_p_t;

/* Contact data.  A contact straight move reads contact_point,
 * contact_normal and contact_type; its other contact fields are 0. */
typedef struct ZY_PATH_contact_s {
    double contact_point[3];
    double contact_normal[3];
    double contact_tangent[3];
    double contact_center[3];
    double contact_radius;
    int contact_type;
} ZY_PATH_contact_t, *ZY_PATH_contact_p_t;

/* --- Records of control events ------------------------------------------ */

typedef struct ZY_PATH_tool_change_s {
    double diameter;
    double length;
    double corner_radius;
    double adjust_offset;
    double cutcom_offset;
    int tool_number;          /* 0 or more */
    int adjust_register;      /* not checked */
    int tool_type;            /* 0 to 6 */
    unsigned char manual;
    unsigned char adjust_given;
    unsigned char cutcom_given;
    unsigned char station;    /* not checked: any byte value */
    unsigned char preselect;
} ZY_PATH_tool_change_t, *ZY_PATH_tool_change_p_t;

typedef struct ZY_PATH_spindle_on_s {
    double speed;             /* 0 or more */
    double max_speed;         /* 0 or more */
    char range[20];           /* a C string of at most 19 characters */
    int direction;            /* 0 to 2 */
    int speed_mode;           /* 0 to 2 */
    unsigned char speed_given;
    unsigned char max_speed_given;
    unsigned char range_given;
} ZY_PATH_spindle_on_t, *ZY_PATH_spindle_on_p_t;

typedef struct ZY_PATH_rotate_s {
    double angle;
    int axis;                 /* 0 to 4 */
    int direction;            /* 0 to 3 */
    int mode;                 /* 0 to 2 */
    unsigned char angle_given;
    unsigned char clamp;
} ZY_PATH_rotate_t, *ZY_PATH_rotate_p_t;

typedef struct ZY_PATH_flush_s {
    int state;                /* 0 or 1 */
    int mode;                 /* 0 to 3 */
    int flow;                 /* 0 to 4 */
    unsigned char port;       /* not checked: any byte value */
    unsigned char upper;
    unsigned char lower;
} ZY_PATH_flush_t, *ZY_PATH_flush_p_t;

typedef struct ZY_PATH_cutcom_s {
    int mode;                 /* 0 to 3 */
    int side;                 /* 0 to 3 */
    int plane;                /* 0 to 2 */
    int register_mode;        /* 0 to 2 */
    int register_number;      /* 0 or more */
    unsigned char register_given;
    unsigned char plane_given;
} ZY_PATH_cutcom_t, *ZY_PATH_cutcom_p_t;

typedef struct ZY_PATH_tracking_point_change_s {
    double offset;
    double radius;
    int point_number;
    int adjust_register;
} ZY_PATH_tracking_point_change_t, *ZY_PATH_tracking_point_change_p_t;

/* --- Start and end ------------------------------------------------------ */

/* Reads no argument; appends nothing. */
int ZY_PATH_init_tool_path(ZY_PATH_id_t path);
/* Appends the end of the path (at the earliest level: appends nothing). */
int ZY_PATH_end_tool_path(ZY_PATH_id_t path);

/* --- Motions ------------------------------------------------------------ */

int ZY_PATH_create_linear_motion(ZY_PATH_id_t path, const ZY_PATH_linear_motion_t *motion);
int ZY_PATH_create_circular_motion(ZY_PATH_id_t path, const ZY_PATH_circular_motion_t *motion);
int ZY_PATH_create_helical_motion(ZY_PATH_id_t path, const ZY_PATH_helical_motion_t *motion);
/* Not at the earliest level. */
int ZY_PATH_create_contact_linear_motion(ZY_PATH_id_t path, const ZY_PATH_linear_motion_t *motion,
                                         const ZY_PATH_contact_t *contact);
int ZY_PATH_create_contact_circular_motion(ZY_PATH_id_t path, const ZY_PATH_circular_motion_t *motion,
                                           const ZY_PATH_contact_t *contact);

/* --- Control events (ranges in the records above and here) -------------- */

int ZY_PATH_create_tool_change(ZY_PATH_id_t path, const ZY_PATH_tool_change_t *tool, const char *text);
int ZY_PATH_create_origin(ZY_PATH_id_t path, const double origin[3], const char *text);
/* mode 0 to 3. */
int ZY_PATH_create_seqno(ZY_PATH_id_t path, int mode, int start, int increment, int frequency, const char *text);
/* Each value at its top (2, 6, 2, 3, 6) means not given; ranges from 0 to
 * the top. */
int ZY_PATH_create_set_mode(ZY_PATH_id_t path, int coordinate_mode, int machine_mode, int arc_mode, int feed_mode,
                            int parallel_axis, const char *text);
/* head 0 to 6; head 0 appends nothing. */
int ZY_PATH_create_select_head(ZY_PATH_id_t path, int head, const char *text);
int ZY_PATH_create_cutcom(ZY_PATH_id_t path, const ZY_PATH_cutcom_t *cutcom, const char *text);
int ZY_PATH_create_spindle_on(ZY_PATH_id_t path, const ZY_PATH_spindle_on_t *spindle, const char *text);
int ZY_PATH_create_spindle_off(ZY_PATH_id_t path, const char *text);
/* Not at the earliest level. */
int ZY_PATH_create_spindle_reverse(ZY_PATH_id_t path, const char *text);
/* coolant 0 to 3. */
int ZY_PATH_create_coolant_on(ZY_PATH_id_t path, int coolant, const char *text);
int ZY_PATH_create_coolant_off(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_op_stop(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_stop(ZY_PATH_id_t path, const char *text);
/* on 0 (skip off) or 1 (skip on). */
int ZY_PATH_create_op_skip(ZY_PATH_id_t path, int on, const char *text);
/* duration 0 or more (not NaN); unit 0 or 1. */
int ZY_PATH_create_dwell(ZY_PATH_id_t path, double duration, int unit, const char *text);
/* code 0 or more. */
int ZY_PATH_create_auxfun(ZY_PATH_id_t path, int code, const char *text);
int ZY_PATH_create_prefun(ZY_PATH_id_t path, int code, const char *text);
/* state 0 to 3; axis 0 to 6. */
int ZY_PATH_create_clamp(ZY_PATH_id_t path, int state, int axis, const char *text);
/* register_number 0 or more. */
int ZY_PATH_create_tool_length_comp(ZY_PATH_id_t path, int register_number, const char *text);
int ZY_PATH_create_rotate(ZY_PATH_id_t path, const ZY_PATH_rotate_t *rotate, const char *text);
/* tool_number 0 or more. */
int ZY_PATH_create_tool_preselect(ZY_PATH_id_t path, int tool_number, const char *text);
int ZY_PATH_create_text(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_pprint(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_opmessage(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_thread_wire(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_cut_wire(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_wire_guides(ZY_PATH_id_t path, const char *text);
int ZY_PATH_create_flush(ZY_PATH_id_t path, const ZY_PATH_flush_t *flush, const char *text);
/* state 0 or 1. */
int ZY_PATH_create_flush_tank(ZY_PATH_id_t path, int state, const char *text);
int ZY_PATH_create_power(ZY_PATH_id_t path, double power, const char *text);
int ZY_PATH_create_fedrat(ZY_PATH_id_t path, double feed_rate, const char *text);
int ZY_PATH_create_wire_angle(ZY_PATH_id_t path, double taper_angle, double rotation_angle, unsigned char taper_on,
                              const char *text);
/* mode 0 to 3; register_number 0 or more. */
int ZY_PATH_create_wire_cutcom(ZY_PATH_id_t path, int mode, int register_number, unsigned char register_given,
                               unsigned char corners, const char *text);
/* Not at the earliest level. */
int ZY_PATH_create_tracking_point_change(ZY_PATH_id_t path, const ZY_PATH_tracking_point_change_t *point);

ZY_END_C

#endif
