// Reblend (dfo.h): blend faces rebuilt at a new radius.
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/dfo.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/dfo.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace {

// The faces of each set (the inputs, in order) and each set's flag byte.
struct ReblendData : TRX::FeatureData {
    std::vector<int> counts;
    std::vector<unsigned char> flags;
};

const ReblendData* reblend_data(const FEAT_record* f) {
    return f && f->type == REBLEND_feature_type ? dynamic_cast<const ReblendData*>(f->data.get()) : nullptr;
}

// Whether a face name is a blend's: made from an edge.
bool reblend_is_blend_name(const std::string& name) { return name.find("from(E(") != std::string::npos; }

KN::Result reblend_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const ReblendData* d = reblend_data(&f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("dfo_reblend", __LINE__, FEAT_ERR_no_kernel_body, "the reblend's body is not built");
    if (v.size() != 1) ERROR_raise("dfo_reblend", __LINE__, FEAT_ERR_bad_size, "a reblend of %zu values", v.size());
    if (!(v[0] > 0)) ERROR_raise("dfo_reblend", __LINE__, REBLEND_ERR_failed, "a blend radius of %g", v[0]);
    std::vector<int> faces;
    for (const TRX::FeatureInput& in : f.inputs) {
        const int face = FEAT_resolve_found(*names, KN::entity_face, in.entity, REBLEND_ERR_failed, "the blend face");
        if (!reblend_is_blend_name(names->faces[size_t(face)]))
            ERROR_raise("dfo_reblend", __LINE__, REBLEND_ERR_failed, "face %s is no blend face",
                        names->faces[size_t(face)].c_str());
        faces.push_back(face);
    }
    return KN::reblend(*shape, faces, v[0], o);
}

void reblend_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ReblendData&>(data);
    out.PutI32(int(d.counts.size()));
    for (size_t i = 0; i < d.counts.size(); ++i) {
        out.PutI32(d.counts[i]);
        out.PutI32(d.flags[i]);
    }
}
TRX::FeatureDataPtr reblend_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ReblendData>();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) return nullptr;
    for (int i = 0; i < n; ++i) {
        const int c = in.GetI32(), flag = in.GetI32();
        if (c < 0 || flag < 0 || flag > 255) return nullptr;
        d->counts.push_back(c);
        d->flags.push_back(static_cast<unsigned char>(flag));
    }
    return d;
}

const bool reblend_registered = [] {
    FeatureKind k;
    k.type = REBLEND_feature_type;
    k.output = feature_output_modify;
    k.build = reblend_build;
    k.write = reblend_write;
    k.read = reblend_read;
    FEAT_register_kind(k);
    return true;
}();

// The record's faces as inputs, each a live blend face of one body.
std::shared_ptr<ReblendData> reblend_inputs(const REBLEND_ui_data_s& data, std::vector<TRX::FeatureInput>* inputs,
                                            tag_t* body) {
    auto d = std::make_shared<ReblendData>();
    *body = 0;
    for (int s = 0; s < data.num_sets; ++s) {
        const REBLEND_set_s& set = data.sets[s];
        for (int i = 0; i < set.num_faces; ++i) {
            TOPO_entity e;
            const tag_t t = set.faces[i];
            if (!TOPO_ask_face(t, &e) || (*body && TOPO_ask_body_of(t) != *body) ||
                !reblend_is_blend_name(TOPO_ask_name(t)))
                ERROR_raise("dfo_reblend", __LINE__, REBLEND_ERR_failed, "object %u is no live blend face", t);
            *body = TOPO_ask_body_of(t);
            inputs->push_back(FEAT_input_of_object(t));
        }
        d->counts.push_back(set.num_faces);
        d->flags.push_back(set.flag);
    }
    if (inputs->empty()) ERROR_raise("dfo_reblend", __LINE__, REBLEND_ERR_failed, "a reblend of no faces");
    return d;
}

}  // namespace

void REBLEND_clean_ui_data(REBLEND_ui_data_s* data) {
    for (int s = 0; data->sets && s < data->num_sets; ++s)
        if (data->sets[s].faces) SM_free(data->sets[s].faces);
    if (data->sets) SM_free(data->sets);
    *data = REBLEND_ui_data_s();
}

void REBLEND_create(REBLEND_ui_data_s* data, tag_t* feature, int* error) {
    HOST__check_fault(REBLEND_feature_type);
    *error = 0;
    *feature = 0;
    const int rc = ERROR_code_of([&] {
        std::vector<TRX::FeatureInput> inputs;
        tag_t body = 0;
        auto d = reblend_inputs(*data, &inputs, &body);
        FEAT_record* f = nullptr;
        const int made = FEAT_create_tool_feature(REBLEND_feature_type, 1, body, d,
                                                  {TRX::UString::FromUtf8(data->radius)}, inputs, &f);
        if (made == 0) *feature = CM_ask_eid_of_object(f);
        return made;
    });
    if (rc != 0) {
        *feature = 0;
        *error = 1;
    }
}

void REBLEND_edit(REBLEND_ui_data_s* data, FEAT_record* feature, int* error) {
    HOST__check_fault(REBLEND_feature_type);
    *error = 0;
    const int rc = ERROR_code_of([&] {
        if (!reblend_data(feature)) return REBLEND_ERR_failed;
        std::vector<TRX::FeatureInput> inputs;
        tag_t body = 0;
        auto d = reblend_inputs(*data, &inputs, &body);
        if (body != feature->body) return REBLEND_ERR_failed;
        FEAT_set_inputs(feature, inputs);
        FEAT_set_feature_data(feature, d);
        SPF1_edit_size(feature, 0, data->radius);
        UPDATE_log_object_to_update(feature);
        return 0;
    });
    if (rc != 0) *error = 1;
}

int REBLEND_ask_blend_face_data(FEAT_record* feature, REBLEND_ui_data_s* data) {
    const ReblendData* d = reblend_data(feature);
    if (!d) return 875033;
    *data = REBLEND_ui_data_s();
    data->num_sets = int(d->counts.size());
    data->sets = static_cast<REBLEND_set_s*>(SM_alloc(sizeof(REBLEND_set_s) * (d->counts.empty() ? 1 : d->counts.size())));
    size_t at = 0;
    for (size_t s = 0; s < d->counts.size(); ++s) {
        REBLEND_set_s& set = data->sets[s];
        set = REBLEND_set_s();
        set.flag = d->flags[s];
        std::vector<tag_t> faces;
        for (int i = 0; i < d->counts[s] && at < feature->inputs.size(); ++i, ++at)
            if (const tag_t t = FEAT_object_of_input(feature->inputs[at])) faces.push_back(t);
        set.num_faces = int(faces.size());
        set.faces = DFO_copy_faces(faces.data(), set.num_faces);
        data->total_faces += set.num_faces;
    }
    const std::string radius = feature->sizes.empty() ? std::string() : SPF1_size_text(feature->sizes[0]);
    std::snprintf(data->radius, sizeof data->radius, "%s", radius.c_str());
    return 0;
}

bool REBLEND_is_reblend_feature(const FEAT_record* feature) { return reblend_data(feature) != nullptr; }
