// Solving the current mechanism: solver parameters, the batch solve, static
// equilibrium, articulation with the step sizes of driver joints, and the
// results of objects over the frames.  Both solver types run the host's one
// engine (host/motion/solver.h); any other solver type runs nothing.
#include <cmath>

#include "host/error/error.h"
#include "host/motion/solver.h"
#include "zy_motion_internal.h"

using namespace zy_motion;

namespace {

constexpr int solve_err_not_driver = 3530010;
constexpr int solve_err_not_started = 3530011;
// The earliest level's host failures for bad arguments.
constexpr int solve_err_null_ptr = 3185007;
constexpr int solve_err_invalid_tag = 3185006;
constexpr int solve_err_not_driver_early = 3185024;
constexpr int solve_err_step_early = 3185811;
constexpr int solve_err_unknown_type = 3185808;
constexpr int solve_err_time = 3185809;
constexpr int solve_err_steps = 3185810;
constexpr int solve_max_steps = 10000000;
constexpr int solve_max_iterations = 100000;

// The articulation state of the interface (process-wide).
bool solve_artic_on = false;
int solve_artic_count = 0;

bool solve_back_end(int type) { return type == 0 || type == 1; }

// A bad argument: its code, raised as a host failure at the earliest level.
[[noreturn]] void solve_raise_early(int code, const char* message) { ERROR_raise(__FILE__, __LINE__, code, "%s", message); }

int solve_null_pointer() {
    if (earliest()) solve_raise_early(solve_err_null_ptr, "NULL ptr");
    return ERR_null_pointer;
}
int solve_null_tag() {
    if (earliest()) solve_raise_early(solve_err_invalid_tag, "Invalid tag");
    return ERR_null_tag;
}

int solve_env_type() {
    tag_t m = KMC_get_current_mech_tag();
    return m ? KMC_ask_mech_settings(m).environment : 0;
}

// The component name's index into a result vector: 0 magnitude, 1 to 3 x,
// y, z.  Rotations have no magnitude (their component 0 is about x).
int solve_component(int column, int component) {
    // column 0 translational, 1 rotational, 2 angular
    if (column == 1) {
        if (component < 0 || component > 2)
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_results_component, "Invalid results component");
        return component + 1;
    }
    if (component < 0 || component > 3)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_results_component, "Invalid results component");
    return component;
}

// The results export shared by the six: the checks in order, then the
// values over the frames into a new array.
int solve_results(zy_tag_t object, int motion_type, int column, int kind, int component, int frame, int* count,
                  double** values) {
    ZY_TRY {
        if (!object) return solve_null_tag();
        if (!count || !values) return solve_null_pointer();
        if (motion_type != 0 && motion_type != 1) return code(ERR_invalid);
        if (frame != 0 && frame != 2) {
            if (earliest()) ERROR_raise(__FILE__, __LINE__, KMC_ERR_results_component, "Invalid reference frame type");
            return ERR_invalid;
        }
        if (column == 0 && motion_type == 1) column = 2;
        const int index = solve_component(column, component);
        if (!solve_back_end(KMC_get_motion_solver_type())) return 0;
        zy::object_of_tag<TRX::OM::Object>(object);
        std::vector<double> out = KMC_object_results(mech(), object, column != 0, kind, index, frame == 0);
        *count = static_cast<int>(out.size());
        *values = nullptr;
        if (!out.empty()) {
            *values = static_cast<double*>(SM_alloc(out.size() * sizeof(double)));
            std::copy(out.begin(), out.end(), *values);
        }
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_solver_parameters_struct(ZY_MOTION_solver_parameters_data_p_t parameters) {
    ZY_TRACE("ZY_MOTION_init_solver_parameters_struct");
    const int type = KMC_get_motion_solver_type();
    MOTION_OPEN();
    ZY_TRY {
        if (!parameters) return solve_null_pointer();
        parameters->solver_environment = 0;
        parameters->int_value_1 = 10;
        parameters->int_value_2 = 50;
        parameters->export_mass = 1;
        if (earliest() || type == 1) {
            parameters->real_value_1 = 0.1, parameters->real_value_2 = 0.001, parameters->int_value_3 = 50;
        } else if (type == 0) {
            parameters->real_value_1 = 0.01, parameters->real_value_2 = 0.001, parameters->int_value_3 = 100;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_solver_parameters(ZY_MOTION_solver_parameters_data_p_t parameters) {
    ZY_TRACE("ZY_MOTION_ask_solver_parameters");
    int env = 0;
    ZY_TRY { env = solve_env_type(); }
    ZY_CATCH;
    MOTION_OPEN();
    ZY_TRY {
        if (!parameters) return solve_null_pointer();
        if (env < 0 || env > 2) ERROR_raise(__FILE__, __LINE__, solve_err_unknown_type, "Unknown solver type");
        parameters->solver_environment = env;
        KMC_mech_settings_s s = KMC_ask_mech_settings(mech());
        parameters->real_value_1 = s.solver.real_value_1, parameters->real_value_2 = s.solver.real_value_2;
        parameters->int_value_1 = s.solver.int_value_1, parameters->int_value_2 = s.solver.int_value_2;
        parameters->int_value_3 = s.solver.int_value_3;
        parameters->export_mass = s.export_mass;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_edit_solver_parameters(const ZY_MOTION_solver_parameters_data_t* parameters) {
    ZY_TRACE("ZY_MOTION_edit_solver_parameters");
    MOTION_OPEN();
    ZY_TRY {
        if (!parameters) return solve_null_pointer();
        const int env = parameters->solver_environment;
        if (env < 0 || env > 2) ERROR_raise(__FILE__, __LINE__, solve_err_unknown_type, "Unknown solver type");
        // A record no solver can run is refused whole, nothing changed:
        // steps and tolerances above 0, iteration limits of 1 to
        // solve_max_iterations (a larger limit would let a solve run on).
        for (double v : {parameters->real_value_1, parameters->real_value_2})
            if (!(v > 0) || !std::isfinite(v)) return code(ERR_invalid);
        for (int v : {parameters->int_value_1, parameters->int_value_2, parameters->int_value_3})
            if (v < 1 || v > solve_max_iterations) return code(ERR_invalid);
        tag_t m = mech();
        KMC_mech_settings_s s = KMC_ask_mech_settings(m);
        s.environment = env;
        s.solver.int_value_1 = parameters->int_value_1;
        s.solver.int_value_2 = parameters->int_value_2;
        // Type 0 keeps the mechanism's own step, tolerance and third limit;
        // so does any other type.
        if (KMC_get_motion_solver_type() == 1) {
            s.solver.real_value_1 = parameters->real_value_1;
            s.solver.real_value_2 = parameters->real_value_2;
            s.solver.int_value_3 = parameters->int_value_3;
        }
        s.export_mass = parameters->export_mass;
        KMC_set_mech_settings(m, s);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_solve_model(double time, int* steps) {
    ZY_TRACE("ZY_MOTION_solve_model");
    MOTION_OPEN();
    bool solving = false;  // past the checks: frames may have been made
    ZY_TRY {
        const int type = KMC_get_motion_solver_type();
        if (!(time >= 1e-10) || !std::isfinite(time))
            ERROR_raise(__FILE__, __LINE__, solve_err_time, "Time was set to %lf", time);
        if (!steps) ERROR_raise(__FILE__, __LINE__, solve_err_null_ptr, "NULL ptr");
        if (*steps <= 0 || *steps > solve_max_steps)
            ERROR_raise(__FILE__, __LINE__, solve_err_steps, "Steps was set to %d", *steps);
        solving = true;
        // The previous level's solver type 0 ends the kinematic run first.
        if (type == 0 && zy::at_level(zy::Level::Previous)) KMC_artic_end();
        if (solve_back_end(type)) KMC_solve(mech(), time, *steps);
        return 0;
    }
    catch (const std::exception& e) {
        int rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (steps) {
            // The frames this solve made (none when it was refused: not
            // those of an earlier solve).
            tag_t m = solving ? KMC_get_current_mech_tag() : 0;
            *steps = m ? KMC_ask_num_frames(m) : 0;
        }
        return rc;
    }
}

ZY_API(cpe) int ZY_MOTION_calculate_static_equilibrium(int* frames) {
    ZY_TRACE("ZY_MOTION_calculate_static_equilibrium");
    MOTION_OPEN();
    ZY_TRY {
        if (!frames) return solve_null_pointer();
        tag_t m = mech();
        const int type = KMC_get_motion_solver_type();
        if (type == 0) KMC_artic_end();  // solver type 0 ends the kinematic run first
        if (solve_back_end(type)) KMC_solve_statics(m);
        *frames = KMC_ask_num_frames(m);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_init_articulation(void) {
    ZY_TRACE("ZY_MOTION_init_articulation");
    MOTION_OPEN();
    if (solve_artic_on) {
        if (int rc = ZY_MOTION_terminate_articulation()) return rc;
    }
    int status = 0;
    ZY_TRY {
        tag_t m = mech();
        try {
            KMC_artic_start(m);
        } catch (const std::exception& e) {
            status = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        }
        // A start that failed has not started: a step answers "not initialized".
        solve_artic_on = status == 0;
        solve_artic_count = 0;
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_step_articulation(int steps, int* step_count) {
    ZY_TRACE("ZY_MOTION_step_articulation");
    MOTION_OPEN();
    ZY_TRY {
        if (!solve_artic_on) {
            if (earliest())
                ERROR_raise(__FILE__, __LINE__, solve_err_step_early, "Step attempted without solver initialized");
            return solve_err_not_started;
        }
        if (!step_count) return solve_null_pointer();
        if (steps == 0) return 0;
        const int direction = steps > 0 ? 1 : -1;
        const long total = steps > 0 ? static_cast<long>(steps) : -static_cast<long>(steps);
        tag_t m = mech();
        for (long i = 0; i < total; ++i) {
            try {
                KMC_artic_step(m, direction);
            } catch (const std::exception& e) {
                ERROR_lprintf("Articulation step: %s\n", e.what());
                *step_count = solve_artic_count;
                ERROR_internal(__FILE__, __LINE__, "Unknown articulation error");
            }
            ++solve_artic_count;
        }
        *step_count = solve_artic_count;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_terminate_articulation(void) {
    ZY_TRACE("ZY_MOTION_terminate_articulation");
    MOTION_OPEN();
    if (!solve_artic_on) return 0;
    ZY_TRY {
        KMC_artic_end();
        solve_artic_on = false;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_artic_step_size(zy_tag_t joint, double* step_size) {
    ZY_TRACE("ZY_MOTION_ask_artic_step_size");
    MOTION_OPEN();
    ZY_TRY {
        if (!joint) return solve_null_tag();
        if (!step_size) return solve_null_pointer();
        zy::object_of_tag<TRX::OM::Object>(joint);
        if (!KMC_is_joint_driver(joint))
            ERROR_raise(__FILE__, __LINE__, earliest() ? solve_err_not_driver_early : solve_err_not_driver,
                        "Not driver joint");
        int toggle = 0;
        KMC_ask_driver_step(joint, step_size, &toggle);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_edit_artic_step_size(zy_tag_t joint, double step_size) {
    ZY_TRACE("ZY_MOTION_edit_artic_step_size");
    MOTION_OPEN();
    ZY_TRY {
        if (!joint) return solve_null_tag();
        zy::object_of_tag<TRX::OM::Object>(joint);
        if (!KMC_is_joint_driver(joint))
            ERROR_raise(__FILE__, __LINE__, earliest() ? solve_err_not_driver_early : solve_err_not_driver,
                        "Not driver joint");
        KMC_set_driver_step(joint, step_size, std::fabs(step_size) > 1e-10 ? 1 : 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_trans_displacement_results(zy_tag_t object, int component, int frame, int* count,
                                                         double** values) {
    ZY_TRACE("ZY_MOTION_ask_trans_displacement_results");
    MOTION_OPEN();
    return solve_results(object, 0, 0, 0, component, frame, count, values);
}

ZY_API(cpe) int ZY_MOTION_ask_rot_displacement_results(zy_tag_t object, int component, int frame, int* count,
                                                       double** values) {
    ZY_TRACE("ZY_MOTION_ask_rot_displacement_results");
    MOTION_OPEN();
    return solve_results(object, 0, 1, 0, component, frame, count, values);
}

ZY_API(cpe) int ZY_MOTION_ask_velocity_results(zy_tag_t object, int motion_type, int component, int frame, int* count,
                                               double** values) {
    ZY_TRACE("ZY_MOTION_ask_velocity_results");
    MOTION_OPEN();
    return solve_results(object, motion_type, 0, 1, component, frame, count, values);
}

ZY_API(cpe) int ZY_MOTION_ask_acceleration_results(zy_tag_t object, int motion_type, int component, int frame,
                                                   int* count, double** values) {
    ZY_TRACE("ZY_MOTION_ask_acceleration_results");
    MOTION_OPEN();
    return solve_results(object, motion_type, 0, 2, component, frame, count, values);
}

ZY_API(cpe) int ZY_MOTION_ask_force_results(zy_tag_t object, int component, int frame, int* count, double** values) {
    ZY_TRACE("ZY_MOTION_ask_force_results");
    MOTION_OPEN();
    return solve_results(object, 0, 0, 3, component, frame, count, values);
}

ZY_API(cpe) int ZY_MOTION_ask_torque_results(zy_tag_t object, int component, int frame, int* count, double** values) {
    ZY_TRACE("ZY_MOTION_ask_torque_results");
    MOTION_OPEN();
    return solve_results(object, 1, 0, 3, component, frame, count, values);
}
