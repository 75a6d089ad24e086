// General pockets and pads (see pktpad.h).
#include "host/feat/pktpad.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/kernel/pocket.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

constexpr int kPktpadNotOne = 875004;  // not a general pocket (pad)
enum PktpadSize { pktpad_value = 0, pktpad_side = 1, pktpad_law1 = 2, pktpad_law2 = 3, pktpad_extra = 4 };

struct PktpadData : TRX::FeatureData {
    PKTPAD_parms parms;  // faces and the plane are the feature's inputs
    int count1 = 0, count2 = 0;
    bool plane_input = false;
    std::vector<uint64_t> pids;  // while loading
};

const PktpadData& pktpad_data(const FEAT_record& f) {
    const auto* d = dynamic_cast<const PktpadData*>(f.data.get());
    if (!d) ERROR_raise("pktpad", __LINE__, kPktpadNotOne, "%s is no general pocket or pad", f.type.c_str());
    return *d;
}

double pktpad_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void pktpad_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
bool pktpad_unit(double v[3]) {
    const double n = std::sqrt(pktpad_dot(v, v));
    if (!(n > 1e-12) || !std::isfinite(n)) return false;
    for (int k = 0; k < 3; ++k) v[k] /= n;
    return true;
}

// The plane (point, outward unit normal) of a face input, a datum plane
// input or a plane object input now.
void pktpad_plane_of(const FEAT_record& f, const TRX::FeatureInput& in, double point[3], double normal[3]) {
    if (in.kind == TRX::feature_input_datum && PLANE_is_plane(in.object)) {
        double data[6];
        ES_ask_plane_data(in.object, data);
        std::memcpy(point, data, 3 * sizeof(double));
        std::memcpy(normal, data + 3, 3 * sizeof(double));
        return;
    }
    KN::Frame fr;
    if (DATUM_ask_plane_frame(in.object, &fr)) {
        std::memcpy(point, fr.origin, 3 * sizeof(double));
        std::memcpy(normal, fr.z, 3 * sizeof(double));
        return;
    }
    KN::Topology t;
    int index = -1;
    FEAT_need_face_of_input(f, &in, "face", FEAT_ERR_no_kernel_body, &t, &index);
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane)
        ERROR_raise("pktpad", __LINE__, FEAT_ERR_bad_input, "the faces of a general pocket must be planar");
    for (int k = 0; k < 3; ++k) {
        point[k] = s.point[k];
        normal[k] = s.forward ? s.direction[k] : -s.direction[k];
    }
}

// A value of the feature: the size's value, or the law's value at t.
double pktpad_value_of(const PKTPAD_law& law, const std::vector<double>& values, int size, double t) {
    if (law.is_law) return LAW_evaluate(law.law, t);
    return size < int(values.size()) ? values[size] : 0.0;
}

// Whether a law gives one value all along.
bool pktpad_constant(const MODL_law_t_data& law) {
    if (law.kind == 1) return true;
    if (law.kind == 2 || law.kind == 3 || law.kind == 4 || law.kind == 6) {
        for (double v : law.values)
            if (std::fabs(v - law.values.front()) > 1e-12) return false;
        return !law.values.empty();
    }
    return false;
}

// The outline as chained kernel curves, with the number (from 1) of each
// chained curve among the curves as given.
LAW_chain pktpad_chain(const PKTPAD_outline& o, std::vector<int>* numbers) {
    int status = 0;
    const std::vector<LAW_chain> chains = LAW_chain_section({o.curves}, &status);
    if (status != 0 || chains.size() != 1 || !LAW_chain_closed(chains[0]))
        ERROR_raise("pktpad", __LINE__, LAW_ERR_bad_section, "the outline of a general pocket is no closed chain");
    numbers->clear();
    for (const KN::Curve& c : chains[0].curves) {
        int number = 0;
        for (size_t i = 0; i < o.curves.size() && !number; ++i)
            if (CURVE_has_kernel_curve(o.curves[i]) && CURVE_ask_kernel_curve(o.curves[i]).Id() == c.Id())
                number = int(i) + 1;
        numbers->push_back(number ? number : int(numbers->size()) + 1);
    }
    return chains[0];
}

void pktpad_ends(const KN::Curve& c, bool reversed, double start[3], double end[3]) {
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, reversed ? r.end : r.start, 0, start);
    KN::evaluate(c, reversed ? r.start : r.end, 0, end);
}

// The point projected along `d` onto the plane (origin, normal).
void pktpad_onto(const double p[3], const double origin[3], const double normal[3], double out[3]) {
    const double v[3] = {origin[0] - p[0], origin[1] - p[1], origin[2] - p[2]};
    const double t = pktpad_dot(v, normal);
    for (int k = 0; k < 3; ++k) out[k] = p[k] + t * normal[k];
}

// The floor outline of straight walls whose inward offsets at the ends of
// each edge are given (offsets[2i], offsets[2i+1]), `height` along `d`.
std::vector<KN::Curve> pktpad_floor_outline(const std::vector<double>& corners, const std::vector<double>& offsets,
                                            const double d[3], double height) {
    const size_t n = corners.size() / 3;
    // The outline's turning sense about d.
    double area[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        double c[3];
        pktpad_cross(&corners[3 * i], &corners[3 * ((i + 1) % n)], c);
        for (int k = 0; k < 3; ++k) area[k] += c[k];
    }
    double np[3] = {area[0], area[1], area[2]};
    if (!pktpad_unit(np)) ERROR_raise("pktpad", __LINE__, KN_ERR_degenerate, "an outline of no area");
    std::vector<std::array<double, 3>> inward(n);
    for (size_t i = 0; i < n; ++i) {
        const double* a = &corners[3 * i];
        const double* b = &corners[3 * ((i + 1) % n)];
        double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        if (!pktpad_unit(u)) ERROR_raise("pktpad", __LINE__, KN_ERR_degenerate, "an outline edge of no length");
        pktpad_cross(np, u, inward[i].data());
    }
    std::vector<double> bottom(3 * n);
    for (size_t j = 0; j < n; ++j) {
        const size_t i = (j + n - 1) % n;
        const double oa = offsets[2 * i + 1], ob = offsets[2 * j];
        const double c = pktpad_dot(inward[i].data(), inward[j].data());
        const double det = 1 - c * c;
        double x = 0, y = ob;
        if (std::fabs(det) > 1e-12) {
            x = (oa - c * ob) / det;
            y = (ob - c * oa) / det;
        }
        for (int k = 0; k < 3; ++k)
            bottom[3 * j + k] = corners[3 * j + k] + x * inward[i][k] + y * inward[j][k] + height * d[k];
    }
    std::vector<KN::Curve> out;
    for (size_t i = 0; i < n; ++i) out.push_back(KN::make_line(&bottom[3 * i], &bottom[3 * ((i + 1) % n)]));
    return out;
}

bool pktpad_all_lines(const LAW_chain& chain) {
    for (const KN::Curve& c : chain.curves)
        if (KN::ask_kind(c) != KN::curve_line) return false;
    return true;
}

KN::Result pktpad_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const PktpadData& data = pktpad_data(f);
    const PKTPAD_parms& p = data.parms;
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("pktpad", __LINE__, FEAT_ERR_no_kernel_body, "the general pocket's body is not built");
    if (data.count1 < 1 || f.inputs.empty())
        ERROR_raise("pktpad", __LINE__, FEAT_ERR_bad_input, "a general pocket without faces");
    const bool pad = p.kind == PKTPAD_pad;
    // The placement: the first face of the first set.
    double origin[3], normal[3];
    pktpad_plane_of(f, f.inputs[0], origin, normal);
    KN::Topology top;
    int top_face = -1;
    FEAT_face_of_input(f.inputs[0], &top, &top_face);
    // The way it runs: into the material (pocket) or out of it (pad), or
    // the outline's own direction.
    const int first = p.has_outline[0] ? 0 : 1;
    const PKTPAD_outline& o = p.outlines[first];
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = pad ? normal[k] : -normal[k];
    if (o.has_direction) {
        std::memcpy(d, o.direction, sizeof d);
        if (!pktpad_unit(d)) ERROR_raise("pktpad", __LINE__, KN_ERR_bad_parameter, "an outline direction of no length");
    }
    std::vector<int> numbers;
    const LAW_chain chain = pktpad_chain(o, &numbers);
    KN::Pocket kp;
    kp.fuse = pad;
    kp.numbers = numbers;
    for (int k = 0; k < 3; ++k) kp.normal[k] = normal[k];
    // The outline on the placement's plane.
    std::vector<double> corners;
    double centre[3] = {0, 0, 0};
    for (size_t i = 0; i < chain.curves.size(); ++i) {
        double s[3], e[3], on[3];
        pktpad_ends(chain.curves[i], chain.reversed[i], s, e);
        pktpad_onto(s, origin, normal, on);
        corners.insert(corners.end(), on, on + 3);
        for (int k = 0; k < 3; ++k) centre[k] += on[k] / double(chain.curves.size());
        double m[3];
        pktpad_onto(e, origin, normal, m);
        const bool flat = std::fabs(pktpad_dot(normal, s) - pktpad_dot(normal, on)) < 1e-9 &&
                          std::fabs(pktpad_dot(normal, e) - pktpad_dot(normal, m)) < 1e-9;
        kp.outline.push_back(flat ? chain.curves[i] : KN::project_on_plane(chain.curves[i], origin, normal));
        kp.reversed.push_back(chain.reversed[i]);
    }
    // Two outlines: ruled from the first to the second.
    if (p.has_outline[0] && p.has_outline[1]) {
        std::vector<int> second_numbers;
        const LAW_chain bottom = pktpad_chain(p.outlines[1], &second_numbers);
        kp.bottom = bottom.curves;
        kp.bottom_reversed = bottom.reversed;
        double s[3], e[3];
        pktpad_ends(bottom.curves[0], bottom.reversed[0], s, e);
        const double v[3] = {s[0] - centre[0], s[1] - centre[1], s[2] - centre[2]};
        kp.height = std::fabs(pktpad_dot(v, d));
        kp.floor_radius = pktpad_value_of(p.law1, values, pktpad_law1, 0.0);
        kp.top_radius = pktpad_value_of(p.law2, values, pktpad_law2, 0.0);
        return KN::pocket(*shape, kp, options);
    }
    // The floor: the second set's plane (else the first's) moved by the
    // value along the way it runs.
    double fp[3], fn[3];
    if (data.plane_input || data.count2 > 0)
        pktpad_plane_of(f, f.inputs[size_t(data.count1)], fp, fn);
    else
        std::memcpy(fp, origin, sizeof fp), std::memcpy(fn, normal, sizeof fn);
    const double along = pktpad_dot(d, fn);
    if (std::fabs(along) < 1e-9)
        ERROR_raise("pktpad", __LINE__, FEAT_ERR_bad_size, "the floor of a general pocket runs along its direction");
    const double gap[3] = {fp[0] - centre[0], fp[1] - centre[1], fp[2] - centre[2]};
    const double height = pktpad_dot(gap, fn) / along + (values.empty() ? 0.0 : values[pktpad_value]);
    if (!(height > 1e-6)) ERROR_raise("pktpad", __LINE__, FEAT_ERR_bad_size, "the floor is not ahead of the outline");
    kp.height = height;
    kp.floor_radius = pktpad_value_of(p.law1, values, pktpad_law1, 0.0);
    kp.top_radius = pktpad_value_of(p.law2, values, pktpad_law2, 0.0);
    // One taper: the engine's draft prism; else walls ruled to the floor
    // outline the tapers give.
    const size_t n = chain.curves.size();
    std::vector<double> offsets(2 * n);
    bool one = true;
    double taper = 0;
    if (p.law_kind == 2) {
        if (p.curve_laws.size() != o.curves.size())
            ERROR_raise("pktpad", __LINE__, kPktpadNotOne, "a general pocket with %zu laws for %zu curves",
                        p.curve_laws.size(), o.curves.size());
        for (size_t i = 0; i < n; ++i) {
            const MODL_law_t_data& law = p.curve_laws[size_t(numbers[i] - 1)];
            const double a = LAW_evaluate(law, chain.reversed[i] ? 1.0 : 0.0);
            const double b = LAW_evaluate(law, chain.reversed[i] ? 0.0 : 1.0);
            offsets[2 * i] = a;
            offsets[2 * i + 1] = b;
            if (i == 0) taper = a;
            if (std::fabs(a - taper) > 1e-12 || std::fabs(b - taper) > 1e-12) one = false;
        }
    } else if (p.side.is_law && !pktpad_constant(p.side.law)) {
        one = false;
        double before = 0;
        for (size_t i = 0; i < n; ++i) {
            offsets[2 * i] = LAW_evaluate(p.side.law, before / chain.total);
            before += chain.lengths[i];
            offsets[2 * i + 1] = LAW_evaluate(p.side.law, before / chain.total);
        }
    } else {
        taper = pktpad_value_of(p.side, values, pktpad_side, 0.0);
    }
    // A pocket or pad that widens as it runs is ruled too: the engine's draft
    // prism leaves faces beside its walls there.
    if (one && taper < 0 && pktpad_all_lines(chain)) {
        one = false;
        offsets.assign(2 * n, taper);
    }
    if (one) {
        kp.taper = taper;
        kp.face = top_face;
        return KN::pocket(*shape, kp, options);
    }
    if (!pktpad_all_lines(chain))
        ERROR_raise("pktpad", __LINE__, KN_ERR_bad_parameter, "tapers that vary need an outline of lines");
    for (double& t : offsets) {
        if (!(std::fabs(t) < 89)) ERROR_raise("pktpad", __LINE__, KN_ERR_bad_parameter, "a taper of %g degrees", t);
        t = height * std::tan(t * M_PI / 180.0);
    }
    kp.bottom = pktpad_floor_outline(corners, offsets, d, height);
    kp.bottom_reversed.assign(n, false);
    kp.outline.clear();
    kp.reversed.assign(n, false);
    for (size_t i = 0; i < n; ++i) kp.outline.push_back(KN::make_line(&corners[3 * i], &corners[3 * ((i + 1) % n)]));
    return KN::pocket(*shape, kp, options);
}

// --- Storage --------------------------------------------------------------------

void pktpad_write_outline(PART_STORE::Writer& out, const PKTPAD_outline& o) {
    LAW_write_section(out, {o.curves});
    out.PutRef(o.collector);
    out.PutI32(o.flag);
    out.PutBool(o.has_direction);
    for (double x : o.direction) out.PutF64(x);
}

PKTPAD_outline pktpad_read_outline(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    PKTPAD_outline o;
    const LAW_section s = LAW_read_section(in, pids);
    o.curves = s.empty() ? std::vector<tag_t>() : s[0];
    pids->push_back(in.GetRef());
    o.flag = in.GetI32();
    o.has_direction = in.GetBool();
    for (double& x : o.direction) x = in.GetF64();
    return o;
}

void pktpad_write_law(PART_STORE::Writer& out, const PKTPAD_law& l) {
    out.PutBool(l.is_law);
    out.PutString(l.text);
    if (l.is_law) LAW_write(l.law, out);
}

PKTPAD_law pktpad_read_law(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    PKTPAD_law l;
    l.is_law = in.GetBool();
    l.text = in.GetString();
    if (l.is_law) l.law = LAW_read(in, pids);
    return l;
}

void pktpad_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const PktpadData&>(data);
    const PKTPAD_parms& p = d.parms;
    out.PutI32(p.kind);
    out.PutBool(p.form_flag);
    out.PutF64(p.tolerance);
    out.PutI32(d.count1);
    out.PutI32(d.count2);
    out.PutBool(d.plane_input);
    out.PutRef(p.collector1);
    out.PutI32(p.type1);
    out.PutBool(p.has_second);
    out.PutRef(p.collector2);
    out.PutI32(p.plane_kind);
    out.PutI32(p.type2);
    out.PutBool(p.has_floor_direction);
    for (double x : p.floor_direction) out.PutF64(x);
    for (int i = 0; i < 2; ++i) {
        out.PutBool(p.has_outline[i]);
        pktpad_write_outline(out, p.outlines[i]);
    }
    out.PutI32(p.law_kind);
    pktpad_write_law(out, p.side);
    out.PutI32(static_cast<int32_t>(p.curve_laws.size()));
    for (const MODL_law_t_data& l : p.curve_laws) LAW_write(l, out);
    out.PutBool(p.has_law_direction);
    for (double x : p.law_direction) out.PutF64(x);
    pktpad_write_law(out, p.law1);
    pktpad_write_law(out, p.law2);
    out.PutBool(p.has_extra);
}

TRX::FeatureDataPtr pktpad_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<PktpadData>();
    PKTPAD_parms& p = d->parms;
    p.kind = in.GetI32();
    p.form_flag = in.GetBool();
    p.tolerance = in.GetF64();
    d->count1 = in.GetI32();
    d->count2 = in.GetI32();
    d->plane_input = in.GetBool();
    d->pids.push_back(in.GetRef());
    p.type1 = in.GetI32();
    p.has_second = in.GetBool();
    d->pids.push_back(in.GetRef());
    p.plane_kind = in.GetI32();
    p.type2 = in.GetI32();
    p.has_floor_direction = in.GetBool();
    for (double& x : p.floor_direction) x = in.GetF64();
    for (int i = 0; i < 2; ++i) {
        p.has_outline[i] = in.GetBool();
        p.outlines[i] = pktpad_read_outline(in, &d->pids);
    }
    p.law_kind = in.GetI32();
    p.side = pktpad_read_law(in, &d->pids);
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error("a general pocket with a bad law count");
    for (int i = 0; i < n; ++i) p.curve_laws.push_back(LAW_read(in, &d->pids));
    p.has_law_direction = in.GetBool();
    for (double& x : p.law_direction) x = in.GetF64();
    p.law1 = pktpad_read_law(in, &d->pids);
    p.law2 = pktpad_read_law(in, &d->pids);
    p.has_extra = in.GetBool();
    return d;
}

std::vector<tag_t*> pktpad_references(PKTPAD_parms& p) {
    std::vector<tag_t*> refs = {&p.collector1, &p.collector2};
    for (PKTPAD_outline& o : p.outlines) {
        for (tag_t& t : o.curves) refs.push_back(&t);
        refs.push_back(&o.collector);
    }
    auto law = [&](PKTPAD_law& l) {
        if (l.is_law)
            for (tag_t* t : LAW_references(l.law)) refs.push_back(t);
    };
    law(p.side);
    for (MODL_law_t_data& l : p.curve_laws)
        for (tag_t* t : LAW_references(l)) refs.push_back(t);
    law(p.law1);
    law(p.law2);
    return refs;
}

void pktpad_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<PktpadData&>(data);
    const std::vector<tag_t*> refs = pktpad_references(d.parms);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = d.pids[i] ? pids.TagOf(d.pids[i]) : 0;
    d.pids.clear();
}

// What it is built from outside the feature: the outline curves' kernel
// curves and the laws' expressions.
std::string pktpad_fingerprint(const FEAT_record& f) {
    const PKTPAD_parms& p = pktpad_data(f).parms;
    PART_STORE::Writer w(0);
    for (const PKTPAD_outline& o : p.outlines)
        for (tag_t t : o.curves)
            w.PutI64(CURVE_has_kernel_curve(t) ? static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()) : -1);
    std::vector<const MODL_law_t_data*> laws;
    for (const PKTPAD_law* l : {&p.side, &p.law1, &p.law2})
        if (l->is_law) laws.push_back(&l->law);
    for (const MODL_law_t_data& l : p.curve_laws) laws.push_back(&l);
    for (const MODL_law_t_data* law : laws) {
        std::vector<tag_t> exps = law->value_exps;
        exps.insert(exps.end(), law->equation, law->equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

const bool pktpad_registered = [] {
    for (const char* type : {PKTPAD_pocket_type, PKTPAD_pad_type}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = pktpad_build;
        k.write = pktpad_write;
        k.read = pktpad_read;
        k.resolve = pktpad_resolve;
        k.fingerprint = pktpad_fingerprint;
        FEAT_register_kind(k);
    }
    return true;
}();

std::string pktpad_text(const std::string& text) { return text.empty() ? std::string("0") : text; }

std::vector<TRX::UString> pktpad_sizes(const PKTPAD_parms& p) {
    std::vector<TRX::UString> out;
    for (const std::string* s : {&p.value, &p.side.text, &p.law1.text, &p.law2.text, &p.extra})
        out.push_back(TRX::UString::FromUtf8(pktpad_text(*s).c_str()));
    return out;
}

std::shared_ptr<PktpadData> pktpad_new_data(const PKTPAD_parms& parms, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<PktpadData>();
    d->parms = parms;
    d->count1 = static_cast<int>(parms.faces1.size());
    d->count2 = parms.has_second ? static_cast<int>(parms.faces2.size()) : 0;
    d->plane_input = parms.has_second && parms.plane != 0;
    for (tag_t face : parms.faces1) inputs->push_back(FEAT_input_of_object(face));
    if (parms.has_second) {
        for (tag_t face : parms.faces2) inputs->push_back(FEAT_input_of_object(face));
        if (parms.plane) inputs->push_back(FEAT_input_of_object(parms.plane));
    }
    d->parms.faces1.clear();
    d->parms.faces2.clear();
    d->parms.plane = 0;
    d->parms.value.clear();
    d->parms.side.text.clear();
    d->parms.law1.text.clear();
    d->parms.law2.text.clear();
    d->parms.extra.clear();
    return d;
}

FEAT_record* pktpad_feature(tag_t feature, int kind) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("pktpad", __LINE__, FEAT_ERR_no_object, "tag %u is no feature", unsigned(feature));
    const auto* d = dynamic_cast<const PktpadData*>(f->data.get());
    if (!d || (kind && d->parms.kind != kind))
        ERROR_raise("pktpad", __LINE__, kPktpadNotOne, "tag %u is no general pocket or pad", unsigned(feature));
    return f;
}

}  // namespace

bool PKTPAD_is_a(tag_t feature, int kind) { return PKTPAD_kind_of(feature) == kind; }

int PKTPAD_kind_of(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const auto* d = f ? dynamic_cast<const PktpadData*>(f->data.get()) : nullptr;
    return d ? d->parms.kind : 0;
}

int PKTPAD_create(const PKTPAD_parms& parms, FEAT_record** record) {
    *record = nullptr;
    try {
        if (parms.faces1.empty())
            ERROR_raise("pktpad", __LINE__, FEAT_ERR_bad_input, "a general pocket without faces");
        const tag_t body = TOPO_ask_body_of(parms.faces1[0]);
        std::vector<TRX::FeatureInput> inputs;
        auto d = pktpad_new_data(parms, &inputs);
        return FEAT_create_tool_feature(parms.kind == PKTPAD_pad ? PKTPAD_pad_type : PKTPAD_pocket_type, 1, body, d,
                                        pktpad_sizes(parms), inputs, record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void PKTPAD_edit(tag_t feature, const PKTPAD_parms& parms) {
    FEAT_record* f = pktpad_feature(feature, parms.kind);
    // The collectors the edit replaces go with the next update.
    const PKTPAD_parms& old = pktpad_data(*f).parms;
    const std::vector<tag_t> before = {old.collector1, old.collector2, old.outlines[0].collector,
                                       old.outlines[1].collector};
    const std::vector<tag_t> after = {parms.collector1, parms.collector2, parms.outlines[0].collector,
                                      parms.outlines[1].collector};
    for (tag_t c : before)
        if (c && std::find(after.begin(), after.end(), c) == after.end() && TAG_ask_pointer_of_tag(c))
            UPDATE_log_entity_to_delete(c);
    std::vector<TRX::FeatureInput> inputs;
    auto d = pktpad_new_data(parms, &inputs);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    const std::vector<TRX::UString> sizes = pktpad_sizes(parms);
    for (size_t i = 0; i < sizes.size() && i < f->sizes.size(); ++i) {
        if (EXP::ask_assignment(f->sizes[i]) == sizes[i].ToUtf8()) continue;
        // "name=formula" (as the inquiry gives it) edits the formula.
        const std::string formula = EXP::dissect(sizes[i].ToUtf8()).formula;
        if (int rc = EXP_edit_exp(f->OwningPart(), f->sizes[i], TRX::UString::FromUtf8(formula.c_str())))
            ERROR_raise("pktpad", __LINE__, rc, "a size of the general pocket cannot be edited");
    }
    UPDATE_log_object_to_update(f);
}

PKTPAD_parms PKTPAD_ask(tag_t feature) {
    const FEAT_record* f = pktpad_feature(feature, 0);
    const PktpadData& d = pktpad_data(*f);
    PKTPAD_parms p = d.parms;
    for (int i = 0; i < int(f->inputs.size()); ++i) {
        const tag_t t = FEAT_object_of_input(f->inputs[size_t(i)]);
        if (i < d.count1)
            p.faces1.push_back(t);
        else if (i < d.count1 + d.count2)
            p.faces2.push_back(t);
        else if (d.plane_input && i == d.count1 + d.count2)
            p.plane = f->inputs[size_t(i)].object;
    }
    std::string* texts[] = {&p.value, &p.side.text, &p.law1.text, &p.law2.text, &p.extra};
    for (size_t i = 0; i < 5 && i < f->sizes.size(); ++i) *texts[i] = EXP::ask_assignment(f->sizes[i]);
    return p;
}
