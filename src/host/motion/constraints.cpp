// The constraint equations of a mechanism and its degree-of-freedom counts.
//
// Each ungrounded link moves with a twist (v, w): the velocity of a point p
// of the link is v + w x p (p in metres, absolute axes).  Every joint,
// coupler, constraint and motion input contributes rows of the velocity
// form of its equations, linear in the twists of its two links (a side on
// ground has no columns):
//   point rows      (velocity of p on B - velocity of p on A) . n = 0:
//                   B gets (n, p x n), A the negative;
//   rotation rows   (w_B - w_A) . n = 0: B gets (0, n), A the negative.
// A joint's axes are the rows X, Y, Z of its first orientation (Z the
// joint's axis).  The rows by joint type (host types 0 to 7):
//   revolute     point x, y, z; rotation X, Y                    5
//   slider       point X, Y; rotation X, Y, Z                     5
//   cylindrical  point X, Y; rotation X, Y                        4
//   screw        point X, Y; rotation X, Y; point Z - ratio * rotation Z   5
//   universal    point x, y, z; rotation Z1 x Z2                  4
//   spherical    point x, y, z                                    3
//   planar       rotation X, Y; point Z                           3
//   fixed        point x, y, z; rotation x, y, z                  6
// A motion input adds the joint's own row (rotation Z for a revolute
// joint, point Z otherwise); a coupler its joints' rows by the factors of
// KMC_coupler_factors; a point-curve constraint point rows along two normals
// of the curve's tangent at the point; a curve-curve constraint the same at
// the second curve's point nearest the first curve's start; a
// point-on-surface constraint one point row along the face's normal.
//
// The solver's count is 6 per ungrounded link less the rank of the matrix
// of these rows, by column-pivoting QR (Eigen) with the relative threshold
// KMC_rank_threshold: a pivot below that fraction of the largest counts as
// zero.
#include <Eigen/Dense>

#include <cmath>
#include <map>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/kernel/surfaces.h"
#include "host/motion/geometry.h"
#include "host/motion/motion.h"
#include "host/part/part.h"

using namespace TRX::KMC;

namespace {

constexpr double KMC_rank_threshold = 1e-9;

using V3 = Eigen::Vector3d;

struct Rows {
    std::map<tag_t, int> column;  // ungrounded link -> first column
    std::vector<Eigen::VectorXd> rows;
    double scale = 1e-3;  // part length unit to metres

    int col_of(tag_t link) const {
        auto it = column.find(link);
        return it == column.end() ? -1 : it->second;
    }
    Eigen::VectorXd blank() const { return Eigen::VectorXd::Zero(static_cast<Eigen::Index>(column.size() * 6)); }
    void put(Eigen::VectorXd& r, tag_t link, const V3& lin, const V3& ang, double sign) const {
        int c = col_of(link);
        if (c < 0) return;
        r.segment<3>(c) += sign * lin;
        r.segment<3>(c + 3) += sign * ang;
    }
    Eigen::VectorXd point_row(tag_t a, tag_t b, const V3& p, const V3& n) const {
        Eigen::VectorXd r = blank();
        put(r, b, n, p.cross(n), 1), put(r, a, n, p.cross(n), -1);
        return r;
    }
    Eigen::VectorXd rot_row(tag_t a, tag_t b, const V3& n) const {
        Eigen::VectorXd r = blank();
        put(r, b, V3::Zero(), n, 1), put(r, a, V3::Zero(), n, -1);
        return r;
    }
};

void motion_normals(const V3& t, V3* n1, V3* n2) {
    V3 e = std::fabs(t.x()) < 0.9 ? V3::UnitX() : V3::UnitY();
    *n1 = t.cross(e).normalized();
    *n2 = t.cross(*n1).normalized();
}

// The joint's own free row (its motion coordinate).
Eigen::VectorXd motion_joint_row(const Rows& r, const Joint& j) {
    V3 ax[3];
    KMC_orientation_axes(j.orientation[0], ax);
    V3 p = KMC_point_scaled(j.origin[0], r.scale);
    if (j.host_type == 0) return r.rot_row(j.link[0], j.link[1], ax[2]);
    return r.point_row(j.link[0], j.link[1], p, ax[2]);
}

void motion_joint_rows(Rows& r, const Joint& j) {
    tag_t a = j.link[0], b = j.link[1];
    V3 p = KMC_point_scaled(j.origin[0], r.scale);
    V3 ax[3];
    KMC_orientation_axes(j.orientation[0], ax);
    const V3 e[3] = {V3::UnitX(), V3::UnitY(), V3::UnitZ()};
    auto points = [&] {
        for (const V3& n : e) r.rows.push_back(r.point_row(a, b, p, n));
    };
    switch (j.host_type) {
        case 0:
            points();
            r.rows.push_back(r.rot_row(a, b, ax[0])), r.rows.push_back(r.rot_row(a, b, ax[1]));
            break;
        case 1:
        case 2:
        case 3:
            r.rows.push_back(r.point_row(a, b, p, ax[0])), r.rows.push_back(r.point_row(a, b, p, ax[1]));
            r.rows.push_back(r.rot_row(a, b, ax[0])), r.rows.push_back(r.rot_row(a, b, ax[1]));
            if (j.host_type == 1) r.rows.push_back(r.rot_row(a, b, ax[2]));
            if (j.host_type == 3)
                r.rows.push_back(r.point_row(a, b, p, ax[2]) - j.ratio.si * r.rot_row(a, b, ax[2]));
            break;
        case 4: {
            points();
            V3 bx[3];
            KMC_orientation_axes(j.orientation[1], bx);
            V3 n = ax[2].cross(bx[2]);
            if (n.norm() < 1e-9) n = ax[2].cross(bx[0]);
            r.rows.push_back(r.rot_row(a, b, n));
            break;
        }
        case 5: points(); break;
        case 6:
            r.rows.push_back(r.rot_row(a, b, ax[0])), r.rows.push_back(r.rot_row(a, b, ax[1]));
            r.rows.push_back(r.point_row(a, b, p, ax[2]));
            break;
        case 7:
            points();
            for (const V3& n : e) r.rows.push_back(r.rot_row(a, b, n));
            break;
        default: break;
    }
}

// The tangent of a curve at its point nearest `p` (part units), and that point.
bool motion_tangent(tag_t curve, const V3& p_part, V3* tangent, V3* at) {
    if (!curve || !CURVE_has_kernel_curve(curve)) return false;
    KN::Curve c = CURVE_ask_kernel_curve(curve);
    double q[3] = {p_part.x(), p_part.y(), p_part.z()};
    KN::Closest cl = KN::closest_point(c, q);
    double d[6];
    KN::evaluate(c, cl.parameter, 1, d);
    V3 t(d[3], d[4], d[5]);
    if (t.norm() <= 0) return false;
    *tangent = t.normalized();
    *at = V3(d[0], d[1], d[2]);
    return true;
}

void motion_constraint_rows(Rows& r, const Joint& j) {
    tag_t a = j.link[0], b = j.link[1];
    if (j.subtype == KMC_pt_surf_subtype) {
        TOPO_entity face;
        V3 p = KMC_point_scaled(j.origin[0], 1.0);
        if (j.curves[0].empty() || !TOPO_ask_face(j.curves[0][0], &face)) return;
        double q[3] = {p.x(), p.y(), p.z()};
        KN::SurfacePoint sp = KN::face_closest_point(face.topology, face.index, q);
        double out[36];
        KN::face_evaluate(face.topology, face.index, sp.uv[0], sp.uv[1], 1, out);
        r.rows.push_back(r.point_row(a, b, p * r.scale, V3(out[9], out[10], out[11])));
        return;
    }
    V3 p, t, at;
    if (j.subtype == KMC_crv_crv_subtype) {
        if (j.curves[0].empty() || j.curves[1].empty() || !CURVE_has_kernel_curve(j.curves[0][0])) return;
        KN::Curve c = CURVE_ask_kernel_curve(j.curves[0][0]);
        double s[3];
        KN::evaluate(c, 0.0, 0, s);
        if (!motion_tangent(j.curves[1][0], V3(s[0], s[1], s[2]), &t, &at)) return;
    } else {
        p = KMC_point_scaled(j.origin[0], 1.0);
        if (j.curves[0].empty() || !motion_tangent(j.curves[0][0], p, &t, &at)) return;
    }
    V3 n1, n2;
    motion_normals(t, &n1, &n2);
    r.rows.push_back(r.point_row(a, b, at * r.scale, n1)), r.rows.push_back(r.point_row(a, b, at * r.scale, n2));
}

bool motion_is_constraint(const Joint& j) {
    return j.subtype == KMC_crv_crv_subtype || j.subtype == KMC_pt_surf_subtype ||
           (j.subtype >= KMC_pt_crv_subtypes[0] && j.subtype <= KMC_pt_crv_subtypes[2]);
}

bool motion_is_driven(const Joint& j) { return j.driver_type >= 1 && j.driver_type <= 3; }

std::vector<tag_t> motion_free_links(tag_t mech) {
    std::vector<tag_t> out;
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_link_type))
        if (!static_cast<Link*>(TAG_ask_pointer_of_tag(t))->grounded) out.push_back(t);
    return out;
}

// A side's link as the equations see it: ground for none or a grounded link.
tag_t motion_side(tag_t link) {
    Link* l = OM_cast<Link>(link ? TAG_ask_pointer_of_tag(link) : nullptr);
    return l && !l->grounded ? link : 0;
}

}  // namespace

int KMC_joint_constraint_count(int host_type) {
    static const int counts[8] = {5, 5, 4, 5, 4, 3, 3, 6};
    return host_type >= 0 && host_type < 8 ? counts[host_type] : 0;
}

bool KMC_coupler_factors(const Coupler& c, double k[2]) {
    const Joint* j[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        TRX::OM::Object* o = c.joint[i] ? TAG_ask_pointer_of_tag(c.joint[i]) : nullptr;
        j[i] = OM_cast<Joint>(o);
        if (!j[i]) return false;
    }
    const double ratio = c.ratio.si != 0 ? c.ratio.si : 1.0;
    V3 o[2], z[2];
    for (int i = 0; i < 2; ++i) {
        V3 ax[3];
        KMC_orientation_axes(j[i]->orientation[0], ax);
        o[i] = KMC_point_scaled(j[i]->origin[0], 1.0), z[i] = ax[2];
    }
    double xyz[3] = {0, 0, 0};
    const bool contact = KMC_point_coords(c.contact_point, xyz);
    const V3 p(xyz[0], xyz[1], xyz[2]);
    // The sign of a product, or `otherwise` when it is too small to tell.
    auto sign = [](double v, double size, double otherwise) {
        return std::fabs(v) > 1e-9 * size ? (v > 0 ? 1.0 : -1.0) : otherwise;
    };
    const bool turns[2] = {j[0]->host_type == 0, j[1]->host_type == 0};
    if (c.kind == 17 && turns[0] && turns[1]) {
        double sigma = -(ratio > 0 ? 1.0 : -1.0) * sign(z[0].dot(z[1]), 1.0, 1.0);
        if (contact) {
            const V3 t1 = z[0].cross(p - o[0]), t2 = z[1].cross(p - o[1]);
            sigma = sign(t1.dot(t2), t1.norm() * t2.norm(), sigma);
        }
        k[0] = sigma * std::fabs(ratio), k[1] = -1.0;
        return true;
    }
    if (c.kind == 19 && turns[0] != turns[1]) {
        const int pinion = turns[0] ? 0 : 1, rack = 1 - pinion;
        double sigma = ratio > 0 ? 1.0 : -1.0;
        if (contact) {
            const V3 t = z[pinion].cross(p - o[pinion]);
            sigma = sign(t.dot(z[rack]), t.norm(), sigma);
        }
        // A radius kept as given (the numbered entries') is in part units.
        const double metres = c.ratio.kind == 0 ? 1.0 : KMC_unit_factor(0, PART_ask_units(c.OwningPart()));
        k[rack] = 1.0, k[pinion] = -sigma * std::fabs(ratio) * metres;
        return true;
    }
    k[0] = ratio, k[1] = -1.0;
    return true;
}

int KMC_calculate_gruebler(tag_t mech) {
    int count = 6 * static_cast<int>(motion_free_links(mech).size());
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_joint_type)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (OM_cast<Coupler>(o)) {
            count -= 1;
            continue;
        }
        const Joint& j = *OM_cast<Joint>(o);
        if (j.subtype == KMC_pt_surf_subtype) count -= 1;
        else if (motion_is_constraint(j)) count -= 2;
        else count -= KMC_joint_constraint_count(j.host_type);
        if (motion_is_driven(j)) count -= 1;
    }
    return count;
}

int KMC_calculate_dof(tag_t mech) {
    Rows r;
    std::vector<tag_t> links = motion_free_links(mech);
    for (size_t i = 0; i < links.size(); ++i) r.column[links[i]] = static_cast<int>(6 * i);
    if (TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech)) r.scale = KMC_unit_factor(0, PART_ask_units(m->OwningPart()));
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_joint_type)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (Coupler* c = OM_cast<Coupler>(o)) {
            Joint* j1 = OM_cast<Joint>(TAG_ask_pointer_of_tag(c->joint[0]));
            Joint* j2 = OM_cast<Joint>(TAG_ask_pointer_of_tag(c->joint[1]));
            if (!j1 || !j2) continue;
            Joint s1 = *j1, s2 = *j2;
            s1.link[0] = motion_side(s1.link[0]), s1.link[1] = motion_side(s1.link[1]);
            s2.link[0] = motion_side(s2.link[0]), s2.link[1] = motion_side(s2.link[1]);
            double k[2];
            KMC_coupler_factors(*c, k);
            r.rows.push_back(k[0] * motion_joint_row(r, s1) + k[1] * motion_joint_row(r, s2));
            continue;
        }
        Joint j = *OM_cast<Joint>(o);
        j.link[0] = motion_side(j.link[0]), j.link[1] = motion_side(j.link[1]);
        if (motion_is_constraint(j)) motion_constraint_rows(r, j);
        else motion_joint_rows(r, j);
        if (motion_is_driven(j)) r.rows.push_back(motion_joint_row(r, j));
    }
    const Eigen::Index cols = static_cast<Eigen::Index>(links.size() * 6);
    if (cols == 0 || r.rows.empty()) return static_cast<int>(cols);
    Eigen::MatrixXd jac(static_cast<Eigen::Index>(r.rows.size()), cols);
    for (size_t i = 0; i < r.rows.size(); ++i) jac.row(static_cast<Eigen::Index>(i)) = r.rows[i].transpose();
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(jac);
    qr.setThreshold(KMC_rank_threshold);
    return static_cast<int>(cols - qr.rank());
}
