// The simulation engine and the services that drive it (sim.h).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/mom/mom.h"
#include "host/om/om.h"
#include "host/reset.h"
#include "host/sim/sim.h"
#include "host/sm/sm.h"

namespace {

std::unordered_set<const void*>& sim_live() {
    static auto* s = new std::unordered_set<const void*>;
    return *s;
}

void sim_end_all() {
    for (const void* a : std::vector<const void*>(sim_live().begin(), sim_live().end()))
        delete static_cast<TRX::SIM_engine*>(const_cast<void*>(a));
}

const HOST_reset_registration sim_registration{{"simulation engines", HOST_RESET_service, nullptr, sim_end_all}};

const char* kSimFile = "sim_engine";

// Arguments the interface passes on unchecked must still name something.
template <class P>
void need(P* p, const char* what) {
    if (!p) ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "The simulation needs %s", what);
}

void copy_name(char* out, const std::string& name) {
    need(out, "an output buffer");
    std::snprintf(out, SIM_name_max + 1, "%s", name.c_str());
}

TRX::SIM_machine& machine_of(SIM_engine_p e) { return e->machine(); }
const SIM_machine_def_s& def_of(SIM_engine_p e) { return e->machine().def; }
// The machine, noted for undo before a change.
SIM_machine_def_s& changing(SIM_engine_p e) {
    TRX::SIM_machine& m = machine_of(e);
    OM_note_modify(&m);
    return m.def;
}

int axis_index(SIM_engine_p e, const char* axis) {
    need(axis, "an axis name");
    int a = def_of(e).find_axis(axis);
    if (a < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_axis, "Axis %s does not exist", axis);
    return a;
}

int junction_index(const SIM_machine_def_s& def, const char* name) {
    need(name, "a junction name");
    int j = def.find_junction(name);
    if (j < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_junction, "Junction %s does not exist", name);
    return j;
}

int component_index(const SIM_machine_def_s& def, const char* name) {
    need(name, "a component name");
    int c = def.find_component(name);
    if (c < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_component, "Component %s does not exist", name);
    return c;
}

void check_new_name(const SIM_machine_def_s& def, const char* name, const char* what) {
    need(name, what);
    size_t n = std::strlen(name);
    if (n == 0 || n > SIM_name_max)
        ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "A %s name must have 1 to 31 bytes", what);
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20) ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "A %s name holds a control character", what);
    if (def.find_junction(name) >= 0 || def.find_component(name) >= 0 || def.find_mounted_tool(name) >= 0)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_name_taken, "The machine already has %s", name);
}

void message(SIM_engine_p e, const char* kind, const std::string& text) {
    if (e->messages.size() < 100000) e->messages.push_back(std::string(kind) + ": " + text);
}

void add_time(SIM_engine_p e, double time) {
    if (std::isfinite(time) && time > 0) e->time += time;
}

void check_limits(const SIM_axis_s& a, double value) {
    if (!std::isfinite(value) || value < a.lower - 1e-9 || value > a.upper + 1e-9)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_limit, "Axis %s cannot go to %g, beyond [%g, %g]", a.name.c_str(), value,
                    a.lower, a.upper);
}

int move_axis(SIM_engine_p e, const char* axis, double value, double time, bool rotary) {
    int a = axis_index(e, axis);
    const SIM_axis_s& ax = def_of(e).axes[a];
    if (ax.rotary != rotary)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_axis, "Axis %s is not a %s axis", axis, rotary ? "rotary" : "linear");
    check_limits(ax, value);
    e->position[a] = value;
    add_time(e, time);
    return 0;
}

// A frame as origin[3] and matrix[9], and the same in the MTCS.
void frames_out(const SIM_machine_def_s& def, int j, const std::vector<double>& q, double* origin, double* matrix,
                double* mtcs_origin, double* mtcs_matrix) {
    need(origin, "an origin");
    need(matrix, "a matrix");
    need(mtcs_origin, "an origin");
    need(mtcs_matrix, "a matrix");
    SIM_frame_s f = SIM_junction_frame(def, j, q);
    SIM_frame_s z = SIM_junction_frame(def, def.find_junction(def.zero), q);
    for (int i = 0; i < 3; ++i) origin[i] = f.origin[i];
    for (int i = 0; i < 9; ++i) matrix[i] = f.m[i];
    // Into the MTCS: d components along the zero frame's axes.
    double d[3] = {f.origin[0] - z.origin[0], f.origin[1] - z.origin[1], f.origin[2] - z.origin[2]};
    for (int r = 0; r < 3; ++r) {
        mtcs_origin[r] = d[0] * z.m[r * 3] + d[1] * z.m[r * 3 + 1] + d[2] * z.m[r * 3 + 2];
        for (int c = 0; c < 3; ++c)
            mtcs_matrix[r * 3 + c] = f.m[r * 3] * z.m[c * 3] + f.m[r * 3 + 1] * z.m[c * 3 + 1] + f.m[r * 3 + 2] * z.m[c * 3 + 2];
    }
}

// A vector of the ACS (the current ZCS junction's frame) in the MTCS; a
// point when `point`.
void acs_to_mtcs(SIM_engine_p e, const double in[3], double out[3], bool point) {
    const SIM_machine_def_s& def = def_of(e);
    SIM_frame_s zcs = SIM_junction_frame(def, junction_index(def, e->zcs.c_str()), e->position);
    SIM_frame_s zero = SIM_junction_frame(def, def.find_junction(def.zero), e->position);
    double w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = in[0] * zcs.m[i] + in[1] * zcs.m[3 + i] + in[2] * zcs.m[6 + i] + (point ? zcs.origin[i] - zero.origin[i] : 0);
    for (int r = 0; r < 3; ++r) out[r] = w[0] * zero.m[r * 3] + w[1] * zero.m[r * 3 + 1] + w[2] * zero.m[r * 3 + 2];
}

struct SimDebugName {
    const char* name;
    unsigned bits;
};
const SimDebugName kSimDebugNames[] = {
    {"SIM_DBG_OUTPUT_ERROR", SIM_DBG_error},
    {"SIM_DBG_OUTPUT_NC_CMD", SIM_DBG_nc_cmd},
    {"SIM_DBG_OUTPUT_CEVENT", SIM_DBG_cevent},
    {"SIM_DBG_OUTPUT_INPUT_SV_EVENT", SIM_DBG_input_sv_event},
    {"SIM_DBG_OUTPUT_OUTPUT_SV_EVENT", SIM_DBG_output_sv_event},
    {"SIM_DBG_OUTPUT_PROCESSED_SV_EVENT", SIM_DBG_processed_sv_event},
    {"SIM_DBG_OUTPUT_SV_CMD", SIM_DBG_sv_cmd},
    {"SIM_DBG_OUTPUT_ALL", SIM_DBG_all},
};

const char* category_name(unsigned category) {
    for (const SimDebugName& d : kSimDebugNames)
        if (d.bits == category) return d.name;
    return "SIM_DBG_OUTPUT";
}

}  // namespace

// --- Classes ------------------------------------------------------------------------------

namespace TRX {

OM::ClassId SIM_engine::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("SIM_engine", OM::Object::ThisClassId());
    return id;
}
OM::ClassId SIM_scenario::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("SIM_scenario", OM::Object::ThisClassId());
    return id;
}

SIM_engine::SIM_engine(tag_t machine) : machine_(machine), scenario_(new SIM_scenario(this)) {
    const SIM_machine_def_s& def = this->machine().def;
    position.assign(def.axes.size(), 0.0);
    rot_dir_mode.assign(def.axes.size(), 0);
    allow_reversal.assign(def.axes.size(), 1);
    zcs = def.table;
    sim_live().insert(this);
}
SIM_engine::~SIM_engine() { sim_live().erase(this); }

SIM_machine& SIM_engine::machine() const {
    auto* m = OM_cast<SIM_machine>(TAG_ask_pointer_of_tag(machine_));
    if (!m) ERROR_raise(kSimFile, __LINE__, SIM_ERR_no_machine, "The simulation's machine is gone");
    return *m;
}

SV_KIM_degof::SV_KIM_degof(const SIM_axis_s& axis)
    : data_(axis.rotary ? 2 : 1, axis.lower, axis.upper) {}

const SV_KIM_degof* SIM_kim_model::lookup_degof(int dof, int* index) {
    const SIM_machine_def_s& def = engine_->machine().def;
    for (size_t a = 0; a < def.axes.size(); ++a)
        if (def.axes[a].dof == dof) {
            if (index) *index = static_cast<int>(a);
            last_.reset(new SV_KIM_degof(def.axes[a]));
            return last_.get();
        }
    return nullptr;
}

}  // namespace TRX

TRX::OM::Object* SIM_ask_live(const void* address) {
    if (!address) return nullptr;
    if (sim_live().count(address)) return static_cast<TRX::SIM_engine*>(const_cast<void*>(address));
    return MOM_ask_live(address);
}

TRX::SIM_engine* SIM_engine_create(tag_t machine) {
    HOST__check_fault("SIM_engine_create");
    return new TRX::SIM_engine(machine);
}

void SIM_engine_destroy(TRX::SIM_engine* engine) {
    if (engine && sim_live().count(engine)) delete engine;
}

void SIM_debug(SIM_engine_p e, unsigned category, const std::string& line) {
    if (e->debug_outputs & category) ERROR_lprintf("%s: %s\n", category_name(category), line.c_str());
}

// --- Run and MTD -----------------------------------------------------------------------

int SIM_start_of_simulation(SIM_engine_p e) {
    machine_of(e);
    e->time = e->cutting_time = e->rapid_time = 0;
    e->messages.clear();
    e->has_last_point = false;
    e->path_feed = 0;
    e->part_mm = 1.0;
    return 0;
}
int SIM_end_of_simulation(SIM_engine_p e) {
    machine_of(e);
    SIM_debug(e, SIM_DBG_processed_sv_event, "end of simulation after " + std::to_string(e->time) + " s");
    return 0;
}
int SIM_update(SIM_engine_p e, const char* text) {
    ++e->updates;
    if (text && *text) message(e, "update", text);
    return 0;
}
int SIM_step(SIM_engine_p e, const char* text) {
    ++e->steps;
    if (text && *text) message(e, "step", text);
    return 0;
}
int SIM_delay(SIM_engine_p e, const char* text, double time) {
    need(text, "a text");
    add_time(e, time);
    message(e, "delay", text);
    return 0;
}
int SIM_set_immediate_update(SIM_engine_p e, bool on) {
    e->immediate_update = on;
    return 0;
}
int SIM_ask_immediate_update(SIM_engine_p e, bool* on) {
    need(on, "an answer");
    *on = e->immediate_update;
    return 0;
}
int SIM_mtd_init(SIM_engine_p e, int mode) {
    HOST__check_fault("SIM_mtd_init");
    e->mtd_initialised = true;
    e->mtd_mode = mode;
    return 0;
}
int SIM_mtd_reset(SIM_engine_p e) {
    HOST__check_fault("SIM_mtd_reset");
    if (!e->mtd_initialised) return SIM_ERR_mtd_not_initialised;
    e->feed = e->speed = 0;
    e->coolant = 0;
    e->cutting_mode = 0;
    return 0;
}
int SIM_set_mtd_units(SIM_engine_p e, int units) {
    if (units != 1 && units != 2) ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "MTD units must be mm or inch");
    e->mtd_units = units;
    return 0;
}
int SIM_ask_mtd_units(SIM_engine_p e, int* units) {
    need(units, "an answer");
    *units = e->mtd_units;
    return 0;
}
int SIM_ask_cording_tol(SIM_engine_p e, double* tol) {
    need(tol, "an answer");
    *tol = def_of(e).cording_tol;
    return 0;
}

namespace {
// Positions along the curve between t0 and t1 (t0 already given), split
// until the curve lies within `tol` of each chord.
void sim_chords(const KN::Curve& c, double t0, const double* p0, double t1, const double* p1, double tol, int depth,
                std::vector<double>* out) {
    double probe[3][3];
    const double fractions[3] = {0.25, 0.5, 0.75};
    bool split = false;
    for (int i = 0; i < 3; ++i) {
        KN::evaluate(c, t0 + (t1 - t0) * fractions[i], 0, probe[i]);
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
            double chord = p0[k] + (p1[k] - p0[k]) * fractions[i];
            d2 += (probe[i][k] - chord) * (probe[i][k] - chord);
        }
        split = split || d2 > tol * tol;
    }
    if (split && depth < 24 && out->size() < 3 * 1000000) {
        double tm = 0.5 * (t0 + t1);
        sim_chords(c, t0, p0, tm, probe[1], tol, depth + 1, out);
        sim_chords(c, tm, probe[1], t1, p1, tol, depth + 1, out);
        return;
    }
    out->insert(out->end(), p1, p1 + 3);
}
}  // namespace

int SIM_convert_nurbs_to_position_data(SIM_engine_p e, int degree, int pole_count, int knot_count,
                                       const double* poles, const double* knots, int* count, double** positions) {
    need(poles, "poles");
    need(knots, "knots");
    need(count, "a count");
    need(positions, "a position array");
    *count = 0;
    *positions = nullptr;
    // The three numbers are checked against each other before an array is read.
    if (degree < 1 || degree > 25 || pole_count < degree + 1 || pole_count > 100000 ||
        knot_count != pole_count + degree + 1)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_bad_curve, "Degree %d, %d poles and %d knots do not make a curve", degree,
                    pole_count, knot_count);
    KN::BSplineData data;
    data.degree = degree;
    bool rational = false;
    for (int i = 0; i < pole_count; ++i) {
        for (int k = 0; k < 4; ++k)
            if (!std::isfinite(poles[4 * i + k])) ERROR_raise(kSimFile, __LINE__, SIM_ERR_bad_curve, "A pole is not a number");
        if (poles[4 * i + 3] <= 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_bad_curve, "Weights must be above 0");
        data.poles.insert(data.poles.end(), poles + 4 * i, poles + 4 * i + 3);
        data.weights.push_back(poles[4 * i + 3]);
        rational = rational || poles[4 * i + 3] != 1.0;
    }
    if (!rational) data.weights.clear();
    for (int i = 0; i < knot_count; ++i) {
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            ERROR_raise(kSimFile, __LINE__, SIM_ERR_bad_curve, "Knots must be numbers in non-decreasing order");
        data.knots.push_back(knots[i]);
    }
    KN::Curve c = KN::make_bspline(data);
    KN::Range r = KN::ask_range(c);
    double tol = def_of(e).cording_tol;
    std::vector<double> out(3);
    KN::evaluate(c, r.start, 0, out.data());
    double end[3];
    KN::evaluate(c, r.end, 0, end);
    sim_chords(c, r.start, out.data(), r.end, end, tol, 0, &out);
    auto* block = static_cast<double*>(SM_alloc(out.size() * sizeof(double)));
    std::memcpy(block, out.data(), out.size() * sizeof(double));
    *positions = block;
    *count = static_cast<int>(out.size() / 3);
    return 0;
}

// --- Kinematic components -------------------------------------------------------------

int SIM_mount_kim_comp(SIM_engine_p e, const char* component, const char* name, const char* at_junction,
                       const char* own_junction, double time) {
    need(component, "a component");
    need(own_junction, "a junction");
    const SIM_machine_def_s& def = def_of(e);
    int lib = -1;
    for (size_t i = 0; i < def.library.size(); ++i)
        if (def.library[i].name == component) lib = static_cast<int>(i);
    if (lib < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_component, "The library has no component %s", component);
    int at = junction_index(def, at_junction);
    check_new_name(def, name, "component");
    const SIM_library_component_s& lc = def.library[lib];
    const SIM_frame_s* own = nullptr;
    for (const auto& j : lc.junctions) {
        if (j.first == own_junction) own = &j.second;
        else if (def.find_junction(j.first) >= 0)
            ERROR_raise(kSimFile, __LINE__, SIM_ERR_name_taken, "The machine already has a junction %s", j.first.c_str());
    }
    if (!own) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_junction, "%s has no junction %s", component, own_junction);
    // Placement P with target = P * own: P = target * own^-1 (frames in the parent's).
    const SIM_frame_s& target = def.junctions[at].frame;
    SIM_frame_s p;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Rows are axes: P.axes = own^T-combination of target's axes.
            double s = 0;
            for (int k = 0; k < 3; ++k) s += own->m[k * 3 + r] * target.m[k * 3 + c];
            p.m[r * 3 + c] = s;
        }
    for (int i = 0; i < 3; ++i) {
        double s = 0;
        for (int r = 0; r < 3; ++r) s += own->origin[r] * p.m[r * 3 + i];
        p.origin[i] = target.origin[i] - s;
    }
    SIM_machine_def_s& d = changing(e);
    SIM_component_s comp;
    comp.name = name;
    comp.parent = d.junctions[at].component;
    comp.mounted = true;
    comp.placement = p;
    int index = static_cast<int>(d.components.size());
    d.components.push_back(comp);
    for (const auto& j : lc.junctions) {
        SIM_junction_s nj;
        nj.name = j.first;
        nj.component = index;
        nj.frame = j.second;
        d.junctions.push_back(nj);
    }
    add_time(e, time);
    return 0;
}

int SIM_unmount_kim_comp(SIM_engine_p e, const char* component, double time) {
    int c = component_index(def_of(e), component);
    const SIM_machine_def_s& def = def_of(e);
    if (!def.components[c].mounted)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_component, "%s is part of the machine, not mounted", component);
    for (const SIM_component_s& k : def.components)
        if (k.parent == c) ERROR_raise(kSimFile, __LINE__, SIM_ERR_name_taken, "%s carries other components", component);
    for (const SIM_junction_s& j : def.junctions)
        if (j.component == c)
            for (const SIM_mounted_tool_s& t : def.mounted_tools)
                if (t.junction == j.name) ERROR_raise(kSimFile, __LINE__, SIM_ERR_name_taken, "%s carries tool %s", component, t.name.c_str());
    SIM_machine_def_s& d = changing(e);
    std::vector<SIM_junction_s> kept;
    for (SIM_junction_s& j : d.junctions) {
        if (j.component == c) continue;
        if (j.component > c) --j.component;
        kept.push_back(j);
    }
    d.junctions = kept;
    for (SIM_component_s& k : d.components)
        if (k.parent > c) --k.parent;
    for (SIM_axis_s& a : d.axes)
        if (a.component > c) --a.component;
    d.components.erase(d.components.begin() + c);
    if (d.find_junction(e->zcs) < 0) e->zcs = d.table;
    add_time(e, time);
    return 0;
}

int SIM_find_comp_by_name(SIM_engine_p e, const char* name, const char* under, bool* found) {
    need(name, "a name");
    need(under, "a component");
    need(found, "an answer");
    const SIM_machine_def_s& def = def_of(e);
    int c = def.find_component(name);
    int root = *under ? component_index(def, under) : -1;
    bool in = c >= 0 && root < 0;
    for (int k = c; c >= 0 && root >= 0 && k >= 0; k = def.components[k].parent) in = in || k == root;
    *found = in;
    return 0;
}

int SIM_ask_kim_comp_name_by_id(SIM_engine_p e, int id, char* name, char* parent) {
    need(name, "a name buffer");
    need(parent, "a parent buffer");
    const SIM_machine_def_s& def = def_of(e);
    if (id < 0 || static_cast<size_t>(id) >= def.components.size())
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_component, "There is no component %d", id);
    const SIM_component_s& c = def.components[id];
    copy_name(name, c.name);
    copy_name(parent, c.parent >= 0 ? def.components[c.parent].name : "");
    return 0;
}

int SIM_ask_comp_from_dof(SIM_engine_p e, const char* dof, char* component) {
    need(dof, "a degree of freedom");
    need(component, "a component buffer");
    const SIM_machine_def_s& def = def_of(e);
    int a = def.find_axis(dof);
    char* end = nullptr;
    long n = std::strtol(dof, &end, 10);
    for (size_t i = 0; a < 0 && end != dof && *end == '\0' && i < def.axes.size(); ++i)
        if (def.axes[i].dof == n) a = static_cast<int>(i);
    if (a < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_axis, "There is no degree of freedom %s", dof);
    copy_name(component, def.components[def.axes[a].component].name);
    return 0;
}

// --- Junctions ------------------------------------------------------------------------------

int SIM_create_junction(SIM_engine_p e, const char* name, const char* component, const double* origin,
                        const double* matrix) {
    need(origin, "an origin");
    need(matrix, "a matrix");
    const SIM_machine_def_s& def = def_of(e);
    int c = component_index(def, component);
    check_new_name(def, name, "junction");
    SIM_frame_s f;
    for (int i = 0; i < 3; ++i) f.origin[i] = origin[i];
    for (int i = 0; i < 9; ++i) f.m[i] = matrix[i];
    for (double v : f.origin)
        if (!std::isfinite(v)) ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "The origin is not a point");
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s) {
            double dot = f.m[r * 3] * f.m[s * 3] + f.m[r * 3 + 1] * f.m[s * 3 + 1] + f.m[r * 3 + 2] * f.m[s * 3 + 2];
            if (!(std::fabs(dot - (r == s ? 1.0 : 0.0)) <= 1e-9))
                ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "The matrix is not orthonormal");
        }
    SIM_machine_def_s& d = changing(e);
    SIM_junction_s j;
    j.name = name;
    j.component = c;
    j.frame = f;
    j.created = true;
    d.junctions.push_back(j);
    return 0;
}

int SIM_delete_junction(SIM_engine_p e, const char* name) {
    int j = junction_index(def_of(e), name);
    if (!def_of(e).junctions[j].created)
        ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_junction, "Junction %s is the machine's own", name);
    for (const SIM_mounted_tool_s& t : def_of(e).mounted_tools)
        if (t.junction == name) ERROR_raise(kSimFile, __LINE__, SIM_ERR_name_taken, "Tool %s sits on %s", t.name.c_str(), name);
    SIM_machine_def_s& d = changing(e);
    d.junctions.erase(d.junctions.begin() + j);
    if (e->zcs == name) e->zcs = d.table;
    return 0;
}

bool SIM_ask_is_junction_exist(SIM_engine_p e, const char* name) {
    need(name, "a junction name");
    return def_of(e).find_junction(name) >= 0;
}

bool SIM_ask_is_junction_dependent(SIM_engine_p e, const char* first, const char* second) {
    const SIM_machine_def_s& def = def_of(e);
    int a = junction_index(def, first), b = junction_index(def, second);
    if (a == b) return false;
    for (int k = def.junctions[a].component; k >= 0; k = def.components[k].parent)
        if (k == def.junctions[b].component) return true;
    return false;
}

int SIM_set_current_zcs_junction(SIM_engine_p e, const char* name) {
    junction_index(def_of(e), name);
    e->zcs = name;
    return 0;
}

int SIM_ask_mtcs_junction(SIM_engine_p e, char* name) {
    copy_name(name, def_of(e).zero);
    return 0;
}

int SIM_ask_junction_xform(SIM_engine_p e, const char* name, double* origin, double* matrix, double* mtcs_origin,
                           double* mtcs_matrix) {
    const SIM_machine_def_s& def = def_of(e);
    frames_out(def, junction_index(def, name), e->position, origin, matrix, mtcs_origin, mtcs_matrix);
    return 0;
}

int SIM_ask_init_junction_xform(SIM_engine_p e, const char* name, double* origin, double* matrix,
                                double* mtcs_origin, double* mtcs_matrix) {
    const SIM_machine_def_s& def = def_of(e);
    frames_out(def, junction_index(def, name), std::vector<double>(def.axes.size(), 0.0), origin, matrix, mtcs_origin,
               mtcs_matrix);
    return 0;
}

int SIM_transform_offset_acs_to_mtcs(SIM_engine_p e, const double* offset, double* x, double* y, double* z) {
    need(offset, "an offset");
    need(x, "an answer");
    need(y, "an answer");
    need(z, "an answer");
    double out[3];
    acs_to_mtcs(e, offset, out, true);
    *x = out[0];
    *y = out[1];
    *z = out[2];
    return 0;
}

int SIM_transform_matrix_acs_to_mtcs(SIM_engine_p e, const double* matrix, double* out) {
    need(matrix, "a matrix");
    need(out, "an output matrix");
    double rows[9];
    for (int r = 0; r < 3; ++r) acs_to_mtcs(e, matrix + 3 * r, rows + 3 * r, false);
    std::memcpy(out, rows, sizeof rows);
    return 0;
}

// --- Axes ------------------------------------------------------------------------------------

int SIM_move_linear_axis(SIM_engine_p e, const char* axis, double position, double time) {
    return move_axis(e, axis, position, time, false);
}
int SIM_move_rotary_axis(SIM_engine_p e, const char* axis, double angle, double time) {
    return move_axis(e, axis, angle, time, true);
}
int SIM_ask_axis_position(SIM_engine_p e, const char* axis, double* position) {
    int a = axis_index(e, axis);
    need(position, "an answer");
    *position = e->position[a];
    return 0;
}
int SIM_ask_axis_limits(SIM_engine_p e, const char* axis, double* lower, double* upper) {
    int a = axis_index(e, axis);
    need(lower, "an answer");
    need(upper, "an answer");
    *lower = def_of(e).axes[a].lower;
    *upper = def_of(e).axes[a].upper;
    return 0;
}
int SIM_ask_axis_dof_junction(SIM_engine_p e, const char* axis, char* junction, int* direction) {
    int a = axis_index(e, axis);
    need(direction, "an answer");
    const SIM_machine_def_s& def = def_of(e);
    const SIM_axis_s& ax = def.axes[a];
    copy_name(junction, ax.junction);
    const SIM_frame_s& f = def.junctions[def.find_junction(ax.junction)].frame;
    *direction = 0;
    for (int k = 0; k < 3; ++k) {
        double dot = f.m[k * 3] * ax.direction[0] + f.m[k * 3 + 1] * ax.direction[1] + f.m[k * 3 + 2] * ax.direction[2];
        if (dot > 1 - 1e-9) *direction = 1 + k;
        if (dot < -1 + 1e-9) *direction = 4 + k;
    }
    return 0;
}
int SIM_set_axis_rotary_dir_mode(SIM_engine_p e, const char* axis, int mode) {
    int a = axis_index(e, axis);
    if (mode < 0 || mode > 2) ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "Rotary direction mode %d is unknown", mode);
    e->rot_dir_mode[a] = mode;
    return 0;
}
int SIM_ask_axis_rotary_dir_mode(SIM_engine_p e, const char* axis, int* mode) {
    int a = axis_index(e, axis);
    need(mode, "an answer");
    *mode = e->rot_dir_mode[a];
    return 0;
}
int SIM_set_axis_allow_reversal(SIM_engine_p e, const char* axis, bool allow) {
    e->allow_reversal[axis_index(e, axis)] = allow ? 1 : 0;
    return 0;
}
int SIM_ask_axis_is_reversal_allowed(SIM_engine_p e, const char* axis, bool* allowed) {
    int a = axis_index(e, axis);
    need(allowed, "an answer");
    *allowed = e->allow_reversal[a] != 0;
    return 0;
}
int SIM_ask_nc_axes_of_mtool(SIM_engine_p e, int* count, char* names) {
    need(count, "a count");
    need(names, "a name buffer");
    const SIM_machine_def_s& def = def_of(e);
    for (size_t a = 0; a < def.axes.size() && a < SIM_axes_max; ++a) copy_name(names + a * (SIM_name_max + 1), def.axes[a].nc);
    *count = static_cast<int>(std::min(def.axes.size(), SIM_axes_max));
    return 0;
}

// --- Tools, channel, machining state --------------------------------------------------------

int SIM_set_channel(SIM_engine_p e, const char* channel) {
    need(channel, "a channel");
    e->channel = channel;
    SIM_debug(e, SIM_DBG_sv_cmd, std::string("channel ") + channel);
    return 0;
}
int SIM_set_channel(SIM_engine_p e, int channel) { return SIM_set_channel(e, std::to_string(channel).c_str()); }

int SIM_mount_tool(SIM_engine_p e, int tool_class, const char* tool, const char* junction, const char* name,
                   double time, const char* carrier) {
    need(tool, "a tool");
    const SIM_machine_def_s& def = def_of(e);
    if (def.find_tool(tool) < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_tool, "The tool library has no %s", tool);
    junction_index(def, junction);
    check_new_name(def, name, "tool");
    if (carrier && std::strlen(carrier) > SIM_name_max)
        ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "A carrier name has at most 31 bytes");
    SIM_machine_def_s& d = changing(e);
    d.mounted_tools.push_back({name, tool, junction, carrier ? carrier : "", tool_class});
    if (d.active_tool.empty()) d.active_tool = name;
    add_time(e, time);
    // The display of the mounted tool, last: a failure there takes the mounting back.
    HOST__check_fault("SIM_mount_tool");
    return 0;
}

int SIM_unmount_tool(SIM_engine_p e, const char* name, double time) {
    need(name, "a tool");
    int t = def_of(e).find_mounted_tool(name);
    if (t < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_tool, "No tool %s is mounted", name);
    SIM_machine_def_s& d = changing(e);
    d.mounted_tools.erase(d.mounted_tools.begin() + t);
    if (d.active_tool == name) d.active_tool.clear();
    add_time(e, time);
    HOST__check_fault("SIM_unmount_tool");
    return 0;
}

int SIM_activate_tool(SIM_engine_p e, const char* name) {
    need(name, "a tool");
    if (def_of(e).find_mounted_tool(name) < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_tool, "No tool %s is mounted", name);
    if (def_of(e).active_tool != name) changing(e).active_tool = name;
    return 0;
}

int SIM_ask_tool_offsets(SIM_engine_p e, const char* name, double* x, double* y, double* z) {
    need(name, "a tool");
    need(x, "an answer");
    need(y, "an answer");
    need(z, "an answer");
    const SIM_machine_def_s& def = def_of(e);
    int t = def.find_mounted_tool(name);
    if (t < 0) ERROR_raise(kSimFile, __LINE__, SIM_ERR_unknown_tool, "No tool %s is mounted", name);
    const SIM_tool_s& lib = def.tools[def.find_tool(def.mounted_tools[t].tool)];
    *x = lib.offset[0];
    *y = lib.offset[1];
    *z = lib.offset[2];
    return 0;
}

int SIM_set_feed(SIM_engine_p e, double feed, int unit, double time) {
    e->feed = feed;
    e->feed_unit = unit;
    add_time(e, time);
    return 0;
}
int SIM_set_speed(SIM_engine_p e, double speed, int unit, double time) {
    e->speed = speed;
    e->speed_unit = unit;
    add_time(e, time);
    return 0;
}
int SIM_set_coolant(SIM_engine_p e, int coolant, double time) {
    e->coolant = coolant;
    add_time(e, time);
    return 0;
}
int SIM_set_cutting_mode(SIM_engine_p e, int mode) {
    e->cutting_mode = mode;
    return 0;
}
int SIM_set_parameter(SIM_engine_p e, const char* owner, const char* name, int unit, double value) {
    need(owner, "an owner");
    need(name, "a name");
    if (e->parameters.size() >= 10000 && !e->parameters.count(std::string(owner) + "/" + name))
        ERROR_raise(kSimFile, __LINE__, CAM_ERR_bad_argument, "Too many simulation parameters");
    e->parameters[std::string(owner) + "/" + name] = {unit, value};
    return 0;
}

// --- Messages and debug output --------------------------------------------------------------

int SIM_msg_nc_command(SIM_engine_p e, const char* command) {
    need(command, "a command");
    message(e, "nc", command);
    if (e->send_nc_command_msg) message(e, "feedback", command);
    SIM_debug(e, SIM_DBG_nc_cmd, command);
    return 0;
}
int SIM_msg_user_feedback(SIM_engine_p e, const char* text) {
    need(text, "a text");
    message(e, "feedback", text);
    return 0;
}
int SIM_msg_program_mark(SIM_engine_p e, const char* mark, const void*) {
    message(e, "mark", mark ? mark : "");
    return 0;
}
int SIM_feedback_message(SIM_engine_p e, const char* title, const char* text) {
    need(title, "a title");
    need(text, "a text");
    message(e, "feedback", std::string(title) + ": " + text);
    return 0;
}
int SIM_dialog_set_item(SIM_engine_p e, const char* item, const char* value) {
    need(item, "an item");
    need(value, "a value");
    message(e, "dialog", std::string(item) + "=" + value);
    return 0;
}
int SIM_set_status_send_nc_command_msg(SIM_engine_p e, bool on) {
    e->send_nc_command_msg = on;
    return 0;
}
int SIM_ask_status_send_nc_command_msg(SIM_engine_p e, bool* on) {
    need(on, "an answer");
    *on = e->send_nc_command_msg;
    return 0;
}
int SIM_dbg_start(SIM_engine_p e, const char* heading) {
    need(heading, "a heading");
    e->debugging = true;
    ERROR_lprintf("SIM debug: %s\n", heading);
    return 0;
}
int SIM_dbg_end(SIM_engine_p e) {
    if (e->debugging) ERROR_lprintf("SIM debug end\n");
    e->debugging = false;
    return 0;
}
int SIM_dbg_write_message(SIM_engine_p e, const char* message_text) {
    need(message_text, "a message");
    if (e->debugging) ERROR_lprintf("SIM debug message: %s\n", message_text);
    return 0;
}
int SIM_dbg_set_output(SIM_engine_p e, bool on, const char* output) {
    if (!output) return SIM_ERR_unknown_output;
    for (const SimDebugName& d : kSimDebugNames)
        if (std::strcmp(d.name, output) == 0) {
            e->debug_outputs = on ? (e->debug_outputs | d.bits) : (e->debug_outputs & ~d.bits);
            return 0;
        }
    return SIM_ERR_unknown_output;
}

// --- A motion through the machine -------------------------------------------------------------

double SIM_move_tool(SIM_engine_p e, const double point[3], const double axis[3], double feed,
                     const SIM_sweep_s* sweep) {
    const SIM_machine_def_s& def = def_of(e);
    std::vector<double> q = SIM_inverse(def, e->zcs, point, axis, e->position, e->rot_dir_mode, e->allow_reversal);
    if (sweep) SIM_check_sweep(def, e->zcs, q, *sweep);
    if (!e->has_last_point) {
        double axis_now[3];
        SIM_forward(def, e->zcs, e->position, e->last_point.data(), axis_now);
    }
    double length = sweep ? sweep->length() : -1.0;
    if (!(length >= 0)) {
        double d2 = 0;
        for (int i = 0; i < 3; ++i) d2 += (point[i] - e->last_point[i]) * (point[i] - e->last_point[i]);
        length = std::sqrt(d2);
    }
    bool rapid = !(feed > 0);
    double rate = rapid ? def.rapid : feed;
    double time = length / rate * 60.0;
    e->position = q;
    for (int i = 0; i < 3; ++i) e->last_point[i] = point[i];
    e->has_last_point = true;
    e->time += time;
    (rapid ? e->rapid_time : e->cutting_time) += time;
    return time;
}
