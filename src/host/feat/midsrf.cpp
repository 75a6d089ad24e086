// Offset and user-defined midsurfaces and the midsurface inquiries (see
// midsrf.h).
#include "host/feat/midsrf.h"

#include <functional>
#include <memory>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/facepair.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/midsurface.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

// The side of an offset midsurface: 0 the largest face, n the n-th face.
struct MidsrfOffsetData : TRX::FeatureData {
    int side = 0;
};
// A user-defined midsurface: nothing beyond its inputs and its size.
struct MidsrfUserdefData : TRX::FeatureData {};

const MidsrfOffsetData* midsrf_offset_data(const FEAT_record* f) {
    return f && f->type == MIDSRF_OFFSET_feature_type ? dynamic_cast<const MidsrfOffsetData*>(f->data.get()) : nullptr;
}
bool midsrf_is_userdef(const FEAT_record* f) {
    return f && f->type == MIDSRF_USERDEF_feature_type && dynamic_cast<const MidsrfUserdefData*>(f->data.get());
}

// The solid a midsurface is made from, as the history has it at this point.
KN::Body midsrf_source(tag_t body) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(body, &shape, &names)) return *shape;
    return FEAT_ask_body_shape(body);
}

KN::Result midsrf_offset_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const MidsrfOffsetData* d = midsrf_offset_data(&f);
    if (!d || values.size() != 1 || f.inputs.size() != 1)
        ERROR_raise("midsrf", __LINE__, FEAT_ERR_bad_size, "an offset midsurface needs its body and thickness");
    return KN::offset_midsurface(midsrf_source(f.inputs[0].object), d->side - 1, values[0]);
}

KN::Result midsrf_userdef_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    std::vector<KN::FaceOf> faces;
    std::vector<std::string> names;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_face) continue;
        KN::FaceOf face;
        FEAT_need_face_of_input(f, &in, "midsurface's face", FEAT_ERR_no_kernel_body, &face.topology, &face.face);
        faces.push_back(face);
        names.push_back(in.entity);
    }
    return KN::sewn_faces(faces, names);
}

void midsrf_offset_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const MidsrfOffsetData&>(data).side);
}
TRX::FeatureDataPtr midsrf_offset_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<MidsrfOffsetData>();
    d->side = in.GetI32();
    return d;
}
void midsrf_userdef_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr midsrf_userdef_read(PART_STORE::Reader&, int) { return std::make_shared<MidsrfUserdefData>(); }

const bool midsrf_registered = [] {
    FeatureKind o;
    o.type = MIDSRF_OFFSET_feature_type;
    o.output = feature_output_tool;
    o.labels = {"mid"};
    o.build = midsrf_offset_build;
    o.write = midsrf_offset_write;
    o.read = midsrf_offset_read;
    FEAT_register_kind(o);
    FeatureKind u;
    u.type = MIDSRF_USERDEF_feature_type;
    u.output = feature_output_tool;
    u.labels = {"mid"};
    u.build = midsrf_userdef_build;
    u.write = midsrf_userdef_write;
    u.read = midsrf_userdef_read;
    FEAT_register_kind(u);
    return true;
}();

TRX::FeatureInput midsrf_kept_body(tag_t body) {
    TRX::FeatureInput in;
    in.kind = TRX::feature_input_kept_body;
    in.object = body;
    return in;
}

// A built body of the work part, or a raise.
tag_t midsrf_checked_body(tag_t body, bool solid) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull() || (solid && b->shape.Kind() != KN::body_solid))
        ERROR_raise("midsrf", __LINE__, FEAT_ERR_no_kernel_body, "tag %u is no built %s", unsigned(body),
                    solid ? "solid" : "body");
    return body;
}

// The inputs of a user-defined midsurface: the object (a body, kept; or a
// feature), then each face, a sheet body giving all of its faces.
std::vector<TRX::FeatureInput> midsrf_userdef_inputs(tag_t object, const std::vector<tag_t>& objects) {
    std::vector<TRX::FeatureInput> inputs;
    if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object)))
        inputs.push_back(midsrf_kept_body(object));
    else if (CM_ask_object_of_eid(object))
        inputs.push_back(FEAT_input_of_object(object));
    else
        ERROR_raise("midsrf", __LINE__, FEAT_ERR_bad_input, "tag %u is no body or feature", unsigned(object));
    for (tag_t o : objects) {
        TRX::OM::Object* p = TAG_ask_pointer_of_tag(o);
        if (OM_cast<TRX::SolidFace>(p)) {
            inputs.push_back(FEAT_input_of_object(o));
        } else if (const auto* b = OM_cast<TRX::SolidBody>(p); b && !b->shape.IsNull() &&
                                                               b->shape.Kind() == KN::body_sheet) {
            for (tag_t face : TOPO_ask_body(o).faces) inputs.push_back(FEAT_input_of_object(face));
        } else {
            ERROR_raise("midsrf", __LINE__, FEAT_ERR_bad_input, "tag %u is no face or sheet body", unsigned(o));
        }
    }
    return inputs;
}

int midsrf_code_of(const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

// The feature of a midsurface's sheet body or the feature itself.
FEAT_record* midsrf_feature_of(tag_t object) {
    if (FEAT_record* f = CM_ask_object_of_eid(object)) return f;
    if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object))) return FEAT_ask_creator(object);
    return nullptr;
}

// The "MIDSRF" feature of the part that holds a face pair, or 0.
tag_t midsrf_holder_of_pair(const FEAT_record* pair) {
    for (FEAT_record* m : FEAT_ask_features(pair->OwningPart()))
        if (MIDSRF_is_a(m))
            for (tag_t p : MIDSRF_ask_facepairs(m))
                if (p == pair->Tag()) return m->Tag();
    return 0;
}

}  // namespace

int SFMIDSRF_create_offset_midsrf(tag_t body, const std::string& thickness, int side, FEAT_record** record) {
    *record = nullptr;
    return midsrf_code_of([&] {
        midsrf_checked_body(body, true);
        if (side < 0) ERROR_raise("midsrf", __LINE__, FEAT_ERR_bad_input, "side %d", side);
        auto d = std::make_shared<MidsrfOffsetData>();
        d->side = side;
        if (int rc = FEAT_create_signed_feature(MIDSRF_OFFSET_feature_type, 0, d, {TRX::UString::FromUtf8(thickness.c_str())},
                                                {midsrf_kept_body(body)}, record))
            ERROR_raise("midsrf", __LINE__, rc, "the offset midsurface cannot be made");
    });
}

int SFMIDSRF_edit_offset_midsrf(tag_t feature, const std::string& thickness, int side, tag_t* body) {
    *body = 0;
    return midsrf_code_of([&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!midsrf_offset_data(f) || f->sizes.size() != 1)
            ERROR_raise("midsrf", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no offset midsurface", unsigned(feature));
        if (side < 0) ERROR_raise("midsrf", __LINE__, FEAT_ERR_bad_input, "side %d", side);
        UNDO_run_under_invisible_mark([&] {
            if (int rc = EXP_edit_exp(f->OwningPart(), f->sizes[0], TRX::UString::FromUtf8(thickness.c_str())))
                ERROR_raise("midsrf", __LINE__, rc, "the thickness cannot be set");
            if (midsrf_offset_data(f)->side != side) {
                auto d = std::make_shared<MidsrfOffsetData>();
                d->side = side;
                FEAT_set_feature_data(f, d);
            }
            FEAT_update_all();
        });
        *body = f->body;
    });
}

FEAT_record* SFMIDSRF_ask_offset_feature(tag_t body) {
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return nullptr;
    FEAT_record* f = FEAT_ask_creator(body);
    return midsrf_offset_data(f) ? f : nullptr;
}

bool SFMIDSRF_is_midsrf_by_offset(tag_t body) { return SFMIDSRF_ask_offset_feature(body) != nullptr; }

bool SFMIDSRF_ask_thickness(tag_t body, double* thickness) {
    const FEAT_record* f = SFMIDSRF_ask_offset_feature(body);
    if (!f || f->sizes.size() != 1) return false;
    double value = 0;
    if (int rc = EXP_ask_value_of_exp(f->sizes[0], &value)) ERROR_raise("midsrf", __LINE__, rc, "no thickness");
    *thickness = value;
    return true;
}

int MIDSRF_userdef_create_frec(tag_t object, const std::vector<tag_t>& objects, const std::string& thickness,
                               FEAT_record** record) {
    *record = nullptr;
    return midsrf_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = midsrf_userdef_inputs(object, objects);
        std::vector<TRX::UString> sizes;
        if (!thickness.empty()) sizes.push_back(TRX::UString::FromUtf8(thickness.c_str()));
        if (int rc = FEAT_create_signed_feature(MIDSRF_USERDEF_feature_type, 0, std::make_shared<MidsrfUserdefData>(),
                                                sizes, inputs, record))
            ERROR_raise("midsrf", __LINE__, rc, "the midsurface cannot be made");
    });
}

int MIDSRF_userdef_edit_frec(tag_t feature, tag_t object, const std::vector<tag_t>& objects,
                             const std::string& thickness) {
    return midsrf_code_of([&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!midsrf_is_userdef(f))
            ERROR_raise("midsrf", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no user-defined midsurface",
                        unsigned(feature));
        const std::vector<TRX::FeatureInput> inputs = midsrf_userdef_inputs(object, objects);
        UNDO_run_under_invisible_mark([&] {
            FEAT_set_inputs(f, inputs);
            const tag_t part = f->OwningPart();
            if (!thickness.empty() && !f->sizes.empty()) {
                if (int rc = EXP_edit_exp(part, f->sizes[0], TRX::UString::FromUtf8(thickness.c_str())))
                    ERROR_raise("midsrf", __LINE__, rc, "the thickness cannot be set");
            } else if (!thickness.empty()) {
                const tag_t exp = EXP::create_system(part, thickness, std::string(), f->Tag());
                OM_note_modify(f);
                f->sizes = {exp};
            } else if (!f->sizes.empty()) {
                const tag_t exp = f->sizes[0];
                OM_note_modify(f);
                f->sizes.clear();
                EXP::remove_feature(exp, f->Tag());
                // A thickness that other expressions or features use stays theirs.
                if (EXP::ask_features(exp).empty()) EXP_delete_exp(exp);
            }
            FEAT_set_feature_data(f, std::make_shared<MidsrfUserdefData>());
            FEAT_update_all();
        });
    });
}

bool MIDSRF_is_midsrf_by_userdef(tag_t object, tag_t* feature) {
    FEAT_record* f = midsrf_feature_of(object);
    if (!midsrf_is_userdef(f)) return false;
    *feature = f->Tag();
    return true;
}

bool SFMIDSRF_is_object_a_midsurface(tag_t object, int* kind, tag_t* feature) {
    FEAT_record* f = midsrf_feature_of(object);
    if (!f) return false;
    if (midsrf_offset_data(f) || midsrf_is_userdef(f)) {
        *kind = midsrf_offset_data(f) ? MIDSRF_type_offset : MIDSRF_type_userdef;
        *feature = f->Tag();
        return true;
    }
    if (MIDSRF_is_a(f)) {
        *kind = MIDSRF_type_facepair;
        *feature = f->Tag();
        return true;
    }
    if (FACEPAIR_is_a(f)) {
        *kind = MIDSRF_type_facepair;
        *feature = midsrf_holder_of_pair(f);
        return true;
    }
    return false;
}

int MIDSRF_ask_type(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("midsrf", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no feature", unsigned(feature));
    if (midsrf_offset_data(f)) return MIDSRF_type_offset;
    if (midsrf_is_userdef(f)) return MIDSRF_type_userdef;
    if (MIDSRF_is_a(f)) return MIDSRF_type_facepair;
    return 0;
}

tag_t FACEPAIR_ask_midsrf_frec(tag_t facepair) {
    FEAT_record* f = CM_ask_object_of_eid(facepair);
    if (!FACEPAIR_is_a(f))
        ERROR_raise("midsrf", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no face pair", unsigned(facepair));
    return midsrf_holder_of_pair(f);
}
