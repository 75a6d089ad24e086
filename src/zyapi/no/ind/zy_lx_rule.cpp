// Rules of the work part's knowledge model: creation (dynamic and child
// rules), deletion, revert, evaluation, release of values, adoption of model
// objects, and the start of a part's model.  Each modifying operation runs
// inside a visible undo mark named after it and rolls back to it when it
// fails; the log's closing line comes before the mark is resolved.
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_level.h"
#include "zy_lx_internal.h"
#include "zy_undo_helpers.h"

namespace {
using zy::lx::Order;
using zy::lx::Syslog;
using zy::lx::Text;

// A chain given (not NULL) that names no instance and is not "Root:" in
// any letter case.
bool names_nothing(TRX::IM::InstanceManager* m, const char* chain) {
    if (!chain) return false;
    if (strcasecmp(chain, "Root:") == 0) return false;
    Text text(chain);
    return KBL_ask_part_from_name_chain_tol(m, text.get()) == nullptr;
}

// The rule manager's update after a new rule: the unjournalled interface
// "RuleManager"; the previous level calls the host's update directly.
int update_after_rule(int mark) {
    int status = 0;
    if (zy::at_level(zy::Level::Previous)) {
        JAX_RULE_MANAGER_do_lx_update(0, mark, &status);
        return status;
    }
    const auto* manager =
        static_cast<const KBL_rule_manager_s*>(TRX::JAM::ClassInitializer::GetUnjournalledInterface("RuleManager"));
    if (!manager || !manager->update) return status;
    return manager->update(0, mark, &status);
}

int create_rule(const char* export_name, const char* name_chain, const char* rule_name, const char* rule_type,
                const char* formula, const char* fifth, bool update) {
    ZY_LX_FRAME(export_name);
    // The type is lower-cased before anything else (the host still gets it
    // as the caller wrote it).
    ZY_CHECK_ARG(rule_type != nullptr, 3);
    std::string lowered(rule_type);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    ZY_CHECK_ARG(formula != nullptr, 4);
    TRX::IM::InstanceManager* m = nullptr;
    int rc = ZY_LX_GUARDED({
        m = zy::lx::work_manager();
        if (lowered.find("child") != std::string::npos && names_nothing(m, name_chain)) return ZY_ERR_ARG_2;
        return 0;
    });
    if (rc != 0) return rc;

    return zy::lx::marked(__LINE__, "ZY_LX_create_rule", "ZY_LX_create_rule", Order::MarkFirst, [&](int mark) {
        auto chain = Text::chain(name_chain);
        Text name(rule_name), type(rule_type), text(formula);
        auto extra = Text::optional(fifth);
        int s = KBL_create_dynamic_rule(m, chain.get(), name.get(), type.get(), text.get(), extra.get());
        if (s != 0) {
            KBL_send_messages_to_syslog("ZY_LX_create_rule failed");
            return s;
        }
        return update ? update_after_rule(mark) : 0;
    });
}

// The adoption, shared by both exports.
int adopt(const char* export_name, const zy_tag_t* objects, int count, bool flag, ZY_LX_instance_t** instances,
          int instances_position) {
    ZY_LX_FRAME(export_name);
    ZY_CHECK_ARG(instances != nullptr, instances_position);
    *instances = nullptr;
    ZY_CHECK_ARG(objects != nullptr && count > 0, 1);
    Syslog log("ZY_LX_adopt_qv_objects");
    ZY_UNDO_mark_t mark = 0;
    int* filters = nullptr;
    int filter_count = 0;
    ZY_LX_instance_t* out = nullptr;
    int status = ZY_LX_GUARDED({
        try {
            zy::set_undo_mark("ZY_LX_adopt_qv_objects", &mark);
            out = static_cast<ZY_LX_instance_t*>(SM_alloc(sizeof(ZY_LX_instance_t) * static_cast<size_t>(count)));
            std::memset(out, 0, sizeof(ZY_LX_instance_t) * static_cast<size_t>(count));
            KLINK_ask_adoptable_types_and_subtypes(&filters, &filter_count);
            bool adopted = false;
            for (int i = 0; i < count; ++i) {
                TRX::OM::Object* o = KLINK_ask_object_to_adopt(objects[i], filters, filter_count);
                if (!o) continue;
                TRX::IM::Instance* inst = KLINK_ask_object_instance(o);
                if (!inst) {
                    int rc = KLINK_ui_adopt_objects(1, &o, "Root:", flag);
                    if (rc != 0) zy::lx::raise_code(__LINE__, rc);
                    adopted = true;
                    continue;
                }
                out[i] = zy::lx::handle(inst);
            }
            if (adopted) UPDATE_do_update();
            for (int i = 0; i < count; ++i) {
                if (out[i]) continue;
                TRX::OM::Object* o = KLINK_ask_object_to_adopt(objects[i], filters, filter_count);
                TRX::IM::Instance* inst = o ? KLINK_ask_object_instance(o) : nullptr;
                if (!inst)
                    ERROR_raise(zy::lx::kSource, __LINE__, ZY_ERR_ARG_1,
                                "Cannot adopt the object specified in index %d of the array.", i);
                out[i] = zy::lx::handle(inst);
            }
            int s = 0;
            zy::delete_undo_mark(&mark, &s);
            return s;
        } catch (...) {
            int s = 0;
            zy::undo_to_mark(&mark, &s);
            throw;
        }
    });
    if (status != 0) {
        SM_free(out);
        out = nullptr;
    }
    SM_free(filters);
    *instances = out;
    log.close();
    return status;
}

}  // namespace

ZY_API(cpe) int ZY_LX_create_rule(const char* name_chain, const char* rule_name, const char* rule_type,
                                  const char* formula, const char* comment) {
    ZY_CLAIM("ZY_LX_create_rule");
    return create_rule("ZY_LX_create_rule", name_chain, rule_name, rule_type, formula, comment, true);
}

ZY_API(cpe) int ZY_LX_create_rule_no_update(const char* name_chain, const char* rule_name, const char* rule_type,
                                            const char* formula, const char* comment) {
    ZY_CLAIM("ZY_LX_create_rule_no_update");
    return create_rule("ZY_LX_create_rule_no_update", name_chain, rule_name, rule_type, formula, comment, false);
}

ZY_API(cpe) int ZY_LX_create_child_rule(zy_tag_t part, const char* name_chain, const char* child_name,
                                        const char* child_class, int count, const char** param_names,
                                        const char** param_formulas, char** child_chain) {
    ZY_LX_FRAME("ZY_LX_create_child_rule");
    ZY_CHECK_ARG(child_name != nullptr, 3);
    ZY_CHECK_ARG(child_class != nullptr, 4);
    ZY_CHECK_ARG(count >= 0, 5);
    ZY_CHECK_ARG(count == 0 || param_names != nullptr, 6);
    ZY_CHECK_ARG(count == 0 || param_formulas != nullptr, 7);
    for (int i = 0; i < count; ++i) {
        ZY_CHECK_ARG(param_names[i] != nullptr, 6);
        ZY_CHECK_ARG(param_formulas[i] != nullptr, 7);
    }
    ZY_CHECK_ARG(child_chain != nullptr, 8);
    int rc = ZY_LX_GUARDED({ return names_nothing(zy::lx::work_manager(), name_chain) ? ZY_ERR_ARG_2 : 0; });
    if (rc != 0) return rc;

    *child_chain = nullptr;
    const char* label = "ZY_LX_create_child_rule";
    int status = zy::lx::marked(__LINE__, label, label, Order::LineFirst, [&](int) {
        auto chain = Text::chain(name_chain);
        Text name(child_name), cls(child_class);
        std::vector<Text> names, formulas;
        std::vector<TEXT_s*> name_ptrs, formula_ptrs;
        names.reserve(count);
        formulas.reserve(count);
        for (int i = 0; i < count; ++i) {
            names.emplace_back(param_names[i]);
            formulas.emplace_back(param_formulas[i]);
            name_ptrs.push_back(const_cast<TEXT_s*>(names.back().get()));
            formula_ptrs.push_back(const_cast<TEXT_s*>(formulas.back().get()));
        }
        TEXT_s* result = nullptr;
        int s = KBL_create_child_rule(part, chain.get(), name.get(), cls.get(), count,
                                      count > 0 ? name_ptrs.data() : nullptr,
                                      count > 0 ? formula_ptrs.data() : nullptr, &result);
        if (s == 0) {
            *child_chain = zy::lx::take_text(result);
            result = nullptr;
            if (SFMOD_is_scenario_part(CONTEXT_ask_root_part())) SFEM_update_lx_extern();
        }
        TEXT_free(result);
        return s;
    });
    if (status != 0 && *child_chain) {
        SM_free(*child_chain);
        *child_chain = nullptr;
    }
    return status;
}

ZY_API(cpe) int ZY_LX_delete_class_rule(const char* class_name, const char* rule_name) {
    ZY_LX_FRAME("ZY_LX_delete_class_rule");
    ZY_CHECK_ARG(class_name != nullptr, 1);
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    return zy::lx::marked(__LINE__, "ZY_LX_delete_class_rule", "ZY_LX_delete_class_rule", Order::MarkFirst, [&](int) {
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text cls(class_name), rule(rule_name);
        return KBL_delete_class_rule(m, cls.get(), rule.get());
    });
}

ZY_API(cpe) int ZY_LX_delete_instance_rule(const char* name_chain, const char* rule_name) {
    ZY_LX_FRAME("ZY_LX_delete_instance_rule");
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    const char* label = "ZY_LX_delete_instance_rule";
    return zy::lx::marked(__LINE__, label, label, Order::MarkFirst, [&](int) {
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        Text rule(rule_name);
        return KBL_delete_instance_rule(m, chain.get(), rule.get());
    });
}

// Removes the child named `rule_name` of the instance with its rule.  The
// implementation is the wrapper's own.
ZY_API(cp) int ZY_LX_remove_rule_only(const char* name_chain, const char* rule_name) {
    ZY_LX_FRAME("ZY_LX_remove_rule_only");
    ZY_CHECK_ARG(rule_name != nullptr, 2);
    return zy::lx::marked(__LINE__, "ZY_LX_remove_rule_only", "ZY_LX_delete_instance_rule", Order::LineFirst, [&](int) {
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = Text::chain(name_chain);
        Text rule(rule_name);
        auto child = Text::adopt(KBL_join_chain(chain.get(), rule.get()));
        auto found = Text::adopt(KBL_ask_instance_class(m, child.get()));
        Text cls = found.get() ? std::move(found) : Text("");
        return KBL_qv_delete_rule(m, child.get(), cls.get(), rule.get(), 1, true);
    });
}

// No log lines, no undo mark.
ZY_API(cp) int ZY_LX_remove_all_rules(void) {
    ZY_LX_FRAME("ZY_LX_remove_all_rules");
    return ZY_LX_GUARDED({ return KBL_remove_all_rules(zy::lx::work_manager()); });
}

// No undo mark.
ZY_API(cpe) int ZY_LX_revert(const char* name_chain) {
    ZY_LX_FRAME("ZY_LX_revert");
    Syslog log("ZY_LX_revert");
    return ZY_LX_GUARDED({
        zy::lx::work_manager();
        zy::lx::Lines lines;
        if (name_chain) TEXT_add_line(&lines.l, name_chain);
        return KBL_revert(&lines.l, nullptr);
    });
}

ZY_API(cpe) int ZY_LX_evaluate_rule(const char* rule_chain, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_evaluate_rule");
    ZY_CHECK_ARG(rule_chain != nullptr, 1);
    ZY_CHECK_ARG(value != nullptr, 2);
    *value = nullptr;
    return zy::lx::marked(__LINE__, "ZY_LX_evaluate_rule", "ZY_LX_evaluate_rule", Order::LineFirst, [&](int) {
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text chain(rule_chain);
        Value* v = nullptr;
        int s = KBL_evaluate_rule_to_value(m, chain.get(), &v);
        if (s != 0 && v) KBL_free_value(v);
        else *value = zy::lx::handle(v);
        return s;
    });
}

ZY_API(cpe) int ZY_LX_evaluate_rule_to_string(const char* rule_chain, char** text) {
    ZY_LX_FRAME("ZY_LX_evaluate_rule_to_string");
    ZY_CHECK_ARG(rule_chain != nullptr, 1);
    ZY_CHECK_ARG(text != nullptr, 2);
    *text = nullptr;
    const char* label = "ZY_LX_evaluate_rule_to_string";
    return zy::lx::marked(__LINE__, label, label, Order::LineFirst, [&](int) {
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        Text chain(rule_chain);
        TEXT_s* t = nullptr;
        int s = KBL_evaluate_rule(m, chain.get(), &t);
        if (s == 0) *text = zy::lx::take_text(t);
        else TEXT_free(t);
        return s;
    });
}

// Releases any value an export handed out, with what it owns.
ZY_API(cpe) int ZY_LX_free_rule_value(ZY_LX_value_t value) {
    ZY_LX_FRAME("ZY_LX_free_rule_value");
    if (!value) return 0;
    Value* v = zy::lx::value_of(value);
    ZY_CHECK_ARG(v != nullptr, 1);
    return ZY_LX_GUARDED({
        KBL_free_value(v);
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_adopt_qv_objects(const zy_tag_t* objects, int count, ZY_LX_instance_t** instances) {
    ZY_CLAIM("ZY_LX_adopt_qv_objects");
    return adopt("ZY_LX_adopt_qv_objects", objects, count, true, instances, 3);
}

ZY_API(cp) int ZY_LX_adopt_kz_objects(const zy_tag_t* objects, int count, bool driven, ZY_LX_instance_t** instances) {
    ZY_CLAIM("ZY_LX_adopt_kz_objects");
    unsigned char byte = 0;
    std::memcpy(&byte, &driven, 1);
    return adopt("ZY_LX_adopt_kz_objects", objects, count, byte != 0, instances, 4);
}

// The host's statuses become the interface's codes, raised with the host's
// texts and caught here.
ZY_API(cpe) int ZY_LX_init_part(zy_tag_t part) {
    ZY_LX_FRAME("ZY_LX_init_part");
    Syslog log("ZY_LX_init_part");
    return ZY_LX_GUARDED({
        int code = 0;
        int status = KBL_init_part(0, part, &code);
        if (status != 0) {
            int raised = status == 1   ? KBL_ERR_init_no_part
                         : status == 2 ? KBL_ERR_init_no_root_class
                         : status == 3 ? KBL_ERR_init_root_class_bad
                                       : (code != 0 ? code : status);
            zy::lx::raise_code(__LINE__, raised);
        }
        if (code == KBL_ERR_model_exists) zy::lx::raise_code(__LINE__, KBL_ERR_init_already);
        return code;
    });
}

// One edit method: nothing to ask or set.
ZY_API(cpe) int ZY_LX_ask_edit_method(void) {
    ZY_LX_FRAME("ZY_LX_ask_edit_method");
    return 0;
}

ZY_API(cpe) int ZY_LX_set_edit_method(void) {
    ZY_LX_FRAME("ZY_LX_set_edit_method");
    return 0;
}
