// The routing layer's design rules: rules, the functions that check them,
// the violations the checks record and the overrides users put on
// violations.  All four are objects of their part with serialisers of their
// own (references as persistent ids, user and reason as text), changed
// through OM_note_modify, so undo and part files cover them.
//
// A rule function names its check by name and library, which come from model
// data, so the library is never a path: an empty library (or "builtin") looks
// the name up in the registry of check functions (RULE_register_function);
// any other library is a leaf looked for in the application folders only
// (QVOPEN_find_shared_library) and bound there.  Absolute names, "..", links
// out of a folder and misses resolve to nothing.
//
// The layer keeps an index object -> violations per part, brought up to date
// whenever the part changed other than through the layer itself (load, undo,
// deletion), so the inquiries by object never walk every violation.  See
// docs/host/route.md, "Design rules".
#pragma once
#include <set>
#include <string>
#include <vector>

#include "host/mach/mach.h"
#include "host/om/om.h"
#include "host/text/ustring.h"
#include "zy_rule.h"

// The code of a rule check whose rule has no function, or one that does not
// resolve.
constexpr int RULE_ERR_unresolved = 1525009;
// The code of a check function that returned a negative count or an array
// that is no host block big enough for it.
constexpr int RULE_ERR_bad_result = 1525026;
// The code of a check of a rule whose check is running (a check function
// that checks its own rule again, directly or through another).
constexpr int RULE_ERR_checking = 1525192;

namespace TRX {
namespace Routing {

namespace EnvironmentVariable {
// Whether the design-rule objects' tag conversion runs the host's class
// check under checking (always: the class itself is verified in any case).
inline bool IsTagToPointerCheckingEnabled() { return true; }
}  // namespace EnvironmentVariable

class DesignRuleFunction : public OM::Object {
    TRX_OM_CLASS(DesignRuleFunction, OM::Object)
public:
    static const char* TypeName() { return "class TRX::Routing::DesignRuleFunction"; }
    const char* GetFunctionName() const { return function_name.c_str(); }
    const char* GetFunctionLibrary() const { return library.c_str(); }
    void SetFunctionName(const char* name);
    void SetFunctionLibrary(const char* library);
    // The check's entry point, or null; `*unresolved` is set to 1 when it
    // does not resolve.
    virtual void* Resolve(char* unresolved) const;

    std::string function_name;
    std::string library;
};

class DesignRule : public OM::Object {
    TRX_OM_CLASS(DesignRule, OM::Object)
public:
    static const char* TypeName() { return "class TRX::Routing::DesignRule"; }
    const char* GetRuleName() const { return name.c_str(); }
    const char* GetDescription() const { return description.c_str(); }
    const char* GetApplication() const { return application.c_str(); }
    void SetRuleName(const char* text);
    void SetDescription(const char* text);
    void SetApplication(const char* text);
    DesignRuleFunction* GetDesignRuleFunction() const;
    void SetDesignRuleFunction(DesignRuleFunction* function);
    // Each tag must name a violation of the rule's part (580014 for another
    // class, 1525009 for another part); a negative count or a missing array
    // is 1525026.  Nothing is added unless all pass.
    virtual void AddViolations(int count, const tag_t* violations);
    // The checks of AddViolations alone.
    void CheckViolations(int count, const tag_t* violations) const;
    // The live violations, ascending.
    virtual void AskViolations(std::set<tag_t>& violations) const;
    virtual void RemoveAllViolations();

    std::string name, description, application;
    tag_t function = 0;
    std::vector<tag_t> violations;
    uint64_t function_pid = 0;             // while loading
    std::vector<uint64_t> violation_pids;  // while loading
};

class DesignRuleOverride : public OM::Object {
    TRX_OM_CLASS(DesignRuleOverride, OM::Object)
public:
    static const char* TypeName() { return "class TRX::Routing::DesignRuleOverride"; }
    const UString& GetUser() const { return user; }
    const UString& GetReason() const { return reason; }
    void SetUser(const UString& text);
    void SetReason(const UString& text);
    void SetTimeStamp(int stamp);

    UString user, reason;
    int time_stamp = 0;
};

class DesignRuleViolation : public OM::Object {
    TRX_OM_CLASS(DesignRuleViolation, OM::Object)
public:
    static const char* TypeName() { return "class TRX::Routing::DesignRuleViolation"; }
    const char* GetShortDescription() const { return short_description.c_str(); }
    const char* GetLongDescription() const { return long_description.c_str(); }
    void SetShortDescription(const char* text);
    void SetLongDescription(const char* text);
    DesignRuleOverride* GetOverride() const;
    void SetOverride(DesignRuleOverride* override_object);
    void SetTimeStamp(int stamp);
    // Objects must be live objects of the violation's part (1525009); a
    // negative count or a missing array is 1525026.  An object already
    // listed is not listed twice.
    virtual void AddObjects(int count, const tag_t* objects);
    // The checks of AddObjects alone.
    void CheckObjects(int count, const tag_t* objects) const;
    // A new host array of the objects (null when none); the count.
    virtual int AskObjects(tag_t** objects) const;
    virtual void RemoveAllObjects();
    virtual DesignRule* AskRule() const;
    virtual bool IsOverridden() const;

    tag_t rule = 0;
    std::string short_description, long_description;
    std::vector<tag_t> objects;
    tag_t override_tag = 0;
    int time_stamp = 0;
    uint64_t rule_pid = 0, override_pid = 0;  // while loading
    std::vector<uint64_t> object_pids;        // while loading
};

// The design-rule objects' tag conversion: no object for NULL_TAG; the
// host's class check under checking; the deleted-tag error for a tag
// without an object; 580014 ("tag %u is not of type %s") for an object of
// another class, whatever the checking level.
[[noreturn]] void DesignRuleWrongClass(tag_t tag, const char* type_name);
template <class C>
C* DesignRuleTagToPointer(tag_t tag) {
    if (tag == 0) return nullptr;
    if (EnvironmentVariable::IsTagToPointerCheckingEnabled() && MACH__checking_level > 0)
        OM_check_tag_class(tag, C::ThisClassId());
    OM::Object* object = TAG_ask_pointer_of_tag(tag);
    if (!object) OM::ThrowDeletedTagError(tag, C::TypeName());
    if (!OM::IsSubClass(object->GetClassId(), C::ThisClassId())) DesignRuleWrongClass(tag, C::TypeName());
    return static_cast<C*>(object);
}
// The same where an object is required: 1525026 for NULL_TAG.
[[noreturn]] void DesignRuleMissing(const char* type_name);
template <class C>
C& DesignRuleRequired(tag_t tag) {
    C* c = DesignRuleTagToPointer<C>(tag);
    if (!c) DesignRuleMissing(C::TypeName());
    return *c;
}

// Factories.  A function and an override are made in `part` (NULL_TAG: the
// work part); a rule in the work part; a violation in its rule's part, added
// to the rule, its time stamp kept as given.
struct DesignRuleFunctionFactory {
    static DesignRuleFunction* Object(tag_t part, const char* function_name, const char* library);
};
struct DesignRuleFactory {
    static DesignRule* Object(const char* name, const char* description, const char* application,
                              DesignRuleFunction* function);
};
struct DesignRuleViolationFactory {
    static DesignRuleViolation* Object(tag_t rule, const char* short_description, const char* long_description,
                                       unsigned count, const tag_t* objects, int time_stamp);
};
struct DesignRuleOverrideFactory {
    static DesignRuleOverride* Object(tag_t part, const char* user, const char* reason, int time_stamp);
};

}  // namespace Routing
}  // namespace TRX

// The registry of check functions that a rule function with an empty (or
// "builtin") library names.  A later registration of a name replaces it; a
// null function removes it.
void RULE_register_function(const char* name, ZY_RULE_check_fn_t function);

// A stamp as stored: 0 or less means now (seconds since 1970 from the rule
// layer's clock), others are kept.
int RULE_convert_stamp(int stamp);
// Seconds since 1970 now (the clock tests can set).
int RULE_now();

// Runs the check of each rule in order (see docs/host/route.md).
int RULE_check_rules(int count, const tag_t* rules, void* data, int* num_violations, tag_t** violations);
// The rule's violation that lists the object is updated (descriptions,
// objects, stamp now), else a new one is made listing the object and the
// objects.
int RULE_create_or_update_violation(tag_t object, tag_t rule, const char* short_description,
                                    const char* long_description, int count, const tag_t* objects, tag_t* violation);
// The rule's first violation (ascending tags) that lists the object, or NULL_TAG.
int RULE_find_violation_by_obj_rule(tag_t object, tag_t rule, tag_t* violation);
// Deletes the rule's violations that list the object.
int RULE_delete_vio_by_object_rule(tag_t object, tag_t rule);
// The violations that list the object, ascending; a host array, null for none.
int RULE_ask_object_violations(tag_t object, int* count, tag_t** violations);
// The rule whose check is running (the innermost), NULL_TAG outside checks.
tag_t RULE_ask_checking_rule();
