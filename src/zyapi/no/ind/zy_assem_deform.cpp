// Deformable parts: the records a program owns (the deformation data and
// the warnings of a unit conversion), definitions of deformable parts and
// the deformation of their components, through the host's flexible-part
// service.
#include <algorithm>
#include <cstring>
#include <memory>

#include "host/assy/flex.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/feat.h"
#include "host/log.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_assem_internal.h"
#include "zy_modl.h"

ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_init_deform_part_data(ZY_ASSEM_deform_part_data_t* data) {
    ZY_TRACE("ZY_ASSEM_init_deform_part_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    data->save_modified_part = 0;
    data->reopen_modified_part = 0;
    data->part_occurrence = NULL_TAG;
    data->n_objects = 0;
    data->objects = nullptr;
    data->new_objects = nullptr;
    data->n_expressions = 0;
    data->expressions = nullptr;
    data->expression_values = nullptr;
    data->deformed_feature = NULL_TAG;
    return 0;
}

// The fields are cleared after the release, so that a second call frees
// nothing twice.
ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_free_deform_warnings_data(ZY_ASSEM_deform_warnings_data_t* warnings) {
    ZY_TRACE("ZY_ASSEM_free_deform_warnings_data");
    ZY_CHECK_INIT();
    if (!warnings || warnings->n_warnings == 0) return 0;
    SM_free(warnings->data_a);
    SM_free(warnings->data_b);
    if (warnings->messages)
        for (int i = 0; i < warnings->n_warnings; ++i) SM_free(warnings->messages[i]);
    SM_free(warnings->messages);
    warnings->n_warnings = 0;
    warnings->data_a = nullptr;
    warnings->data_b = nullptr;
    warnings->messages = nullptr;
    return 0;
}

// --- Definitions and deformations -------------------------------------------------------

namespace {

constexpr const char* kDeformInvalidOcc = "Invalid part occ on deform_data";
constexpr const char* kDeformFlexCheck = "Flexible feature failed to check";

// Collects an expression and, through the variables of its formula, every
// expression it depends on (each once).
void deform_collect(tag_t part, tag_t exp, std::vector<tag_t>& set) {
    if (!exp || std::find(set.begin(), set.end(), exp) != set.end()) return;
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    if (!e) return;
    set.push_back(exp);
    std::shared_ptr<const EXP::Formula> parsed = e->parsed;
    if (!parsed) parsed = EXP::parse(e->formula);
    for (const std::string& name : parsed->names) deform_collect(part, EXP::find(part, name), set);
}

// The expressions a definition of these features may offer: each
// feature's own sizes (its parents' when it has none) and what they depend
// on.  Every expression of this host can change (none is constant); its
// features carry no positioning dimensions.
std::vector<tag_t> deform_candidates(tag_t part, const std::vector<FEAT_record*>& features) {
    std::vector<tag_t> set;
    for (FEAT_record* f : features) {
        std::vector<tag_t> exps = FREC_ask_all_exps_of_frec(*f);
        if (exps.empty())
            for (tag_t p : FEAT_ask_parents(*f))
                if (FEAT_record* pf = CM_ask_object_of_eid(p))
                    for (tag_t e : FREC_ask_all_exps_of_frec(*pf)) exps.push_back(e);
        for (tag_t e : exps) deform_collect(part, e, set);
    }
    return set;
}

// The public definition record as the flexible-part service takes it; 0 or
// the code that refuses it (features and entries are checked here).
int deform_definition_of(tag_t part, const ZY_MODL_udfs_def_data_t& def, const char* help_url,
                         FLEX_definition* out) {
    if (def.num_features <= 0 || !def.features) return FLEX_ERR_no_candidate;
    std::vector<FEAT_record*> records;
    for (int i = 0; i < def.num_features; ++i) {
        FEAT_record* f = CM_ask_object_of_eid(def.features[i]);
        if (!f) return FEAT_ERR_no_object;
        if (f->OwningPart() != part || FLEX_is_definition(f) || FLEX_is_deformed(f)) return FLEX_ERR_no_candidate;
        records.push_back(f);
        out->features.push_back(def.features[i]);
    }
    const std::vector<tag_t> candidates = deform_candidates(part, records);
    if (candidates.empty()) return FLEX_ERR_no_candidate;
    if (def.num_expressions < 0 || (def.num_expressions > 0 && !def.expressions)) return FLEX_ERR_no_candidate;
    for (int i = 0; i < def.num_expressions; ++i) {
        const ZY_MODL_udfs_exp_t* x = def.expressions[i];
        if (!x || !x->assignment || x->type < 0 || x->type > 2) return FLEX_ERR_no_candidate;
        const EXP::Assignment a = EXP::dissect(x->assignment);
        const tag_t exp = EXP::find(part, a.name.empty() ? a.formula : a.name);
        if (!exp || std::find(candidates.begin(), candidates.end(), exp) == candidates.end())
            return FLEX_ERR_no_candidate;
        FLEX_exp_entry e;
        e.kind = x->type;
        e.exp = exp;
        e.text.assign(x->text, strnlen(x->text, sizeof x->text));
        if (x->type == 1) {
            if (x->num_options < 0 || (x->num_options > 0 && !x->options)) return FLEX_ERR_no_candidate;
            for (int k = 0; k < x->num_options; ++k) e.options.emplace_back(x->options[k] ? x->options[k] : "");
        } else if (x->type == 2) {
            e.second_text.assign(x->second_text, strnlen(x->second_text, sizeof x->second_text));
            e.third_text.assign(x->third_text, strnlen(x->third_text, sizeof x->third_text));
            e.extra_value = x->extra_value;
        }
        out->exps.push_back(std::move(e));
    }
    if (def.num_references < 0 || (def.num_references > 0 && !def.references)) return FLEX_ERR_no_candidate;
    for (int i = 0; i < def.num_references; ++i) {
        if (!TAG_ask_pointer_of_tag(def.references[i])) return FEAT_ERR_no_object;
        out->references.push_back(def.references[i]);
        const char* prompt = def.reference_texts ? def.reference_texts[i] : nullptr;
        out->prompts.emplace_back(prompt ? prompt : "");
    }
    out->name.assign(def.name, strnlen(def.name, sizeof def.name));
    out->help_url = help_url ? help_url : "";
    out->flag = def.def_flag;
    return 0;
}

// The display name of a part's file: its base name without the extension.
std::string deform_display_name(const std::string& file) {
    std::string base = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

[[noreturn]] void deform_raise(int code, const char* text) { ERROR_raise("zy_assem_deform", __LINE__, code, "%s", text); }

}  // namespace

// The host's own test, exported bare: a failure answers false.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER uint8_t ZY_ASSEM_is_part_deformable(zy_tag_t part) {
    return zy::assem::at_edge<uint8_t>(0, __LINE__, [&]() -> uint8_t { return FLEX_ask_definition(part) != 0; });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_ask_deformable_definition(zy_tag_t part,
                                                                                  zy_tag_t* definition) {
    ZY_TRACE("ZY_ASSEM_ask_deformable_definition");
    ZY_CHECK_ARG(definition != NULL, 2);
    *definition = NULL_TAG;
    if (part == NULL_TAG) return ::zy::arg_code(1);
    try {
        // Anything other than a part is refused, whatever the checking level.
        zy::checked_object_of_tag(part, ASSY_class_id(ASSY_class::part), "TRX::Part");
        *definition = FLEX_ask_definition(part);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_assem_deform", __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_ask_displayed_deformation_of_part_occ(zy_tag_t part_occ,
                                                                                              zy_tag_t* feature) {
    ZY_TRACE("ZY_ASSEM_ask_displayed_deformation_of_part_occ");
    ZY_CHECK_ARG(feature != NULL, 2);
    *feature = NULL_TAG;
    if (part_occ == NULL_TAG) return ::zy::arg_code(1);
    try {
        zy::assem::check_part_occ(part_occ);
        *feature = FLEX_ask_displayed_deformation(part_occ);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_assem_deform", __LINE__, 3);
    }
}

// A definition record that could not be filled is released and left null.
ZY_API(cpe) int ZY_ASSEM_ask_deformable_definition_data(zy_tag_t definition,
                                                        ZY_ASSEM_deformable_definition_data_t* data) {
    ZY_TRACE("ZY_ASSEM_ask_deformable_definition_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        data->reserved = 0;
        data->definition = nullptr;
        data->help_url = nullptr;
        auto* rec = static_cast<ZY_MODL_udfs_def_data_t*>(SM_alloc(sizeof(ZY_MODL_udfs_def_data_t)));
        std::memset(rec, 0, sizeof *rec);
        const int rc = ZY_MODL_udfs_ask_def_data(definition, rec);
        if (rc != 0) {
            SM_free(rec);
            return rc;
        }
        data->definition = rec;
        data->help_url = SM_string_copy(FLEX_ask_definition_data(definition).help_url.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_deformed_definition_data(zy_tag_t feature, ZY_ASSEM_deformed_definition_data_t* data) {
    ZY_TRACE("ZY_ASSEM_ask_deformed_definition_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        std::memset(data, 0, sizeof *data);
        const int rc = ZY_MODL_ask_udf_definition(feature, &data->references, &data->reference_prompts,
                                                  &data->n_references, &data->expressions,
                                                  &data->expression_names, &data->n_expressions);
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (FLEX_is_deformed(f)) {
            const FLEX_deformed_info info = FLEX_ask_deformed_info(feature);
            data->part_occurrence = info.part_occ;
            data->help_url = SM_string_copy(info.help_url.c_str());
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_create_deformable_part(ZY_ASSEM_deformable_definition_data_t* data, zy_tag_t* definition) {
    ZY_TRACE("ZY_ASSEM_create_deformable_part");
    if (definition) *definition = NULL_TAG;
    ZY_CHECK_INIT();
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(data != NULL && data->definition != NULL, 1);
    ZY_CHECK_ARG(definition != NULL, 2);
    int mark = 0;
    ZY_TRY {
        const ZY_MODL_udfs_def_data_t& def = *data->definition;
        std::vector<tag_t> features;
        if (def.num_features > 0 && def.features) features.assign(def.features, def.features + def.num_features);
        if (FLEX_feature_without_body(features)) return FLEX_ERR_feature_without_body;
        if (FLEX_has_instantiations(part)) return FLEX_ERR_instantiations;
        if (FLEX_ask_definition(part)) return FLEX_ERR_second_definition;
        FLEX_definition d;
        if (int rc = deform_definition_of(part, def, data->help_url, &d)) return rc;
        int error = 0;
        mark = UNDO_QV_set_mark(0, nullptr, &error);
        FEAT_record* made = FLEX_create_definition(part, d);
        UPDATE_do_update();
        UNDO_QV_delete_mark(mark, nullptr);
        *definition = CM_ask_eid_of_object(made);
        return 0;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_deform", __LINE__, 3));
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

ZY_API(cpe) int ZY_ASSEM_deform_part(ZY_ASSEM_deform_part_data_t* data, ZY_ASSEM_deform_warnings_data_t* warnings) {
    ZY_TRACE("ZY_ASSEM_deform_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    (void)warnings;  // filled by a unit conversion only
    int mark = 0;
    ZY_TRY {
        const tag_t occ = data->part_occurrence;
        tag_t piece = 0, assembly = 0;
        std::string file;
        if (!FLEX_ask_component(occ, &piece, &assembly, &file)) deform_raise(FLEX_ERR_not_flexible, kDeformInvalidOcc);
        const tag_t def = piece ? FLEX_ask_definition(piece) : 0;
        if (!def) deform_raise(FLEX_ERR_not_flexible, kDeformInvalidOcc);
        if (!CM_ask_object_of_eid(def)) deform_raise(FEAT_ERR_no_object, kDeformFlexCheck);
        if (!FLEX_is_definition(CM_ask_object_of_eid(def))) deform_raise(FEAT_ERR_not_a_feature, kDeformFlexCheck);
        if (PART_ask_units(piece) != PART_ask_units(assembly)) {
            // This host has no unit converter: a part of other units cannot
            // be deformed here.
            HOST_log_printf(" Attempting to convert units here \n");
            deform_raise(FLEX_ERR_unit_conversion, "Failed to convert units");
        }
        if (data->n_objects < 0 || (data->n_objects > 0 && (!data->objects || !data->new_objects)))
            return ::zy::arg_code(1);
        if (data->n_expressions < 0 ||
            (data->n_expressions > 0 && (!data->expressions || !data->expression_values)))
            return ::zy::arg_code(1);
        for (int i = 0; i < data->n_expressions; ++i)
            if (!data->expression_values[i]) return ::zy::arg_code(1);
        int error = 0;
        mark = UNDO_QV_set_mark(1, "ZY deform part", &error);
        UNDO_QV_set_mark_importance(mark, nullptr, nullptr);
        FLEX_deformation d;
        d.part_occ = occ;
        for (int i = 0; i < data->n_objects; ++i)
            if (data->new_objects[i] != NULL_TAG) d.refs.emplace_back(data->objects[i], data->new_objects[i]);
        for (int i = 0; i < data->n_expressions; ++i) d.values.emplace_back(data->expressions[i], data->expression_values[i]);
        FEAT_record* made = FLEX_deform(def, d);
        const std::string name = deform_display_name(file);
        if (name.size() <= 30) {
            OM_note_modify(made);
            made->SetName(name);
        }
        UPDATE_do_update();
        UNDO_QV_delete_mark(mark, nullptr);
        data->deformed_feature = CM_ask_eid_of_object(made);
        return 0;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_deform", __LINE__, 3));
        // A deformation that fails leaves the model as it was.
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_ASSEM__check_positioning_cb(zy_tag_t feature, int* status) {
    ZY_MODL_rpo_routine_t routine = nullptr;
    ZY_MODL_ask_rpo_routine(&routine);
    if (routine && status && ZY_MODL__call_rpo_routine(feature) != 0) *status = 2;
    return 0;
}

// The features of this host carry no positioning dimensions, so no link face.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK uint8_t ZY_ASSEM__is_link_face_in_list(zy_tag_t feature, int count,
                                                                                   const zy_tag_t* faces) {
    (void)feature;
    if (count < 1 || !faces) return 0;
    return 0;
}
