// The host's newer sheet-metal library (sbsm.h): preferences and the
// operations of the tab, flange and flat-solid families.
#include "host/sbsm/sbsm.h"
#include "host/sbsm/sbsm_contour.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/sbsm_kinds.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/sketch/sketch.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

const char* const SBSM_pref_names[5] = {"SM_thickness", "SM_bend_radius", "SM_relief_depth", "SM_relief_width",
                                        "SM_neutral_factor"};

namespace {

// Defaults by units: millimetre parts, then inch parts.
const char* const sbsm_pref_defaults[2][5] = {{"3.0", "3.0", "3.0", "3.0", "0.33"},
                                              {"0.1", "0.1", "0.1", "0.1", "0.33"}};

tag_t* sbsm_pref_slot(SBSM_preference_s* p, int which) {
    tag_t* slots[5] = {&p->thickness, &p->bend_radius, &p->relief_depth, &p->relief_width, &p->neutral_factor};
    return slots[which];
}

FEAT_record* sbsm_feature(tag_t feature, SBSM_family family) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("sbsm", __LINE__, SBSM_ERR_not_feature, "%u is no feature", feature);
    if (SBSM_ask_family(f) != family) ERROR_raise("sbsm", __LINE__, SBSM_ERR_wrong_class, "not of the family");
    return f;
}

// The curves of a sketch that are not of reference status, as inputs.
std::vector<TRX::FeatureInput> sbsm_sketch_curves(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is not a sketch", sketch);
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t m : s->members) {
        if (std::find(s->references.begin(), s->references.end(), m) != s->references.end()) continue;
        if (!CURVE_has_kernel_curve(m)) continue;
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_curve;
        in.object = m;
        inputs.push_back(in);
    }
    if (inputs.empty()) ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "the sketch has no curves");
    return inputs;
}

std::shared_ptr<SBSM_tab_data> sbsm_tab_data(tag_t sketch, bool switch_1, bool switch_2) {
    auto d = std::make_shared<SBSM_tab_data>();
    d->sketch = sketch;
    const KN::Frame frame = SKET_ask_frame(sketch);
    for (int k = 0; k < 3; ++k) d->normal[k] = frame.z[k];
    d->switch_1 = switch_1;
    d->switch_2 = switch_2;
    return d;
}

// Gives a feature new sizes from texts: the new ones are made first (a
// text that does not evaluate raises before anything changed), then the
// old ones go.
void sbsm_set_sizes(FEAT_record* f, const std::vector<TRX::UString>& texts) {
    std::vector<tag_t> sizes;
    for (const TRX::UString& s : texts) sizes.push_back(FEAT__size_expression(f->OwningPart(), f->Tag(), s));
    OM_note_modify(f);
    for (tag_t old : f->sizes) {
        EXP::remove_feature(old, f->Tag());
        if (EXP::ask_owner(old) == f->Tag() && EXP::ask_features(old).empty()) EXP::remove(old);
    }
    f->sizes = sizes;
}

std::vector<TRX::UString> sbsm_flange_texts(const SBSM_flange_spec& spec) {
    std::vector<TRX::UString> texts;
    for (const std::string& t : spec.texts) texts.push_back(TRX::UString::FromUtf8(t.c_str()));
    return texts;
}

std::shared_ptr<SBSM_flange_data> sbsm_flange_data(const SBSM_flange_spec& spec) {
    auto d = std::make_shared<SBSM_flange_data>();
    d->type = spec.type;
    d->option = spec.option;
    std::memcpy(d->point, spec.point, sizeof d->point);
    std::memcpy(d->options, spec.options, sizeof d->options);
    d->switch_1 = spec.switch_1;
    d->reference = spec.reference;
    return d;
}

TRX::FeatureInput sbsm_edge_input(tag_t edge) {
    if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(edge)))
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is not an edge", edge);
    return FEAT_input_of_object(edge);
}

TRX::FeatureInput sbsm_face_input(tag_t face, tag_t body) {
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || TOPO_ask_body_of(face) != body)
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is not a face of the body", face);
    return FEAT_input_of_object(face);
}

}  // namespace

const char* SBSM_pref_default(int units, int which) {
    if (which < 0 || which > 4) return "0.0";
    return sbsm_pref_defaults[units == 0 ? 0 : 1][which];
}

int SBSM_PREF_ask_preferences(tag_t part, int context, SBSM_preference_s* record) {
    if (!record) return SBSM_ERR_null;
    record->context = context;
    for (int i = 0; i < 5; ++i) *sbsm_pref_slot(record, i) = part ? EXP::find(part, SBSM_pref_names[i]) : 0;
    return 0;
}

void SBSM_PREF_make_preferences(tag_t part) {
    const int units = PART_ask_units(part);
    for (int i = 0; i < 5; ++i)
        if (!EXP::find(part, SBSM_pref_names[i]))
            EXP::create_named(part, SBSM_pref_names[i], SBSM_pref_default(units, i));
}

SBSM_family SBSM_ask_family(const FEAT_record* f) {
    if (!f) return sbsm_none;
    if (f->type == "SB_TAB" && dynamic_cast<const SBSM_tab_data*>(f->data.get())) return sbsm_tab;
    if (f->type == "SB_FLANGE" && dynamic_cast<const SBSM_flange_data*>(f->data.get())) return sbsm_flange;
    if (f->type == "SB_FLAT_SOLID" && dynamic_cast<const SBSM_flat_data*>(f->data.get())) return sbsm_flat_solid;
    return SBSM_ask_contour_family(f);
}

std::string SBSM_expression_text(tag_t exp) {
    if (!EXP::of_tag(exp)) return std::string();
    const std::string assignment = EXP::ask_assignment(exp);
    return EXP::ask_owner(exp) ? EXP::dissect(assignment).formula : assignment;
}

// --- Tab --------------------------------------------------------------------------------

int SBSM_TAB_create_feature(tag_t* feature, int, tag_t object, bool switch_1, const std::string& length) {
    *feature = 0;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = sbsm_sketch_curves(object);
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_signed_feature("SB_TAB", 0, sbsm_tab_data(object, switch_1, true),
                                                  {TRX::UString::FromUtf8(length.c_str())}, inputs, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_TAB_edit_feature(tag_t feature, tag_t object, bool switch_1) {
    return ERROR_code_of([&] {
        FEAT_record* f = sbsm_feature(feature, sbsm_tab);
        const auto* old = static_cast<const SBSM_tab_data*>(f->data.get());
        const std::vector<TRX::FeatureInput> inputs = sbsm_sketch_curves(object);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, sbsm_tab_data(object, switch_1, old->switch_2));
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_TAB_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* length_exp, bool* switch_1,
                         bool* switch_2) {
    return ERROR_code_of([&] {
        const FEAT_record* f = sbsm_feature(feature, sbsm_tab);
        const auto* d = static_cast<const SBSM_tab_data*>(f->data.get());
        *context = 0;
        *object = d->sketch;
        *length_exp = f->sizes.empty() ? 0 : f->sizes[0];
        *switch_1 = d->switch_1;
        *switch_2 = d->switch_2;
        return 0;
    });
}

// --- Flange -----------------------------------------------------------------------------

int SBSM_FLANGE_get_thickness_face(tag_t edge, tag_t* face) {
    *face = 0;
    return ERROR_code_of([&] {
        TOPO_entity e;
        if (!TOPO_ask_edge(edge, &e)) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is no edge now", edge);
        int index = -1;
        KN::sheet_thickness(FEAT_ask_body_shape(e.body), e.index, &index);
        const TOPO_body& b = TOPO_ask_body(e.body);
        if (index >= 0 && index < int(b.faces.size())) *face = b.faces[index];
        return 0;
    });
}

int SBSM_FLANGE_create_flange_sketch(const SBSM_flange_spec& spec, bool, tag_t* feature, tag_t* t2, tag_t* t3,
                                     tag_t* thickness_face) {
    *feature = *t2 = *t3 = *thickness_face = 0;
    return ERROR_code_of([&] {
        const TRX::FeatureInput edge = sbsm_edge_input(spec.edge);
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature("SB_FLANGE", 1, edge.object, sbsm_flange_data(spec),
                                                sbsm_flange_texts(spec), {edge}, &f);
        if (rc != 0) return rc;
        *feature = CM_ask_eid_of_object(f);
        *t2 = f->body;
        *t3 = spec.edge;
        SBSM_FLANGE_get_thickness_face(spec.edge, thickness_face);
        return 0;
    });
}

int SBSM_FLANGE_ask_feature(tag_t feature, SBSM_flange_spec* spec, tag_t* t1, tag_t* t2, tag_t* t3,
                            tag_t* thickness_face) {
    *t1 = *t2 = *t3 = *thickness_face = 0;
    return ERROR_code_of([&] {
        const FEAT_record* f = sbsm_feature(feature, sbsm_flange);
        const auto* d = static_cast<const SBSM_flange_data*>(f->data.get());
        // The edge it stands on, by its name in the body, whether the name
        // is in the body now or not (the flange itself renames it).
        spec->edge = f->inputs.empty() ? 0 : TOPO_ask_edge_of_name(f->inputs[0].object, f->inputs[0].entity);
        spec->reference = d->reference;
        for (int i = 0; i < SBSM_flange_text_count && i < int(f->sizes.size()); ++i)
            spec->texts[i] = SBSM_expression_text(f->sizes[i]);
        std::memcpy(spec->options, d->options, sizeof spec->options);
        spec->switch_1 = d->switch_1;
        spec->type = d->type;
        spec->option = d->option;
        std::memcpy(spec->point, d->point, sizeof spec->point);
        *t1 = feature;
        *t2 = f->body;
        *t3 = spec->edge;
        if (spec->edge) SBSM_FLANGE_get_thickness_face(spec->edge, thickness_face);
        return 0;
    });
}

int SBSM_FLANGE_edit_flange_feature(const SBSM_flange_spec& spec, tag_t t1, tag_t, tag_t, tag_t, tag_t,
                                    tag_t* feature) {
    return ERROR_code_of([&] {
        FEAT_record* f = sbsm_feature(t1, sbsm_flange);
        const TRX::FeatureInput edge = sbsm_edge_input(spec.edge);
        if (edge.object != f->body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the edge is not of the flange's body");
        sbsm_set_sizes(f, sbsm_flange_texts(spec));
        FEAT_set_inputs(f, {edge});
        FEAT_set_feature_data(f, sbsm_flange_data(spec));
        UPDATE_log_object_to_update(f);
        if (feature) *feature = t1;
        return 0;
    });
}

// --- Flat solid -------------------------------------------------------------------------

int SBSM_FLAT_as_solid(tag_t* feature, int, tag_t object, tag_t edge, int option_1, tag_t body) {
    *feature = 0;
    return ERROR_code_of([&] {
        const TRX::FeatureInput e = sbsm_edge_input(edge);
        if (e.object != body) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the edge is not of the body");
        const TRX::FeatureInput face = sbsm_face_input(object, body);
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        auto d = std::make_shared<SBSM_flat_data>();
        d->option_1 = option_1;
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_signed_feature("SB_FLAT_SOLID", 0, d, {}, {face, e}, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_FLAT_as_solid_edit(tag_t* feature, int, tag_t object, tag_t edge, int option_1) {
    return ERROR_code_of([&] {
        FEAT_record* f = sbsm_feature(*feature, sbsm_flat_solid);
        const TRX::FeatureInput e = sbsm_edge_input(edge);
        const TRX::FeatureInput face = sbsm_face_input(object, e.object);
        auto d = std::make_shared<SBSM_flat_data>();
        d->option_1 = option_1;
        FEAT_set_inputs(f, {face, e});
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_FLAT_as_solid_ask(tag_t feature, int* context, tag_t* object, tag_t* edge, int* option_1) {
    return ERROR_code_of([&] {
        const FEAT_record* f = sbsm_feature(feature, sbsm_flat_solid);
        *context = 0;
        if (f->inputs.size() == 2) {
            *object = FEAT_object_of_input(f->inputs[0]);
            *edge = FEAT_object_of_input(f->inputs[1]);
        }
        *option_1 = static_cast<const SBSM_flat_data*>(f->data.get())->option_1;
        return 0;
    });
}

// --- Shared with the contour and corner families (sbsm_contour.cpp) ---------------------

void SBSM_set_sizes(FEAT_record* f, const std::vector<TRX::UString>& texts) { sbsm_set_sizes(f, texts); }

std::vector<TRX::FeatureInput> SBSM_sketch_curves(tag_t sketch) { return sbsm_sketch_curves(sketch); }

FEAT_record* SBSM_feature(tag_t feature, SBSM_family family) { return sbsm_feature(feature, family); }
