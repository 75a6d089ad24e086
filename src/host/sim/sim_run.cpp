// A tool path's events through the machine (sim.h, SIM_RUN_event).
#include <algorithm>
#include <cmath>
#include <string>

#include "host/cam/cevent_data.h"
#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/sim/sim.h"
#include "zy_sim.h"

double SIM_sweep_s::length() const {
    double planar = radius * angle;
    return std::sqrt(planar * planar + rise * rise);
}

namespace {

// The sweep of a circular or helical motion from `s`: ends that meet in
// the arc's plane are a full turn; a helix (pitch above 0, a rise along its
// axis) adds the whole turns its rise over its pitch gives.  False for an
// arc without an axis or a start on its axis.
bool sweep_of(const CEVENT_motion_s& m, const double s[3], SIM_sweep_s* out) {
    double n[3] = {m.arc_axis[0], m.arc_axis[1], m.arc_axis[2]};
    double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(ln > 0)) return false;
    for (double& c : n) c /= ln;
    double u[3], v[3], d[3];
    for (int i = 0; i < 3; ++i) {
        u[i] = s[i] - m.arc_center[i];
        v[i] = m.position[i] - m.arc_center[i];
        d[i] = m.position[i] - s[i];
    }
    double un = u[0] * n[0] + u[1] * n[1] + u[2] * n[2], vn = v[0] * n[0] + v[1] * n[1] + v[2] * n[2];
    for (int i = 0; i < 3; ++i) {
        u[i] -= un * n[i];
        v[i] -= vn * n[i];
    }
    double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double sine = cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2];
    double cosine = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    double sign = m.arc_direction == 1 ? 1.0 : -1.0;
    double angle = std::atan2(sign * sine, cosine);
    if (angle <= 1e-12) angle += 2 * M_PI;  // a full turn where the ends meet
    double rise = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
    if (m.helix_pitch > 0 && std::isfinite(m.helix_pitch) && std::fabs(rise) > 1e-9) {
        double turns = std::round((2 * M_PI * std::fabs(rise) / m.helix_pitch - angle) / (2 * M_PI));
        if (turns > 0) angle += 2 * M_PI * std::min(turns, 1e6);
    }
    double r = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (!(r > 0) || !std::isfinite(angle)) return false;
    for (int i = 0; i < 3; ++i) {
        out->n[i] = n[i];
        out->u[i] = u[i] / r;
    }
    // v = n x u, turned with the arc's direction.
    out->v[0] = sign * (n[1] * out->u[2] - n[2] * out->u[1]);
    out->v[1] = sign * (n[2] * out->u[0] - n[0] * out->u[2]);
    out->v[2] = sign * (n[0] * out->u[1] - n[1] * out->u[0]);
    out->radius = r;
    out->angle = angle;
    out->rise = rise;
    return true;
}

// A motion in millimetres: the points and lengths of a part in other units
// converted once, here (feeds carry their own unit).
CEVENT_motion_s in_mm(const CEVENT_motion_s& m, double part_mm) {
    CEVENT_motion_s out = m;
    if (part_mm == 1.0) return out;
    for (int i = 0; i < 3; ++i) {
        out.position[i] *= part_mm;
        out.arc_center[i] *= part_mm;
    }
    out.arc_radius *= part_mm;
    out.arc_tolerance *= part_mm;
    out.helix_pitch *= part_mm;
    return out;
}

// The feed of a motion in mm/min, 0 for a rapid.  A rapid is a motion of
// type 1, or of type 0 (unstated) on a line without a feed; every other
// motion cuts, at its own feed or else at the one the path last set, never
// at the rapid rate.
double motion_feed(SIM_engine_p e, const CEVENT_motion_s& m) {
    bool arc = m.arc_radius > 0;
    bool own = std::isfinite(m.feed_rate) && m.feed_rate > 0;
    if (m.motion_type == 1 || (m.motion_type == 0 && !arc && !own)) return 0.0;
    if (own) e->path_feed = m.feed_unit == 1 ? m.feed_rate * 25.4 : m.feed_rate;
    if (!(e->path_feed > 0))
        ERROR_raise("sim_run", __LINE__, SIM_ERR_no_feed,
                    "A cutting motion (type %d) has no feed rate, and no feed was set before it", m.motion_type);
    return e->path_feed;
}

// The tool the run put in the spindle goes back to its pocket (a tool the
// machine itself holds stays).
void return_to_pocket(SIM_engine_p e) {
    const SIM_machine_def_s& def = e->machine().def;
    std::string active = def.active_tool;
    int m = active.empty() ? -1 : def.find_mounted_tool(active);
    if (m >= 0 && def.mounted_tools[m].carrier.compare(0, 7, "pocket ") == 0) SIM_unmount_tool(e, active.c_str(), 0);
}

// Tool 0 empties the spindle: the machine then moves its spindle's nose.
void change_tool(SIM_engine_p e, int number) {
    if (number == 0) return return_to_pocket(e);
    const SIM_machine_def_s& def = e->machine().def;
    int lib = -1;
    for (size_t t = 0; t < def.tools.size(); ++t)
        if (def.tools[t].pocket == number && number > 0) lib = static_cast<int>(t);
    if (lib < 0) ERROR_raise("sim_run", __LINE__, SIM_ERR_unknown_tool, "No tool in pocket %d", number);
    std::string name = "T" + std::to_string(number);
    if (def.find_mounted_tool(name) < 0) {
        return_to_pocket(e);
        std::string carrier = "pocket " + std::to_string(number);
        SIM_mount_tool(e, ZY_SIM_TOOL_CLASS_MILL, e->machine().def.tools[lib].name.c_str(), def.spindle.c_str(),
                       name.c_str(), 0, carrier.c_str());
    }
    SIM_activate_tool(e, name.c_str());
}

}  // namespace

bool SIM_RUN_event(SIM_engine_p e, const CAM_event_view_s& event, std::vector<double>* axes, double* time) {
    SIM_debug(e, SIM_DBG_cevent, event.table ? event.table->name : "unknown event");
    if (!event.data) return false;
    switch (event.kind) {
        case CEVENT_motion: {
            const CEVENT_motion_s m = in_mm(*reinterpret_cast<const CEVENT_motion_s*>(event.data), e->part_mm);
            SIM_sweep_s sweep;
            bool arc = false;
            if (m.arc_radius > 0) {
                double start[3], ignored[3];
                if (e->has_last_point)
                    for (int i = 0; i < 3; ++i) start[i] = e->last_point[i];
                else
                    SIM_forward(e->machine().def, e->zcs, e->position, start, ignored);
                arc = sweep_of(m, start, &sweep);
            }
            double feed = motion_feed(e, m);
            double t = SIM_move_tool(e, m.position, m.tool_axis, feed, arc ? &sweep : nullptr);
            if (axes) *axes = e->position;
            if (time) *time = t;
            return true;
        }
        case CEVENT_tool_change:
            change_tool(e, reinterpret_cast<const CEVENT_tool_change_s*>(event.data)->tool_number);
            break;
        case CEVENT_spindle_on:
            SIM_set_speed(e, reinterpret_cast<const CEVENT_spindle_on_s*>(event.data)->speed, ZY_SIM_UNIT_REV_PER_MIN, 0);
            break;
        case CEVENT_spindle_off:
            SIM_set_speed(e, 0, ZY_SIM_UNIT_REV_PER_MIN, 0);
            break;
        case CEVENT_coolant_on: {
            int c = reinterpret_cast<const CEVENT_coolant_on_s*>(event.data)->coolant;
            SIM_set_coolant(e, c > 0 ? c : 1, 0);
            break;
        }
        case CEVENT_coolant_off:
            SIM_set_coolant(e, 0, 0);
            break;
        case CEVENT_fedrat: {
            double f = reinterpret_cast<const CEVENT_value_s*>(event.data)->value;
            SIM_set_feed(e, f, ZY_SIM_UNIT_MM_PER_MIN, 0);
            if (std::isfinite(f) && f > 0) e->path_feed = f;
            break;
        }
        case CEVENT_dwell: {
            // Seconds, or with unit 1 turns of the spindle at its speed.
            const auto& d = *reinterpret_cast<const CEVENT_dwell_s*>(event.data);
            double seconds = d.unit == 1 ? (e->speed > 0 ? d.duration * 60.0 / e->speed : 0.0) : d.duration;
            if (std::isfinite(seconds) && seconds > 0) e->time += seconds;
            break;
        }
        default:
            break;
    }
    return false;
}
