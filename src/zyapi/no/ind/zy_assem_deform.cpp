// Deformable parts: the records a program owns (the deformation data and
// the warnings of a unit conversion), definitions of deformable parts and
// the deformation of their components, through the host's flexible-part
// service.
#include <algorithm>
#include <cstring>
#include <memory>

#include "host/assy/assy.h"
#include "host/assy/flex.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/position.h"
#include "host/log.h"
#include "host/part/part.h"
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
        if (!zy::assem::exp_entry_of(*x, exp, &e)) return FLEX_ERR_no_candidate;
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
    ::zy::TraceScope zy_claim_("ZY_ASSEM_is_part_deformable", false);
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

namespace {

// The positioning check as the host's feature copier calls it.
int deform_positioning_cb(tag_t feature, int* status) { return ZY_ASSEM__check_positioning_cb(feature, status); }

// Puts the part of a definition into the units of the work part (the
// converter works on the part in the session), after the save or reopen
// that a modified part needs.  0 or the code that refuses it; `piece` is
// the part to use from then on.
int deform_convert_units(const ZY_ASSEM_deform_part_data_t& data, const std::string& file, int units, tag_t* piece,
                         std::vector<FLEX_unit_warning>* warnings, bool* converting) {
    if (PART_ask_modified(*piece) && FLEX_is_read_only(*piece)) {
        if (!data.reopen_modified_part) return FLEX_ERR_reopen_refused;
        try {
            std::vector<PART_reopen_entry_s> list;
            base_Part_Reopen(*piece, 0, 2, &list);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        *piece = PART_ask_part_of_filename(file.c_str());
        if (!*piece || !FLEX_ask_definition(*piece)) return FLEX_ERR_reopen_refused;
        if (!PART_is_part_fully_loaded(*piece)) {
            ZY_PART_load_status_s status;
            PART_init_load_status(&status);
            const int rc = PART_load(file.c_str(), 0, &status);
            const int first = status.n_parts > 0 && status.statuses ? status.statuses[0] : rc;
            PART_free_load_status(&status);
            if (rc != 0) deform_raise(first, "Failed to fully load part.");
        }
    } else if (PART_ask_modified(*piece)) {
        if (!data.save_modified_part) return FLEX_ERR_save_refused;
        try {
            if (FLEX_save_part(*piece) != 0) return FLEX_ERR_save_failed;
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
    }
    // From here on the part is put back from its file however the call ends.
    *converting = true;
    return FLEX_convert_units(*piece, units, warnings) != 0 ? FLEX_ERR_unit_conversion : 0;
}

// Whether a component's reference set holds a body of its part ("" is the
// entire part).
bool deform_ref_set_holds(tag_t part_occ, tag_t body, std::string* name) {
    char* part_name = nullptr;
    char* ref_set = nullptr;
    char* instance_name = nullptr;
    double transform[16];
    ASSY_ask_component_data(part_occ, &part_name, &ref_set, &instance_name, transform);
    *name = ref_set ? ref_set : "";
    SM_free(part_name);
    SM_free(ref_set);
    SM_free(instance_name);
    if (name->empty()) return true;
    const tag_t rs = OCC_ask_ref_set_used(part_occ);
    return rs && body && OCC_ref_set_member(rs, body);
}

// Sets the reference set a component uses (`name`, "" the entire part),
// with its part as the work part and the component as the work occurrence
// meanwhile.
void deform_set_ref_set(tag_t part_occ, const std::string& name, const std::string& file) {
    const tag_t work = CONTEXT_ask_work_part();
    const tag_t work_occ = CONTEXT_ask_work_occ();
    const int code = HOST__fault_code("OCC_set_ref_set");
    if (code == 0) ASSY_change_refset_interface(1, &part_occ, name.c_str());
    if (work) CONTEXT_set_work_part(work);
    if (work_occ) CONTEXT_set_work_occ(work_occ);
    if (code) ERROR_raise("zy_assem_deform", __LINE__, code, "Failed to set reference set on %s to entire part", file.c_str());
}

}  // namespace

// A deformation runs under the mark "ZY deform part" and rolls back to it
// on any failure, so that a failed call leaves the model as it was.  A part
// of other units is converted in the session first and reopened from its
// file at the end.
ZY_API(cpe) int ZY_ASSEM_deform_part(ZY_ASSEM_deform_part_data_t* data, ZY_ASSEM_deform_warnings_data_t* warnings) {
    ZY_TRACE("ZY_ASSEM_deform_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    if (data->n_objects < 0 || (data->n_objects > 0 && (!data->objects || !data->new_objects)))
        return ::zy::arg_code(1);
    if (data->n_expressions < 0 || (data->n_expressions > 0 && (!data->expressions || !data->expression_values)))
        return ::zy::arg_code(1);
    for (int i = 0; i < data->n_expressions; ++i)
        if (!data->expression_values[i]) return ::zy::arg_code(1);
    int rc = 0;
    int mark = 0;
    tag_t occ = data->part_occurrence;
    std::string file;              // the file of the definition's part
    std::string reopen;            // that file, when the part was converted
    std::string old_ref_set;
    bool switched = false;
    bool deferring = false, deferred_before = false;
    bool converted = false;
    std::vector<FLEX_unit_warning> unit_warnings;
    ::zy::Section zy_section_;  // the frame's section, open until the restoring steps are done
    try {
        tag_t piece = 0, assembly = 0;
        if (!FLEX_ask_component(occ, &piece, &assembly, &file)) deform_raise(FLEX_ERR_not_flexible, kDeformInvalidOcc);
        tag_t def = piece ? FLEX_ask_definition(piece) : 0;
        if (!def) deform_raise(FLEX_ERR_not_flexible, kDeformInvalidOcc);
        if (!CM_ask_object_of_eid(def)) deform_raise(FEAT_ERR_no_object, kDeformFlexCheck);
        if (!FLEX_is_definition(CM_ask_object_of_eid(def))) deform_raise(FEAT_ERR_not_a_feature, kDeformFlexCheck);
        // The objects and expressions of the data, which a reopened part
        // gives again by their persistent ids.
        std::vector<tag_t> objects(data->objects, data->objects + data->n_objects);
        std::vector<tag_t> exps(data->expressions, data->expressions + data->n_expressions);
        if (PART_ask_units(piece) != PART_ask_units(assembly)) {
            HOST_log_printf(" Attempting to convert units here \n");
            const tag_t before = piece;
            std::vector<uint64_t> object_pids, exp_pids;
            auto pid_in_piece = [before](tag_t t) -> uint64_t {
                const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                return o && o->OwningPart() == before ? FLEX_pid_of(t) : 0;
            };
            for (tag_t t : objects) object_pids.push_back(pid_in_piece(t));
            for (tag_t t : exps) exp_pids.push_back(pid_in_piece(t));
            const int code =
                deform_convert_units(*data, file, PART_ask_units(assembly), &piece, &unit_warnings, &converted);
            if (converted) reopen = file;
            if (code) deform_raise(code, "Failed to convert units");
            def = FLEX_ask_definition(piece);
            if (!def) deform_raise(FEAT_ERR_no_object, kDeformFlexCheck);
            if (piece != before) {
                for (size_t i = 0; i < objects.size(); ++i)
                    if (object_pids[i]) objects[i] = FLEX_object_of_pid(piece, object_pids[i]);
                for (size_t i = 0; i < exps.size(); ++i)
                    if (exp_pids[i]) exps[i] = FLEX_object_of_pid(piece, exp_pids[i]);
            }
        }
        int error = 0;
        mark = UNDO_QV_set_mark(1, "ZY deform part", &error);
        UNDO_QV_set_mark_importance(mark, nullptr, nullptr);
        const std::vector<tag_t> features = FLEX_ask_definition_data(def).features;
        const FEAT_record* first = features.empty() ? nullptr : CM_ask_object_of_eid(features.front());
        if (!deform_ref_set_holds(occ, first ? first->body : 0, &old_ref_set)) {
            deform_set_ref_set(occ, "", file);
            switched = true;
        }
        FLEX_deformation d;
        d.part_occ = occ;
        for (int i = 0; i < data->n_objects; ++i)
            if (data->new_objects[i] != NULL_TAG) d.refs.emplace_back(objects[i], data->new_objects[i]);
        for (int i = 0; i < data->n_expressions; ++i) d.values.emplace_back(exps[i], data->expression_values[i]);
        d.check_positioning = deform_positioning_cb;
        deferred_before = DISP_OBJ_defer_display_updates(true);
        deferring = true;
        FEAT_record* made = FLEX_deform(def, d);
        const std::string name = deform_display_name(file);
        if (name.size() <= 30) {
            OM_note_modify(made);
            made->SetName(name);
        }
        UPDATE_do_update();
        UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
        data->deformed_feature = CM_ask_eid_of_object(made);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_deform", __LINE__, 3));
        // A deformation that fails leaves the model as it was.
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        mark = 0;
    }
    // The old reference set, the part's own units and the display come
    // back however the deformation ended.
    if (switched) {
        try {
            deform_set_ref_set(occ, old_ref_set, file);
        } catch (const std::exception& e) {
            const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_deform", __LINE__, 3));
            if (rc == 0) rc = code;
        }
    }
    if (!reopen.empty()) {
        try {
            std::vector<PART_reopen_entry_s> list;
            if (const tag_t part = PART_ask_part_of_filename(reopen.c_str())) base_Part_Reopen(part, 0, 2, &list);
            bool failed = list.empty();
            for (const PART_reopen_entry_s& entry : list) failed = failed || entry.error != 0 || entry.flagged;
            if (failed && rc == 0) rc = FLEX_ERR_reopen_failed;
        } catch (const std::exception& e) {
            ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_deform", __LINE__, 3));
            if (rc == 0) rc = FLEX_ERR_reopen_failed;
        }
    }
    if (warnings && converted && !unit_warnings.empty()) {
        const size_t n = unit_warnings.size();
        warnings->n_warnings = static_cast<int>(n);
        warnings->data_a = static_cast<int32_t*>(SM_alloc(n * sizeof(int32_t)));
        warnings->data_b = static_cast<int32_t*>(SM_alloc(n * sizeof(int32_t)));
        warnings->messages = static_cast<char**>(SM_alloc(n * sizeof(char*)));
        for (size_t i = 0; i < n; ++i) {
            warnings->data_a[i] = unit_warnings[i].kind;
            // The objects as the reopened part has them.
            const tag_t part = PART_ask_part_of_filename(reopen.c_str());
            const tag_t again = part ? FLEX_object_of_pid(part, unit_warnings[i].pid) : 0;
            warnings->data_b[i] = again ? static_cast<int32_t>(again) : unit_warnings[i].object;
            warnings->messages[i] = SM_string_copy(unit_warnings[i].message.c_str());
        }
    }
    if (deferring) DISP_OBJ_defer_display_updates(deferred_before);
    return rc;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_ASSEM__check_positioning_cb(zy_tag_t feature, int* status) {
    ZY_CLAIM("ZY_ASSEM__check_positioning_cb");
    ZY_MODL_rpo_routine_t routine = nullptr;
    ZY_MODL_ask_rpo_routine(&routine);
    if (routine && status && ZY_MODL__call_rpo_routine(feature) != 0) *status = 2;
    return 0;
}

// True when the feature is positioned and its link face (its placement) is
// one of the faces; no failure of its own.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK uint8_t ZY_ASSEM__is_link_face_in_list(zy_tag_t feature, int count,
                                                                                   const zy_tag_t* faces) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM__is_link_face_in_list", false);
    if (count < 1 || !faces) return 0;
    return zy::assem::at_edge<uint8_t>(0, __LINE__, [&]() -> uint8_t {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !rpo_ask_link_face_constraint(*f) || f->inputs.empty()) return 0;
        const tag_t link = FEAT_object_of_input(f->inputs.front());
        return link && std::find(faces, faces + count, link) != faces + count;
    });
}
