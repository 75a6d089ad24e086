#include "host/cam/cevent_fields.h"

#include <cstring>
#include <type_traits>

#include "host/cam/cevent_data.h"

namespace {

template <class M>
constexpr CEVENT_field_type_e type_of() {
    using E = typename std::remove_all_extents<M>::type;
    return std::is_same<E, double>::value     ? CEVENT_FIELD_f64
           : std::is_same<E, char>::value     ? CEVENT_FIELD_text
           : std::is_same<E, uint32_t>::value ? CEVENT_FIELD_u32
           : std::is_same<E, uint8_t>::value  ? CEVENT_FIELD_u8
                                              : CEVENT_FIELD_i32;
}

#define F(S, m)                                                                                     \
    CEVENT_field_s {                                                                                \
        #m, type_of<decltype(S::m)>(), offsetof(S, m),                                              \
            sizeof(S::m) / sizeof(typename std::remove_all_extents<decltype(S::m)>::type)           \
    }

#define TEXT(S) F(S, text_flag), F(S, text)

const CEVENT_field_s motion[] = {
    F(CEVENT_motion_s, position),      F(CEVENT_motion_s, tool_axis),      F(CEVENT_motion_s, arc_center),
    F(CEVENT_motion_s, arc_axis),      F(CEVENT_motion_s, arc_radius),     F(CEVENT_motion_s, arc_tolerance),
    F(CEVENT_motion_s, feed_rate),     F(CEVENT_motion_s, feed_unit),      F(CEVENT_motion_s, motion_type),
    F(CEVENT_motion_s, arc_direction), F(CEVENT_motion_s, arc_shape),      F(CEVENT_motion_s, reserved_1),
    F(CEVENT_motion_s, flags),         F(CEVENT_motion_s, system_byte),    F(CEVENT_motion_s, user_byte),
    F(CEVENT_motion_s, reserved_2),    F(CEVENT_motion_s, reserved_3),     F(CEVENT_motion_s, helix_pitch),
    F(CEVENT_motion_s, contact_byte),  F(CEVENT_motion_s, contact_point),  F(CEVENT_motion_s, contact_normal),
    F(CEVENT_motion_s, contact_tangent), F(CEVENT_motion_s, contact_center), F(CEVENT_motion_s, contact_radius),
    F(CEVENT_motion_s, contact_type),
};
const CEVENT_field_s tool_change[] = {
    F(CEVENT_tool_change_s, diameter),     F(CEVENT_tool_change_s, length),
    F(CEVENT_tool_change_s, corner_radius), F(CEVENT_tool_change_s, adjust_offset),
    F(CEVENT_tool_change_s, cutcom_offset), F(CEVENT_tool_change_s, tool_number),
    F(CEVENT_tool_change_s, adjust_register), F(CEVENT_tool_change_s, tool_type),
    F(CEVENT_tool_change_s, manual),       F(CEVENT_tool_change_s, adjust_given),
    F(CEVENT_tool_change_s, cutcom_given), F(CEVENT_tool_change_s, station),
    F(CEVENT_tool_change_s, preselect),    TEXT(CEVENT_tool_change_s),
};
const CEVENT_field_s text_only[] = {TEXT(CEVENT_text_only_s)};
const CEVENT_field_s origin[] = {F(CEVENT_origin_s, origin), TEXT(CEVENT_origin_s)};
const CEVENT_field_s seqno[] = {F(CEVENT_seqno_s, mode), F(CEVENT_seqno_s, start), F(CEVENT_seqno_s, increment),
                                F(CEVENT_seqno_s, frequency), TEXT(CEVENT_seqno_s)};
const CEVENT_field_s set_mode[] = {
    F(CEVENT_set_mode_s, coordinate_mode),       F(CEVENT_set_mode_s, machine_mode),
    F(CEVENT_set_mode_s, arc_mode),              F(CEVENT_set_mode_s, feed_mode),
    F(CEVENT_set_mode_s, parallel_axis),         F(CEVENT_set_mode_s, coordinate_mode_given),
    F(CEVENT_set_mode_s, arc_mode_given),        F(CEVENT_set_mode_s, machine_mode_given),
    F(CEVENT_set_mode_s, feed_mode_given),       F(CEVENT_set_mode_s, parallel_axis_given),
    TEXT(CEVENT_set_mode_s),
};
const CEVENT_field_s select_head[] = {F(CEVENT_select_head_s, head), TEXT(CEVENT_select_head_s)};
const CEVENT_field_s cutcom[] = {
    F(CEVENT_cutcom_s, mode),          F(CEVENT_cutcom_s, side),          F(CEVENT_cutcom_s, plane),
    F(CEVENT_cutcom_s, register_mode), F(CEVENT_cutcom_s, register_number), F(CEVENT_cutcom_s, plane_given),
    F(CEVENT_cutcom_s, register_given), TEXT(CEVENT_cutcom_s),
};
const CEVENT_field_s spindle_on[] = {
    F(CEVENT_spindle_on_s, speed),       F(CEVENT_spindle_on_s, max_speed),       F(CEVENT_spindle_on_s, direction),
    F(CEVENT_spindle_on_s, speed_mode),  F(CEVENT_spindle_on_s, range_given),     F(CEVENT_spindle_on_s, max_speed_given),
    F(CEVENT_spindle_on_s, speed_given), F(CEVENT_spindle_on_s, range),           TEXT(CEVENT_spindle_on_s),
};
const CEVENT_field_s coolant_on[] = {F(CEVENT_coolant_on_s, coolant), TEXT(CEVENT_coolant_on_s)};
const CEVENT_field_s dwell[] = {F(CEVENT_dwell_s, duration), F(CEVENT_dwell_s, unit), TEXT(CEVENT_dwell_s)};
const CEVENT_field_s function[] = {F(CEVENT_function_s, code), TEXT(CEVENT_function_s)};
const CEVENT_field_s clamp[] = {F(CEVENT_clamp_s, state), F(CEVENT_clamp_s, axis), TEXT(CEVENT_clamp_s)};
const CEVENT_field_s number[] = {F(CEVENT_number_s, number), TEXT(CEVENT_number_s)};
const CEVENT_field_s rotate[] = {
    F(CEVENT_rotate_s, angle),       F(CEVENT_rotate_s, axis),  F(CEVENT_rotate_s, direction), F(CEVENT_rotate_s, mode),
    F(CEVENT_rotate_s, angle_given), F(CEVENT_rotate_s, clamp), TEXT(CEVENT_rotate_s),
};
const CEVENT_field_s message[] = {F(CEVENT_message_s, text)};
const CEVENT_field_s flush[] = {
    F(CEVENT_flush_s, state), F(CEVENT_flush_s, mode),  F(CEVENT_flush_s, flow),  F(CEVENT_flush_s, port),
    F(CEVENT_flush_s, text_flag), F(CEVENT_flush_s, upper), F(CEVENT_flush_s, lower), F(CEVENT_flush_s, text),
};
const CEVENT_field_s value[] = {F(CEVENT_value_s, value), TEXT(CEVENT_value_s)};
const CEVENT_field_s wire_angle[] = {F(CEVENT_wire_angle_s, taper_angle), F(CEVENT_wire_angle_s, rotation_angle),
                                     F(CEVENT_wire_angle_s, taper_on), TEXT(CEVENT_wire_angle_s)};
const CEVENT_field_s wire_cutcom[] = {
    F(CEVENT_wire_cutcom_s, mode),      F(CEVENT_wire_cutcom_s, register_number), F(CEVENT_wire_cutcom_s, register_given),
    F(CEVENT_wire_cutcom_s, text_flag), F(CEVENT_wire_cutcom_s, corners),         F(CEVENT_wire_cutcom_s, text),
};
const CEVENT_field_s tracking_point_change[] = {
    F(CEVENT_tracking_point_change_s, offset), F(CEVENT_tracking_point_change_s, radius),
    F(CEVENT_tracking_point_change_s, point_number), F(CEVENT_tracking_point_change_s, adjust_register),
};

#define KIND(k, name, S, table) \
    CEVENT_kind_s { k, name, sizeof(S), table, sizeof(table) / sizeof(table[0]) }

const CEVENT_kind_s kinds[] = {
    KIND(CEVENT_motion, "motion", CEVENT_motion_s, motion),
    CEVENT_kind_s{CEVENT_end_of_path, "end_of_path", 0, nullptr, 0},
    KIND(CEVENT_tool_change, "tool_change", CEVENT_tool_change_s, tool_change),
    KIND(CEVENT_origin, "origin", CEVENT_origin_s, origin),
    KIND(CEVENT_seqno, "seqno", CEVENT_seqno_s, seqno),
    KIND(CEVENT_set_mode, "set_mode", CEVENT_set_mode_s, set_mode),
    KIND(CEVENT_select_head, "select_head", CEVENT_select_head_s, select_head),
    KIND(CEVENT_cutcom, "cutcom", CEVENT_cutcom_s, cutcom),
    KIND(CEVENT_spindle_on, "spindle_on", CEVENT_spindle_on_s, spindle_on),
    KIND(CEVENT_spindle_off, "spindle_off", CEVENT_text_only_s, text_only),
    KIND(CEVENT_coolant_on, "coolant_on", CEVENT_coolant_on_s, coolant_on),
    KIND(CEVENT_coolant_off, "coolant_off", CEVENT_text_only_s, text_only),
    KIND(CEVENT_op_stop, "op_stop", CEVENT_text_only_s, text_only),
    KIND(CEVENT_stop, "stop", CEVENT_text_only_s, text_only),
    KIND(CEVENT_op_skip_off, "op_skip_off", CEVENT_text_only_s, text_only),
    KIND(CEVENT_op_skip_on, "op_skip_on", CEVENT_text_only_s, text_only),
    KIND(CEVENT_dwell, "dwell", CEVENT_dwell_s, dwell),
    KIND(CEVENT_auxfun, "auxfun", CEVENT_function_s, function),
    KIND(CEVENT_prefun, "prefun", CEVENT_function_s, function),
    KIND(CEVENT_clamp, "clamp", CEVENT_clamp_s, clamp),
    KIND(CEVENT_tool_length_comp, "tool_length_comp", CEVENT_number_s, number),
    KIND(CEVENT_rotate, "rotate", CEVENT_rotate_s, rotate),
    KIND(CEVENT_tool_preselect, "tool_preselect", CEVENT_number_s, number),
    KIND(CEVENT_text, "text", CEVENT_message_s, message),
    KIND(CEVENT_pprint, "pprint", CEVENT_message_s, message),
    KIND(CEVENT_opmessage, "opmessage", CEVENT_message_s, message),
    KIND(CEVENT_thread_wire, "thread_wire", CEVENT_text_only_s, text_only),
    KIND(CEVENT_cut_wire, "cut_wire", CEVENT_text_only_s, text_only),
    KIND(CEVENT_flush, "flush", CEVENT_flush_s, flush),
    KIND(CEVENT_flush_tank, "flush_tank", CEVENT_number_s, number),
    KIND(CEVENT_power, "power", CEVENT_value_s, value),
    KIND(CEVENT_wire_guides, "wire_guides", CEVENT_text_only_s, text_only),
    KIND(CEVENT_wire_angle, "wire_angle", CEVENT_wire_angle_s, wire_angle),
    KIND(CEVENT_fedrat, "fedrat", CEVENT_value_s, value),
    KIND(CEVENT_wire_cutcom, "wire_cutcom", CEVENT_wire_cutcom_s, wire_cutcom),
    KIND(CEVENT_spindle_reverse, "spindle_reverse", CEVENT_text_only_s, text_only),
    KIND(CEVENT_tracking_point_change, "tracking_point_change", CEVENT_tracking_point_change_s,
         tracking_point_change),
};

}  // namespace

const CEVENT_kind_s* CEVENT_ask_kind(int kind) {
    for (const CEVENT_kind_s& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

const CEVENT_field_s* CEVENT_ask_field(const CEVENT_kind_s& kind, const char* role) {
    if (!role) return nullptr;
    for (size_t i = 0; i < kind.field_count; ++i)
        if (std::strcmp(kind.fields[i].role, role) == 0) return &kind.fields[i];
    return nullptr;
}
