// The knowledge model of a part: what the user made (dynamic and child
// rules, adoptions, the enabled flag) kept in one host object of the part,
// so that undo marks roll it back and part files keep it; and the instance
// manager built from it, whose instances and cached values are never
// stored.  The KBL_* entry points that change or ask the model are here.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kbl/engine.h"
#include "host/kbl/kbl_internal.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/update/update.h"

namespace TRX {
// The user's part of a knowledge model: one object per part that has a model.
class KBL_model : public OM::Object {
    TRX_OM_CLASS(KBL_model, OM::Object)
public:
    uint64_t generation = 0;  // a new value with each change (never stored)
    bool enabled = true;      // host classes of model objects
    std::vector<KBL::DynRule> rules;
};
}  // namespace TRX

using TRX::IM::Instance;
using TRX::IM::InstanceManager;
using TRX::KBL_model;

namespace {

uint64_t next_generation() {
    static uint64_t g = 0;
    return ++g;
}

std::map<tag_t, std::unique_ptr<InstanceManager>>& managers() {
    static auto& m = *new std::map<tag_t, std::unique_ptr<InstanceManager>>;
    return m;
}

void model_reset() { managers().clear(); }
const HOST_reset_registration model_registration{{"knowledge models", HOST_RESET_service, nullptr, model_reset}};

// --- Part files ---------------------------------------------------------------------------
constexpr int32_t kModelPayloadVersion = 1;

void write_model(const TRX::OM::Object& object, PART_STORE::Writer& out) {
    const auto& m = static_cast<const KBL_model&>(object);
    out.PutI32(kModelPayloadVersion);
    out.PutBool(m.enabled);
    out.PutI32(static_cast<int32_t>(m.rules.size()));
    for (const KBL::DynRule& r : m.rules) {
        out.PutString(r.chain);
        out.PutString(r.name);
        out.PutString(r.type);
        out.PutString(r.formula);
        out.PutString(r.fifth);
        out.PutI32(static_cast<int32_t>(r.params.size()));
        for (const auto& p : r.params) {
            out.PutString(p.first);
            out.PutString(p.second);
        }
        out.PutRef(r.object);
        out.PutBool(r.drive);
    }
}

std::unique_ptr<TRX::OM::Object> read_model(PART_STORE::Reader& in) {
    auto m = std::make_unique<KBL_model>();
    if (in.GetI32() != kModelPayloadVersion)
        ERROR_raise("kbl", __LINE__, KBL_ERR_class_file, "a knowledge model of another version");
    m->enabled = in.GetBool();
    int n = in.GetI32();
    if (n < 0) ERROR_raise("kbl", __LINE__, KBL_ERR_class_file, "a knowledge model with %d rules", n);
    for (int k = 0; k < n; ++k) {
        KBL::DynRule r;
        r.chain = in.GetString();
        r.name = in.GetString();
        r.type = in.GetString();
        r.formula = in.GetString();
        r.fifth = in.GetString();
        int np = in.GetI32();
        if (np < 0) ERROR_raise("kbl", __LINE__, KBL_ERR_class_file, "a rule with %d parameters", np);
        for (int j = 0; j < np; ++j) {
            std::string a = in.GetString();
            r.params.emplace_back(a, in.GetString());
        }
        r.object_pid = in.GetRef();
        r.drive = in.GetBool();
        m->rules.push_back(std::move(r));
    }
    m->generation = next_generation();
    return m;
}

void resolve_model(TRX::OM::Object& object, const PART_STORE::PidMap& pids) {
    auto& m = static_cast<KBL_model&>(object);
    for (KBL::DynRule& r : m.rules) r.object = r.object_pid ? pids.TagOf(r.object_pid) : 0;
}

struct Registrar {
    Registrar() { PART_STORE::RegisterClass("KBL_model", write_model, read_model, resolve_model); }
} registrar;

// --- Helpers ---------------------------------------------------------------------------------

std::string str(const TEXT_s* t) { return t ? TEXT_ask_utf8(t) : ""; }

KBL_model* model_object(tag_t part) {
    return OM_find_in_part<KBL_model>(part, [](const KBL_model&) { return true; });
}

KBL_model& model_of(InstanceManager* m) {
    KBL_model* model = model_object(m->part);
    if (!model) KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    return *model;
}

InstanceManager& model_need(InstanceManager* m) {
    if (!m) KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    bool known = false;
    for (auto& e : managers()) known |= e.second.get() == m;
    if (!known) KBL::fail(KBL_ERR_bad_handle, "not an instance manager");
    // Brought up to date (an undo, a reload of the classes); a manager whose
    // part closed or lost its model is gone.
    if (IM_ask_im(TAG_ask_pointer_of_tag(m->part)) != m)
        KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    return *m;
}

// Changes the stored model (noted for undo) and tells the manager it is up to date.
void model_change(InstanceManager& m, const std::function<void(KBL_model&)>& fn) {
    KBL_model& model = model_of(&m);
    OM_note_modify(&model);
    fn(model);
    model.generation = next_generation();
    m.seen_generation = model.generation;
}

// Runs an entry point's work: 0, or the code of what it raised (with its message noted).
int guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("kbl", __LINE__, "%s: %s\n", what, e.what());
        return e.askCode();
    }
}

std::string normal_chain(InstanceManager& m, const std::string& chain) {
    Instance* i = m.resolve_chain(chain.empty() ? "Root:" : chain, true);
    if (!i) KBL::fail(KBL_ERR_unknown_chain, "no instance %s", chain.c_str());
    return i->NameChain();
}

Instance* model_instance_of(InstanceManager& m, const TEXT_s* chain) {
    std::string c = str(chain);
    Instance* i = m.resolve_chain(c.empty() ? "Root:" : c, true);
    if (!i) KBL::fail(KBL_ERR_unknown_chain, "no instance %s", c.c_str());
    return i;
}

// "Root:wheel:diameter" -> the instance and the rule name.
Instance* rule_target(InstanceManager& m, const std::string& text, std::string* rule) {
    std::string t = text;
    while (!t.empty() && t.back() == ':') t.pop_back();
    size_t colon = t.rfind(':');
    if (colon == std::string::npos) {
        *rule = t;
        return m.root.get();
    }
    *rule = t.substr(colon + 1);
    Instance* i = m.resolve_chain(t.substr(0, colon + 1), false);
    if (!i) KBL::fail(KBL_ERR_unknown_chain, "no instance %s", t.substr(0, colon + 1).c_str());
    return i;
}

bool under(const std::string& chain, const std::string& prefix) {
    return chain.size() >= prefix.size() && chain.compare(0, prefix.size(), prefix) == 0;
}

// Removes the dynamic rules of `rules` that `drop` picks, with the rules of
// the instances below a dropped child rule.
void drop_rules(std::vector<KBL::DynRule>& rules, const std::function<bool(const KBL::DynRule&)>& drop) {
    std::vector<std::string> gone;
    for (const KBL::DynRule& r : rules)
        if (drop(r)) gone.push_back(r.chain + r.name + ":");
    rules.erase(std::remove_if(rules.begin(), rules.end(),
                               [&](const KBL::DynRule& r) {
                                   if (drop(r)) return true;
                                   for (const std::string& g : gone)
                                       if (under(r.chain, g)) return true;
                                   return false;
                               }),
                rules.end());
}

void apply_rules(InstanceManager& m, std::vector<KBL::DynRule> rules) {
    model_change(m, [&](KBL_model& model) { model.rules = rules; });
    m.rebuild(rules);
}

TEXT_s* text_of(const std::string& s) { return TEXT_create_string(s.c_str()); }

int add_rule(InstanceManager& m, KBL::DynRule d) {
    return guarded("knowledge rule", [&] {
        KBL::check_not_evaluating();
        d.chain = normal_chain(m, d.chain);
        if (!KBL::is_identifier(d.name)) KBL::fail(KBL_ERR_bad_name, "invalid rule name '%s'", d.name.c_str());
        Instance* inst = m.resolve_chain(d.chain, false);
        std::string lt = KBL::lower(d.type);
        bool child = lt.find("child") != std::string::npos;
        const iRule_s* existing = KBL::data(inst).cls->find(d.name);
        if (existing && !child && !existing->syn.child &&
            !(existing->syn.qualifiers & (KBL::Q_modifiable | KBL::Q_parameter)))
            KBL::fail(KBL_ERR_not_modifiable, "%s%s cannot be modified", d.chain.c_str(), d.name.c_str());
        if (child) {
            if (existing || KBL::data(inst).children.count(d.name))
                if (!m.dynamic_rule(d.chain, d.name))
                    KBL::fail(KBL_ERR_rule_exists, "%s has a rule %s already", d.chain.c_str(), d.name.c_str());
            KBL::find_class(KBL::make_dynamic_rule(d)->syn.child_class);  // parses; the class must exist
        }
        m.add_dynamic(d);
        model_change(m, [&](KBL_model& model) {
            for (KBL::DynRule& r : model.rules)
                if (r.chain == d.chain && r.name == d.name) {
                    r = d;
                    return;
                }
            model.rules.push_back(d);
        });
    });
}

}  // namespace

// --- The manager ---------------------------------------------------------------------------

InstanceManager* IM_ask_im(TRX::OM::Object* part) {
    if (!part || !OM_cast<TRX::Part>(part)) return nullptr;
    tag_t tag = part->Tag();
    KBL_model* model = model_object(tag);
    auto& all = managers();
    auto it = all.find(tag);
    if (!model) {
        if (it != all.end() && KBL::evaluating == 0) all.erase(it);
        return nullptr;
    }
    if (it == all.end()) it = all.emplace(tag, std::make_unique<InstanceManager>(tag)).first;
    InstanceManager& m = *it->second;
    // While a rule is computed the tree in use stays (an undo inside a
    // library function is taken up once the evaluation ends).
    if (m.root && KBL::evaluating > 0) return &m;
    if (!m.root || m.seen_generation != model->generation || m.seen_library != KBL::library_generation()) {
        m.rebuild(model->rules);
        m.seen_generation = model->generation;
    }
    return &m;
}

int KBL_init_part(int, tag_t part, int* code) {
    if (code) *code = 0;
    TRX::OM::Object* p = TAG_ask_pointer_of_tag(part);
    if (!p || !OM_cast<TRX::Part>(p)) return 1;
    if (model_object(part)) {
        if (code) *code = KBL_ERR_model_exists;
        return 0;
    }
    try {
        KBL::find_class("Root");
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("kbl", __LINE__, "the root class: %s\n", e.what());
        return e.askCode() == KBL_ERR_syntax ? 3 : 2;
    }
    KBL_model* m = OM_create<KBL_model>(part);
    m->generation = next_generation();
    return 0;
}

bool KBL_is_kernel_available() { return true; }

Instance* KBL_ask_part_from_name_chain(InstanceManager* manager, const TEXT_s* chain) {
    return model_need(manager).resolve_chain(str(chain), false);
}
Instance* KBL_ask_part_from_name_chain_tol(InstanceManager* manager, const TEXT_s* chain) {
    return model_need(manager).resolve_chain(str(chain), true);
}

TEXT_s* KBL_ask_instance_class(InstanceManager* manager, const TEXT_s* chain) {
    Instance* i = model_need(manager).resolve_chain(str(chain), true);
    return i ? text_of(i->ClassName()) : nullptr;
}

// --- Rules: creation and deletion ----------------------------------------------------------

int KBL_create_dynamic_rule(InstanceManager* manager, const TEXT_s* chain, const TEXT_s* name, const TEXT_s* type,
                            const TEXT_s* formula, const TEXT_s* fifth) {
    if (!manager) return KBL_ERR_no_model;
    int code = guarded("KBL_create_dynamic_rule", [&] { model_need(manager); });
    if (code) return code;
    KBL::DynRule d;
    d.chain = str(chain);
    d.name = str(name);
    d.type = str(type);
    d.formula = str(formula);
    d.fifth = str(fifth);
    return add_rule(*manager, d);
}

int KBL_create_child_rule(tag_t part, const TEXT_s* chain, const TEXT_s* name, const TEXT_s* class_name, int n,
                          TEXT_s* const* names, TEXT_s* const* formulas, TEXT_s** result) {
    if (result) *result = nullptr;
    InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(part ? part : CONTEXT_ask_work_part()));
    if (!m) return KBL_ERR_no_model;
    if (n < 0 || (n > 0 && (!names || !formulas))) return KBL_ERR_type;
    KBL::DynRule d;
    d.chain = str(chain);
    d.name = str(name);
    d.type = "Child";
    d.formula = str(class_name);
    for (int k = 0; k < n; ++k) d.params.emplace_back(str(names[k]), str(formulas[k]));
    int code = add_rule(*m, d);
    if (code == 0 && result) {
        std::string c = normal_chain(*m, d.chain.empty() ? "Root:" : d.chain) + d.name + ":";
        *result = text_of(c);
    }
    return code;
}

int KBL_delete_class_rule(InstanceManager* manager, const TEXT_s* class_name, const TEXT_s* rule) {
    return guarded("KBL_delete_class_rule", [&] {
        KBL::check_not_evaluating();
        InstanceManager& m = model_need(manager);
        std::string cls = str(class_name), name = str(rule);
        KBL::find_class(cls);
        std::vector<KBL::DynRule> rules = model_of(&m).rules;
        size_t before = rules.size();
        drop_rules(rules, [&](const KBL::DynRule& r) {
            if (r.name != name) return false;
            Instance* i = m.resolve_chain(r.chain, false);
            return i && i->ClassName() == cls;
        });
        if (rules.size() == before)
            KBL::fail(KBL_ERR_unknown_rule, "no instance of %s has a dynamic rule %s", cls.c_str(), name.c_str());
        apply_rules(m, rules);
    });
}

int KBL_delete_instance_rule(InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule) {
    return guarded("KBL_delete_instance_rule", [&] {
        KBL::check_not_evaluating();
        InstanceManager& m = model_need(manager);
        std::string c = normal_chain(m, str(chain)), name = str(rule);
        std::vector<KBL::DynRule> rules = model_of(&m).rules;
        size_t before = rules.size();
        drop_rules(rules, [&](const KBL::DynRule& r) { return r.chain == c && r.name == name; });
        if (rules.size() == before) KBL::fail(KBL_ERR_unknown_rule, "%s has no dynamic rule %s", c.c_str(), name.c_str());
        apply_rules(m, rules);
    });
}

int KBL_qv_delete_rule(InstanceManager* manager, const TEXT_s* child_chain, const TEXT_s*, const TEXT_s* rule, int,
                       bool) {
    std::string c = str(child_chain), name = str(rule);
    std::string suffix = name + ":";
    if (c.size() <= suffix.size() || c.compare(c.size() - suffix.size(), suffix.size(), suffix) != 0)
        return KBL_ERR_unknown_chain;
    TEXT_s* parent = text_of(c.substr(0, c.size() - suffix.size()));
    int code = KBL_delete_instance_rule(manager, parent, rule);
    TEXT_free(parent);
    return code;
}

int KBL_remove_all_rules(InstanceManager* manager) {
    return guarded("KBL_remove_all_rules", [&] {
        KBL::check_not_evaluating();
        InstanceManager& m = model_need(manager);
        std::vector<KBL::DynRule> rules = model_of(&m).rules;
        drop_rules(rules, [](const KBL::DynRule& r) { return r.object == 0; });
        apply_rules(m, rules);
    });
}

int KBL_revert(const TEXT_lines_s* chains, const TEXT_lines_s*) {
    return guarded("KBL_revert", [&] {
        KBL::check_not_evaluating();
        InstanceManager* mp = IM_ask_im(TAG_ask_pointer_of_tag(CONTEXT_ask_work_part()));
        InstanceManager& m = model_need(mp);
        std::vector<std::string> which;
        for (int k = 0; chains && k < chains->count; ++k) which.push_back(normal_chain(m, str(chains->lines[k])));
        std::vector<KBL::DynRule> rules = model_of(&m).rules;
        drop_rules(rules, [&](const KBL::DynRule& r) {
            if (r.object) return false;  // adoptions stay
            if (which.empty()) return true;
            return std::find(which.begin(), which.end(), r.chain) != which.end();
        });
        KBL::reload_classes();
        apply_rules(m, rules);
    });
}

int KBL_revert_all(bool) {
    if (int code = guarded("KBL_revert_all", KBL::check_not_evaluating)) return code;
    KBL::reload_classes();
    return 0;
}

// --- Evaluation ---------------------------------------------------------------------------

int KBL_evaluate_rule_to_value(InstanceManager* manager, const TEXT_s* chain, Value** value) {
    if (!value) return KBL_ERR_type;
    *value = nullptr;
    return guarded("KBL_evaluate_rule_to_value", [&] {
        InstanceManager& m = model_need(manager);
        std::string rule;
        Instance* i = rule_target(m, str(chain), &rule);
        KBL::Val v = m.rule_value(i, rule);
        auto* r = static_cast<Value*>(SM_alloc(sizeof(Value)));
        try {
            KBL::to_record(v, r);
        } catch (...) {
            SM_free(r);
            throw;
        }
        *value = KBL_value_adopt_record(r);
    });
}

int KBL_evaluate_rule(InstanceManager* manager, const TEXT_s* chain, TEXT_s** text) {
    if (!text) return KBL_ERR_type;
    *text = nullptr;
    return guarded("KBL_evaluate_rule", [&] {
        InstanceManager& m = model_need(manager);
        std::string rule;
        Instance* i = rule_target(m, str(chain), &rule);
        *text = text_of(KBL::val_text(m.rule_value(i, rule)));
    });
}

// --- The rule manager's update ------------------------------------------------------------

namespace {
// The expression a dynamic rule drives at the update, or 0: a rule of the
// root named after an expression of the part, or an override of a
// modifiable size rule of an adopted object that its rules drive.
tag_t driven_expression(InstanceManager& m, const KBL::DynRule& r) {
    if (KBL::lower(r.type).find("child") != std::string::npos) return 0;
    Instance* inst = m.resolve_chain(r.chain, false);
    if (!inst) return 0;
    if (inst == m.root.get() && m.is_exp_slot(r.name)) return EXP::find(m.part, r.name);
    if (!inst->ExternalObject()) return 0;
    const iRule_s* own = KBL::data(inst).made_by;
    if (!own || !own->drive) return 0;
    const iRule_s* cls = KBL::data(inst).cls->find(r.name);
    if (!cls || cls->drive_size < 0 || !(cls->syn.qualifiers & KBL::Q_modifiable)) return 0;
    FEAT_record* f = zy_ask_feature_of_eid(inst->ExternalObject());
    if (!f || static_cast<size_t>(cls->drive_size) >= f->sizes.size()) return 0;
    return f->sizes[cls->drive_size];
}

// Drives the model objects and expressions of one model: returns whether anything changed.
bool drive(InstanceManager& m) {
    bool changed = false;
    std::vector<KBL::DynRule> rules = model_of(&m).rules;
    for (const KBL::DynRule& r : rules) {
        tag_t exp = driven_expression(m, r);
        if (!exp) continue;
        KBL::Val v = m.rule_value(m.resolve_chain(r.chain, false), r.name);
        if (v.kind != KBL_KIND_integer && v.kind != KBL_KIND_number)
            KBL::fail(KBL_ERR_drive_failed, "%s%s drives a number, not %s", r.chain.c_str(), r.name.c_str(),
                      KBL::kind_name(v.kind));
        double d = v.kind == KBL_KIND_integer ? static_cast<double>(v.i) : v.d;
        if (EXP::ask_value(exp) == d) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        EXP::edit(exp, buf);
        changed = true;
    }
    return changed;
}
}  // namespace

void JAX_RULE_MANAGER_do_lx_update(int, int, int* status) {
    int code = guarded("the rule manager's update", [&] {
        bool changed = false;
        std::vector<tag_t> parts;
        for (auto& e : managers()) parts.push_back(e.first);
        for (tag_t p : parts) {
            InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(p));
            if (m) changed |= drive(*m);
        }
        if (changed) UPDATE_do_update();
    });
    if (status) *status = code;
}

int KBL_driving_rule_count(tag_t part) {
    InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(part));
    if (!m) return 0;
    int n = 0;
    for (const KBL::DynRule& r : model_of(m).rules) n += driven_expression(*m, r) != 0;
    return n;
}

void KBL_invalidate_part(tag_t part) {
    InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(part));
    if (m) m->clear_caches();
}

// --- Inquiry ----------------------------------------------------------------------------------

namespace {
const iRule_s* model_live(const iRule_s* rule) {
    if (!KBL_rule_is_live(rule)) KBL::fail(KBL_ERR_bad_handle, "not a live rule");
    return rule;
}
}  // namespace

bool KBL_is_child_rule(const iRule_s* r) { return model_live(r)->syn.child && !r->syn.child_list; }
bool KBL_is_child_list_rule(const iRule_s* r) { return model_live(r)->syn.child_list; }
bool KBL_is_parameter_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_parameter; }
bool KBL_is_canonical_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_canonical; }
bool KBL_is_modifiable_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_modifiable; }
bool KBL_is_cached_rule(const iRule_s* r) {
    return !(model_live(r)->syn.qualifiers & KBL::Q_uncached) && !(r->syn.qualifiers & KBL::Q_method);
}
bool KBL_is_uncached_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_uncached; }
bool KBL_is_lookup_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_lookup; }
bool KBL_is_hidden_rule(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_hidden; }
bool KBL_is_method(const iRule_s* r) { return model_live(r)->syn.qualifiers & KBL::Q_method; }
bool KBL_is_dynamic(const iRule_s* r) { return model_live(r)->dynamic; }
TEXT_s* KBL_ask_rule_name(const iRule_s* r) { return text_of(model_live(r)->syn.name); }
TEXT_s* KBL_ask_rule_type(const iRule_s* r) { return text_of(model_live(r)->syn.type); }
TEXT_s* KBL_ask_default_formula(const iRule_s* r) { return text_of(model_live(r)->syn.formula); }

iRule_s* KBL_ask_rule_of_instance(InstanceManager* manager, const TEXT_s* chain, const TEXT_s* name) {
    InstanceManager& m = model_need(manager);
    return const_cast<iRule_s*>(m.find_rule(model_instance_of(m, chain), str(name)));
}

iRule_s* KBL_ask_rule_of_name(InstanceManager* manager, const TEXT_s* owner, const TEXT_s* name) {
    InstanceManager& m = model_need(manager);
    std::string o = str(owner);
    if (!o.empty() && o.back() == ':') return const_cast<iRule_s*>(m.find_rule(model_instance_of(m, owner), str(name)));
    return const_cast<iRule_s*>(KBL::find_class(o).find(str(name)));
}

TEXT_s* KBL_ask_param_formula(InstanceManager* manager, const TEXT_s* owner, const TEXT_s* name) {
    const iRule_s* r = KBL_ask_rule_of_name(manager, owner, name);
    if (!r || !(r->syn.qualifiers & KBL::Q_parameter)) return nullptr;
    return text_of(r->syn.formula);
}

bool KBL_is_local(InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule) {
    InstanceManager& m = model_need(manager);
    return m.dynamic_rule(model_instance_of(m, chain)->NameChain(), str(rule)) != nullptr;
}

bool KBL_is_child_list_instance(InstanceManager* manager, const TEXT_s* chain) {
    InstanceManager& m = model_need(manager);
    return KBL::data(model_instance_of(m, chain)).index > 0;
}

bool KBL_is_rule_in_class(InstanceManager* manager, const TEXT_s* class_name, const TEXT_s* rule) {
    model_need(manager);
    return KBL::find_class(str(class_name)).find(str(rule)) != nullptr;
}

bool KBL_is_rule_computed(InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule) {
    InstanceManager& m = model_need(manager);
    const auto& slots = KBL::data(model_instance_of(m, chain)).slots;
    auto it = slots.find(str(rule));
    return it != slots.end() && it->second.valid;
}

void KBL_ask_all_classes(InstanceManager* manager, int selector, TEXT_lines_s* lines) {
    model_need(manager);
    if (selector < 0 || selector > 2) selector = 2;
    for (const std::string& n : KBL::class_names(selector)) TEXT_add_line(lines, n.c_str());
}

void KBL_ask_component_classes(InstanceManager* manager, const TEXT_s* class_name, TEXT_lines_s* lines) {
    model_need(manager);
    for (const KBL::ClassDef* c : KBL::find_class(str(class_name)).lineage) TEXT_add_line(lines, c->name.c_str());
}

namespace {
TEXT_lines_s* new_lines() {
    auto* l = static_cast<TEXT_lines_s*>(SM_alloc(sizeof(TEXT_lines_s)));
    l->count = 0;
    l->lines = nullptr;
    return l;
}
const KBL::ClassDef& owner_class(InstanceManager& m, const TEXT_s* owner) {
    std::string o = str(owner);
    if (!o.empty() && o.back() == ':') return *KBL::data(model_instance_of(m, owner)).cls;
    return KBL::find_class(o);
}
}  // namespace

TEXT_lines_s* KBL_ask_parameters(InstanceManager* manager, const TEXT_s* owner) {
    InstanceManager& m = model_need(manager);
    const KBL::ClassDef& cls = owner_class(m, owner);
    std::vector<std::string> names;
    for (const KBL::ClassDef* c : cls.lineage)
        for (const auto& r : c->rules)
            if ((r->syn.qualifiers & KBL::Q_parameter) &&
                std::find(names.begin(), names.end(), r->syn.name) == names.end())
                names.push_back(r->syn.name);
    TEXT_lines_s* l = new_lines();
    for (const std::string& n : names) TEXT_add_line(l, n.c_str());
    return l;
}

TEXT_s** KBL_ask_rule_types(int* count) {
    const auto& names = KBL::rule_type_names();
    auto** a = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * names.size()));
    for (size_t k = 0; k < names.size(); ++k) a[k] = text_of(names[k]);
    *count = static_cast<int>(names.size());
    return a;
}

int KBL_ask_rules_of_class(InstanceManager* manager, const TEXT_s* class_name, int* count, iRule_s*** rules) {
    *count = 0;
    *rules = nullptr;
    return guarded("KBL_ask_rules_of_class", [&] {
        model_need(manager);
        const KBL::ClassDef& cls = KBL::find_class(str(class_name));
        if (cls.all_rules.empty()) {
            std::vector<std::string> seen;
            for (const KBL::ClassDef* c : cls.lineage)
                for (const auto& r : c->rules)
                    if (std::find(seen.begin(), seen.end(), r->syn.name) == seen.end()) {
                        seen.push_back(r->syn.name);
                        cls.all_rules.push_back(r.get());
                    }
        }
        *count = static_cast<int>(cls.all_rules.size());
        *rules = cls.all_rules.empty() ? nullptr : cls.all_rules.data();
    });
}

TEXT_lines_s* KBL_ask_dynamic_rules(InstanceManager* manager, const TEXT_s* chain) {
    InstanceManager& m = model_need(manager);
    Instance* i = model_instance_of(m, chain);
    TEXT_lines_s* l = new_lines();
    for (const auto& o : m.order)
        if (o.first == i->NameChain()) TEXT_add_line(l, o.second.c_str());
    if (i == m.root.get())
        for (tag_t e : EXP::ask_exps(m.part)) {
            const std::string& n = EXP::checked(e).name;
            if (!m.dynamic_rule("Root:", n)) TEXT_add_line(l, n.c_str());
        }
    return l;
}

Instance* KBL_ask_instance_of_token(InstanceManager* manager, DFK_token_t token) {
    InstanceManager& m = model_need(manager);
    const char* s = DFK_ask_string(token);
    if (!s) return nullptr;
    return KBL::lower(s) == "root" ? m.root.get() : m.resolve_chain(s, true);
}

bool EXP_lx_is_exp_slot(const Instance* root, DFK_token_t token, void*, void*) {
    if (!KBL_instance_is_live(root) || root->Parent()) return false;
    const char* s = DFK_ask_string(token);
    return s && root->Manager()->is_exp_slot(s);
}

x_DList* KBL_ask_list_of_instance(InstanceManager* manager, const TEXT_s* chain) {
    InstanceManager& m = model_need(manager);
    Instance* i = m.resolve_chain(str(chain), true);
    if (!i) return nullptr;
    static const auto& children = *new KBL::NodeP(KBL::parse_formula("children", "children"));
    KBL::Val v = KBL::eval_in(m, *children, i, 0);
    Value r;
    KBL::to_record(v, &r);
    return r.u.list;
}

// --- Model objects ------------------------------------------------------------------------------

namespace {
std::map<TRX::OM::ClassId, std::string>& kbe_class_names() {
    static auto* names = new std::map<TRX::OM::ClassId, std::string>;  // registered once, at load
    return *names;
}
}  // namespace

void KLINK_register_kbe_class_name(TRX::OM::ClassId cls, const char* name) { kbe_class_names()[cls] = name ? name : ""; }

const char* KLINK_ask_kbe_class_name_of_qv_object(const TRX::OM::Object* object) {
    if (!object) return nullptr;
    const char* best = nullptr;
    TRX::OM::ClassId best_class{};
    for (const auto& kv : kbe_class_names())
        if (TRX::OM::IsSubClass(object->GetClassId(), kv.first) &&
            (!best || TRX::OM::IsSubClass(kv.first, best_class))) {
            best = kv.second.c_str();
            best_class = kv.first;
        }
    return best;
}

Instance* KLINK_ask_object_instance(const TRX::OM::Object* object) {
    if (!object) return nullptr;
    tag_t tag = KBL::adoption_object(object->Tag());
    if (!tag) return nullptr;
    InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(object->OwningPart()));
    if (!m) return nullptr;
    for (const KBL::DynRule& r : model_of(m).rules)
        if (r.object == tag) {
            Instance* parent = m->resolve_chain(r.chain, false);
            return parent ? m->child(parent, r.name) : nullptr;
        }
    return nullptr;
}

TRX::OM::Object* KLINK_ask_external_qv_object(const Instance* instance) {
    if (!KBL_instance_is_live(instance)) KBL::fail(KBL_ERR_bad_handle, "not a live instance");
    return instance->ExternalObject() ? TAG_ask_pointer_of_tag(instance->ExternalObject()) : nullptr;
}

int KLINK_ui_adopt_objects(int n, TRX::OM::Object* const* objects, const char* chain, bool flag) {
    if (n < 0 || (n > 0 && !objects)) return KBL_ERR_type;
    for (int k = 0; k < n; ++k) {
        TRX::OM::Object* o = objects[k];
        tag_t f = o ? KBL::adoption_object(o->Tag()) : 0;
        if (!f) return KBL_ERR_not_adoptable;
        InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(o->OwningPart()));
        if (!m) return KBL_ERR_no_model;
        if (KLINK_ask_object_instance(o)) continue;
        KBL::DynRule d;
        d.chain = chain ? chain : "Root:";
        d.name = KBL::adoption_name(f);
        d.type = "Child";
        d.formula = KBL::host_class_of(f);
        d.object = f;
        d.drive = flag;
        int code = add_rule(*m, d);
        if (code) return code;
    }
    return 0;
}

void KLINK_ask_reference_object_rule_text(const TRX::OM::Object* object, int* count, char*** texts) {
    *count = 0;
    *texts = nullptr;
    if (!object) return;
    std::string text;
    if (const auto* e = OM_cast<TRX::EXP_expression>(object)) {
        if (IM_ask_im(TAG_ask_pointer_of_tag(object->OwningPart()))) text = "Root:" + e->name;
    } else if (Instance* i = KLINK_ask_object_instance(object)) {
        text = i->NameChain();
    }
    if (text.empty()) return;
    *texts = static_cast<char**>(SM_alloc(sizeof(char*)));
    (*texts)[0] = SM_string_copy(text.c_str());
    *count = 1;
}

Value* KBL_object_value(TRX::OM::Object* object) {
    if (!object) return nullptr;
    tag_t f = KBL::adoption_object(object->Tag());
    if (!f) return nullptr;
    InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(object->OwningPart()));
    if (!m) KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    Instance* i = KLINK_ask_object_instance(object);
    if (!i) i = m->detached_instance(f);
    if (!i) return nullptr;
    Value* v = KBL_value_make(KBL_KIND_instance, &i);
    v->type = KBL_KIND_tag;
    return v;
}

bool KBL_ask_kz_classes_enabled(TRX::OM::Object* part) {
    KBL_model* m = part ? model_object(part->Tag()) : nullptr;
    if (!m) KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    return m->enabled;
}

bool KBL_set_kz_classes_enabled(TRX::OM::Object* part, bool flag) {
    KBL_model* m = part ? model_object(part->Tag()) : nullptr;
    if (!m) KBL::fail(KBL_ERR_no_model, "the part has no knowledge model");
    bool was = m->enabled;
    if (was != flag) {
        OM_note_modify(m);
        m->enabled = flag;
    }
    return was;
}

// --- Class directories ----------------------------------------------------------------------

int KBL_ask_user_class_dir(int* count, char*** directories) {
    const auto& dirs = KBL::class_dirs();
    *count = static_cast<int>(dirs.size());
    *directories = nullptr;
    if (dirs.empty()) return 0;
    *directories = static_cast<char**>(SM_alloc(sizeof(char*) * dirs.size()));
    for (size_t k = 0; k < dirs.size(); ++k) (*directories)[k] = SM_string_copy(dirs[k].c_str());
    return 0;
}

int KBL_set_user_class_dir(int count, char* const* directories) {
    if (count < 0 || (count > 0 && !directories)) return KBL_ERR_class_file;
    std::vector<std::string> dirs;
    for (int k = 0; k < count; ++k) {
        if (!directories[k] || !*directories[k]) return KBL_ERR_class_file;
        dirs.push_back(directories[k]);
    }
    if (int code = guarded("KBL_set_user_class_dir", KBL::check_not_evaluating)) return code;
    KBL::class_dirs() = dirs;
    KBL::reload_classes();
    return 0;
}

char* KBL_dirs_to_path(int count, char* const* directories) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        if (k) s += ':';
        s += directories && directories[k] ? directories[k] : "";
    }
    return SM_string_copy(s.c_str());
}

// --- Neighbours -----------------------------------------------------------------------------------

namespace {
long lx_extern_updates = 0;
void reset_counters() { lx_extern_updates = 0; }
const HOST_reset_registration model_counters{{"knowledge counters", HOST_RESET_service, nullptr, reset_counters}};
}  // namespace
void SFEM_update_lx_extern() { ++lx_extern_updates; }
long HOST_TEST_kbl_lx_extern_updates() { return lx_extern_updates; }
