// User-defined feature definitions: reading a definition back into the
// caller's record, and the references and expressions of a definition or a
// deformation.  The host's definitions are the flexible-part service's
// deformable definitions.
#include <cstring>

#include "host/assy/flex.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/feat/position.h"
#include "host/sm/sm.h"
#include "host/udf/udf.h"
#include "host/undo/undo.h"
#include "zy_assem_internal.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_modl_udf.h"
#include "zy_udfs_internal.h"

namespace {

constexpr int kUdfsNotDefinition = 875033;

void udfs_copy_text(char* out, size_t size, const std::string& in) {
    const size_t n = std::min(in.size(), size - 1);
    std::memcpy(out, in.data(), n);
    out[n] = '\0';
}

char** udfs_strings(const std::vector<std::string>& v) { return zy::assem::make_string_array(v); }
zy_tag_t* udfs_tags(const std::vector<tag_t>& v) { return zy::make_tag_array(std::vector<zy_tag_t>(v.begin(), v.end())); }

FLEX_definition udfs_as_flex(const UDFS_definition& u) {
    FLEX_definition d;
    d.features = u.features;
    d.exps = u.exps;
    d.references = u.references;
    d.prompts = u.texts;
    d.name = u.name;
    d.flag = u.flag;
    return d;
}

int udfs_check_def(tag_t def_feature);

}  // namespace

bool zy::assem::exp_entry_of(const ZY_MODL_udfs_exp_t& x, tag_t exp, FLEX_exp_entry* out) {
    out->kind = x.type;
    out->exp = exp;
    out->text.assign(x.text, strnlen(x.text, sizeof x.text));
    if (x.type == 1) {
        if (x.num_options < 0 || (x.num_options > 0 && !x.options)) return false;
        for (int k = 0; k < x.num_options; ++k) out->options.emplace_back(x.options[k] ? x.options[k] : "");
    } else if (x.type == 2) {
        out->second_text.assign(x.second_text, strnlen(x.second_text, sizeof x.second_text));
        out->third_text.assign(x.third_text, strnlen(x.third_text, sizeof x.third_text));
        out->extra_value = x.extra_value;
    }
    return true;
}

char** zy::assem::make_string_array(const std::vector<std::string>& texts) {
    if (texts.empty()) return nullptr;
    char** out = static_cast<char**>(SM_alloc(texts.size() * sizeof(char*)));
    for (size_t i = 0; i < texts.size(); ++i) out[i] = SM_string_copy(texts[i].c_str());
    return out;
}

ZY_API(cpe) int ZY_MODL_udfs_ask_def_data(zy_tag_t def_feature, ZY_MODL_udfs_def_data_t* data) {
    ZY_TRACE("ZY_MODL_udfs_ask_def_data");
    ZY_CHECK_INIT();
    if (const int rc = udfs_check_def(def_feature)) return rc;
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(def_feature);
        const FLEX_definition d = FLEX_is_definition(f) ? FLEX_ask_definition_data(def_feature)
                                                        : udfs_as_flex(UDFS_ask_definition(def_feature));
        // Everything is built before the record is written: a failure
        // leaves the caller's record as it was.
        std::vector<ZY_MODL_udfs_exp_t*> exps;
        try {
            for (const FLEX_exp_entry& e : d.exps) {
                auto* x = static_cast<ZY_MODL_udfs_exp_t*>(SM_alloc(sizeof(ZY_MODL_udfs_exp_t)));
                std::memset(x, 0, sizeof *x);
                exps.push_back(x);
                x->type = e.kind;
                x->assignment = SM_string_copy(e.exp ? EXP::ask_assignment(e.exp).c_str() : "");
                udfs_copy_text(x->text, sizeof x->text, e.text);
                if (e.kind == 1) {
                    x->num_options = static_cast<int>(e.options.size());
                    x->options = udfs_strings(e.options);
                } else if (e.kind == 2) {
                    udfs_copy_text(x->second_text, sizeof x->second_text, e.second_text);
                    udfs_copy_text(x->third_text, sizeof x->third_text, e.third_text);
                    x->extra_value = e.extra_value;
                }
            }
        } catch (...) {
            // What was built for the record goes back.
            for (ZY_MODL_udfs_exp_t* x : exps) {
                ZY_free(x->assignment);
                if (x->type == 1) ZY_free_string_array(x->num_options, x->options);
                ZY_free(x);
            }
            throw;
        }
        data->features = udfs_tags(d.features);
        data->num_features = static_cast<int>(d.features.size());
        data->expressions = nullptr;
        if (!exps.empty()) {
            data->expressions =
                static_cast<ZY_MODL_udfs_exp_t**>(SM_alloc(exps.size() * sizeof(ZY_MODL_udfs_exp_t*)));
            std::copy(exps.begin(), exps.end(), data->expressions);
        }
        data->num_expressions = static_cast<int>(exps.size());
        data->references = udfs_tags(d.references);
        data->reference_texts = udfs_strings(d.prompts);
        data->num_references = static_cast<int>(d.references.size());
        udfs_copy_text(data->name, sizeof data->name, d.name);
        data->def_flag = static_cast<uint8_t>(d.flag != 0);
        return 0;
    }
    ZY_CATCH;
}

// No handler of its own: a host exception is caught at the edge and its
// code returned.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_ask_udf_definition(zy_tag_t udf, zy_tag_t** refs, char*** ref_texts,
                                                         int* num_refs, zy_tag_t** exps, char*** exp_names,
                                                         int* num_exps) {
    ZY_TRACE("ZY_MODL_ask_udf_definition");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(refs != NULL, 2);
    ZY_CHECK_ARG(ref_texts != NULL, 3);
    ZY_CHECK_ARG(num_refs != NULL, 4);
    ZY_CHECK_ARG(exps != NULL, 5);
    ZY_CHECK_ARG(exp_names != NULL, 6);
    ZY_CHECK_ARG(num_exps != NULL, 7);
    try {
    FEAT_record* f = CM_ask_object_of_eid(udf);
    if (!f) return FEAT_ERR_no_object;
    std::vector<tag_t> r, x;
    std::vector<std::string> rt, xn;
    if (UDFS_is_definition(f) || UDFS_is_instance(f)) {
        UDFS_enter_function();
        const UDFS_definition d = UDFS_ask_definition(udf);
        r = d.references;
        rt = d.texts;
        for (const UDFS_exp_t& e : d.exps) {
            x.push_back(e.exp);
            const TRX::EXP_expression* ex = EXP::of_tag(e.exp);
            xn.push_back(ex ? ex->name.substr(0, 255) : std::string());
        }
    } else if (FLEX_is_deformed(f)) {
        FLEX_deformed_info info = FLEX_ask_deformed_info(udf);
        r = std::move(info.references);
        rt = std::move(info.prompts);
        x = std::move(info.exps);
        xn = std::move(info.exp_names);
    } else {
        // Raises 875233 for a feature that is no definition.
        FLEX_definition d = FLEX_ask_definition_data(udf);
        r = std::move(d.references);
        rt = std::move(d.prompts);
        for (const FLEX_exp_entry& e : d.exps) {
            x.push_back(e.exp);
            const TRX::EXP_expression* ex = EXP::of_tag(e.exp);
            xn.push_back(ex ? ex->name.substr(0, 255) : std::string());
        }
    }
    *refs = udfs_tags(r);
    *ref_texts = udfs_strings(rt);
    *num_refs = static_cast<int>(r.size());
    *num_exps = static_cast<int>(x.size());
    if (!x.empty()) {
        *exps = udfs_tags(x);
        *exp_names = udfs_strings(xn);
    }
    return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_modl_udfs", __LINE__, 3);
    }
}

// Releases what ZY_MODL_udfs_ask_def_data filled: the arrays are freed and
// left null, the counts as they are.  No initialisation check and no
// result.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_free_udfs_def_data(ZY_MODL_udfs_def_data_t* data) {
    ZY_TRACE("ZY_MODL_free_udfs_def_data");
    if (!data) return;
    ZY_free(data->features);
    data->features = nullptr;
    if (data->expressions)
        for (int i = 0; i < data->num_expressions; ++i) {
            ZY_MODL_udfs_exp_t* x = data->expressions[i];
            if (!x) continue;
            ZY_free(x->assignment);
            if (x->type == 1) ZY_free_string_array(x->num_options, x->options);
            ZY_free(x);
        }
    ZY_free(data->expressions);
    data->expressions = nullptr;
    ZY_free(data->references);
    data->references = nullptr;
    ZY_free_string_array(data->num_references, data->reference_texts);
    data->reference_texts = nullptr;
}

// The features of a definition, or of a deformation (the definition's it
// deforms).  No handler of its own: a host exception is caught at the edge
// and its code returned.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_ask_features_of_udf(zy_tag_t udf, zy_tag_t** features, int* num_features) {
    ZY_TRACE("ZY_MODL_ask_features_of_udf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != NULL, 2);
    ZY_CHECK_ARG(num_features != NULL, 3);
    try {
        FEAT_record* f = CM_ask_object_of_eid(udf);
        if (!f) return FEAT_ERR_no_object;
        if (UDFS_is_definition(f) || UDFS_is_instance(f)) {
            const std::vector<tag_t> found = UDFS_ask_udf_features(udf);
            *num_features = static_cast<int>(found.size());
            if (!found.empty()) *features = udfs_tags(found);
            return 0;
        }
        tag_t def = udf;
        if (FLEX_is_deformed(f))
            def = FLEX_ask_deformed_info(udf).definition;
        else if (!FLEX_is_definition(f))
            return FEAT_ERR_not_a_feature;
        const std::vector<tag_t> found = def ? FLEX_ask_definition_data(def).features : std::vector<tag_t>();
        *num_features = static_cast<int>(found.size());
        if (!found.empty()) *features = udfs_tags(found);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_modl_udfs", __LINE__, 3);
    }
}

// --- Definitions of user-defined features ------------------------------------------------

// Exported for the deformable-part code, bare like the host's visitors.
ZY_API(cpe) ZY_NO_FRAME bool ZY_MODL__collect_expression_cb(CM_traverse_data_s* visit) {
    ZY_CLAIM("ZY_MODL__collect_expression_cb");
    if (!visit || !visit->data) return false;
    const TRX::EXP_expression* e = EXP::of_tag(visit->object);
    if (!e || EXP::is_constant(visit->object)) return false;
    auto** slots = static_cast<tag_t**>(visit->data);
    if (!*slots) {
        *slots = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
        (*slots)[0] = visit->object;
    } else {
        tag_t* grown = static_cast<tag_t*>(SM_alloc(2 * sizeof(tag_t)));
        grown[0] = (*slots)[0];
        grown[1] = visit->object;
        SM_free(*slots);
        *slots = grown;
    }
    return false;
}

namespace {

bool udfs_never(CM_traverse_data_s*) { return false; }

// An expression and everything its formula depends on, each once.
void udfs_closure(tag_t part, tag_t exp, std::vector<tag_t>& set) {
    if (!exp || std::find(set.begin(), set.end(), exp) != set.end()) return;
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    if (!e) return;
    set.push_back(exp);
    std::shared_ptr<const EXP::Formula> parsed = e->parsed ? e->parsed : EXP::parse(e->formula);
    for (const std::string& name : parsed->names) udfs_closure(part, EXP::find(part, name), set);
}

bool udfs_changeable(tag_t exp) { return EXP::of_tag(exp) && !EXP::is_constant(exp); }

// The expressions a definition of these features may offer.
std::vector<tag_t> udfs_candidates(const std::vector<FEAT_record*>& features, const std::vector<tag_t>& references) {
    std::vector<tag_t> set;
    for (FEAT_record* f : features) {
        const tag_t part = f->OwningPart();
        const FEAT_record* asked = f;
        if (ISET_is_an_instance_frec(*f)) {
            asked = ISET_ask_initial_master_of_ins(*f);
        }
        std::vector<PARMS_entry> entries;
        if (asked) FMI_invoke_ask_exps(*asked, &entries);
        bool any = false;
        for (const PARMS_entry& e : entries) any = any || e.slot.exp;
        if (!any) {
            for (tag_t x : EXP::ask_exps_used_by(f->Tag()))
                if (udfs_changeable(x)) udfs_closure(part, x, set);
        } else {
            for (const PARMS_entry& e : entries) {
                if (!e.slot.exp) continue;
                if (e.slot.cls == PARMS_constraint_class_id()) {
                    tag_t* found = nullptr;
                    CM_traverse_object(e.slot.exp, ZY_MODL__collect_expression_cb, udfs_never, &found);
                    if (found) udfs_closure(part, found[0], set);
                    SM_free(found);
                } else if (udfs_changeable(e.slot.exp)) {
                    udfs_closure(part, e.slot.exp, set);
                }
            }
        }
        if (!ZY_ASSEM__is_link_face_in_list(f->Tag(), static_cast<int>(references.size()), references.data()))
            for (const FEAT_positioning_constraint& c : FEAT_ask_positioning_constraints(*f))
                if (c.expression) udfs_closure(part, c.expression, set);
    }
    return set;
}

// The public record as the host takes it; 0 or 875179 (nothing built is
// left behind: the host record is plain data).
int udfs_convert(const ZY_MODL_udfs_def_data_t& def, UDFS_definition* out) {
    if (def.num_features <= 0 || !def.features) return UDFS_ERR_no_candidate;
    if (def.num_references < 0 || (def.num_references > 0 && !def.references)) return UDFS_ERR_no_candidate;
    std::vector<FEAT_record*> records;
    for (int i = 0; i < def.num_features; ++i) {
        FEAT_record* f = CM_ask_object_of_eid(def.features[i]);
        if (!f) return FEAT_ERR_no_object;
        if (UDFS_is_definition(f) || UDFS_is_instance(f)) return UDFS_ERR_no_candidate;
        records.push_back(f);
        out->features.push_back(def.features[i]);
    }
    std::vector<tag_t> refs(def.references, def.references + def.num_references);
    const std::vector<tag_t> candidates = udfs_candidates(records, refs);
    if (candidates.empty()) return UDFS_ERR_no_candidate;
    if (def.num_expressions < 0 || (def.num_expressions > 0 && !def.expressions)) return UDFS_ERR_no_candidate;
    const tag_t part = records.front()->OwningPart();
    for (int i = 0; i < def.num_expressions; ++i) {
        const ZY_MODL_udfs_exp_t* x = def.expressions[i];
        if (!x || !x->assignment) return UDFS_ERR_no_candidate;
        const EXP::Assignment a = EXP::dissect(x->assignment);
        const tag_t exp = EXP::find(part, a.name.empty() ? a.formula : a.name);
        if (!exp || std::find(candidates.begin(), candidates.end(), exp) == candidates.end())
            return UDFS_ERR_no_candidate;
        UDFS_exp_t e;
        if (!zy::assem::exp_entry_of(*x, exp, &e)) return UDFS_ERR_no_candidate;
        out->exps.push_back(std::move(e));
    }
    for (int i = 0; i < def.num_references; ++i) {
        if (!TAG_ask_pointer_of_tag(def.references[i])) return FEAT_ERR_no_object;
        out->references.push_back(def.references[i]);
        const char* text = def.reference_texts ? def.reference_texts[i] : nullptr;
        out->texts.emplace_back(text ? text : "");
        out->flags.push_back(0);
    }
    out->name.assign(def.name, strnlen(def.name, sizeof def.name));
    out->flag = def.def_flag;
    return 0;
}

// The check of a definition feature for redefinition and inquiry.
int udfs_check_def(tag_t def_feature) {
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (def_feature == NULL_TAG) return UDFS_ERR_no_candidate;
    FEAT_record* f = CM_ask_object_of_eid(def_feature);
    if (!f) return FEAT_ERR_no_object;
    if (f->type != UDFS_def_type && !FLEX_is_definition(f)) return kUdfsNotDefinition;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_udfs_create_def(zy_tag_t* def_feature, ZY_MODL_udfs_def_data_t* data) {
    ZY_TRACE("ZY_MODL_udfs_create_def");
    UDFS_enter_function();
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (!def_feature) return 1105004;
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        UDFS_definition def;
        const int rc = udfs_convert(*data, &def);
        if (rc) return rc;
        const tag_t part = CM_ask_object_of_eid(def.features.front())->OwningPart();
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            FEAT_record* made = UDFS_create_def(part, def);
            if (mark) UNDO_QV_delete_mark(mark, nullptr);
            *def_feature = CM_ask_eid_of_object(made);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        return 0;
    }
    ZY_CATCH;
}

// A failure after the definition was moved to the end of the part takes
// the move back too.
ZY_API(cpe) int ZY_MODL_udfs_redefine_def(zy_tag_t def_feature, ZY_MODL_udfs_def_data_t* data) {
    ZY_TRACE("ZY_MODL_udfs_redefine_def");
    ZY_CHECK_INIT();
    if (const int rc = udfs_check_def(def_feature)) return rc;
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(def_feature);
        if (f->type != UDFS_def_type) return kUdfsNotDefinition;
        UDFS_definition def;
        int rc = udfs_convert(*data, &def);
        if (rc) return rc;
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            const std::vector<FEAT_record*> all = FEAT_ask_features(f->OwningPart());
            if (!all.empty() && all.back() != f) reorder_feature(all.back(), {f}, 2, 0, &rc, true);
            if (rc == 0) rc = UDFS_redefine_def(f, def);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        if (rc) {
            UNDO_QV_roll_back_and_delete(mark);
            return rc;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    }
    ZY_CATCH;
}
