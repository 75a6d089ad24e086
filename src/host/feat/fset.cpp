// Feature sets and mirror sets (fset.h).
#include "host/feat/fset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/iset.h"
#include "host/kernel/gather.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

// The data of a feature set: the host's option and the hidden flag.
struct FsetData : TRX::FeatureData {
    int option = 0;
    bool hidden = false;
};
// A mirror set has no data beyond its inputs.
struct FsetMirrorData : TRX::FeatureData {};

void fset_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FsetData&>(data);
    out.PutI32(d.option);
    out.PutBool(d.hidden);
}
TRX::FeatureDataPtr fset_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<FsetData>();
    d->option = in.GetI32();
    d->hidden = in.GetBool();
    return d;
}
void fset_solve(FEAT_record&) {}
std::string fset_fingerprint(const FEAT_record& f) {
    std::string key = "set";
    for (const TRX::FeatureInput& in : f.inputs) key += ":" + std::to_string(in.object);
    return key;
}

void fset_mirror_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr fset_mirror_read(PART_STORE::Reader&, int) { return std::make_shared<FsetMirrorData>(); }

// The plane of a mirror set's reference now (point, unit normal).
void fset_plane_of(const FEAT_record& f, const TRX::FeatureInput& in, double point[3], double normal[3]) {
    KN::Frame fr;
    if (in.kind == TRX::feature_input_datum && DATUM_ask_plane_frame(in.object, &fr)) {
        std::memcpy(point, fr.origin, sizeof fr.origin);
        std::memcpy(normal, fr.z, sizeof fr.z);
        return;
    }
    KN::Topology t;
    int index = -1;
    if (in.kind != TRX::feature_input_face)
        ERROR_raise("fset", __LINE__, FSET_ERR_no_fref, "the mirror plane is gone");
    FEAT_need_face_of_input(f, &in, "mirror face", FSET_ERR_no_fref, &t, &index);
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane) ERROR_raise("fset", __LINE__, FSET_ERR_no_fref, "the mirror face is not planar");
    std::memcpy(point, s.point, 3 * sizeof(double));
    std::memcpy(normal, s.direction, 3 * sizeof(double));
}

// What a mirror input builds in its body, in order: the feature itself;
// for an instance set the features that build its pattern (each master,
// or what builds in its place, then the instances), those before `before`
// when one is given.
std::vector<const FEAT_record*> fset_pattern_of(FEAT_record& g, const FEAT_record* before) {
    if (!ISET_is_an_iset_frec(g)) return {&g};
    std::vector<FEAT_record*> all;
    for (FEAT_record* m : ISET_ask_masters(g)) all.push_back(ISET_builder_in_place_of(m));
    for (tag_t t : ISET_ask_instance_list(g)) all.push_back(CM_ask_object_of_eid(t));
    std::vector<const FEAT_record*> out;
    for (const FEAT_record* h : all)
        if (h && !ISET_is_idle_leading_member(*h) && (!before || h->time_stamp < before->time_stamp) &&
            std::find(out.begin(), out.end(), h) == out.end())
            out.push_back(h);
    return out;
}

// The built features a mirror set mirrors, in order.
std::vector<const FEAT_record*> fset_built_inputs(const FEAT_record& f) {
    std::vector<const FEAT_record*> out;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_feature)
            if (FEAT_record* g = CM_ask_object_of_eid(in.object))
                for (const FEAT_record* h : fset_pattern_of(*g, &f))
                    if (h->status == TRX::feature_built && !h->tool.IsNull() &&
                        std::find(out.begin(), out.end(), h) == out.end())
                        out.push_back(h);
    return out;
}

// The image of one seed of a mirror set: its body and the label of each of
// its faces (the name of the seed's face it mirrors).
struct FsetImage {
    KN::Body body;
    std::vector<std::string> labels;
};
// Each mirror set's images of its last build, by seed: the seed's tool and
// the plane (in memory, outside undo, as the features' results are), so a
// build mirrors only the seeds whose tool or plane changed.
std::map<tag_t, std::map<std::string, FsetImage>>& fset_images() {
    static auto* m = new std::map<tag_t, std::map<std::string, FsetImage>>;
    return *m;
}
void fset_reset() { fset_images().clear(); }
const HOST_reset_registration fset_registration{{"mirror set images", HOST_RESET_service, nullptr, fset_reset}};
// A part that closes takes its mirror sets' images with it.
void fset_forget_part(tag_t part) {
    for (auto it = fset_images().begin(); it != fset_images().end();) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(it->first);
        it = !o || o->OwningPart() == part ? fset_images().erase(it) : std::next(it);
    }
}
const bool fset_close_registered = (PART_register_close_fn(fset_forget_part), true);
}  // namespace

size_t FSET__kept_image_sets() { return fset_images().size(); }

namespace {

// The seeds' images, each kept under its seed's tool and the plane.
std::vector<KN::Result> fset_mirror_images(const FEAT_record& f, const KN::Options& options) {
    if (f.inputs.empty()) ERROR_raise("fset", __LINE__, FSET_ERR_no_fref, "a mirror set without plane");
    double p[3], n[3];
    fset_plane_of(f, f.inputs.back(), p, n);
    char plane[200];
    std::snprintf(plane, sizeof plane, "|%.17g %.17g %.17g %.17g %.17g %.17g", p[0], p[1], p[2], n[0], n[1], n[2]);
    std::map<std::string, FsetImage>& kept = fset_images()[f.Tag()];
    std::map<std::string, FsetImage> now;
    std::vector<KN::Result> images;
    for (const FEAT_record* g : fset_built_inputs(f)) {
        const std::string key = std::to_string(g->Tag()) + ":" + std::to_string(g->tool.Id()) + plane;
        auto old = kept.find(key);
        FsetImage image;
        if (old != kept.end()) {
            image = old->second;
        } else {
            KN::Result m = KN::mirrored(g->tool, p, n, options);
            image.body = m.body;
            image.labels.assign(KN::face_count(m.body), std::string());
            const std::vector<std::string>& names = g->cache.tool_names.faces;
            for (size_t k = 0; k < m.inputs[0].faces.size(); ++k)
                for (int j : m.inputs[0].faces[k].modified)
                    if (j >= 0 && j < static_cast<int>(image.labels.size()))
                        image.labels[j] = k < names.size() ? names[k] : "face " + std::to_string(k + 1);
        }
        KN::Result r;
        r.body = image.body;
        r.bodies = {image.body};
        r.labels = image.labels;
        images.push_back(std::move(r));
        now.emplace(key, std::move(image));
    }
    if (images.empty())
        ERROR_raise("fset", __LINE__, FEAT_ERR_no_kernel_body, "%s: no input feature is built",
                    FREC_ask_proper_name(f).c_str());
    kept = std::move(now);
    return images;
}

// The images gathered into one tool; each face labelled by the name of the
// seed's face it mirrors.
KN::Result fset_mirror_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const std::vector<KN::Result> images = fset_mirror_images(f, options);
    std::vector<KN::Body> bodies;
    for (const KN::Result& i : images) bodies.push_back(i.body);
    KN::Result r = KN::gathered(bodies);
    r.labels.assign(KN::face_count(r.body), std::string());
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t k = 0; k < r.inputs[i].faces.size(); ++k)
            for (int j : r.inputs[i].faces[k].modified)
                if (j >= 0 && j < static_cast<int>(r.labels.size())) r.labels[j] = images[i].labels[k];
    return r;
}

// What the mirror set is built from besides what it stores: the tools its
// inputs built last, and its plane now.
std::string fset_mirror_fingerprint(const FEAT_record& f) {
    std::string key;
    for (const FEAT_record* g : fset_built_inputs(f)) key += std::to_string(g->tool.Id()) + ";";
    try {
        double p[3], n[3];
        fset_plane_of(f, f.inputs.back(), p, n);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.12g %.12g %.12g %.12g %.12g %.12g", p[0], p[1], p[2], n[0], n[1], n[2]);
        key += buf;
    } catch (const TRX::Error::Exception&) {
        key += "no plane";
    }
    return key;
}

const bool fset_registered = [] {
    FeatureKind s;
    s.type = FSET_feature_type;
    s.output = feature_output_assembly;
    s.write = fset_write;
    s.read = fset_read;
    s.solve = fset_solve;
    s.fingerprint = fset_fingerprint;
    // A set keeps the members that stay, a mirror set the seeds.
    s.lose_inputs = [](FEAT_record& f, const std::vector<size_t>& gone, bool apply) {
        return FEAT_lose_listed_inputs(f, gone, apply, TRX::feature_input_feature);
    };
    FEAT_register_kind(s);
    FeatureKind m;
    m.type = MIRROR_SET_feature_type;
    m.output = feature_output_tool;
    m.build = fset_mirror_build;
    m.write = fset_mirror_write;
    m.read = fset_mirror_read;
    m.fingerprint = fset_mirror_fingerprint;
    m.erase = [](FEAT_record& set) { fset_images().erase(set.Tag()); };
    m.lose_inputs = s.lose_inputs;
    FEAT_register_kind(m);
    return true;
}();

const FsetData* fset_data(const FEAT_record* f) {
    return FSET_frec_is_a_group(f) ? static_cast<const FsetData*>(f->data.get()) : nullptr;
}

std::vector<TRX::FeatureInput> fset_inputs_of(const std::vector<FEAT_record*>& features) {
    std::vector<TRX::FeatureInput> out;
    for (FEAT_record* g : features) {
        if (!g) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a feature");
        if (std::find_if(out.begin(), out.end(), [&](const TRX::FeatureInput& in) { return in.object == g->Tag(); }) !=
            out.end())
            continue;
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_feature;
        in.object = g->Tag();
        out.push_back(in);
    }
    return out;
}

std::vector<FEAT_record*> fset_features_of_inputs(const FEAT_record* f) {
    std::vector<FEAT_record*> out;
    if (!f) return out;
    for (const TRX::FeatureInput& in : f->inputs)
        if (in.kind == TRX::feature_input_feature)
            if (FEAT_record* g = CM_ask_object_of_eid(in.object)) out.push_back(g);
    return out;
}

// Mirror inputs: features of tool kinds, or instance sets of them, that
// share one sign and target; each taken as what builds at its place (a
// set's idle leading member is its master, the master of a set that
// builds through its leading member that member).  Returns the inputs to
// keep and the first feature they mirror (whose sign and body the mirror
// set takes).
std::vector<FEAT_record*> fset_mirror_inputs(const std::vector<FEAT_record*>& features, const FEAT_record** first) {
    if (features.empty()) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "no features to mirror");
    std::vector<FEAT_record*> out;
    *first = nullptr;
    for (FEAT_record* given : features) {
        if (!given) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a feature");
        FEAT_record* g = ISET_builder_in_place_of(given);
        const std::vector<const FEAT_record*> built = fset_pattern_of(*g, nullptr);
        if (built.empty())
            ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "%s builds nothing to mirror",
                        FREC_ask_proper_name(*g).c_str());
        for (const FEAT_record* h : built) {
            const FeatureKind* k = FEAT_find_kind(h->type);
            if (!k || k->output != feature_output_tool)
                ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "%s cannot be mirrored",
                            FREC_ask_proper_name(*h).c_str());
            if (!*first) *first = h;
            if (h->sign != (*first)->sign || (h->sign != 0 && h->body != (*first)->body))
                ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "features of different bodies or signs");
        }
        if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
    return out;
}

}  // namespace

// --- Feature sets ------------------------------------------------------------------

bool FSET_frec_is_a_group(const FEAT_record* f) { return f && f->type == FSET_feature_type && f->data; }

int FSET_ask_set_kind(const FEAT_record* set) {
    const FsetData* d = FSET_frec_is_a_group(set) ? fset_data(set) : nullptr;
    return d ? d->option : 0;
}

FEAT_record* FSET_create_fset(const std::vector<FEAT_record*>& members, int option, const TRX::UString& name) {
    const tag_t part = CM__ask_current_part_ptr();
    auto d = std::make_shared<FsetData>();
    d->option = option;
    for (FEAT_record* g : members)
        if (!g || g->OwningPart() != part)
            ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "a member of another part");
    FEAT_record* f = FEAT_create_curve_feature(part, FSET_feature_type, d, fset_inputs_of(members), 0);
    OM_note_modify(f);
    f->SetName(name.ToUtf8());
    return f;
}

void FSET_replace_members(FEAT_record* set, const std::vector<FEAT_record*>& members) {
    if (!FSET_frec_is_a_group(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_set, "not a set");
    FEAT_set_inputs(set, fset_inputs_of(members));
}

void FSET_set_hidden_flag(FEAT_record* set, int value, int* result) {
    const FsetData* d = fset_data(set);
    if (!d) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_set, "not a set");
    auto nd = std::make_shared<FsetData>(*d);
    nd->hidden = value != 0;
    OM_note_modify(set);
    set->data = nd;
    if (result) *result = nd->hidden ? 1 : 0;
}

std::vector<FEAT_record*> FSET_ask_group_members(const FEAT_record* set) {
    if (!FSET_frec_is_a_group(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_set, "not a set");
    return fset_features_of_inputs(set);
}

std::vector<FEAT_record*> FSET_frec_ask_groups_of_member(const FEAT_record* f) {
    std::vector<FEAT_record*> out;
    if (!f) return out;
    for (FEAT_record* s : FEAT_ask_features(f->OwningPart()))
        if (FSET_frec_is_a_group(s))
            for (const TRX::FeatureInput& in : s->inputs)
                if (in.kind == TRX::feature_input_feature && in.object == f->Tag()) {
                    out.push_back(s);
                    break;
                }
    return out;
}

bool FSET_frec_is_a_member(const FEAT_record* f) { return !FSET_frec_ask_groups_of_member(f).empty(); }

bool FSET_frec_is_a_hidden_member(const FEAT_record* f) {
    for (const FEAT_record* s : FSET_frec_ask_groups_of_member(f))
        if (fset_data(s)->hidden) return true;
    return false;
}

FEAT_record* FREC_ask_frec_from_legacy_name(const TRX::UString& name) {
    const std::string want = name.ToUtf8();
    for (FEAT_record* f : FEAT_ask_features(CM__ask_current_part_ptr()))
        if (FREC_ask_displayed_legacy_name(*f) == want || FREC_ask_proper_legacy_name(*f) == want) return f;
    return nullptr;
}

FEAT_record* FREC_ask_frec_from_name(const TRX::UString& name) {
    const std::string want = name.ToUtf8();
    for (FEAT_record* f : FEAT_ask_features(CM__ask_current_part_ptr()))
        if (FREC_ask_displayed_name(*f) == want) return f;
    return nullptr;
}

// --- Mirror sets -------------------------------------------------------------------

std::vector<KN::Result> FSET_mirror_images(const FEAT_record& set, const KN::Options& options) {
    return fset_mirror_images(set, options);
}

bool DM_is_mirror_set(const FEAT_record* f) { return f && f->type == MIRROR_SET_feature_type && f->data; }

bool MOD_UI_ask_fref_of_disp_entity(tag_t plane, TRX::FeatureInput* fref) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(plane);
    if (!o) return false;
    if (OM_cast<TRX::DatumPlane>(o)) {
        *fref = FEAT_input_of_object(plane);
        return true;
    }
    if (!OM_cast<TRX::SolidFace>(o)) return false;
    TRX::FeatureInput in = FEAT_input_of_object(plane);
    KN::Topology t;
    int index = -1;
    if (!FEAT_face_of_input(in, &t, &index) || KN::face_surface(t, index).kind != KN::surface_plane) return false;
    *fref = in;
    return true;
}

FEAT_record* DM_create_mirror_pattern(const std::vector<FEAT_record*>& features, const TRX::FeatureInput& fref,
                                      int) {
    const FEAT_record* mirrored = nullptr;
    std::vector<TRX::FeatureInput> inputs = fset_inputs_of(fset_mirror_inputs(features, &mirrored));
    inputs.push_back(fref);
    FEAT_record* made = nullptr;
    const FEAT_record& first = *mirrored;
    const int rc = first.sign == 0
                       ? FEAT_create_signed_feature(MIRROR_SET_feature_type, 0, std::make_shared<FsetMirrorData>(), {},
                                                    inputs, &made)
                       : FEAT_create_tool_feature(MIRROR_SET_feature_type, first.sign, first.body,
                                                  std::make_shared<FsetMirrorData>(), {}, inputs, &made);
    if (rc) ERROR_raise("fset", __LINE__, rc, "mirror set");
    return made;
}

void DM_replace_input_frec(FEAT_record* set, const std::vector<FEAT_record*>& features, bool) {
    if (!DM_is_mirror_set(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a mirror set");
    const FEAT_record* first = nullptr;
    const std::vector<FEAT_record*> taken = fset_mirror_inputs(features, &first);
    if (first->sign != set->sign || (set->sign != 0 && first->body != set->body))
        ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "features of another body or sign");
    std::vector<TRX::FeatureInput> inputs = fset_inputs_of(taken);
    inputs.push_back(set->inputs.back());
    FEAT_set_inputs(set, inputs);
}

void DM_mirror_replace_dplane(FEAT_record* set, const TRX::FeatureInput& fref) {
    if (!DM_is_mirror_set(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a mirror set");
    std::vector<TRX::FeatureInput> inputs = set->inputs;
    if (inputs.empty()) ERROR_raise("fset", __LINE__, FSET_ERR_no_fref, "a mirror set without plane");
    inputs.back() = fref;
    FEAT_set_inputs(set, inputs);
}

std::vector<FEAT_record*> DM_ask_user_input_frec(const FEAT_record* set) {
    if (!DM_is_mirror_set(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a mirror set");
    return fset_features_of_inputs(set);
}

tag_t DM_ask_mirror_plane_object(const FEAT_record* set) {
    if (!DM_is_mirror_set(set)) ERROR_raise("fset", __LINE__, FSET_ERR_not_a_feature, "not a mirror set");
    return set->inputs.empty() ? 0 : FEAT_object_of_input(set->inputs.back());
}
