// Booleans of bodies as the interface calls them (see boolean.h).
#include "host/feat/boolean.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/ki/ki.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/undo/under_mark.h"

namespace {

TRX::SolidBody* boolean_body_of(tag_t tag) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)); }

const FEAT_boolean_data* boolean_data_of(const FEAT_record& f) {
    return dynamic_cast<const FEAT_boolean_data*>(f.data.get());
}

// True when a boolean other than `except` consumes the body as a tool.
bool boolean_consumed(tag_t body, const FEAT_record* except) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    if (!o) return false;
    for (FEAT_record* g : FEAT_ask_features(o->OwningPart())) {
        if (g == except || !BOOLEAN_is_boolean_frec(g)) continue;
        for (const TRX::FeatureInput& in : g->inputs)
            if (in.kind == TRX::feature_input_tool_body && in.object == body) return true;
    }
    return false;
}

}  // namespace

bool ES_solid_is_a_sheet_body(tag_t body) {
    const TRX::SolidBody* b = boolean_body_of(body);
    return b && !b->shape.IsNull() && b->shape.Kind() == KN::body_sheet;
}

tag_t qv_misc_ftn_proto_in_work_part(tag_t tag) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    tag_t object = tag;
    if (OCC_is_entity_occurrence(tag)) object = OCC_ask_prototype_of_occ(tag);
    const TRX::SolidBody* b = boolean_body_of(object);
    return b && b->OwningPart() == part ? object : 0;
}

void XFER_copy_proto_to_work_part(tag_t object, bool, tag_t* copy) {
    *copy = 0;
    const tag_t part = CM__ask_current_part_ptr();
    KN::Body solid = ASSY_ask_occurrence_body(object);  // placed where the occurrence sits
    if (solid.IsNull()) ERROR_raise("boolean", __LINE__, FEAT_ERR_no_kernel_body, "object %u has no solid", object);
    *copy = ES_create_solid_body(part, solid);
}

bool cm_qv_solid(tag_t body) { return FREC_ask_root_frec_of_body(body) != nullptr; }

void ui_add_cmod_data(tag_t body, int* error) {
    *error = 0;
    try {
        TRX::SolidBody* b = boolean_body_of(body);
        if (!b || b->shape.IsNull())
            ERROR_raise("boolean", __LINE__, FEAT_ERR_no_kernel_body, "object %u is no built body", body);
        if (cm_qv_solid(body)) return;
        UNDO_run_under_invisible_mark([&] {
            FEAT_create_body_feature(b->OwningPart(), BREP_feature_type, FEAT_stored_shape_data_of_body(*b), body);
        });
    } catch (const TRX::Error::Exception& e) {
        *error = e.askCode();
    }
}

FEAT_record* FREC_ask_root_frec_of_body(tag_t body) {
    const TRX::SolidBody* b = boolean_body_of(body);
    if (!b) return nullptr;
    if (FEAT_record* f = FEAT_ask_creator(body)) return f;
    for (FEAT_record* g : FEAT_ask_features(b->OwningPart()))
        if (std::find(g->pieces.begin(), g->pieces.end(), body) != g->pieces.end())
            return g->body != body ? FREC_ask_root_frec_of_body(g->body) : nullptr;
    return nullptr;
}

bool FREC_inquire_valid_boolean(const FEAT_record* target_root, const FEAT_record* tool_root, tag_t tool) {
    return target_root && tool_root && target_root != tool_root &&
           target_root->OwningPart() == tool_root->OwningPart() && !boolean_consumed(tool, nullptr);
}

void join_solids(std::vector<tag_t>* list, int operation, int* error) {
    *error = 0;
    if (list->size() != 2) {
        *error = FEAT_ERR_bad_input;
        return;
    }
    FEAT_record* f = nullptr;
    *error = FEAT_create_boolean(operation, (*list)[0], {(*list)[1]}, &f);
    if (*error) return;
    std::vector<tag_t> made = {f->body};
    made.insert(made.end(), f->pieces.begin(), f->pieces.end());
    list->clear();
    for (tag_t t : made) {
        const TRX::SolidBody* b = boolean_body_of(t);
        if (b && !b->shape.IsNull()) list->push_back(t);  // none when nothing is left
    }
}

FEAT_record* BOOLEAN_create_copy_body_frec(int operation, tag_t target, tag_t tool, bool keep_target, bool keep_tool,
                                           int* error) {
    *error = 0;
    FEAT_record* out = nullptr;
    try {
        UNDO_run_under_invisible_mark([&] {
            if (keep_target) {
                // The copy: the target as it is now, a body of its own.
                const KN::Body shape = FEAT_ask_body_shape(target);
                FEAT_create_body_feature(CM__ask_current_part_ptr(), BREP_feature_type, FEAT_stored_shape_data(shape));
            }
            auto data = std::make_shared<FEAT_boolean_data>();
            data->keep_target = keep_target;
            data->keep_tool = keep_tool;
            const int rc = FEAT_create_boolean(operation, target, {tool}, &out, keep_tool, data);
            if (rc) ERROR_raise("boolean", __LINE__, rc, "the boolean with retained options failed");
        });
    } catch (const TRX::Error::Exception& e) {
        *error = e.askCode();
        return nullptr;
    }
    return out;
}

bool BOOLEAN_is_boolean_frec(const FEAT_record* f) { return f && f->type == "BOOLEAN"; }

int BOOLEAN_ask_method(const FEAT_record& f) { return f.sign; }

bool BOOLEAN_is_copy_target_boolean_frec(const FEAT_record& f) {
    const FEAT_boolean_data* d = boolean_data_of(f);
    return d && d->keep_target;
}

bool BOOLEAN_is_copy_tool_boolean_frec(const FEAT_record& f) {
    const FEAT_boolean_data* d = boolean_data_of(f);
    return d && d->keep_tool;
}

tag_t BOOLEAN_ask_target(const FEAT_record& f) { return f.body; }

std::vector<tag_t> BOOLEAN_ask_tools(const FEAT_record& f) {
    std::vector<tag_t> out;
    for (const TRX::FeatureInput& in : f.inputs)
        if (FEAT__is_boolean_tool(in)) out.push_back(in.object);
    return out;
}

tag_t BOOLEAN_ask_first_tool(const FEAT_record& f) {
    const std::vector<tag_t> tools = BOOLEAN_ask_tools(f);
    return tools.empty() ? 0 : tools.front();
}

bool META_is_eid_valid_for_replace(const FEAT_record& f, tag_t body) {
    const TRX::SolidBody* b = boolean_body_of(body);
    if (!b || b->OwningPart() != f.OwningPart() || body == f.body) return false;
    if (std::find(f.pieces.begin(), f.pieces.end(), body) != f.pieces.end()) return false;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.object == body) return false;
    if (!FREC_ask_root_frec_of_body(body)) return false;
    return !boolean_consumed(body, &f);  // not a body another boolean consumes
}

void META_change_references(FEAT_record* f, int which, tag_t body) {
    if (!BOOLEAN_is_boolean_frec(f)) ERROR_raise("boolean", __LINE__, FEAT_ERR_not_a_feature, "no boolean feature");
    if (!META_is_eid_valid_for_replace(*f, body))
        ERROR_raise("boolean", __LINE__, BOOL_ERR_not_replaceable, "body %u cannot replace a body of the feature", body);
    // A body made (or changed) after the feature: the feature moves after
    // the body's last feature, when the history allows it.
    FEAT_record* last = nullptr;
    for (FEAT_record* g : FEAT_ask_features(f->OwningPart()))
        if (g != f && (g->body == body || std::find(g->pieces.begin(), g->pieces.end(), body) != g->pieces.end()))
            last = g;
    if (last && last->time_stamp > f->time_stamp) {
        int error = 0;
        reorder_feature(last, {f}, 2, 0, &error, true);
        if (error)
            ERROR_raise("boolean", __LINE__, BOOL_ERR_not_replaceable, "the feature cannot follow body %u", body);
    }
    if (which == 0) {
        OM_note_modify(f);
        f->body = body;
        f->cache = TRX::FeatureCache();
        FEAT__note_changed(f->OwningPart());
        return;
    }
    std::vector<TRX::FeatureInput> inputs = f->inputs;
    auto first = std::find_if(inputs.begin(), inputs.end(), FEAT__is_boolean_tool);
    if (first == inputs.end()) ERROR_raise("boolean", __LINE__, BOOL_ERR_not_replaceable, "a boolean without tools");
    // A consumed tool must not be the target of a later feature: that
    // feature could no longer be built.
    if (first->kind == TRX::feature_input_tool_body)
        for (FEAT_record* g : FEAT_ask_features(f->OwningPart()))
            if (g->sign != 0 && g->body == body && g->time_stamp > f->time_stamp)
                ERROR_raise("boolean", __LINE__, BOOL_ERR_not_replaceable, "body %u is the target of a later feature",
                            body);
    first->object = body;
    first->entity.clear();
    FEAT_set_inputs(f, inputs);
    OM_note_modify(f);
    f->cache = TRX::FeatureCache();
}
