// The machine-tool simulation family: a user routine drives the host's
// simulation engine while a tool path runs through the machine.  Every export
// tests the engine (a live host engine, never read before the host's live
// set names it), then its own arguments (1345000, nothing printed), runs the
// manufacturing prologue with its name, and ends in one host service of the
// same name; a host failure is caught at the boundary and its code returned.
// Out-pointers and input arrays are refused in the host when null (1345000),
// never read or written.
#include <cstdio>
#include <cstring>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/mom/mom.h"
#include "host/sim/sim.h"
#include "host/undo/undo.h"
#include "zy_cam_internal.h"
#include "zy_frame.h"
#include "zy_sim.h"

namespace {

constexpr int kSimBad = CAM_ERR_bad_argument;

// The engine test: a live host object of the engine class (or derived).
TRX::SIM_engine* sim_engine_of(void* engine) {
    TRX::OM::Object* o = SIM_ask_live(engine);
    if (!o) return nullptr;
    auto cls = static_cast<TRX::OM::ClassId>(static_cast<int16_t>(o->GetClassId()));
    return TRX::OM::IsSubClass(cls, TRX::SIM_engine::ThisClassId()) ? static_cast<TRX::SIM_engine*>(o) : nullptr;
}

// The common road: engine and argument checks, the prologue, the host call.
template <class F>
int sim_road(const char* name, void* engine, bool args_ok, F call) {
    TRX::SIM_engine* e = sim_engine_of(engine);
    if (!e || !args_ok) return kSimBad;
    if (int code = zy::cam::prologue(name)) return code;
    ZY_TRY { return call(e); }
    ZY_CATCH;
}

// Range tests that refuse a not-a-number.
bool at_least_0(double v) { return v >= 0.0; }
bool above_0(double v) { return v > 0.0; }

// The undo bracket of tool mounting: an invisible mark at the current level
// (visible at the earlier ones) named by the export; the host's failure rolls
// the model back to it; the mark goes in every case.
template <class F>
int sim_mark_bracket(const char* name, SIM_engine_p e, F call) {
    int mark_error = 0;
    int mark = UNDO_QV_set_mark(zy::at_level(zy::Level::Current) ? 0 : 1, name, &mark_error);
    if (mark_error) return mark_error;
    int status = 0;
    try {
        status = call(e);
    } catch (const std::exception& x) {
        status = zy::handle_exception(x, ::zy::source_name(__FILE__), __LINE__, 3);
        int undo = UNDO_QV_undo_to_mark(mark, nullptr);
        int del = UNDO_QV_delete_mark(mark, nullptr);
        mark_error = undo ? undo : del;
        return status ? status : mark_error;
    }
    mark_error = UNDO_QV_delete_mark(mark, nullptr);
    return status ? status : mark_error;
}

struct SimOutputName {
    const char* public_name;
    const char* host_name;
};
const SimOutputName kSimOutputNames[] = {
    {"ZY_SIM_DBG_OUTPUT_ERROR", "SIM_DBG_OUTPUT_ERROR"},
    {"ZY_SIM_DBG_OUTPUT_NC_CMD", "SIM_DBG_OUTPUT_NC_CMD"},
    {"ZY_SIM_DBG_OUTPUT_CEVENT", "SIM_DBG_OUTPUT_CEVENT"},
    {"ZY_SIM_DBG_OUTPUT_INPUT_SV_EVENT", "SIM_DBG_OUTPUT_INPUT_SV_EVENT"},
    {"ZY_SIM_DBG_OUTPUT_OUTPUT_SV_EVENT", "SIM_DBG_OUTPUT_OUTPUT_SV_EVENT"},
    {"ZY_SIM_DBG_OUTPUT_PROCESSED_SV_EVENT", "SIM_DBG_OUTPUT_PROCESSED_SV_EVENT"},
    {"ZY_SIM_DBG_OUTPUT_SV_CMD", "SIM_DBG_OUTPUT_SV_CMD"},
    {"ZY_SIM_DBG_OUTPUT_ALL", "SIM_DBG_OUTPUT_ALL"},
};

// The degree of freedom `dof` of the engine's kinematic model, or null.
const TRX::SV_KIM_degof* sim_degof(SIM_engine_p e, int dof) {
    TRX::OM::Object* scenario = e->ask_scenario();
    if (MACH__checking_level > 0)
        scenario = OM_check_ptr_class("zy_sim", __LINE__, scenario, TRX::SIM_scenario::ThisClassId());
    if (!scenario) return nullptr;
    TRX::SIM_kim_model* model = static_cast<TRX::SIM_scenario*>(scenario)->ask_kim_model();
    if (!model) return nullptr;
    int index = 0;
    return model->lookup_degof(dof, &index);
}

}  // namespace

// One export on the common road: `name`, its further checks, its host call.
#define ZY_SIM_ROAD(name, checks, call)                                                         \
    ZY_TRACE(name);                                                                             \
    return sim_road(name, engine, checks, [&](SIM_engine_p e) -> int { return call; })

// --- Engine ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_ask_sim_engine(void* sim, ZY_SIM_engine_p_t* engine) {
    ZY_TRACE("ZY_SIM_ask_sim_engine");
    TRX::OM::Object* o = SIM_ask_live(sim);
    if (!o || !TRX::OM::IsSubClass(static_cast<TRX::OM::ClassId>(static_cast<int16_t>(o->GetClassId())),
                                   TRX::MOM_SIM::ThisClassId()) ||
        !engine)
        return kSimBad;
    if (int code = zy::cam::prologue("ZY_SIM_ask_sim_engine")) return code;
    *engine = static_cast<TRX::MOM_SIM*>(o)->ask_engine();
    return 0;
}

// --- Simulation run and MTD -----------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_start_of_simulation(ZY_SIM_engine_p_t engine) {
    ZY_SIM_ROAD("ZY_SIM_start_of_simulation", true, SIM_start_of_simulation(e));
}
ZY_API(cpe) int ZY_SIM_end_of_simulation(ZY_SIM_engine_p_t engine) {
    ZY_SIM_ROAD("ZY_SIM_end_of_simulation", true, SIM_end_of_simulation(e));
}
ZY_API(cpe) int ZY_SIM_update(ZY_SIM_engine_p_t engine, const char* text) {
    ZY_SIM_ROAD("ZY_SIM_update", true, SIM_update(e, text));
}
ZY_API(cpe) int ZY_SIM_step(ZY_SIM_engine_p_t engine, const char* text) {
    ZY_SIM_ROAD("ZY_SIM_step", true, SIM_step(e, text));
}
ZY_API(cpe) int ZY_SIM_delay(ZY_SIM_engine_p_t engine, const char* text, double time) {
    ZY_SIM_ROAD("ZY_SIM_delay", text && above_0(time), SIM_delay(e, text, time));
}
ZY_API(cpe) int ZY_SIM_set_immediate_update(ZY_SIM_engine_p_t engine, bool on) {
    ZY_SIM_ROAD("ZY_SIM_set_immediate_update", true, SIM_set_immediate_update(e, on));
}
ZY_API(cpe) int ZY_SIM_ask_immediate_update(ZY_SIM_engine_p_t engine, bool* on) {
    ZY_SIM_ROAD("ZY_SIM_ask_immediate_update", true, SIM_ask_immediate_update(e, on));
}
ZY_API(cpe) int ZY_SIM_mtd_init(ZY_SIM_engine_p_t engine) {
    // The controller mode is the machine's, whatever the caller wants.
    ZY_SIM_ROAD("ZY_SIM_mtd_init", true, SIM_mtd_init(e, ZY_SIM_NC_CONTROLLER_MODE_MACHINE));
}
ZY_API(cpe) ZY_FIXED_CODE int ZY_SIM_mtd_reset(ZY_SIM_engine_p_t engine) {
    // The host's result is not the caller's: only a raised failure is.
    ZY_SIM_ROAD("ZY_SIM_mtd_reset", true, (SIM_mtd_reset(e), 0));
}
ZY_API(cpe) int ZY_SIM_set_mtd_units(ZY_SIM_engine_p_t engine, SIM_unit_type_t units) {
    ZY_SIM_ROAD("ZY_SIM_set_mtd_units", true, SIM_set_mtd_units(e, units));
}
ZY_API(cpe) int ZY_SIM_ask_mtd_units(ZY_SIM_engine_p_t engine, SIM_unit_type_t* units) {
    ZY_SIM_ROAD("ZY_SIM_ask_mtd_units", true, [&] {
        int u = 0;
        int rc = SIM_ask_mtd_units(e, units ? &u : nullptr);
        *units = static_cast<SIM_unit_type_t>(u);
        return rc;
    }());
}
ZY_API(cpe) int ZY_SIM_ask_cording_tol(ZY_SIM_engine_p_t engine, double* tolerance) {
    ZY_SIM_ROAD("ZY_SIM_ask_cording_tol", true, SIM_ask_cording_tol(e, tolerance));
}
ZY_API(cpe) int ZY_SIM_convert_nurbs_to_position_data(ZY_SIM_engine_p_t engine, int degree, int pole_count,
                                                      int knot_count, const double* poles, const double* knots,
                                                      int* count, double** positions) {
    ZY_SIM_ROAD("ZY_SIM_convert_nurbs_to_position_data", true,
                SIM_convert_nurbs_to_position_data(e, degree, pole_count, knot_count, poles, knots, count, positions));
}

// --- Kinematic components ------------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_mount_kim_comp(ZY_SIM_engine_p_t engine, char* component, char* name, char* at_junction,
                                      char* own_junction, double time) {
    ZY_SIM_ROAD("ZY_SIM_mount_kim_comp", component && name && at_junction && own_junction && at_least_0(time),
                SIM_mount_kim_comp(e, component, name, at_junction, own_junction, time));
}
ZY_API(cpe) int ZY_SIM_unmount_kim_comp(ZY_SIM_engine_p_t engine, char* component, double time) {
    ZY_SIM_ROAD("ZY_SIM_unmount_kim_comp", component && at_least_0(time), SIM_unmount_kim_comp(e, component, time));
}
ZY_API(cpe) int ZY_SIM_find_comp_by_name(ZY_SIM_engine_p_t engine, char* name, char* under, bool* found) {
    ZY_SIM_ROAD("ZY_SIM_find_comp_by_name", name && under, SIM_find_comp_by_name(e, name, under, found));
}
ZY_API(cpe) int ZY_SIM_ask_kim_comp_name_by_id(ZY_SIM_engine_p_t engine, int id, char* name, char* parent) {
    ZY_SIM_ROAD("ZY_SIM_ask_kim_comp_name_by_id", name != nullptr, SIM_ask_kim_comp_name_by_id(e, id, name, parent));
}
ZY_API(cpe) int ZY_SIM_ask_comp_from_dof(ZY_SIM_engine_p_t engine, char* dof, char* component) {
    ZY_SIM_ROAD("ZY_SIM_ask_comp_from_dof", dof != nullptr, SIM_ask_comp_from_dof(e, dof, component));
}

// --- Junctions and transformations -------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_create_junction(ZY_SIM_engine_p_t engine, const char* name, const char* component,
                                       const double origin[3], const double matrix[9]) {
    ZY_SIM_ROAD("ZY_SIM_create_junction", name && component, SIM_create_junction(e, name, component, origin, matrix));
}
ZY_API(cpe) int ZY_SIM_delete_junction(ZY_SIM_engine_p_t engine, const char* name) {
    ZY_SIM_ROAD("ZY_SIM_delete_junction", name != nullptr, SIM_delete_junction(e, name));
}
ZY_API(cpe) int ZY_SIM_ask_is_junction_exist(ZY_SIM_engine_p_t engine, const char* name, bool* exists) {
    ZY_SIM_ROAD("ZY_SIM_ask_is_junction_exist", name && exists, (*exists = SIM_ask_is_junction_exist(e, name), 0));
}
ZY_API(cpe) int ZY_SIM_ask_is_junction_dependent(ZY_SIM_engine_p_t engine, const char* first, const char* second,
                                                 char* answer) {
    ZY_SIM_ROAD("ZY_SIM_ask_is_junction_dependent", first && second && answer, [&] {
        bool dependent = SIM_ask_is_junction_dependent(e, first, second);
        std::memcpy(answer, dependent ? "TRUE" : "FALSE", dependent ? 5 : 6);
        return 0;
    }());
}
ZY_API(cpe) int ZY_SIM_set_current_zcs_junction(ZY_SIM_engine_p_t engine, char* name) {
    ZY_SIM_ROAD("ZY_SIM_set_current_zcs_junction", name != nullptr, SIM_set_current_zcs_junction(e, name));
}
ZY_API(cpe) int ZY_SIM_ask_mtcs_junction(ZY_SIM_engine_p_t engine, char* name) {
    ZY_SIM_ROAD("ZY_SIM_ask_mtcs_junction", true, SIM_ask_mtcs_junction(e, name));
}
ZY_API(cpe) int ZY_SIM_ask_junction_xform(ZY_SIM_engine_p_t engine, const char* name, double origin[3],
                                          double matrix[9], double mtcs_origin[3], double mtcs_matrix[9]) {
    ZY_SIM_ROAD("ZY_SIM_ask_junction_xform", name != nullptr,
                SIM_ask_junction_xform(e, name, origin, matrix, mtcs_origin, mtcs_matrix));
}
ZY_API(cpe) int ZY_SIM_ask_init_junction_xform(ZY_SIM_engine_p_t engine, const char* name, double origin[3],
                                               double matrix[9], double mtcs_origin[3], double mtcs_matrix[9]) {
    ZY_SIM_ROAD("ZY_SIM_ask_init_junction_xform", name != nullptr,
                SIM_ask_init_junction_xform(e, name, origin, matrix, mtcs_origin, mtcs_matrix));
}
ZY_API(cpe) int ZY_SIM_transform_offset_acs_to_mtcs(ZY_SIM_engine_p_t engine, const double offset[3], double* x,
                                                    double* y, double* z) {
    ZY_SIM_ROAD("ZY_SIM_transform_offset_acs_to_mtcs", x && y && z, SIM_transform_offset_acs_to_mtcs(e, offset, x, y, z));
}
ZY_API(cpe) int ZY_SIM_transform_matrix_acs_to_mtcs(ZY_SIM_engine_p_t engine, const double matrix[9], double out[9]) {
    ZY_SIM_ROAD("ZY_SIM_transform_matrix_acs_to_mtcs", out != nullptr, SIM_transform_matrix_acs_to_mtcs(e, matrix, out));
}

// --- Axes and degrees of freedom ---------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_move_linear_axis(ZY_SIM_engine_p_t engine, char* axis, double position, double time) {
    ZY_SIM_ROAD("ZY_SIM_move_linear_axis", axis && at_least_0(time), SIM_move_linear_axis(e, axis, position, time));
}
ZY_API(cpe) int ZY_SIM_move_rotary_axis(ZY_SIM_engine_p_t engine, char* axis, double angle, double time) {
    ZY_SIM_ROAD("ZY_SIM_move_rotary_axis", axis && at_least_0(time), SIM_move_rotary_axis(e, axis, angle, time));
}
ZY_API(cpe) int ZY_SIM_ask_axis_position(ZY_SIM_engine_p_t engine, const char* axis, double* position) {
    ZY_SIM_ROAD("ZY_SIM_ask_axis_position", axis != nullptr, SIM_ask_axis_position(e, axis, position));
}
ZY_API(cpe) int ZY_SIM_ask_axis_limits(ZY_SIM_engine_p_t engine, const char* axis, double* lower, double* upper) {
    ZY_SIM_ROAD("ZY_SIM_ask_axis_limits", axis != nullptr, SIM_ask_axis_limits(e, axis, lower, upper));
}
ZY_API(cpe) int ZY_SIM_ask_axis_dof_junction(ZY_SIM_engine_p_t engine, const char* axis, char* junction,
                                             SV_KIM_degof_direction_t* direction) {
    ZY_SIM_ROAD("ZY_SIM_ask_axis_dof_junction", axis != nullptr, [&] {
        int d = 0;
        int rc = SIM_ask_axis_dof_junction(e, axis, junction, direction ? &d : nullptr);
        *direction = static_cast<SV_KIM_degof_direction_t>(d);
        return rc;
    }());
}
ZY_API(cpe) int ZY_SIM_set_axis_rotary_dir_mode(ZY_SIM_engine_p_t engine, const char* axis,
                                                SIM_axis_rot_dir_type_t mode) {
    ZY_SIM_ROAD("ZY_SIM_set_axis_rotary_dir_mode", axis != nullptr, SIM_set_axis_rotary_dir_mode(e, axis, mode));
}
ZY_API(cpe) int ZY_SIM_ask_axis_rotary_dir_mode(ZY_SIM_engine_p_t engine, const char* axis,
                                                SIM_axis_rot_dir_type_t* mode) {
    ZY_SIM_ROAD("ZY_SIM_ask_axis_rotary_dir_mode", axis != nullptr, [&] {
        int m = 0;
        int rc = SIM_ask_axis_rotary_dir_mode(e, axis, mode ? &m : nullptr);
        *mode = static_cast<SIM_axis_rot_dir_type_t>(m);
        return rc;
    }());
}
ZY_API(cpe) int ZY_SIM_set_axis_allow_reversal(ZY_SIM_engine_p_t engine, const char* axis, bool allow) {
    ZY_SIM_ROAD("ZY_SIM_set_axis_allow_reversal", axis != nullptr, SIM_set_axis_allow_reversal(e, axis, allow));
}
ZY_API(cpe) int ZY_SIM_ask_axis_is_reversal_allowed(ZY_SIM_engine_p_t engine, const char* axis, bool* allowed) {
    ZY_SIM_ROAD("ZY_SIM_ask_axis_is_reversal_allowed", axis != nullptr, SIM_ask_axis_is_reversal_allowed(e, axis, allowed));
}
ZY_API(cpe) int ZY_SIM_ask_nc_axes_of_mtool(ZY_SIM_engine_p_t engine, int* count, char* names) {
    ZY_SIM_ROAD("ZY_SIM_ask_nc_axes_of_mtool", true, SIM_ask_nc_axes_of_mtool(e, count, names));
}
ZY_API(cpe) int ZY_SIM_ask_if_degof_exists(ZY_SIM_engine_p_t engine, int dof, bool* exists) {
    ZY_SIM_ROAD("ZY_SIM_ask_if_degof_exists", dof != 0 && exists, [&] {
        *exists = false;
        *exists = sim_degof(e, dof) != nullptr;
        return 0;
    }());
}
ZY_API(cpe) int ZY_SIM_ask_degof_data(ZY_SIM_engine_p_t engine, int dof, int* kind, double* lower, double* upper) {
    ZY_SIM_ROAD("ZY_SIM_ask_degof_data", dof != 0 && kind && lower && upper, [&] {
        *kind = 0;
        *lower = *upper = 0.0;
        const TRX::SV_KIM_degof* d = sim_degof(e, dof);
        const TRX::SV_KIM_degof_data* data = d ? d->ask_data() : nullptr;
        if (data) {
            *kind = data->ask_int_value();
            *lower = data->ask_first_double();
            *upper = data->ask_second_double();
        }
        return 0;
    }());
}

// --- Tools, channel and machining state ---------------------------------------------------------

ZY_API(cpe) int ZY_SIM_set_channel(ZY_SIM_engine_p_t engine, int channel) {
    ZY_SIM_ROAD("ZY_SIM_set_channel", channel >= 0, [&] {
        // The earliest level hands the host the number itself.
        if (zy::at_level(zy::Level::Earliest)) return SIM_set_channel(e, channel);
        char text[32];
        std::snprintf(text, sizeof text, "%d", channel);
        return SIM_set_channel(e, text);
    }());
}
ZY_API(cpe) int ZY_SIM_mount_tool(ZY_SIM_engine_p_t engine, SIM_tool_class_t tool_class, char* tool, char* junction,
                                  char* name, double time, char* carrier) {
    ZY_SIM_ROAD("ZY_SIM_mount_tool", tool && junction && name && at_least_0(time),
                sim_mark_bracket("ZY_SIM_mount_tool", e, [&](SIM_engine_p x) {
                    return SIM_mount_tool(x, tool_class, tool, junction, name, time, carrier);
                }));
}
ZY_API(cpe) int ZY_SIM_unmount_tool(ZY_SIM_engine_p_t engine, char* name, double time) {
    ZY_SIM_ROAD("ZY_SIM_unmount_tool", name && at_least_0(time),
                sim_mark_bracket("ZY_SIM_unmount_tool", e, [&](SIM_engine_p x) { return SIM_unmount_tool(x, name, time); }));
}
ZY_API(cpe) int ZY_SIM_activate_tool(ZY_SIM_engine_p_t engine, char* name) {
    ZY_SIM_ROAD("ZY_SIM_activate_tool", name != nullptr, SIM_activate_tool(e, name));
}
ZY_API(cpe) int ZY_SIM_ask_tool_offsets(ZY_SIM_engine_p_t engine, char* name, double* x, double* y, double* z) {
    ZY_SIM_ROAD("ZY_SIM_ask_tool_offsets", name != nullptr, SIM_ask_tool_offsets(e, name, x, y, z));
}
ZY_API(cpe) int ZY_SIM_set_feed(ZY_SIM_engine_p_t engine, double feed, SIM_unit_type_t unit, double time) {
    ZY_SIM_ROAD("ZY_SIM_set_feed", at_least_0(feed) && at_least_0(time), SIM_set_feed(e, feed, unit, time));
}
ZY_API(cpe) int ZY_SIM_set_speed(ZY_SIM_engine_p_t engine, double speed, SIM_unit_type_t unit, double time) {
    ZY_SIM_ROAD("ZY_SIM_set_speed", at_least_0(speed) && at_least_0(time), SIM_set_speed(e, speed, unit, time));
}
ZY_API(cpe) int ZY_SIM_set_coolant(ZY_SIM_engine_p_t engine, int coolant, double time) {
    ZY_SIM_ROAD("ZY_SIM_set_coolant", coolant >= 0 && at_least_0(time), SIM_set_coolant(e, coolant, time));
}
ZY_API(cpe) int ZY_SIM_set_cutting_mode(ZY_SIM_engine_p_t engine, SIM_cutting_mode_t mode) {
    ZY_SIM_ROAD("ZY_SIM_set_cutting_mode", true, SIM_set_cutting_mode(e, mode));
}
ZY_API(cpe) int ZY_SIM_set_parameter(ZY_SIM_engine_p_t engine, char* owner, char* name, SIM_unit_type_t unit,
                                     double value) {
    ZY_SIM_ROAD("ZY_SIM_set_parameter", owner && name && at_least_0(value), SIM_set_parameter(e, owner, name, unit, value));
}

// --- Messages, dialog and debug output -------------------------------------------------------------

ZY_API(cpe) int ZY_SIM_msg_nc_command(ZY_SIM_engine_p_t engine, const char* command) {
    ZY_SIM_ROAD("ZY_SIM_msg_nc_command", command != nullptr, SIM_msg_nc_command(e, command));
}
ZY_API(cpe) int ZY_SIM_msg_user_feedback(ZY_SIM_engine_p_t engine, const char* text) {
    ZY_SIM_ROAD("ZY_SIM_msg_user_feedback", text != nullptr, SIM_msg_user_feedback(e, text));
}
ZY_API(cpe) int ZY_SIM_msg_program_mark(ZY_SIM_engine_p_t engine, const char* mark) {
    ZY_SIM_ROAD("ZY_SIM_msg_program_mark", true, SIM_msg_program_mark(e, mark, nullptr));
}
ZY_API(cpe) int ZY_SIM_feedback_message(ZY_SIM_engine_p_t engine, char* title, char* text) {
    ZY_SIM_ROAD("ZY_SIM_feedback_message", title && text, SIM_feedback_message(e, title, text));
}
ZY_API(cpe) int ZY_SIM_dialog_set_item(ZY_SIM_engine_p_t engine, const char* item, const char* value) {
    ZY_SIM_ROAD("ZY_SIM_dialog_set_item", item && value, SIM_dialog_set_item(e, item, value));
}
ZY_API(cpe) int ZY_SIM_set_status_send_nc_command_msg(ZY_SIM_engine_p_t engine, bool on) {
    ZY_SIM_ROAD("ZY_SIM_set_status_send_nc_command_msg", true, SIM_set_status_send_nc_command_msg(e, on));
}
ZY_API(cpe) int ZY_SIM_ask_status_send_nc_command_msg(ZY_SIM_engine_p_t engine, bool* on) {
    ZY_SIM_ROAD("ZY_SIM_ask_status_send_nc_command_msg", true, SIM_ask_status_send_nc_command_msg(e, on));
}
ZY_API(cpe) int ZY_SIM_dbg_start(ZY_SIM_engine_p_t engine, const char* heading) {
    ZY_SIM_ROAD("ZY_SIM_dbg_start", heading != nullptr, SIM_dbg_start(e, heading));
}
ZY_API(cpe) int ZY_SIM_dbg_end(ZY_SIM_engine_p_t engine) { ZY_SIM_ROAD("ZY_SIM_dbg_end", true, SIM_dbg_end(e)); }
ZY_API(cpe) int ZY_SIM_dbg_write_message(ZY_SIM_engine_p_t engine, const char* message) {
    ZY_SIM_ROAD("ZY_SIM_dbg_write_message", message != nullptr, SIM_dbg_write_message(e, message));
}
ZY_API(cpe) int ZY_SIM_dbg_set_output(ZY_SIM_engine_p_t engine, bool on, const char* output) {
    ZY_SIM_ROAD("ZY_SIM_dbg_set_output", true, [&] {
        const char* host_name = output;
        for (const SimOutputName& n : kSimOutputNames)
            if (output && std::strcmp(output, n.public_name) == 0) {
                host_name = n.host_name;
                break;
            }
        return SIM_dbg_set_output(e, on, host_name);
    }());
}
