// Extraction into a sketch (sketch.h): the "SKETCH_EXTRACT" feature kind
// whose outputs are its sources projected into the sketch's plane.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sketch/sketch.h"

namespace {

constexpr int kSketchExtractFailed = 910025;  // nothing could be projected
constexpr int kSketchExtractRefused = 910031;  // an object that cannot be extracted
constexpr const char* kSketchExtractType = "SKETCH_EXTRACT";

struct SketchExtractData : TRX::FeatureData {
    int option = 0;
};

double sketch_extract_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The sketch an extraction feature projects into (its first input: the
// sketch's feature).
tag_t sketch_extract_sketch(const FEAT_record& f) {
    if (f.inputs.empty()) return 0;
    const FEAT_record* sf = CM_ask_object_of_eid(FEAT_object_of_input(f.inputs[0]));
    return sf && sf->type == "SKETCH" ? sf->body : 0;
}

// What one source gives in the plane of `frame`.
struct SketchExtractPiece {
    int type = 0;  // the host type of the output: point, line, arc or spline
    double values[6] = {0, 0, 0, 0, 0, 0};  // point; line ends; arc data in the frame
    KN::Curve curve;                        // a spline's
};

SketchExtractPiece sketch_extract_project(tag_t source, const KN::Frame& f) {
    SketchExtractPiece out;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(source);
    if (!o) ERROR_raise("sketch", __LINE__, kSketchExtractFailed, "the source %u is gone", source);
    if (OM_cast<TRX::CURVE::Point>(o)) {
        double p[3];
        ES_ask_coordinates_of_point(source, p);
        const double h = sketch_extract_dot(p, f.z) - sketch_extract_dot(f.origin, f.z);
        out.type = CURVE_point_type;
        for (int i = 0; i < 3; ++i) out.values[i] = p[i] - h * f.z[i];
        return out;
    }
    if (!CURVE_has_kernel_curve(source))
        ERROR_raise("sketch", __LINE__, kSketchExtractFailed, "the source %u has no curve", source);
    const KN::Curve c = KN::project_on_plane(CURVE_ask_kernel_curve(source), f.origin, f.z);
    const KN::Range r = KN::ask_range(c);
    const KN::CurveKind kind = KN::ask_kind(c);
    if (kind == KN::curve_line) {
        out.type = CURVE_line_type;
        KN::evaluate(c, r.start, 0, out.values);
        KN::evaluate(c, r.end, 0, out.values + 3);
        return out;
    }
    if (kind == KN::curve_circle) {
        const KN::ConicData d = KN::ask_conic(c);
        const double off = std::atan2(sketch_extract_dot(d.frame.x, f.y), sketch_extract_dot(d.frame.x, f.x));
        const bool same = sketch_extract_dot(d.frame.z, f.z) >= 0;
        double a0 = same ? off + d.range.start : off - d.range.end;
        double a1 = same ? off + d.range.end : off - d.range.start;
        const double shift = std::floor(a0 / (2 * M_PI)) * 2 * M_PI;
        out.type = CURVE_arc_type;
        out.values[0] = a0 - shift;
        out.values[1] = a1 - shift;
        out.values[2] = sketch_extract_dot(d.frame.origin, f.x);
        out.values[3] = sketch_extract_dot(d.frame.origin, f.y);
        out.values[4] = sketch_extract_dot(d.frame.origin, f.z);
        out.values[5] = d.r1;
        return out;
    }
    out.type = CURVE_spline_type;
    out.curve = c;
    return out;
}

void sketch_extract_frame_values(const KN::Frame& f, double values[9]) {
    std::memcpy(values, f.x, sizeof f.x);
    std::memcpy(values + 3, f.y, sizeof f.y);
    std::memcpy(values + 6, f.z, sizeof f.z);
}

// An output object for a piece: `old` given the new geometry when it is of
// the piece's type, else a new object (0 for `old` to make one).
tag_t sketch_extract_give(tag_t part, tag_t old, const SketchExtractPiece& p, const KN::Frame& f) {
    TRX::OM::Object* o = old ? TAG_ask_pointer_of_tag(old) : nullptr;
    const bool keep = o && o->EntityType() == p.type;
    switch (p.type) {
    case CURVE_point_type:
        if (!keep) return ES_create_point(p.values);
        POINT_set_coordinates(old, p.values);
        return old;
    case CURVE_line_type:
        if (!keep) return ES_create_line_in_part(part, p.values);
        LINE_set_end_points(old, p.values, p.values + 3);
        return old;
    case CURVE_arc_type: {
        double values[9];
        sketch_extract_frame_values(f, values);
        if (!keep) return ES_create_arc(p.values, ES_create_matrix_in_part(part, values, 3));
        auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(OM_cast<TRX::CURVE::Arc>(o)->matrix));
        if (m && std::memcmp(m->m, values, sizeof values) != 0) {
            OM_note_modify(m);
            std::memcpy(m->m, values, sizeof values);
        }
        ARC_set_data(old, p.values);
        return old;
    }
    default: {
        const KN::Curve spline = KN::make_bspline(KN::ask_bspline(p.curve));
        if (keep) {
            SPLINE_set_geometry(old, spline);
            return old;
        }
        const KN::Range r = KN::ask_range(spline);
        return SPLINE_create(KN::ask_bspline(spline), r.start, r.end);
    }
    }
}

std::vector<tag_t> sketch_extract_outputs(const FEAT_record& f) {
    std::vector<tag_t> out;
    if (f.body && TAG_ask_pointer_of_tag(f.body)) out.push_back(f.body);
    for (tag_t p : f.pieces)
        if (TAG_ask_pointer_of_tag(p)) out.push_back(p);
    return out;
}

void sketch_extract_solve(FEAT_record& f) {
    const tag_t sketch = sketch_extract_sketch(f);
    if (!sketch) ERROR_raise("sketch", __LINE__, kSketchExtractFailed, "%s: the sketch is gone", FREC_ask_proper_name(f).c_str());
    const KN::Frame frame = SKET_ask_placement_frame(sketch);
    std::vector<SketchExtractPiece> pieces;
    for (size_t i = 1; i < f.inputs.size(); ++i) pieces.push_back(sketch_extract_project(FEAT_object_of_input(f.inputs[i]), frame));
    const std::vector<tag_t> old = sketch_extract_outputs(f);
    std::vector<tag_t> now;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const tag_t before = i < old.size() ? old[i] : 0;
        const tag_t t = sketch_extract_give(f.OwningPart(), before, pieces[i], frame);
        if (before && t != before) {
            SKET_remove_member(sketch, before);
            OM_delete_object(before);
        }
        if (t != before) SKET_add_assoc_curve(sketch, t);
        now.push_back(t);
    }
    for (size_t i = pieces.size(); i < old.size(); ++i) {
        SKET_remove_member(sketch, old[i]);
        OM_delete_object(old[i]);
    }
    const tag_t body = now.empty() ? 0 : now[0];
    const std::vector<tag_t> rest(now.empty() ? now.end() : now.begin() + 1, now.end());
    if (body != f.body || rest != f.pieces) {
        OM_note_modify(&f);
        f.body = body;
        f.pieces = rest;
    }
}

// The placement and each source as it is now.
std::string sketch_extract_fingerprint(const FEAT_record& f) {
    const tag_t sketch = sketch_extract_sketch(f);
    if (!sketch) return "gone";
    const KN::Frame fr = SKET_ask_placement_frame(sketch);
    std::string key;
    char buf[128];
    for (const double* v : {fr.origin, fr.x, fr.y, fr.z}) {
        std::snprintf(buf, sizeof buf, "%.15g %.15g %.15g|", v[0], v[1], v[2]);
        key += buf;
    }
    for (size_t i = 1; i < f.inputs.size(); ++i) {
        const tag_t t = FEAT_object_of_input(f.inputs[i]);
        TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o) {
            key += "gone|";
            continue;
        }
        double p[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (OM_cast<TRX::CURVE::Point>(o)) {
            ES_ask_coordinates_of_point(t, p);
        } else if (CURVE_has_kernel_curve(t)) {
            const KN::Curve c = CURVE_ask_kernel_curve(t);
            const KN::Range r = KN::ask_range(c);
            KN::evaluate(c, r.start, 0, p);
            KN::evaluate(c, 0.5 * (r.start + r.end), 0, p + 3);
            KN::evaluate(c, r.end, 0, p + 6);
        }
        for (double v : p) {
            std::snprintf(buf, sizeof buf, "%.15g ", v);
            key += buf;
        }
        key += "|";
    }
    return key;
}

void sketch_extract_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const SketchExtractData&>(data).option);
}
TRX::FeatureDataPtr sketch_extract_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<SketchExtractData>();
    d->option = in.GetI32();
    return d;
}

const bool sketch_extract_registered = [] {
    FeatureKind k;
    k.type = kSketchExtractType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = sketch_extract_write;
    k.read = sketch_extract_read;
    k.solve = sketch_extract_solve;
    k.fingerprint = sketch_extract_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int SKET_validate_assoc_curve(tag_t sketch, tag_t object, bool) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!o || !s || o->OwningPart() != s->OwningPart()) return kSketchExtractRefused;
    if (SKET_ask_is_member_of_sketch(sketch, object)) return kSketchExtractRefused;
    if (OM_cast<TRX::CURVE::Point>(o) || CURVE_has_kernel_curve(object)) return 0;
    return kSketchExtractRefused;
}

int SKET__create_extracted_string(tag_t sketch_feature, int count, const tag_t* objects, tag_t, int option,
                                  const double*, int, bool, std::vector<tag_t>* made) {
    made->clear();
    const FEAT_record* sf = CM_ask_object_of_eid(sketch_feature);
    if (!sf || sf->type != "SKETCH" || count <= 0) return kSketchExtractFailed;
    std::vector<TRX::FeatureInput> inputs{FEAT_input_of_object(sketch_feature)};
    for (int i = 0; i < count; ++i) inputs.push_back(FEAT_input_of_object(objects[i]));
    auto data = std::make_shared<SketchExtractData>();
    data->option = option;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(sf->OwningPart(), kSketchExtractType, data, inputs, 0);
    } catch (const TRX::Error::Exception&) {
        // Nothing is left: the feature and what it made so far go.
        for (FEAT_record* g : FEAT_ask_features(sf->OwningPart()))
            if (g->type == kSketchExtractType && sketch_extract_outputs(*g).empty() && g->status != TRX::feature_built) f = g;
        if (f) {
            for (tag_t t : sketch_extract_outputs(*f)) {
                SKET_remove_member(sf->body, t);
                OM_delete_object(t);
            }
            OM_delete_object(f->Tag());
        }
        return kSketchExtractFailed;
    }
    *made = sketch_extract_outputs(*f);
    return 0;
}

std::vector<tag_t> SKET_ask_extractions(tag_t sketch) {
    std::vector<tag_t> out;
    const tag_t feature = SKET_ask_feature(sketch);
    if (!feature) return out;
    for (FEAT_record* f : FEAT_ask_features(TAG_ask_pointer_of_tag(sketch)->OwningPart()))
        if (f->type == kSketchExtractType && sketch_extract_sketch(*f) == sketch) out.push_back(f->Tag());
    return out;
}

void SKET__solve_extractions(tag_t sketch) {
    for (tag_t t : SKET_ask_extractions(sketch))
        if (FEAT_record* f = CM_ask_object_of_eid(t)) FEAT__solve_curve(*f, false);
}

std::string SKET__extractions_fingerprint(tag_t sketch) {
    std::string key;
    for (tag_t t : SKET_ask_extractions(sketch))
        if (const FEAT_record* f = CM_ask_object_of_eid(t)) key += sketch_extract_fingerprint(*f) + ";";
    return key;
}

tag_t SKET_cproj_of_curve(tag_t curve) {
    TRX::OM::Object* o = curve ? TAG_ask_pointer_of_tag(curve) : nullptr;
    if (!o) return 0;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart())) {
        if (f->type != kSketchExtractType) continue;
        const std::vector<tag_t> outs = sketch_extract_outputs(*f);
        if (std::find(outs.begin(), outs.end(), curve) != outs.end()) return f->Tag();
    }
    return 0;
}

std::vector<tag_t> SKET_ask_curves_of_cproj(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && f->type == kSketchExtractType ? sketch_extract_outputs(*f) : std::vector<tag_t>();
}
