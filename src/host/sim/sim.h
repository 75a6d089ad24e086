// The machine-tool simulation: a kinematic machine model of a part's set-up
// and the engine that drives it while a tool path runs through it.
//
// The machine (`SIM_machine`) is an object of the work part, made from a
// machine definition file (an XML file of the project's own schema, read only
// from the folders of the host setting ZYHOST_MACHINE_DIRS): a tree of
// kinematic components, their junctions (coordinate frames), axes, the
// library of tools and loose components, and what a run mounted or created
// (tools, components, junctions).  It is saved with its part and journalled
// like any object, so undo takes a mounting back.
//
// The engine (`SIM_engine`) is a host object with a class but no tag, like
// the post-processor's managers: it holds the session state of one
// simulation (axis positions, feed, speed, coolant, cutting mode, channel,
// MTD units and mode, the immediate-update flag, messages, debug switches,
// machining time) and names its machine by tag.  The host keeps the set of
// live engines; an address is tested (SIM_ask_live) before it is read.
//
// Every SIM_* service raises a host failure with its code (SIM_ERR_*, the
// manufacturing range) and otherwise returns 0, except SIM_mtd_reset, which
// reports through its result.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SIM_ERR_no_machine = 1345090;
constexpr int SIM_ERR_bad_machine = 1345091;
constexpr int SIM_ERR_unknown_axis = 1345092;
constexpr int SIM_ERR_unknown_component = 1345093;
constexpr int SIM_ERR_unknown_junction = 1345094;
constexpr int SIM_ERR_unknown_tool = 1345095;
constexpr int SIM_ERR_limit = 1345096;
constexpr int SIM_ERR_unreachable = 1345097;
constexpr int SIM_ERR_name_taken = 1345098;
constexpr int SIM_ERR_mtd_not_initialised = 1345099;
constexpr int SIM_ERR_unknown_output = 1345100;
constexpr int SIM_ERR_bad_curve = 1345101;
constexpr int SIM_ERR_no_feed = 1345102;

// Longest name a machine has (the interface's buffers hold 32 bytes).
constexpr size_t SIM_name_max = 31;
constexpr size_t SIM_axes_max = 16;

// --- The machine definition ------------------------------------------------------

// A frame: origin and the X, Y, Z axes (rows of `m`).
struct SIM_frame_s {
    std::array<double, 3> origin{{0, 0, 0}};
    std::array<double, 9> m{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
};

struct SIM_junction_s {
    std::string name;
    int component = 0;   // index into components
    SIM_frame_s frame;   // in the component's frame
    bool created = false;  // made by SIM_create_junction
};

struct SIM_axis_s {
    std::string name;
    std::string nc;      // NC address ("X", "B", ...)
    bool rotary = false;
    std::array<double, 3> direction{{0, 0, 1}};  // unit, machine frame at home
    std::array<double, 3> point{{0, 0, 0}};      // a point of a rotary axis
    double lower = 0, upper = 0;
    int dof = 0;         // its degree-of-freedom number (unique, > 0)
    int component = 0;   // the component it moves
    std::string junction;  // its junction (the component's first when not named)
};

struct SIM_component_s {
    std::string name;
    int parent = -1;     // -1: the root
    int axis = -1;       // the axis that moves it relative to its parent
    bool mounted = false;  // mounted from the library by a run
    SIM_frame_s placement;  // its frame in its parent's at home (identity for the tree)
};

struct SIM_tool_s {
    std::string name;
    int pocket = 0;      // 0: in no pocket
    double diameter = 0;
    std::array<double, 3> offset{{0, 0, 0}};  // tip along the junction's X, Y, Z
};

struct SIM_mounted_tool_s {
    std::string name;
    std::string tool;      // library tool
    std::string junction;  // where it sits
    std::string carrier;
    int tool_class = 0;
};

// A loose component of the library: its junctions in its own frame.
struct SIM_library_component_s {
    std::string name;
    std::vector<std::pair<std::string, SIM_frame_s>> junctions;
};

struct SIM_machine_def_s {
    std::string name;
    double rapid = 10000;       // mm/min
    double cording_tol = 0.01;  // mm
    std::string zero;           // machine zero junction (MTCS)
    std::string spindle;        // where tools are mounted
    std::string table;          // where the part sits (the first ZCS)
    std::vector<SIM_component_s> components;
    std::vector<SIM_junction_s> junctions;
    std::vector<SIM_axis_s> axes;
    std::vector<SIM_tool_s> tools;
    std::vector<SIM_library_component_s> library;
    std::vector<SIM_mounted_tool_s> mounted_tools;
    std::string active_tool;

    int find_component(const std::string& n) const;
    int find_junction(const std::string& n) const;
    int find_axis(const std::string& n) const;
    int find_tool(const std::string& n) const;
    int find_mounted_tool(const std::string& n) const;
};

// Reads a definition from XML text; raises SIM_ERR_bad_machine with the
// reason (not XML, a DTD or entity, an unknown element or attribute, a name
// over 31 bytes or used twice, a reference to nothing, a bad number).
SIM_machine_def_s SIM_parse_machine(const std::string& xml);
// Writes it as XML text (what SIM_parse_machine reads back).
std::string SIM_write_machine(const SIM_machine_def_s& def);
// The file `name` (relative, without "..") names inside one of the folders
// of ZYHOST_MACHINE_DIRS once links are followed; empty when none.
std::string SIM_resolve_machine_file(const char* name);

namespace TRX {

// The machine of a part's set-up.
class SIM_machine : public OM::Object {
    TRX_OM_CLASS(SIM_machine, OM::Object)
public:
    SIM_machine_def_s def;
};

class SIM_engine;

// What the kinematic model reports of a degree of freedom.
class SV_KIM_degof_data {
public:
    SV_KIM_degof_data(int kind, double lower, double upper) : kind_(kind), lower_(lower), upper_(upper) {}
    int ask_int_value() const { return kind_; }
    double ask_first_double() const { return lower_; }
    double ask_second_double() const { return upper_; }

private:
    int kind_;
    double lower_, upper_;
};

class SV_KIM_degof {
public:
    explicit SV_KIM_degof(const SIM_axis_s& axis);
    const SV_KIM_degof_data* ask_data() const { return &data_; }

private:
    SV_KIM_degof_data data_;
};

// The kinematic model of an engine's machine.
class SIM_kim_model {
public:
    explicit SIM_kim_model(SIM_engine* engine) : engine_(engine) {}
    // The degree of freedom of that number; `index` receives the axis's index.
    const SV_KIM_degof* lookup_degof(int dof, int* index);

private:
    SIM_engine* engine_;
    std::unique_ptr<SV_KIM_degof> last_;
};

// The scenario an engine simulates: its kinematic model.
class SIM_scenario : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    std::unique_ptr<OM::Object> Clone() const override { return nullptr; }
    explicit SIM_scenario(SIM_engine* engine) : model_(engine) {}
    SIM_kim_model* ask_kim_model() { return &model_; }

private:
    SIM_kim_model model_;
};

// The session state of one simulation (see the top of this file).
class SIM_engine : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    std::unique_ptr<OM::Object> Clone() const override { return nullptr; }
    explicit SIM_engine(tag_t machine);
    ~SIM_engine() override;
    SIM_engine(const SIM_engine&) = delete;
    SIM_engine& operator=(const SIM_engine&) = delete;

    SIM_scenario* ask_scenario() { return scenario_.get(); }
    tag_t machine_tag() const { return machine_; }
    // The machine (raises SIM_ERR_no_machine when it is gone).
    SIM_machine& machine() const;

    // Axis state, by the axis's index in the definition.
    std::vector<double> position;
    std::vector<int> rot_dir_mode;
    std::vector<char> allow_reversal;
    std::string zcs;  // current ZCS junction
    double feed = 0, speed = 0;
    int feed_unit = 3, speed_unit = 7;
    int coolant = 0, cutting_mode = 0;
    std::string channel = "0";
    bool mtd_initialised = false;
    int mtd_mode = 0, mtd_units = 1;
    bool immediate_update = false, send_nc_command_msg = false;
    int updates = 0, steps = 0;
    std::map<std::string, std::pair<int, double>> parameters;  // "owner/name" -> unit, value
    std::vector<std::string> messages;  // "kind: text"
    bool debugging = false;
    unsigned debug_outputs = 0;  // bits of SIM_debug_outputs
    double time = 0;          // seconds, all moves
    double cutting_time = 0;  // seconds, moves at feed
    double rapid_time = 0;    // seconds, rapid moves
    std::array<double, 3> last_point{{0, 0, 0}};
    bool has_last_point = false;
    // The feed (mm/min) the path last set, by a feed-rate event or a cut of
    // its own feed: a cut without one takes it (0: none yet).
    double path_feed = 0;
    // Millimetres in a unit of the part whose path runs (25.4 for an inch
    // part): a motion's points and lengths are converted by it as they come in.
    double part_mm = 1.0;

private:
    tag_t machine_;
    std::unique_ptr<SIM_scenario> scenario_;
};

}  // namespace TRX

// --- Engines -----------------------------------------------------------------------

// The live engine or simulation object at `address` (an engine, or a
// post-processor manager), or null when it names none.
TRX::OM::Object* SIM_ask_live(const void* address);
// A new engine of the machine `machine` (a live SIM_machine).
TRX::SIM_engine* SIM_engine_create(tag_t machine);
void SIM_engine_destroy(TRX::SIM_engine* engine);

// Loads the definition file `name` (see SIM_resolve_machine_file) as the
// machine of `part`'s set-up, replacing the one it had; returns its tag.
// Raises SIM_ERR_no_machine (no such file) or SIM_ERR_bad_machine; nothing
// is made or changed then.
tag_t SIM_MACHINE_load(tag_t part, const char* name);
// The machine of a part, 0 when it has none.
tag_t SIM_MACHINE_ask(tag_t part);

// --- Kinematics ----------------------------------------------------------------------

// A junction's frame in the machine's frame with the axes at `position`.
SIM_frame_s SIM_junction_frame(const SIM_machine_def_s& def, int junction, const std::vector<double>& position);
// The tool tip and tool axis in the frame of junction `zcs` with the axes at
// `position` (the active tool on its junction; without one the spindle
// junction's origin and Z).
void SIM_forward(const SIM_machine_def_s& def, const std::string& zcs, const std::vector<double>& position,
                 double point[3], double axis[3]);
// The axis positions that put the tool tip on `point` with the axis `axis`
// in the ZCS frame (three linear axes and none, one or two rotary axes in
// the chains of the tool and of the ZCS junction).  Rotary axes take the
// solution nearest `current` under each axis's direction mode and reversal
// setting.  Raises SIM_ERR_unreachable (no solution, a machine of another
// configuration) or SIM_ERR_limit (every solution beyond a limit).
std::vector<double> SIM_inverse(const SIM_machine_def_s& def, const std::string& zcs, const double point[3],
                                const double axis[3], const std::vector<double>& current,
                                const std::vector<int>& rot_dir_mode, const std::vector<char>& allow_reversal);
// The rotary angle that reaches `angle` from `current` under `mode`
// (SIM_axis_rot_dir_type_t) within [lower, upper]; false when none does.
bool SIM_rotary_target(double angle, double current, int mode, bool allow_reversal, double lower, double upper,
                       double* out);
// A circular or helical motion: about the unit axis `n`, from the start at
// `radius` along the unit `u` (normal to n) turning towards the unit `v`
// (n x u, or its opposite for a clockwise turn) through `angle` radians
// (whole turns included), rising `rise` along n; its length is
// sqrt((radius angle)^2 + rise^2).
struct SIM_sweep_s {
    double u[3], v[3], n[3];
    double radius = 0, angle = 0, rise = 0;
    double length() const;
};
// Checks the linear axes along `sweep`, which ends at the axis positions
// `end` (the rotary axes as there): each axis's extreme values in the sweep
// (where its rate is zero) within its travel, else SIM_ERR_limit as a motion
// to that point would raise.
void SIM_check_sweep(const SIM_machine_def_s& def, const std::string& zcs, const std::vector<double>& end,
                     const SIM_sweep_s& sweep);

// --- The services the interface calls ------------------------------------------------

using SIM_engine_p = TRX::SIM_engine*;
int SIM_start_of_simulation(SIM_engine_p e);
int SIM_end_of_simulation(SIM_engine_p e);
int SIM_update(SIM_engine_p e, const char* text);
int SIM_step(SIM_engine_p e, const char* text);
int SIM_delay(SIM_engine_p e, const char* text, double time);
int SIM_set_immediate_update(SIM_engine_p e, bool on);
int SIM_ask_immediate_update(SIM_engine_p e, bool* on);
int SIM_mtd_init(SIM_engine_p e, int mode);
int SIM_mtd_reset(SIM_engine_p e);
int SIM_set_mtd_units(SIM_engine_p e, int units);
int SIM_ask_mtd_units(SIM_engine_p e, int* units);
int SIM_ask_cording_tol(SIM_engine_p e, double* tol);
int SIM_convert_nurbs_to_position_data(SIM_engine_p e, int degree, int pole_count, int knot_count,
                                       const double* poles, const double* knots, int* count, double** positions);
int SIM_mount_kim_comp(SIM_engine_p e, const char* component, const char* name, const char* at_junction,
                       const char* own_junction, double time);
int SIM_unmount_kim_comp(SIM_engine_p e, const char* component, double time);
int SIM_find_comp_by_name(SIM_engine_p e, const char* name, const char* under, bool* found);
int SIM_ask_kim_comp_name_by_id(SIM_engine_p e, int id, char* name, char* parent);
int SIM_ask_comp_from_dof(SIM_engine_p e, const char* dof, char* component);
int SIM_create_junction(SIM_engine_p e, const char* name, const char* component, const double* origin,
                        const double* matrix);
int SIM_delete_junction(SIM_engine_p e, const char* name);
bool SIM_ask_is_junction_exist(SIM_engine_p e, const char* name);
bool SIM_ask_is_junction_dependent(SIM_engine_p e, const char* first, const char* second);
int SIM_set_current_zcs_junction(SIM_engine_p e, const char* name);
int SIM_ask_mtcs_junction(SIM_engine_p e, char* name);
int SIM_ask_junction_xform(SIM_engine_p e, const char* name, double* origin, double* matrix, double* mtcs_origin,
                           double* mtcs_matrix);
int SIM_ask_init_junction_xform(SIM_engine_p e, const char* name, double* origin, double* matrix,
                                double* mtcs_origin, double* mtcs_matrix);
int SIM_transform_offset_acs_to_mtcs(SIM_engine_p e, const double* offset, double* x, double* y, double* z);
int SIM_transform_matrix_acs_to_mtcs(SIM_engine_p e, const double* matrix, double* out);
int SIM_move_linear_axis(SIM_engine_p e, const char* axis, double position, double time);
int SIM_move_rotary_axis(SIM_engine_p e, const char* axis, double angle, double time);
int SIM_ask_axis_position(SIM_engine_p e, const char* axis, double* position);
int SIM_ask_axis_limits(SIM_engine_p e, const char* axis, double* lower, double* upper);
int SIM_ask_axis_dof_junction(SIM_engine_p e, const char* axis, char* junction, int* direction);
int SIM_set_axis_rotary_dir_mode(SIM_engine_p e, const char* axis, int mode);
int SIM_ask_axis_rotary_dir_mode(SIM_engine_p e, const char* axis, int* mode);
int SIM_set_axis_allow_reversal(SIM_engine_p e, const char* axis, bool allow);
int SIM_ask_axis_is_reversal_allowed(SIM_engine_p e, const char* axis, bool* allowed);
int SIM_ask_nc_axes_of_mtool(SIM_engine_p e, int* count, char* names);
int SIM_set_channel(SIM_engine_p e, const char* channel);
int SIM_set_channel(SIM_engine_p e, int channel);
int SIM_mount_tool(SIM_engine_p e, int tool_class, const char* tool, const char* junction, const char* name,
                   double time, const char* carrier);
int SIM_unmount_tool(SIM_engine_p e, const char* name, double time);
int SIM_activate_tool(SIM_engine_p e, const char* name);
int SIM_ask_tool_offsets(SIM_engine_p e, const char* name, double* x, double* y, double* z);
int SIM_set_feed(SIM_engine_p e, double feed, int unit, double time);
int SIM_set_speed(SIM_engine_p e, double speed, int unit, double time);
int SIM_set_coolant(SIM_engine_p e, int coolant, double time);
int SIM_set_cutting_mode(SIM_engine_p e, int mode);
int SIM_set_parameter(SIM_engine_p e, const char* owner, const char* name, int unit, double value);
int SIM_msg_nc_command(SIM_engine_p e, const char* command);
int SIM_msg_user_feedback(SIM_engine_p e, const char* text);
int SIM_msg_program_mark(SIM_engine_p e, const char* mark, const void* reserved);
int SIM_feedback_message(SIM_engine_p e, const char* title, const char* text);
int SIM_dialog_set_item(SIM_engine_p e, const char* item, const char* value);
int SIM_set_status_send_nc_command_msg(SIM_engine_p e, bool on);
int SIM_ask_status_send_nc_command_msg(SIM_engine_p e, bool* on);
int SIM_dbg_start(SIM_engine_p e, const char* heading);
int SIM_dbg_end(SIM_engine_p e);
int SIM_dbg_write_message(SIM_engine_p e, const char* message);
int SIM_dbg_set_output(SIM_engine_p e, bool on, const char* output);

// Debug output categories (bits of SIM_engine::debug_outputs), by the host's
// names "SIM_DBG_OUTPUT_ERROR", ... "SIM_DBG_OUTPUT_ALL".
enum SIM_debug_outputs : unsigned {
    SIM_DBG_error = 1,
    SIM_DBG_nc_cmd = 2,
    SIM_DBG_cevent = 4,
    SIM_DBG_input_sv_event = 8,
    SIM_DBG_output_sv_event = 16,
    SIM_DBG_processed_sv_event = 32,
    SIM_DBG_sv_cmd = 64,
    SIM_DBG_all = 127,
};
// Prints a debug line of that category to the host log when it is on.
void SIM_debug(SIM_engine_p e, unsigned category, const std::string& line);

// --- A motion through the machine ----------------------------------------------------

// Moves the machine so that the tool tip is at `point` with `axis` in the
// ACS (the current ZCS junction), at `feed` mm/min (0: rapid, at the
// machine's rapid rate); the time is the distance from the last point over
// the feed.  Returns the move's time in seconds.
// `sweep`, for an arc or helix from the last point, gives its length and has
// the axes checked along it (SIM_check_sweep); else the motion is straight.
double SIM_move_tool(SIM_engine_p e, const double point[3], const double axis[3], double feed,
                     const SIM_sweep_s* sweep = nullptr);

// One event of a tool path through the machine: a motion moves the tool
// (SIM_move_tool; an arc's length is its arc's, a helix's that of the whole
// turns its rise over its pitch gives; its points and lengths in the part's
// units, converted by part_mm): a rapid (motion type 1, or
// type 0 with no feed on a line) at the rapid rate, every other motion at
// its own feed (feed unit 1: inches a minute) or else at the feed the path
// last set, and a cut with neither raises SIM_ERR_no_feed; a tool change mounts the
// tool of the pocket of its number on the spindle junction as "T<number>"
// and activates it (the spindle, coolant and compensation the path has on
// stay on: the post restores them after the change), spindle, coolant, feed
// and dwell events set the MTD.
// True for a motion, whose axis positions and time go to `axes` and `time`.
struct CAM_event_view_s;
bool SIM_RUN_event(SIM_engine_p e, const CAM_event_view_s& event, std::vector<double>* axes, double* time);
