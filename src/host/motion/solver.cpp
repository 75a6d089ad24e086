// The mechanism solver (see solver.h and docs/host/motion.md, "Mechanism
// solving").
//
// Coordinates.  Each ungrounded link has a reference point c (its centre of
// mass, or the origin for a link without mass) and a pose: a position x
// and a unit quaternion q (rotation R) taking a design point X to
// R (X - c) + x; the design itself is x = c, R = I.  Velocities are the
// reference point's v and the angular velocity w (absolute axes);
// increments are six-vectors (dx, dtheta) applied by the exponential map,
// q <- exp(dtheta) q.  Lengths in metres, SI throughout.
//
// Equations.  Every joint, coupler and motion input gives rows of three
// forms, each with its Jacobian row and the quadratic velocity term of
// its second derivative (gamma = -quadratic + driver acceleration):
//   point     (x_b(P) - x_a(P)) . n, n fixed or carried by side a
//   rotation  (R_a u) . (R_b w) - c0
//   coordinate  sum k_i s_i - c0 - s(t), s_i a joint's own coordinate
//               (the angle about a revolute axis, the slide along a
//               slider's), s(t) the motion input
// Positions: Newton on Phi = 0, each step the minimum-norm solution, by the
// sparse LDL^T of J J^T (J sparse: a row touches the links it joins), or by
// complete orthogonal decomposition of the dense J when rows depend on
// each other, so redundant rows do no harm.
// Dynamics: M a + J^T lambda = Q, J a = gamma at each stage, the KKT
// matrix by complete orthogonal decomposition (minimum-norm multipliers);
// Dormand-Prince 5(4) with error control; positions and velocities
// projected back onto the constraints after each accepted step.
// Statics: Newton on Q - J^T lambda = 0, Phi = 0 (the KKT system, the
// stiffness by differences of one residual per group of links that share
// no row or load, the matrix sparse and factored by sparse LU; the dense
// minimum-norm step where it is not regular).
#include "host/motion/solver.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>
#include <utility>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/curve/curve.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"
#include "host/mach/mach.h"
#include "host/topo/topo.h"
#include "host/masspr/masspr.h"
#include "host/motion/geometry.h"
#include "host/motion/motion.h"
#include "host/motion/packaging.h"
#include "host/part/part.h"
#include "host/reset.h"

using namespace TRX::KMC;

namespace {

using V3 = Eigen::Vector3d;
using M3 = Eigen::Matrix3d;
using Quat = Eigen::Quaterniond;
using VecX = Eigen::VectorXd;
using MatX = Eigen::MatrixXd;
using JacX = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using SpMat = Eigen::SparseMatrix<double>;

const char* const solver_settings_key = "motion.settings";
const char* const solver_results_key = "motion.results";
const char* const solver_step_key = "motion.step";
constexpr int solver_link_doubles = 19;  // x 3, q 4 (w x y z), v 3, w 3, a 3, alpha 3
constexpr int solver_joint_doubles = 6;  // force and torque on the first side at the joint
constexpr int solver_max_frames = 10000000;

// --- Bytes of the payloads -----------------------------------------------------------

struct SolverOut {
    std::string bytes;
    void i32(int v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void u64(uint64_t v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void f64(double v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

struct SolverIn {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T> T get() {
        T v{};
        if (at + sizeof v > bytes.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    int i32() { return get<int>(); }
    uint64_t u64() { return get<uint64_t>(); }
    double f64() { return get<double>(); }
};

// --- Results as stored ---------------------------------------------------------------

struct SolverResults {
    std::vector<tag_t> links;   // ungrounded links, in the solver's order
    std::vector<tag_t> joints;  // joints whose reactions are kept
    std::vector<double> times;
    std::vector<std::vector<double>> frames;  // links then joints
};

tag_t solver_tag_of_pid(tag_t part, uint64_t pid) {
    for (tag_t t : OM_ask_part_objects(part))
        if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && o->PersistentId() == pid) return t;
    return 0;
}

std::string solver_encode(const SolverResults& r) {
    SolverOut out;
    out.i32(1);
    out.i32(static_cast<int>(r.links.size()));
    for (tag_t t : r.links) out.u64(TAG_ask_pointer_of_tag(t) ? TAG_ask_pointer_of_tag(t)->PersistentId() : 0);
    out.i32(static_cast<int>(r.joints.size()));
    for (tag_t t : r.joints) out.u64(TAG_ask_pointer_of_tag(t) ? TAG_ask_pointer_of_tag(t)->PersistentId() : 0);
    out.i32(static_cast<int>(r.frames.size()));
    for (size_t f = 0; f < r.frames.size(); ++f) {
        out.f64(r.times[f]);
        for (double d : r.frames[f]) out.f64(d);
    }
    return out.bytes;
}

SolverResults solver_decode(tag_t mech, const std::string& bytes) {
    SolverResults r;
    SolverIn in{bytes};
    tag_t part = TAG_ask_pointer_of_tag(mech)->OwningPart();
    if (in.i32() != 1) return {};
    int nl = in.i32();
    if (!in.ok || nl < 0 || nl > 100000) return {};
    for (int i = 0; i < nl; ++i) r.links.push_back(solver_tag_of_pid(part, in.u64()));
    int nj = in.i32();
    if (!in.ok || nj < 0 || nj > 100000) return {};
    for (int i = 0; i < nj; ++i) r.joints.push_back(solver_tag_of_pid(part, in.u64()));
    int nf = in.i32();
    if (!in.ok || nf < 0 || nf > solver_max_frames) return {};
    const size_t width = static_cast<size_t>(nl) * solver_link_doubles + static_cast<size_t>(nj) * solver_joint_doubles;
    for (int f = 0; f < nf && in.ok; ++f) {
        r.times.push_back(in.f64());
        std::vector<double> frame(width);
        for (double& d : frame) d = in.f64();
        r.frames.push_back(std::move(frame));
    }
    if (!in.ok) return {};
    return r;
}

SolverResults solver_load(tag_t mech) {
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    if (!m) return {};
    const std::string* bytes = m->Extra(solver_results_key);
    return bytes ? solver_decode(mech, *bytes) : SolverResults{};
}

void solver_store(tag_t mech, const SolverResults& r) {
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    OM_note_modify(m);
    m->SetExtra(solver_results_key, solver_encode(r));
}

// --- The model -------------------------------------------------------------------

double solver_scale(tag_t mech) {
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    return KMC_unit_factor(0, m ? PART_ask_units(m->OwningPart()) : 0);
}

struct SolverBody {
    tag_t tag = 0;
    double mass = 0;
    V3 c = V3::Zero();
    M3 inertia = M3::Zero();  // about c, design axes
};

// A link's mass, reference point and inertia (KMC_link_mass).
SolverBody solver_body(tag_t link, double scale) {
    SolverBody b;
    b.tag = link;
    double centre[3], inertia[6];
    KMC_link_mass(link, scale, &b.mass, centre, inertia);
    b.c = V3(centre[0], centre[1], centre[2]);
    b.inertia << inertia[0], inertia[3], inertia[4], inertia[3], inertia[1], inertia[5], inertia[4], inertia[5],
        inertia[2];
    return b;
}

}  // namespace

void KMC_link_mass(tag_t link, double scale, double* mass, double centre[3], double inertia[6]) {
    *mass = 0;
    std::fill(centre, centre + 3, 0.0);
    std::fill(inertia, inertia + 6, 0.0);
    const Link* l = OM_cast<Link>(link ? TAG_ask_pointer_of_tag(link) : nullptr);
    if (!l) return;
    if (!l->has_mass) {
        KMC__calculate_mass_props(link, mass, centre, inertia);
        return;
    }
    *mass = l->mass.si;
    for (int i = 0; i < 6; ++i) inertia[i] = l->inertia[i].si;
    const V3 c = KMC_point_scaled(l->centre, scale);
    for (int i = 0; i < 3; ++i) centre[i] = c(i);
}

namespace {

// A joint's own coordinate: the angle about a revolute axis or the slide
// along a slider's, 0 as drawn.
struct SolverCoord {
    int a = -1, b = -1;
    V3 p = V3::Zero();
    V3 ax[3];
    bool angle = true;
    double prev = 0;  // the last angle, so full turns count
};

struct SolverRow {
    // on_curve, on_surface: the point p of side b kept on a curve or face
    // of side a (one row per normal: `axis` 0 or 1 of the curve's, 0 the
    // face's).
    enum Kind { point, rotation, coordinate, on_curve, on_surface } kind = point;
    tag_t geometry = 0;
    int axis = 0;
    int a = -1, b = -1;
    V3 p = V3::Zero();
    V3 n = V3::Zero();  // point: the direction; rotation: u on a
    V3 w = V3::Zero();  // rotation: w on b
    bool on_a = false;  // point: n carried by side a
    double c0 = 0;
    std::vector<std::pair<double, int>> terms;  // coordinate: factor, coord index
    int driver = -1;                            // coordinate: motion input index
    int joint = -1;                             // owning joint (reactions)
};

struct SolverDriver {
    tag_t joint = 0;
    int type = 0;
    double v[7] = {0, 0, 0, 0, 0, 0, 0};
    tag_t function = 0;
    double unit = 1;       // function values to SI
    double artic = 0;      // articulation: the held value
    bool held = false;     // articulation: hold `artic` instead of s(t)
    int coord = -1;
    double limit[2] = {0, 0};
};

struct SolverLoad {
    enum Kind { spring, damper, joint_spring, joint_damper, force, torque, contact, bushing, vector_force,
                vector_torque } kind = spring;
    M3 axes = M3::Identity();   // bushing: its axes as rows (design); vector: the direction in row 2
    tag_t functions[4] = {0, 0, 0, 0};  // vector: magnitude, x, y, z
    bool by_components = false;
    double stiffness[18] = {};          // bushing: its eighteen values (SI)
    tag_t tag = 0;
    tag_t body[2] = {0, 0};   // contact: the body of each side (a: body[0], b: body[1])
    double values[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // contact: its nine values (SI)
    int a = -1, b = -1;
    V3 pa = V3::Zero(), pb = V3::Zero();
    int coord = -1;
    double k = 0, length = 0;
    tag_t function = 0;
    double value = 0;
};

struct SolverState {
    std::vector<V3> x, v, w, a, al;
    std::vector<Quat> q;
    VecX lambda;  // the multipliers of the last accelerations
};

struct SolverModel {
    tag_t mech = 0;
    double scale = 1e-3;
    std::vector<SolverBody> bodies;
    std::map<tag_t, int> index;  // link -> body
    std::vector<SolverCoord> coords;
    std::vector<SolverRow> rows;
    std::vector<SolverDriver> drivers;
    std::vector<SolverLoad> loads;
    std::vector<tag_t> joints;  // reaction owners, in row order of first use
    V3 gravity = V3(0, 0, -9.80665);
    KMC_mech_solver_parameters_s par;
    int n() const { return static_cast<int>(bodies.size()); }
};

int solver_side(const SolverModel& m, tag_t link) {
    auto it = m.index.find(link);
    return it == m.index.end() ? -1 : it->second;
}

// --- Kinematics of a pose -------------------------------------------------------------

M3 solver_rot(const SolverState& s, int i) { return i < 0 ? M3::Identity() : s.q[static_cast<size_t>(i)].toRotationMatrix(); }

// Arm of a design point from the link's reference point, absolute axes.
V3 solver_arm(const SolverModel& m, const SolverState& s, int i, const V3& p) {
    return i < 0 ? V3::Zero() : V3(solver_rot(s, i) * (p - m.bodies[static_cast<size_t>(i)].c));
}
V3 solver_place(const SolverModel& m, const SolverState& s, int i, const V3& p) {
    return i < 0 ? p : V3(solver_arm(m, s, i, p) + s.x[static_cast<size_t>(i)]);
}
V3 solver_vel(const SolverState& s, int i, const V3& r) {
    return i < 0 ? V3::Zero() : V3(s.v[static_cast<size_t>(i)] + s.w[static_cast<size_t>(i)].cross(r));
}
V3 solver_omega(const SolverState& s, int i) { return i < 0 ? V3::Zero() : s.w[static_cast<size_t>(i)]; }

// Adds k times a link's six entries into a row (contiguous, 6 per link).
void solver_put(double* row, int i, const V3& lin, const V3& ang, double k = 1.0) {
    if (i < 0) return;
    for (int j = 0; j < 3; ++j) row[6 * i + j] += k * lin(j), row[6 * i + 3 + j] += k * ang(j);
}

// A point row: value, Jacobian row and quadratic term.
// `pb`: side b's own design point when it is not `p` (a point on a curve
// or surface of side a).
double solver_point_row(const SolverModel& m, const SolverState& s, int a, int b, const V3& p, const V3& n0, bool on_a,
                        double* jac, double* quad, double k = 1.0, const V3* pb = nullptr) {
    const V3& q = pb ? *pb : p;
    V3 ra = solver_arm(m, s, a, p), rb = solver_arm(m, s, b, q);
    V3 d = solver_place(m, s, b, q) - solver_place(m, s, a, p);
    V3 n = on_a ? V3(solver_rot(s, a) * n0) : n0;
    if (jac) {
        solver_put(jac, b, n, rb.cross(n), k);
        solver_put(jac, a, -n, -ra.cross(n) + (on_a ? n.cross(d) : V3::Zero()), k);
    }
    if (quad) {
        V3 wa = solver_omega(s, a), wb = solver_omega(s, b);
        double qd = (wb.cross(wb.cross(rb)) - wa.cross(wa.cross(ra))).dot(n);
        if (on_a) {
            V3 dd = solver_vel(s, b, rb) - solver_vel(s, a, ra);
            qd += 2 * dd.dot(wa.cross(n)) + d.dot(wa.cross(wa.cross(n)));
        }
        *quad = qd;
    }
    return d.dot(n);
}

double solver_rot_row(const SolverState& s, int a, int b, const V3& u0, const V3& w0, double* jac, double* quad) {
    V3 u = solver_rot(s, a) * u0, w = solver_rot(s, b) * w0;
    if (jac) solver_put(jac, a, V3::Zero(), u.cross(w)), solver_put(jac, b, V3::Zero(), w.cross(u));
    if (quad) {
        V3 wa = solver_omega(s, a), wb = solver_omega(s, b);
        *quad = wa.cross(wa.cross(u)).dot(w) + 2 * wa.cross(u).dot(wb.cross(w)) + u.dot(wb.cross(wb.cross(w)));
    }
    return u.dot(w);
}

double solver_wrap(double a) { return a - 2 * M_PI * std::floor((a + M_PI) / (2 * M_PI)); }

double solver_coord(const SolverModel& m, const SolverState& s, const SolverCoord& c, double* jac, double* quad, bool remember,
                    double k = 1.0) {
    if (!c.angle) return solver_point_row(m, s, c.a, c.b, c.p, c.ax[2], true, jac, quad, k);
    M3 ra = solver_rot(s, c.a), rb = solver_rot(s, c.b);
    V3 xa = ra * c.ax[0], ya = ra * c.ax[1], za = ra * c.ax[2], xb = rb * c.ax[0];
    double raw = std::atan2(ya.dot(xb), xa.dot(xb));
    double angle = c.prev + solver_wrap(raw - c.prev);
    if (remember) const_cast<SolverCoord&>(c).prev = angle;
    if (jac) solver_put(jac, c.a, V3::Zero(), -za, k), solver_put(jac, c.b, V3::Zero(), za, k);
    if (quad) {
        V3 wa = solver_omega(s, c.a), wb = solver_omega(s, c.b);
        *quad = (wb - wa).dot(wa.cross(za));
    }
    return angle;
}

// A motion input's value, rate and acceleration at t (SI).
void solver_drive(const SolverModel& m, const SolverDriver& d, double t, double out[3]) {
    if (d.held) {
        out[0] = d.artic, out[1] = out[2] = 0;
        return;
    }
    switch (d.type) {
        case 1:
            out[0] = d.v[0] + d.v[1] * t + 0.5 * d.v[2] * t * t;
            out[1] = d.v[1] + d.v[2] * t;
            out[2] = d.v[2];
            return;
        case 2: {
            double arg = d.v[4] * t + d.v[5];
            out[0] = d.v[3] * std::sin(arg) + d.v[6];
            out[1] = d.v[3] * d.v[4] * std::cos(arg);
            out[2] = -d.v[3] * d.v[4] * d.v[4] * std::sin(arg);
            return;
        }
        case 3: {
            auto f = [&](double at) {
                double value = 0;
                std::string message;
                if (KMC_evaluate_function(d.function, at, &value, &message) != 0)
                    ERROR_raise(__FILE__, __LINE__, KMC_ERR_function_evaluation, "%s", message.c_str());
                return value * d.unit;
            };
            const double h = 1e-4;
            double f0 = f(t), fp = f(t + h), fm = f(t - h);
            out[0] = f0, out[1] = (fp - fm) / (2 * h), out[2] = (fp - 2 * f0 + fm) / (h * h);
            return;
        }
        default: out[0] = out[1] = out[2] = 0;
    }
    (void)m;
}

// The foot of side b's point on side a's curve or face (design
// coordinates, metres), the normal of the row there (design axes), and the
// path's derivatives there (metres per parameter): a curve's first and
// second, or a face's du, dv and duu, duv, dvv.
struct SolverFoot {
    V3 at = V3::Zero(), n = V3::Zero();
    bool surface = false;
    V3 d1[2] = {V3::Zero(), V3::Zero()};
    V3 d2[3] = {V3::Zero(), V3::Zero(), V3::Zero()};
};

SolverFoot solver_foot(const SolverModel& m, const SolverState& s, const SolverRow& r) {
    SolverFoot f;
    V3 x = solver_place(m, s, r.b, r.p);
    V3 local = r.a < 0 ? x : V3(solver_rot(s, r.a).transpose() * (x - s.x[static_cast<size_t>(r.a)]) +
                                m.bodies[static_cast<size_t>(r.a)].c);
    double q[3] = {local.x() / m.scale, local.y() / m.scale, local.z() / m.scale};
    if (r.kind == SolverRow::on_curve) {
        KN::Curve c = CURVE_ask_kernel_curve(r.geometry);
        KN::Closest cl = KN::closest_point(c, q);
        double d[9];
        KN::evaluate(c, cl.parameter, 2, d);
        V3 t = V3(d[3], d[4], d[5]).normalized();
        V3 e = std::fabs(t.x()) < 0.9 ? V3::UnitX() : V3::UnitY();
        V3 n1 = t.cross(e).normalized();
        f.n = r.axis == 0 ? n1 : V3(t.cross(n1).normalized());
        f.at = V3(d[0], d[1], d[2]) * m.scale;
        f.d1[0] = V3(d[3], d[4], d[5]) * m.scale;
        f.d2[0] = V3(d[6], d[7], d[8]) * m.scale;
        return f;
    }
    TOPO_entity face;
    TOPO_ask_face(r.geometry, &face);
    KN::SurfacePoint sp = KN::face_closest_point(face.topology, face.index, q);
    double out[36];
    KN::face_evaluate(face.topology, face.index, sp.uv[0], sp.uv[1], 2, out);
    f.surface = true;
    f.at = V3(out[0], out[1], out[2]) * m.scale;
    f.n = V3(out[9], out[10], out[11]).normalized();
    for (int k = 0; k < 2; ++k) f.d1[k] = V3(out[3 + 3 * k], out[4 + 3 * k], out[5 + 3 * k]) * m.scale;
    for (int k = 0; k < 3; ++k) f.d2[k] = V3(out[12 + 3 * k], out[13 + 3 * k], out[14 + 3 * k]) * m.scale;
    return f;
}

// The path bends under a point moving along it at `u` (design axes, m/s):
// n . c'' s'^2 for a curve c(s), n . (S_uu u'^2 + 2 S_uv u' v' + S_vv v'^2)
// for a face, the parameter rates being those of u's component along the
// path.  The normal acceleration the point must have to stay on it.
double solver_foot_bend(const SolverFoot& f, const V3& u) {
    if (!f.surface) {
        const double length2 = f.d1[0].squaredNorm();
        if (!(length2 > 0)) return 0;
        const double rate = u.dot(f.d1[0]) / length2;
        return f.n.dot(f.d2[0]) * rate * rate;
    }
    const double a = f.d1[0].squaredNorm(), b = f.d1[0].dot(f.d1[1]), c = f.d1[1].squaredNorm();
    const double det = a * c - b * b;
    if (!(std::fabs(det) > 1e-30 * (a * c + 1e-300))) return 0;
    const double pu = f.d1[0].dot(u), pv = f.d1[1].dot(u);
    const double du = (c * pu - b * pv) / det, dv = (a * pv - b * pu) / det;
    return f.n.dot(f.d2[0] * du * du + 2 * f.d2[1] * du * dv + f.d2[2] * dv * dv);
}

// Phi, its Jacobian, Phi_t and gamma at time t.  The Jacobian dense
// (`jac`) or sparse (`sparse`): a row touches the six columns of each link
// it joins, so a chain's or tree's Jacobian has a few entries a row.
struct SolverEval {
    VecX phi, phit, gamma;
    JacX jac;
    SpMat sparse;
};

// The links a row's entries fall on (-1: ground).
std::vector<int> solver_row_links(const SolverModel& m, const SolverRow& r) {
    if (r.kind != SolverRow::coordinate) return {r.a, r.b};
    std::vector<int> out;
    for (const auto& term : r.terms) {
        const SolverCoord& c = m.coords[static_cast<size_t>(term.second)];
        out.push_back(c.a);
        out.push_back(c.b);
    }
    return out;
}

SolverEval solver_eval(const SolverModel& m, const SolverState& s, double t, bool remember, bool dense = true) {
    const Eigen::Index rows = static_cast<Eigen::Index>(m.rows.size()), cols = 6 * m.n();
    SolverEval e;
    e.phi = VecX::Zero(rows), e.phit = VecX::Zero(rows), e.gamma = VecX::Zero(rows);
    if (dense) e.jac = JacX::Zero(rows, cols);
    // Sparse: each row worked out in a dense scratch row, its links' entries
    // taken and cleared.
    std::vector<double> scratch(dense ? 0 : static_cast<size_t>(cols), 0.0);
    std::vector<Eigen::Triplet<double>> entries;
    for (Eigen::Index i = 0; i < rows; ++i) {
        const SolverRow& r = m.rows[static_cast<size_t>(i)];
        double* jr = dense ? e.jac.row(i).data() : scratch.data();
        double quad = 0, value = 0;
        if (r.kind == SolverRow::point) {
            value = solver_point_row(m, s, r.a, r.b, r.p, r.n, r.on_a, jr, &quad);
        } else if (r.kind == SolverRow::rotation) {
            value = solver_rot_row(s, r.a, r.b, r.n, r.w, jr, &quad);
        } else if (r.kind == SolverRow::on_curve || r.kind == SolverRow::on_surface) {
            const SolverFoot foot = solver_foot(m, s, r);
            value = solver_point_row(m, s, r.a, r.b, foot.at, foot.n, true, jr, &quad, 1.0, &r.p);
            // The point slides along a path that bends: its normal term.
            const V3 slide = solver_vel(s, r.b, solver_arm(m, s, r.b, r.p)) -
                             solver_vel(s, r.a, solver_arm(m, s, r.a, foot.at));
            quad -= solver_foot_bend(foot, V3(solver_rot(s, r.a).transpose() * slide));
        } else {
            for (const auto& [k, ci] : r.terms) {
                double qc = 0;
                value += k * solver_coord(m, s, m.coords[static_cast<size_t>(ci)], jr, &qc, remember, k);
                quad += k * qc;
            }
            if (r.driver >= 0) {
                double d[3];
                solver_drive(m, m.drivers[static_cast<size_t>(r.driver)], t, d);
                value -= d[0];
                e.phit(i) = -d[1];
                quad -= d[2];
            }
        }
        e.phi(i) = value - r.c0;
        e.gamma(i) = -quad;
        if (dense) continue;
        for (int link : solver_row_links(m, r)) {
            if (link < 0) continue;
            for (int k = 0; k < 6; ++k) {
                double& v = scratch[static_cast<size_t>(6 * link + k)];
                if (v != 0) entries.emplace_back(static_cast<int>(i), 6 * link + k, v);
                v = 0;
            }
        }
    }
    if (!dense) {
        e.sparse.resize(rows, cols);
        e.sparse.setFromTriplets(entries.begin(), entries.end());
    }
    return e;
}

void solver_apply(SolverState& s, const VecX& dq) {
    for (size_t i = 0; i < s.x.size(); ++i) {
        const Eigen::Index k = static_cast<Eigen::Index>(6 * i);
        s.x[i] += dq.segment<3>(k);
        V3 th = dq.segment<3>(k + 3);
        double angle = th.norm();
        if (angle > 0) s.q[i] = (Quat(Eigen::AngleAxisd(angle, th / angle)) * s.q[i]).normalized();
    }
}

VecX solver_min_norm(const MatX& a, const VecX& b) {
    if (a.rows() == 0 || a.cols() == 0) return VecX::Zero(a.cols());
    // The threshold is set before the decomposition: set after it, the
    // solve would take a rank the decomposition's Z factor was not made for
    // (and read what it never wrote).
    Eigen::CompleteOrthogonalDecomposition<MatX> cod(a.rows(), a.cols());
    cod.setThreshold(1e-10);
    cod.compute(a);
    return cod.solve(b);
}

// The least change x with J x = b by the sparse LDL^T of J J^T: false when
// J J^T is not clearly regular (rows that depend on others) or x does not
// solve the system, for the caller to take the dense minimum-norm solution.
bool solver_sparse_min_norm(const SpMat& j, const VecX& b, VecX* x) {
    if (j.rows() == 0 || j.cols() == 0) {
        *x = VecX::Zero(j.cols());
        return true;
    }
    const SpMat jt = j.transpose();
    const SpMat normal = j * jt;
    Eigen::SimplicialLDLT<SpMat> ldlt(normal);
    if (ldlt.info() != Eigen::Success) return false;
    const double largest = normal.diagonal().cwiseAbs().maxCoeff();
    if (!(ldlt.vectorD().minCoeff() > 1e-10 * largest)) return false;
    *x = jt * ldlt.solve(b);
    return x->allFinite() && (j * *x - b).lpNorm<Eigen::Infinity>() <= 1e-9 * (1 + b.lpNorm<Eigen::Infinity>());
}

// The least-squares multipliers of J^T lambda = q by the same factorisation
// (J J^T lambda = J q); false as above.
bool solver_sparse_least_squares(const SpMat& j, const VecX& q, VecX* lambda) {
    if (j.rows() == 0) {
        *lambda = VecX::Zero(0);
        return true;
    }
    const SpMat normal = j * SpMat(j.transpose());
    Eigen::SimplicialLDLT<SpMat> ldlt(normal);
    if (ldlt.info() != Eigen::Success) return false;
    const double largest = normal.diagonal().cwiseAbs().maxCoeff();
    if (!(ldlt.vectorD().minCoeff() > 1e-10 * largest)) return false;
    *lambda = ldlt.solve(VecX(j * q));
    return lambda->allFinite();
}

// The statics take the dense forms throughout under this debug flag (for
// comparing the two).
bool solver_dense_only() { return RDEBUG_ask_flag("MOTION_DENSE_SOLVER", 0) != 0; }

// Newton on the positions: true when converged; *moved tells whether
// they changed.  Each step is the minimum-norm one, sparse unless the rows
// depend on each other.
bool solver_positions(const SolverModel& m, SolverState& s, double t, int limit, bool* moved = nullptr) {
    if (moved) *moved = false;
    if (m.rows.empty() || m.n() == 0) return true;
    const bool dense = solver_dense_only();
    for (int it = 0; it <= std::max(limit, 1) + 5; ++it) {
        SolverEval e = solver_eval(m, s, t, true, dense);
        if (e.phi.lpNorm<Eigen::Infinity>() < 1e-12) return true;
        if (moved) *moved = true;
        VecX dq;
        if (dense || !solver_sparse_min_norm(e.sparse, -e.phi, &dq))
            dq = solver_min_norm(dense ? MatX(e.jac) : MatX(e.sparse), -e.phi);
        solver_apply(s, dq);
        if (!dq.allFinite()) return false;
    }
    SolverEval e = solver_eval(m, s, t, true, false);
    return e.phi.lpNorm<Eigen::Infinity>() < 1e-9;
}

VecX solver_pack_vel(const SolverState& s) {
    VecX v(static_cast<Eigen::Index>(6 * s.x.size()));
    for (size_t i = 0; i < s.x.size(); ++i) v.segment<3>(6 * i) = s.v[i], v.segment<3>(6 * i + 3) = s.w[i];
    return v;
}
void solver_unpack_vel(SolverState& s, const VecX& v) {
    for (size_t i = 0; i < s.x.size(); ++i) s.v[i] = v.segment<3>(6 * i), s.w[i] = v.segment<3>(6 * i + 3);
}
void solver_unpack_acc(SolverState& s, const VecX& a) {
    for (size_t i = 0; i < s.x.size(); ++i) s.a[i] = a.segment<3>(6 * i), s.al[i] = a.segment<3>(6 * i + 3);
}

// Velocities nearest the state's that satisfy J v = -Phi_t: true when
// they changed.
bool solver_velocities(const SolverModel& m, SolverState& s, double t) {
    if (m.rows.empty()) return false;
    const bool dense = solver_dense_only();
    SolverEval e = solver_eval(m, s, t, false, dense);
    VecX v = solver_pack_vel(s);
    VecX residual = (dense ? VecX(e.jac * v) : VecX(e.sparse * v)) + e.phit;
    if (residual.lpNorm<Eigen::Infinity>() <= 1e-14 * (1 + v.lpNorm<Eigen::Infinity>())) return false;
    VecX dv;
    if (dense || !solver_sparse_min_norm(e.sparse, residual, &dv))
        dv = solver_min_norm(dense ? MatX(e.jac) : MatX(e.sparse), residual);
    v -= dv;
    solver_unpack_vel(s, v);
    return true;
}

// --- Forces ----------------------------------------------------------------------------

M3 solver_world_inertia(const SolverModel& m, const SolverState& s, int i) {
    M3 r = solver_rot(s, i);
    return r * m.bodies[static_cast<size_t>(i)].inertia * r.transpose();
}

double solver_load_value(const SolverLoad& l, double t) {
    if (!l.function) return l.value;
    double value = 0;
    std::string message;
    if (KMC_evaluate_function(l.function, t, &value, &message) != 0)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_function_evaluation, "%s", message.c_str());
    return value * l.k;
}

// A load's force on side b (a gets the reverse) along its line, or its
// torque about its joint's axis: the scalar, positive pulling apart.
double solver_load_scalar(const SolverModel& m, const SolverState& s, const SolverLoad& l, double t, V3* dir) {
    switch (l.kind) {
        case SolverLoad::spring:
        case SolverLoad::damper:
        case SolverLoad::force: {
            V3 ra = solver_arm(m, s, l.a, l.pa), rb = solver_arm(m, s, l.b, l.pb);
            V3 d = solver_place(m, s, l.b, l.pb) - solver_place(m, s, l.a, l.pa);
            double len = d.norm();
            *dir = len > 0 ? V3(d / len) : V3::UnitX();
            if (l.kind == SolverLoad::force) return solver_load_value(l, t);
            if (l.kind == SolverLoad::spring) return -l.k * (len - l.length);
            return -l.k * (solver_vel(s, l.b, rb) - solver_vel(s, l.a, ra)).dot(*dir);
        }
        default: {
            const SolverCoord& c = m.coords[static_cast<size_t>(l.coord)];
            V3 axis = solver_rot(s, c.a) * c.ax[2];
            *dir = axis;
            if (l.kind == SolverLoad::torque) return solver_load_value(l, t);
            double value = solver_coord(m, s, c, nullptr, nullptr, false);
            if (l.kind == SolverLoad::joint_spring) return -l.k * (value - l.length);
            VecX jc = VecX::Zero(6 * m.n());
            solver_coord(m, s, c, jc.data(), nullptr, false);
            return -l.k * jc.dot(solver_pack_vel(s));
        }
    }
}

// A side's placement as a 3x4 transform in part units.
void solver_placement(const SolverModel& m, const SolverState& s, int i, double out[12]) {
    M3 r = solver_rot(s, i);
    V3 shift = i < 0 ? V3::Zero() : V3(s.x[static_cast<size_t>(i)] - r * m.bodies[static_cast<size_t>(i)].c);
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) out[4 * k + j] = r(k, j);
        out[4 * k + 3] = shift(k) / m.scale;
    }
}

V3 solver_box_centre(const KN::Body& b, double* extent = nullptr) {
    double box[6];
    KN::box(KN::body_entity(b), nullptr, true, box);
    if (extent)
        for (int i = 0; i < 3; ++i) extent[i] = box[3 + i] - box[i];
    return V3((box[0] + box[3]) / 2, (box[1] + box[4]) / 2, (box[2] + box[5]) / 2);
}

// What a force element does to its first attachment: a force and a
// torque (absolute axes, SI), the force acting at `at` (absolute place);
// the second attachment takes the reverse, at `at2`.
struct SolverWrench {
    V3 force = V3::Zero(), torque = V3::Zero(), at = V3::Zero(), at2 = V3::Zero();
    int first = -1, second = -1;
};

// Puts a wrench and its reverse into the generalised forces.
void solver_put_wrench(const SolverState& s, const SolverWrench& w, VecX& q) {
    for (int side = 0; side < 2; ++side) {
        const int i = side == 0 ? w.first : w.second;
        if (i < 0) continue;
        const double sign = side == 0 ? 1.0 : -1.0;
        const V3 arm = (side == 0 ? w.at : w.at2) - s.x[static_cast<size_t>(i)];
        solver_put(q.data(), i, sign * w.force, sign * (arm.cross(w.force) + w.torque));
    }
}

// A 3D contact's impact force with friction.  The penetration is the
// extent of the common solid of the placed bodies along the contact
// normal, the axis along which that solid is thinnest, turned from the
// second body towards the first; the force acts at the solid's centre:
// k d^e (SI) plus the damping, full from the penetration depth on, against
// the rate of penetration, and friction against the sliding velocity (the
// static coefficient up to the static velocity, blending to the dynamic
// one at the dynamic velocity).
SolverWrench solver_contact(const SolverModel& m, const SolverState& s, const SolverLoad& l) {
    SolverWrench out;
    out.first = l.a, out.second = l.b;
    double pa[12], pb[12];
    solver_placement(m, s, l.a, pa), solver_placement(m, s, l.b, pb);
    KN::Body ba = KN::transformed(FEAT_ask_body_shape(l.body[0]), pa).body;
    KN::Body bb = KN::transformed(FEAT_ask_body_shape(l.body[1]), pb).body;
    KN::Body common = KMP_common_solid(ba, nullptr, bb, nullptr);
    if (common.IsNull()) return out;  // apart
    double extent[3];
    V3 at = solver_box_centre(common, extent) * m.scale;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (extent[i] < extent[axis]) axis = i;
    V3 n = V3::Unit(axis);
    if (n.dot(solver_box_centre(ba) - solver_box_centre(bb)) < 0) n = -n;
    const double depth = extent[axis] * m.scale;
    V3 ra = l.a < 0 ? V3::Zero() : V3(at - s.x[static_cast<size_t>(l.a)]);
    V3 rb = l.b < 0 ? V3::Zero() : V3(at - s.x[static_cast<size_t>(l.b)]);
    V3 rel = solver_vel(s, l.a, ra) - solver_vel(s, l.b, rb);
    const double rate = -rel.dot(n);
    const double* c = l.values;
    double u = c[3] > 0 ? std::min(1.0, depth / c[3]) : 1.0;
    double f = c[0] * std::pow(depth, c[1] > 0 ? c[1] : 1.0) + c[2] * u * u * (3 - 2 * u) * rate;
    f = std::max(f, 0.0);
    V3 force = f * n;
    V3 slide = rel - rel.dot(n) * n;
    const double speed = slide.norm();
    if (speed > 0 && (c[5] > 0 || c[7] > 0)) {
        double mu = c[7];
        if (speed < c[6] && c[6] > 0) mu = c[5] * speed / c[6];
        else if (speed < c[8] && c[8] > c[6]) {
            double w = (speed - c[6]) / (c[8] - c[6]);
            mu = c[5] + (c[7] - c[5]) * w * w * (3 - 2 * w);
        }
        force -= mu * f * slide / speed;
    }
    out.force = force, out.at = out.at2 = at;
    return out;
}

V3 solver_rotvec(const Quat& q);

// A function's value at t times a unit factor (0 for no function).
double solver_function(tag_t function, double t, double unit) {
    if (!function) return 0;
    double value = 0;
    std::string message;
    if (KMC_evaluate_function(function, t, &value, &message) != 0)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_function_evaluation, "%s", message.c_str());
    return value * unit;
}

// A bushing's force and torque on its first side at its origin, from the
// relative displacement, rotation and their rates in its axes (carried by
// the second side): -(K d + C d') + preload each way; or a vector force or
// torque of its functions (absolute axes) at its first attachment.
SolverWrench solver_bushing(const SolverModel& m, const SolverState& s, const SolverLoad& l, double t) {
    V3 ra = solver_arm(m, s, l.a, l.pa), rb = solver_arm(m, s, l.b, l.pa);
    V3 force = V3::Zero(), torque = V3::Zero();
    if (l.kind == SolverLoad::bushing) {
        M3 to_local = l.axes * solver_rot(s, l.a).transpose();
        V3 d = to_local * (solver_place(m, s, l.b, l.pa) - solver_place(m, s, l.a, l.pa));
        V3 dv = to_local * (solver_vel(s, l.b, rb) - solver_vel(s, l.a, ra));
        Quat qa = l.a < 0 ? Quat::Identity() : s.q[static_cast<size_t>(l.a)];
        Quat qb = l.b < 0 ? Quat::Identity() : s.q[static_cast<size_t>(l.b)];
        V3 th = to_local * solver_rotvec(qb * qa.conjugate());
        V3 w = to_local * (solver_omega(s, l.b) - solver_omega(s, l.a));
        V3 f, tq;
        for (int i = 0; i < 3; ++i) {
            const double* k = l.stiffness;
            f(i) = -(k[i] * d(i) + k[3 + i] * dv(i)) + k[6 + i];
            tq(i) = -(k[9 + i] * th(i) + k[12 + i] * w(i)) + k[15 + i];
        }
        force = to_local.transpose() * f, torque = to_local.transpose() * tq;
    } else {
        const double unit = l.k;
        V3 v = l.by_components ? V3(solver_function(l.functions[1], t, unit), solver_function(l.functions[2], t, unit),
                                    solver_function(l.functions[3], t, unit))
                               : V3(l.axes.row(2).transpose() * solver_function(l.functions[0], t, unit));
        (l.kind == SolverLoad::vector_force ? force : torque) = v;
    }
    // At the origin as each side carries it.
    SolverWrench out;
    out.first = l.b, out.second = l.a;
    out.force = force, out.torque = torque;
    out.at = solver_place(m, s, l.b, l.pa), out.at2 = solver_place(m, s, l.a, l.pa);
    return out;
}

SolverWrench solver_load_wrench(const SolverModel& m, const SolverState& s, const SolverLoad& l, double t);

VecX solver_forces(const SolverModel& m, const SolverState& s, double t, bool inertial) {
    VecX q = VecX::Zero(6 * m.n());
    for (int i = 0; i < m.n(); ++i) {
        const SolverBody& b = m.bodies[static_cast<size_t>(i)];
        q.segment<3>(6 * i) += b.mass * m.gravity;
        if (inertial) {
            M3 iw = solver_world_inertia(m, s, i);
            q.segment<3>(6 * i + 3) -= s.w[static_cast<size_t>(i)].cross(iw * s.w[static_cast<size_t>(i)]);
        }
    }
    for (const SolverLoad& l : m.loads) solver_put_wrench(s, solver_load_wrench(m, s, l, t), q);
    return q;
}

// A force element's own force and torque on its first attachment at the
// state: a spring or damper between links, or a scalar force, along the
// line of its points at its first point; one on a joint, or a scalar
// torque, about or along the joint's axis on the joint's first link; a
// bushing or vector force at its first side's point; a contact at the
// middle of the bodies' common solid, on the first body.
SolverWrench solver_load_wrench(const SolverModel& m, const SolverState& s, const SolverLoad& l, double t) {
    if (l.kind == SolverLoad::contact) return solver_contact(m, s, l);
    if (l.kind == SolverLoad::bushing || l.kind == SolverLoad::vector_force || l.kind == SolverLoad::vector_torque)
        return solver_bushing(m, s, l, t);
    SolverWrench w;
    V3 dir;
    const double f = solver_load_scalar(m, s, l, t, &dir);
    if (l.kind == SolverLoad::spring || l.kind == SolverLoad::damper || l.kind == SolverLoad::force) {
        w.first = l.b, w.second = l.a, w.force = f * dir;
        w.at = solver_place(m, s, l.b, l.pb), w.at2 = solver_place(m, s, l.a, l.pa);
        return w;
    }
    const SolverCoord& c = m.coords[static_cast<size_t>(l.coord)];
    w.first = c.b, w.second = c.a, w.at = solver_place(m, s, c.b, c.p), w.at2 = solver_place(m, s, c.a, c.p);
    (c.angle ? w.torque : w.force) = f * dir;
    return w;
}

MatX solver_mass(const SolverModel& m, const SolverState& s) {
    MatX mm = MatX::Zero(6 * m.n(), 6 * m.n());
    for (int i = 0; i < m.n(); ++i) {
        mm.block<3, 3>(6 * i, 6 * i) = m.bodies[static_cast<size_t>(i)].mass * M3::Identity();
        mm.block<3, 3>(6 * i + 3, 6 * i + 3) = solver_world_inertia(m, s, i);
    }
    return mm;
}

// The KKT system [M J^T; J 0] [a; lambda] = rhs of the state, sparse: the
// mass matrix's 6 x 6 blocks down the diagonal and the Jacobian's entries
// on both sides, factored by sparse LU.  False when the factorisation
// fails or its answer does not solve the system (redundant rows, a link
// without mass), for the caller to take the dense forms.
bool solver_sparse_kkt(const SolverModel& m, const SolverState& s, const SpMat& jac, const VecX& rhs, VecX* sol) {
    const Eigen::Index n6 = 6 * m.n(), rows = jac.rows();
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(static_cast<size_t>(12 * m.n() + 2 * jac.nonZeros()));
    for (int i = 0; i < m.n(); ++i) {
        const Eigen::Index at = 6 * i;
        const double mass = m.bodies[static_cast<size_t>(i)].mass;
        for (int k = 0; k < 3; ++k) entries.emplace_back(at + k, at + k, mass);
        const M3 inertia = solver_world_inertia(m, s, i);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (inertia(r, c) != 0) entries.emplace_back(at + 3 + r, at + 3 + c, inertia(r, c));
    }
    for (Eigen::Index k = 0; k < jac.outerSize(); ++k)
        for (SpMat::InnerIterator it(jac, k); it; ++it) {
            entries.emplace_back(n6 + it.row(), it.col(), it.value());
            entries.emplace_back(it.col(), n6 + it.row(), it.value());
        }
    SpMat kkt(n6 + rows, n6 + rows);
    kkt.setFromTriplets(entries.begin(), entries.end());
    kkt.makeCompressed();
    Eigen::SparseLU<SpMat, Eigen::COLAMDOrdering<int>> lu;
    lu.analyzePattern(kkt);
    lu.factorize(kkt);
    if (lu.info() != Eigen::Success) return false;
    *sol = lu.solve(rhs);
    return lu.info() == Eigen::Success && sol->allFinite() &&
           (kkt * *sol - rhs).lpNorm<Eigen::Infinity>() <= 1e-9 * (1 + rhs.lpNorm<Eigen::Infinity>());
}

// The same system by its multipliers: with every link's mass and inertia
// regular, M a + J^T lambda = Q and J a = gamma give
// (J M^-1 J^T) lambda = J M^-1 Q - gamma, a = M^-1 (Q - J^T lambda).  M^-1
// is the links' 6 x 6 blocks inverted one by one, and J M^-1 J^T joins
// only rows that share a link (a chain's is banded, a tree's as sparse as
// the tree), so its sparse LDL^T costs about as much as the links.  False
// when a link has no regular mass or inertia, J M^-1 J^T is not clearly
// regular (rows that depend on others), or the answer does not solve the
// system, for the caller to take the KKT matrix whole.
bool solver_sparse_schur(const SolverModel& m, const SolverState& s, const SpMat& jac, const VecX& q, const VecX& gamma,
                         VecX* acc, VecX* lambda) {
    const Eigen::Index n6 = 6 * m.n();
    std::vector<Eigen::Triplet<double>> inverse, mass;
    inverse.reserve(static_cast<size_t>(12 * m.n()));
    mass.reserve(static_cast<size_t>(12 * m.n()));
    for (int i = 0; i < m.n(); ++i) {
        const Eigen::Index at = 6 * i;
        const double mi = m.bodies[static_cast<size_t>(i)].mass;
        const M3 inertia = solver_world_inertia(m, s, i);
        if (!(mi > 0) || !std::isfinite(mi)) return false;
        const Eigen::LDLT<M3> block(inertia);
        const double largest = inertia.diagonal().cwiseAbs().maxCoeff();
        if (block.info() != Eigen::Success || !block.isPositive() || !(block.vectorD().minCoeff() > 1e-12 * largest))
            return false;
        const M3 inv = block.solve(M3::Identity());
        for (int k = 0; k < 3; ++k) inverse.emplace_back(at + k, at + k, 1 / mi), mass.emplace_back(at + k, at + k, mi);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                inverse.emplace_back(at + 3 + r, at + 3 + c, inv(r, c));
                mass.emplace_back(at + 3 + r, at + 3 + c, inertia(r, c));
            }
    }
    SpMat minv(n6, n6), mm(n6, n6);
    minv.setFromTriplets(inverse.begin(), inverse.end());
    mm.setFromTriplets(mass.begin(), mass.end());
    if (jac.rows() == 0) {
        *acc = minv * q;
        *lambda = VecX::Zero(0);
        return acc->allFinite();
    }
    const SpMat jm = jac * minv;
    const SpMat schur = jm * SpMat(jac.transpose());
    Eigen::SimplicialLDLT<SpMat> ldlt(schur);
    if (ldlt.info() != Eigen::Success) return false;
    const double largest = schur.diagonal().cwiseAbs().maxCoeff();
    if (!(ldlt.vectorD().minCoeff() > 1e-10 * largest)) return false;
    *lambda = ldlt.solve(VecX(jm * q - gamma));
    *acc = minv * (q - jac.transpose() * *lambda);
    if (!acc->allFinite() || !lambda->allFinite()) return false;
    const double scale = 1 + std::max(q.lpNorm<Eigen::Infinity>(), gamma.lpNorm<Eigen::Infinity>());
    return (mm * *acc + jac.transpose() * *lambda - q).lpNorm<Eigen::Infinity>() <= 1e-9 * scale &&
           (jac * *acc - gamma).lpNorm<Eigen::Infinity>() <= 1e-9 * scale;
}

// Accelerations and multipliers of the state at t.
void solver_dynamics(const SolverModel& m, SolverState& s, double t, VecX* lambda) {
    const Eigen::Index n6 = 6 * m.n();
    const bool dense = solver_dense_only();
    SolverEval e = solver_eval(m, s, t, false, dense);
    const Eigen::Index rows = e.phi.size();
    VecX rhs(n6 + rows);
    rhs << solver_forces(m, s, t, true), e.gamma;
    // Independent rows and every link with mass: by the multipliers' sparse
    // LDL^T; else a regular KKT matrix by sparse LU, else by dense LU;
    // redundant rows or massless links by the minimum-norm solution.
    VecX sol;
    if (!dense) {
        VecX acc, multipliers;
        if (solver_sparse_schur(m, s, e.sparse, rhs.head(n6), e.gamma, &acc, &multipliers)) {
            solver_unpack_acc(s, acc);
            s.lambda = multipliers;
            if (lambda) *lambda = s.lambda;
            return;
        }
    }
    if (dense || !solver_sparse_kkt(m, s, e.sparse, rhs, &sol)) {
        const MatX jac = dense ? MatX(e.jac) : MatX(e.sparse);
        MatX k = MatX::Zero(n6 + rows, n6 + rows);
        k.topLeftCorner(n6, n6) = solver_mass(m, s);
        k.topRightCorner(n6, rows) = jac.transpose();
        k.bottomLeftCorner(rows, n6) = jac;
        sol = Eigen::PartialPivLU<MatX>(k).solve(rhs);
        if (!sol.allFinite() || (k * sol - rhs).lpNorm<Eigen::Infinity>() > 1e-9 * (1 + rhs.lpNorm<Eigen::Infinity>()))
            sol = solver_min_norm(k, rhs);
    }
    solver_unpack_acc(s, sol.head(n6));
    s.lambda = sol.tail(rows);
    if (lambda) *lambda = s.lambda;
}

// Accelerations from the constraints alone (a mechanism without freedom),
// then the multipliers that the forces need.
void solver_kinematic_acc(const SolverModel& m, SolverState& s, double t, VecX* lambda) {
    SolverEval e = solver_eval(m, s, t, false);
    VecX acc = solver_min_norm(e.jac, e.gamma);
    solver_unpack_acc(s, acc);
    if (lambda) {
        VecX rest = solver_forces(m, s, t, true) - solver_mass(m, s) * acc;
        *lambda = solver_min_norm(e.jac.transpose(), rest);
    }
}

// --- Building the model ------------------------------------------------------------------

int solver_add_coord(SolverModel& m, const Joint& j, int a, int b) {
    SolverCoord c;
    c.a = a, c.b = b;
    c.p = KMC_point_scaled(j.origin[0], m.scale);
    KMC_orientation_axes(j.orientation[0], c.ax);
    c.angle = j.host_type == 0 || j.host_type == 3 ? true : false;
    if (j.host_type == 3) c.angle = true;
    m.coords.push_back(c);
    return static_cast<int>(m.coords.size()) - 1;
}

int solver_slide_coord(SolverModel& m, const Joint& j, int a, int b) {
    int c = solver_add_coord(m, j, a, b);
    m.coords[static_cast<size_t>(c)].angle = false;
    return c;
}

bool solver_rotational(const Joint& j) { return j.host_type == 0; }

void solver_joint_rows(SolverModel& m, const Joint& j, int ji, int a, int b) {
    V3 p = KMC_point_scaled(j.origin[0], m.scale);
    V3 ax[3];
    KMC_orientation_axes(j.orientation[0], ax);
    const V3 e[3] = {V3::UnitX(), V3::UnitY(), V3::UnitZ()};
    auto point = [&](const V3& n, bool on_a) {
        SolverRow r;
        r.kind = SolverRow::point, r.a = a, r.b = b, r.p = p, r.n = n, r.on_a = on_a, r.joint = ji;
        m.rows.push_back(r);
    };
    auto rot = [&](const V3& u, const V3& w) {
        SolverRow r;
        r.kind = SolverRow::rotation, r.a = a, r.b = b, r.n = u, r.w = w, r.c0 = u.dot(w), r.joint = ji;
        m.rows.push_back(r);
    };
    auto points = [&] {
        for (const V3& n : e) point(n, false);
    };
    switch (j.host_type) {
        case 0: points(), rot(ax[0], ax[2]), rot(ax[1], ax[2]); break;
        case 1: point(ax[0], true), point(ax[1], true), rot(ax[0], ax[2]), rot(ax[1], ax[2]), rot(ax[0], ax[1]); break;
        case 2: point(ax[0], true), point(ax[1], true), rot(ax[0], ax[2]), rot(ax[1], ax[2]); break;
        case 3: {
            point(ax[0], true), point(ax[1], true), rot(ax[0], ax[2]), rot(ax[1], ax[2]);
            SolverRow r;
            r.kind = SolverRow::coordinate, r.joint = ji;
            r.terms = {{1.0, solver_slide_coord(m, j, a, b)}, {-j.ratio.si, solver_add_coord(m, j, a, b)}};
            m.rows.push_back(r);
            break;
        }
        case 4: {
            points();
            V3 bx[3];
            KMC_orientation_axes(j.orientation[1], bx);
            V3 pin = ax[2].cross(bx[2]);
            pin = pin.norm() > 1e-9 ? V3(pin.normalized()) : ax[0];
            V3 other = bx[2].cross(pin).normalized();
            rot(pin, other);
            break;
        }
        case 5: points(); break;
        case 6: rot(ax[0], ax[2]), rot(ax[1], ax[2]), point(ax[2], true); break;
        case 7: points(), rot(e[1], e[2]), rot(e[2], e[0]), rot(e[0], e[1]); break;
        default: break;
    }
}

SolverModel solver_build(tag_t mech, bool with_drivers) {
    SolverModel m;
    m.mech = mech;
    m.scale = solver_scale(mech);
    KMC_mech_settings_s set = KMC_ask_mech_settings(mech);
    m.gravity = V3(set.gravity[0], set.gravity[1], set.gravity[2]);
    m.par = set.solver;
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_link_type)) {
        const Link* l = static_cast<const Link*>(TAG_ask_pointer_of_tag(t));
        if (l->grounded) continue;
        m.index[t] = m.n();
        m.bodies.push_back(solver_body(t, m.scale));
    }
    std::map<tag_t, int> coord_of;  // joint -> its coordinate
    auto joint_coord = [&](const Joint& j, int a, int b) {
        auto it = coord_of.find(j.Tag());
        if (it != coord_of.end()) return it->second;
        int c = solver_rotational(j) ? solver_add_coord(m, j, a, b) : solver_slide_coord(m, j, a, b);
        coord_of[j.Tag()] = c;
        return c;
    };
    auto joint_index = [&](tag_t t) {
        for (size_t i = 0; i < m.joints.size(); ++i)
            if (m.joints[i] == t) return static_cast<int>(i);
        m.joints.push_back(t);
        return static_cast<int>(m.joints.size()) - 1;
    };
    std::vector<tag_t> couplers;
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_joint_type)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (OM_cast<Coupler>(o)) {
            couplers.push_back(t);
            continue;
        }
        const Joint& j = *OM_cast<Joint>(o);
        const bool on_curve = j.subtype >= KMC_pt_crv_subtypes[0] && j.subtype <= KMC_pt_crv_subtypes[2];
        if (j.subtype == KMC_pt_surf_subtype || on_curve || j.subtype == KMC_crv_crv_subtype) {
            // A point kept on a curve (two rows) or on a face (one); a
            // curve-curve constraint keeps the first curve's start on the
            // second curve.
            const bool surface = j.subtype == KMC_pt_surf_subtype, pair = j.subtype == KMC_crv_crv_subtype;
            const std::vector<tag_t>& on = pair ? j.curves[1] : j.curves[0];
            if (on.empty() || (pair && (j.curves[0].empty() || !CURVE_has_kernel_curve(j.curves[0][0])))) continue;
            tag_t g = on[0];
            TOPO_entity face;
            if (surface ? !TOPO_ask_face(g, &face) : !CURVE_has_kernel_curve(g)) continue;
            SolverRow r;
            r.kind = surface ? SolverRow::on_surface : SolverRow::on_curve;
            r.a = solver_side(m, j.link[1]), r.b = solver_side(m, j.link[0]);
            r.p = KMC_point_scaled(j.origin[0], m.scale), r.geometry = g, r.joint = joint_index(t);
            if (pair) {
                double start[3];
                KN::evaluate(CURVE_ask_kernel_curve(j.curves[0][0]), 0.0, 0, start);
                r.p = V3(start[0], start[1], start[2]) * m.scale;
            }
            m.rows.push_back(r);
            if (!surface) r.axis = 1, m.rows.push_back(r);
            continue;
        }
        if (j.host_type < 0 || j.host_type > 7) continue;
        int a = solver_side(m, j.link[1]), b = solver_side(m, j.link[0]);
        const int ji = joint_index(t);
        solver_joint_rows(m, j, ji, a, b);
        if (j.driver_type >= 1 && j.driver_type <= 4) {
            SolverDriver d;
            d.joint = t, d.type = j.driver_type, d.function = j.driver_function;
            for (int i = 0; i < 7; ++i) d.v[i] = j.driver[i].si;
            d.unit = solver_rotational(j) ? M_PI / 180.0 : m.scale;
            d.limit[0] = j.limit[0].si, d.limit[1] = j.limit[1].si;
            d.coord = joint_coord(j, a, b);
            m.drivers.push_back(d);
            if (j.driver_type == 4 && !with_drivers) continue;
            SolverRow r;
            r.kind = SolverRow::coordinate, r.joint = ji, r.terms = {{1.0, d.coord}};
            r.driver = static_cast<int>(m.drivers.size()) - 1;
            m.rows.push_back(r);
        }
    }
    for (tag_t t : couplers) {
        const Coupler& c = *static_cast<const Coupler*>(TAG_ask_pointer_of_tag(t));
        const Joint* j1 = OM_cast<Joint>(c.joint[0] ? TAG_ask_pointer_of_tag(c.joint[0]) : nullptr);
        const Joint* j2 = OM_cast<Joint>(c.joint[1] ? TAG_ask_pointer_of_tag(c.joint[1]) : nullptr);
        if (!j1 || !j2) continue;
        SolverRow r;
        r.kind = SolverRow::coordinate, r.joint = joint_index(t);
        double k[2];
        KMC_coupler_factors(c, k);
        r.terms = {{k[0], joint_coord(*j1, solver_side(m, j1->link[1]), solver_side(m, j1->link[0]))},
                   {k[1], joint_coord(*j2, solver_side(m, j2->link[1]), solver_side(m, j2->link[0]))}};
        m.rows.push_back(r);
    }
    for (tag_t t : KMC_mech_get_objects_of_type(mech, 0)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (const Spring* s = OM_cast<Spring>(o)) {
            SolverLoad l;
            l.tag = t;
            if (s->attach_kind == 2) {
                l.kind = s->damper ? SolverLoad::damper : SolverLoad::spring;
                l.a = solver_side(m, s->attach[1]), l.b = solver_side(m, s->attach[0]);
                l.pa = V3(s->coords[1][0], s->coords[1][1], s->coords[1][2]) * m.scale;
                l.pb = V3(s->coords[0][0], s->coords[0][1], s->coords[0][2]) * m.scale;
                l.k = s->damper ? s->value[0].si : s->value[1].si;
                l.length = s->value[0].si;
            } else if (const Joint* j = OM_cast<Joint>(s->attach[0] ? TAG_ask_pointer_of_tag(s->attach[0]) : nullptr)) {
                if (j->host_type < 0 || j->host_type > 7) continue;
                l.kind = s->damper ? SolverLoad::joint_damper : SolverLoad::joint_spring;
                l.coord = joint_coord(*j, solver_side(m, j->link[1]), solver_side(m, j->link[0]));
                l.k = s->damper ? s->value[0].si : s->value[1].si;
                l.length = s->host_type == 5 ? s->value[0].si : s->value[2].si;
            } else {
                continue;
            }
            m.loads.push_back(l);
        } else if (const Bushing* bu = OM_cast<Bushing>(o)) {
            SolverLoad l;
            l.tag = t;
            if (bu->subtype == 0) {
                l.kind = SolverLoad::bushing;
                l.b = solver_side(m, bu->link[0]), l.a = solver_side(m, bu->link[1]);
                l.pa = V3(bu->coords[0][0], bu->coords[0][1], bu->coords[0][2]) * m.scale;
                V3 ax[3];
                KMC_orientation_axes(bu->orientation[0], ax);
                for (int i = 0; i < 3; ++i) l.axes.row(i) = ax[i].transpose();
                for (int i = 0; i < 18; ++i) l.stiffness[i] = bu->value[i].si;
            } else {
                // The first attachment (a marker or a link) takes the load
                // at its place, the second the reaction.
                auto side_of = [&](tag_t at, V3* place) {
                    TRX::OM::Object* ao = at ? TAG_ask_pointer_of_tag(at) : nullptr;
                    if (const Marker* mk = OM_cast<Marker>(ao)) {
                        *place = KMC_point_scaled(mk->origin, m.scale);
                        return solver_side(m, mk->link);
                    }
                    if (OM_cast<Link>(ao)) {
                        *place = m.bodies.empty() || solver_side(m, at) < 0 ? V3::Zero()
                                                                             : m.bodies[static_cast<size_t>(solver_side(m, at))].c;
                        return solver_side(m, at);
                    }
                    *place = V3::Zero();
                    return solver_side(m, KMC__get_link_from_geom(at));
                };
                V3 unused;
                l.kind = bu->subtype == 2 ? SolverLoad::vector_torque : SolverLoad::vector_force;
                l.b = side_of(bu->link[0], &l.pa), l.a = side_of(bu->link[1], &unused);
                V3 ax[3];
                KMC_orientation_axes(bu->orientation[0], ax);
                for (int i = 0; i < 3; ++i) l.axes.row(i) = ax[i].transpose();
                for (int i = 0; i < 4; ++i) l.functions[i] = bu->function[i];
                l.by_components = bu->by_components;
                const int units = PART_ask_units(o->OwningPart());
                l.k = bu->subtype == 2 ? KMC_unit_factor(13, units) : KMC_unit_factor(10, units);
            }
            m.loads.push_back(l);
        } else if (const Contact* ct = OM_cast<Contact>(o)) {
            if (ct->planar || ct->geometry[0].empty() || ct->geometry[1].empty()) continue;
            SolverLoad l;
            l.kind = SolverLoad::contact, l.tag = t;
            l.body[0] = ct->geometry[0][0], l.body[1] = ct->geometry[1][0];
            if (!MASSPR_is_valid_solid(l.body[0]) || !MASSPR_is_valid_solid(l.body[1])) continue;
            l.a = solver_side(m, KMC__get_link_from_geom(l.body[0]));
            l.b = solver_side(m, KMC__get_link_from_geom(l.body[1]));
            for (int i = 0; i < 9; ++i) l.values[i] = ct->value[i].si;
            m.loads.push_back(l);
        } else if (const Force* f = OM_cast<Force>(o)) {
            SolverLoad l;
            l.tag = t, l.function = f->function, l.value = f->value.si;
            if (f->torque) {
                const Joint* j = OM_cast<Joint>(f->link[0] ? TAG_ask_pointer_of_tag(f->link[0]) : nullptr);
                if (!j || j->host_type < 0 || j->host_type > 7) continue;
                l.kind = SolverLoad::torque;
                l.coord = joint_coord(*j, solver_side(m, j->link[1]), solver_side(m, j->link[0]));
                l.k = 1.0 * m.scale;  // function values in part length units times N
            } else {
                l.kind = SolverLoad::force;
                l.a = solver_side(m, f->link[1]), l.b = solver_side(m, f->link[0]);
                l.pa = KMC_point_scaled(f->point[1], m.scale), l.pb = KMC_point_scaled(f->point[0], m.scale);
                l.k = KMC_unit_factor(10, PART_ask_units(o->OwningPart()));
            }
            m.loads.push_back(l);
        }
    }
    return m;
}

SolverState solver_design(const SolverModel& m) {
    SolverState s;
    for (const SolverBody& b : m.bodies) {
        s.x.push_back(b.c), s.q.push_back(Quat::Identity());
        s.v.push_back(V3::Zero()), s.w.push_back(V3::Zero()), s.a.push_back(V3::Zero()), s.al.push_back(V3::Zero());
    }
    return s;
}

// Initial velocities of the links as the model gives them: a link's
// translational velocity is its reference point's (all three components
// given), its angular velocity about a direction or by components about
// a frame's axes (a marker's, or an object's matrix).  Each given
// component is held while the velocities are made consistent with the
// joints (`held`: column of the state's packed velocities, value).
std::vector<std::pair<Eigen::Index, double>> solver_initial_velocity(const SolverModel& m, SolverState& s) {
    std::vector<std::pair<Eigen::Index, double>> held;
    for (int i = 0; i < m.n(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const Link* l = static_cast<const Link*>(TAG_ask_pointer_of_tag(m.bodies[k].tag));
        if (!l->has_velocity) continue;
        auto hold = [&](int offset, const V3& value) {
            for (int c = 0; c < 3; ++c) held.emplace_back(6 * i + offset + c, value(c));
        };
        if (l->trans_dir) {
            double o[3], d[3];
            DIRR_ask_direction(l->trans_dir, o, d);
            s.v[k] = V3(d[0], d[1], d[2]).normalized() * l->trans_speed.si;
            hold(0, s.v[k]);
        }
        if (l->by_components && l->rot_frame) {
            const Marker* mk = OM_cast<Marker>(TAG_ask_pointer_of_tag(l->rot_frame));
            V3 ax[3];
            KMC_orientation_axes(mk ? mk->orientation : ES_ask_matrix_tag_of_entity(l->rot_frame), ax);
            s.w[k] = ax[0] * l->rot_components[0].si + ax[1] * l->rot_components[1].si + ax[2] * l->rot_components[2].si;
            hold(3, s.w[k]);
        } else if (l->rot_dir) {
            double o[3], d[3];
            DIRR_ask_direction(l->rot_dir, o, d);
            s.w[k] = V3(d[0], d[1], d[2]).normalized() * l->rot_speed.si;
            hold(3, s.w[k]);
        }
    }
    return held;
}

// The initial velocities made consistent with the joints (J v = -Phi_t)
// holding the given components: the least change of the others.  When
// the joints do not allow what was given, the nearest consistent
// velocities as at any other time.
void solver_initial_velocities(const SolverModel& m, SolverState& s,
                               const std::vector<std::pair<Eigen::Index, double>>& held) {
    if (held.empty() || m.rows.empty()) {
        solver_velocities(m, s, 0.0);
        return;
    }
    SolverEval e = solver_eval(m, s, 0.0, false, true);
    const Eigen::Index rows = e.jac.rows(), cols = e.jac.cols(), h = static_cast<Eigen::Index>(held.size());
    MatX a = MatX::Zero(rows + h, cols);
    a.topRows(rows) = e.jac;
    VecX v = solver_pack_vel(s);
    VecX b = VecX::Zero(rows + h);
    b.head(rows) = -(e.jac * v + e.phit);
    for (Eigen::Index i = 0; i < h; ++i) a(rows + i, held[static_cast<size_t>(i)].first) = 1.0;
    const VecX next = v + solver_min_norm(a, b);
    const double size = 1 + next.lpNorm<Eigen::Infinity>();
    bool kept = next.allFinite() && (e.jac * next + e.phit).lpNorm<Eigen::Infinity>() <= 1e-9 * size;
    for (const auto& [column, value] : held) kept = kept && std::fabs(next(column) - value) <= 1e-9 * size;
    if (!kept) {
        solver_velocities(m, s, 0.0);
        return;
    }
    solver_unpack_vel(s, next);
}

// --- Frames -------------------------------------------------------------------------------

std::vector<double> solver_frame(const SolverModel& m, const SolverState& s, const VecX& lambda, double t) {
    std::vector<double> f;
    for (int i = 0; i < m.n(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const V3* parts[5] = {&s.x[k], &s.v[k], &s.w[k], &s.a[k], &s.al[k]};
        f.insert(f.end(), {s.x[k].x(), s.x[k].y(), s.x[k].z(), s.q[k].w(), s.q[k].x(), s.q[k].y(), s.q[k].z()});
        for (int p = 1; p < 5; ++p) f.insert(f.end(), {parts[p]->x(), parts[p]->y(), parts[p]->z()});
    }
    // Reactions: the constraint force on each joint's first side (on its
    // second, reversed, when the first is ground), at the joint's origin.
    std::vector<V3> force(m.joints.size(), V3::Zero()), torque(m.joints.size(), V3::Zero());
    if (lambda.size() == static_cast<Eigen::Index>(m.rows.size()) && !m.rows.empty()) {
        // Each row's entries on the joint's side only: the dense Jacobian
        // (rows by six columns a link) is taken only under the dense forms.
        const bool dense = solver_dense_only();
        SolverEval e = solver_eval(m, s, 0.0, false, dense);
        using RowMajorSp = Eigen::SparseMatrix<double, Eigen::RowMajor>;
        const RowMajorSp by_row = dense ? RowMajorSp() : RowMajorSp(e.sparse);
        for (size_t r = 0; r < m.rows.size(); ++r) {
            const SolverRow& row = m.rows[r];
            if (row.joint < 0) continue;
            const tag_t jt = m.joints[static_cast<size_t>(row.joint)];
            const Joint* j = OM_cast<Joint>(TAG_ask_pointer_of_tag(jt));
            int b = j ? solver_side(m, j->link[0]) : -1;
            double sign = 1;
            if (b < 0 && j) b = solver_side(m, j->link[1]), sign = -1;
            if (b < 0) continue;
            const Eigen::Index ri = static_cast<Eigen::Index>(r);
            Eigen::Matrix<double, 6, 1> gen = Eigen::Matrix<double, 6, 1>::Zero();
            if (dense) {
                gen = -e.jac.row(ri).segment<6>(6 * b).transpose() * lambda(ri);
            } else {
                for (RowMajorSp::InnerIterator it(by_row, ri); it; ++it)
                    if (it.col() >= 6 * b && it.col() < 6 * b + 6) gen(it.col() - 6 * b) = -it.value() * lambda(ri);
            }
            V3 f = sign * gen.segment<3>(0), t = sign * gen.segment<3>(3);
            V3 p = j ? KMC_point_scaled(j->origin[0], m.scale) : V3::Zero();
            V3 arm = solver_arm(m, s, b, p);
            force[static_cast<size_t>(row.joint)] += f;
            torque[static_cast<size_t>(row.joint)] += t - arm.cross(f);
        }
    }
    for (size_t j = 0; j < m.joints.size(); ++j)
        f.insert(f.end(), {force[j].x(), force[j].y(), force[j].z(), torque[j].x(), torque[j].y(), torque[j].z()});
    // Then each force element's own force and torque on its first
    // attachment (after the joints: the same six numbers).
    for (const SolverLoad& l : m.loads) {
        const SolverWrench w = solver_load_wrench(m, s, l, t);
        f.insert(f.end(), {w.force.x(), w.force.y(), w.force.z(), w.torque.x(), w.torque.y(), w.torque.z()});
    }
    return f;
}

SolverResults solver_new_results(const SolverModel& m) {
    SolverResults r;
    for (const SolverBody& b : m.bodies) r.links.push_back(b.tag);
    r.joints = m.joints;
    for (const SolverLoad& l : m.loads) r.joints.push_back(l.tag);
    return r;
}

[[noreturn]] void solver_fail(tag_t mech, const SolverResults& r, int code, const char* message) {
    solver_store(mech, r);
    ERROR_raise(__FILE__, __LINE__, code, "%s", message);
}

// --- Dynamics: Dormand-Prince 5(4) ---------------------------------------------------------

VecX solver_pack(const SolverState& s) {
    const size_t n = s.x.size();
    VecX y(static_cast<Eigen::Index>(13 * n));
    for (size_t i = 0; i < n; ++i) {
        const Eigen::Index k = static_cast<Eigen::Index>(13 * i);
        y.segment<3>(k) = s.x[i];
        y.segment<4>(k + 3) << s.q[i].w(), s.q[i].x(), s.q[i].y(), s.q[i].z();
        y.segment<3>(k + 7) = s.v[i], y.segment<3>(k + 10) = s.w[i];
    }
    return y;
}

void solver_unpack(SolverState& s, const VecX& y) {
    for (size_t i = 0; i < s.x.size(); ++i) {
        const Eigen::Index k = static_cast<Eigen::Index>(13 * i);
        s.x[i] = y.segment<3>(k);
        s.q[i] = Quat(y(k + 3), y(k + 4), y(k + 5), y(k + 6)).normalized();
        s.v[i] = y.segment<3>(k + 7), s.w[i] = y.segment<3>(k + 10);
    }
}

VecX solver_rate(const SolverModel& m, SolverState& s, double t, const VecX& y) {
    solver_unpack(s, y);
    solver_dynamics(m, s, t, nullptr);
    VecX dy(y.size());
    for (size_t i = 0; i < s.x.size(); ++i) {
        const Eigen::Index k = static_cast<Eigen::Index>(13 * i);
        dy.segment<3>(k) = s.v[i];
        Quat wq(0, s.w[i].x(), s.w[i].y(), s.w[i].z());
        Quat qd = wq * s.q[i];
        dy.segment<4>(k + 3) << 0.5 * qd.w(), 0.5 * qd.x(), 0.5 * qd.y(), 0.5 * qd.z();
        dy.segment<3>(k + 7) = s.a[i], dy.segment<3>(k + 10) = s.al[i];
    }
    return dy;
}

// One accepted step from t to at most t_end: false when the step size
// fell below what the time allows or the rejections ran out.
bool solver_dp_step(const SolverModel& m, SolverState& s, double& t, double t_end, double& h, int& rejects) {
    static const double c[7] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
    static const double a[7][6] = {{0, 0, 0, 0, 0, 0},
                                   {1.0 / 5, 0, 0, 0, 0, 0},
                                   {3.0 / 40, 9.0 / 40, 0, 0, 0, 0},
                                   {44.0 / 45, -56.0 / 15, 32.0 / 9, 0, 0, 0},
                                   {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729, 0, 0},
                                   {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656, 0},
                                   {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}};
    static const double b5[7] = {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84, 0};
    static const double b4[7] = {5179.0 / 57600, 0, 7571.0 / 16695, 393.0 / 640, -92097.0 / 339200, 187.0 / 2100,
                                 1.0 / 40};
    const double tol = m.par.real_value_2 > 0 ? m.par.real_value_2 : 1e-3;
    const double hmax = m.par.real_value_1 > 0 ? m.par.real_value_1 : t_end - t;
    VecX y = solver_pack(s);
    for (;;) {
        h = std::min({h, hmax, t_end - t});
        if (h <= 1e-14 * std::max(1.0, std::fabs(t))) return false;
        VecX k[7];
        for (int i = 0; i < 7; ++i) {
            VecX yi = y;
            for (int j = 0; j < i; ++j) yi += h * a[i][j] * k[j];
            k[i] = solver_rate(m, s, t + c[i] * h, yi);
        }
        VecX y5 = y, y4 = y;
        for (int i = 0; i < 7; ++i) y5 += h * b5[i] * k[i], y4 += h * b4[i] * k[i];
        double err = 0;
        for (Eigen::Index i = 0; i < y.size(); ++i) {
            double sc = tol + tol * std::max(std::fabs(y(i)), std::fabs(y5(i)));
            err = std::max(err, std::fabs(y5(i) - y4(i)) / sc);
        }
        if (!std::isfinite(err)) err = 1e10;
        double factor = err > 0 ? 0.9 * std::pow(err, -0.2) : 5.0;
        factor = std::min(5.0, std::max(0.2, factor));
        if (err <= 1.0) {
            solver_unpack(s, y5);
            t += h;
            h *= factor;
            return true;
        }
        if (++rejects > std::max(m.par.int_value_3, 1)) return false;
        h *= factor;
    }
}

// --- Articulation ----------------------------------------------------------------------------

struct SolverArtic {
    bool on = false;
    tag_t mech = 0;
    SolverModel model;
    SolverState state;
};

SolverArtic solver_artic;
// The Newton systems kept for measuring (debug flag MOTION_KEEP_NEWTON).
std::vector<KMC_newton_system_s> solver_kept_newton;

const HOST_reset_registration solver_registration{{"mechanism solver", HOST_RESET_service, nullptr, [] {
                                                       solver_artic = SolverArtic{};
                                                       solver_kept_newton.clear();
                                                   }}};

bool solver_has_freedom(const SolverModel& m, const SolverState& s) {
    if (m.n() == 0) return false;
    const bool dense = solver_dense_only();
    SolverEval e = solver_eval(m, s, 0.0, false, dense);
    const Eigen::Index rows = e.phi.size();
    if (rows == 0) return true;
    // Fewer rows than coordinates, none depending on the others (J J^T
    // clearly regular): the rank is the rows', short of the coordinates.
    if (!dense && rows < 6 * m.n()) {
        const SpMat normal = e.sparse * SpMat(e.sparse.transpose());
        Eigen::SimplicialLDLT<SpMat> ldlt(normal);
        const double largest = normal.diagonal().cwiseAbs().maxCoeff();
        if (ldlt.info() == Eigen::Success && ldlt.vectorD().minCoeff() > 1e-10 * largest) return true;
    }
    Eigen::CompleteOrthogonalDecomposition<MatX> cod(dense ? MatX(e.jac) : MatX(e.sparse));
    cod.setThreshold(1e-9);
    return cod.rank() < 6 * m.n();
}

// --- Results of objects ----------------------------------------------------------------------

V3 solver_rotvec(const Quat& q) {
    Eigen::AngleAxisd aa(q);
    double angle = aa.angle();
    if (angle > M_PI) angle -= 2 * M_PI;
    return aa.axis() * angle;
}

}  // namespace

// --- Settings ----------------------------------------------------------------------------------

KMC_mech_settings_s KMC_ask_mech_settings(tag_t mech) {
    KMC_mech_settings_s s;
    TRX::OM::Object* m = mech ? TAG_ask_pointer_of_tag(mech) : nullptr;
    const std::string* bytes = m ? m->Extra(solver_settings_key) : nullptr;
    if (!bytes) return s;
    SolverIn in{*bytes};
    KMC_mech_settings_s r;
    const int form = in.i32();
    if (form != 1 && form != 2) return s;
    for (double& g : r.gravity) g = in.f64();
    r.joint_name_display = in.i32(), r.angle_unit = in.i32(), r.artic_stop_tol = in.f64();
    r.trace_to_master = in.i32(), r.icon_scale = in.f64(), r.contact_method = in.i32(), r.contact_value = in.i32();
    r.environment = in.i32(), r.export_mass = in.i32();
    r.solver.real_value_1 = in.f64(), r.solver.real_value_2 = in.f64();
    r.solver.int_value_1 = in.i32(), r.solver.int_value_2 = in.i32(), r.solver.int_value_3 = in.i32();
    if (form == 2) {
        r.display_flag = in.i32(), r.display_count = in.i32(), r.display_joint = in.i32();
        for (int& c : r.display_colours) c = in.i32();
        for (double& v : r.display_values) v = in.f64();
        for (int& w : r.display_switches) w = in.i32();
        r.display_objects = in.i32();
    }
    return in.ok ? r : s;
}

void KMC_set_mech_settings(tag_t mech, const KMC_mech_settings_s& s) {
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    if (!m) ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "SolverMotion not initialized");
    SolverOut out;
    out.i32(2);
    for (double g : s.gravity) out.f64(g);
    out.i32(s.joint_name_display), out.i32(s.angle_unit), out.f64(s.artic_stop_tol);
    out.i32(s.trace_to_master), out.f64(s.icon_scale), out.i32(s.contact_method), out.i32(s.contact_value);
    out.i32(s.environment), out.i32(s.export_mass);
    out.f64(s.solver.real_value_1), out.f64(s.solver.real_value_2);
    out.i32(s.solver.int_value_1), out.i32(s.solver.int_value_2), out.i32(s.solver.int_value_3);
    out.i32(s.display_flag), out.i32(s.display_count), out.i32(s.display_joint);
    for (int c : s.display_colours) out.i32(c);
    for (double v : s.display_values) out.f64(v);
    for (int w : s.display_switches) out.i32(w);
    out.i32(s.display_objects);
    OM_note_modify(m);
    m->SetExtra(solver_settings_key, out.bytes);
}

bool KMC_is_joint_driver(tag_t joint) {
    const Joint* j = OM_cast<Joint>(joint ? TAG_ask_pointer_of_tag(joint) : nullptr);
    return j && j->driver_type >= 1 && j->driver_type <= 4;
}

void KMC_ask_driver_step(tag_t joint, double* step, int* toggle) {
    *step = 0, *toggle = 0;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(joint);
    const std::string* bytes = o ? o->Extra(solver_step_key) : nullptr;
    if (!bytes) return;
    SolverIn in{*bytes};
    double s = in.f64();
    int t = in.i32();
    if (in.ok) *step = s, *toggle = t;
}

void KMC_set_driver_step(tag_t joint, double step, int toggle) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(joint);
    SolverOut out;
    out.f64(step), out.i32(toggle);
    OM_note_modify(o);
    o->SetExtra(solver_step_key, out.bytes);
}

// --- Solving -------------------------------------------------------------------------------------

void KMC_solve(tag_t mech, double time, int steps) {
    SolverModel m = solver_build(mech, false);
    SolverState s = solver_design(m);
    const auto held = solver_initial_velocity(m, s);
    SolverResults r = solver_new_results(m);
    const int limit = m.par.int_value_1;
    if (!solver_positions(m, s, 0.0, limit)) solver_fail(mech, r, KMC_ERR_assemble, "Mechanism cannot be assembled");
    solver_initial_velocities(m, s, held);
    const bool dynamic = solver_has_freedom(m, s);
    VecX lambda;
    bool fresh = false;  // the last stage left the accelerations of this state
    // A driven joint stops the solve at a frame that passes its limits
    // (none when both are 0), with articulation's stop tolerance: the
    // frames before it stay.
    const double tol = KMC_ask_mech_settings(mech).artic_stop_tol;
    auto within_limits = [&] {
        for (const SolverDriver& d : m.drivers) {
            if (d.type < 1 || d.type > 3 || (d.limit[0] == 0 && d.limit[1] == 0)) continue;
            const SolverCoord& c = m.coords[static_cast<size_t>(d.coord)];
            const double value = solver_coord(m, s, c, nullptr, nullptr, false);
            const double slack = tol * (c.angle ? M_PI / 180.0 : m.scale);
            if (value < std::min(d.limit[0], d.limit[1]) - slack || value > std::max(d.limit[0], d.limit[1]) + slack)
                return false;
        }
        return true;
    };
    auto record = [&](double t) {
        if (!within_limits()) solver_fail(mech, r, KMC_ERR_limit, "Joint limit reached");
        if (dynamic && fresh) lambda = s.lambda;
        else if (dynamic) solver_dynamics(m, s, t, &lambda);
        else solver_kinematic_acc(m, s, t, &lambda);
        r.times.push_back(t);
        r.frames.push_back(solver_frame(m, s, lambda, t));
    };
    record(0.0);
    const double dt = time / steps;
    long taken = 0;  // integration steps
    double t = 0, h = std::min(dt, m.par.real_value_1 > 0 ? m.par.real_value_1 : dt) * 0.1;
    for (int k = 1; k <= steps; ++k) {
        const double t_end = k == steps ? time : k * dt;
        if (!dynamic) {
            // Predict from the last frame, then solve at the new time.
            const double d = t_end - t;
            VecX dq(static_cast<Eigen::Index>(6 * s.x.size()));
            for (size_t i = 0; i < s.x.size(); ++i) {
                dq.segment<3>(6 * i) = s.v[i] * d + 0.5 * s.a[i] * d * d;
                dq.segment<3>(6 * i + 3) = s.w[i] * d + 0.5 * s.al[i] * d * d;
            }
            solver_apply(s, dq);
            t = t_end;
            if (!solver_positions(m, s, t, limit))
                solver_fail(mech, r, KMC_ERR_no_convergence, "Solution did not converge");
            solver_velocities(m, s, t);
        } else {
            int rejects = 0;
            while (t < t_end - 1e-15 * std::max(1.0, t_end)) {
                // The integration's steps are bounded: a time that needs
                // more, at the pace of the steps so far, is refused.
                if (++taken % KMC_integration_probe == 0 &&
                    (taken >= KMC_max_integration_steps || double(taken) * (time / t) > KMC_max_integration_steps))
                    // Refused: no frame stands for it (none of the last
                    // solve either).
                    solver_fail(mech, solver_new_results(m), KMC_ERR_too_long,
                                "The time needs too many integration steps");
                if (!solver_dp_step(m, s, t, t_end, h, rejects))
                    solver_fail(mech, r, KMC_ERR_no_convergence, "Solution did not converge");
                bool moved = false;
                if (!solver_positions(m, s, t, limit, &moved))
                    solver_fail(mech, r, KMC_ERR_no_convergence, "Solution did not converge");
                moved = solver_velocities(m, s, t) || moved;
                fresh = !moved;
            }
            t = t_end;
        }
        record(t);
    }
    solver_store(mech, r);
}

// Groups of links whose perturbations touch no residual entry in common
// (no two within two steps of each other through a row or a load), for a
// stiffness by differences of one residual per group and direction; and the
// rows each link is in.  A chain takes three groups.
struct SolverGroups {
    std::vector<std::vector<int>> groups;
    std::vector<std::vector<int>> near;     // each link and those sharing a row or load with it
    std::vector<std::vector<int>> rows_of;  // the rows each link is in
};

SolverGroups solver_groups(const SolverModel& m) {
    SolverGroups g;
    const int n = m.n();
    g.near.assign(static_cast<size_t>(n), {});
    g.rows_of.assign(static_cast<size_t>(n), {});
    std::vector<std::vector<int>> joined(static_cast<size_t>(n));
    auto join = [&](const std::vector<int>& links) {
        for (int a : links)
            for (int b : links)
                if (a >= 0 && b >= 0) joined[static_cast<size_t>(a)].push_back(b);
    };
    for (size_t r = 0; r < m.rows.size(); ++r) {
        const std::vector<int> links = solver_row_links(m, m.rows[r]);
        join(links);
        for (int l : links)
            if (l >= 0) g.rows_of[static_cast<size_t>(l)].push_back(static_cast<int>(r));
    }
    for (const SolverLoad& l : m.loads) {
        std::vector<int> links{l.a, l.b};
        if (l.coord >= 0) {
            const SolverCoord& c = m.coords[static_cast<size_t>(l.coord)];
            links.push_back(c.a), links.push_back(c.b);
        }
        join(links);
    }
    for (int i = 0; i < n; ++i) {
        auto& v = joined[static_cast<size_t>(i)];
        v.push_back(i);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        auto& rows = g.rows_of[static_cast<size_t>(i)];
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    g.near = joined;
    // Greedy: each link the first group that holds none within two steps.
    std::vector<int> group_of(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        std::vector<char> taken;
        for (int a : g.near[static_cast<size_t>(i)])
            for (int b : g.near[static_cast<size_t>(a)]) {
                const int k = group_of[static_cast<size_t>(b)];
                if (k < 0) continue;
                if (static_cast<size_t>(k) >= taken.size()) taken.resize(static_cast<size_t>(k) + 1, 0);
                taken[static_cast<size_t>(k)] = 1;
            }
        int k = 0;
        while (static_cast<size_t>(k) < taken.size() && taken[static_cast<size_t>(k)]) ++k;
        group_of[static_cast<size_t>(i)] = k;
        if (static_cast<size_t>(k) >= g.groups.size()) g.groups.resize(static_cast<size_t>(k) + 1);
        g.groups[static_cast<size_t>(k)].push_back(i);
    }
    return g;
}

static void solver_keep_newton(const SpMat& g, const VecX& rhs) {
    KMC_newton_system_s out;
    out.order = static_cast<int>(g.rows());
    for (int k = 0; k < g.outerSize(); ++k)
        for (SpMat::InnerIterator it(g, k); it; ++it) {
            out.rows.push_back(static_cast<int>(it.row()));
            out.columns.push_back(static_cast<int>(it.col()));
            out.values.push_back(it.value());
        }
    out.rhs.assign(rhs.data(), rhs.data() + rhs.size());
    solver_kept_newton.push_back(std::move(out));
}

std::vector<KMC_newton_system_s> KMC_take_newton_systems() { return std::exchange(solver_kept_newton, {}); }

void KMC_solve_statics(tag_t mech) {
    SolverModel m = solver_build(mech, false);
    SolverState s = solver_design(m);
    SolverResults r = solver_new_results(m);
    const int n6 = 6 * m.n();
    const bool dense = solver_dense_only();
    const bool keep = RDEBUG_ask_flag("MOTION_KEEP_NEWTON", 0) != 0;
    if (!solver_positions(m, s, 0.0, m.par.int_value_1))
        solver_fail(mech, r, KMC_ERR_assemble, "Mechanism cannot be assembled");
    const Eigen::Index rows = static_cast<Eigen::Index>(m.rows.size());
    auto residual = [&](const SolverState& st, const VecX& lam) {
        SolverEval e = solver_eval(m, st, 0.0, false, dense);
        VecX out(n6 + rows);
        if (dense)
            out << solver_forces(m, st, 0.0, false) - e.jac.transpose() * lam, e.phi;
        else
            out << solver_forces(m, st, 0.0, false) - e.sparse.transpose() * lam, e.phi;
        return out;
    };
    // The reactions that balance the forces best where the mechanism stands.
    auto best_reactions = [&](const SolverState& st) -> VecX {
        if (rows == 0) return VecX::Zero(0);
        SolverEval e = solver_eval(m, st, 0.0, false, dense);
        const VecX q = solver_forces(m, st, 0.0, false);
        VecX lam;
        if (!dense && solver_sparse_least_squares(e.sparse, q, &lam)) return lam;
        return solver_min_norm(dense ? MatX(e.jac.transpose()) : MatX(SpMat(e.sparse.transpose())), q);
    };
    VecX lambda = best_reactions(s);
    VecX r0 = residual(s, lambda);
    const double scale = std::max(1.0, solver_forces(m, s, 0.0, false).lpNorm<Eigen::Infinity>());
    auto norm = [](const VecX& v) { return v.lpNorm<Eigen::Infinity>(); };
    // Equilibrium is a balance: the forces less the reactions, and the
    // constraints, hold.  A Newton step of zero proves nothing: where the
    // mechanism was drawn a free motion may have no stiffness (a pendulum
    // drawn level), and the step is then zero with the whole moment of the
    // load unbalanced.
    bool converged = n6 == 0 || norm(r0) < 1e-10 * scale;
    // A step along the unbalanced forces, as the mechanism would start to
    // move from rest, the constraints made to hold again after it; halved
    // until the step lands nearer the balance or short of it (the forces
    // there still pull along the step: no balance was passed).
    auto descend = [&](SolverState& out, VecX& out_lambda, VecX& out_r) {
        const VecX free = r0.head(n6);
        const double largest = norm(free);
        if (!(largest > 0) || !free.allFinite()) return false;
        for (double reach = 0.25; reach > 1e-12; reach *= 0.5) {
            SolverState t = s;
            solver_apply(t, free * (reach / largest));
            if (!solver_positions(m, t, 0.0, m.par.int_value_1)) continue;
            VecX l = best_reactions(t);
            VecX rt = residual(t, l);
            if (norm(rt) < norm(r0) || rt.head(n6).dot(free) > 0) {
                out = t, out_lambda = l, out_r = rt;
                return true;
            }
        }
        return false;
    };
    const SolverGroups groups = dense ? SolverGroups() : solver_groups(m);
    // The Newton matrix [dF/dq, -J^T; dPhi/dq, 0] (F the forces less the
    // reactions), its first block by differences: dense, one residual per
    // column; sparse, one residual per group of links and direction, each
    // difference put in the column of the one link of the group it comes
    // from.  Solved by sparse LU when regular, else (a free motion without
    // stiffness, dependent rows) for the minimum-norm step.
    auto newton_step = [&]() -> VecX {
        const double h = 1e-7;
        if (dense) {
            MatX g(n6 + rows, n6 + rows);
            for (int c = 0; c < n6; ++c) {
                SolverState sp = s;
                VecX dq = VecX::Zero(n6);
                dq(c) = h;
                solver_apply(sp, dq);
                g.col(c) = (residual(sp, lambda) - r0) / h;
            }
            SolverEval e = solver_eval(m, s, 0.0, false);
            if (rows) g.rightCols(rows) << -e.jac.transpose(), MatX::Zero(rows, rows);
            return solver_min_norm(g, -r0);
        }
        std::vector<Eigen::Triplet<double>> entries;
        for (const std::vector<int>& group : groups.groups)
            for (int d = 0; d < 6; ++d) {
                SolverState sp = s;
                VecX dq = VecX::Zero(n6);
                for (int j : group) dq(6 * j + d) = h;
                solver_apply(sp, dq);
                const VecX diff = (residual(sp, lambda) - r0) / h;
                for (int j : group) {
                    const int col = 6 * j + d;
                    for (int i : groups.near[static_cast<size_t>(j)])
                        for (int k = 0; k < 6; ++k)
                            if (diff(6 * i + k) != 0) entries.emplace_back(6 * i + k, col, diff(6 * i + k));
                    for (int row : groups.rows_of[static_cast<size_t>(j)])
                        if (diff(n6 + row) != 0) entries.emplace_back(n6 + row, col, diff(n6 + row));
                }
            }
        SolverEval e = solver_eval(m, s, 0.0, false, false);
        for (int k = 0; k < e.sparse.outerSize(); ++k)
            for (SpMat::InnerIterator it(e.sparse, k); it; ++it)
                entries.emplace_back(static_cast<int>(it.col()), n6 + static_cast<int>(it.row()), -it.value());
        SpMat g(n6 + rows, n6 + rows);
        g.setFromTriplets(entries.begin(), entries.end());
        g.makeCompressed();
        if (keep) solver_keep_newton(g, -r0);
        Eigen::SparseLU<SpMat, Eigen::COLAMDOrdering<int>> lu;
        lu.analyzePattern(g);
        lu.factorize(g);
        if (lu.info() == Eigen::Success) {
            VecX step = lu.solve(VecX(-r0));
            // A step far beyond any the iteration takes comes of a pivot
            // that is nearly nothing: no regular matrix.
            if (lu.info() == Eigen::Success && step.allFinite() && step.head(n6).lpNorm<Eigen::Infinity>() < 1e4 &&
                (g * step + r0).lpNorm<Eigen::Infinity>() <= 1e-9 * (1 + r0.lpNorm<Eigen::Infinity>()))
                return step;
        }
        return solver_min_norm(MatX(g), -r0);
    };
    for (int it = 0; it < std::max(m.par.int_value_2, 1) && !converged; ++it) {
        VecX step = newton_step();
        if (!step.allFinite()) break;
        // A step of at most a quarter (radian, metre): where the stiffness
        // is nearly none the full step would jump anywhere.
        const double length = norm(step.head(n6));
        if (length > 0.25) step *= 0.25 / length;
        SolverState trial = s;
        solver_apply(trial, step.head(n6));
        VecX trial_lambda = lambda + step.tail(rows);
        VecX rt = residual(trial, trial_lambda);
        const bool still = norm(step.head(n6)) < 1e-12;
        // The loads do work along a step towards a stable balance (the
        // potential falls); a step against them heads for an unstable one
        // (a pendulum standing on end), taken only once nearly balanced.
        const bool uphill = r0.head(n6).dot(step.head(n6)) < 0 && norm(r0) > 1e-6 * scale;
        if (!(norm(rt) < norm(r0)) || uphill) {
            // Newton gains nothing here: near the balance, the step's own
            // rounding (a balance to 1e-6 of the load stands); else a step
            // along the unbalanced forces.
            if (still && norm(r0) < 1e-6 * scale) {
                converged = true;
                break;
            }
            if (!descend(trial, trial_lambda, rt)) break;
        }
        s = trial, lambda = trial_lambda, r0 = rt;
        converged = norm(r0) < 1e-10 * scale;
    }
    if (!converged) solver_fail(mech, r, KMC_ERR_no_convergence, "Solution did not converge");
    solver_positions(m, s, 0.0, m.par.int_value_1);
    r.times.push_back(0.0);
    r.frames.push_back(solver_frame(m, s, lambda, 0.0));
    solver_store(mech, r);
}

void KMC_artic_start(tag_t mech) {
    HOST__check_fault("KMC_artic_start");
    solver_artic = SolverArtic{};
    SolverModel m = solver_build(mech, true);
    for (SolverDriver& d : m.drivers) {
        double v[3];
        solver_drive(m, d, 0.0, v);
        d.artic = v[0], d.held = true;
    }
    SolverState s = solver_design(m);
    SolverResults r = solver_new_results(m);
    if (!solver_positions(m, s, 0.0, m.par.int_value_1))
        solver_fail(mech, r, KMC_ERR_assemble, "Mechanism cannot be assembled");
    r.times.push_back(0.0);
    r.frames.push_back(solver_frame(m, s, VecX(), 0.0));
    solver_store(mech, r);
    solver_artic.on = true, solver_artic.mech = mech, solver_artic.model = m, solver_artic.state = s;
}

void KMC_artic_step(tag_t mech, int direction) {
    if (!solver_artic.on || solver_artic.mech != mech)
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "Step attempted without solver initialized");
    SolverModel m = solver_artic.model;
    SolverState s = solver_artic.state;
    const double tol = KMC_ask_mech_settings(mech).artic_stop_tol;
    for (SolverDriver& d : m.drivers) {
        double step = 0;
        int toggle = 0;
        KMC_ask_driver_step(d.joint, &step, &toggle);
        if (!toggle) continue;
        const Joint* j = OM_cast<Joint>(TAG_ask_pointer_of_tag(d.joint));
        const double unit = j && solver_rotational(*j) ? M_PI / 180.0 : m.scale;
        double next = d.artic + direction * step * unit;
        // Limits (none when both are 0) in the joint's own units, with the
        // stop tolerance of articulation.
        if (d.limit[0] != 0 || d.limit[1] != 0) {
            double lo = std::min(d.limit[0], d.limit[1]), hi = std::max(d.limit[0], d.limit[1]);
            double slack = tol * unit;
            if (next < lo - slack || next > hi + slack)
                ERROR_raise(__FILE__, __LINE__, KMC_ERR_limit, "Joint limit reached");
        }
        d.artic = next;
    }
    if (!solver_positions(m, s, 0.0, m.par.int_value_1))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_no_convergence, "Solution did not converge");
    solver_artic.model = m, solver_artic.state = s;
    SolverResults r = solver_load(mech);
    r.times.push_back(r.times.empty() ? 0.0 : r.times.back() + 1.0);
    r.frames.push_back(solver_frame(m, s, VecX(), 0.0));
    solver_store(mech, r);
}

void KMC_artic_end() { solver_artic = SolverArtic{}; }

// --- Reading results ---------------------------------------------------------------------------

int KMC_ask_num_frames(tag_t mech) { return static_cast<int>(solver_load(mech).frames.size()); }

namespace {

// The links' bodies (reference points and mass), each made once for all
// the frames read together.
using SolverBodies = std::map<tag_t, SolverBody>;

// The state of a frame, and the reactions, laid out for a model of the
// results' links.
struct SolverFrame {
    std::map<tag_t, int> index;
    SolverState s;
    std::map<tag_t, std::pair<V3, V3>> reactions;
    SolverBodies* bodies = nullptr;

    const SolverBody& body(tag_t link, double scale) const {
        auto it = bodies->find(link);
        if (it == bodies->end()) it = bodies->emplace(link, solver_body(link, scale)).first;
        return it->second;
    }
};

SolverFrame solver_frame_view(const SolverResults& r, int f, SolverBodies* bodies) {
    SolverFrame fr;
    fr.bodies = bodies;
    const std::vector<double>& d = r.frames[static_cast<size_t>(f)];
    for (size_t i = 0; i < r.links.size(); ++i) {
        const double* p = d.data() + i * solver_link_doubles;
        fr.index[r.links[i]] = static_cast<int>(i);
        fr.s.x.push_back(V3(p[0], p[1], p[2]));
        fr.s.q.push_back(Quat(p[3], p[4], p[5], p[6]).normalized());
        fr.s.v.push_back(V3(p[7], p[8], p[9]));
        fr.s.w.push_back(V3(p[10], p[11], p[12]));
        fr.s.a.push_back(V3(p[13], p[14], p[15]));
        fr.s.al.push_back(V3(p[16], p[17], p[18]));
    }
    const double* j = d.data() + r.links.size() * solver_link_doubles;
    for (size_t i = 0; i < r.joints.size(); ++i, j += solver_joint_doubles)
        fr.reactions[r.joints[i]] = {V3(j[0], j[1], j[2]), V3(j[3], j[4], j[5])};
    return fr;
}

struct SolverMotion {
    V3 x = V3::Zero(), v = V3::Zero(), a = V3::Zero();     // point
    V3 r = V3::Zero(), w = V3::Zero(), al = V3::Zero();    // rotation vector, angular velocity, acceleration
    V3 f = V3::Zero(), t = V3::Zero();                     // force and torque
    M3 axes = M3::Identity();  // the second side's axes
};

// The motion of a design point carried by a link at a frame.
SolverMotion solver_point_motion(const SolverFrame& fr, tag_t link, const V3& p, double scale) {
    SolverMotion m;
    auto it = fr.index.find(link);
    if (it == fr.index.end()) {
        m.x = p, m.v = m.a = m.w = m.al = m.r = m.f = m.t = V3::Zero();
        return m;
    }
    const size_t i = static_cast<size_t>(it->second);
    M3 rot = fr.s.q[i].toRotationMatrix();
    // The link's reference point as the results were made: frame 0's
    // position less its displacement is not known, so it is the design's,
    // recomputed from the model.
    V3 arm = rot * (p - fr.body(link, scale).c);
    m.x = fr.s.x[i] + arm;
    m.v = fr.s.v[i] + fr.s.w[i].cross(arm);
    m.a = fr.s.a[i] + fr.s.al[i].cross(arm) + fr.s.w[i].cross(fr.s.w[i].cross(arm));
    m.r = solver_rotvec(fr.s.q[i]), m.w = fr.s.w[i], m.al = fr.s.al[i];
    m.f = m.t = V3::Zero();
    m.axes = rot;
    return m;
}

SolverMotion solver_object_motion(const SolverFrame& fr, tag_t object, double scale) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<Link>(o)) {
        const SolverBody& b = fr.body(object, scale);
        SolverMotion m = solver_point_motion(fr, object, b.c, scale);
        if (fr.index.count(object)) {
            // The net force and torque on the link.
            M3 iw = m.axes * b.inertia * m.axes.transpose();
            m.f = b.mass * m.a, m.t = iw * m.al + m.w.cross(iw * m.w);
        }
        return m;
    }
    if (const Marker* mk = OM_cast<Marker>(o)) return solver_point_motion(fr, mk->link, KMC_point_scaled(mk->origin, scale), scale);
    if (const Joint* j = OM_cast<Joint>(o)) {
        V3 p = KMC_point_scaled(j->origin[0], scale);
        SolverMotion a = solver_point_motion(fr, j->link[1], p, scale), b = solver_point_motion(fr, j->link[0], p, scale);
        SolverMotion m;
        m.x = b.x - a.x, m.v = b.v - a.v, m.a = b.a - a.a;
        Quat qa = Quat(a.axes), qb = Quat(b.axes);
        m.r = solver_rotvec(qb * qa.conjugate());
        m.w = b.w - a.w, m.al = b.al - a.al;
        auto it = fr.reactions.find(object);
        m.f = it == fr.reactions.end() ? V3::Zero() : it->second.first;
        m.t = it == fr.reactions.end() ? V3::Zero() : it->second.second;
        m.axes = a.axes;
        return m;
    }
    // A force element's own force and torque on its first attachment, as
    // the solver applied it (none in results made without them).
    auto own = [&](SolverMotion m) {
        auto it = fr.reactions.find(object);
        m.f = it == fr.reactions.end() ? V3::Zero() : it->second.first;
        m.t = it == fr.reactions.end() ? V3::Zero() : it->second.second;
        return m;
    };
    if (const Spring* sp = OM_cast<Spring>(o)) {
        SolverMotion m;
        if (sp->attach_kind == 1) return own(solver_object_motion(fr, sp->attach[0], scale));
        V3 p1 = V3(sp->coords[0][0], sp->coords[0][1], sp->coords[0][2]) * scale;
        V3 p2 = V3(sp->coords[1][0], sp->coords[1][1], sp->coords[1][2]) * scale;
        SolverMotion a = solver_point_motion(fr, sp->attach[0], p1, scale), b = solver_point_motion(fr, sp->attach[1], p2, scale);
        m.x = b.x - a.x, m.v = b.v - a.v, m.a = b.a - a.a;
        m.r = m.w = m.al = V3::Zero();
        m.axes = b.axes;
        return own(m);
    }
    // The motion of a first attachment that is a joint, link or marker
    // (at rest at the origin otherwise).
    auto of = [&](tag_t first, bool joint) {
        TRX::OM::Object* fo = first ? TAG_ask_pointer_of_tag(first) : nullptr;
        if (joint ? OM_cast<Joint>(fo) != nullptr : (OM_cast<Link>(fo) || OM_cast<Marker>(fo)))
            return solver_object_motion(fr, first, scale);
        return solver_point_motion(fr, 0, V3::Zero(), scale);
    };
    if (const Force* fo = OM_cast<Force>(o)) {
        if (fo->torque) return own(of(fo->link[0], true));
        return own(solver_point_motion(fr, fo->link[0], KMC_point_scaled(fo->point[0], scale), scale));
    }
    if (const Bushing* bu = OM_cast<Bushing>(o)) {
        if (bu->subtype != 0) return own(of(bu->link[0], false));
        const V3 p = V3(bu->coords[0][0], bu->coords[0][1], bu->coords[0][2]) * scale;
        return own(solver_point_motion(fr, bu->link[0], p, scale));
    }
    if (const Contact* ct = OM_cast<Contact>(o)) return own(of(ct->link[0], false));
    ERROR_raise(__FILE__, __LINE__, KMC_ERR_no_results, "No results for the object");
}

}  // namespace

void KMC_link_transform(tag_t mech, tag_t link, int frame, double out[12]) {
    SolverResults r = solver_load(mech);
    if (frame < 0 || frame >= static_cast<int>(r.frames.size()))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_step_range, "Animation step is out of range");
    const double scale = solver_scale(mech);
    SolverBodies bodies;
    SolverFrame fr = solver_frame_view(r, frame, &bodies);
    M3 rot = M3::Identity();
    V3 shift = V3::Zero();
    auto it = fr.index.find(link);
    if (it != fr.index.end()) {
        rot = fr.s.q[static_cast<size_t>(it->second)].toRotationMatrix();
        V3 c = fr.body(link, scale).c;
        shift = fr.s.x[static_cast<size_t>(it->second)] - rot * c;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[4 * i + j] = rot(i, j);
        out[4 * i + 3] = shift(i) / scale;
    }
}

std::vector<double> KMC_object_results(tag_t mech, tag_t object, bool angular, int kind, int component,
                                       bool absolute) {
    const MotionObject* mo = OM_cast<MotionObject>(object ? TAG_ask_pointer_of_tag(object) : nullptr);
    if (!mo || mo->mech != mech || !(OM_cast<Link>(mo) || OM_cast<Marker>(mo) || OM_cast<Joint>(mo) ||
                                     OM_cast<Spring>(mo) || OM_cast<Force>(mo) || OM_cast<Bushing>(mo) ||
                                     (OM_cast<Contact>(mo) && !OM_cast<Contact>(mo)->planar)))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_no_results, "No results for the object");
    SolverResults r = solver_load(mech);
    const double scale = solver_scale(mech);
    const int units = PART_ask_units(TAG_ask_pointer_of_tag(mech)->OwningPart());
    static const int lin_kinds[4] = {0, 8, 9, 10}, ang_kinds[4] = {7, 24, 25, 13};
    double factor = KMC_unit_factor(angular ? ang_kinds[kind] : lin_kinds[kind], units);
    std::vector<double> out;
    SolverBodies bodies;
    for (int f = 0; f < static_cast<int>(r.frames.size()); ++f) {
        SolverFrame fr = solver_frame_view(r, f, &bodies);
        SolverMotion m = solver_object_motion(fr, object, scale);
        V3 v;
        switch (kind) {
            case 0: v = angular ? m.r : m.x; break;
            case 1: v = angular ? m.w : m.v; break;
            case 2: v = angular ? m.al : m.a; break;
            default: v = angular ? m.t : m.f; break;
        }
        if (!absolute) v = m.axes.transpose() * v;
        double value = component == 0 ? v.norm() : v(component - 1);
        out.push_back(value / factor);
    }
    return out;
}

// --- Results file ----------------------------------------------------------------------------------
//
//   ZYMOTION RESULTS 1
//   LINKS <n>            then n lines: LINK <persistent id> <name>
//   JOINTS <m>           then m lines: JOINT <persistent id> <name>
//   FRAMES <f> WIDTH <w>
//   FRAME <k> <time>     then the frame's w numbers, one per line (%.17g)
//   END

std::string KMC_results_text(tag_t mech) {
    SolverResults r = solver_load(mech);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << "ZYMOTION RESULTS 1\nLINKS " << r.links.size() << "\n";
    for (tag_t t : r.links) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        out << "LINK " << (o ? o->PersistentId() : 0) << " " << (o ? o->Name() : std::string("-")) << "\n";
    }
    out << "JOINTS " << r.joints.size() << "\n";
    for (tag_t t : r.joints) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        out << "JOINT " << (o ? o->PersistentId() : 0) << " " << (o ? o->Name() : std::string("-")) << "\n";
    }
    const size_t width = r.links.size() * solver_link_doubles + r.joints.size() * solver_joint_doubles;
    out << "FRAMES " << r.frames.size() << " WIDTH " << width << "\n";
    for (size_t f = 0; f < r.frames.size(); ++f) {
        out << "FRAME " << f << " " << r.times[f] << "\n";
        for (double d : r.frames[f]) out << d << "\n";
    }
    out << "END\n";
    return out.str();
}

bool KMC_read_results_text(tag_t mech, const std::string& text, std::string* error) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string word, line;
    auto fail = [&](const char* why) {
        *error = why;
        return false;
    };
    int version = 0;
    if (!(in >> word) || word != "ZYMOTION" || !(in >> word) || word != "RESULTS" || !(in >> version) || version != 1)
        return fail("not a results file");
    tag_t part = TAG_ask_pointer_of_tag(mech)->OwningPart();
    SolverResults r;
    for (int pass = 0; pass < 2; ++pass) {
        const char* head = pass == 0 ? "LINKS" : "JOINTS";
        const char* item = pass == 0 ? "LINK" : "JOINT";
        long count = -1;
        if (!(in >> word) || word != head || !(in >> count) || count < 0 || count > 100000) return fail("bad count");
        for (long i = 0; i < count; ++i) {
            uint64_t pid = 0;
            if (!(in >> word) || word != item || !(in >> pid)) return fail("bad object line");
            std::getline(in, line);
            tag_t t = solver_tag_of_pid(part, pid);
            if (!t) return fail("object not in the mechanism");
            (pass == 0 ? r.links : r.joints).push_back(t);
        }
    }
    long frames = -1, width = -1;
    if (!(in >> word) || word != "FRAMES" || !(in >> frames) || frames < 0 || frames > solver_max_frames ||
        !(in >> word) || word != "WIDTH" || !(in >> width))
        return fail("bad frame count");
    if (width != static_cast<long>(r.links.size() * solver_link_doubles + r.joints.size() * solver_joint_doubles))
        return fail("frame width disagrees with the objects");
    for (long f = 0; f < frames; ++f) {
        long index = -1;
        double time = 0;
        if (!(in >> word) || word != "FRAME" || !(in >> index) || index != f || !(in >> time) || !std::isfinite(time))
            return fail("bad frame line");
        std::vector<double> frame(static_cast<size_t>(width));
        for (double& d : frame)
            if (!(in >> d) || !std::isfinite(d)) return fail("truncated frame");
        r.times.push_back(time);
        r.frames.push_back(std::move(frame));
    }
    if (!(in >> word) || word != "END") return fail("missing end");
    solver_store(mech, r);
    return true;
}
