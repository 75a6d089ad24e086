// Direct face operations (dfo.h): the face region, the resize and offset
// region kinds and their host records.
#include "host/feat/dfo.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_trial.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/dfo.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"

namespace {

// The payload of both kinds: how many of the inputs each list holds (the
// inputs are the seed faces, then the boundary faces, then the extra
// faces) and resize's option byte.  Sizes: the new radius, or the offset.
struct DfoData : TRX::FeatureData {
    int counts[3] = {0, 0, 0};
    unsigned char option = 1;
    // Replace face: the flag byte as given, the no-replacement marker, and
    // whether the replacement face is the input after the lists.
    unsigned char replace_flag = 0;
    unsigned char no_replacement = 0;
    bool has_replacement = false;
};

const DfoData* dfo_data(const FEAT_record& f, const char* type) {
    return f.type == type ? dynamic_cast<const DfoData*>(f.data.get()) : nullptr;
}

}  // namespace

std::vector<int> DFO_region_faces(const FEAT_record& f, const int counts[3], const KN::NameTable& names,
                                  const KN::Topology& topo) {
    std::vector<int> lists[3];
    size_t at = 0;
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < counts[l] && at < f.inputs.size(); ++i, ++at) {
            const std::vector<int> pieces = FEAT_resolve_every_piece(names, KN::entity_face, f.inputs[at].entity,
                                                                     DFO_ERR_region, "the region's face");
            lists[l].insert(lists[l].end(), pieces.begin(), pieces.end());
        }
    const std::vector<int> region = TOPO_grow_region(topo, lists[0], lists[1], lists[2]);
    if (region.empty()) ERROR_raise("dfo", __LINE__, DFO_ERR_region, "the region has no face");
    return region;
}

namespace {

// The distance a resized face moves along its outward normal to take the
// radius `radius`: a cylinder's or sphere's radius, a cone's radius at its
// reference circle (the cone keeps its axis and half angle).
double dfo_resize_offset(const KN::SurfaceData& s, double radius) {
    const double outward = s.forward ? 1.0 : -1.0;
    if (s.kind == KN::surface_cone) return (radius - s.r1) * std::cos(s.r2) * outward;
    return (radius - s.r1) * outward;
}

// The replacement face as its body stands where the feature builds (the
// same body or another built before it): the body and the face's index.
struct DfoReplacement {
    KN::Body body;
    int face = -1;
};
DfoReplacement dfo_replacement(const FEAT_record& f, const DfoData& d) {
    const size_t at = size_t(d.counts[0] + d.counts[1] + d.counts[2]);
    if (!d.has_replacement || at >= f.inputs.size())
        ERROR_raise("dfo", __LINE__, DFO_ERR_replacement, "the replace-face feature has no replacement face");
    const TRX::FeatureInput& in = f.inputs[at];
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    DfoReplacement r;
    if (FEAT_ask_building_state(in.object, &shape, &names)) {
        r.body = *shape;
        r.face = FEAT_resolve_found(*names, KN::entity_face, in.entity, DFO_ERR_replacement, "the replacement face");
        return r;
    }
    // Another body, which the walk has no state of here (a creation builds
    // on its target alone): the body as it stands, built before the feature.
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object)))
        ERROR_raise("dfo", __LINE__, DFO_ERR_replacement, "the replacement face's body is gone");
    r.body = FEAT_ask_body_shape(in.object);
    r.face = FEAT_resolve_found(TOPO_ask_body_names(in.object), KN::entity_face, in.entity, DFO_ERR_replacement,
                                "the replacement face");
    return r;
}

double dfo_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// How far face surface `s` moves along its outward normal to lie on the
// replacement surface `r` (*by): planes that are parallel, cylinders that
// share their axis, spheres that share their centre; false for anything
// else.
bool dfo_replace_offset(const KN::SurfaceData& s, const KN::SurfaceData& r, double* by) {
    const double outward = s.forward ? 1.0 : -1.0;
    double gap[3];
    for (int i = 0; i < 3; ++i) gap[i] = r.point[i] - s.point[i];
    const double along = std::fabs(dfo_dot(s.direction, r.direction));
    if (s.kind == KN::surface_plane && r.kind == KN::surface_plane && along > 1 - 1e-9) {
        *by = dfo_dot(gap, s.direction) * outward;
        return true;
    }
    if (s.kind == KN::surface_cylinder && r.kind == KN::surface_cylinder && along > 1 - 1e-9) {
        const double t = dfo_dot(gap, s.direction);
        double off = 0;
        for (int i = 0; i < 3; ++i) off += (gap[i] - t * s.direction[i]) * (gap[i] - t * s.direction[i]);
        if (std::sqrt(off) < 1e-6) {
            *by = (r.r1 - s.r1) * outward;
            return true;
        }
    }
    if (s.kind == KN::surface_sphere && r.kind == KN::surface_sphere && std::sqrt(dfo_dot(gap, gap)) < 1e-6) {
        *by = (r.r1 - s.r1) * outward;
        return true;
    }
    return false;
}

// Planar faces replaced by any surface: their material extended past it
// and cut beyond it (KN::replace_faces).
KN::Result dfo_replace_general(const KN::Body& body, const KN::Topology& topo, const std::vector<int>& region,
                               const DfoReplacement& r, const KN::Options& o) {
    for (int face : region)
        if (KN::face_surface(topo, face).kind != KN::surface_plane)
            ERROR_raise("dfo", __LINE__, DFO_ERR_replace_cover,
                        "a face that is not planar is replaced only by a surface coaxial or concentric with it");
    try {
        return KN::replace_faces(body, region, r.body, r.face, o);
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() == DFO_ERR_replace_cover) throw;
        ERROR_raise("dfo", __LINE__, DFO_ERR_replace_cover, "the replacement surface does not cover the faces");
    }
}

KN::Result dfo_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o, int op) {
    const char* const types[3] = {RESIZEF_feature_type, OFST_feature_type, REPF_feature_type};
    const bool resize = op == 0;
    const DfoData* d = dfo_data(f, types[op]);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("dfo", __LINE__, FEAT_ERR_no_kernel_body, "the body of the region is not built");
    if (v.size() != (op == 2 ? 0u : 1u))
        ERROR_raise("dfo", __LINE__, FEAT_ERR_bad_size, "a direct face operation of %zu values", v.size());
    const KN::Topology topo = KN::topology(*shape);
    const std::vector<int> region = DFO_region_faces(f, d->counts, *names, topo);
    std::vector<double> offsets(region.size(), op == 2 ? 0.0 : v[0]);
    if (op == 2) {
        const DfoReplacement by = dfo_replacement(f, *d);
        const KN::SurfaceData r = KN::face_surface(KN::topology(by.body), by.face);
        for (size_t i = 0; i < region.size(); ++i)
            if (!dfo_replace_offset(KN::face_surface(topo, region[i]), r, &offsets[i]))
                return dfo_replace_general(*shape, topo, region, by, o);
    }
    if (resize) {
        if (!(v[0] > 0)) ERROR_raise("dfo", __LINE__, DFO_ERR_bad_size, "a new radius of %g", v[0]);
        int kind = 0;
        for (size_t i = 0; i < region.size(); ++i) {
            const KN::SurfaceData s = KN::face_surface(topo, region[i]);
            if (s.kind != KN::surface_cylinder && s.kind != KN::surface_cone && s.kind != KN::surface_sphere)
                ERROR_raise("dfo", __LINE__, DFO_ERR_not_resizable, "face %s is no cylinder, cone or sphere",
                            names->faces[size_t(region[i])].c_str());
            if (kind && s.kind != kind)
                ERROR_raise("dfo", __LINE__, DFO_ERR_face_types, "the resized faces are of different types");
            kind = s.kind;
            offsets[i] = dfo_resize_offset(s, v[0]);
        }
    }
    try {
        return KN::offset_faces(*shape, region, offsets, o);
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != KN::KN_ERR_offset_faces) throw;
        ERROR_raise("dfo", __LINE__, DFO_ERR_offset, "the region cannot be offset");
    }
}

KN::Result dfo_build_resize(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return dfo_build(f, v, o, 0);
}
KN::Result dfo_build_offset(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return dfo_build(f, v, o, 1);
}
KN::Result dfo_build_replace(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return dfo_build(f, v, o, 2);
}

void dfo_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const DfoData&>(data);
    for (int c : d.counts) out.PutI32(c);
    out.PutI32(d.option);
    out.PutI32(d.replace_flag);
    out.PutI32(d.no_replacement);
    out.PutBool(d.has_replacement);
}
TRX::FeatureDataPtr dfo_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DfoData>();
    for (int& c : d->counts) {
        c = in.GetI32();
        if (c < 0) return nullptr;
    }
    const int option = in.GetI32();
    if (option < 0 || option > 255) return nullptr;
    d->option = static_cast<unsigned char>(option);
    const int flag = in.GetI32(), marker = in.GetI32();
    if (flag < 0 || flag > 255 || marker < 0 || marker > 1) return nullptr;
    d->replace_flag = static_cast<unsigned char>(flag);
    d->no_replacement = static_cast<unsigned char>(marker);
    d->has_replacement = in.GetBool();
    return d;
}

const bool dfo_registered = [] {
    const struct {
        const char* type;
        KN::Result (*build)(const FEAT_record&, const std::vector<double>&, const KN::Options&);
    } kinds[] = {{RESIZEF_feature_type, dfo_build_resize},
                 {OFST_feature_type, dfo_build_offset},
                 {REPF_feature_type, dfo_build_replace}};
    for (const auto& kind : kinds) {
        FeatureKind k;
        k.type = kind.type;
        k.output = feature_output_modify;
        k.build = kind.build;
        k.write = dfo_write;
        k.read = dfo_read;
        FEAT_register_kind(k);
    }
    return true;
}();

tag_t* dfo_list(DFO_region_s* r, int l, int** count) {
    tag_t** lists[3] = {&r->seed_faces, &r->second_faces, &r->third_faces};
    int* counts[3] = {&r->num_seed_faces, &r->num_second_faces, &r->num_third_faces};
    *count = counts[l];
    return *lists[l];
}

}  // namespace

void DFO_region_load(DFO_region_s* r, const FEAT_record& f, const int counts[3]) {
    tag_t** lists[3] = {&r->seed_faces, &r->second_faces, &r->third_faces};
    int* sizes[3] = {&r->num_seed_faces, &r->num_second_faces, &r->num_third_faces};
    size_t at = 0;
    for (int l = 0; l < 3; ++l) {
        r->loaded[l].clear();
        r->loaded_tags[l].clear();
        for (int i = 0; i < counts[l] && at < f.inputs.size(); ++i, ++at) {
            r->loaded[l].push_back(f.inputs[at]);
            r->loaded_tags[l].push_back(FEAT_object_of_input(f.inputs[at]));
        }
        *sizes[l] = static_cast<int>(r->loaded_tags[l].size());
        *lists[l] = DFO_copy_faces(r->loaded_tags[l].data(), *sizes[l]);
    }
    r->body = f.body;
}

std::vector<TRX::FeatureInput> DFO_region_inputs(DFO_region_s* r, int counts[3]) {
    std::vector<TRX::FeatureInput> inputs;
    for (int l = 0; l < 3; ++l) {
        int* n = nullptr;
        const tag_t* faces = dfo_list(r, l, &n);
        const std::vector<tag_t> given(faces, faces + *n);
        if (!r->loaded[l].empty() && given == r->loaded_tags[l]) {
            inputs.insert(inputs.end(), r->loaded[l].begin(), r->loaded[l].end());
        } else {
            for (tag_t t : given) inputs.push_back(FEAT_input_of_object(t));
        }
        counts[l] = *n;
    }
    return inputs;
}

bool DFO_region_as_loaded(DFO_region_s* r) {
    for (int l = 0; l < 3; ++l) {
        int* n = nullptr;
        const tag_t* faces = dfo_list(r, l, &n);
        if (std::vector<tag_t>(faces, faces + *n) != r->loaded_tags[l]) return false;
    }
    return true;
}

namespace {

// What an operation adds to its region: its option bytes (`d`), its value
// (none for replace face) and the replacement face (replace face).
struct DfoExtra {
    DfoData bytes;
    const std::string* value = nullptr;
    tag_t replacement = 0;
    bool keep_replacement = false;  // an edit that keeps the feature's replacement
};

void dfo_fill(std::shared_ptr<DfoData> d, const DfoExtra& x, std::vector<TRX::FeatureInput>* inputs) {
    d->option = x.bytes.option;
    d->replace_flag = x.bytes.replace_flag;
    d->no_replacement = x.bytes.no_replacement;
    if (x.replacement) {
        TOPO_entity e;
        if (!TOPO_ask_face(x.replacement, &e))
            ERROR_raise("dfo", __LINE__, DFO_ERR_replacement, "the replacement %u is no live face", x.replacement);
        inputs->push_back(FEAT_input_of_object(x.replacement));
        d->has_replacement = true;
    }
}

void dfo_create(const char* type, DFO_region_s* r, const DfoExtra& x, FEAT_record** feature) {
    HOST__check_fault(type);
    *feature = nullptr;
    if (DFO_region_process(r)) ERROR_raise("dfo", __LINE__, DFO_ERR_region, "the region cannot be processed");
    auto d = std::make_shared<DfoData>();
    std::vector<TRX::FeatureInput> inputs = DFO_region_inputs(r, d->counts);
    dfo_fill(d, x, &inputs);
    std::vector<TRX::UString> sizes;
    if (x.value) sizes.push_back(TRX::UString::FromUtf8(x.value->c_str()));
    if (const int rc = FEAT_create_tool_feature(type, 1, r->body, d, sizes, inputs, feature))
        ERROR_raise("dfo", __LINE__, rc, "the %s feature cannot be made", type);
}

void dfo_edit(const char* type, FEAT_record* f, DFO_region_s* r, const DfoExtra& x) {
    HOST__check_fault(type);
    const DfoData* old = f ? dfo_data(*f, type) : nullptr;
    if (!old) ERROR_raise("dfo", __LINE__, FEAT_ERR_not_a_feature, "no %s feature", type);
    if (!DFO_region_as_loaded(r)) {
        if (DFO_region_process(r) || r->body != f->body)
            ERROR_raise("dfo", __LINE__, DFO_ERR_region, "the region cannot be processed on the feature's body");
    }
    auto d = std::make_shared<DfoData>(*old);
    d->has_replacement = false;
    std::vector<TRX::FeatureInput> inputs = DFO_region_inputs(r, d->counts);
    const size_t at = size_t(old->counts[0] + old->counts[1] + old->counts[2]);
    if (x.keep_replacement && old->has_replacement && at < f->inputs.size()) {
        inputs.push_back(f->inputs[at]);
        d->has_replacement = true;
    }
    dfo_fill(d, x, &inputs);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    if (x.value) SPF1_edit_size(f, 0, *x.value);
    UPDATE_log_object_to_update(f);
}

}  // namespace

extern const ERROR_code_text_s HOST_own_error_table[];

const char* DFO_error_get_msg(int code) {
    const bool ours = (code >= DFO_ERR_first && code <= DFO_ERR_last) || code == DFO_ERR_motion_type ||
                      code == DFO_ERR_scale_type;
    const char* text = ours ? ERROR_decode_in_table(code, HOST_own_error_table) : nullptr;
    return text ? text : "";
}

tag_t* DFO_copy_faces(const tag_t* faces, int count) {
    if (count <= 0 || !faces) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(count)));
    std::memcpy(out, faces, sizeof(tag_t) * size_t(count));
    return out;
}

void DFO_region_init(DFO_region_s* region) { *region = DFO_region_s(); }

int DFO_region_process(DFO_region_s* region) {
    region->body = 0;
    if (region->num_seed_faces <= 0 || !region->seed_faces) return DFO_ERR_region;
    tag_t body = 0;
    for (int l = 0; l < 3; ++l) {
        int* n = nullptr;
        const tag_t* faces = dfo_list(region, l, &n);
        if (*n < 0 || (*n > 0 && !faces)) return DFO_ERR_region;
        for (int i = 0; i < *n; ++i) {
            TOPO_entity e;
            if (!TOPO_ask_face(faces[i], &e)) return DFO_ERR_region;
            const tag_t b = TOPO_ask_body_of(faces[i]);
            if (!b || (body && b != body)) return DFO_ERR_region;
            body = b;
        }
    }
    region->body = body;
    return 0;
}

void DFO_region_extract_faces(DFO_region_s* region) {
    region->body = region->num_seed_faces > 0 && region->seed_faces ? TOPO_ask_body_of(region->seed_faces[0]) : 0;
}

void DFO_region_extraction_clear(DFO_region_s* region) { region->body = 0; }

void DFO_region_free(DFO_region_s* region) {
    for (tag_t** list : {&region->seed_faces, &region->second_faces, &region->third_faces}) {
        if (*list) SM_free(*list);
        *list = nullptr;
    }
    region->num_seed_faces = region->num_second_faces = region->num_third_faces = 0;
}

void RESIZEF_data_init_data(RESIZEF_data_t* data, FEAT_record* feature, int mode) {
    *data = RESIZEF_data_t();
    if (mode == 0) return;
    const DfoData* d = feature ? dfo_data(*feature, RESIZEF_feature_type) : nullptr;
    if (!d) ERROR_raise("dfo", __LINE__, FEAT_ERR_not_a_feature, "no resize-face feature");
    DFO_region_load(&data->region, *feature, d->counts);
    data->option = d->option;
    data->size = feature->sizes.empty() ? std::string() : SPF1_size_text(feature->sizes[0]);
    data->feature = feature;
}

void RESIZEF_create(RESIZEF_data_t* data) {
    DfoExtra x;
    x.bytes.option = data->option;
    x.value = &data->size;
    dfo_create(RESIZEF_feature_type, &data->region, x, &data->feature);
}
void RESIZEF_edit(RESIZEF_data_t* data) {
    DfoExtra x;
    x.bytes.option = data->option;
    x.value = &data->size;
    dfo_edit(RESIZEF_feature_type, data->feature, &data->region, x);
    // A size its creation refuses (its build fails) the edit refuses with the
    // same code; the caller's mark takes the edit back.
    FEAT_try_build(*data->feature);
}
bool RESIZEF_is_resizef_feature(const FEAT_record* f) { return f && dfo_data(*f, RESIZEF_feature_type); }
bool RESIZEF_is_new_resizef_feature(const FEAT_record*) { return false; }

void OFST_data_init_data(OFST_data_t* data, FEAT_record* feature, int mode) {
    *data = OFST_data_t();
    if (mode == 0) return;
    const DfoData* d = feature ? dfo_data(*feature, OFST_feature_type) : nullptr;
    if (!d) ERROR_raise("dfo", __LINE__, FEAT_ERR_not_a_feature, "no offset-region feature");
    DFO_region_load(&data->region, *feature, d->counts);
    data->offset = feature->sizes.empty() ? std::string() : SPF1_size_text(feature->sizes[0]);
    data->feature = feature;
}
void OFST_create(OFST_data_t* data) {
    DfoExtra x;
    x.value = &data->offset;
    dfo_create(OFST_feature_type, &data->region, x, &data->feature);
}
void OFST_edit(OFST_data_t* data) {
    DfoExtra x;
    x.value = &data->offset;
    dfo_edit(OFST_feature_type, data->feature, &data->region, x);
}
bool OFST_is_ofst_feature(const FEAT_record* f) { return f && dfo_data(*f, OFST_feature_type); }
bool OFST_is_new_ofst_feature(const FEAT_record*) { return false; }

void REPF_data_init_data(REPF_data_t* data, FEAT_record* feature, int mode) {
    *data = REPF_data_t();
    if (mode == 0) return;
    const DfoData* d = feature ? dfo_data(*feature, REPF_feature_type) : nullptr;
    if (!d) ERROR_raise("dfo", __LINE__, FEAT_ERR_not_a_feature, "no replace-face feature");
    DFO_region_load(&data->region, *feature, d->counts);
    const size_t at = size_t(d->counts[0] + d->counts[1] + d->counts[2]);
    data->replacement = d->has_replacement && at < feature->inputs.size()
                            ? FEAT_object_of_input(feature->inputs[at]) : 0;
    data->replace_flag = d->replace_flag;
    data->no_replacement = d->no_replacement;
    data->feature = feature;
    data->loaded_replacement = data->replacement;
}
void REPF_create(REPF_data_t* data) {
    DfoExtra x;
    x.bytes.replace_flag = data->replace_flag;
    x.bytes.no_replacement = data->no_replacement;
    x.replacement = data->replacement;
    dfo_create(REPF_feature_type, &data->region, x, &data->feature);
}
void REPF_edit(REPF_data_t* data) {
    DfoExtra x;
    x.bytes.replace_flag = data->replace_flag;
    x.bytes.no_replacement = data->no_replacement;
    // A replacement as loaded keeps its input as it was.
    x.keep_replacement = data->replacement == data->loaded_replacement;
    x.replacement = x.keep_replacement ? 0 : data->replacement;
    dfo_edit(REPF_feature_type, data->feature, &data->region, x);
}
bool REPF_is_repf_feature(const FEAT_record* f) { return f && dfo_data(*f, REPF_feature_type); }
bool REPF_is_new_repf_feature(const FEAT_record*) { return false; }
