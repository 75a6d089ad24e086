// The settings of the current mechanism as a whole: gravity, joint-name
// display, angular units, the stop tolerance of articulation, traces of
// exploded components, the icon scale and the 3D contact method.
#include "host/error/error.h"
#include "host/motion/solver.h"
#include "host/part/part.h"
#include "zy_motion_internal.h"

using namespace zy_motion;

namespace {

// Reads the current mechanism's settings, lets `change` edit them and
// stores them: 0 or the failure's code.
template <class F>
int parameters_change(F change) {
    tag_t m = mech();
    KMC_mech_settings_s s = KMC_ask_mech_settings(m);
    change(s);
    KMC_set_mech_settings(m, s);
    return 0;
}

KMC_mech_settings_s parameters_current() { return KMC_ask_mech_settings(mech()); }

// Gravity passes in the part's acceleration unit.
double parameters_accel_unit() {
    return KMC_unit_factor(9, PART_ask_units(TAG_ask_pointer_of_tag(mech())->OwningPart()));
}

}  // namespace

ZY_API(cp) int ZY_MOTION_set_gravitational_constants(double gravity[3]) {
    ZY_TRACE("ZY_MOTION_set_gravitational_constants");
    MOTION_OPEN();
    if (!gravity) return ERR_null_pointer;
    ZY_TRY {
        for (int i = 0; i < 3; ++i) check_value(gravity[i]);
        const double unit = parameters_accel_unit();
        return parameters_change([&](KMC_mech_settings_s& s) {
            for (int i = 0; i < 3; ++i) s.gravity[i] = gravity[i] * unit;
        });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_gravitational_constants(double gravity[3]) {
    ZY_TRACE("ZY_MOTION_ask_gravitational_constants");
    MOTION_OPEN();
    if (!gravity) return ERR_null_pointer;
    ZY_TRY {
        const double unit = parameters_accel_unit();
        KMC_mech_settings_s s = parameters_current();
        for (int i = 0; i < 3; ++i) gravity[i] = s.gravity[i] / unit;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_name_display(int display) {
    ZY_TRACE("ZY_MOTION_set_name_display");
    MOTION_OPEN();
    ZY_TRY {
        return parameters_change([&](KMC_mech_settings_s& s) { s.joint_name_display = display & 0xff; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_name_display(bool* display) {
    ZY_TRACE("ZY_MOTION_ask_name_display");
    MOTION_OPEN();
    if (!display) return ERR_null_pointer;
    ZY_TRY {
        *display = parameters_current().joint_name_display != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_angular_units(int units) {
    ZY_TRACE("ZY_MOTION_set_angular_units");
    MOTION_OPEN();
    ZY_TRY {
        return parameters_change([&](KMC_mech_settings_s& s) { s.angle_unit = units == 0 ? 1 : 0; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_angular_units(int* units) {
    ZY_TRACE("ZY_MOTION_ask_angular_units");
    MOTION_OPEN();
    if (!units) return ERR_null_pointer;
    ZY_TRY {
        *units = parameters_current().angle_unit == 1 ? 0 : 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_articulation_stop_tolerance(double tolerance) {
    ZY_TRACE("ZY_MOTION_set_articulation_stop_tolerance");
    MOTION_OPEN();
    ZY_TRY {
        check_value(tolerance);  // NaN and infinities refused (3530009), the setting kept
        return parameters_change([&](KMC_mech_settings_s& s) { s.artic_stop_tol = tolerance; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_articulation_stop_tolerance(double* tolerance) {
    ZY_TRACE("ZY_MOTION_ask_articulation_stop_tolerance");
    MOTION_OPEN();
    if (!tolerance) return ERR_null_pointer;
    ZY_TRY {
        *tolerance = parameters_current().artic_stop_tol;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_trace_explosion_to_master(int to_master) {
    ZY_TRACE("ZY_MOTION_set_trace_explosion_to_master");
    MOTION_OPEN();
    ZY_TRY {
        return parameters_change([&](KMC_mech_settings_s& s) { s.trace_to_master = to_master & 0xff; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_trace_explosion_to_master(bool* to_master) {
    ZY_TRACE("ZY_MOTION_ask_trace_explosion_to_master");
    MOTION_OPEN();
    if (!to_master) return ERR_null_pointer;
    ZY_TRY {
        *to_master = parameters_current().trace_to_master != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_icon_scale_factor(double scale) {
    ZY_TRACE("ZY_MOTION_set_icon_scale_factor");
    MOTION_OPEN();
    ZY_TRY {
        check_value(scale);  // NaN and infinities refused (3530009); zero and below pass
        return parameters_change([&](KMC_mech_settings_s& s) { s.icon_scale = scale; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_icon_scale_factor(double* scale) {
    ZY_TRACE("ZY_MOTION_ask_icon_scale_factor");
    MOTION_OPEN();
    if (!scale) return ERR_null_pointer;
    ZY_TRY {
        *scale = parameters_current().icon_scale;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_3D_contact_method(int method, int value) {
    ZY_TRACE("ZY_MOTION_set_3D_contact_method");
    MOTION_OPEN();
    if (method != 0 && method != 1) return ERR_invalid;
    if (value < 1 || value > 100) return ERR_invalid;
    ZY_TRY {
        return parameters_change([&](KMC_mech_settings_s& s) { s.contact_method = method, s.contact_value = value; });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_3D_contact_method(int* method, int* value) {
    ZY_TRACE("ZY_MOTION_ask_3D_contact_method");
    MOTION_OPEN();
    if (!method || !value) return ERR_null_pointer;
    ZY_TRY {
        KMC_mech_settings_s s = parameters_current();
        *method = s.contact_method == 0 || s.contact_method == 1 ? s.contact_method : 2;
        *value = s.contact_value;
        return 0;
    }
    ZY_CATCH;
}
