// Unbends and rebends in the host's newer sheet-metal library
// (sbsm_unbend.h).
#include "host/sbsm/sbsm_unbend.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/sbsm_unbend_kinds.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

FEAT_record* unbend_feature(tag_t feature, bool rebend) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("sbsm", __LINE__, SBSM_ERR_not_feature, "%u is no feature", feature);
    if (rebend ? !SBSM_is_rebend(f) : !SBSM_is_unbend(f))
        ERROR_raise("sbsm", __LINE__, SBSM_ERR_wrong_class, "not of the family");
    return f;
}

// The body a collector names (its rule of a body's faces), else that of
// the face.
tag_t unbend_body(tag_t collector, tag_t face) {
    tag_t body = 0;
    if (collector && SC_is_collector(collector)) {
        const std::vector<int> rules = SC_ask_rule_types(collector);
        for (size_t i = 0; i < rules.size() && !body; ++i)
            if (rules[i] == SC_rule_body_faces) body = SC_ask_rule_body(collector, i);
    }
    if (!body && face) body = TOPO_ask_body_of(face);
    if (!body || !FEAT_ask_creator(body))
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "no sheet-metal body in the collector or face");
    return body;
}

TRX::FeatureInput unbend_face_input(tag_t face, tag_t body) {
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || TOPO_ask_body_of(face) != body)
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is not a face of the body", face);
    return FEAT_input_of_object(face);
}

std::vector<tag_t> unbend_list(const tag_t* objects, int count) {
    if (count < 0 || (count > 0 && !objects)) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "a bad list of objects");
    return std::vector<tag_t>(objects, objects + count);
}

std::vector<TRX::FeatureInput> unbend_inputs(tag_t face, tag_t body, const std::vector<tag_t>& objects) {
    std::vector<TRX::FeatureInput> inputs{unbend_face_input(face, body)};
    for (tag_t o : objects) inputs.push_back(unbend_face_input(o, body));
    return inputs;
}

void unbend_hand_back(const std::vector<tag_t>& list, int* count, tag_t** objects) {
    *count = int(list.size());
    *objects = nullptr;
    if (list.empty()) return;
    *objects = static_cast<tag_t*>(SM_alloc(list.size() * sizeof(tag_t)));
    std::memcpy(*objects, list.data(), list.size() * sizeof(tag_t));
}

}  // namespace

bool SBSM_is_unbend(const FEAT_record* f) {
    return f && f->type == "SB_UNBEND" && dynamic_cast<const SBSM_unbend_data*>(f->data.get());
}

bool SBSM_is_rebend(const FEAT_record* f) {
    return f && f->type == "SB_REBEND" && dynamic_cast<const SBSM_unbend_data*>(f->data.get());
}

int SBSM_UNBEND_create_feature(tag_t* feature, int, tag_t face, tag_t collector, const tag_t* objects, int count,
                               void*) {
    *feature = 0;
    return ERROR_code_of([&] {
        const tag_t body = unbend_body(collector, face);
        auto d = std::make_shared<SBSM_unbend_data>();
        d->collector = collector;
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature("SB_UNBEND", 1, body, d, {},
                                                unbend_inputs(face, body, unbend_list(objects, count)), &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_UNBEND_edit_feature(tag_t feature, tag_t collector, tag_t face, const tag_t* objects, int count, void*) {
    return ERROR_code_of([&] {
        FEAT_record* f = unbend_feature(feature, false);
        if (unbend_body(collector, face) != f->body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the collector names another body");
        auto d = std::make_shared<SBSM_unbend_data>(*static_cast<const SBSM_unbend_data*>(f->data.get()));
        d->collector = collector;
        FEAT_set_inputs(f, unbend_inputs(face, f->body, unbend_list(objects, count)));
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_UNBEND_ask_feature(tag_t feature, int* context, tag_t* collector, tag_t* face, int* count, tag_t** objects,
                            void*) {
    return ERROR_code_of([&] {
        const FEAT_record* f = unbend_feature(feature, false);
        *context = 0;
        *collector = static_cast<const SBSM_unbend_data*>(f->data.get())->collector;
        *face = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
        std::vector<tag_t> list;
        for (size_t i = 1; i < f->inputs.size(); ++i) list.push_back(FEAT_object_of_input(f->inputs[i]));
        unbend_hand_back(list, count, objects);
        return 0;
    });
}

int SBSM_REBEND_create_feature(tag_t* feature, int, tag_t, tag_t collector, const tag_t* objects, int count) {
    *feature = 0;
    return ERROR_code_of([&] {
        const std::vector<tag_t> list = unbend_list(objects, count);
        const tag_t body = unbend_body(collector, list.empty() ? 0 : list[0]);
        auto d = std::make_shared<SBSM_unbend_data>();
        d->collector = collector;
        d->objects = list;
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature("SB_REBEND", 1, body, d, {}, {}, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_REBEND_edit_feature(tag_t feature, tag_t collector, tag_t, const tag_t* objects, int count) {
    return ERROR_code_of([&] {
        FEAT_record* f = unbend_feature(feature, true);
        const std::vector<tag_t> list = unbend_list(objects, count);
        if (unbend_body(collector, list.empty() ? 0 : list[0]) != f->body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the collector names another body");
        auto d = std::make_shared<SBSM_unbend_data>(*static_cast<const SBSM_unbend_data*>(f->data.get()));
        d->collector = collector;
        d->objects = list;
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_REBEND_ask_feature(tag_t feature, int* context, tag_t* collector, tag_t* second, int* count,
                            tag_t** objects) {
    return ERROR_code_of([&] {
        const FEAT_record* f = unbend_feature(feature, true);
        const auto* d = static_cast<const SBSM_unbend_data*>(f->data.get());
        *context = 0;
        *collector = d->collector;
        *second = 0;
        unbend_hand_back(d->objects, count, objects);
        return 0;
    });
}
