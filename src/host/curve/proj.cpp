// Curve projection features: the kind "PROJ_CURVE", its data, solve and
// fingerprint, and the host's projection services over it.
#include "host/curve/proj.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/surfaces.h"
#include "host/part/part.h"
#include "host/sketch/sketch.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kCprojType = "PROJ_CURVE";

struct CprojData : TRX::FeatureData {
    CPROJ_data_s d;
    int curves = 0, faces = 0;  // the inputs: curves, faces, then the object when there is one
    // Per output: its item * faces + its input face, the items being the
    // points and curves the curve inputs stand for, in order
    // (cproj_items).
    std::vector<int> cells;
};

const CprojData* cproj_data(const FEAT_record& f) { return dynamic_cast<const CprojData*>(f.data.get()); }

void cproj_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& c = static_cast<const CprojData&>(data);
    const CPROJ_data_s& d = c.d;
    for (int v : {d.output_mode, d.version, d.multiplicity, d.arcl_opt, d.fit_method, d.degree, d.segments, d.kind,
                  d.option_1, d.option_2, d.option_3, c.curves, c.faces})
        out.PutI32(v);
    out.PutBool(d.object != 0);
    for (double v : d.vec) out.PutF64(v);
    for (double v : d.xvec) out.PutF64(v);
    for (double v : d.angle_point) out.PutF64(v);
    for (double v : {d.angle, d.tolerances[0], d.tolerances[1]}) out.PutF64(v);
    out.PutString(d.angle_text);
    out.PutI32(static_cast<int32_t>(c.cells.size()));
    for (int v : c.cells) out.PutI32(v);
}

TRX::FeatureDataPtr cproj_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto c = std::make_shared<CprojData>();
    CPROJ_data_s& d = c->d;
    for (int* v : {&d.output_mode, &d.version, &d.multiplicity, &d.arcl_opt, &d.fit_method, &d.degree, &d.segments,
                   &d.kind, &d.option_1, &d.option_2, &d.option_3, &c->curves, &c->faces})
        *v = in.GetI32();
    d.object = in.GetBool() ? 1 : 0;  // the object is the last input
    for (double& v : d.vec) v = in.GetF64();
    for (double& v : d.xvec) v = in.GetF64();
    for (double& v : d.angle_point) v = in.GetF64();
    for (double* v : {&d.angle, &d.tolerances[0], &d.tolerances[1]}) *v = in.GetF64();
    d.angle_text = in.GetString();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 24 || c->curves < 0 || c->faces < 0) return nullptr;
    for (int i = 0; i < n; ++i) c->cells.push_back(in.GetI32());
    return c;
}

tag_t cproj_input(const FEAT_record& f, size_t i) {
    const tag_t t = i < f.inputs.size() ? CURVE_object_of_input(f.inputs[i]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The target of a face input: a face, every face of a sheet body, or a
// datum plane.
KN::FaceSet cproj_target_of(tag_t t) {
    KN::FaceSet out;
    TOPO_entity e;
    KN::Frame frame;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (OM_cast<TRX::SolidFace>(o)) {
        if (TOPO_ask_face(t, &e)) out.faces.push_back({e.topology, e.index});
    } else if (OM_cast<TRX::DatumPlane>(o)) {
        if (DATUM_ask_plane_frame(t, &frame)) out.planes.push_back(frame);
    } else {
        for (tag_t face : TOPO_ask_body(t).faces)
            if (TOPO_ask_face(face, &e)) out.faces.push_back({e.topology, e.index});
    }
    return out;
}

double cproj_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool cproj_unit(double v[3]) {
    const double l = std::sqrt(cproj_dot(v, v));
    if (!(l > 1e-12) || !std::isfinite(l)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= l;
    return true;
}

// The direction at each point of kinds 4 and 5.  Kind 4: the vector tilted
// by the angle (degrees) away from the angle point, in the plane of the
// vector and the point's offset from the angle point (along the vector
// where the two are aligned); a negative angle tilts toward it.  Kind 5:
// from the point square to the line.
KN::ProjectionDirectionFn cproj_direction_fn(const CPROJ_data_s& d, double angle_degrees, tag_t line) {
    if (d.kind == 4) {
        double v[3] = {d.vec[0], d.vec[1], d.vec[2]};
        if (!cproj_unit(v)) ERROR_raise("proj", __LINE__, CPROJ_ERR_zero_vector, "a direction without length");
        const double a = angle_degrees * 0.017453292519943295;
        const double c = std::cos(a), s = std::sin(a);
        double at[3] = {d.angle_point[0], d.angle_point[1], d.angle_point[2]};
        return [v, c, s, at](const double p[3], double out[3]) {
            double r[3] = {p[0] - at[0], p[1] - at[1], p[2] - at[2]};
            const double along = cproj_dot(r, v);
            for (int i = 0; i < 3; ++i) r[i] -= along * v[i];
            const bool aside = cproj_unit(r);
            for (int i = 0; i < 3; ++i) out[i] = aside ? c * v[i] + s * r[i] : v[i];
            return true;
        };
    }
    double o[3], u[3];
    if (!line || !TAG_ask_pointer_of_tag(line)) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "the line is gone");
    if (!OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(line)) || !DATUM_ask_axis(line, o, u)) {
        if (!CURVE_has_kernel_curve(line)) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "the line is gone");
        const KN::Curve l = CURVE_ask_kernel_curve(line);
        double pd[6];
        KN::evaluate(l, KN::ask_range(l).start, 1, pd);
        for (int i = 0; i < 3; ++i) o[i] = pd[i], u[i] = pd[3 + i];
    }
    if (!cproj_unit(u)) ERROR_raise("proj", __LINE__, CPROJ_ERR_zero_vector, "a line without length");
    return [o, u](const double p[3], double out[3]) {
        const double r[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
        const double along = cproj_dot(r, u);
        for (int i = 0; i < 3; ++i) out[i] = o[i] + along * u[i] - p[i];
        return cproj_unit(out);
    };
}

struct CprojSolved {
    std::vector<CURVE_solved_output> outputs;
    std::vector<int> cells;
};

// The points and curves that the curve inputs stand for, in order: a
// point or curve itself, a sketch its members, a curve feature its
// outputs (CURVE_expand_input); an input that is gone stays as 0.
std::vector<tag_t> cproj_items(const std::vector<tag_t>& curves) {
    std::vector<tag_t> out;
    for (tag_t t : curves) {
        if (!t || !TAG_ask_pointer_of_tag(t)) {
            out.push_back(0);
            continue;
        }
        for (tag_t m : CURVE_expand_input(t)) out.push_back(m);
    }
    return out;
}

// The projections of each curve onto each face target, in that order;
// `object` the point of kind 2 or the line of kind 5, `angle` the angle of
// kind 4 in degrees.
CprojSolved cproj_compute(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, tag_t object,
                          const CPROJ_data_s& d, double angle) {
    KN::ProjectionKind kind = KN::projection_normal;
    double v[3] = {d.vec[0], d.vec[1], d.vec[2]};
    KN::ProjectionDirectionFn along;
    switch (d.kind) {
        case 1: break;
        case 2:
            if (!object || !SO_ask_point(object, v)) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "the point is gone");
            kind = KN::projection_point;
            break;
        case 3: kind = KN::projection_vector; break;
        case 4:
        case 5: along = cproj_direction_fn(d, angle, object); break;
        case 6: {
            if (!object || !SO_ask_point(object, v)) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "the point is gone");
            // An x vector along the vector gives no direction to lay along.
            double x[3] = {d.xvec[0], d.xvec[1], d.xvec[2]}, u[3] = {d.vec[0], d.vec[1], d.vec[2]};
            if (!cproj_unit(u) || !cproj_unit(x)) ERROR_raise("proj", __LINE__, CPROJ_ERR_zero_vector, "a direction without length");
            const double along = cproj_dot(x, u);
            for (int i = 0; i < 3; ++i) x[i] -= along * u[i];
            if (!(std::sqrt(cproj_dot(x, x)) > 1e-9))
                ERROR_raise("proj", __LINE__, CPROJ_ERR_failed, "the x vector is along the vector");
            break;
        }
        default: ERROR_raise("proj", __LINE__, CPROJ_ERR_failed, "a projection kind this host does not compute");
    }
    CprojSolved out;
    const int nf = static_cast<int>(faces.size());
    const std::vector<tag_t> items = cproj_items(curves);
    for (size_t i = 0; i < items.size(); ++i) {
        double p[3];
        const bool point = items[i] && SO_ask_point(items[i], p);
        if (!items[i] || (!point && !CURVE_has_kernel_curve(items[i])))
            ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "a curve is gone");
        const KN::Curve curve = point ? KN::Curve() : CURVE_ask_kernel_curve(items[i]);
        for (int j = 0; j < nf; ++j) {
            if (!faces[j]) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "a face is gone");
            const KN::FaceSet target = cproj_target_of(faces[j]);
            std::vector<CURVE_solved_output> made;
            if (point) {
                const std::vector<std::array<double, 3>> at =
                    d.kind == 6 ? KN::project_point_by_arc_length(p, target, v, d.vec, d.xvec)
                    : along     ? KN::project_point_sampled(p, target, along)
                                : KN::project_point(p, target, kind, v, d.multiplicity == 2);
                for (const std::array<double, 3>& q : at) {
                    made.emplace_back();
                    std::copy(q.begin(), q.end(), made.back().point);
                }
            } else {
                const std::vector<KN::Curve> pieces =
                    d.kind == 6 ? KN::project_curve_by_arc_length(curve, target, v, d.vec, d.xvec)
                    : along     ? KN::project_curve_sampled(curve, target, along)
                                : KN::project_curve(curve, target, kind, v, d.multiplicity == 2);
                for (const KN::Curve& r : pieces) {
                    made.emplace_back();
                    made.back().curve = r;
                }
            }
            for (const CURVE_solved_output& r : made) {
                out.outputs.push_back(r);
                out.cells.push_back(static_cast<int>(i) * nf + j);
            }
        }
    }
    return out;
}

// The angle of kind 4 in degrees: its expression's value once the feature
// has it.
double cproj_angle(const FEAT_record& f, const CPROJ_data_s& d) {
    if (d.kind == 4 && !f.sizes.empty() && TAG_ask_pointer_of_tag(f.sizes[0])) return EXP::ask_value(f.sizes[0]);
    return d.angle * 57.29577951308232;
}

CprojSolved cproj_compute(const FEAT_record& f, const CprojData& c) {
    std::vector<tag_t> curves, faces;
    for (int i = 0; i < c.curves; ++i) curves.push_back(cproj_input(f, i));
    for (int j = 0; j < c.faces; ++j) faces.push_back(cproj_input(f, c.curves + j));
    return cproj_compute(curves, faces, c.d.object ? cproj_input(f, c.curves + c.faces) : 0, c.d, cproj_angle(f, c.d));
}

void cproj_solve(FEAT_record& f) {
    const CprojData* c = cproj_data(f);
    if (!c) ERROR_raise("proj", __LINE__, CPROJ_ERR_not_proj, "not a curve projection feature");
    CprojSolved s = cproj_compute(f, *c);
    if (s.outputs.empty()) ERROR_raise("proj", __LINE__, CPROJ_ERR_failed, "no curve meets the faces");
    // Outputs keep their cell (input curve and face): the table an edit
    // carried over, or the last solve's.
    const size_t held = (f.body ? 1 : 0) + f.pieces.size();
    std::vector<int> old = c->cells;
    if (old.size() != held) {
        old.assign(held, -1);
        for (size_t k = 0; k < held && k < s.cells.size(); ++k) old[k] = s.cells[k];
    }
    CURVE_give_keyed_feature_results(f, s.outputs, s.cells, old);
    if (s.cells != c->cells) {
        auto n = std::make_shared<CprojData>(*c);
        n->cells = s.cells;
        OM_note_modify(&f);
        f.data = n;
    }
}

// What the projection reads: the data and each input as it is now.
std::string cproj_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const CprojData* c = cproj_data(f);
    if (!c) return w.Bytes();
    CprojData plain = *c;
    plain.cells.clear();  // what the solve writes back is no input
    cproj_write(plain, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool cproj_registered = [] {
    FeatureKind k;
    k.type = kCprojType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = cproj_write;
    k.read = cproj_read;
    k.solve = cproj_solve;
    k.fingerprint = cproj_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

bool cproj_has_length(const double v[3]) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return std::isfinite(l) && l > 1e-7;
}

// The code of one object given as a curve or a face: no object, another
// part's, or 0.
int cproj_object_code(tag_t t) {
    const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) return CPROJ_ERR_no_object;
    if (o->OwningPart() != CONTEXT_ask_work_part()) return CPROJ_ERR_other_part;
    return 0;
}

// A curve to project: a curve or edge, a point, a sketch, or a feature
// of a curve kind that stands for some points or curves now.
bool cproj_is_curve_input(tag_t t) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    double p[3];
    if (OM_cast<TRX::SolidFace>(o)) return false;
    if (OM_cast<SKET_sketch>(o)) return true;
    if (OM_cast<FEAT_record>(o)) return !CURVE_expand_input(t).empty();
    return CURVE_has_kernel_curve(t) || SO_ask_point(t, p);
}

bool cproj_is_face_target(tag_t t) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (OM_cast<TRX::SolidFace>(o) || OM_cast<TRX::DatumPlane>(o)) return true;
    const TRX::SolidBody* b = OM_cast<TRX::SolidBody>(o);
    return b && b->shape.Kind() == KN::body_sheet;
}

std::vector<TRX::FeatureInput> cproj_inputs(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces,
                                           CprojData* c) {
    c->curves = static_cast<int>(curves.size());
    c->faces = static_cast<int>(faces.size());
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t t : curves) inputs.push_back(CURVE_feature_input(t));
    for (tag_t t : faces) inputs.push_back(CURVE_feature_input(t));
    if (c->d.object && (c->d.kind == 2 || c->d.kind == 5 || c->d.kind == 6))
        inputs.push_back(CURVE_feature_input(c->d.object));
    else
        c->d.object = 0;
    return inputs;
}

// The angle expression follows the kind: kind 4 has it (in degrees, a
// system expression the feature owns; `old_kind` 4 edits the one it has),
// another kind has none.
void cproj_set_angle(FEAT_record* f, const CPROJ_data_s& d, int old_kind) {
    const tag_t had = !f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0]) ? f->sizes[0] : 0;
    if (d.kind == 4 && old_kind == 4 && had) {
        EXP::edit(had, d.angle_text);
        return;
    }
    if (had) {
        EXP::remove_feature(had, f->Tag());
        if (EXP::ask_owner(had) == f->Tag()) EXP::remove(had);
    }
    OM_note_modify(f);
    f->sizes.clear();
    if (d.kind != 4) return;
    const tag_t e = EXP::create_system(f->OwningPart(), d.angle_text, std::string(), f->Tag());
    EXP::add_feature(e, f->Tag());
    f->sizes = {e};
}

FEAT_record* cproj_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("proj", __LINE__, FEAT_ERR_no_object, "Invalid feature tag");
    if (!cproj_data(*f)) ERROR_raise("proj", __LINE__, CPROJ_ERR_not_proj, "Not a curve projection feature tag");
    return f;
}

// The cell of the new grid (curves x faces) each old entry of the output
// table moves to, or -1: an entry whose curve and face are both among the
// new ones takes that cell; then one whose curve is takes the first free
// cell of that curve; then one whose face is, the first free cell of that
// face; then any, the first free cell of all.
std::vector<int> cproj_carry_over(const std::vector<std::pair<tag_t, tag_t>>& entries, const std::vector<tag_t>& curves,
                                  const std::vector<tag_t>& faces) {
    const int nc = static_cast<int>(curves.size()), nf = static_cast<int>(faces.size());
    std::vector<bool> used(static_cast<size_t>(nc) * nf, false);
    std::vector<int> cell(entries.size(), -1);
    auto index_of = [](const std::vector<tag_t>& v, tag_t t) {
        for (size_t i = 0; i < v.size(); ++i)
            if (t && v[i] == t) return static_cast<int>(i);
        return -1;
    };
    auto place = [&](size_t e, int ci, int fj) {  // -1: any
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nf; ++j)
                if ((ci < 0 || i == ci) && (fj < 0 || j == fj) && !used[i * nf + j]) {
                    used[i * nf + j] = true;
                    cell[e] = i * nf + j;
                    return;
                }
    };
    for (int pass = 0; pass < 4; ++pass)
        for (size_t e = 0; e < entries.size(); ++e) {
            if (cell[e] >= 0) continue;
            const int ci = index_of(curves, entries[e].first), fj = index_of(faces, entries[e].second);
            if (pass == 0 && ci >= 0 && fj >= 0) place(e, ci, fj);
            if (pass == 1 && ci >= 0) place(e, ci, -1);
            if (pass == 2 && fj >= 0) place(e, -1, fj);
            if (pass == 3) place(e, -1, -1);
        }
    return cell;
}

}  // namespace

int CPROJ_validate(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, const CPROJ_data_s& d) {
    if (curves.empty() || faces.empty()) return CPROJ_ERR_no_input;
    if (d.kind < 1 || d.kind > 6) return CPROJ_ERR_bad_kind;
    if (d.option_3 < 0 || d.option_3 > 3) return CPROJ_ERR_bad_option;
    if (d.kind == 4 && !(d.angle * 57.29577951308232 <= 90 + 1e-9 && d.angle * 57.29577951308232 >= -90 - 1e-9))
        return CPROJ_ERR_bad_angle;
    for (tag_t t : curves) {
        if (const int rc = cproj_object_code(t)) return rc;
        if (!cproj_is_curve_input(t)) return CPROJ_ERR_bad_object;
    }
    for (tag_t t : faces) {
        if (const int rc = cproj_object_code(t)) return rc;
        if (!cproj_is_face_target(t)) return CPROJ_ERR_bad_object;
    }
    if ((d.kind == 3 || d.kind == 4 || d.kind == 6) && !cproj_has_length(d.vec)) return CPROJ_ERR_zero_vector;
    if (d.kind == 6 && !cproj_has_length(d.xvec)) return CPROJ_ERR_zero_vector;
    double p[3];
    if ((d.kind == 2 || d.kind == 6) && (!d.object || !TAG_ask_pointer_of_tag(d.object) || !SO_ask_point(d.object, p)))
        return CPROJ_ERR_bad_object;
    if (d.kind == 5 && (!d.object || !TAG_ask_pointer_of_tag(d.object) ||
                        (TAG_ask_pointer_of_tag(d.object)->EntityType() != 3 &&
                         TAG_ask_pointer_of_tag(d.object)->EntityType() != 196)))
        return CPROJ_ERR_bad_object;
    return 0;
}

bool CPROJ_is_proj_feature(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && cproj_data(*f);
}

int CPROJ_create_feature(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, const CPROJ_data_s& d,
                         tag_t* feature) {
    if (const int rc = CPROJ_validate(curves, faces, d)) return rc;
    auto c = std::make_shared<CprojData>();
    c->d = d;
    const std::vector<TRX::FeatureInput> inputs = cproj_inputs(curves, faces, c.get());
    const tag_t part = CONTEXT_ask_work_part();
    FEAT_record* f = FEAT_create_curve_feature(part, kCprojType, c, inputs, 0);
    if (d.kind == 4) cproj_set_angle(f, d, 0);
    *feature = f->Tag();
    return 0;
}

int CPROJ_ask_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !cproj_data(*f)) return CPROJ_ERR_bad_object;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int CPROJ_remove_parms(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !cproj_data(*f)) return CPROJ_ERR_not_proj;
    return CURVE_release_feature_outputs(feature, f);
}

int CPROJ_read(tag_t feature, CPROJ_data_s* d, std::vector<tag_t>* curves, std::vector<tag_t>* faces) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const CprojData* c = f ? cproj_data(*f) : nullptr;
    if (!c) return CPROJ_ERR_not_proj;
    *d = c->d;
    curves->clear();
    faces->clear();
    for (int i = 0; i < c->curves; ++i) curves->push_back(cproj_input(*f, i));
    for (int j = 0; j < c->faces; ++j) faces->push_back(cproj_input(*f, c->curves + j));
    if (c->d.object) d->object = cproj_input(*f, c->curves + c->faces);
    if (!f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0])) d->angle_text = EXP::dissect(EXP::ask_assignment(f->sizes[0])).formula;
    return 0;
}

int CPROJ_create_curves(tag_t curve, const std::vector<tag_t>& faces, const CPROJ_data_s& d, std::vector<tag_t>* made) {
    made->clear();
    for (const CURVE_solved_output& c : cproj_compute({curve}, faces, d.object, d, d.angle * 57.29577951308232).outputs) {
        if (c.curve.IsNull()) {
            made->push_back(ES_create_point(c.point));
            continue;
        }
        const KN::Curve spline = KN::make_bspline(KN::ask_bspline(c.curve));
        const KN::Range r = KN::ask_range(spline);
        made->push_back(SPLINE_create(KN::ask_bspline(spline), r.start, r.end));
    }
    return 0;
}

int CPROJ_edit_feature(tag_t feature, const std::vector<tag_t>& given, const std::vector<tag_t>& faces,
                       const CPROJ_data_s& d) {
    FEAT_record* f = cproj_feature(feature);
    // What a sketch among the curves stands for is left to it.
    std::vector<tag_t> in_sketches, curves;
    for (tag_t t : given)
        if (OM_cast<SKET_sketch>(TAG_ask_pointer_of_tag(t)))
            for (tag_t m : CURVE_expand_input(t)) in_sketches.push_back(m);
    for (tag_t t : given)
        if (std::find(in_sketches.begin(), in_sketches.end(), t) == in_sketches.end()) curves.push_back(t);
    const CprojData& old = *cproj_data(*f);
    std::vector<tag_t> old_curves;
    for (int i = 0; i < old.curves; ++i) old_curves.push_back(cproj_input(*f, i));
    const std::vector<tag_t> old_items = cproj_items(old_curves);
    // The output table: one entry per cell that has outputs, with the
    // point or curve and the face it came from.
    std::vector<int> cells = old.cells;
    const size_t held = (f->body ? 1 : 0) + f->pieces.size();
    cells.resize(held, -1);
    std::vector<int> keys;  // the old cells that have entries, in order
    std::vector<std::pair<tag_t, tag_t>> entries;
    for (int k : cells)
        if (k >= 0 && old.faces > 0 && std::find(keys.begin(), keys.end(), k) == keys.end()) {
            keys.push_back(k);
            const size_t item = static_cast<size_t>(k / old.faces);
            entries.push_back({item < old_items.size() ? old_items[item] : 0, cproj_input(*f, old.curves + k % old.faces)});
        }
    // Sketches and curve features among the new curves take the table in
    // the place of what they stand for.
    const std::vector<int> moved = cproj_carry_over(entries, cproj_items(curves), faces);
    auto c = std::make_shared<CprojData>();
    c->d = d;
    const std::vector<TRX::FeatureInput> inputs = cproj_inputs(curves, faces, c.get());
    for (int k : cells) {
        const auto at = std::find(keys.begin(), keys.end(), k);
        c->cells.push_back(at == keys.end() ? -1 : moved[at - keys.begin()]);
    }
    cproj_set_angle(f, c->d, old.d.kind);
    FEAT_edit_curve_feature(f, kCprojType, c, inputs);
    return 0;
}

int CPROJ_set_curve_fit(tag_t feature, int method, int degree, int segments) {
    FEAT_record* f = cproj_feature(feature);
    auto c = std::make_shared<CprojData>(*cproj_data(*f));
    c->d.fit_method = method;
    c->d.degree = degree;
    c->d.segments = segments;
    OM_note_modify(f);
    FEAT_set_feature_data(f, c);
    return 0;
}

int CPROJ_ask_proj_curve_parents(tag_t curve, tag_t* feature, tag_t* first, tag_t* second) {
    *feature = *first = *second = 0;
    size_t k = 0;
    const FEAT_record* f = CURVE_ask_feature_of_output(curve, &k);
    const CprojData* c = f ? cproj_data(*f) : nullptr;
    if (!c) return 1;
    *feature = f->Tag();
    if (k >= c->cells.size() || c->cells[k] < 0 || c->faces < 1) return 2;
    std::vector<tag_t> curves;
    for (int i = 0; i < c->curves; ++i) curves.push_back(cproj_input(*f, i));
    const std::vector<tag_t> items = cproj_items(curves);
    const size_t item = static_cast<size_t>(c->cells[k] / c->faces);
    if (item >= items.size()) return 2;
    *first = items[item];
    *second = cproj_input(*f, c->curves + c->cells[k] % c->faces);
    return 0;
}
