// The mechanism service: one mechanism (entity type 85) per simulation part
// (the numbered entries, numbered.h, make more, in any part) and its
// objects: links, markers, joints, joint couplers, constraints, contacts,
// bushings, forces and torques, springs, dampers and motion functions.
// Every object is a host object of the part, with its own serialiser
// (references by persistent id, faces and edges by their persistent
// references, host/topo/topo.h), and every change is noted first
// (OM_note_modify), so saving, opening and undo take mechanisms as they are.
//
// Values.  A physical number is kept in SI with its unit kind
// (KMC_value_with_exp_s); the interface gives and takes numbers in the work
// part's default units (metric: mm, kg, s, N, degrees; English: in, lbm, s,
// lbf, degrees), converted by the unit kind.  Unit kind -1 is a pure number.
//
// Session state (reset with the host): the mechanism-initialised flag and
// the motion solver type.  See docs/host/motion.md, "Mechanisms".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"

// Codes of the service (the host's mechanism range).
constexpr int KMC_ERR_null = 3185001;
constexpr int KMC_ERR_memory = 3185002;
constexpr int KMC_ERR_invalid_scenario = 3185008;
constexpr int KMC_ERR_not_initialized = 3185023;
constexpr int KMC_ERR_function_syntax = 3185040;
constexpr int KMC_ERR_function_name = 3185041;
constexpr int KMC_ERR_function_evaluation = 3185042;
constexpr int KMC_ERR_invalid_geometry = 3185932;

// Entity types of mechanism objects.
constexpr int KMC_mechanism_type = 85;
constexpr int KMC_joint_type = 86;
constexpr int KMC_link_type = 87;
constexpr int KMC_spring_type = 88;
constexpr int KMC_force_type = 90;
constexpr int KMC_marker_type = 97;
constexpr int KMC_damper_type = 98;
constexpr int KMC_torque_type = 99;
constexpr int KMC_bushing_type = 145;  // subtype 0 bushings, 1 and 2 vector forces and torques
constexpr int KMC_genforce_type = 150; // 2D contacts
constexpr int KMC_contact_type = 176;
constexpr int KMC_function_type = 172;
constexpr int KMC_trace_type = 192;
constexpr int KMC_interference_type = 193;
constexpr int KMC_measure_type = 195;  // (194 is the annotation layer's symbol fonts)
// Joint subtypes that are not joints of a joint type.
constexpr int KMC_pt_crv_subtypes[3] = {21, 22, 23};
constexpr int KMC_crv_crv_subtype = 24;
constexpr int KMC_pt_surf_subtype = 27;

struct KMC_value_with_exp_s {
    double si = 0.0;
    int kind = -1;
};
void KMC_init_value_with_exp(KMC_value_with_exp_s* value);
// `value` in the work part's default unit of `kind` into SI.
void KMC_set_value_with_exp_from_double(double value, int kind, KMC_value_with_exp_s* out);
// The number in the work part's default unit of its kind.
double KMC_get_number_value_with_default_unit(const KMC_value_with_exp_s* value);
// The factor from the default unit of `kind` of a part of `units`
// (PART_ask_units: 0 metric, 1 English) to SI.
double KMC_unit_factor(int kind, int units);

namespace TRX {
namespace KMC {
using Value = KMC_value_with_exp_s;

// A reference read from a part file, until the part's objects have tags.
struct PendingRef {
    int form = 0;  // 0 none, 1 an object by persistent id, 2 a face or edge
    uint64_t pid = 0;
    TOPO_reference topo;
};

// What every mechanism object has: its mechanism.
class MotionObject : public OM::Object {
    TRX_OM_CLASS(MotionObject, OM::Object)
public:
    tag_t mech = 0;
    std::vector<PendingRef> pending;  // while loading only
};

class Mechanism : public MotionObject {
    TRX_OM_CLASS(Mechanism, MotionObject)
public:
    int EntityType() const override { return KMC_mechanism_type; }
    template <class V> void Fields(V& v) { v.ref(mech); }
};

class Link : public MotionObject {
    TRX_OM_CLASS(Link, MotionObject)
public:
    int EntityType() const override { return KMC_link_type; }
    std::vector<tag_t> geometry;
    bool grounded = false;
    bool has_mass = false;
    Value mass;
    Value inertia[6];
    tag_t centre = 0;
    tag_t inertia_marker = 0;
    int user_mass = 0;
    bool has_velocity = false;
    tag_t trans_dir = 0;
    Value trans_speed;
    tag_t rot_dir = 0;
    Value rot_speed;
    tag_t rot_frame = 0;
    bool by_components = false;
    Value rot_components[3];
    template <class V> void Fields(V& v) {
        v.ref(mech), v.refs(geometry), v(grounded), v(has_mass), v(mass);
        for (Value& i : inertia) v(i);
        v.ref(centre), v.ref(inertia_marker), v(user_mass), v(has_velocity), v.ref(trans_dir), v(trans_speed);
        v.ref(rot_dir), v(rot_speed), v.ref(rot_frame), v(by_components);
        for (Value& c : rot_components) v(c);
    }
};

class Marker : public MotionObject {
    TRX_OM_CLASS(Marker, MotionObject)
public:
    int EntityType() const override { return KMC_marker_type; }
    int EntitySubtype() const override { return host_type == 1 ? 1 : 0; }
    int host_type = 1;
    tag_t link = 0;
    tag_t orientation = 0;
    tag_t origin = 0;
    double values[3] = {0, 0, 0};
    template <class V> void Fields(V& v) {
        v.ref(mech), v(host_type), v.ref(link), v.ref(orientation), v.ref(origin);
        for (double& d : values) v(d);
    }
};

// A joint, or a point-curve, curve-curve or point-on-surface constraint
// (subtypes 21 to 23, 24 and 27).
class Joint : public MotionObject {
    TRX_OM_CLASS(Joint, MotionObject)
public:
    int EntityType() const override { return KMC_joint_type; }
    int EntitySubtype() const override { return subtype; }
    int subtype = 0;
    int host_type = -1;  // 0 to 7 for the joint types, 15 point-curve
    bool reverse = false;
    tag_t link[2] = {0, 0};
    tag_t direction[2] = {0, 0};
    tag_t origin[2] = {0, 0};
    tag_t orientation[2] = {0, 0};
    Value ratio;
    Value limit[2];
    int driver_type = 0;  // 0 none, 1 displacement, 2 harmonic, 3 function, 4 free
    tag_t driver_function = 0;
    Value driver[7];
    bool flag = false;
    std::vector<tag_t> curves[2];  // constraints' curves; point-on-surface: the surface
    template <class V> void Fields(V& v) {
        v.ref(mech), v(subtype), v(host_type), v(reverse);
        for (int i = 0; i < 2; ++i) v.ref(link[i]), v.ref(direction[i]), v.ref(origin[i]), v.ref(orientation[i]);
        v(ratio), v(limit[0]), v(limit[1]), v(driver_type), v.ref(driver_function);
        for (Value& d : driver) v(d);
        v(flag), v.refs(curves[0]), v.refs(curves[1]);
    }
};

class Coupler : public MotionObject {
    TRX_OM_CLASS(Coupler, MotionObject)
public:
    int EntityType() const override { return KMC_joint_type; }
    int EntitySubtype() const override { return kind; }
    int kind = 0;  // 17 gear, 19 rack and pinion, 25 cable
    tag_t joint[2] = {0, 0};
    Value ratio;
    tag_t contact_point = 0;
    tag_t contact_object = 0;
    template <class V> void Fields(V& v) {
        v.ref(mech), v(kind), v.ref(joint[0]), v.ref(joint[1]), v(ratio), v.ref(contact_point), v.ref(contact_object);
    }
};

// Springs and dampers: host types 1 to 5 springs, 6 to 8 dampers.
class Spring : public MotionObject {
    TRX_OM_CLASS(Spring, MotionObject)
public:
    int EntityType() const override { return damper ? KMC_damper_type : KMC_spring_type; }
    bool damper = false;
    int host_type = 0;
    Value value[3];
    int attach_kind = 0;  // 1 joint, 2 links
    tag_t attach[2] = {0, 0};
    int ground = 0;
    tag_t point[2] = {0, 0};
    double coords[2][3] = {{0, 0, 0}, {0, 0, 0}};
    template <class V> void Fields(V& v) {
        v.ref(mech), v(damper), v(host_type);
        for (Value& x : value) v(x);
        v(attach_kind), v.ref(attach[0]), v.ref(attach[1]), v(ground), v.ref(point[0]), v.ref(point[1]);
        for (auto& c : coords)
            for (double& d : c) v(d);
    }
};

// Scalar forces (90) and scalar torques (99).
class Force : public MotionObject {
    TRX_OM_CLASS(Force, MotionObject)
public:
    int EntityType() const override { return torque ? KMC_torque_type : KMC_force_type; }
    bool torque = false;
    int kind = 1;  // forces: 1 without a function, 2 with
    tag_t link[2] = {0, 0};  // a torque: its joint first
    tag_t point[2] = {0, 0};
    tag_t function = 0;
    Value value;
    template <class V> void Fields(V& v) {
        v.ref(mech), v(torque), v(kind), v.ref(link[0]), v.ref(link[1]), v.ref(point[0]), v.ref(point[1]),
            v.ref(function), v(value);
    }
};

// Bushings (subtype 0) and vector forces (1) and torques (2).
class Bushing : public MotionObject {
    TRX_OM_CLASS(Bushing, MotionObject)
public:
    int EntityType() const override { return KMC_bushing_type; }
    int EntitySubtype() const override { return subtype; }
    int subtype = 0;
    bool cylindrical = false;
    tag_t link[2] = {0, 0};  // vector forces: the attachments
    tag_t origin[2] = {0, 0};
    tag_t direction[2] = {0, 0};
    tag_t orientation[2] = {0, 0};
    double coords[2][3] = {{0, 0, 0}, {0, 0, 0}};
    Value value[18];  // stiffness, damping, preload, torsional stiffness, damping, preload (x, y, z)
    bool by_components = false;
    tag_t function[4] = {0, 0, 0, 0};  // magnitude, x, y, z
    tag_t reference = 0;
    template <class V> void Fields(V& v) {
        v.ref(mech), v(subtype), v(cylindrical);
        for (int i = 0; i < 2; ++i) v.ref(link[i]), v.ref(origin[i]), v.ref(direction[i]), v.ref(orientation[i]);
        for (auto& c : coords)
            for (double& d : c) v(d);
        for (Value& x : value) v(x);
        v(by_components);
        for (tag_t& f : function) v.ref(f);
        v.ref(reference);
    }
};

// Contacts: 3D between bodies (176), 2D between curves (150).
class Contact : public MotionObject {
    TRX_OM_CLASS(Contact, MotionObject)
public:
    int EntityType() const override { return planar ? KMC_genforce_type : KMC_contact_type; }
    bool planar = false;
    std::vector<tag_t> geometry[2];  // bodies (one each) or curves
    tag_t link[2] = {0, 0};
    tag_t side_curve[2] = {0, 0};  // 2D: the curve of each side (joined when several)
    int sign[2] = {1, 1};
    bool switches[2] = {false, true};
    int option = 0;
    Value value[9];
    template <class V> void Fields(V& v) {
        v.ref(mech), v(planar), v.refs(geometry[0]), v.refs(geometry[1]);
        for (int i = 0; i < 2; ++i) v.ref(link[i]), v.ref(side_curve[i]), v(sign[i]), v(switches[i]);
        v(option);
        for (Value& x : value) v(x);
    }
};

// Packaging objects: traces (type 0 without, 1 with a reference object),
// interferences (two object sets) and measures (type 0 minimum distance, 1
// angle; two sets of entries, each an object with a point and a vector as
// drawn, six doubles an entry in `data`).
class Trace : public MotionObject {
    TRX_OM_CLASS(Trace, MotionObject)
public:
    int EntityType() const override { return KMC_trace_type; }
    int type = 0;
    std::vector<tag_t> objects;
    std::vector<tag_t> references;
    int option = 1;
    template <class V> void Fields(V& v) { v.ref(mech), v(type), v.refs(objects), v.refs(references), v(option); }
};

class Interference : public MotionObject {
    TRX_OM_CLASS(Interference, MotionObject)
public:
    int EntityType() const override { return KMC_interference_type; }
    std::vector<tag_t> first, second;
    template <class V> void Fields(V& v) { v.ref(mech), v.refs(first), v.refs(second); }
};

class Measure : public MotionObject {
    TRX_OM_CLASS(Measure, MotionObject)
public:
    int EntityType() const override { return KMC_measure_type; }
    int type = 0;
    std::vector<tag_t> first, second;
    std::vector<double> first_data, second_data;
    template <class V> void Fields(V& v) {
        v.ref(mech), v(type), v.refs(first), v.refs(second), v(first_data), v(second_data);
    }
};

class Function : public MotionObject {
    TRX_OM_CLASS(Function, MotionObject)
public:
    int EntityType() const override { return KMC_function_type; }
    std::vector<std::string> lines;
    template <class V> void Fields(V& v) { v.ref(mech), v(lines); }
};

}  // namespace KMC
}  // namespace TRX

// --- Session state ---------------------------------------------------------------

bool KMC_is_mech_initialized();
void KMC_set_mech_initialized(bool on);
// 0 the host's own solver, 1 the Adams back end.
int KMC_get_default_motion_solver_type();
int KMC_get_motion_solver_type();
void KMC_set_motion_solver_type(int type);

// --- Mechanisms --------------------------------------------------------------------

// The mechanisms of a part, in creation order.
std::vector<tag_t> KMC_get_mechanism_tags_in_part(tag_t part);
// The work part's first mechanism (NULL_TAG when it has none).
tag_t KMC_get_current_mech_tag();
// The mechanism of a part, made when it has none; sets the initialised flag.
// 0, or a code.
int KMC_init_mech();
tag_t KMC_create_mech(tag_t part);
// The master part of a scenario or simulation part (loaded), or NULL_TAG.
tag_t KMC_get_master_part_tag(tag_t part);
// The mechanism objects of a mechanism, of an entity type (0: all), in
// creation order.
std::vector<tag_t> KMC_mech_get_objects_of_type(tag_t mech, int type);

// The master part's mating conditions that are not suppressed.
std::vector<tag_t> KMC_collect_mcs_in_master(tag_t master);
// Makes links and joints of the mechanism from the master part's mating
// conditions (motion/convert.cpp): the number of links made.
int KMC_convert_mating_conditions(tag_t mech, tag_t master);

// A new default name for an object of a kind (30, 86, 87, 88, 90, 97, 98,
// 99, 145, 176), unique among the part's mechanism objects: a prefix of
// the kind and a number, into a 32-byte buffer.
void KMC_create_name(int kind, char name[32]);

// A new object of a mechanism, in the mechanism's part.
template <class T>
T* KMC_new(tag_t mech) {
    T* o = OM_create<T>(TAG_ask_pointer_of_tag(mech)->OwningPart());
    o->mech = mech;
    return o;
}

// --- Geometry ------------------------------------------------------------------------

// The link whose geometry holds an object (itself, or its body for a face
// or edge), NULL_TAG when none; a link given stands for itself.
tag_t KMC__get_link_from_geom(tag_t object);
// Non-zero when the object belongs to a link other than `link`.
int KMC_is_geometry_valid_for_link(tag_t link, tag_t object);
// Mass properties of a link's solid bodies (the kernel's, times their
// density): mass (kg), centre (m) and inertia Ixx, Iyy, Izz, Ixy, Ixz, Iyz
// about the centre in absolute axes (kg m^2).  False when the link has no
// solid body.
bool KMC__calculate_mass_props(tag_t link, double* mass, double centre[3], double inertia[6]);
// The origin and unit vector of a line, a straight edge, a planar face or a
// direction object.  Raises KMC_ERR_invalid_geometry for others.
void DIRR_ask_direction(tag_t object, double origin[3], double vector[3]);
// A new direction object of the part: the reverse of another's.
tag_t DIRR_reverse_dirr(tag_t direction);
// A new matrix object whose Z axis is the direction's (X a perpendicular).
tag_t KMC_matrix_from_direction(tag_t direction);
// One curve of the work part joining several end to end (the curve
// joiner's exact union, CRV_JOIN_join_objects: the curves in any order and
// either way round; a spline on layer 258); a single curve is itself.
// Raises KMC_ERR_invalid_geometry for curves that do not make one chain.
tag_t KMC_join_curves(const std::vector<tag_t>& curves);
// Coordinates of a point object, of a link's centre of mass, and of a
// marker's origin (part units).
bool KMC_point_coords(tag_t point, double xyz[3]);

// --- Degrees of freedom (motion/constraints.cpp) -------------------------------------

// 6 per ungrounded link less each joint's constraint count, 1 per coupler
// and motion input, 2 per point-curve and curve-curve, 1 per
// point-on-surface.
int KMC_calculate_gruebler(tag_t mech);
// 6 per ungrounded link less the rank of the constraint Jacobian at the
// current poses.
int KMC_calculate_dof(tag_t mech);
// Constraints a joint type (host type 0 to 7) removes.
int KMC_joint_constraint_count(int host_type);
// The factors k of a coupler's equation k[0] s1 + k[1] s2 = 0 on its two
// joints' own coordinates (a revolute joint's angle in radians, another's
// slide in metres along its axis, each its first link's motion on its
// second), by the coupler's kind, whichever joint comes first:
//   gear (17)             the pitch points move together: s2 = sigma |ratio| s1,
//                         sigma -1 when the joints' tangents at the contact
//                         point are opposed (external gears on like axes),
//                         +1 when alike (internal gears, or opposed axes);
//                         without a contact point, -1 for a positive ratio
//                         on like axes;
//   rack and pinion (19)  the rack's slide is the pinion's pitch arc:
//                         s_rack = sigma |ratio| s_pinion, the ratio a length
//                         (metres; part units when kept as given), sigma the sign of the pinion's tangent at
//                         the contact point along the rack's axis (without a
//                         contact point, the ratio's sign);
//   any other kind        s2 = ratio s1.
// A ratio of 0 counts as 1.  False when a joint is missing.
bool KMC_coupler_factors(const TRX::KMC::Coupler& coupler, double k[2]);

// --- Motion functions (motion/function.cpp) ------------------------------------------

// 0, or KMC_ERR_function_syntax with `message` naming line and column.
int KMC_check_function_syntax(const std::vector<std::string>& lines, std::string* message);
// The value of a motion function at `time` (seconds), the mechanism where
// it stands (the measures of function.cpp's head: lengths in part units,
// angles in radians, rates 0).  0; KMC_ERR_null for a tag that is no live
// function or mechanism, or a null `value`; KMC_ERR_function_syntax; or
// KMC_ERR_function_evaluation with `message` naming line and column.
// Nothing changes.
int KMC_evaluate_function(tag_t function, double time, double* value, std::string* message);
// The same of lines not (yet) a function object, in a mechanism.
int KMC_evaluate_function_text(tag_t mech, const std::vector<std::string>& lines, double time, double* value,
                               std::string* message);
tag_t KMC_ask_function_tag_from_name(tag_t mech, const std::string& name);
// The text of a derived function of an object by the selector table, at
// most 132 characters; empty when the selectors name none.
std::string KMC_build_func_string_for_obj(tag_t object, int first, int second, int option);

// --- Listings and export (motion/listing.cpp) ----------------------------------------

std::vector<std::string> KMC__list_ents(const std::vector<tag_t>& objects);
std::vector<std::string> KMC_list_motion_connections(tag_t mech);
// The animation of the mechanism into <dir>/<name>.anim, and with `bodies`
// each link's bodies as <dir>/<name>_<link>.brep.  0 or the file layer's code.
int KMC_export_animation(tag_t mech, const std::string& dir, const std::string& name, bool bodies);
// Writes the lines as the whole file (FS_replace_file: a failure leaves
// the file that was there, and a part file's name is refused with
// 1020038): 0 or the file layer's code.
int KMC_write_lines(const std::string& file, const std::vector<std::string>& lines);
