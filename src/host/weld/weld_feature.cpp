// Weld features (weld_feature.h): the weld kinds, their builders and the
// queries of the weld layer over them.
#include "host/weld/weld_feature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/kernel/extrude.h"
#include "host/kernel/gather.h"
#include "host/kernel/storage.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

namespace {

const std::vector<WELD_kind_s>& weld_kinds() {
    static const auto& kinds = *new std::vector<WELD_kind_s>{
        {"SPOT_WELD", weld_spot},
        {"WELD_SPOT", weld_spot},
        {"ARC_SPOT_WELD", weld_spot},
        {"DOLLOP", weld_spot},
        {"DOLLOP_WELD", weld_spot},
        {"CLINCH", weld_spot},
        {"CLINCH_WELD", weld_spot},
        {"SPOT_WELD_NON_ASSOCIATIVE", weld_spot},
        {"ARC_SPOT_WELD_NON_ASSOCIATIVE", weld_spot},
        {"DOLLOP_NON_ASSOCIATIVE", weld_spot},
        {"DOLLOP_WELD_NON_ASSOCIATIVE", weld_spot},
        {"CLINCH_NON_ASSOCIATIVE", weld_spot},
        {"CLINCH_WELD_NON_ASSOCIATIVE", weld_spot},
        {"PLUG_WELD", weld_spot},
        {"STUD_WELD", weld_spot},
        {"SEAM_WELD", weld_seam},
        {"BEAD", weld_seam},
        {"BEAD_WELD", weld_seam},
        {"SEAM_WELD_NON_ASSOCIATIVE", weld_seam},
        {"BEAD_NON_ASSOCIATIVE", weld_seam},
        {"BEAD_WELD_NON_ASSOCIATIVE", weld_seam},
        {"GROOVE_WELD", weld_seam},
        {"ARC_WELD", weld_seam},
        {"FILLET_WELD", weld_fillet},
    };
    return kinds;
}

const WELD_kind_s* weld_kind_of(const std::string& name) {
    for (const WELD_kind_s& k : weld_kinds())
        if (name == k.name) return &k;
    return nullptr;
}

// Most spots one weld makes.
constexpr int weld_max_spots = 100000;
// Below this, a leg square to the root has no side to lie on (the faces are parallel).
constexpr double weld_joint_tolerance = 1e-6;

struct WeldData : TRX::FeatureData {
    int set_type = 0;
    int feature_type = 0;
    bool has_set_name = false;
    std::string set_name;
    bool frozen = false;
    int guide_count = 0;
    int face_count[2] = {0, 0};
    // A frozen weld: what it was built from when it was made.
    std::vector<std::string> frozen_guides;
    bool has_normal[2] = {false, false};
    double normal[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

void weld_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const WeldData&>(data);
    out.PutI32(d.set_type);
    out.PutI32(d.feature_type);
    out.PutBool(d.has_set_name);
    out.PutString(d.set_name);
    out.PutBool(d.frozen);
    out.PutI32(d.guide_count);
    out.PutI32(d.face_count[0]);
    out.PutI32(d.face_count[1]);
    out.PutI32(static_cast<int32_t>(d.frozen_guides.size()));
    for (const std::string& c : d.frozen_guides) out.PutString(c);
    for (int s = 0; s < 2; ++s) {
        out.PutBool(d.has_normal[s]);
        for (double v : d.normal[s]) out.PutF64(v);
    }
}

TRX::FeatureDataPtr weld_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<WeldData>();
    d->set_type = in.GetI32();
    d->feature_type = in.GetI32();
    d->has_set_name = in.GetBool();
    d->set_name = in.GetString();
    d->frozen = in.GetBool();
    d->guide_count = in.GetI32();
    d->face_count[0] = in.GetI32();
    d->face_count[1] = in.GetI32();
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4) throw std::runtime_error("weld: count beyond the payload");
    for (int32_t i = 0; i < n; ++i) d->frozen_guides.push_back(in.GetString());
    for (int s = 0; s < 2; ++s) {
        d->has_normal[s] = in.GetBool();
        for (double& v : d->normal[s]) v = in.GetF64();
    }
    if (d->guide_count < 0 || d->face_count[0] < 0 || d->face_count[1] < 0 || d->feature_type < 0 ||
        d->feature_type >= WELD_feature_type_count)
        throw std::runtime_error("weld: malformed weld");
    return d;
}

const WeldData& weld_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const WeldData*>(f.data.get());
    if (!d) ERROR_raise("weld", __LINE__, WELD_ERR_not_a_weld, "%s: no weld data", f.type.c_str());
    return *d;
}

// --- What a weld is built from -----------------------------------------------------

struct WeldGeometry {
    std::vector<KN::Curve> guides;
    bool has_normal[2] = {false, false};
    double normal[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

bool weld_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-12)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

void weld_start(const std::vector<KN::Curve>& guides, double point[3], double tangent[3]) {
    double e[6];
    KN::evaluate(guides.front(), KN::ask_range(guides.front()).start, 1, e);
    std::memcpy(point, e, 3 * sizeof(double));
    std::memcpy(tangent, e + 3, 3 * sizeof(double));
    weld_unit(tangent);
}

KN::FaceSet weld_face_set(const FEAT_record& f, int first, int count) {
    KN::FaceSet set;
    for (int i = first; i < first + count; ++i) {
        KN::Topology t;
        int index = 0;
        FEAT_need_face_of_input(f, &f.inputs[i], "joined face", FEAT_ERR_bad_input, &t, &index);
        set.faces.push_back({t, index});
    }
    return set;
}

// The outward normal of the side's face nearest to `point`.
bool weld_normal_at(const KN::FaceSet& set, const double point[3], double normal[3]) {
    double best = 0;
    bool found = false;
    for (const KN::FaceOf& face : set.faces) {
        const KN::FaceClosest c = KN::face_closest_point(face.topology, face.face, point, true, 1e-7);
        if (!found || c.distance < best) {
            best = c.distance;
            std::memcpy(normal, c.normal, 3 * sizeof(double));
            found = true;
        }
    }
    return found && weld_unit(normal);
}

// The guides and the faces' normals at the guides' start as they stand at
// the weld's place in the history (a frozen weld: as they were).
WeldGeometry weld_geometry(const FEAT_record& f, const WeldData& d, WELD_construction how) {
    WeldGeometry g;
    if (d.frozen) {
        for (const std::string& bytes : d.frozen_guides) g.guides.push_back(KN::read_curve(bytes));
        for (int s = 0; s < 2; ++s) {
            g.has_normal[s] = d.has_normal[s];
            std::memcpy(g.normal[s], d.normal[s], sizeof g.normal[s]);
        }
        if (g.guides.empty()) ERROR_raise("weld", __LINE__, WELD_ERR_no_guide, "a frozen weld without guides");
        return g;
    }
    if (static_cast<int>(f.inputs.size()) != d.guide_count + d.face_count[0] + d.face_count[1])
        ERROR_raise("weld", __LINE__, FEAT_ERR_bad_input, "%s: inputs and counts differ",
                    FREC_ask_proper_name(f).c_str());
    for (int i = 0; i < d.guide_count; ++i) {
        const TRX::FeatureInput& in = f.inputs[i];
        if (in.kind == TRX::feature_input_edge) {
            KN::Topology t;
            int index = 0;
            FEAT_need_edge_of_input(f, &in, "guide edge", FEAT_ERR_bad_input, &t, &index);
            g.guides.push_back(KN::edge_curve(t, index));
        } else {
            if (!TAG_ask_pointer_of_tag(in.object))
                ERROR_raise("weld", __LINE__, FEAT_ERR_bad_input, "%s: the guide curve is gone",
                            FREC_ask_proper_name(f).c_str());
            g.guides.push_back(CURVE_ask_kernel_curve(in.object));
        }
    }
    KN::FaceSet sides[2] = {weld_face_set(f, d.guide_count, d.face_count[0]),
                            weld_face_set(f, d.guide_count + d.face_count[0], d.face_count[1])};
    if (how == weld_fillet) {
        for (const KN::SectionCurve& c : KN::intersect_face_sets(sides[0], sides[1])) g.guides.push_back(c.curve);
        if (g.guides.empty())
            ERROR_raise("weld", __LINE__, WELD_ERR_no_guide, "%s: the joined faces do not meet",
                        FREC_ask_proper_name(f).c_str());
    }
    if (g.guides.empty())
        ERROR_raise("weld", __LINE__, WELD_ERR_no_guide, "%s: no guide", FREC_ask_proper_name(f).c_str());
    double p[3], t[3];
    weld_start(g.guides, p, t);
    for (int s = 0; s < 2; ++s) g.has_normal[s] = weld_normal_at(sides[s], p, g.normal[s]);
    return g;
}

double weld_length(const std::vector<KN::Curve>& guides) {
    double l = 0;
    for (const KN::Curve& c : guides) {
        const KN::Range r = KN::ask_range(c);
        l += KN::length(c, r.start, r.end);
    }
    return l;
}

int weld_spot_count(double length, double spacing) {
    if (!(spacing > 0) || !std::isfinite(length / spacing) || length / spacing >= weld_max_spots)
        ERROR_raise("weld", __LINE__, FEAT_ERR_bad_size, "spacing %g along %g", spacing, length);
    return static_cast<int>(std::floor(length / spacing + 1e-9)) + 1;
}

// A direction square to `v`.
void weld_square_to(const double v[3], double out[3]) {
    const double hint[3] = {std::fabs(v[2]) < 0.9 ? 0.0 : 1.0, 0.0, std::fabs(v[2]) < 0.9 ? 1.0 : 0.0};
    out[0] = v[1] * hint[2] - v[2] * hint[1];
    out[1] = v[2] * hint[0] - v[0] * hint[2];
    out[2] = v[0] * hint[1] - v[1] * hint[0];
    weld_unit(out);
}

// Gathers the parts' bodies into one result, each face labelled with the
// part's prefix and its own label.
KN::Result weld_gather(const std::vector<KN::Result>& parts, const std::vector<std::string>& prefixes) {
    std::vector<KN::Body> bodies;
    for (const KN::Result& p : parts) bodies.push_back(p.body);
    KN::Result r = KN::gathered(bodies);
    r.labels.assign(KN::face_count(r.body), std::string());
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = 0; k < r.inputs[i].faces.size(); ++k)
            for (int j : r.inputs[i].faces[k].modified)
                if (j >= 0 && j < static_cast<int>(r.labels.size()))
                    r.labels[j] = prefixes[i] + (k < parts[i].labels.size() ? parts[i].labels[k] : "face");
    r.inputs.clear();
    return r;
}

KN::Result weld_build_spot(const WeldGeometry& g, double diameter, double spacing, const KN::Options& o) {
    if (!(diameter > 0)) ERROR_raise("weld", __LINE__, FEAT_ERR_bad_size, "spot diameter %g", diameter);
    const double total = weld_length(g.guides);
    const int n = weld_spot_count(total, spacing);
    double start[3], tangent[3], axis[3];
    weld_start(g.guides, start, tangent);
    if (g.has_normal[0])
        std::memcpy(axis, g.normal[0], sizeof axis);
    else
        weld_square_to(tangent, axis);
    std::vector<KN::Result> spots;
    std::vector<std::string> prefixes;
    size_t curve = 0;
    double before = 0;  // length of the guides before `curve`
    for (int k = 0; k < n; ++k) {
        double at = std::min(k * spacing, total);
        double len = 0;
        while (curve + 1 < g.guides.size() &&
               at > before + (len = KN::length(g.guides[curve], KN::ask_range(g.guides[curve]).start,
                                               KN::ask_range(g.guides[curve]).end))) {
            before += len;
            ++curve;
        }
        const KN::Curve& c = g.guides[curve];
        const double t = KN::parameter_at_length(c, KN::ask_range(c).start, at - before);
        double p[3];
        KN::evaluate(c, t, 0, p);
        double origin[3];
        for (int i = 0; i < 3; ++i) origin[i] = p[i] - axis[i] * diameter / 2;
        spots.push_back(KN::make_cylinder(origin, axis, diameter, diameter, o));
        prefixes.push_back("spot " + std::to_string(k) + " ");
    }
    return weld_gather(spots, prefixes);
}

KN::Result weld_build_fillet(const WeldGeometry& g, double leg, const KN::Options& o) {
    if (!(leg > 0)) ERROR_raise("weld", __LINE__, FEAT_ERR_bad_size, "fillet leg %g", leg);
    if (!g.has_normal[0] || !g.has_normal[1])
        ERROR_raise("weld", __LINE__, WELD_ERR_no_guide, "the joined faces have no normal at the guide");
    double p[3], t[3];
    weld_start(g.guides, p, t);
    // Each leg lies in its own face, square to the root line, on the side
    // the other face looks to: at a joint that is not square the bead keeps
    // to the faces (a leg along the other face's normal would enter the
    // plate on the acute side and lift off it on the obtuse one).
    double along[2][3];
    for (int s = 0; s < 2; ++s) {
        const double* n = g.normal[s];
        const double* other = g.normal[1 - s];
        double* d = along[s];
        d[0] = n[1] * t[2] - n[2] * t[1];
        d[1] = n[2] * t[0] - n[0] * t[2];
        d[2] = n[0] * t[1] - n[1] * t[0];
        const double towards = d[0] * other[0] + d[1] * other[1] + d[2] * other[2];
        if (!weld_unit(d) || std::fabs(towards) < weld_joint_tolerance)
            ERROR_raise("weld", __LINE__, WELD_ERR_unsound, "the joined faces make no joint along the root");
        if (towards < 0)
            for (double& x : along[s]) x = -x;
    }
    double a[3], b[3];  // the legs' ends: on side 1 and on side 2
    for (int i = 0; i < 3; ++i) {
        a[i] = p[i] + leg * along[0][i];
        b[i] = p[i] + leg * along[1][i];
    }
    KN::ExtrudeSpec s;
    s.curves = {KN::make_line(p, a), KN::make_line(a, b), KN::make_line(b, p)};
    s.labels = {"leg 1", "face", "leg 2"};
    s.path = g.guides;
    return KN::extrude_profile(s, o);
}

// What a weld makes is a sound solid that a part file holds, or nothing.
KN::Result weld_checked(KN::Result r) {
    if (!KN::is_valid(r.body) || !KN::reads_back(r.body))
        ERROR_raise("weld", __LINE__, WELD_ERR_unsound, "the weld's body is no sound solid");
    return r;
}

KN::Result weld_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const WeldData& d = weld_data_of(f);
    const WELD_kind_s* kind = weld_kind_of(f.type);
    if (!kind) ERROR_raise("weld", __LINE__, WELD_ERR_not_a_weld, "%s: no weld kind", f.type.c_str());
    const size_t want = kind->construction == weld_spot ? 2 : 1;
    if (v.size() != want) ERROR_raise("weld", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
    const WeldGeometry g = weld_geometry(f, d, kind->construction);
    switch (kind->construction) {
        case weld_spot: return weld_checked(weld_build_spot(g, v[0], v[1], o));
        case weld_seam:
            if (!(v[0] > 0)) ERROR_raise("weld", __LINE__, FEAT_ERR_bad_size, "seam diameter %g", v[0]);
            return weld_checked(KN::sweep_profile({g.guides}, v[0], 0, o));
        default: return weld_checked(weld_build_fillet(g, v[0], o));
    }
}

const bool weld_registered = [] {
    FeatureKind k;
    k.data_version = 1;
    k.output = feature_output_tool;
    k.build = weld_build;
    k.write = weld_write;
    k.read = weld_read;
    for (const WELD_kind_s& w : weld_kinds()) {
        k.type = w.name;
        FEAT_register_kind(k);
    }
    return true;
}();

FEAT_record& weld_record(tag_t weld) {
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    FEAT_record* f = CM_ask_object_of_eid(weld);
    if (!f || !weld_kind_of(f->type) || !dynamic_cast<const WeldData*>(f->data.get()))
        ERROR_raise("weld", __LINE__, WELD_ERR_not_a_weld, "tag %u is no weld", weld);
    return *f;
}

bool weld_one_bit(int v, int bits) { return v > 0 && v < (1 << bits) && (v & (v - 1)) == 0; }

// The objects of a range of inputs now; a lost one raises.
std::vector<tag_t> weld_inputs_now(const FEAT_record& f, int first, int count, const char* what) {
    std::vector<tag_t> out;
    for (int i = first; i < first + count && i < static_cast<int>(f.inputs.size()); ++i) {
        const tag_t t = FEAT_object_of_input(f.inputs[i]);
        if (!t || !TAG_ask_pointer_of_tag(t))
            ERROR_raise("weld", __LINE__, FEAT_ERR_bad_input, "%s: the %s %s", FREC_ask_proper_name(f).c_str(), what,
                        FEAT_lost_input_text(f.inputs[i]).c_str());
        out.push_back(t);
    }
    return out;
}

}  // namespace

const std::vector<WELD_kind_s>& WELD_ask_kinds() { return weld_kinds(); }

int WELD_create_weld(const WELD_spec_s& spec, tag_t* weld) {
    const WELD_kind_s* kind = weld_kind_of(spec.kind);
    if (!kind || !weld_one_bit(spec.set_type, WELD_set_type_bits) || spec.feature_type < 0 ||
        spec.feature_type >= WELD_feature_type_count)
        return WELD_ERR_bad_type;
    if (kind->construction == weld_fillet ? spec.faces[0].empty() || spec.faces[1].empty() : spec.guides.empty())
        return WELD_ERR_no_guide;
    auto d = std::make_shared<WeldData>();
    d->set_type = spec.set_type;
    d->feature_type = spec.feature_type;
    d->has_set_name = !spec.set_type_name.empty();
    d->set_name = spec.set_type_name;
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t g : spec.guides) {
        if (!TAG_ask_pointer_of_tag(g)) return FEAT_ERR_bad_input;
        if (TOPO_ask_body_of(g)) {
            TOPO_entity e;
            if (!TOPO_ask_edge(g, &e)) return FEAT_ERR_bad_input;
        }
        inputs.push_back(FEAT_input_of_object(g));
    }
    if (kind->construction != weld_fillet) d->guide_count = static_cast<int>(spec.guides.size());
    else inputs.clear();
    for (int s = 0; s < 2; ++s)
        for (tag_t face : spec.faces[s]) {
            TOPO_entity e;
            if (!TAG_ask_pointer_of_tag(face) || !TOPO_ask_face(face, &e)) return FEAT_ERR_bad_input;
            inputs.push_back(FEAT_input_of_object(face));
            ++d->face_count[s];
        }
    std::vector<TRX::UString> sizes{TRX::UString::FromUtf8(spec.size.c_str())};
    if (kind->construction == weld_spot) sizes.push_back(TRX::UString::FromUtf8(spec.spacing.c_str()));
    FEAT_record* f = nullptr;
    if (const int rc = FEAT_create_signed_feature(spec.kind.c_str(), 0, d, sizes, inputs, &f)) return rc;
    if (spec.frozen) {
        // Keep what it was built from; let go of what it read.
        try {
            auto frozen = std::make_shared<WeldData>(*d);
            const WeldGeometry g = weld_geometry(*f, *d, kind->construction);
            for (const KN::Curve& c : g.guides) frozen->frozen_guides.push_back(KN::write_curve(c));
            for (int s = 0; s < 2; ++s) {
                frozen->has_normal[s] = g.has_normal[s];
                std::memcpy(frozen->normal[s], g.normal[s], sizeof g.normal[s]);
            }
            frozen->frozen = true;
            frozen->guide_count = 0;
            frozen->face_count[0] = frozen->face_count[1] = 0;
            OM_note_modify(f);
            FEAT_set_inputs(f, {});
            FEAT_set_feature_data(f, frozen);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
    }
    *weld = f->Tag();
    return 0;
}

bool WELD_is_weld(tag_t object) {
    FEAT_record* f = TAG_ask_pointer_of_tag(object) ? CM_ask_object_of_eid(object) : nullptr;
    return f && weld_kind_of(f->type) && dynamic_cast<const WeldData*>(f->data.get());
}

WELD_construction WELD_ask_construction(tag_t weld) { return weld_kind_of(weld_record(weld).type)->construction; }

namespace {
// The welds of a loaded part that pass `keep`.
template <typename Keep>
int weld_locate(tag_t part, std::vector<tag_t>* welds, Keep keep) {
    welds->clear();
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    if (!o) return OM_ERR_deleted_tag;
    if (!OM_cast<TRX::Part>(o)) return OM_ERR_bad_object;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (WELD_is_weld(f->Tag()) && keep(weld_data_of(*f))) welds->push_back(f->Tag());
    return 0;
}
}  // namespace

int WELD_locate_welds(tag_t part, int mask, std::vector<tag_t>* welds) {
    if (mask < 1 || mask > WELD_all_set_types) return WELD_ERR_bad_type;
    return weld_locate(part, welds, [&](const WeldData& d) { return (d.set_type & mask) != 0; });
}

int WELD_locate_welds2(tag_t part, int feature_type, std::vector<tag_t>* welds) {
    if (feature_type < 0 || feature_type >= WELD_feature_type_count) return WELD_ERR_bad_type;
    return weld_locate(part, welds, [&](const WeldData& d) { return d.feature_type == feature_type; });
}

int WELD_ask_set_type(tag_t weld) { return weld_data_of(weld_record(weld)).set_type; }
int WELD_ask_feature_type(tag_t weld) { return weld_data_of(weld_record(weld)).feature_type; }

bool WELD_ask_set_type_name(tag_t weld, std::string* name) {
    const WeldData& d = weld_data_of(weld_record(weld));
    *name = d.set_name;
    return d.has_set_name;
}

bool WELD_is_frozen(tag_t weld) { return weld_data_of(weld_record(weld)).frozen; }

std::vector<tag_t> WELD_ask_bodies(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    std::vector<tag_t> out;
    if (f.status != TRX::feature_built) return out;
    for (tag_t b : std::vector<tag_t>{f.body})
        if (b && ES_solid_ask_brakken_tag(b)) out.push_back(b);
    for (tag_t b : f.pieces)
        if (ES_solid_ask_brakken_tag(b)) out.push_back(b);
    return out;
}

std::vector<tag_t> WELD_ask_guides(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    return weld_inputs_now(f, 0, weld_data_of(f).guide_count, "guide");
}

std::vector<tag_t> WELD_ask_faces(tag_t weld, int side) {
    const FEAT_record& f = weld_record(weld);
    const WeldData& d = weld_data_of(f);
    return weld_inputs_now(f, d.guide_count + (side == 0 ? 0 : d.face_count[0]), d.face_count[side == 0 ? 0 : 1],
                           "joined face");
}

std::vector<tag_t> WELD_ask_fillet_root_edges(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    std::vector<tag_t> out;
    const std::vector<tag_t> bodies = WELD_ask_bodies(weld);
    if (bodies.empty()) return out;
    const TOPO_body& b = TOPO_ask_body(bodies.front());
    const std::string prefix = FEAT_name_prefix(f) + ":";
    // The root: the edges where the two legs' faces meet.
    std::vector<int> legs[2];
    for (size_t i = 0; i < b.faces.size(); ++i) {
        const std::string name = TOPO_ask_name(b.faces[i]);
        if (name == prefix + "leg 1") legs[0].push_back(static_cast<int>(i));
        if (name == prefix + "leg 2") legs[1].push_back(static_cast<int>(i));
    }
    for (size_t e = 0; e < b.edges.size(); ++e) {
        const std::vector<int> faces = KN::edge_faces(b.topology, static_cast<int>(e));
        bool on[2] = {false, false};
        for (int face : faces)
            for (int s = 0; s < 2; ++s)
                if (std::find(legs[s].begin(), legs[s].end(), face) != legs[s].end()) on[s] = true;
        if (on[0] && on[1]) out.push_back(b.edges[e]);
    }
    return out;
}

double WELD_ask_guide_length(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    const WeldData& d = weld_data_of(f);
    std::vector<KN::Curve> curves;
    if (d.frozen) {
        for (const std::string& bytes : d.frozen_guides) curves.push_back(KN::read_curve(bytes));
    } else if (weld_kind_of(f.type)->construction == weld_fillet) {
        for (tag_t e : WELD_ask_fillet_root_edges(weld)) curves.push_back(CURVE_ask_kernel_curve(e));
    } else {
        for (tag_t g : WELD_ask_guides(weld)) curves.push_back(CURVE_ask_kernel_curve(g));
    }
    return weld_length(curves);
}

int WELD_ask_count(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    if (weld_kind_of(f.type)->construction == weld_spot && f.built.size() == 2)
        return weld_spot_count(WELD_ask_guide_length(weld), f.built[1]);
    return static_cast<int>(WELD_ask_bodies(weld).size());
}

double WELD_ask_spacing(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    return weld_kind_of(f.type)->construction == weld_spot && f.built.size() == 2 ? f.built[1] : 0.0;
}

double WELD_ask_segment_length(tag_t weld) {
    const FEAT_record& f = weld_record(weld);
    const double length = WELD_ask_guide_length(weld);
    if (weld_kind_of(f.type)->construction != weld_spot) return length;
    const int n = WELD_ask_count(weld);
    return n > 1 ? length / (n - 1) : length;
}

std::vector<tag_t> WELD_ask_joined_bodies(tag_t weld) {
    std::vector<tag_t> out;
    auto add = [&](tag_t object) {
        const tag_t b = TOPO_ask_body_of(object);
        if (b && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    };
    for (int s = 0; s < 2; ++s)
        for (tag_t face : WELD_ask_faces(weld, s)) add(face);
    for (tag_t g : WELD_ask_guides(weld)) add(g);
    return out;
}
