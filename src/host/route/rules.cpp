// The routing layer's design rules (see rules.h).
#include "host/route/rules.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_map>

#include "host/error/error.h"
#include "host/ldr/user_function.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"
#include "host/testing.h"

using TRX::Routing::DesignRule;
using TRX::Routing::DesignRuleFunction;
using TRX::Routing::DesignRuleOverride;
using TRX::Routing::DesignRuleViolation;

namespace {

// The index of one part: the violations that list each object, valid while
// the part's change count is `stamp`.
struct RuleIndexPart {
    bool built = false;
    uint64_t stamp = 0;
    // Ascending violation tags, with the rule of each.
    std::unordered_map<tag_t, std::vector<std::pair<tag_t, tag_t>>> by_object;
};

struct RuleState {
    std::map<tag_t, RuleIndexPart> index;
    std::map<std::string, ZY_RULE_check_fn_t> registry;
    long clock = 0;  // 0: the system clock
};
RuleState& rule_state() {
    static RuleState s;
    return s;
}

void rule_reset() {
    rule_state().index.clear();
    rule_state().clock = 0;
}
const HOST_reset_registration rule_registration{{"design rules", HOST_RESET_service, nullptr, rule_reset}};

// The index of a part, rebuilt when the part changed other than through
// the layer (a load, an undo, a deletion).
RuleIndexPart& rule_index(tag_t part) {
    RuleIndexPart& ix = rule_state().index[part];
    uint64_t now = OM_ask_part_change_count(part);
    if (ix.built && ix.stamp == now) return ix;
    ix.by_object.clear();
    for (tag_t t : OM_ask_part_objects(part))
        if (auto* v = OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(t)))
            for (tag_t o : v->objects) ix.by_object[o].emplace_back(t, v->rule);
    for (auto& entry : ix.by_object) std::sort(entry.second.begin(), entry.second.end());
    ix.built = true;
    ix.stamp = now;
    return ix;
}
// After a change made through the layer, which kept the index itself.
void rule_index_kept(tag_t part) { rule_state().index[part].stamp = OM_ask_part_change_count(part); }

void rule_index_add(RuleIndexPart& ix, tag_t violation, tag_t rule, const std::vector<tag_t>& objects) {
    for (tag_t o : objects) {
        auto& list = ix.by_object[o];
        std::pair<tag_t, tag_t> entry(violation, rule);
        list.insert(std::lower_bound(list.begin(), list.end(), entry), entry);
    }
}
void rule_index_remove(RuleIndexPart& ix, tag_t violation, const std::vector<tag_t>& objects) {
    for (tag_t o : objects) {
        auto it = ix.by_object.find(o);
        if (it == ix.by_object.end()) continue;
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.first == violation; }),
                   list.end());
        if (list.empty()) ix.by_object.erase(it);
    }
}

std::string rule_text(const char* text) { return text ? text : ""; }

// The part an object names: a part is its own, any other object its owner;
// NULL_TAG: the work part.
tag_t rule_part_of(tag_t object) {
    if (object == 0) {
        tag_t part = CONTEXT_ask_work_part();
        if (!part) ERROR_raise("rules", __LINE__, PART_ERR_no_work_part, "no work part");
        return part;
    }
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::OM::Object");
    return o->OwningPart();
}

void rule_check_array(int count, const void* array) {
    if (count < 0) ERROR_raise("rules", __LINE__, RULE_ERR_bad_result, "negative count %d", count);
    if (count > 0 && !array) ERROR_raise("rules", __LINE__, RULE_ERR_bad_result, "no array for %d tags", count);
}

void rule_same_part(tag_t tag, tag_t part) {
    if (TAG_ask_pointer_of_tag(tag)->OwningPart() != part)
        ERROR_raise("rules", __LINE__, ROUTE_ERR_bad_value, "tag %u is of another part", tag);
}

// Checks tags given as violations of a rule: violations of its part.
void rule_check_violations(const DesignRule& rule, int count, const tag_t* tags) {
    rule_check_array(count, tags);
    for (int i = 0; i < count; ++i) {
        TRX::Routing::DesignRuleRequired<DesignRuleViolation>(tags[i]);
        rule_same_part(tags[i], rule.OwningPart());
    }
}

// Checks objects given to a violation of `part`: live objects of it.
std::vector<tag_t> rule_checked_objects(tag_t part, int count, const tag_t* objects) {
    rule_check_array(count, objects);
    std::vector<tag_t> out;
    for (int i = 0; i < count; ++i) {
        if (!TAG_ask_pointer_of_tag(objects[i])) TRX::OM::ThrowDeletedTagError(objects[i], "class TRX::OM::Object");
        rule_same_part(objects[i], part);
        if (std::find(out.begin(), out.end(), objects[i]) == out.end()) out.push_back(objects[i]);
    }
    return out;
}

// Whether the part's index is up to date.
bool rule_index_current(tag_t part) {
    auto it = rule_state().index.find(part);
    return it != rule_state().index.end() && it->second.built && it->second.stamp == OM_ask_part_change_count(part);
}

// A change of an object of the layer, noted for undo.  The change itself
// leaves the index as it is (what changes the index keeps it itself), so an
// index that was up to date stays so.
template <class T, class F>
void rule_modify(T& object, F change) {
    bool current = rule_index_current(object.OwningPart());
    OM_note_modify(&object);
    change();
    if (current) rule_index_kept(object.OwningPart());
}

}  // namespace

namespace TRX {
namespace Routing {

void DesignRuleWrongClass(tag_t tag, const char* type_name) {
    ERROR_raise("Routing_TagToPointer", __LINE__, RULE_ERR_wrong_class, "tag %u is not of type %s", tag, type_name);
}
void DesignRuleMissing(const char* type_name) {
    ERROR_raise("rules", __LINE__, ROUTE_ERR_no_object, "no %s given", type_name);
}

// --- Functions ---

void DesignRuleFunction::SetFunctionName(const char* name) {
    rule_modify(*this, [&] { function_name = rule_text(name); });
}
void DesignRuleFunction::SetFunctionLibrary(const char* text) {
    rule_modify(*this, [&] { library = rule_text(text); });
}

void* DesignRuleFunction::Resolve(char* unresolved) const {
    void* entry = nullptr;
    if (!function_name.empty()) {
        if (library.empty() || library == "builtin") {
            auto it = rule_state().registry.find(function_name);
            if (it != rule_state().registry.end()) entry = reinterpret_cast<void*>(it->second);
        } else {
            char path[256];
            if (QVOPEN_find_shared_library("", "", library.c_str(), path))
                entry = QVOPEN_bind_library_function(path, function_name.c_str());
        }
    }
    if (!entry && unresolved) *unresolved = 1;
    return entry;
}

// --- Rules ---

void DesignRule::SetRuleName(const char* text) {
    rule_modify(*this, [&] { name = rule_text(text); });
}
void DesignRule::SetDescription(const char* text) {
    rule_modify(*this, [&] { description = rule_text(text); });
}
void DesignRule::SetApplication(const char* text) {
    rule_modify(*this, [&] { application = rule_text(text); });
}
DesignRuleFunction* DesignRule::GetDesignRuleFunction() const {
    return OM_cast<DesignRuleFunction>(TAG_ask_pointer_of_tag(function));
}
void DesignRule::SetDesignRuleFunction(DesignRuleFunction* f) {
    if (f) rule_same_part(f->Tag(), OwningPart());
    rule_modify(*this, [&] { function = f ? f->Tag() : 0; });
}

void DesignRule::CheckViolations(int count, const tag_t* tags) const { rule_check_violations(*this, count, tags); }
void DesignRule::AddViolations(int count, const tag_t* tags) {
    rule_check_violations(*this, count, tags);
    if (count == 0) return;
    rule_modify(*this, [&] {
        for (int i = 0; i < count; ++i)
            if (std::find(violations.begin(), violations.end(), tags[i]) == violations.end())
                violations.push_back(tags[i]);
    });
}
void DesignRule::AskViolations(std::set<tag_t>& out) const {
    for (tag_t v : violations)
        if (OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(v))) out.insert(v);
}
void DesignRule::RemoveAllViolations() {
    rule_modify(*this, [&] { violations.clear(); });
}

// --- Overrides ---

void DesignRuleOverride::SetUser(const UString& text) {
    rule_modify(*this, [&] { user = text; });
}
void DesignRuleOverride::SetReason(const UString& text) {
    rule_modify(*this, [&] { reason = text; });
}
void DesignRuleOverride::SetTimeStamp(int stamp) {
    rule_modify(*this, [&] { time_stamp = stamp; });
}

// --- Violations ---

void DesignRuleViolation::SetShortDescription(const char* text) {
    rule_modify(*this, [&] { short_description = rule_text(text); });
}
void DesignRuleViolation::SetLongDescription(const char* text) {
    rule_modify(*this, [&] { long_description = rule_text(text); });
}
DesignRuleOverride* DesignRuleViolation::GetOverride() const {
    return OM_cast<DesignRuleOverride>(TAG_ask_pointer_of_tag(override_tag));
}
void DesignRuleViolation::SetOverride(DesignRuleOverride* o) {
    if (o) rule_same_part(o->Tag(), OwningPart());
    rule_modify(*this, [&] { override_tag = o ? o->Tag() : 0; });
}
void DesignRuleViolation::SetTimeStamp(int stamp) {
    rule_modify(*this, [&] { time_stamp = stamp; });
}

void DesignRuleViolation::CheckObjects(int count, const tag_t* given) const {
    rule_checked_objects(OwningPart(), count, given);
}
void DesignRuleViolation::AddObjects(int count, const tag_t* given) {
    std::vector<tag_t> added = rule_checked_objects(OwningPart(), count, given);
    added.erase(std::remove_if(added.begin(), added.end(),
                               [&](tag_t t) { return std::find(objects.begin(), objects.end(), t) != objects.end(); }),
                added.end());
    if (added.empty()) return;
    RuleIndexPart& ix = rule_index(OwningPart());
    rule_modify(*this, [&] { objects.insert(objects.end(), added.begin(), added.end()); });
    rule_index_add(ix, Tag(), rule, added);
    rule_index_kept(OwningPart());
}
int DesignRuleViolation::AskObjects(tag_t** out) const {
    std::vector<tag_t> live;
    for (tag_t t : objects)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    int count = 0;
    *out = ROUTE__copy_out(live, &count);
    return count;
}
void DesignRuleViolation::RemoveAllObjects() {
    if (objects.empty()) return;
    RuleIndexPart& ix = rule_index(OwningPart());
    std::vector<tag_t> old = objects;
    rule_modify(*this, [&] { objects.clear(); });
    rule_index_remove(ix, Tag(), old);
    rule_index_kept(OwningPart());
}
DesignRule* DesignRuleViolation::AskRule() const { return OM_cast<DesignRule>(TAG_ask_pointer_of_tag(rule)); }
bool DesignRuleViolation::IsOverridden() const { return GetOverride() != nullptr; }

// --- Factories ---

DesignRuleFunction* DesignRuleFunctionFactory::Object(tag_t part, const char* function_name, const char* library) {
    tag_t in = rule_part_of(part);
    auto* f = OM_create<DesignRuleFunction>(in);
    f->function_name = rule_text(function_name);
    f->library = rule_text(library);
    return f;
}

DesignRule* DesignRuleFactory::Object(const char* name, const char* description, const char* application,
                                      DesignRuleFunction* function) {
    tag_t part = rule_part_of(0);
    if (function) rule_same_part(function->Tag(), part);
    auto* r = OM_create<DesignRule>(part);
    r->name = rule_text(name);
    r->description = rule_text(description);
    r->application = rule_text(application);
    r->function = function ? function->Tag() : 0;
    return r;
}

DesignRuleViolation* DesignRuleViolationFactory::Object(tag_t rule_tag, const char* short_description,
                                                        const char* long_description, unsigned count,
                                                        const tag_t* objects, int time_stamp) {
    DesignRule& rule = DesignRuleRequired<DesignRule>(rule_tag);
    if (count > 0x7fffffffu) ERROR_raise("rules", __LINE__, RULE_ERR_bad_result, "count %u too large", count);
    tag_t part = rule.OwningPart();
    std::vector<tag_t> listed = rule_checked_objects(part, static_cast<int>(count), objects);
    RuleIndexPart& ix = rule_index(part);
    auto* v = OM_create<DesignRuleViolation>(part);
    v->rule = rule_tag;
    v->short_description = rule_text(short_description);
    v->long_description = rule_text(long_description);
    v->objects = listed;
    v->time_stamp = time_stamp;
    rule_modify(rule, [&] { rule.violations.push_back(v->Tag()); });
    rule_index_add(ix, v->Tag(), rule_tag, listed);
    rule_index_kept(part);
    return v;
}

DesignRuleOverride* DesignRuleOverrideFactory::Object(tag_t part, const char* user, const char* reason,
                                                      int time_stamp) {
    auto* o = OM_create<DesignRuleOverride>(rule_part_of(part));
    o->user = UString::FromUtf8(user ? user : "");
    o->reason = UString::FromUtf8(reason ? reason : "");
    o->time_stamp = time_stamp;
    return o;
}

}  // namespace Routing
}  // namespace TRX

// --- The rule layer's functions ------------------------------------------------------

void RULE_register_function(const char* name, ZY_RULE_check_fn_t function) {
    if (!name || !*name) return;
    if (function)
        rule_state().registry[name] = function;
    else
        rule_state().registry.erase(name);
}

int RULE_now() {
    long c = rule_state().clock;
    return static_cast<int>(c > 0 ? c : static_cast<long>(std::time(nullptr)));
}
int RULE_convert_stamp(int stamp) { return stamp <= 0 ? RULE_now() : stamp; }

namespace {

// The rule whose check runs (innermost), for the violations the check
// records without naming its rule.
std::vector<tag_t>& rule_checking() {
    static auto& v = *new std::vector<tag_t>;
    return v;
}
struct RuleCheckingScope {
    explicit RuleCheckingScope(tag_t rule) { rule_checking().push_back(rule); }
    ~RuleCheckingScope() { rule_checking().pop_back(); }
    RuleCheckingScope(const RuleCheckingScope&) = delete;
    RuleCheckingScope& operator=(const RuleCheckingScope&) = delete;
};

// What one check handed back, checked.
struct RuleCheckResult {
    DesignRule* rule;
    std::vector<tag_t> violations;
};

// Calls a check function; a C++ exception out of it becomes a code.
int rule_call(ZY_RULE_check_fn_t check, tag_t rule, void* data, int* count, tag_t** array) {
    try {
        return check(rule, data, count, array);
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("rules", __LINE__, "the check of rule %u failed: %s\n", rule, e.what());
        return e.askCode() ? e.askCode() : ERROR_internal_code;
    } catch (const std::exception& e) {
        ERROR_note("rules", __LINE__, "the check of rule %u threw: %s\n", rule, e.what());
        return ERROR_internal_code;
    } catch (...) {
        ERROR_note("rules", __LINE__, "the check of rule %u threw\n", rule);
        return ERROR_internal_code;
    }
}

// Takes over the array a check handed back: a host block big enough for
// the count, of violations of the rule's part.  A bad array is refused and
// left alone.
std::vector<tag_t> rule_take_result(const DesignRule& rule, int count, tag_t* array) {
    size_t bytes = 0;
    if (count < 0) ERROR_raise("rules", __LINE__, RULE_ERR_bad_result, "a check of rule %u gave %d", rule.Tag(), count);
    bool block = array && SM_ask_block_size(array, &bytes);
    if (count > 0 && (!block || bytes < static_cast<size_t>(count) * sizeof(tag_t)))
        ERROR_raise("rules", __LINE__, RULE_ERR_bad_result, "a check of rule %u gave no host array of %d tags",
                    rule.Tag(), count);
    std::vector<tag_t> out;
    try {
        rule_check_violations(rule, count, array);
        for (int i = 0; i < count; ++i)
            if (std::find(out.begin(), out.end(), array[i]) == out.end()) out.push_back(array[i]);
    } catch (...) {
        SM_free(array);
        throw;
    }
    if (block) SM_free(array);
    return out;
}

}  // namespace

int RULE_check_rules(int count, const tag_t* rules, void* data, int* num_violations, tag_t** violations) {
    if (!num_violations || !violations) ERROR_raise("rules", __LINE__, ROUTE_ERR_no_object, "no out-parameter");
    rule_check_array(count, rules);
    *num_violations = 0;
    *violations = nullptr;
    // Every function resolves before any runs.
    std::vector<std::pair<DesignRule*, ZY_RULE_check_fn_t>> checks;
    for (int i = 0; i < count; ++i) {
        DesignRule& rule = TRX::Routing::DesignRuleRequired<DesignRule>(rules[i]);
        if (std::find(rule_checking().begin(), rule_checking().end(), rules[i]) != rule_checking().end())
            ERROR_raise("rules", __LINE__, RULE_ERR_checking, "the check of rule %u is running", rules[i]);
        DesignRuleFunction* f = rule.GetDesignRuleFunction();
        if (!f) ERROR_raise("rules", __LINE__, RULE_ERR_unresolved, "rule %u has no check function", rules[i]);
        char unresolved = 0;
        void* entry = f->Resolve(&unresolved);
        if (!entry)
            ERROR_raise("rules", __LINE__, RULE_ERR_unresolved, "the check function %s of rule %u does not resolve",
                        f->GetFunctionName(), rules[i]);
        checks.emplace_back(&rule, reinterpret_cast<ZY_RULE_check_fn_t>(entry));
    }
    std::vector<RuleCheckResult> results;
    for (auto& c : checks) {
        int n = 0;
        tag_t* array = nullptr;
        tag_t rule_tag = c.first->Tag();
        int status = 0;
        {
            RuleCheckingScope checking(rule_tag);
            status = rule_call(c.second, rule_tag, data, &n, &array);
        }
        if (status != 0) return status;
        // The check may have deleted its own rule.
        DesignRule& rule = TRX::Routing::DesignRuleRequired<DesignRule>(rule_tag);
        c.first = &rule;
        results.push_back({&rule, rule_take_result(rule, n, array)});
    }
    int now = RULE_now();
    std::vector<tag_t> all;
    for (RuleCheckResult& r : results) {
        // A later check may have deleted what an earlier one gave.
        std::vector<tag_t> live;
        for (tag_t v : r.violations)
            if (OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(v))) live.push_back(v);
        if (!OM_cast<DesignRule>(TAG_ask_pointer_of_tag(r.rule->Tag()))) continue;
        r.rule->AddViolations(static_cast<int>(live.size()), live.data());
        for (tag_t v : live) {
            auto* violation = OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(v));
            if (violation->time_stamp != now) violation->SetTimeStamp(now);
            if (std::find(all.begin(), all.end(), v) == all.end()) all.push_back(v);
        }
    }
    *violations = ROUTE__copy_out(all, num_violations);
    return 0;
}

namespace {

// The index's violations that list the object (live ones: the index is up
// to date), ascending, with their rules; null when none.
const std::vector<std::pair<tag_t, tag_t>>* rule_listing(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::OM::Object");
    RuleIndexPart& ix = rule_index(o->OwningPart());
    auto it = ix.by_object.find(object);
    return it == ix.by_object.end() ? nullptr : &it->second;
}

// The violations of the rule that list the object, ascending.
std::vector<tag_t> rule_violations_of(tag_t object, tag_t rule) {
    std::vector<tag_t> out;
    if (const auto* list = rule_listing(object))
        for (const auto& [v, r] : *list)
            if (r == rule) out.push_back(v);
    return out;
}

}  // namespace

int RULE_find_violation_by_obj_rule(tag_t object, tag_t rule, tag_t* violation) {
    TRX::Routing::DesignRuleRequired<DesignRule>(rule);
    if (!violation) ERROR_raise("rules", __LINE__, ROUTE_ERR_no_object, "no out-parameter");
    *violation = 0;
    if (const auto* list = rule_listing(object))
        for (const auto& [v, r] : *list)
            if (r == rule) {
                *violation = v;
                break;
            }
    return 0;
}

int RULE_ask_object_violations(tag_t object, int* count, tag_t** violations) {
    if (!count || !violations) ERROR_raise("rules", __LINE__, ROUTE_ERR_no_object, "no out-parameter");
    const auto* list = rule_listing(object);
    *count = 0;
    *violations = nullptr;
    if (!list || list->empty()) return 0;
    auto* out = static_cast<tag_t*>(SM_alloc(list->size() * sizeof(tag_t)));
    for (size_t i = 0; i < list->size(); ++i) out[i] = (*list)[i].first;
    *count = static_cast<int>(list->size());
    *violations = out;
    return 0;
}

int RULE_delete_vio_by_object_rule(tag_t object, tag_t rule_tag) {
    DesignRule& rule = TRX::Routing::DesignRuleRequired<DesignRule>(rule_tag);
    std::vector<tag_t> found = rule_violations_of(object, rule_tag);
    if (found.empty()) return 0;
    // The violations are of the rule's part, whose index is now up to date.
    tag_t part = rule.OwningPart();
    RuleIndexPart& ix = rule_index(part);
    rule_modify(rule, [&] {
        for (tag_t v : found) rule.violations.erase(std::remove(rule.violations.begin(), rule.violations.end(), v),
                                                    rule.violations.end());
    });
    for (tag_t v : found) {
        std::vector<tag_t> listed = OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(v))->objects;
        OM_delete_object(v);
        rule_index_remove(ix, v, listed);
    }
    rule_index_kept(part);
    return 0;
}

int RULE_create_or_update_violation(tag_t object, tag_t rule_tag, const char* short_description,
                                    const char* long_description, int count, const tag_t* objects, tag_t* violation) {
    DesignRule& rule = TRX::Routing::DesignRuleRequired<DesignRule>(rule_tag);
    if (!violation) ERROR_raise("rules", __LINE__, ROUTE_ERR_no_object, "no out-parameter");
    std::vector<tag_t> listed;
    if (object) listed.push_back(object);
    std::vector<tag_t> given = rule_checked_objects(rule.OwningPart(), count, objects);
    for (tag_t t : given)
        if (t != object) listed.push_back(t);
    rule_checked_objects(rule.OwningPart(), static_cast<int>(listed.size()), listed.data());
    tag_t found = 0;
    if (object) RULE_find_violation_by_obj_rule(object, rule_tag, &found);
    if (!found) {
        *violation = TRX::Routing::DesignRuleViolationFactory::Object(rule_tag, short_description, long_description,
                                                                      static_cast<unsigned>(listed.size()),
                                                                      listed.data(), RULE_now())
                         ->Tag();
        return 0;
    }
    auto* v = OM_cast<DesignRuleViolation>(TAG_ask_pointer_of_tag(found));
    v->SetShortDescription(short_description);
    v->SetLongDescription(long_description);
    v->RemoveAllObjects();
    v->AddObjects(static_cast<int>(listed.size()), listed.data());
    v->SetTimeStamp(RULE_now());
    *violation = found;
    return 0;
}

// --- Storage ------------------------------------------------------------------------

namespace {

constexpr int32_t rule_store_version = 1;

void rule_check_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("rules", __LINE__, 641012, "malformed design-rule object");
    if (v > rule_store_version) throw PART_STORE::Refused{641014};
}

void rule_put_refs(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    std::vector<tag_t> live;
    for (tag_t t : tags)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    out.PutI32(static_cast<int32_t>(live.size()));
    for (tag_t t : live) out.PutRef(t);
}
std::vector<uint64_t> rule_get_refs(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0) ERROR_raise("rules", __LINE__, 641012, "malformed design-rule object");
    std::vector<uint64_t> pids;
    for (int32_t i = 0; i < n; ++i) pids.push_back(in.GetRef());
    return pids;
}
std::vector<tag_t> rule_resolve_refs(std::vector<uint64_t>& pids, const PART_STORE::PidMap& map) {
    std::vector<tag_t> tags;
    for (uint64_t p : pids)
        if (tag_t t = map.TagOf(p)) tags.push_back(t);
    pids.clear();
    return tags;
}

void rule_write_function(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const DesignRuleFunction&>(o);
    out.PutI32(rule_store_version);
    out.PutString(f.function_name);
    out.PutString(f.library);
}
std::unique_ptr<TRX::OM::Object> rule_read_function(PART_STORE::Reader& in) {
    std::unique_ptr<DesignRuleFunction> f(new DesignRuleFunction);
    rule_check_version(in);
    f->function_name = in.GetString();
    f->library = in.GetString();
    return f;
}

void rule_write_rule(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const DesignRule&>(o);
    out.PutI32(rule_store_version);
    out.PutString(r.name);
    out.PutString(r.description);
    out.PutString(r.application);
    out.PutRef(r.function);
    rule_put_refs(out, r.violations);
}
std::unique_ptr<TRX::OM::Object> rule_read_rule(PART_STORE::Reader& in) {
    std::unique_ptr<DesignRule> r(new DesignRule);
    rule_check_version(in);
    r->name = in.GetString();
    r->description = in.GetString();
    r->application = in.GetString();
    r->function_pid = in.GetRef();
    r->violation_pids = rule_get_refs(in);
    return r;
}
void rule_resolve_rule(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& r = static_cast<DesignRule&>(o);
    r.function = pids.TagOf(r.function_pid);
    r.function_pid = 0;
    r.violations = rule_resolve_refs(r.violation_pids, pids);
}

void rule_write_violation(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& v = static_cast<const DesignRuleViolation&>(o);
    out.PutI32(rule_store_version);
    out.PutRef(v.rule);
    out.PutString(v.short_description);
    out.PutString(v.long_description);
    rule_put_refs(out, v.objects);
    out.PutRef(v.override_tag);
    out.PutI32(v.time_stamp);
}
std::unique_ptr<TRX::OM::Object> rule_read_violation(PART_STORE::Reader& in) {
    std::unique_ptr<DesignRuleViolation> v(new DesignRuleViolation);
    rule_check_version(in);
    v->rule_pid = in.GetRef();
    v->short_description = in.GetString();
    v->long_description = in.GetString();
    v->object_pids = rule_get_refs(in);
    v->override_pid = in.GetRef();
    v->time_stamp = in.GetI32();
    return v;
}
void rule_resolve_violation(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& v = static_cast<DesignRuleViolation&>(o);
    v.rule = pids.TagOf(v.rule_pid);
    v.override_tag = pids.TagOf(v.override_pid);
    v.rule_pid = v.override_pid = 0;
    v.objects = rule_resolve_refs(v.object_pids, pids);
}

void rule_write_override(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& v = static_cast<const DesignRuleOverride&>(o);
    out.PutI32(rule_store_version);
    out.PutString(v.user.ToUtf8());
    out.PutString(v.reason.ToUtf8());
    out.PutI32(v.time_stamp);
}
std::unique_ptr<TRX::OM::Object> rule_read_override(PART_STORE::Reader& in) {
    std::unique_ptr<DesignRuleOverride> v(new DesignRuleOverride);
    rule_check_version(in);
    v->user = TRX::UString::FromUtf8(in.GetString().c_str());
    v->reason = TRX::UString::FromUtf8(in.GetString().c_str());
    v->time_stamp = in.GetI32();
    return v;
}

const bool rule_registered = [] {
    PART_STORE::RegisterClass("DesignRuleFunction", rule_write_function, rule_read_function);
    PART_STORE::RegisterClass("DesignRule", rule_write_rule, rule_read_rule, rule_resolve_rule);
    PART_STORE::RegisterClass("DesignRuleViolation", rule_write_violation, rule_read_violation,
                              rule_resolve_violation);
    PART_STORE::RegisterClass("DesignRuleOverride", rule_write_override, rule_read_override);
    return true;
}();

}  // namespace

// --- Test control ------------------------------------------------------------------

void HOST_TEST_set_rule_clock(long seconds) { rule_state().clock = seconds; }
void HOST_TEST_register_rule_function(const char* name, ZY_RULE_check_fn_t function) {
    RULE_register_function(name, function);
}

tag_t RULE_ask_checking_rule() { return rule_checking().empty() ? 0 : rule_checking().back(); }
