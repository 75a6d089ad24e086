// Hollowing, reversed normals and bounded sheets (see hollow.h).
#include "host/feat/hollow.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/hollow.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

struct HollowData : TRX::FeatureData {
    std::vector<double> values;  // HOLLOW: thickness, outward (0/1); BOUND_SHEET: the box
};

const HollowData& hollow_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const HollowData*>(f.data.get());
    if (!d) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "%s: no data", f.type.c_str());
    return *d;
}

// The body as the history stands at the feature.
const KN::Body& hollow_state(const FEAT_record& f, const KN::NameTable** names) {
    const KN::Body* shape = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, names))
        ERROR_raise("hollow", __LINE__, FEAT_ERR_no_kernel_body, "the body of %s is not built", f.type.c_str());
    return *shape;
}

KN::Result hollow_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const HollowData& d = hollow_data_of(f);
    const KN::NameTable* names = nullptr;
    const KN::Body& shape = hollow_state(f, &names);
    std::vector<int> faces;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_face) continue;
        // A face that split opens all its pieces; one merged, the face it went into.
        const std::vector<int> all =
            FEAT_resolve_every_piece(*names, KN::entity_face, in.entity, FEAT_ERR_no_kernel_body, "the face to open");
        faces.insert(faces.end(), all.begin(), all.end());
    }
    if (d.values.size() != 2) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "hollow data");
    return KN::hollow(shape, faces, d.values[0], d.values[1] != 0, o);
}

KN::Result reverse_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const KN::NameTable* names = nullptr;
    return KN::reversed(hollow_state(f, &names));
}

KN::Result bound_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const HollowData& d = hollow_data_of(f);
    if (d.values.size() != 4) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "bounding data");
    const KN::NameTable* names = nullptr;
    return KN::bounded_to_box(hollow_state(f, &names), d.values.data());
}

void hollow_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = dynamic_cast<const HollowData&>(data);
    out.PutI32(static_cast<int32_t>(d.values.size()));
    for (double v : d.values) out.PutF64(v);
}

TRX::FeatureDataPtr hollow_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<HollowData>();
    const int n = in.GetI32();
    if (n < 0 || n > 16) return nullptr;
    for (int i = 0; i < n; ++i) d->values.push_back(in.GetF64());
    return d;
}

const bool hollow_registered = [] {
    for (auto [type, build] : {std::pair{HOLLOW_feature_type, &hollow_build},
                               std::pair{REVERSE_NORMAL_feature_type, &reverse_build},
                               std::pair{BOUND_SHEET_feature_type, &bound_build}}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = build;
        k.write = hollow_write;
        k.read = hollow_read;
        FEAT_register_kind(k);
    }
    return true;
}();

int hollow_create(const char* type, tag_t body, std::vector<double> values, const std::vector<tag_t>& faces,
                  tag_t* feature) {
    *feature = 0;
    auto d = std::make_shared<HollowData>();
    d->values = std::move(values);
    std::vector<TRX::FeatureInput> inputs;
    try {
        for (tag_t f : faces) inputs.push_back(FEAT_input_of_object(f));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature(type, 1, body, d, {}, inputs, &f);
    if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
    return rc;
}

}  // namespace

int HOLLOW_create(tag_t body, const std::vector<tag_t>& open_faces, double thickness, bool outward,
                  tag_t* feature) {
    return hollow_create(HOLLOW_feature_type, body, {thickness, outward ? 1.0 : 0.0}, open_faces, feature);
}

int REVERSE_NORMAL_create(tag_t body, tag_t* feature) {
    return hollow_create(REVERSE_NORMAL_feature_type, body, {}, {}, feature);
}

int BOUND_SHEET_create(tag_t sheet, const double box[4], tag_t* feature) {
    return hollow_create(BOUND_SHEET_feature_type, sheet, {box[0], box[1], box[2], box[3]}, {}, feature);
}

namespace {
int32_t simpsurf[4] = {0, 0, 0, 0};
void hollow_free_form_reset() { simpsurf[0] = 0; }
const HOST_reset_registration hollow_free_form_registration{
    {"free-form result mode", HOST_RESET_service, nullptr, hollow_free_form_reset}};
}  // namespace

int MODL_ask_free_form_result() { return simpsurf[0] != 0 ? 1 : 0; }
void MODL_set_free_form_result(int mode) { simpsurf[0] = mode != 0 ? 1 : 0; }

bool FLIPNORMAL_ask_other_features(tag_t sheet) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(sheet);
    if (!o) return false;
    int count = 0;
    for (const FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (f->body == sheet) ++count;
    return count > 1;
}

int FLIPNORMAL_construct(tag_t sheet, tag_t* feature) {
    *feature = 0;
    try {
        if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(sheet)) ||
            FEAT_ask_body_shape(sheet).Kind() != KN::body_sheet)
            return 1;
    } catch (const TRX::Error::Exception&) {
        return 1;
    }
    return REVERSE_NORMAL_create(sheet, feature);
}
