// Curve projection features: the kind "PROJ_CURVE", its data, solve and
// fingerprint, and the host's projection services over it.
#include "host/curve/proj.h"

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
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kCprojType = "PROJ_CURVE";

struct CprojData : TRX::FeatureData {
    CPROJ_data_s d;
    int curves = 0, faces = 0;  // the inputs: curves, faces, then the object when there is one
    std::vector<int> cells;     // per output: its input curve * faces + its input face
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

// The kernel faces of a face input: a face, or every face of a sheet body.
std::vector<KN::FaceOf> cproj_faces_of(tag_t t) {
    std::vector<KN::FaceOf> out;
    TOPO_entity e;
    if (OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t))) {
        if (TOPO_ask_face(t, &e)) out.push_back({e.topology, e.index});
        return out;
    }
    for (tag_t face : TOPO_ask_body(t).faces)
        if (TOPO_ask_face(face, &e)) out.push_back({e.topology, e.index});
    return out;
}

struct CprojSolved {
    std::vector<KN::Curve> curves;
    std::vector<int> cells;
};

// The projections of each curve onto each face target, in that order;
// `point` the point of kind 2.
CprojSolved cproj_compute(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, tag_t point,
                          const CPROJ_data_s& d) {
    KN::ProjectionKind kind = KN::projection_normal;
    double v[3] = {d.vec[0], d.vec[1], d.vec[2]};
    switch (d.kind) {
        case 1: break;
        case 2:
            if (!point || !SO_ask_point(point, v)) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "the point is gone");
            kind = KN::projection_point;
            break;
        case 3: kind = KN::projection_vector; break;
        default: ERROR_raise("proj", __LINE__, CPROJ_ERR_failed, "a projection kind this host does not compute");
    }
    CprojSolved out;
    const int nf = static_cast<int>(faces.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        if (!curves[i] || !CURVE_has_kernel_curve(curves[i]))
            ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "a curve is gone");
        const KN::Curve curve = CURVE_ask_kernel_curve(curves[i]);
        for (int j = 0; j < nf; ++j) {
            if (!faces[j]) ERROR_raise("proj", __LINE__, FEAT_ERR_bad_input, "a face is gone");
            for (const KN::Curve& r : KN::project_curve(curve, cproj_faces_of(faces[j]), kind, v, d.multiplicity == 2)) {
                out.curves.push_back(r);
                out.cells.push_back(static_cast<int>(i) * nf + j);
            }
        }
    }
    return out;
}

CprojSolved cproj_compute(const FEAT_record& f, const CprojData& c) {
    std::vector<tag_t> curves, faces;
    for (int i = 0; i < c.curves; ++i) curves.push_back(cproj_input(f, i));
    for (int j = 0; j < c.faces; ++j) faces.push_back(cproj_input(f, c.curves + j));
    return cproj_compute(curves, faces, c.d.object ? cproj_input(f, c.curves + c.faces) : 0, c.d);
}

void cproj_solve(FEAT_record& f) {
    const CprojData* c = cproj_data(f);
    if (!c) ERROR_raise("proj", __LINE__, CPROJ_ERR_not_proj, "not a curve projection feature");
    CprojSolved s = cproj_compute(f, *c);
    if (s.curves.empty()) ERROR_raise("proj", __LINE__, CPROJ_ERR_failed, "no curve meets the faces");
    CURVE_give_feature_outputs(f, s.curves);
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
    for (const TRX::FeatureInput& in : f.inputs) {
        const tag_t t = CURVE_object_of_input(in);
        double p[3];
        if (!t || !TAG_ask_pointer_of_tag(t)) {
            w.PutString("gone");
        } else if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge ||
                   OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t))) {
            const TRX::SolidBody* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object));
            w.PutI64(b ? static_cast<int64_t>(b->shape.Id()) : 0);
        } else if (CURVE_has_kernel_curve(t)) {
            w.PutI64(static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()));
        } else if (SO_ask_point(t, p)) {
            for (double x : p) w.PutF64(x);
        }
    }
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

bool cproj_is_face_target(tag_t t) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (OM_cast<TRX::SolidFace>(o)) return true;
    const TRX::SolidBody* b = OM_cast<TRX::SolidBody>(o);
    return b && b->shape.Kind() == KN::body_sheet;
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
        if (!CURVE_has_kernel_curve(t) || OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t))) return CPROJ_ERR_bad_object;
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
    c->curves = static_cast<int>(curves.size());
    c->faces = static_cast<int>(faces.size());
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t t : curves) inputs.push_back(CURVE_feature_input(t));
    for (tag_t t : faces) inputs.push_back(CURVE_feature_input(t));
    if (d.object && (d.kind == 2 || d.kind == 5 || d.kind == 6)) inputs.push_back(CURVE_feature_input(d.object));
    else c->d.object = 0;
    const tag_t part = CONTEXT_ask_work_part();
    FEAT_record* f = FEAT_create_curve_feature(part, kCprojType, c, inputs, 0);
    if (d.kind == 4) {
        // The angle, in degrees, as a system expression the feature owns.
        const tag_t e = EXP::create_system(part, d.angle_text, std::string(), f->Tag());
        EXP::add_feature(e, f->Tag());
        OM_note_modify(f);
        f->sizes = {e};
    }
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
    for (const KN::Curve& c : cproj_compute({curve}, faces, d.object, d).curves) {
        const KN::Curve spline = KN::make_bspline(KN::ask_bspline(c));
        const KN::Range r = KN::ask_range(spline);
        made->push_back(SPLINE_create(KN::ask_bspline(spline), r.start, r.end));
    }
    return 0;
}
