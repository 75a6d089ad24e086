// Rough offset features (spf1_rso.h).
#include "host/feat/spf1_rso.h"

#include <memory>

#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/special1.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

// The entities are the first `count` inputs; the coordinate system, when
// there is one, the last.
struct Spf1RsoData : TRX::FeatureData {
    int count = 0;
    bool has_csys = false;
    int options[4] = {0, 0, 0, 0};
};

const Spf1RsoData* spf1_rso_data(const FEAT_record& f) {
    return f.type == RSO_feature_type ? dynamic_cast<const Spf1RsoData*>(f.data.get()) : nullptr;
}

KN::Result spf1_rso_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf1RsoData* d = spf1_rso_data(f);
    if (!d || v.size() != 3 || f.inputs.size() < size_t(d->count))
        ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_bad_size, "a rough offset needs its entities and three texts");
    std::vector<KN::RoughOffsetEntity> entities;
    for (int i = 0; i < d->count; ++i) {
        const TRX::FeatureInput& in = f.inputs[size_t(i)];
        KN::RoughOffsetEntity e;
        if (in.kind == TRX::feature_input_face) {
            FEAT_need_face_of_input(f, &in, "offset face", FEAT_ERR_no_kernel_body, &e.topology, &e.face);
            e.face_names = {in.entity};
        } else {
            const KN::Body* shape = nullptr;
            const KN::NameTable* names = nullptr;
            if (FEAT_ask_building_state(in.object, &shape, &names)) {
                e.body = *shape;
                e.face_names = names->faces;
            } else {
                e.body = FEAT_ask_body_shape(in.object);
                if (const TRX::SolidBody* b = FEAT__body_of(in.object)) e.face_names = FEAT_ask_body_names(*b).faces;
            }
            if (e.face_names.size() != size_t(KN::face_count(KN::topology(e.body)))) e.face_names.clear();
        }
        entities.push_back(e);
    }
    if (!(v[2] > 0)) ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_bad_size, "an approximation tolerance of %g", v[2]);
    return KN::rough_offset(entities, d->options[0] == 1 ? -v[0] : v[0], v[2]);
}

void spf1_rso_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf1RsoData&>(data);
    out.PutI32(d.count);
    out.PutBool(d.has_csys);
    for (int o : d.options) out.PutI32(o);
}
TRX::FeatureDataPtr spf1_rso_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf1RsoData>();
    d->count = in.GetI32();
    d->has_csys = in.GetBool();
    for (int& o : d->options) o = in.GetI32();
    return d;
}

const bool spf1_rso_registered = [] {
    FeatureKind k;
    k.type = RSO_feature_type;
    k.output = feature_output_tool;
    k.build = spf1_rso_build;
    k.write = spf1_rso_write;
    k.read = spf1_rso_read;
    FEAT_register_kind(k);
    return true;
}();

// The kind's data and inputs: a face by name, a body as a body it reads,
// the coordinate system last.
std::shared_ptr<Spf1RsoData> spf1_rso_new_data(const RSO_data_t& data, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<Spf1RsoData>();
    for (tag_t t : data.entities) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (OM_cast<TRX::SolidBody>(o)) {
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_kept_body;
            in.object = t;
            inputs->push_back(in);
        } else if (OM_cast<TRX::SolidFace>(o)) {
            inputs->push_back(FEAT_input_of_object(t));
        } else {
            ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_bad_input, "entity %u is no face or body", t);
        }
    }
    d->count = int(data.entities.size());
    if (data.csys) {
        if (!OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(data.csys)))
            ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_bad_input, "object %u is no coordinate system", data.csys);
        d->has_csys = true;
        inputs->push_back(FEAT_input_of_object(data.csys));
    }
    for (int i = 0; i < 4; ++i) d->options[i] = data.options[i];
    return d;
}

}  // namespace

bool RSO_is_a(const FEAT_record* f) { return f && spf1_rso_data(*f); }

tag_t RSO_create_wcs() {
    double origin[3], rows[9];
    WCS_ask_frame(origin, rows);
    const tag_t matrix = ES_create_matrix_in_part(CM__ask_current_part_ptr(), rows, 3);
    return ES_create_csys_0(origin, matrix);
}

int RSO_create_feature(const RSO_data_t& data, FEAT_record** record) {
    *record = nullptr;
    try {
        RSO_data_t given = data;
        if (!given.csys) given.csys = RSO_create_wcs();
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf1_rso_new_data(given, &inputs);
        std::vector<TRX::UString> sizes;
        for (const std::string& s : given.texts) sizes.push_back(TRX::UString::FromUtf8(s.c_str()));
        return FEAT_create_signed_feature(RSO_feature_type, 0, d, sizes, inputs, record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void RSO_edit_feature(FEAT_record* f, const RSO_data_t& data) {
    if (!RSO_is_a(f)) ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_not_a_feature, "no rough offset");
    std::vector<TRX::FeatureInput> inputs;
    RSO_data_t given = data;
    if (!given.csys) given.csys = RSO_create_wcs();
    auto d = spf1_rso_new_data(given, &inputs);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    for (size_t i = 0; i < 3 && i < f->sizes.size(); ++i) SPF1_edit_size(f, i, given.texts[i]);
    UPDATE_log_object_to_update(f);
}

RSO_data_t RSO_read_frec_data(const FEAT_record& f) {
    const Spf1RsoData* d = spf1_rso_data(f);
    if (!d) ERROR_raise("spf1_rso", __LINE__, FEAT_ERR_not_a_feature, "no rough offset");
    RSO_data_t out;
    for (int i = 0; i < d->count && size_t(i) < f.inputs.size(); ++i)
        out.entities.push_back(FEAT_object_of_input(f.inputs[size_t(i)]));
    if (d->has_csys && size_t(d->count) < f.inputs.size()) out.csys = f.inputs[size_t(d->count)].object;
    for (size_t i = 0; i < 3 && i < f.sizes.size(); ++i) out.texts[i] = SPF1_size_text(f.sizes[i]);
    for (int i = 0; i < 4; ++i) out.options[i] = d->options[i];
    return out;
}
