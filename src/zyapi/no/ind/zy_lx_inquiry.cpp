// Inquiry of the work part's knowledge model: what kind of rule a rule is,
// rules and instances by name, classes, parameters and rule lists, the rule
// text of a model object, measures of values, and the part's model-object
// classes.  Nothing here changes the model.
#include <cstring>
#include <vector>

#include "host/exp/exp.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "zy_lx_internal.h"
#include "zy_text_internal.h"

namespace {
using zy::lx::handle;
using zy::lx::rule_of;
using zy::lx::Syslog;
using zy::lx::Text;

// A predicate of a rule: "pre" and closing lines around the host's answer.
int rule_predicate(const char* name, ZY_LX_rule_t rule, bool* answer, bool (*host)(const iRule_s*)) {
    iRule_s* r = rule_of(rule);
    ZY_CHECK_ARG(r != nullptr, 1);
    ZY_CHECK_ARG(answer != nullptr, 2);
    Syslog log(name);
    return zy::lx::guarded(__LINE__, [&]() -> int {
        *answer = host(r);
        return 0;
    });
}

// A text of a rule, copied for the caller.
int rule_text(const char* name, ZY_LX_rule_t rule, char** out, TEXT_s* (*host)(const iRule_s*)) {
    ZY_CHECK_ARG(out != nullptr, 2);
    *out = nullptr;
    iRule_s* r = rule_of(rule);
    ZY_CHECK_ARG(r != nullptr, 1);
    Syslog log(name);
    return zy::lx::guarded(__LINE__, [&]() -> int {
        *out = zy::lx::take_text(host(r));
        return 0;
    });
}

}  // namespace

// --- Predicates of rules -------------------------------------------------------------

ZY_API(cpe) int ZY_LX_is_child_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_child_rule");
    return rule_predicate("ZY_LX_is_child_rule", rule, answer, KBL_is_child_rule);
}

ZY_API(cpe) int ZY_LX_is_child_list_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_child_list_rule");
    return rule_predicate("ZY_LX_is_child_list_rule", rule, answer, KBL_is_child_list_rule);
}

ZY_API(cpe) int ZY_LX_is_parameter_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_parameter_rule");
    return rule_predicate("ZY_LX_is_parameter_rule", rule, answer, KBL_is_parameter_rule);
}

ZY_API(cpe) int ZY_LX_is_canonical_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_canonical_rule");
    return rule_predicate("ZY_LX_is_canonical_rule", rule, answer, KBL_is_canonical_rule);
}

ZY_API(cpe) int ZY_LX_is_modifiable_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_modifiable_rule");
    return rule_predicate("ZY_LX_is_modifiable_rule", rule, answer, KBL_is_modifiable_rule);
}

ZY_API(cpe) int ZY_LX_is_cached_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_cached_rule");
    return rule_predicate("ZY_LX_is_cached_rule", rule, answer, KBL_is_cached_rule);
}

ZY_API(cpe) int ZY_LX_is_uncached_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_uncached_rule");
    return rule_predicate("ZY_LX_is_uncached_rule", rule, answer, KBL_is_uncached_rule);
}

ZY_API(cpe) int ZY_LX_is_lookup_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_lookup_rule");
    return rule_predicate("ZY_LX_is_lookup_rule", rule, answer, KBL_is_lookup_rule);
}

ZY_API(cpe) int ZY_LX_is_hidden_rule(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_hidden_rule");
    return rule_predicate("ZY_LX_is_hidden_rule", rule, answer, KBL_is_hidden_rule);
}

ZY_API(cpe) int ZY_LX_is_method(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_method");
    return rule_predicate("ZY_LX_is_method", rule, answer, KBL_is_method);
}

ZY_API(cpe) int ZY_LX_is_dynamic(ZY_LX_rule_t rule, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_dynamic");
    return rule_predicate("ZY_LX_is_dynamic", rule, answer, KBL_is_dynamic);
}

// --- Predicates on names -----------------------------------------------------------------

// The manager is asked before the "pre" line.
ZY_API(cpe) int ZY_LX_is_local(const char* name_chain, const char* rule_name, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_local");
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(answer != nullptr, 3);
    TRX::IM::InstanceManager* m = nullptr;
    int rc = ZY_LX_GUARDED({
        m = zy::lx::work_manager();
        return 0;
    });
    if (rc != 0) return rc;
    Syslog log("ZY_LX_is_local");
    return ZY_LX_GUARDED({
        auto chain = Text::chain(name_chain);
        Text rule(rule_name);
        *answer = KBL_is_local(m, chain.get(), rule.get());
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_is_child_list_instance(const char* name_chain, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_child_list_instance");
    ZY_CHECK_ARG(answer != nullptr, 2);
    Syslog log("ZY_LX_is_child_list_instance");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        *answer = KBL_is_child_list_instance(m, chain.get());
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_is_rule_in_class(const char* class_name, const char* rule_name, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_rule_in_class");
    ZY_CHECK_ARG(class_name != nullptr, 1);
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(answer != nullptr, 3);
    Syslog log("ZY_LX_is_rule_in_class");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text cls(class_name), rule(rule_name);
        *answer = KBL_is_rule_in_class(m, cls.get(), rule.get());
        return 0;
    });
}

// The wrapper's initialisation check is its only one.
ZY_API(cpe) int ZY_LX_is_rule_computed(const char* name_chain, const char* rule_name, bool* answer) {
    ZY_LX_FRAME("ZY_LX_is_rule_computed");
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(answer != nullptr, 3);
    Syslog log("ZY_LX_is_rule_computed");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        Text rule(rule_name);
        *answer = KBL_is_rule_computed(m, chain.get(), rule.get());
        return 0;
    });
}

// --- Single results --------------------------------------------------------------------

ZY_API(cpe) int ZY_LX_ask_rule_name(ZY_LX_rule_t rule, char** name) {
    ZY_LX_FRAME("ZY_LX_ask_rule_name");
    return rule_text("ZY_LX_ask_rule_name", rule, name, KBL_ask_rule_name);
}

ZY_API(cpe) int ZY_LX_ask_rule_type(ZY_LX_rule_t rule, char** type) {
    ZY_LX_FRAME("ZY_LX_ask_rule_type");
    return rule_text("ZY_LX_ask_rule_type", rule, type, KBL_ask_rule_type);
}

ZY_API(cpe) int ZY_LX_ask_default_formula(ZY_LX_rule_t rule, char** formula) {
    ZY_LX_FRAME("ZY_LX_ask_default_formula");
    return rule_text("ZY_LX_ask_default_formula", rule, formula, KBL_ask_default_formula);
}

ZY_API(cpe) int ZY_LX_ask_rule_of_instance(const char* name_chain, const char* rule_name, ZY_LX_rule_t* rule) {
    ZY_LX_FRAME("ZY_LX_ask_rule_of_instance");
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(rule != nullptr, 3);
    *rule = nullptr;
    Syslog log("ZY_LX_ask_rule_of_instance");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        Text name(rule_name);
        *rule = handle(KBL_ask_rule_of_instance(m, chain.get(), name.get()));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_rule_of_name(const char* owner, const char* rule_name, ZY_LX_rule_t* rule) {
    ZY_LX_FRAME("ZY_LX_ask_rule_of_name");
    ZY_CHECK_ARG(owner != nullptr, 1);
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(rule != nullptr, 3);
    *rule = nullptr;
    Syslog log("ZY_LX_ask_rule_of_name");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text who(owner), name(rule_name);
        *rule = handle(KBL_ask_rule_of_name(m, who.get(), name.get()));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_instance_class(const char* name_chain, char** class_name) {
    ZY_LX_FRAME("ZY_LX_ask_instance_class");
    ZY_CHECK_ARG(class_name != nullptr, 2);
    *class_name = nullptr;
    Syslog log("ZY_LX_ask_instance_class");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        *class_name = zy::lx::take_text(KBL_ask_instance_class(m, chain.get()));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_parameter_type(const char* name_chain, const char* param_name, char** type) {
    ZY_LX_FRAME("ZY_LX_ask_parameter_type");
    ZY_CHECK_ARG(param_name != nullptr, 2);
    ZY_CHECK_ARG(type != nullptr, 3);
    *type = nullptr;
    Syslog log("ZY_LX_ask_parameter_type");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        Text name(param_name);
        iRule_s* r = KBL_ask_rule_of_instance(m, chain.get(), name.get());
        if (r) *type = zy::lx::take_text(KBL_ask_rule_type(r));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_parameter_formula(const char* owner, const char* param_name, char** formula) {
    ZY_LX_FRAME("ZY_LX_ask_parameter_formula");
    ZY_CHECK_ARG(owner != nullptr, 1);
    ZY_CHECK_ARG(param_name != nullptr, 2);
    ZY_CHECK_ARG(formula != nullptr, 3);
    *formula = nullptr;
    Syslog log("ZY_LX_ask_parameter_formula");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text who(owner), name(param_name);
        *formula = zy::lx::take_text(KBL_ask_param_formula(m, who.get(), name.get()));
        return 0;
    });
}

// The instance's own string; no log lines; written only on success.
ZY_API(cpe) int ZY_LX_ask_name_chain_of_instance(ZY_LX_instance_t instance, char** name_chain) {
    ZY_LX_FRAME("ZY_LX_ask_name_chain_of_instance");
    TRX::IM::Instance* inst = zy::lx::instance_of(instance);
    ZY_CHECK_ARG(inst != nullptr, 1);
    ZY_CHECK_ARG(name_chain != nullptr, 2);
    return ZY_LX_GUARDED({
        *name_chain = const_cast<char*>(inst->NameChain());
        return 0;
    });
}

// Without a handler of the usual kind: what the host raises is still caught
// at the edge (no exception crosses it) and its code returned.
ZY_API(cpe) ZY_NO_HANDLER int ZY_LX_ask_rule_text_of_referencing_object(zy_tag_t object, char** text) {
    ZY_LX_FRAME("ZY_LX_ask_rule_text_of_referencing_object");
    ZY_CHECK_ARG(text != nullptr, 2);
    *text = nullptr;
    try {
        Syslog log("ZY_LX_ask_rule_text_of_referencing_object");
        TRX::OM::Object* o = KLINK_ask_object_to_adopt(object, nullptr, 0);
        if (!o) {
            TRX::OM::Object* own = TAG_ask_pointer_of_tag(object);
            if (!own || own->GetClassId() != EXP_class_id()) {
                log.cancel();
                return ZY_ERR_ARG_1;
            }
            o = own;
        }
        int count = 0;
        char** texts = nullptr;
        KLINK_ask_reference_object_rule_text(o, &count, &texts);
        if (count == 1 && texts) {
            *text = texts[0];
        } else {
            for (int i = 0; texts && i < count; ++i) SM_free(texts[i]);
        }
        SM_free(texts);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::lx::kSource, __LINE__, 3);
    }
}

// --- Lists ---------------------------------------------------------------------------------

ZY_API(cpe) int ZY_LX_ask_classes(int selector, int* count, char*** names) {
    ZY_LX_FRAME("ZY_LX_ask_classes");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    *count = 0;
    *names = nullptr;
    if (selector < 0 || selector > 2) selector = 2;
    Syslog log("ZY_LX_ask_classes");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        zy::lx::Lines lines;
        KBL_ask_all_classes(m, selector, &lines.l);
        *names = zy::lx::copy_lines(lines.l, count);
        return 0;
    });
}

// ZY_LX_ask_classes with selector 2, between its own lines.
ZY_API(cpe) int ZY_LX_ask_all_classes(int* count, char*** names) {
    ZY_LX_FRAME("ZY_LX_ask_all_classes");
    Syslog log("ZY_LX_ask_all_classes");
    return ZY_LX_ask_classes(2, count, names);
}

ZY_API(cpe) int ZY_LX_ask_ancestor_classes(const char* class_name, int* count, char*** names) {
    ZY_LX_FRAME("ZY_LX_ask_ancestor_classes");
    ZY_CHECK_ARG(class_name != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    *count = 0;
    *names = nullptr;
    Syslog log("ZY_LX_ask_ancestor_classes");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text cls(class_name);
        zy::lx::Lines lines;
        KBL_ask_component_classes(m, cls.get(), &lines.l);
        log.close();  // before the host texts are freed
        *names = zy::lx::copy_lines(lines.l, count);
        return 0;
    });
}

// Note the order: the array before the count.
ZY_API(cpe) int ZY_LX_ask_parameters(const char* owner, char*** names, int* count) {
    ZY_LX_FRAME("ZY_LX_ask_parameters");
    ZY_CHECK_ARG(owner != nullptr, 1);
    ZY_CHECK_ARG(names != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    *count = 0;
    *names = nullptr;
    Syslog log("ZY_LX_ask_parameters");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text who(owner);
        zy::lx::Lines lines(KBL_ask_parameters(m, who.get()));
        *names = zy::lx::copy_lines(lines.l, count);
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_rule_types(int* count, char*** types) {
    ZY_LX_FRAME("ZY_LX_ask_rule_types");
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(types != nullptr, 2);
    *count = 0;
    *types = nullptr;
    Syslog log("ZY_LX_ask_rule_types");
    return ZY_LX_GUARDED({
        int n = 0;
        TEXT_s** host = KBL_ask_rule_types(&n);
        zy::lx::Lines lines(host, n);
        *types = zy::lx::copy_lines(lines.l, count);
        return 0;
    });
}

// The rules are the model's; the array is a copy of the caller's.
ZY_API(cpe) int ZY_LX_ask_rules_of_class(const char* class_name, int* count, ZY_LX_rule_t** rules) {
    ZY_LX_FRAME("ZY_LX_ask_rules_of_class");
    ZY_CHECK_ARG(class_name != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(rules != nullptr, 3);
    *count = 0;
    *rules = nullptr;
    Syslog log("ZY_LX_ask_rules_of_class");
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text cls(class_name);
        int n = 0;
        iRule_s** host = nullptr;
        int s = KBL_ask_rules_of_class(m, cls.get(), &n, &host);
        if (s != 0 || n <= 0 || !host) return s;
        auto* out = static_cast<ZY_LX_rule_t*>(SM_alloc(sizeof(ZY_LX_rule_t) * static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i) out[i] = handle(host[i]);
        *rules = out;
        *count = n;
        return 0;
    });
}

// The dynamic rules of an instance; on the root instance those that mirror
// the part's expressions are left out.
ZY_API(cpe) int ZY_LX_ask_rules(const char* name_chain, int* count, char*** names) {
    ZY_LX_FRAME("ZY_LX_ask_rules");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    Syslog log("ZY_LX_ask_rules");
    *count = 0;
    *names = nullptr;
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        zy::lx::Lines dynamic(KBL_ask_dynamic_rules(m, chain.get()));
        zy::lx::Lines kept;
        TRX::IM::Instance* root = KBL_ask_instance_of_token(m, DFK_ask_token("root"));
        TRX::IM::Instance* inst = KBL_ask_part_from_name_chain(m, chain.get());
        bool at_root = inst && inst == root;
        for (int i = 0; i < dynamic.l.count; ++i) {
            const char* name = TEXT_ask_utf8(dynamic.l.lines[i]);
            if (at_root && EXP_lx_is_exp_slot(root, DFK_ask_token(name), nullptr, nullptr)) continue;
            TEXT_add_line(&kept.l, name);
        }
        *names = zy::lx::copy_lines(kept.l, count);
        return 0;
    });
}

// --- Measures and the part's model-object classes (no log lines) --------------------------

namespace {
Value* numeric_value(ZY_LX_value_t value) {
    Value* v = zy::lx::value_of(value);
    if (!v) return nullptr;
    int kind = zy::lx::kind_of(v);
    return kind == KBL_KIND_integer || kind == KBL_KIND_number ? v : nullptr;
}

// The part's model: 1105004 for NULL_TAG, 3270063 when there is none.
int part_model(zy_tag_t part, TRX::OM::Object** object) {
    if (part == NULL_TAG) return ZY_ERR_ARG_1;
    return ZY_LX_GUARDED({
        *object = TAG_ask_pointer_of_tag(part);
        return IM_ask_im(*object) ? 0 : KBL_ERR_no_model;
    });
}
}  // namespace

// The measure table's own string, not the caller's.
ZY_API(cp) int ZY_LX_ask_measure_of_value(ZY_LX_value_t value, char** measure) {
    ZY_LX_FRAME("ZY_LX_ask_measure_of_value");
    Value* v = numeric_value(value);
    ZY_CHECK_ARG(v != nullptr, 1);
    ZY_CHECK_ARG(measure != nullptr, 2);
    return ZY_LX_GUARDED({
        *measure = const_cast<char*>(MELDER_get_string_of_dimension(zy::lx::work_manager(), v->dimension));
        return 0;
    });
}

ZY_API(cp) int ZY_LX_set_measure_of_value(ZY_LX_value_t value, const char* measure) {
    ZY_LX_FRAME("ZY_LX_set_measure_of_value");
    Value* v = numeric_value(value);
    ZY_CHECK_ARG(v != nullptr, 1);
    ZY_CHECK_ARG(measure != nullptr, 2);
    return ZY_LX_GUARDED({
        TRX::UString name;
        ZY_TEXT__to_ustring(name, measure);
        v->dimension = MELDER_get_dimension_of_quantity(zy::lx::work_manager(), name);
        return 0;
    });
}

// The measure table's own string, not the caller's.
ZY_API(cp) int ZY_LX_ask_base_unit_of_measure(const char* measure, char** unit) {
    ZY_LX_FRAME("ZY_LX_ask_base_unit_of_measure");
    ZY_CHECK_ARG(measure != nullptr, 1);
    ZY_CHECK_ARG(unit != nullptr, 2);
    *unit = nullptr;
    return ZY_LX_GUARDED({
        *unit = const_cast<char*>(MELDER_get_base_unit(zy::lx::work_manager(), measure));
        return 0;
    });
}

// The result is cleared before the initialisation check.
ZY_API(cp) int ZY_LX_ask_kz_classes_enabled(zy_tag_t part, bool* enabled) {
    if (enabled) *enabled = false;
    ZY_LX_FRAME("ZY_LX_ask_kz_classes_enabled");
    ZY_CHECK_ARG(enabled != nullptr, 2);
    TRX::OM::Object* object = nullptr;
    int rc = part_model(part, &object);
    if (rc != 0) return rc;
    return ZY_LX_GUARDED({
        *enabled = KBL_ask_kz_classes_enabled(object);
        return 0;
    });
}

ZY_API(cp) int ZY_LX_set_kz_classes_enabled(zy_tag_t part, bool enabled) {
    ZY_LX_FRAME("ZY_LX_set_kz_classes_enabled");
    unsigned char byte = 0;
    std::memcpy(&byte, &enabled, 1);
    TRX::OM::Object* object = nullptr;
    int rc = part_model(part, &object);
    if (rc != 0) return rc;
    return ZY_LX_GUARDED({
        (void)KBL_set_kz_classes_enabled(object, byte != 0);
        return 0;
    });
}
