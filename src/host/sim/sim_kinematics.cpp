// Kinematics of a machine definition (sim.h), with Eigen.
//
// Forward: a component's frame is its parent's times its placement times the
// motion of its axis, every axis given in the machine's frame at the home
// pose (a product of exponentials), so the frame of a junction, the tool tip
// and the tool axis follow from the axis positions.
//
// Inverse, in closed form: the rotary axes between the tool and the ZCS
// junction (none, one, or two on table, head or one of each) turn the tool
// axis onto the wanted one: with the head axes h1..hn and the table axes
// t1..tm (from the machine's base outwards), R(hn)^-1..R(h1)^-1 R(t1)..R(tm)
// w = z, where w is the wanted axis and z the tool's axis, both at home.  Two
// rotations of one vector onto another is the two-angle problem, solved
// exactly (up to two solutions); one is the one-angle problem.  With the
// angles fixed the tool tip is affine in the three linear axes, which a 3x3
// solve gives exactly.
#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <cmath>
#include <limits>

#include "host/error/error.h"
#include "host/sim/sim.h"

namespace {

using Eigen::Isometry3d;
using Eigen::Matrix3d;
using Eigen::Vector3d;

constexpr double kDeg = M_PI / 180.0;

Isometry3d iso(const SIM_frame_s& f) {
    Isometry3d t = Isometry3d::Identity();
    Matrix3d r;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) r(c, row) = f.m[row * 3 + c];  // axes are the rows of m, the columns of r
    t.linear() = r;
    t.translation() = Vector3d(f.origin[0], f.origin[1], f.origin[2]);
    return t;
}

Vector3d vec(const std::array<double, 3>& a) { return Vector3d(a[0], a[1], a[2]); }

Isometry3d motion(const SIM_axis_s& a, double value) {
    Isometry3d t = Isometry3d::Identity();
    if (!a.rotary) {
        t.translation() = vec(a.direction) * value;
        return t;
    }
    Vector3d p = vec(a.point), k = vec(a.direction);
    // Quarter turns are exact: an axis at 90 degrees turns its frames exactly.
    double c, s;
    double quarters = value / 90.0;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e15) {
        static const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        int q = static_cast<int>(std::fmod(quarters, 4.0));
        if (q < 0) q += 4;
        c = kCos[q];
        s = kSin[q];
    } else {
        c = std::cos(value * kDeg);
        s = std::sin(value * kDeg);
    }
    Matrix3d cross;
    cross << 0, -k(2), k(1), k(2), 0, -k(0), -k(1), k(0), 0;
    t.linear() = c * Matrix3d::Identity() + s * cross + (1 - c) * k * k.transpose();
    t.translation() = p - t.linear() * p;
    return t;
}

Isometry3d component_frame(const SIM_machine_def_s& def, int c, const std::vector<double>& q) {
    Isometry3d t = Isometry3d::Identity();
    // From the component up to the root, each step on the left.
    for (int k = c; k >= 0; k = def.components[k].parent) {
        const SIM_component_s& comp = def.components[k];
        Isometry3d local = comp.mounted ? iso(comp.placement) : Isometry3d::Identity();
        if (comp.axis >= 0) local = local * motion(def.axes[comp.axis], q[comp.axis]);
        t = local * t;
    }
    return t;
}

Isometry3d junction_iso(const SIM_machine_def_s& def, int j, const std::vector<double>& q) {
    return component_frame(def, def.junctions[j].component, q) * iso(def.junctions[j].frame);
}

int junction_or_raise(const SIM_machine_def_s& def, const std::string& name) {
    int j = def.find_junction(name);
    if (j < 0) ERROR_raise("sim_kinematics", __LINE__, SIM_ERR_unknown_junction, "Junction %s does not exist", name.c_str());
    return j;
}

// The tool's junction and tip offset.
void tool_of(const SIM_machine_def_s& def, int* junction, Vector3d* offset) {
    *offset = Vector3d::Zero();
    int m = def.active_tool.empty() ? -1 : def.find_mounted_tool(def.active_tool);
    if (m >= 0) {
        *junction = junction_or_raise(def, def.mounted_tools[m].junction);
        int t = def.find_tool(def.mounted_tools[m].tool);
        if (t >= 0) *offset = vec(def.tools[t].offset);
        return;
    }
    *junction = junction_or_raise(def, def.spindle);
}

void forward(const SIM_machine_def_s& def, int zcs, const std::vector<double>& q, Vector3d* point, Vector3d* axis) {
    int tj;
    Vector3d offset;
    tool_of(def, &tj, &offset);
    Isometry3d tool = junction_iso(def, tj, q);
    Isometry3d inv = junction_iso(def, zcs, q).inverse();
    *point = inv * (tool * offset);
    *axis = inv.linear() * tool.linear().col(2);
}

// The axes of the chain from the root to component c, root first.
std::vector<int> chain_axes(const SIM_machine_def_s& def, int c) {
    std::vector<int> out;
    for (int k = c; k >= 0; k = def.components[k].parent)
        if (def.components[k].axis >= 0) out.insert(out.begin(), def.components[k].axis);
    return out;
}

bool contains(const std::vector<int>& v, int x) {
    for (int y : v)
        if (y == x) return true;
    return false;
}

// The angle (radians) that turns p about unit w onto q, both taken in the
// plane normal to w; `fallback` where p or q lies along w.
double one_angle(const Vector3d& w, const Vector3d& p, const Vector3d& q, double fallback) {
    Vector3d pp = p - w * w.dot(p), qq = q - w * w.dot(q);
    if (pp.norm() < 1e-12 || qq.norm() < 1e-12) return fallback;
    return std::atan2(w.dot(pp.cross(qq)), pp.dot(qq));
}

[[noreturn]] void unreachable(const char* why) {
    ERROR_raise("sim_kinematics", __LINE__, SIM_ERR_unreachable, "The pose cannot be reached: %s", why);
}

// The axes between the tool's junction `tj` and the ZCS junction: of the
// head's chain (`head`) and of the table's (`table`), each from the base
// outwards.  Axes in both chains move tool and part together: they play no part.
void moving_axes(const SIM_machine_def_s& def, int tj, int zcs, std::vector<int>* head, std::vector<int>* table) {
    std::vector<int> hc = chain_axes(def, def.junctions[tj].component);
    std::vector<int> tc = chain_axes(def, def.junctions[zcs].component);
    for (int a : hc)
        if (!contains(tc, a)) head->push_back(a);
    for (int a : tc)
        if (!contains(hc, a)) table->push_back(a);
}

// The tip as an affine map of the three linear axes with the other axes as in
// `q`: the tip at zero on them in `p0`, the map's matrix factored.
Eigen::FullPivLU<Matrix3d> linear_map(const SIM_machine_def_s& def, int zcs, std::vector<double> q,
                                      const std::vector<int>& linear, Vector3d* p0) {
    for (int a : linear) q[a] = 0.0;
    Vector3d ignored;
    forward(def, zcs, q, p0, &ignored);
    Matrix3d m;
    for (int i = 0; i < 3; ++i) {
        std::vector<double> qi = q;
        qi[linear[i]] = 1.0;
        Vector3d pi;
        forward(def, zcs, qi, &pi, &ignored);
        m.col(i) = pi - *p0;
    }
    Eigen::FullPivLU<Matrix3d> lu(m);
    if (lu.rank() < 3) unreachable("the linear axes do not span space");
    return lu;
}

void check_travel(const SIM_axis_s& a, double x) {
    if (x < a.lower - 1e-9 || x > a.upper + 1e-9)
        ERROR_raise("sim_kinematics", __LINE__, SIM_ERR_limit, "Axis %s would go to %g, beyond [%g, %g]", a.name.c_str(), x,
                    a.lower, a.upper);
}

}  // namespace

SIM_frame_s SIM_junction_frame(const SIM_machine_def_s& def, int junction, const std::vector<double>& position) {
    Isometry3d t = junction_iso(def, junction, position);
    SIM_frame_s f;
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = t.translation()(i);
        for (int row = 0; row < 3; ++row) f.m[row * 3 + i] = t.linear()(i, row);
    }
    return f;
}

void SIM_forward(const SIM_machine_def_s& def, const std::string& zcs, const std::vector<double>& position,
                 double point[3], double axis[3]) {
    Vector3d p, a;
    forward(def, junction_or_raise(def, zcs), position, &p, &a);
    for (int i = 0; i < 3; ++i) {
        point[i] = p(i);
        axis[i] = a(i);
    }
}

bool SIM_rotary_target(double angle, double current, int mode, bool allow_reversal, double lower, double upper,
                       double* out) {
    const double eps = 1e-9;
    if (!std::isfinite(angle) || !std::isfinite(current)) return false;
    double k_lo = std::ceil((lower - eps - angle) / 360.0), k_hi = std::floor((upper + eps - angle) / 360.0);
    if (k_lo > k_hi) return false;
    auto at = [&](double k) {
        *out = angle + 360.0 * k;
        return true;
    };
    double up = std::ceil((current - eps - angle) / 360.0);     // first reached turning positive
    double down = std::floor((current + eps - angle) / 360.0);  // first reached turning negative
    if (mode == 1 || mode == 2) {
        bool positive = mode == 1;
        double k = positive ? std::max(up, k_lo) : std::min(down, k_hi);
        if (k >= k_lo && k <= k_hi) return at(k);
        if (!allow_reversal) return false;
        k = positive ? std::min(down, k_hi) : std::max(up, k_lo);
        return k >= k_lo && k <= k_hi ? at(k) : false;
    }
    double k = std::round((current - angle) / 360.0);
    return at(std::min(std::max(k, k_lo), k_hi));
}

std::vector<double> SIM_inverse(const SIM_machine_def_s& def, const std::string& zcs_name, const double point[3],
                                const double axis[3], const std::vector<double>& current,
                                const std::vector<int>& rot_dir_mode, const std::vector<char>& allow_reversal) {
    int zcs = junction_or_raise(def, zcs_name);
    Vector3d target(point[0], point[1], point[2]), v(axis[0], axis[1], axis[2]);
    if (!target.allFinite() || !v.allFinite() || v.norm() < 1e-12) unreachable("a bad point or tool axis");
    v.normalize();
    int tj;
    Vector3d offset;
    tool_of(def, &tj, &offset);
    std::vector<int> h, t, linear;
    moving_axes(def, tj, zcs, &h, &t);
    // The rotary sequence and its signs (see the top of this file).
    std::vector<std::pair<int, double>> rot;
    for (auto it = h.rbegin(); it != h.rend(); ++it) {
        if (def.axes[*it].rotary)
            rot.emplace_back(*it, -1.0);
        else
            linear.push_back(*it);
    }
    for (int a : t) {
        if (def.axes[a].rotary)
            rot.emplace_back(a, 1.0);
        else
            linear.push_back(a);
    }
    if (linear.size() != 3 || rot.size() > 2) unreachable("the machine is not one of three linear and up to two rotary axes");

    std::vector<double> home(def.axes.size(), 0.0);
    Vector3d w = junction_iso(def, zcs, home).linear() * v;     // wanted axis, at home
    Vector3d z = junction_iso(def, tj, home).linear().col(2);   // tool axis, at home
    // Candidate angle sets (degrees) for the rotary axes in `rot`.
    std::vector<std::vector<double>> candidates;
    auto cur = [&](size_t i) { return rot[i].second * current[rot[i].first] * kDeg; };  // as phi
    if (rot.empty()) {
        if ((w - z).norm() > 1e-9) unreachable("the tool axis is fixed on this machine");
        candidates.emplace_back();
    } else if (rot.size() == 1) {
        Vector3d k = vec(def.axes[rot[0].first].direction);
        if (std::fabs(k.dot(w) - k.dot(z)) > 1e-9) unreachable("the rotary axis cannot turn the tool onto that axis");
        double phi = one_angle(k, w, z, cur(0));
        candidates.push_back({rot[0].second * phi / kDeg});
    } else {
        Vector3d k1 = vec(def.axes[rot[0].first].direction), k2 = vec(def.axes[rot[1].first].direction);
        double c12 = k1.dot(k2);
        Vector3d n = k1.cross(k2);
        if (n.norm() < 1e-9) unreachable("the rotary axes are parallel");
        // exp(k1 phi1) exp(k2 phi2) w = z: the middle vector y = exp(k2 phi2) w.
        double den = c12 * c12 - 1.0;
        double alpha = (c12 * k2.dot(w) - k1.dot(z)) / den;
        double beta = (c12 * k1.dot(z) - k2.dot(w)) / den;
        double g2 = (w.squaredNorm() - alpha * alpha - beta * beta - 2 * alpha * beta * c12) / n.squaredNorm();
        if (g2 < -1e-9) unreachable("the rotary axes cannot turn the tool onto that axis");
        double g = std::sqrt(std::max(g2, 0.0));
        for (double sign : {1.0, -1.0}) {
            Vector3d y = alpha * k1 + beta * k2 + sign * g * n;
            double phi2 = one_angle(k2, w, y, cur(1));
            double phi1 = one_angle(k1, y, z, cur(0));
            candidates.push_back({rot[0].second * phi1 / kDeg, rot[1].second * phi2 / kDeg});
            if (g == 0.0) break;
        }
    }
    // The candidate nearest the current angles that the limits and modes allow.
    std::vector<double> best;
    double best_cost = std::numeric_limits<double>::infinity();
    for (const std::vector<double>& c : candidates) {
        std::vector<double> q = current;
        double cost = 0;
        bool ok = true;
        for (size_t i = 0; i < rot.size() && ok; ++i) {
            const SIM_axis_s& a = def.axes[rot[i].first];
            double reached;
            ok = SIM_rotary_target(c[i], current[rot[i].first], rot_dir_mode[rot[i].first],
                                   allow_reversal[rot[i].first] != 0, a.lower, a.upper, &reached);
            q[rot[i].first] = reached;
            cost += std::fabs(reached - current[rot[i].first]);
        }
        if (ok && cost < best_cost) {
            best_cost = cost;
            best = q;
        }
    }
    if (best.empty())
        ERROR_raise("sim_kinematics", __LINE__, SIM_ERR_limit, "The tool axis needs a rotary axis beyond its limits");
    // The tip is affine in the linear axes.
    for (int a : linear) best[a] = 0.0;
    Vector3d p0;
    Eigen::FullPivLU<Matrix3d> lu = linear_map(def, zcs, best, linear, &p0);
    Vector3d x = lu.solve(target - p0);
    for (int i = 0; i < 3; ++i) {
        check_travel(def.axes[linear[i]], x(i));
        best[linear[i]] = x(i);
    }
    return best;
}

void SIM_check_sweep(const SIM_machine_def_s& def, const std::string& zcs_name, const std::vector<double>& end,
                     const SIM_sweep_s& sweep) {
    if (!(sweep.angle > 0) || !(sweep.radius > 0)) return;
    int zcs = junction_or_raise(def, zcs_name);
    int tj;
    Vector3d offset;
    tool_of(def, &tj, &offset);
    std::vector<int> h, t, linear;
    moving_axes(def, tj, zcs, &h, &t);
    for (int a : h)
        if (!def.axes[a].rotary) linear.push_back(a);
    for (int a : t)
        if (!def.axes[a].rotary) linear.push_back(a);
    if (linear.size() != 3) unreachable("the machine is not one of three linear and up to two rotary axes");
    // With the rotary axes as they end, each linear axis is affine in the tip:
    // along the sweep a_i(phi) = a_i(end) + f(phi) - f(angle), where
    // f(phi) = P cos(phi) + Q sin(phi) + H phi.
    Vector3d p0;
    Matrix3d inverse = linear_map(def, zcs, end, linear, &p0).inverse();
    Vector3d u(sweep.u[0], sweep.u[1], sweep.u[2]), v(sweep.v[0], sweep.v[1], sweep.v[2]),
        n(sweep.n[0], sweep.n[1], sweep.n[2]);
    for (int i = 0; i < 3; ++i) {
        Eigen::RowVector3d row = inverse.row(i);
        double P = sweep.radius * row.dot(u), Q = sweep.radius * row.dot(v), H = sweep.rise / sweep.angle * row.dot(n);
        double R = std::hypot(P, Q);
        if (!(R > 1e-12) || std::fabs(H) >= R) continue;  // monotonic: its extremes are the ends
        auto f = [&](double phi) { return P * std::cos(phi) + Q * std::sin(phi) + H * phi; };
        // f'(phi) = 0: R cos(phi + beta) = -H.  Along repeated turns the values
        // drift by 2 pi H a turn, so the first and last of each root suffice.
        double beta = std::atan2(P, Q), a = std::acos(-H / R);
        for (double root : {a - beta, -a - beta}) {
            double first = root - 2 * M_PI * std::floor(root / (2 * M_PI));
            if (first <= 0) first += 2 * M_PI;
            double last = first + 2 * M_PI * std::floor((sweep.angle - first) / (2 * M_PI));
            for (double phi : {first, last})
                if (phi > 0 && phi < sweep.angle) check_travel(def.axes[linear[i]], end[linear[i]] + f(phi) - f(sweep.angle));
        }
    }
}
