// Removing parameters (flatten.h).
#include "host/feat/flatten.h"

#include <algorithm>

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"

namespace {

TRX::SolidBody* flatten_body(tag_t tag) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)); }

// What builds a body: the features on it, and those of the bodies they
// consume.
std::vector<FEAT_record*> flatten_recipe(tag_t body, tag_t part) {
    std::vector<tag_t> bodies{body};
    std::vector<FEAT_record*> doomed;
    const std::vector<FEAT_record*> all = FEAT_ask_features(part);
    for (size_t k = 0; k < bodies.size(); ++k)
        for (FEAT_record* f : all) {
            if (f->body != bodies[k] || std::find(doomed.begin(), doomed.end(), f) != doomed.end()) continue;
            doomed.push_back(f);
            for (const TRX::FeatureInput& in : f->inputs)
                if (in.kind == TRX::feature_input_tool_body && flatten_body(in.object) &&
                    std::find(bodies.begin(), bodies.end(), in.object) == bodies.end())
                    bodies.push_back(in.object);
        }
    return doomed;
}

}  // namespace

std::vector<FEAT_record*> CM_ask_recipe_of_body(tag_t body) {
    const TRX::SolidBody* b = flatten_body(body);
    return b ? flatten_recipe(body, b->OwningPart()) : std::vector<FEAT_record*>{};
}

void CM_flatten_recipe_of_body(tag_t body) {
    TRX::SolidBody* b = flatten_body(body);
    if (!b || b->shape.IsNull())
        ERROR_raise("flatten", __LINE__, FEAT_ERR_no_kernel_body, "object %u is no built body", unsigned(body));
    const tag_t part = b->OwningPart();
    const std::vector<FEAT_record*> doomed = flatten_recipe(body, part);
    if (doomed.empty()) return;  // no feature builds it: its solid is all there is
    if (std::any_of(doomed.begin(), doomed.end(), [](const FEAT_record* f) { return !f->pieces.empty(); }))
        ERROR_raise("flatten", __LINE__, FFEDIT_ERR_not_convertible, "the features of body %u made further bodies",
                    unsigned(body));
    TRX::FeatureDataPtr data = FEAT_stored_shape_data_named(*b);
    // The body stays: its creator no longer names it as its own.
    std::vector<tag_t> tags;
    for (FEAT_record* f : doomed) {
        if (f->sign == 0 && f->body == body) {
            OM_note_modify(f);
            f->body = 0;
        }
        tags.push_back(f->Tag());
    }
    int error = 0;
    ui_delete_feature(tags, &error);
    if (error) ERROR_raise("flatten", __LINE__, error, "the features of body %u could not be deleted", unsigned(body));
    FEAT_create_body_feature(part, BREP_feature_type, std::move(data), body);
}

void CM__flatten_recipe_of_bodies(int count, const uint64_t* kernel_bodies, int* status) {
    *status = 0;
    try {
        std::vector<tag_t> bodies;
        for (int i = 0; i < count; ++i)
            if (const tag_t t = zirira(kernel_bodies[i]); t && std::find(bodies.begin(), bodies.end(), t) == bodies.end())
                bodies.push_back(t);
        for (tag_t t : bodies) CM_flatten_recipe_of_body(t);
    } catch (const TRX::Error::Exception& e) {
        *status = e.askCode();
    }
}

FEAT_record* frec_by_eid(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o || OM_cast<TRX::SolidBody>(o)) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart())) {
        if (f->body != object) continue;
        const FeatureKind* k = FEAT_find_kind(f->type);
        if (k && k->output == feature_output_curve) return f;
    }
    return nullptr;
}

int ECP_remove_parms(const std::vector<FEAT_record*>& features) {
    try {
        std::vector<tag_t> tags;
        for (FEAT_record* f : features) {
            const FeatureKind* k = f ? FEAT_find_kind(f->type) : nullptr;
            if (!k || k->output != feature_output_curve)
                ERROR_raise("flatten", __LINE__, FEAT_ERR_not_a_feature, "not a curve feature");
            if (std::find(tags.begin(), tags.end(), f->Tag()) != tags.end()) continue;
            // The output stays: the feature no longer holds it.
            OM_note_modify(f);
            f->body = 0;
            tags.push_back(f->Tag());
        }
        int error = 0;
        if (!tags.empty()) ui_delete_feature(tags, &error);
        return error;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
