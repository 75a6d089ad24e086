// Zones of a part, their storage, the boxes of part occurrences and the
// tests of occurrences against zones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fltr/fltr.h"
#include "host/fltr/fltr_internal.h"
#include "host/kernel/topology.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

namespace TRX {

class ZONE_zone : public OM::Object {
    TRX_OM_CLASS(ZONE_zone, OM::Object)
public:
    int EntityType() const override { return ZONE_type; }
    std::string name;
    bool is_box = true;
    // Box: corners and orientation (rows are the axes).  Plane: the point
    // in corner1 and the unit normal in corner2.
    double corner1[3] = {0, 0, 0};
    double corner2[3] = {0, 0, 0};
    double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

}  // namespace TRX

using TRX::ZONE_zone;

namespace {

constexpr int kZonePayloadVersion = 1;

ZONE_zone* zone_of(tag_t tag) {
    ZONE_zone* z = OM_cast<ZONE_zone>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
    if (!z) ERROR_raise("zone", __LINE__, FLTR_ERR_no_zone, "Tag %u is not a zone", tag);
    return z;
}

bool zone_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

void zone_check_box(const double c1[3], const double c2[3], const double orientation[9]) {
    if (!zone_finite(c1, 3) || !zone_finite(c2, 3))
        ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone corner is not finite");
    if (!MTX3_is_ortho_normal(orientation))
        ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone orientation must be orthonormal");
}

// The unit normal, or an error for a zero or non-finite one.
void zone_unit_normal(const double point[3], const double normal[3], double out[3]) {
    if (!zone_finite(point, 3) || !zone_finite(normal, 3))
        ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone point or normal is not finite");
    const double len = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(len > 1e-12) || !std::isfinite(len))
        ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone normal must not be zero");
    for (int k = 0; k < 3; ++k) out[k] = normal[k] / len;
}

double zone_unit_factor(tag_t part) {
    fltr_check_part(part);
    return PART_ask_units(part) == 1 ? 0.0254 : 0.001;  // 1: English (inches)
}

void zone_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& z = static_cast<const ZONE_zone&>(o);
    out.PutI32(kZonePayloadVersion);
    out.PutString(z.name);
    out.PutBool(z.is_box);
    for (double v : z.corner1) out.PutF64(v);
    for (double v : z.corner2) out.PutF64(v);
    for (double v : z.orientation) out.PutF64(v);
}

std::unique_ptr<TRX::OM::Object> zone_read(PART_STORE::Reader& in) {
    std::unique_ptr<ZONE_zone> z(new ZONE_zone);
    int v = in.GetI32();
    if (v < 1) throw std::runtime_error("bad zone payload version");
    if (v > kZonePayloadVersion) throw PART_STORE::Refused{641014};
    z->name = in.GetString();
    z->is_box = in.GetBool();
    for (double& x : z->corner1) x = in.GetF64();
    for (double& x : z->corner2) x = in.GetF64();
    for (double& x : z->orientation) x = in.GetF64();
    return z;
}

const bool zone_registered = [] {
    PART_STORE::RegisterClass("ZONE_zone", zone_write, zone_read);
    return true;
}();

bool zone_same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

ZONE_zone* zone_make(tag_t part, const std::string& name) {
    fltr_check_part(part);
    fltr_check_name(name);
    return OM_create<ZONE_zone>(part);
}

// --- Boxes of occurrences ---------------------------------------------------------------

constexpr double kZoneEmpty = 1e19;

void zone_empty(double e[6]) {
    for (int k = 0; k < 3; ++k) {
        e[k] = kZoneEmpty;
        e[3 + k] = -kZoneEmpty;
    }
}

bool zone_is_empty(const double e[6]) { return e[0] > e[3]; }

void zone_unite(double e[6], const double b[6]) {
    for (int k = 0; k < 3; ++k) {
        e[k] = std::min(e[k], b[k]);
        e[3 + k] = std::max(e[3 + k], b[3 + k]);
    }
}

// The bodies of a part occurrence's part that count for its box.
std::vector<const TRX::SolidBody*> zone_bodies_of_occ(tag_t occ) {
    std::vector<const TRX::SolidBody*> out;
    tag_t part = OCC_ask_part_of_part_occ(occ);
    if (!part) return out;
    auto add = [&](tag_t t) {
        const auto* b = OM_cast<TRX::SolidBody>(t ? TAG_ask_pointer_of_tag(t) : nullptr);
        if (b && !b->shape.IsNull()) out.push_back(b);
    };
    if (tag_t rs = OCC_ask_ref_set_used(occ)) {
        tag_t* members = nullptr;
        int n = REFSET_ask_members(rs, &members);
        for (int i = 0; i < n; ++i) add(members[i]);
        SM_free(members);
    } else {
        for (tag_t t : OM_ask_part_objects(part)) add(t);
    }
    return out;
}

}  // namespace

// --- Shared checks ----------------------------------------------------------------------

void fltr_check_part(tag_t part) {
    if (!OM_cast<TRX::Part>(part ? TAG_ask_pointer_of_tag(part) : nullptr))
        ERROR_raise("zone", __LINE__, FLTR_ERR_no_part, "Tag %u is not a part", part);
}

void fltr_check_name(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(FLTR_max_name))
        ERROR_raise("zone", __LINE__, FLTR_ERR_no_name, "a name must have 1 to 30 characters");
}

bool fltr_same_name(const std::string& a, const std::string& b) { return zone_same_name(a, b); }

void fltr_check_part_occ(tag_t occ) {
    if (!OCC_is_part_occurrence(occ))
        ERROR_raise("zone", __LINE__, FLTR_ERR_no_object, "Tag %u is not a part occurrence", occ);
}

TRX::OM::ClassId ZONE_class_id() { return ZONE_zone::ThisClassId(); }
bool ZONE_is_zone(tag_t tag) { return OM_cast<ZONE_zone>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr) != nullptr; }

// --- Units ------------------------------------------------------------------------------

double ZONE_part_units_to_meters(tag_t part, double value) { return value * zone_unit_factor(part); }

void ZONE_part_units_to_meters_x3(tag_t part, const double in[3], double out[3]) {
    const double f = zone_unit_factor(part);
    for (int k = 0; k < 3; ++k) out[k] = in[k] * f;
}

void ZONE_meters_to_part_units_x3(tag_t part, const double in[3], double out[3]) {
    const double f = zone_unit_factor(part);
    for (int k = 0; k < 3; ++k) out[k] = in[k] / f;
}

// --- Zones ------------------------------------------------------------------------------

tag_t ZONE_create_box_zone(tag_t part, const std::string& name, const double corner1[3], const double corner2[3],
                           const double orientation[9]) {
    fltr_check_part(part);
    fltr_check_name(name);
    zone_check_box(corner1, corner2, orientation);
    ZONE_zone* z = zone_make(part, name);
    z->name = name;
    z->is_box = true;
    std::memcpy(z->corner1, corner1, sizeof z->corner1);
    std::memcpy(z->corner2, corner2, sizeof z->corner2);
    std::memcpy(z->orientation, orientation, sizeof z->orientation);
    return z->Tag();
}

tag_t ZONE_create_plane_zone(tag_t part, const std::string& name, const double point[3], const double normal[3]) {
    fltr_check_part(part);
    fltr_check_name(name);
    double n[3];
    zone_unit_normal(point, normal, n);
    ZONE_zone* z = zone_make(part, name);
    z->name = name;
    z->is_box = false;
    std::memcpy(z->corner1, point, sizeof z->corner1);
    std::memcpy(z->corner2, n, sizeof z->corner2);
    return z->Tag();
}

bool ZONE_is_box_zone(tag_t zone) { return zone_of(zone)->is_box; }

void ZONE_ask_box_zone(tag_t zone, double corner1[3], double corner2[3], double orientation[9]) {
    const ZONE_zone* z = zone_of(zone);
    if (!z->is_box) ERROR_raise("zone", __LINE__, FLTR_ERR_no_zone, "Zone %u is not a box zone", zone);
    std::memcpy(corner1, z->corner1, sizeof z->corner1);
    std::memcpy(corner2, z->corner2, sizeof z->corner2);
    std::memcpy(orientation, z->orientation, sizeof z->orientation);
}

void ZONE_ask_plane_zone(tag_t zone, double point[3], double normal[3]) {
    const ZONE_zone* z = zone_of(zone);
    if (z->is_box) ERROR_raise("zone", __LINE__, FLTR_ERR_no_zone, "Zone %u is not a plane zone", zone);
    std::memcpy(point, z->corner1, sizeof z->corner1);
    std::memcpy(normal, z->corner2, sizeof z->corner2);
}

std::string ZONE_ask_name_of_zone(tag_t zone) { return zone_of(zone)->name; }

void ZONE_modify_box_zone(tag_t zone, const double corner1[3], const double corner2[3], const double orientation[9]) {
    ZONE_zone* z = zone_of(zone);
    if (!z->is_box) ERROR_raise("zone", __LINE__, FLTR_ERR_no_zone, "Zone %u is not a box zone", zone);
    zone_check_box(corner1, corner2, orientation);
    OM_note_modify(z);
    std::memcpy(z->corner1, corner1, sizeof z->corner1);
    std::memcpy(z->corner2, corner2, sizeof z->corner2);
    std::memcpy(z->orientation, orientation, sizeof z->orientation);
}

void ZONE_modify_plane_zone(tag_t zone, const double point[3], const double normal[3]) {
    ZONE_zone* z = zone_of(zone);
    if (z->is_box) ERROR_raise("zone", __LINE__, FLTR_ERR_no_zone, "Zone %u is not a plane zone", zone);
    double n[3];
    zone_unit_normal(point, normal, n);
    OM_note_modify(z);
    std::memcpy(z->corner1, point, sizeof z->corner1);
    std::memcpy(z->corner2, n, sizeof z->corner2);
}

void ZONE_rename_zone(tag_t zone, const std::string& name) {
    ZONE_zone* z = zone_of(zone);
    fltr_check_name(name);
    OM_note_modify(z);
    z->name = name;
}

bool ZONE_name_exists(tag_t part, const std::string& name) {
    fltr_check_part(part);
    return OM_find_in_part<ZONE_zone>(part, [&](const ZONE_zone& z) { return zone_same_name(z.name, name); }) !=
           nullptr;
}

// --- Automatic zones --------------------------------------------------------------------

namespace {

std::vector<std::string> zone_auto_names(const int* divisions, int count, const std::string& prefix) {
    std::vector<std::string> names;
    if (count == 3) {
        for (int i = 1; i <= divisions[0]; ++i)
            for (int j = 1; j <= divisions[1]; ++j)
                for (int k = 1; k <= divisions[2]; ++k)
                    names.push_back(prefix + "_" + std::to_string(i) + "_" + std::to_string(j) + "_" +
                                    std::to_string(k));
    } else {
        for (int i = 1; i <= divisions[0]; ++i) names.push_back(prefix + "_" + std::to_string(i));
    }
    return names;
}

void zone_check_divisions(const int* divisions, int count) {
    if (!divisions) ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "no divisions given");
    long long cells = 1;
    for (int i = 0; i < count; ++i) {
        if (divisions[i] < 1 || divisions[i] > 1000)
            ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a division count must be 1 to 1000");
        cells *= divisions[i];
    }
    if (cells > 100000) ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "too many automatic zones");
}

tag_t* zone_copy_out(const std::vector<tag_t>& made) {
    auto* out = static_cast<tag_t*>(SM_alloc(std::max<size_t>(1, made.size()) * sizeof(tag_t)));
    std::copy(made.begin(), made.end(), out);
    return out;
}

// The box of the part's assembly in meters; false when it has none.
bool zone_assembly_box(tag_t part, double e[6]) {
    zone_empty(e);
    tag_t root = ASSY_ask_root_occurrence(part);
    if (root) BBOX_union_tree_extents(root, e);
    if (zone_is_empty(e)) return false;
    for (int k = 0; k < 6; ++k) e[k] = ZONE_part_units_to_meters(part, e[k]);
    return true;
}

}  // namespace

bool ZONE_ask_auto_name_clash(tag_t part, const int* divisions, int division_count, const std::string& prefix) {
    fltr_check_part(part);
    zone_check_divisions(divisions, division_count);
    std::vector<std::string> names = zone_auto_names(divisions, division_count, prefix);
    for (const std::string& n : names) fltr_check_name(n);
    for (tag_t t : OM_ask_part_objects(part))
        if (const ZONE_zone* z = OM_cast<ZONE_zone>(TAG_ask_pointer_of_tag(t)))
            for (const std::string& n : names)
                if (zone_same_name(z->name, n)) return true;
    return false;
}

int ZONE_auto_box(tag_t part, const std::string& prefix, const int divisions[3], const double* corner1,
                  const double* corner2, tag_t** zones) {
    *zones = nullptr;
    fltr_check_part(part);
    zone_check_divisions(divisions, 3);
    double lo[3], hi[3];
    if (corner1 && corner2) {
        if (!zone_finite(corner1, 3) || !zone_finite(corner2, 3))
            ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone corner is not finite");
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(corner1[k], corner2[k]);
            hi[k] = std::max(corner1[k], corner2[k]);
        }
    } else {
        double e[6];
        if (!zone_assembly_box(part, e)) {
            *zones = zone_copy_out({});
            return 0;
        }
        for (int k = 0; k < 3; ++k) {
            lo[k] = e[k];
            hi[k] = e[3 + k];
        }
    }
    std::vector<std::string> names = zone_auto_names(divisions, 3, prefix);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<tag_t> made;
    size_t n = 0;
    for (int i = 0; i < divisions[0]; ++i)
        for (int j = 0; j < divisions[1]; ++j)
            for (int k = 0; k < divisions[2]; ++k) {
                const int idx[3] = {i, j, k};
                double c1[3], c2[3];
                for (int a = 0; a < 3; ++a) {
                    const double step = (hi[a] - lo[a]) / divisions[a];
                    c1[a] = lo[a] + step * idx[a];
                    c2[a] = idx[a] + 1 == divisions[a] ? hi[a] : lo[a] + step * (idx[a] + 1);
                }
                made.push_back(ZONE_create_box_zone(part, names[n++], c1, c2, identity));
            }
    *zones = zone_copy_out(made);
    return static_cast<int>(made.size());
}

int ZONE_auto_plane(tag_t part, const std::string& prefix, int count, const double* spacing, const double* point,
                    tag_t** zones) {
    *zones = nullptr;
    fltr_check_part(part);
    zone_check_divisions(&count, 1);
    double origin[3], normal[3], step[3];
    if (spacing && point) {
        if (!zone_finite(point, 3) || !zone_finite(spacing, 3))
            ERROR_raise("zone", __LINE__, ERROR_bad_argument_code, "a zone point or spacing is not finite");
        std::memcpy(origin, point, sizeof origin);
        std::memcpy(step, spacing, sizeof step);
        normal[0] = normal[1] = 0;
        normal[2] = 1;
    } else {
        double rows[9];
        WCS_ask_frame(origin, rows);
        ZONE_part_units_to_meters_x3(part, origin, origin);
        std::memcpy(normal, rows + 6, sizeof normal);
        double e[6];
        double extent = 0;
        if (zone_assembly_box(part, e)) {
            // The assembly's extent along the work Z, from the work origin.
            double top = -kZoneEmpty;
            for (int c = 0; c < 8; ++c) {
                const double p[3] = {e[(c & 1) ? 3 : 0], e[(c & 2) ? 4 : 1], e[(c & 4) ? 5 : 2]};
                double s = 0;
                for (int k = 0; k < 3; ++k) s += (p[k] - origin[k]) * normal[k];
                top = std::max(top, s);
            }
            extent = std::max(0.0, top);
        }
        for (int k = 0; k < 3; ++k) step[k] = normal[k] * extent / count;
    }
    std::vector<std::string> names = zone_auto_names(&count, 1, prefix);
    std::vector<tag_t> made;
    for (int i = 0; i < count; ++i) {
        double p[3];
        for (int k = 0; k < 3; ++k) p[k] = origin[k] + step[k] * i;
        made.push_back(ZONE_create_plane_zone(part, names[i], p, normal));
    }
    *zones = zone_copy_out(made);
    return count;
}

// --- Boxes ------------------------------------------------------------------------------

bool BBOX_union_box_extents(tag_t occ, double extents[6]) {
    fltr_check_part_occ(occ);
    std::vector<const TRX::SolidBody*> bodies = zone_bodies_of_occ(occ);
    if (bodies.empty()) return false;
    double m[16];
    OCC_ask_transform_of_part_occ(occ, m);
    for (const TRX::SolidBody* b : bodies) {
        double box[6];
        KN::box(KN::body_entity(b->shape), m, true, box);
        zone_unite(extents, box);
    }
    return true;
}

void BBOX_union_tree_extents(tag_t occ, double extents[6]) {
    BBOX_union_box_extents(occ, extents);
    int n = 0;
    tag_t* children = OCC_ask_children_of_part_occ(occ, 1, &n);
    for (int i = 0; i < n; ++i) BBOX_union_box_extents(children[i], extents);
    SM_free(children);
}

bool BBOX_has_box(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return false;
    if (OCC_is_part_occurrence(object)) return !zone_bodies_of_occ(object).empty();
    tag_t t = OCC_is_entity_occurrence(object) ? OCC_ask_prototype_of_occ(object) : object;
    const auto* b = OM_cast<TRX::SolidBody>(t ? TAG_ask_pointer_of_tag(t) : nullptr);
    return b && !b->shape.IsNull();
}

void ZONE_conv_twodiag_to_box(const double minima[3], const double maxima[3], double corner1[3], double corner2[3],
                              double orientation[9]) {
    std::memcpy(corner1, minima, 3 * sizeof(double));
    std::memcpy(corner2, maxima, 3 * sizeof(double));
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(orientation, identity, sizeof identity);
}

// --- Tests ------------------------------------------------------------------------------

namespace {

// The occurrence's box in meters (in the zone's part units before that);
// false when it has none.
bool zone_occ_box(const ZONE_zone& z, tag_t occ, double e[6]) {
    fltr_check_part_occ(occ);
    zone_empty(e);
    if (!BBOX_union_box_extents(occ, e)) return false;
    const tag_t part = z.OwningPart();
    for (int k = 0; k < 6; ++k) e[k] = ZONE_part_units_to_meters(part, e[k]);
    return true;
}

void zone_corners(const double e[6], double c[8][3]) {
    for (int i = 0; i < 8; ++i) {
        c[i][0] = e[(i & 1) ? 3 : 0];
        c[i][1] = e[(i & 2) ? 4 : 1];
        c[i][2] = e[(i & 4) ? 5 : 2];
    }
}

double zone_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The zone box's interval along each of its axes, grown by d.
void zone_box_intervals(const ZONE_zone& z, double d, double lo[3], double hi[3]) {
    for (int a = 0; a < 3; ++a) {
        const double s1 = zone_dot(z.orientation + 3 * a, z.corner1), s2 = zone_dot(z.orientation + 3 * a, z.corner2);
        lo[a] = std::min(s1, s2) - d;
        hi[a] = std::max(s1, s2) + d;
    }
}

// The corners of the zone box grown by d, in absolute coordinates.
void zone_box_corners(const ZONE_zone& z, double d, double c[8][3]) {
    double lo[3], hi[3];
    zone_box_intervals(z, d, lo, hi);
    for (int i = 0; i < 8; ++i) {
        const double s[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
        for (int k = 0; k < 3; ++k)
            c[i][k] = s[0] * z.orientation[k] + s[1] * z.orientation[3 + k] + s[2] * z.orientation[6 + k];
    }
}

void zone_project(const double c[8][3], const double axis[3], double* lo, double* hi) {
    *lo = *hi = zone_dot(c[0], axis);
    for (int i = 1; i < 8; ++i) {
        const double s = zone_dot(c[i], axis);
        *lo = std::min(*lo, s);
        *hi = std::max(*hi, s);
    }
}

// Separating-axis test of two boxes given by their corners and axes.
bool zone_boxes_meet(const double a[8][3], const double* axes_a, const double b[8][3], const double* axes_b) {
    std::vector<std::array<double, 3>> axes;
    for (int i = 0; i < 3; ++i) axes.push_back({axes_a[3 * i], axes_a[3 * i + 1], axes_a[3 * i + 2]});
    for (int i = 0; i < 3; ++i) axes.push_back({axes_b[3 * i], axes_b[3 * i + 1], axes_b[3 * i + 2]});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double* u = axes_a + 3 * i;
            const double* v = axes_b + 3 * j;
            std::array<double, 3> c = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] > 1e-20) axes.push_back(c);
        }
    for (const auto& ax : axes) {
        double alo, ahi, blo, bhi;
        zone_project(a, ax.data(), &alo, &ahi);
        zone_project(b, ax.data(), &blo, &bhi);
        const double tol = 1e-12 * (1 + std::fabs(alo) + std::fabs(ahi) + std::fabs(blo) + std::fabs(bhi));
        if (ahi < blo - tol || bhi < alo - tol) return false;
    }
    return true;
}

// Signed distances of the box's corners from the plane: lowest and highest.
void zone_plane_range(const ZONE_zone& z, const double e[6], double* lo, double* hi) {
    double c[8][3];
    zone_corners(e, c);
    double rel[8][3];
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) rel[i][k] = c[i][k] - z.corner1[k];
    zone_project(rel, z.corner2, lo, hi);
}

const double kZoneAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The zone and the occurrence's box in meters; false when the occurrence
// has none.  For a plane zone also the lowest and highest signed distance
// of the box's corners from the plane.
bool zone_test_setup(tag_t zone, tag_t occ, const ZONE_zone** z, double e[6], double range[2]) {
    *z = zone_of(zone);
    if (!zone_occ_box(**z, occ, e)) return false;
    if (!(*z)->is_box) zone_plane_range(**z, e, &range[0], &range[1]);
    return true;
}

}  // namespace

bool ZONE_within(double distance, tag_t zone, tag_t occ, void*) {
    const ZONE_zone* z;
    double e[6], r[2];
    if (!zone_test_setup(zone, occ, &z, e, r)) return false;
    if (!z->is_box) return r[0] <= distance && r[1] >= -distance;
    double a[8][3], b[8][3];
    zone_box_corners(*z, distance, a);
    zone_corners(e, b);
    return zone_boxes_meet(a, z->orientation, b, kZoneAxes);
}

bool ZONE_no_further_than(double distance, tag_t zone, tag_t occ, void*) {
    const ZONE_zone* z;
    double e[6], r[2];
    if (!zone_test_setup(zone, occ, &z, e, r)) return false;
    if (!z->is_box) return r[0] >= -distance && r[1] <= distance;
    double lo[3], hi[3], c[8][3];
    zone_box_intervals(*z, distance, lo, hi);
    zone_corners(e, c);
    for (int i = 0; i < 8; ++i)
        for (int a = 0; a < 3; ++a) {
            const double s = zone_dot(z->orientation + 3 * a, c[i]);
            const double tol = 1e-12 * (1 + std::fabs(s));
            if (s < lo[a] - tol || s > hi[a] + tol) return false;
        }
    return true;
}

bool ZONE_above(tag_t zone, tag_t occ, void*) {
    const ZONE_zone* z;
    double e[6], r[2];
    if (!zone_test_setup(zone, occ, &z, e, r)) return false;
    if (!z->is_box) return r[0] >= 0;
    double lo[3], hi[3], c[8][3];
    zone_box_intervals(*z, 0, lo, hi);
    zone_corners(e, c);
    for (int i = 0; i < 8; ++i)
        if (zone_dot(z->orientation + 6, c[i]) < hi[2]) return false;
    return true;
}
