// Brackets (smd_bracket.h).
#include "host/smd/smd_bracket.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/kernel/measure.h"
#include "host/kernel/sheet_metal.h"
#include "host/smd/smd_joggle.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kBracketType = "SMD_BRACKET";

struct SMD_bracket_data : TRX::FeatureData {
    double centre[3] = {0, 0, 0};  // a point whose place along the line centres the bracket
};

double br_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void br_cross(const double a[3], const double b[3], double o[3]) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}
bool br_unit(double v[3]) {
    const double l = std::sqrt(br_dot(v, v));
    if (!(l > 1e-12)) return false;
    for (int k = 0; k < 3; ++k) v[k] /= l;
    return true;
}

// A face of the inputs as the update has it: its plane and centre (false
// when it is not planar).  A face that split, merged or went fails the
// bracket, saying what became of it.
bool br_face(const FEAT_record& f, const TRX::FeatureInput& in, double point[3], double normal[3], double centre[3]) {
    KN::Topology t;
    int index = -1;
    FEAT_need_face_of_input(f, &in, "bracket's face", SMD_ERR_no_entity, &t, &index);
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane) return false;
    for (int k = 0; k < 3; ++k) {
        point[k] = s.point[k];
        normal[k] = s.forward ? s.direction[k] : -s.direction[k];
    }
    double area = 0;
    KN::face_area_centre(t, index, &area, centre);
    return true;
}

// The line two planes meet along; false for parallel planes.
bool br_line(const double p1[3], const double n1[3], const double p2[3], const double n2[3], double q[3], double u[3]) {
    br_cross(n1, n2, u);
    if (!br_unit(u)) return false;
    // The point of the line nearest the origin: a n1 + b n2 with n.x = d.
    const double d1 = br_dot(n1, p1), d2 = br_dot(n2, p2), c = br_dot(n1, n2);
    const double det = 1 - c * c;
    const double a = (d1 - c * d2) / det, b = (d2 - c * d1) / det;
    for (int k = 0; k < 3; ++k) q[k] = a * n1[k] + b * n2[k];
    return true;
}

KN::Result bracket_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SMD_bracket_data*>(f.data.get());
    if (!d || v.size() != 5 || f.inputs.size() != 2) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a bracket without its data");
    double p1[3], n1[3], c1[3], p2[3], n2[3], c2[3], q[3], u[3];
    if (!br_face(f, f.inputs[0], p1, n1, c1) || !br_face(f, f.inputs[1], p2, n2, c2) || !br_line(p1, n1, p2, n2, q, u))
        ERROR_raise("smd", __LINE__, SMBRACKET_ERR_no_intersection, "the bracket's faces do not meet along a line");
    // The centre on the line, and each leg's way into its face.
    double off[3], c[3], a1[3], a2[3];
    for (int k = 0; k < 3; ++k) off[k] = d->centre[k] - q[k];
    const double along = br_dot(off, u);
    for (int k = 0; k < 3; ++k) c[k] = q[k] + along * u[k];
    br_cross(u, n1, a1);
    br_cross(u, n2, a2);
    double to1[3], to2[3];
    for (int k = 0; k < 3; ++k) {
        to1[k] = c1[k] - c[k];
        to2[k] = c2[k] - c[k];
    }
    if (br_dot(a1, to1) < 0)
        for (double& x : a1) x = -x;
    if (br_dot(a2, to2) < 0)
        for (double& x : a2) x = -x;
    const double thickness = v[0], width = v[1], leg_1 = v[2], leg_2 = v[3], radius = v[4];
    double s[3], e1[3], e2[3];
    for (int k = 0; k < 3; ++k) {
        s[k] = c[k] - width / 2 * u[k];
        e1[k] = s[k] + leg_1 * a1[k];
        e2[k] = s[k] + leg_2 * a2[k];
    }
    KN::ContourSpec spec;
    std::memcpy(spec.normal, u, sizeof u);
    spec.thickness = thickness;
    spec.inner_radius = radius;
    spec.width = width;
    // Thickened towards the first face's outer side.
    double minus_a1[3] = {-a1[0], -a1[1], -a1[2]}, left[3];
    br_cross(u, minus_a1, left);
    spec.left = br_dot(left, n1) > 0;
    return KN::make_contour({KN::make_line(e1, s), KN::make_line(s, e2)}, spec, options);
}

void bracket_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    for (double x : static_cast<const SMD_bracket_data&>(data).centre) out.PutF64(x);
}

TRX::FeatureDataPtr bracket_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_bracket_data>();
    for (double& x : d->centre) x = in.GetF64();
    return d;
}

const bool bracket_registered = [] {
    FeatureKind k;
    k.type = kBracketType;
    k.output = feature_output_tool;
    k.build = bracket_build;
    k.write = bracket_write;
    k.read = bracket_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

void SMBRACKET__init_error_table() {}

bool SMBRACKET__intersect_faces(tag_t face_1, tag_t face_2, double point[3], double direction[3]) {
    double p1[3], n1[3], p2[3], n2[3];
    if (!PX_face_ask_normal_at_midpoint(face_1, p1, n1) || !PX_face_ask_normal_at_midpoint(face_2, p2, n2)) return false;
    return br_line(p1, n1, p2, n2, point, direction);
}

int SMBRACKET__check_appl_data(const SMBRACKET_main_data_s* data) {
    return data && data->face_1 && data->face_2 ? 0 : SMD_ERR_bad;
}

int SMBRACKET_create_smbracket(SMBRACKET_main_data_s* data, const double (*)[3], const double points_2[2][3], int, bool,
                               tag_t* tag) {
    *tag = 0;
    try {
        auto d = std::make_shared<SMD_bracket_data>();
        std::memcpy(d->centre, points_2[0], sizeof d->centre);
        std::vector<TRX::UString> sizes;
        for (int i = 0; i < 5; ++i) sizes.push_back(TRX::UString::FromUtf8(data->texts[i].c_str()));
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_signed_feature(kBracketType, 0, d, sizes,
                                                  {FEAT_input_of_object(data->face_1), FEAT_input_of_object(data->face_2)}, &f);
        if (rc == 0) *tag = f->Tag();
        return rc;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
