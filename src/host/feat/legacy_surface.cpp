// Legacy surfaces (see legacy_surface.h).
#include "host/feat/legacy_surface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sweep.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/curves.h"
#include "host/kernel/extrude.h"
#include "host/kernel/revolve.h"
#include "host/kernel/ruled.h"
#include "host/kernel/through.h"
#include "host/topo/topo.h"

namespace {

struct LsurfData : TRX::FeatureData {
    int form = 0;
    std::vector<double> values;
    std::vector<int> ints;
};

const char* const kLsurfLabel = "surface";

size_t lsurf_value_count(int form) {
    switch (form) {
        case LSURF_revolved_line: return 14;
        case LSURF_revolved_arc: return 23;
        case LSURF_revolved_curve: return 8;
        case LSURF_extruded_curve: return 5;
        case LSURF_bounded_plane:
        case LSURF_curve_mesh: return 1;
        case LSURF_swept: return 3;
        case LSURF_bsurface:
        case LSURF_points_surface:
        case LSURF_trimmed_bsurface:
        case LSURF_trimmed_bsurface_2d: return static_cast<size_t>(-1);  // any
        default: return 0;
    }
}

size_t lsurf_curve_count(int form) {
    switch (form) {
        case LSURF_revolved_line:
        case LSURF_revolved_arc:
        case LSURF_bsurface:
        case LSURF_points_surface: return 0;
        case LSURF_face_bsurface: return 1;
        case LSURF_revolved_curve:
        case LSURF_extruded_curve: return 1;
        case LSURF_ruled: return 2;
        case LSURF_bounded_plane: return static_cast<size_t>(-2);  // one or more
        case LSURF_curve_mesh: return static_cast<size_t>(-1);
        case LSURF_filled:
        case LSURF_swept:
        case LSURF_trimmed_bsurface:
        case LSURF_trimmed_bsurface_2d: return static_cast<size_t>(-2);
        default: return static_cast<size_t>(-1);  // two or more
    }
}

const LsurfData& lsurf_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const LsurfData*>(f.data.get());
    if (!d) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "%s: no surface data", f.type.c_str());
    return *d;
}

std::vector<KN::Curve> lsurf_curves(const FEAT_record& f) {
    std::vector<KN::Curve> out;
    for (const TRX::FeatureInput& in : f.inputs) {
        const tag_t c = FEAT_object_of_input(in);
        if (!c || !CURVE_has_kernel_curve(c))
            ERROR_raise("legacy_surface", __LINE__, FEAT_ERR_bad_input, "a curve of %s is gone", f.type.c_str());
        out.push_back(CURVE_ask_kernel_curve(c));
    }
    return out;
}

std::vector<bool> lsurf_reversed(const LsurfData& d, size_t n) {
    std::vector<bool> out(n, false);
    for (size_t i = 0; i < n && i < d.ints.size(); ++i) out[i] = d.ints[i] == -1;
    return out;
}

// The B-surface of its values (see the form in legacy_surface.h).
KN::BSurfaceData lsurf_bsurface_of(const std::vector<double>& v) {
    KN::BSurfaceData b;
    if (v.size() < 5) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "B-surface data");
    b.u_order = static_cast<int>(v[0]);
    b.v_order = static_cast<int>(v[1]);
    b.u_count = static_cast<int>(v[2]);
    b.v_count = static_cast<int>(v[3]);
    const bool rational = v[4] != 0;
    const size_t nu = static_cast<size_t>(std::max(0, b.u_count + b.u_order));
    const size_t nv = static_cast<size_t>(std::max(0, b.v_count + b.v_order));
    const size_t n = static_cast<size_t>(std::max(0, b.u_count)) * static_cast<size_t>(std::max(0, b.v_count));
    if (v.size() != 5 + nu + nv + 3 * n + (rational ? n : 0))
        ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "B-surface data of another size");
    auto at = v.begin() + 5;
    b.u_knots.assign(at, at + nu);
    at += nu;
    b.v_knots.assign(at, at + nv);
    at += nv;
    b.poles.assign(at, at + 3 * n);
    at += 3 * n;
    if (rational) b.weights.assign(at, at + n);
    return b;
}

KN::Result lsurf_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const LsurfData& d = lsurf_data_of(f);
    const std::vector<double>& v = d.values;
    if (d.form == LSURF_face_bsurface) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, f.inputs.size() == 1 ? &f.inputs[0] : nullptr, "face", FEAT_ERR_no_kernel_body, &t,
                                &index);
        return KN::face_as_bsurface(t, index, kLsurfLabel);
    }
    if (d.form == LSURF_bsurface) return KN::bsurface_sheet(lsurf_bsurface_of(v), kLsurfLabel);
    if (d.form == LSURF_trimmed_bsurface || d.form == LSURF_trimmed_bsurface_2d) {
        if (v.empty()) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "trimmed B-surface data");
        const KN::BSurfaceData b = lsurf_bsurface_of({v.begin(), v.end() - 1});
        const std::vector<KN::Curve> curves = lsurf_curves(f);
        const size_t loops = d.ints.empty() ? 0 : static_cast<size_t>(std::max(0, d.ints[0]));
        if (d.ints.size() != 1 + loops + curves.size())
            ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "trimming loops");
        std::vector<std::vector<KN::TrimCurve>> trims;
        size_t next = 0;
        for (size_t l = 0; l < loops; ++l) {
            const int n = d.ints[1 + l];
            if (n < 1 || next + n > curves.size())
                ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "a loop of %d curves", n);
            std::vector<KN::TrimCurve> loop;
            for (int i = 0; i < n; ++i, ++next) loop.push_back({curves[next], d.ints[1 + loops + next] == -1});
            trims.push_back(std::move(loop));
        }
        return KN::trimmed_bsurface_sheet(b, trims, d.form == LSURF_trimmed_bsurface_2d, v.back(), kLsurfLabel);
    }
    if (d.form == LSURF_points_surface) {
        if (v.size() < 4) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "points data");
        const size_t rows = static_cast<size_t>(v[2]), per = static_cast<size_t>(v[3]);
        if (v.size() != 4 + 3 * rows * per) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "points data");
        std::vector<std::vector<double>> grid;
        for (size_t r = 0; r < rows; ++r) grid.emplace_back(v.begin() + 4 + 3 * r * per, v.begin() + 4 + 3 * (r + 1) * per);
        return KN::points_bsurface(grid, static_cast<int>(v[0]), static_cast<int>(v[1]), kLsurfLabel);
    }
    const std::vector<KN::Curve> curves = lsurf_curves(f);
    switch (d.form) {
        case LSURF_revolved_line: {
            const KN::Curve line = KN::make_line(&v[0], &v[3]);
            return KN::revolve_curves({line}, {kLsurfLabel}, &v[6], &v[9], v[12], v[13], "start", "end", o);
        }
        case LSURF_revolved_arc: {
            KN::Frame frame;
            for (int i = 0; i < 3; ++i) {
                frame.origin[i] = v[i];
                frame.x[i] = v[3 + i];
                frame.y[i] = v[6 + i];
                frame.z[i] = v[9 + i];
            }
            const KN::Curve arc = KN::make_circle_arc(frame, v[12], v[13], v[14]);
            return KN::revolve_curves({arc}, {kLsurfLabel}, &v[15], &v[18], v[21], v[22], "start", "end", o);
        }
        case LSURF_revolved_curve:
            return KN::revolve_curves(curves, {kLsurfLabel}, &v[0], &v[3], v[6], v[7], "start", "end", o);
        case LSURF_extruded_curve: {
            KN::ExtrudeSpec spec;
            spec.curves = curves;
            spec.labels = {kLsurfLabel};
            for (int i = 0; i < 3; ++i) spec.direction[i] = v[i];
            spec.start = v[3];
            spec.end = v[4];
            return KN::extrude_profile(spec, o);
        }
        case LSURF_ruled: return KN::through_curves(curves, lsurf_reversed(d, curves.size()), true, 0, kLsurfLabel);
        case LSURF_through_curves: {
            const int degree = d.ints.size() > curves.size() ? d.ints.back() : 0;
            return KN::through_curves(curves, lsurf_reversed(d, curves.size()), false, degree, kLsurfLabel);
        }
        case LSURF_bounded_plane: {
            std::vector<std::vector<KN::Curve>> loops;
            size_t next = 0;
            for (int n : d.ints) {
                if (n < 1 || next + n > curves.size())
                    ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "a loop of %d curves", n);
                loops.emplace_back(curves.begin() + next, curves.begin() + next + n);
                next += n;
            }
            return KN::bounded_plane(loops, v[0], kLsurfLabel);
        }
        case LSURF_curve_mesh: {
            const size_t n = d.ints.empty() ? 0 : static_cast<size_t>(std::max(0, d.ints[0]));
            if (d.ints.size() != 2 || n > curves.size())
                ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "curve mesh families");
            return KN::curve_mesh({curves.begin(), curves.begin() + n}, {curves.begin() + n, curves.end()}, v[0],
                                  kLsurfLabel);
        }
        case LSURF_filled: {
            bool closed = false;
            const std::vector<size_t> order = KN::chain_curves(curves, &closed);
            if (!closed) ERROR_raise("legacy_surface", __LINE__, KN_ERR_degenerate, "the boundary does not close");
            std::vector<KN::Curve> boundary;
            for (size_t i : order) boundary.push_back(curves[i]);
            return KN::fill_boundary(boundary, kLsurfLabel);
        }
        case LSURF_swept: {
            if (d.ints.size() < 4) ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "sweep data");
            const size_t ns = static_cast<size_t>(std::max(0, d.ints[0]));
            const size_t ng = static_cast<size_t>(std::max(0, d.ints[1]));
            if (ns + ng != curves.size() || d.ints.size() != 4 + ns + ng)
                ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "sweep curves");
            std::vector<bool> reversed;
            for (size_t i = 4; i < d.ints.size(); ++i) reversed.push_back(d.ints[i] == -1);
            return KN::swept_sheet({curves.begin(), curves.begin() + ns}, {reversed.begin(), reversed.begin() + ns},
                                   {curves.begin() + ns, curves.end()}, {reversed.begin() + ns, reversed.end()},
                                   d.ints[2], d.ints[3] == 1 ? &v[0] : nullptr, kLsurfLabel);
        }
        default: ERROR_raise("legacy_surface", __LINE__, KN_ERR_bad_parameter, "surface form %d", d.form);
    }
}

void lsurf_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = dynamic_cast<const LsurfData&>(data);
    out.PutI32(d.form);
    out.PutI32(static_cast<int32_t>(d.values.size()));
    for (double x : d.values) out.PutF64(x);
    out.PutI32(static_cast<int32_t>(d.ints.size()));
    for (int x : d.ints) out.PutI32(x);
}

TRX::FeatureDataPtr lsurf_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<LsurfData>();
    d->form = in.GetI32();
    const int nv = in.GetI32();
    if (nv < 0 || nv > (1 << 26)) return nullptr;
    for (int i = 0; i < nv; ++i) d->values.push_back(in.GetF64());
    const int ni = in.GetI32();
    if (ni < 0 || ni > 1024) return nullptr;
    for (int i = 0; i < ni; ++i) d->ints.push_back(in.GetI32());
    return d;
}

const bool lsurf_registered = [] {
    FeatureKind k;
    k.type = LSURF_feature_type;
    k.output = feature_output_tool;
    k.labels = {kLsurfLabel, "start", "end"};
    k.build = lsurf_build;
    k.write = lsurf_write;
    k.read = lsurf_read;
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int LSURF_create(int form, const std::vector<double>& values, const std::vector<int>& ints,
                 const std::vector<tag_t>& curves, tag_t* face) {
    *face = 0;
    const size_t want = lsurf_curve_count(form);
    const size_t least = want == static_cast<size_t>(-1) ? 2 : want == static_cast<size_t>(-2) ? 1 : want;
    const bool any_count = want == static_cast<size_t>(-1) || want == static_cast<size_t>(-2);
    const size_t values_wanted = lsurf_value_count(form);
    if (form < LSURF_revolved_line || form > LSURF_trimmed_bsurface_2d ||
        (values_wanted != static_cast<size_t>(-1) && values.size() != values_wanted) ||
        (any_count ? curves.size() < least : curves.size() != want))
        return KN_ERR_bad_parameter;
    for (double x : values)
        if (!std::isfinite(x)) return KN_ERR_bad_parameter;
    auto d = std::make_shared<LsurfData>();
    d->form = form;
    d->values = values;
    d->ints = ints;
    try {
        std::vector<TRX::FeatureInput> inputs;
        for (tag_t c : curves) inputs.push_back(FEAT_input_of_object(c));
        FEAT_record* record = nullptr;
        if (int rc = FEAT_create_signed_feature(LSURF_feature_type, 0, d, {}, inputs, &record)) return rc;
        if (!record) return KN_ERR_failure;
        const std::vector<tag_t>& faces = TOPO_ask_body(record->body).faces;
        if (faces.empty()) return KN_ERR_failure;
        *face = faces.front();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

bool LSURF_is_a(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && f->type == LSURF_feature_type && dynamic_cast<const LsurfData*>(f->data.get());
}

int LSURF_ask_form(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const auto* d = f && f->type == LSURF_feature_type ? dynamic_cast<const LsurfData*>(f->data.get()) : nullptr;
    return d ? d->form : 0;
}

bool LSURF_ask_mesh_families(tag_t feature, std::vector<tag_t>* first, std::vector<tag_t>* second) {
    first->clear();
    second->clear();
    if (LSURF_ask_form(feature) != LSURF_curve_mesh) return false;
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const auto& d = dynamic_cast<const LsurfData&>(*f->data);
    const size_t n = d.ints.empty() ? 0 : static_cast<size_t>(std::max(0, d.ints[0]));
    for (size_t i = 0; i < f->inputs.size(); ++i) (i < n ? first : second)->push_back(FEAT_object_of_input(f->inputs[i]));
    return true;
}

namespace {

// Runs a surface service: a refusal of the service is its status; the
// kernel's failure is `failed` and its code.
int lsurf_service(const char* name, int failed, int form, const std::vector<double>& values,
                  const std::vector<int>& ints, const std::vector<tag_t>& curves, tag_t* face, int* code) {
    *face = 0;
    *code = 0;
    try {
        HOST__check_fault(name);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    if (int rc = LSURF_create(form, values, ints, curves, face)) {
        *code = rc;
        return failed;
    }
    return 0;
}

}  // namespace

int k43210(const std::vector<tag_t>& curves, tag_t* face, int* code) {
    return lsurf_service("k43210", 1, LSURF_filled, {}, {}, curves, face, code);
}

int k43175(const std::vector<double>& values, const std::vector<int>& ints, const std::vector<tag_t>& curves,
           tag_t* face, int* code) {
    return lsurf_service("k43175", 8, LSURF_swept, values, ints, curves, face, code);
}

int k43253(const std::vector<tag_t>& first, const std::vector<tag_t>& second, double tolerance, tag_t* face,
           int* code) {
    std::vector<tag_t> curves(first);
    curves.insert(curves.end(), second.begin(), second.end());
    return lsurf_service("k43253", 11, LSURF_curve_mesh, {tolerance},
                         {static_cast<int>(first.size()), static_cast<int>(second.size())}, curves, face, code);
}
