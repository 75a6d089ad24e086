// Expressions: create, edit, rename, delete, evaluate, import and export
// expressions of the work part, split expression texts, and relate
// expressions to features and parts.  The host stores, parses, evaluates
// and updates them; this file converts strings and chooses the host
// operation.  Every C string goes through the host's name conversion
// before anything else.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/feat/position.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_exp.h"
#include "zy_modl_parms.h"
#include "zy_modl_feat_internal.h"
#include "zy_obj.h"
#include "zy_text_internal.h"

tag_t PART_ask_part_of_object(tag_t object);

namespace {

constexpr int kNoText = ZY_MODL_ERR_EXP_EMPTY_TEXT;
constexpr int kNoWorkPart = 1105025;
constexpr int kNotAFeature = ZY_MODL_ERR_NOT_A_FEATURE;
constexpr size_t kAskExpBuffer = 257;

std::string utf8(const char* text) {
    TRX::UString storage;
    return ZY_TEXT__to_ustring(storage, text).ToUtf8();
}

// A new C string of the caller's, from the host allocator.
char* new_string(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// A new array of the caller's (null for none).
void zy_modl_exp_hand_out(const std::vector<tag_t>& tags, int* count, zy_tag_t** out) {
    *count = static_cast<int>(tags.size());
    *out = nullptr;
    if (tags.empty()) return;
    *out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), *out);
}

// Copies at most size - 1 bytes and a terminator, never cutting a UTF-8
// character in two.
void zy_modl_exp_copy_cut(const std::string& s, char* out, size_t size) {
    size_t n = std::min(s.size(), size - 1);
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

tag_t find_in_work_part(const std::string& name) {
    return EXP_ask_exp_of_var(CONTEXT_ask_work_part(), TRX::TemporaryNameUString(name.c_str()));
}

}  // namespace

// --- By name in the work part ---------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_exp(const char* expr_string) {
    ZY_TRACE("ZY_MODL_create_exp");
    ZY_TRY {
        TRX::UString text;
        ZY_TEXT__to_ustring(text, expr_string);
        tag_t unused = 0;
        return EXP_create_exp(CONTEXT_ask_work_part(), text, &unused);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_exp_tag(const char* expr_string, zy_tag_t* exp) {
    ZY_TRACE("ZY_MODL_create_exp_tag");
    ZY_CHECK_ARG(exp != nullptr, 2);
    ZY_TRY {
        *exp = NULL_TAG;
        TRX::UString text;
        ZY_TEXT__to_ustring(text, expr_string);
        TRX::UString left, right;
        EXP_dissect_assignment(text, &left, &right);
        tag_t part = CONTEXT_ask_work_part();
        tag_t made = 0;
        int rc = left.empty() ? EXP_create_system_exp_tag(part, text, &made) : EXP_create_exp_tag(part, text, &made);
        if (rc == 0) *exp = made;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_edit_exp(const char* expr_string) {
    ZY_TRACE("ZY_MODL_edit_exp");
    ZY_TRY {
        TRX::UString text;
        ZY_TEXT__to_ustring(text, expr_string);
        TRX::UString left, right;
        EXP_dissect_assignment(text, &left, &right);
        if (left.empty()) return EXP_ERR_no_name;
        tag_t part = CONTEXT_ask_work_part();
        tag_t exp = EXP_ask_exp_of_var(part, left);
        if (!exp) return EXP_ERR_not_found;
        return EXP_edit_exp(part, exp, right);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_rename_exp(const char* old_name, const char* new_name) {
    ZY_TRACE("ZY_MODL_rename_exp");
    ZY_TRY {
        std::string old_text = utf8(old_name);
        TRX::UString new_text;
        ZY_TEXT__to_ustring(new_text, new_name);
        tag_t exp = find_in_work_part(old_text);
        if (!exp) return EXP_ERR_not_found;
        return EXP_rename_exp(exp, new_text);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_exp(const char* name) {
    ZY_TRACE("ZY_MODL_delete_exp");
    ZY_TRY {
        return EXP_delete_exp(find_in_work_part(utf8(name)));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_eval_exp(const char* name, double* value) {
    ZY_TRACE("ZY_MODL_eval_exp");
    ZY_CHECK_ARG(value != nullptr, 2);
    ZY_TRY {
        tag_t exp = find_in_work_part(utf8(name));
        if (!exp) return EXP_ERR_not_found;
        return EXP_ask_value_of_exp(exp, value);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exp(const char* name, char expr_string[257]) {
    ZY_TRACE("ZY_MODL_ask_exp");
    ZY_CHECK_ARG(expr_string != nullptr, 2);
    ZY_TRY {
        tag_t exp = find_in_work_part(utf8(name));
        if (!exp) return EXP_ERR_not_found;
        std::string text;
        int rc = EXP_ask_assignment_of_exp(exp, &text);
        if (rc) return rc;
        // The earlier levels copied the host's text whole; every level cuts
        // it to the caller's 257 bytes.
        zy_modl_exp_copy_cut(text, expr_string, kAskExpBuffer);
        return 0;
    }
    ZY_CATCH;
}

// --- By tag --------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_exp_tag(zy_tag_t exp) {
    ZY_TRACE("ZY_MODL_delete_exp_tag");
    ZY_TRY {
        (void)EXP_delete_exp_tag(exp);  // its result is not looked at; failures raise
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exp_tag_value(zy_tag_t exp, double* value) {
    ZY_TRACE("ZY_MODL_ask_exp_tag_value");
    ZY_CHECK_ARG(value != nullptr, 2);
    ZY_TRY {
        return EXP_ask_value_of_exp_tag(exp, value);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exp_tag_string(zy_tag_t exp, char** string) {
    ZY_TRACE("ZY_MODL_ask_exp_tag_string");
    ZY_CHECK_ARG(string != nullptr, 2);
    ZY_TRY {
        if (MACH__checking_level >= 1) OM_check_tag_class(exp, EXP_class_id());
        std::string text;
        int rc = EXP_ask_assignment_of_exp(exp, &text);
        if (rc) return rc;
        *string = new_string(text);
        return 0;
    }
    ZY_CATCH;
}

// --- Texts ---------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_dissect_exp_string(const char* expr_string, char** lhs, char** rhs, zy_tag_t* exp) {
    ZY_TRACE("ZY_MODL_dissect_exp_string");
    const bool previous = zy::at_level(zy::Level::Previous);
    tag_t part = previous ? 0 : CONTEXT_ask_work_part();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(lhs != nullptr, 2);
    ZY_CHECK_ARG(rhs != nullptr, 3);
    ZY_CHECK_ARG(exp != nullptr, 4);
    ZY_TRY {
        if (!expr_string || !*expr_string) {
            *exp = NULL_TAG;
            if (previous) {
                *lhs = new_string("");
                *rhs = new_string("");
            }
            return kNoText;
        }
        if (!previous && !part) {
            *exp = NULL_TAG;
            return kNoWorkPart;
        }
        if (previous) part = CONTEXT_ask_work_part();
        TRX::UString text;
        ZY_TEXT__to_ustring(text, expr_string);
        TRX::UString left, right;
        EXP_dissect_assignment(text, &left, &right);
        *exp = left.empty() ? NULL_TAG : EXP_ask_exp_tag_of_var(part, left);
        *lhs = new_string(left.ToUtf8());
        *rhs = new_string(right.ToUtf8());
        return 0;
    }
    ZY_CATCH;
}

// --- Files ---------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_export_exp(const char* file_name) {
    ZY_TRACE("ZY_MODL_export_exp");
    ZY_TRY {
        TRX::UString file;
        ZY_TEXT__to_ustring(file, file_name);
        int rc = EXP_export_expressions(CONTEXT_ask_work_part(), 0, file, 1);
        return rc ? ZY_MODL_ERR_EXP_EXPORT : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_import_exp(const char* file_name, int mode) {
    ZY_TRACE("ZY_MODL_import_exp");
    ZY_TRY {
        TRX::UString file;
        ZY_TEXT__to_ustring(file, file_name);
        if (mode < 0 || mode > 2) return zy::arg_code(2);
        bool changed = false;        // not used
        std::vector<std::string> texts;  // not used
        int rc = EXP_import_expressions(CONTEXT_ask_work_part(), mode, file, &changed, &texts);
        return rc < 0 ? ZY_MODL_ERR_EXP_IMPORT : rc;
    }
    ZY_CATCH;
}

// --- Relations -----------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exps_of_feature(zy_tag_t feature, int* number_of_exps, zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_exps_of_feature");
    ZY_TRY {
        if (!zy::is_feature(feature)) return kNotAFeature;
        if (!number_of_exps) return zy::arg_code(2);
        if (!exps) return zy::arg_code(3);
        std::vector<tag_t> found;
        if (zy::at_level(zy::Level::Current)) {
            found = EXP::ask_exps_used_by(feature);
        } else {
            for (tag_t t : EXP::ask_exps_owned_by(feature))
                if (EXP::checked(t).system) found.push_back(t);
        }
        zy_modl_exp_hand_out(found, number_of_exps, exps);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exps_of_part(zy_tag_t object, int* number_of_exps, zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_exps_of_part");
    ZY_CHECK_ARG(number_of_exps != nullptr, 2);
    ZY_CHECK_ARG(exps != nullptr, 3);
    ZY_TRY {
        zy_modl_exp_hand_out(EXP_ask_exps(PART_ask_part_of_object(object)), number_of_exps, exps);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_features_of_exp(zy_tag_t exp, int* number_of_feats, zy_tag_t** feats) {
    ZY_TRACE("ZY_MODL_ask_features_of_exp");
    ZY_CHECK_ARG(number_of_feats != nullptr, 2);
    ZY_CHECK_ARG(feats != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> found;
        int rc = EXP_ask_features_of_exp(exp, &found);
        if (rc) return rc;
        zy_modl_exp_hand_out(found, number_of_feats, feats);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_owning_feat_of_exp(zy_tag_t exp, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_owning_feat_of_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = NULL_TAG;
        std::vector<tag_t> refs = EXP_ask_refs_of_exp(exp);
        if (refs.size() == 1) *feature = refs.front();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_is_geometric_expression(zy_tag_t exp, bool* is_geometric) {
    ZY_TRACE("ZY_MODL_is_geometric_expression");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exp != NULL_TAG, 1);
    ZY_CHECK_ARG(is_geometric != nullptr, 2);
    ZY_TRY {
        if (MACH__checking_level >= 1) OM_check_tag_class(exp, EXP_class_id());
        *is_geometric = EXP_is_geom_exp(exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_is_exp_in_part(zy_tag_t part, const char* name, bool* exists) {
    ZY_TRACE("ZY_MODL_is_exp_in_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(name != nullptr && *name, 2);
    ZY_CHECK_ARG(exists != nullptr, 3);
    ZY_TRY {
        TRX::UString text;
        ZY_TEXT__to_ustring(text, name);
        *exists = EXP_ask_exp_of_var(PART_ask_part_of_object(part), text) != 0;
        return 0;
    }
    ZY_CATCH;
}

// --- Dimension data --------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_get_dimension_data(zy_tag_t exp, zy_tag_t object, ZY_MODL_dimension_data_p_t data) {
    ZY_TRACE("ZY_MODL_get_dimension_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exp != NULL_TAG, 1);
    ZY_CHECK_ARG(data != nullptr, 3);
    int mark = 0;
    int rc = 0;
    ZY_TRY {
        int error = 0;
        mark = UNDO_QV_set_mark(1, "Create dimension from expressions", &error);
        if (error) return error;
        EXP_DISP_dimension_s d;
        rc = EXP_DISP_display_expression(exp, object, &d);
        if (rc == 0) {
            data->expression = d.expression;
            data->object = d.object;
            data->value = d.value;
            zy_modl_exp_copy_cut(d.name, data->name, sizeof data->name);
            zy_modl_exp_copy_cut(d.formula, data->formula, sizeof data->formula);
            zy_modl_exp_copy_cut(d.unit, data->unit, sizeof data->unit);
        }
    }
    catch (const std::exception& e) {
        rc = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
    }
    if (rc == 671042) rc = ZY_MODL_ERR_EXP_EMPTY_TEXT;
    if (rc == 1050051) rc = ZY_MODL_ERR_DIMENSION_DATA;
    if (rc && mark) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return rc;
}

// --- Expression descriptors of features ----------------------------------------------

namespace {

// An instance at position 0, 0 of an instance set lists the parameters of
// the set's initial master.  Instance sets are the instance-set service's;
// until its records are connected here, every feature lists its own.
const FEAT_record* zy_modl_exp_initial_master_of_instance(const FEAT_record* f) {
    if (!f || !ISET_is_an_instance_frec(*f)) return f;
    if (!ISET_is_leading_member(*f)) return f;  // not the instance at 0, 0
    const FEAT_record* master = ISET_ask_initial_master_of_ins(*f);
    return master ? master : f;
}

// The positioning dimensions of a feature: the expression of each with
// its descriptor text, in the positioning service's order (the link face
// holds no expression and is not listed).
void zy_modl_exp_positioning_descriptors(const FEAT_record& f, std::vector<std::string>* descriptors,
                                         std::vector<tag_t>* exps) {
    static const struct {
        const char* type;
        const char* text;
    } kTexts[] = {{"PERP_DIST_PARMS", "Perpendicular"},  {"PARA_DIST_PARMS", "Parallel"},
                  {"HORZ_DIME_PARMS", "Horizontal"},     {"VERT_DIME_PARMS", "Vertical"},
                  {"ANGLE_EDGE_PARMS", "Angle"},         {"PARA_EDGE_PARMS", "Parallel at a Distance"}};
    for (const FEAT_positioning_constraint& c : FEAT_ask_positioning_constraints(f)) {
        if (!c.expression) continue;
        const char* text = c.type.c_str();
        for (const auto& t : kTexts)
            if (c.type == t.type) text = t.text;
        descriptors->push_back(text);
        exps->push_back(c.expression);
    }
}

// Hands out n descriptors and tags as the caller's arrays; with `empty`
// also n 0 gives two (empty) arrays.
void zy_modl_exp_hand_out_descriptors(const std::vector<std::string>& texts, const std::vector<tag_t>& tags,
                                      bool empty, int* n, char*** descriptors, zy_tag_t** exps) {
    *n = static_cast<int>(tags.size());
    if (tags.empty() && !empty) return;
    const size_t count = std::max<size_t>(tags.size(), 1);
    *descriptors = static_cast<char**>(SM_alloc(count * sizeof(char*)));
    *exps = static_cast<zy_tag_t*>(SM_alloc(count * sizeof(zy_tag_t)));
    for (size_t i = 0; i < tags.size(); ++i) {
        (*descriptors)[i] = new_string(texts[i]);
        (*exps)[i] = tags[i];
    }
}

// The outputs of the descriptor lists: the position code of a null one,
// else 0 with all three cleared.
int zy_modl_exp_clear_descriptors(int* n, char*** descriptors, zy_tag_t** exps) {
    if (!n) return zy::arg_code(2);
    if (!descriptors) return zy::arg_code(3);
    if (!exps) return zy::arg_code(4);
    *n = 0;
    *descriptors = nullptr;
    *exps = nullptr;
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exp_desc_of_feat(zy_tag_t feature, int* n, char*** descriptors,
                                                              zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_exp_desc_of_feat");
    if (const int rc = zy_modl_exp_clear_descriptors(n, descriptors, exps)) return rc;
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return kNotAFeature;
        f = zy_modl_exp_initial_master_of_instance(f);
        std::vector<PARMS_entry> entries;
        const int status = FMI_invoke_ask_exps(*f, &entries);
        std::vector<std::string> texts;
        std::vector<tag_t> kept;
        for (const PARMS_entry& e : entries) {
            const TRX::EXP_expression* x = EXP::of_tag(e.slot.exp);
            if (!x) continue;  // nothing, or a constraint that holds no expression
            if (e.slot.cls == PARMS_expression_class_id()) {
                if (EXP::is_constant(e.slot.exp)) continue;
            } else if (e.slot.cls != PARMS_constraint_class_id() || !x->system) {
                continue;  // only a system expression stands for a constraint
            }
            texts.push_back(e.descriptor);
            kept.push_back(e.slot.exp);
        }
        zy_modl_exp_hand_out_descriptors(texts, kept, false, n, descriptors, exps);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_exp_desc_of_frec(zy_tag_t feature, int* n, char*** descriptors,
                                                              zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_exp_desc_of_frec");
    ZY_TRY { return ZY_MODL_ask_exp_desc_of_feat(feature, n, descriptors, exps); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_rpo_desc_of_feat(zy_tag_t feature, int* n, char*** descriptors,
                                                              zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_rpo_desc_of_feat");
    if (const int rc = zy_modl_exp_clear_descriptors(n, descriptors, exps)) return rc;
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return kNotAFeature;
        std::vector<std::string> texts;
        std::vector<tag_t> tags;
        zy_modl_exp_positioning_descriptors(*f, &texts, &tags);
        zy_modl_exp_hand_out_descriptors(texts, tags, true, n, descriptors, exps);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_rpo_desc_of_frec(zy_tag_t feature, int* n, char*** descriptors,
                                                              zy_tag_t** exps) {
    ZY_TRACE("ZY_MODL_ask_rpo_desc_of_frec");
    ZY_TRY { return ZY_MODL_ask_rpo_desc_of_feat(feature, n, descriptors, exps); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_descriptor_of_exp(zy_tag_t exp, char** descriptor) {
    ZY_TRACE("ZY_MODL_ask_descriptor_of_exp");
    ZY_CHECK_ARG(descriptor != nullptr, 2);
    *descriptor = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        zy_tag_t owner = NULL_TAG;
        if (const int rc = ZY_MODL_ask_owning_feat_of_exp(exp, &owner)) return rc;
        if (owner == NULL_TAG) return 0;
        int n = 0;
        char** texts = nullptr;
        zy_tag_t* tags = nullptr;
        if (const int rc = ZY_MODL_ask_exp_desc_of_feat(owner, &n, &texts, &tags)) {
            if (texts) ZY_free_string_array(n, texts);
            if (tags) ZY_free(tags);
            return rc;
        }
        for (int i = 0; i < n; ++i)
            if (tags[i] == exp) {
                *descriptor = SM_string_copy(texts[i]);
                break;
            }
        if (texts) ZY_free_string_array(n, texts);
        if (tags) ZY_free(tags);
        return 0;
    }
    ZY_CATCH;
}
