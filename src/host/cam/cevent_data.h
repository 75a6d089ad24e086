// The data of each kind of manufacturing output event: one typed record per
// kind, fields in the order the host keeps them.  Integers, booleans and
// flags are 32-bit words; a text is a fixed character field with a 32-bit
// text flag (1 when a text is attached).  The kind's data block, as the
// interface allocates it, may be larger than its record (each level of the
// interface has its own block sizes); the record always fits.
#pragma once
#include <cstdint>

enum CEVENT_type_e {
    CEVENT_motion = 100,
    CEVENT_end_of_path = 101,
    CEVENT_tool_change = 205,
    CEVENT_origin = 206,
    CEVENT_seqno = 207,
    CEVENT_set_mode = 208,
    CEVENT_select_head = 209,
    CEVENT_cutcom = 210,
    CEVENT_spindle_on = 211,
    CEVENT_spindle_off = 212,
    CEVENT_coolant_on = 213,
    CEVENT_coolant_off = 214,
    CEVENT_op_stop = 215,
    CEVENT_stop = 216,
    CEVENT_op_skip_off = 217,
    CEVENT_op_skip_on = 218,
    CEVENT_dwell = 219,
    CEVENT_auxfun = 221,
    CEVENT_prefun = 222,
    CEVENT_clamp = 223,
    CEVENT_tool_length_comp = 224,
    CEVENT_rotate = 225,
    CEVENT_tool_preselect = 226,
    CEVENT_text = 227,
    CEVENT_pprint = 228,
    CEVENT_opmessage = 229,
    CEVENT_thread_wire = 231,
    CEVENT_cut_wire = 232,
    CEVENT_flush = 233,
    CEVENT_flush_tank = 234,
    CEVENT_power = 235,
    CEVENT_wire_guides = 236,
    CEVENT_wire_angle = 237,
    CEVENT_fedrat = 238,
    CEVENT_wire_cutcom = 239,
    CEVENT_spindle_reverse = 611,
    CEVENT_tracking_point_change = 612,
};

// Bits of a motion's flag word.
enum CEVENT_motion_flag_e : uint32_t {
    CEVENT_MOTION_system = 8,     // made by the host's own path generation
    CEVENT_MOTION_user = 16,      // written by a user-defined operation
    CEVENT_MOTION_contact = 8192, // carries contact data
};

// Motion (kind 100).  Hosts of the earlier bindings keep the three flags as
// bytes (system_byte, user_byte, contact_byte) in place of the flag word.
struct CEVENT_motion_s {
    double position[3];
    double tool_axis[3];
    double arc_center[3];
    double arc_axis[3];
    double arc_radius;
    double arc_tolerance;
    double feed_rate;
    int32_t feed_unit;
    int32_t motion_type;
    int32_t arc_direction;
    int32_t arc_shape;
    int32_t reserved_1;
    uint32_t flags;
    uint8_t system_byte;
    uint8_t user_byte;
    int32_t reserved_2;
    int32_t reserved_3;
    double helix_pitch;
    uint8_t contact_byte;
    double contact_point[3];
    double contact_normal[3];
    double contact_tangent[3];
    double contact_center[3];
    double contact_radius;
    int32_t contact_type;
};

struct CEVENT_tool_change_s {
    double diameter, length, corner_radius, adjust_offset, cutcom_offset;
    int32_t tool_number, adjust_register, tool_type;
    int32_t manual, adjust_given, cutcom_given, station, preselect;
    int32_t text_flag;
    char text[96];
};

// Events whose only data is their optional text (spindle off and reverse,
// coolant off, stops, optional skip, wire threading, cutting and guides).
struct CEVENT_text_only_s {
    int32_t text_flag;
    char text[80];
};

struct CEVENT_origin_s {
    double origin[3];
    int32_t text_flag;
    char text[80];
};

struct CEVENT_seqno_s {
    int32_t mode, start, increment, frequency;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_set_mode_s {
    int32_t coordinate_mode, machine_mode, arc_mode, feed_mode, parallel_axis;
    // Presence words: 1 when the value was given (below its top value).
    int32_t coordinate_mode_given, arc_mode_given, machine_mode_given, feed_mode_given, parallel_axis_given;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_select_head_s {
    int32_t head;
    int32_t text_flag;
    char text[44];
};

struct CEVENT_cutcom_s {
    int32_t mode, side, plane, register_mode, register_number;
    int32_t plane_given, register_given;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_spindle_on_s {
    double speed, max_speed;
    int32_t direction, speed_mode;
    int32_t range_given, max_speed_given, speed_given;
    char range[20];
    int32_t text_flag;
    char text[80];
};

struct CEVENT_coolant_on_s {
    int32_t coolant;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_dwell_s {
    double duration;
    int32_t unit;
    int32_t text_flag;
    char text[84];
};

// Auxiliary and preparatory functions.
struct CEVENT_function_s {
    int32_t code;
    int32_t text_flag;
    char text[84];
};

struct CEVENT_clamp_s {
    int32_t state, axis;
    int32_t text_flag;
    char text[80];
};

// Tool length compensation, tool preselection, flushing tank.
struct CEVENT_number_s {
    int32_t number;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_rotate_s {
    double angle;
    int32_t axis, direction, mode;
    int32_t angle_given, clamp;
    int32_t text_flag;
    char text[84];
};

// Texts that are the event itself (text, pprint, operator message).
struct CEVENT_message_s {
    char text[132];
};

struct CEVENT_flush_s {
    int32_t state, mode, flow, port;
    int32_t text_flag;
    int32_t upper, lower;
    char text[80];
};

// Power and feed rate.
struct CEVENT_value_s {
    double value;
    int32_t text_flag;
    char text[80];
};

struct CEVENT_wire_angle_s {
    double taper_angle, rotation_angle;
    int32_t taper_on;
    int32_t text_flag;
    char text[84];
};

struct CEVENT_wire_cutcom_s {
    int32_t mode, register_number;
    int32_t register_given;
    int32_t text_flag;
    int32_t corners;
    char text[80];
};

struct CEVENT_tracking_point_change_s {
    double offset, radius;
    int32_t point_number, adjust_register;
};
