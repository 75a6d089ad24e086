// Design rules: rules and their check functions, rule checks, violations
// and overrides, all objects of the host's routing layer.  Tags are turned
// into the four kinds of object by the design-rule conversion
// (TRX::Routing::DesignRuleTagToPointer): the class is always verified
// (580014), a tag without an object gives the deleted-tag code, and an
// export that needs an object gets 1525026 for NULL_TAG.
#include <set>

#include "host/om/referencing.h"
#include "host/route/rules.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "zy_modl_tag_set.h"
#include "zy_route_internal.h"
#include "zy_rule.h"

using TRX::Routing::DesignRule;
using TRX::Routing::DesignRuleFunction;
using TRX::Routing::DesignRuleOverride;
using TRX::Routing::DesignRuleViolation;
using TRX::Routing::DesignRuleRequired;
using TRX::Routing::DesignRuleTagToPointer;

namespace {

// A host copy of a C string for the caller.
char* zy_rule_copy(const char* text) { return SM_string_copy(text ? text : ""); }

// A host wide string in the locale's code set, copied for the caller.
char* zy_rule_locale_copy(const TRX::UString& text) {
    TEXT_s* t = TEXT_create_string(text.ToUtf8().c_str());
    try {
        char* out = TEXT_to_locale_sized(t, -1);
        TEXT_free(t);
        return out;
    } catch (...) {
        TEXT_free(t);
        throw;
    }
}

// The top-level objects of a class that refer to the tag's object, as tags
// in a new host array (also for none).
void zy_rule_referencing(zy_tag_t tag, TRX::OM::ClassId cls, int* count, zy_tag_t** tags) {
    int n = 0;
    TRX::OM::Object** objects = nullptr;
    OM_ask_referencing_top_objects(tag, cls, &n, &objects);
    *count = n;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(static_cast<size_t>(n) * sizeof(zy_tag_t)));
    for (int i = 0; i < n; ++i) out[i] = objects[i]->Tag();
    SM_free(objects);
    *tags = out;
}

}  // namespace

namespace {

// A string property of an object of class C into a caller's copy.
template <class C>
int zy_rule_ask_string(zy_tag_t tag, char** text, const char* (C::*getter)() const) {
    ZY_CHECK_ARG(text != NULL, 2);
    ZY_TRY {
        *text = zy_rule_copy((DesignRuleRequired<C>(tag).*getter)());
        return 0;
    }
    ZY_CATCH;
}
// Sets a string property; `refuse_null`: a NULL string is 1525026 before
// the tag is converted.
template <class C>
int zy_rule_set_string(zy_tag_t tag, const char* text, void (C::*setter)(const char*), bool refuse_null) {
    if (refuse_null && text == NULL) return ROUTE_ERR_no_object;
    ZY_TRY {
        (DesignRuleRequired<C>(tag).*setter)(text);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

// --- Checks ------------------------------------------------------------------------

ZY_API(cpe) int ZY_RULE_check_rules(int num_rules, zy_tag_t* rules, void* data, int* num_violations,
                                    zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_check_rules");
    ZY_CHECK_INIT();
    ZY_TRY { return RULE_check_rules(num_rules, rules, data, num_violations, violations); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_check_rule(zy_tag_t rule, void* data, int* num_violations, zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_check_rule");
    ZY_CHECK_INIT();
    zy_tag_t one = rule;
    ZY_TRY { return RULE_check_rules(1, &one, data, num_violations, violations); }
    ZY_CATCH;
}

// --- Rules ---------------------------------------------------------------------------

// The first argument is not used: a rule is made in the work part.
ZY_API(cpe) int ZY_RULE_create_rule(zy_tag_t, const char* name, const char* description, const char* application,
                                    zy_tag_t check_function, zy_tag_t* rule) {
    ZY_TRACE("ZY_RULE_create_rule");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rule != NULL, 6);
    ZY_TRY {
        DesignRuleFunction* f = DesignRuleTagToPointer<DesignRuleFunction>(check_function);
        *rule = TRX::Routing::DesignRuleFactory::Object(name, description, application, f)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_rule_name(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_rule_name");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRule>(tag, text, &DesignRule::GetRuleName);
}
ZY_API(cpe) int ZY_RULE_ask_rule_description(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_rule_description");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRule>(tag, text, &DesignRule::GetDescription);
}
ZY_API(cpe) int ZY_RULE_ask_rule_application(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_rule_application");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRule>(tag, text, &DesignRule::GetApplication);
}
ZY_API(cpe) int ZY_RULE_set_rule_name(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_rule_name");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRule>(tag, text, &DesignRule::SetRuleName, true);
}
ZY_API(cpe) int ZY_RULE_set_rule_description(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_rule_description");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRule>(tag, text, &DesignRule::SetDescription, true);
}
ZY_API(cpe) int ZY_RULE_set_rule_application(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_rule_application");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRule>(tag, text, &DesignRule::SetApplication, true);
}

ZY_API(cpe) int ZY_RULE_ask_rule_check_function(zy_tag_t rule, zy_tag_t* function) {
    ZY_TRACE("ZY_RULE_ask_rule_check_function");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(function != NULL, 2);
    ZY_TRY {
        DesignRuleFunction* f = DesignRuleRequired<DesignRule>(rule).GetDesignRuleFunction();
        *function = f ? f->Tag() : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_rule_check_function(zy_tag_t rule, zy_tag_t function) {
    ZY_TRACE("ZY_RULE_set_rule_check_function");
    ZY_CHECK_INIT();
    if (function == NULL_TAG) return ROUTE_ERR_no_object;
    ZY_TRY {
        DesignRuleFunction* f = DesignRuleTagToPointer<DesignRuleFunction>(function);
        DesignRuleRequired<DesignRule>(rule).SetDesignRuleFunction(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_add_rule_violations(zy_tag_t rule, int num_violations, zy_tag_t* violations) {
    ZY_TRACE("ZY_RULE_add_rule_violations");
    ZY_CHECK_INIT();
    ZY_TRY {
        DesignRuleRequired<DesignRule>(rule).AddViolations(num_violations, violations);
        return 0;
    }
    ZY_CATCH;
}

// The new violations are checked before the old ones go, so a refused call
// leaves the rule as it was.
ZY_API(cpe) int ZY_RULE_set_rule_violations(zy_tag_t rule, int num_violations, zy_tag_t* violations) {
    ZY_TRACE("ZY_RULE_set_rule_violations");
    ZY_CHECK_INIT();
    ZY_TRY {
        DesignRule& r = DesignRuleRequired<DesignRule>(rule);
        r.CheckViolations(num_violations, violations);
        r.RemoveAllViolations();
        r.AddViolations(num_violations, violations);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_rule_vios(zy_tag_t rule, int* num_violations, zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_ask_rule_vios");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_violations != NULL, 2);
    ZY_CHECK_ARG(violations != NULL, 3);
    ZY_TRY {
        std::set<zy_tag_t> set;
        DesignRuleRequired<DesignRule>(rule).AskViolations(set);
        ZY_MODL__tag_set_to_array(set, num_violations, violations);
        return 0;
    }
    ZY_CATCH;
}

// The array has room for every violation of the rule, also when fewer (or
// none) match.  The since value is compared as given.
ZY_API(cpe) int ZY_RULE_ask_rule_vios_since(zy_tag_t rule, int since, int* num_violations, zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_ask_rule_vios_since");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_violations != NULL, 3);
    ZY_CHECK_ARG(violations != NULL, 4);
    ZY_TRY {
        std::set<zy_tag_t> set;
        DesignRuleRequired<DesignRule>(rule).AskViolations(set);
        auto* out = static_cast<zy_tag_t*>(SM_alloc(set.size() * sizeof(zy_tag_t)));
        int count = 0;
        try {
            for (zy_tag_t t : set)
                if (since <= DesignRuleRequired<DesignRuleViolation>(t).time_stamp) out[count++] = t;
        } catch (...) {
            SM_free(out);
            throw;
        }
        *num_violations = count;
        *violations = out;
        return 0;
    }
    ZY_CATCH;
}

// --- Rule functions --------------------------------------------------------------------

// The first argument names the part to make the function in (NULL_TAG: the
// work part; any other object: its part).
ZY_API(cpe) int ZY_RULE_create_function(zy_tag_t object, const char* function_name, const char* library,
                                        zy_tag_t* function) {
    ZY_TRACE("ZY_RULE_create_function");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(function != NULL, 4);
    ZY_TRY {
        *function = TRX::Routing::DesignRuleFunctionFactory::Object(object, function_name, library)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_function_name(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_function_name");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRuleFunction>(tag, text, &DesignRuleFunction::GetFunctionName);
}
ZY_API(cpe) int ZY_RULE_ask_function_library(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_function_library");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRuleFunction>(tag, text, &DesignRuleFunction::GetFunctionLibrary);
}
ZY_API(cpe) int ZY_RULE_set_function_name(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_function_name");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRuleFunction>(tag, text, &DesignRuleFunction::SetFunctionName, false);
}
ZY_API(cpe) int ZY_RULE_set_function_library(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_function_library");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRuleFunction>(tag, text, &DesignRuleFunction::SetFunctionLibrary, false);
}

ZY_API(cpe) int ZY_RULE_resolve_function(zy_tag_t function, void** entry) {
    ZY_TRACE("ZY_RULE_resolve_function");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(entry != NULL, 2);
    ZY_TRY {
        char unresolved = 0;
        *entry = DesignRuleRequired<DesignRuleFunction>(function).Resolve(&unresolved);
        return 0;
    }
    ZY_CATCH;
}

// The function's object is taken as it is (any class): the rules that
// refer to it.
ZY_API(cpe) int ZY_RULE_ask_function_rules(zy_tag_t function, int* num_rules, zy_tag_t** rules) {
    ZY_TRACE("ZY_RULE_ask_function_rules");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_rules != NULL, 2);
    ZY_CHECK_ARG(rules != NULL, 3);
    ZY_TRY {
        zy_rule_referencing(function, DesignRule::ThisClassId(), num_rules, rules);
        return 0;
    }
    ZY_CATCH;
}

// --- Violations ----------------------------------------------------------------------

ZY_API(cpe) int ZY_RULE_create_violation(zy_tag_t rule, const char* short_desc, const char* long_desc,
                                         unsigned num_objects, const zy_tag_t* objects, int time_stamp,
                                         zy_tag_t* violation) {
    ZY_TRACE("ZY_RULE_create_violation");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(violation != NULL, 7);
    ZY_TRY {
        *violation = TRX::Routing::DesignRuleViolationFactory::Object(rule, short_desc, long_desc, num_objects,
                                                                      objects, time_stamp)
                         ->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_create_or_update_vio(zy_tag_t object, zy_tag_t rule, const char* short_desc,
                                             const char* long_desc, int num_objects, zy_tag_t* objects,
                                             zy_tag_t* violation) {
    ZY_TRACE("ZY_RULE_create_or_update_vio");
    ZY_CHECK_INIT();
    ZY_TRY {
        return RULE_create_or_update_violation(object, rule, short_desc, long_desc, num_objects, objects, violation);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_find_vio_by_obj_rule(zy_tag_t object, zy_tag_t rule, zy_tag_t* violation) {
    ZY_TRACE("ZY_RULE_find_vio_by_obj_rule");
    ZY_CHECK_INIT();
    ZY_TRY { return RULE_find_violation_by_obj_rule(object, rule, violation); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_delete_vio_by_obj_rule(zy_tag_t object, zy_tag_t rule) {
    ZY_TRACE("ZY_RULE_delete_vio_by_obj_rule");
    ZY_CHECK_INIT();
    ZY_TRY { return RULE_delete_vio_by_object_rule(object, rule); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_object_violations(zy_tag_t object, int* num_violations, zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_ask_object_violations");
    ZY_CHECK_INIT();
    ZY_TRY { return RULE_ask_object_violations(object, num_violations, violations); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_vio_short_desc(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_vio_short_desc");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRuleViolation>(tag, text, &DesignRuleViolation::GetShortDescription);
}
ZY_API(cpe) int ZY_RULE_set_vio_short_desc(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_vio_short_desc");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRuleViolation>(tag, text, &DesignRuleViolation::SetShortDescription, false);
}
ZY_API(cpe) int ZY_RULE_ask_vio_long_desc(zy_tag_t tag, char** text) {
    ZY_TRACE("ZY_RULE_ask_vio_long_desc");
    ZY_CHECK_INIT();
    return zy_rule_ask_string<DesignRuleViolation>(tag, text, &DesignRuleViolation::GetLongDescription);
}
ZY_API(cpe) int ZY_RULE_set_vio_long_desc(zy_tag_t tag, const char* text) {
    ZY_TRACE("ZY_RULE_set_vio_long_desc");
    ZY_CHECK_INIT();
    return zy_rule_set_string<DesignRuleViolation>(tag, text, &DesignRuleViolation::SetLongDescription, false);
}

ZY_API(cpe) int ZY_RULE_add_violation_objects(zy_tag_t violation, int num_objects, zy_tag_t* objects) {
    ZY_TRACE("ZY_RULE_add_violation_objects");
    ZY_CHECK_INIT();
    ZY_TRY {
        DesignRuleRequired<DesignRuleViolation>(violation).AddObjects(num_objects, objects);
        return 0;
    }
    ZY_CATCH;
}

// The objects are checked before the old ones go, so a refused call leaves
// the violation as it was.
ZY_API(cpe) int ZY_RULE_set_vio_objects(zy_tag_t violation, int num_objects, zy_tag_t* objects) {
    ZY_TRACE("ZY_RULE_set_vio_objects");
    ZY_CHECK_INIT();
    ZY_TRY {
        DesignRuleViolation& v = DesignRuleRequired<DesignRuleViolation>(violation);
        v.CheckObjects(num_objects, objects);
        v.RemoveAllObjects();
        v.AddObjects(num_objects, objects);
        return 0;
    }
    ZY_CATCH;
}

// A copy for the caller (NULL when none).
ZY_API(cpe) int ZY_RULE_ask_vio_objects(zy_tag_t violation, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_RULE_ask_vio_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects != NULL, 2);
    ZY_CHECK_ARG(objects != NULL, 3);
    ZY_TRY {
        *num_objects = DesignRuleRequired<DesignRuleViolation>(violation).AskObjects(objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_vio_override(zy_tag_t violation, zy_tag_t* override_tag) {
    ZY_TRACE("ZY_RULE_ask_vio_override");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(override_tag != NULL, 2);
    ZY_TRY {
        DesignRuleOverride* o = DesignRuleRequired<DesignRuleViolation>(violation).GetOverride();
        *override_tag = o ? o->Tag() : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_vio_override(zy_tag_t violation, zy_tag_t override_tag) {
    ZY_TRACE("ZY_RULE_set_vio_override");
    ZY_CHECK_INIT();
    ZY_TRY {
        DesignRuleOverride* o = DesignRuleTagToPointer<DesignRuleOverride>(override_tag);
        DesignRuleRequired<DesignRuleViolation>(violation).SetOverride(o);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_RULE_is_violation_overridden(zy_tag_t violation) {
    ZY_CLAIM("ZY_RULE_is_violation_overridden");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return DesignRuleRequired<DesignRuleViolation>(violation).IsOverridden(); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) int ZY_RULE_ask_vio_time_stamp(zy_tag_t violation, int* time_stamp) {
    ZY_TRACE("ZY_RULE_ask_vio_time_stamp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time_stamp != NULL, 2);
    ZY_TRY {
        *time_stamp = DesignRuleRequired<DesignRuleViolation>(violation).time_stamp;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_vio_time_stamp(zy_tag_t violation, int time_stamp) {
    ZY_TRACE("ZY_RULE_set_vio_time_stamp");
    ZY_CHECK_INIT();
    ZY_TRY {
        int stamp = RULE_convert_stamp(time_stamp);
        DesignRuleRequired<DesignRuleViolation>(violation).SetTimeStamp(stamp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_RULE_is_violation_since(zy_tag_t violation, int since) {
    ZY_CLAIM("ZY_RULE_is_violation_since");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return since <= DesignRuleRequired<DesignRuleViolation>(violation).time_stamp; }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) int ZY_RULE_ask_vio_rule(zy_tag_t violation, zy_tag_t* rule) {
    ZY_TRACE("ZY_RULE_ask_vio_rule");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rule != NULL, 2);
    ZY_TRY {
        DesignRule* r = DesignRuleRequired<DesignRuleViolation>(violation).AskRule();
        *rule = r ? r->Tag() : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

// --- Overrides -------------------------------------------------------------------------

// The first argument names the part to make the override in, as for
// ZY_RULE_create_function.
ZY_API(cpe) int ZY_RULE_create_override(zy_tag_t object, const char* user, const char* reason, int time_stamp,
                                        zy_tag_t* override_tag) {
    ZY_TRACE("ZY_RULE_create_override");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(override_tag != NULL, 5);
    ZY_TRY {
        *override_tag = TRX::Routing::DesignRuleOverrideFactory::Object(object, user, reason, time_stamp)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_override_user(zy_tag_t override_tag, char** user) {
    ZY_TRACE("ZY_RULE_ask_override_user");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(user != NULL, 2);
    ZY_TRY {
        *user = zy_rule_locale_copy(DesignRuleRequired<DesignRuleOverride>(override_tag).GetUser());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_override_user(zy_tag_t override_tag, const char* user) {
    ZY_TRACE("ZY_RULE_set_override_user");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::TemporaryNameUString text(user);
        DesignRuleRequired<DesignRuleOverride>(override_tag).SetUser(text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_override_reason(zy_tag_t override_tag, char** reason) {
    ZY_TRACE("ZY_RULE_ask_override_reason");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(reason != NULL, 2);
    ZY_TRY {
        *reason = zy_rule_locale_copy(DesignRuleRequired<DesignRuleOverride>(override_tag).GetReason());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_override_reason(zy_tag_t override_tag, const char* reason) {
    ZY_TRACE("ZY_RULE_set_override_reason");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::TemporaryNameUString text(reason);
        DesignRuleRequired<DesignRuleOverride>(override_tag).SetReason(text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_ask_override_time_stamp(zy_tag_t override_tag, int* time_stamp) {
    ZY_TRACE("ZY_RULE_ask_override_time_stamp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time_stamp != NULL, 2);
    ZY_TRY {
        *time_stamp = DesignRuleRequired<DesignRuleOverride>(override_tag).time_stamp;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_RULE_set_override_time_stamp(zy_tag_t override_tag, int time_stamp) {
    ZY_TRACE("ZY_RULE_set_override_time_stamp");
    ZY_CHECK_INIT();
    ZY_TRY {
        int stamp = RULE_convert_stamp(time_stamp);
        DesignRuleRequired<DesignRuleOverride>(override_tag).SetTimeStamp(stamp);
        return 0;
    }
    ZY_CATCH;
}

// The override's object is taken as it is (any class): the violations that
// refer to it.
ZY_API(cpe) int ZY_RULE_ask_override_violations(zy_tag_t override_tag, int* num_violations,
                                                zy_tag_t** violations) {
    ZY_TRACE("ZY_RULE_ask_override_violations");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_violations != NULL, 2);
    ZY_CHECK_ARG(violations != NULL, 3);
    ZY_TRY {
        zy_rule_referencing(override_tag, DesignRuleViolation::ThisClassId(), num_violations, violations);
        return 0;
    }
    ZY_CATCH;
}
