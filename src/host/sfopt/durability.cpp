// Durability solutions and their load variations (see durability.h).
#include "host/sfopt/durability.h"

#include <algorithm>
#include <memory>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sf/sf.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/update/update.h"

using TRX::SFEM_dursol;
using TRX::CaeSim::Durability::LoadPattern;
using TRX::CaeSim::Durability::StaticEvent;

namespace {

template <class T>
T& dursol_checked(tag_t tag, const char* what) {
    T* o = OM_cast<T>(TAG_ask_pointer_of_tag(tag));
    if (!o) TRX::OM::ThrowBadObjectError(tag, what);
    return *o;
}
SFEM_dursol& dursol_of(tag_t tag) { return dursol_checked<SFEM_dursol>(tag, "TRX::SFEM_dursol"); }
LoadPattern& dursol_lv_of(tag_t tag) {
    return dursol_checked<LoadPattern>(tag, "TRX::CaeSim::Durability::LoadPattern");
}

const bool dursol_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "SFEM_dursol",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& d = static_cast<const SFEM_dursol&>(o);
            out.PutRef(d.solution);
            SFSOL_put_tags(out, d.events);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<SFEM_dursol> d(new SFEM_dursol);
            d->solution = static_cast<tag_t>(in.GetRef());
            d->events = SFSOL_get_tags(in);
            return d;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& d = static_cast<SFEM_dursol&>(o);
            d.solution = pids.TagOf(d.solution);
            SFSOL_resolve_tags(d.events, pids);
        });
    RegisterClass(
        "StaticEvent",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& e = static_cast<const StaticEvent&>(o);
            out.PutRef(e.dursol);
            out.PutBool(e.active);
            SFSOL_put_tags(out, e.patterns);
            // The settings follow (files written before them end here).
            out.PutRef(e.result_source);
            out.PutI32(e.excitation_type);
            out.PutI32(e.stress_criterion);
            out.PutI32(e.stress_type);
            out.PutF64(e.cycles_to_failure);
            out.PutF64(e.safety_factor);
            out.PutI32(e.life_criterion);
            out.PutI32(e.occurrences);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<StaticEvent> e(new StaticEvent);
            e->dursol = static_cast<tag_t>(in.GetRef());
            e->active = in.GetBool();
            e->patterns = SFSOL_get_tags(in);
            if (!in.AtEnd()) {
                e->result_source = static_cast<tag_t>(in.GetRef());
                e->excitation_type = in.GetI32();
                e->stress_criterion = in.GetI32();
                e->stress_type = in.GetI32();
                e->cycles_to_failure = in.GetF64();
                e->safety_factor = in.GetF64();
                e->life_criterion = in.GetI32();
                e->occurrences = in.GetI32();
            }
            return e;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& e = static_cast<StaticEvent&>(o);
            e.dursol = pids.TagOf(e.dursol);
            e.result_source = pids.TagOf(e.result_source);
            SFSOL_resolve_tags(e.patterns, pids);
        });
    RegisterClass(
        "LoadPattern",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& p = static_cast<const LoadPattern&>(o);
            out.PutRef(p.event);
            out.PutF64(p.scale);
            out.PutI32(p.pattern_type);
            out.PutI32(p.occurrences);
            out.PutRef(p.load);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<LoadPattern> p(new LoadPattern);
            p->event = static_cast<tag_t>(in.GetRef());
            p->scale = in.GetF64();
            p->pattern_type = in.GetI32();
            p->occurrences = in.GetI32();
            p->load = static_cast<tag_t>(in.GetRef());
            return p;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& p = static_cast<LoadPattern&>(o);
            p.event = pids.TagOf(p.event);
            p.load = pids.TagOf(p.load);
        });
    return true;
}();

TRX::CaeSim::OptMgr& dursol_manager() {
    TRX::CaeSim::OptMgr* m = SFOM_OPT_manager_of_part(CONTEXT_ask_work_part());
    if (!m) ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_part, "the work part is no simulation part");
    return *m;
}

// The first event of a durability solution (made again when it has none).
StaticEvent& dursol_first_event(SFEM_dursol& d) {
    for (tag_t t : d.events)
        if (auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(t))) return *e;
    auto* e = OM_create<StaticEvent>(d.OwningPart());
    e->SetName("StaticEvent1");
    e->dursol = d.Tag();
    OM_note_modify(&d);
    d.events.push_back(e->Tag());
    return *e;
}

tag_t dursol_new_lv(SFEM_dursol& d, const std::string& name, double scale, int type, int occurrences, tag_t load) {
    StaticEvent& e = dursol_first_event(d);
    auto* p = OM_create<LoadPattern>(d.OwningPart());
    p->SetName(name);
    p->event = e.Tag();
    p->scale = scale;
    p->pattern_type = type;
    p->occurrences = occurrences;
    p->load = load;
    OM_note_modify(&e);
    e.patterns.push_back(p->Tag());
    return p->Tag();
}

}  // namespace

std::vector<tag_t> SFOM_DURSOL_list() {
    std::vector<tag_t> out;
    const TRX::CaeSim::OptMgr* m = SFOM_OPT_manager_of_part(CONTEXT_ask_work_part());
    if (!m) return out;
    for (tag_t t : m->setups)
        if (OM_cast<SFEM_dursol>(TAG_ask_pointer_of_tag(t))) out.push_back(t);
    return out;
}

int SFOM_DURSOL_create(const char* name, tag_t solution, tag_t* dursol) {
    TRX::CaeSim::OptMgr& m = dursol_manager();
    if (!name || !dursol) return SF_ERR_invalid_input;
    const auto& sol = dursol_checked<TRX::CaeSim::Solution>(solution, "TRX::CaeSim::Solution");
    if (sol.OwningPart() != m.OwningPart()) return SF_ERR_invalid_part;
    auto* d = OM_create<SFEM_dursol>(m.OwningPart());
    d->solution = solution;
    SFOM_METASOL_set_name(d->Tag(), name);
    dursol_first_event(*d).result_source = solution;
    OM_note_modify(&m);
    m.setups.push_back(d->Tag());
    *dursol = d->Tag();
    return 0;
}

int SFOM_DURSOL_delete(tag_t dursol) {
    SFEM_dursol& d = dursol_of(dursol);
    TRX::CaeSim::OptMgr& m = dursol_manager();
    if (std::find(m.setups.begin(), m.setups.end(), dursol) == m.setups.end()) return SF_ERR_invalid_part;
    OM_note_modify(&m);
    m.setups.erase(std::remove(m.setups.begin(), m.setups.end(), dursol), m.setups.end());
    for (tag_t t : d.events) {
        if (const auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(t)))
            for (tag_t p : e->patterns)
                if (TAG_ask_pointer_of_tag(p)) UPDATE_log_entity_to_delete(p);
        if (TAG_ask_pointer_of_tag(t)) UPDATE_log_entity_to_delete(t);
    }
    UPDATE_log_entity_to_delete(dursol);
    UPDATE_do_update();
    return 0;
}

int SFOM_DURSOL_locate_members(tag_t dursol, int* count, tag_t** members) {
    const SFEM_dursol& d = dursol_of(dursol);
    std::vector<tag_t> found;
    for (tag_t t : d.events)
        if (const auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(t)))
            for (tag_t p : e->patterns)
                if (TAG_ask_pointer_of_tag(p)) found.push_back(p);
    if (count) *count = static_cast<int>(found.size());
    if (members) {
        *members = nullptr;
        if (!found.empty()) {
            *members = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
            std::copy(found.begin(), found.end(), *members);
        }
    }
    return 0;
}

int SFOM_DURSOL_add_load(tag_t dursol, tag_t load) {
    SFEM_dursol& d = dursol_of(dursol);
    const TRX::OM::Object* l = TAG_ask_pointer_of_tag(load);
    if (!l || l->OwningPart() != d.OwningPart()) return SF_ERR_invalid_input;
    dursol_new_lv(d, l->Name(), 1.0, 0, 1, load);
    return 0;
}

int SFOM_DURSOLL_create(tag_t dursol, const char* name, double scale, int pattern_type, int occurrences, tag_t load,
                        tag_t* lv) {
    SFEM_dursol& d = dursol_of(dursol);
    if (!name || !lv) return SF_ERR_invalid_input;
    if (load) {
        const TRX::OM::Object* l = TAG_ask_pointer_of_tag(load);
        if (!l || l->OwningPart() != d.OwningPart()) return SF_ERR_invalid_input;
    }
    *lv = dursol_new_lv(d, name, scale, pattern_type, occurrences, load);
    return 0;
}

int SFOM_DURSOLL_delete(tag_t dursol, tag_t lv) {
    dursol_of(dursol);
    const auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(dursol_lv_of(lv).event));
    if (!e || e->dursol != dursol) return SF_ERR_invalid_input;
    SFOM_DURSOLL_remove(lv);
    return 0;
}

void SFOM_DURSOLL_remove(tag_t lv) {
    LoadPattern& p = dursol_lv_of(lv);
    if (auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(p.event))) {
        OM_note_modify(e);
        e->patterns.erase(std::remove(e->patterns.begin(), e->patterns.end(), lv), e->patterns.end());
    }
    UPDATE_log_entity_to_delete(lv);
    UPDATE_do_update();
}

int SFOM_DURSOLL_get_info(tag_t lv, char** name, double* scale, int* pattern_type, int* occurrences, tag_t* load) {
    const LoadPattern& p = dursol_lv_of(lv);
    if (scale) *scale = p.scale;
    if (pattern_type) *pattern_type = p.pattern_type;
    if (occurrences) *occurrences = p.occurrences;
    if (load) *load = TAG_ask_pointer_of_tag(p.load) ? p.load : 0;
    if (name) *name = SM_string_copy(p.Name().c_str());
    return 0;
}

int SFOM_DURSOLL_modify(tag_t lv, const char* name, const double* scale, const int* pattern_type,
                        const int* occurrences) {
    LoadPattern& p = dursol_lv_of(lv);
    OM_note_modify(&p);
    if (pattern_type) p.pattern_type = *pattern_type;
    if (name) p.SetName(name);
    if (scale) p.scale = *scale;
    if (occurrences) p.occurrences = *occurrences;
    return 0;
}

void SFOM_DURSOL_throw_index(int index, int size) {
    ERROR_raise("sfopt", __LINE__, OM_ERR_index_out_of_range, "index %d outside a list of %d", index, size);
}

StaticEvent* SFOM_DURSOL_first_event(tag_t dursol) {
    for (tag_t t : dursol_of(dursol).events)
        if (auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(t))) return e;
    return nullptr;
}

void SFOM_DURSOL_set_settings(tag_t dursol, const int* stress_criterion, const int* stress_type,
                              const double* cycles_to_failure, const double* safety_factor, const int* life_criterion,
                              const int* occurrences) {
    StaticEvent* e = SFOM_DURSOL_first_event(dursol);
    if (!e) return;
    OM_note_modify(e);
    if (stress_criterion) e->stress_criterion = *stress_criterion;
    if (stress_type) e->stress_type = *stress_type;
    if (cycles_to_failure) e->cycles_to_failure = *cycles_to_failure;
    if (safety_factor) e->safety_factor = *safety_factor;
    if (life_criterion) e->life_criterion = *life_criterion;
    if (occurrences) e->occurrences = *occurrences;
}

std::string SFOM_DURSOL_unique_event_name(tag_t dursol, const std::string& base) {
    const SFEM_dursol& d = dursol_of(dursol);
    for (size_t n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (std::none_of(d.events.begin(), d.events.end(), [&](tag_t t) {
                const TRX::OM::Object* e = TAG_ask_pointer_of_tag(t);
                return e && e->Name() == name;
            }))
            return name;
    }
}

tag_t SFOM_DURSOL_create_event_lv(tag_t dursol, const char* name, double scale, int occurrences, int pattern_type,
                                  tag_t step) {
    SFEM_dursol& d = dursol_of(dursol);
    const auto& s = dursol_checked<TRX::CaeSim::SolutionStep>(step, "TRX::CaeSim::SolutionStep");
    if (!name || s.OwningPart() != d.OwningPart())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "a load variation needs a name and a step of its part");
    auto* e = OM_create<StaticEvent>(d.OwningPart());
    e->SetName(SFOM_DURSOL_unique_event_name(dursol, "Static Event"));
    e->dursol = d.Tag();
    e->active = true;
    e->result_source = s.solution;
    e->excitation_type = 0;
    e->occurrences = occurrences;
    OM_note_modify(&d);
    d.events.push_back(e->Tag());
    auto* p = OM_create<LoadPattern>(d.OwningPart());
    p->SetName(name);
    p->event = e->Tag();
    p->load = step;
    p->occurrences = occurrences;
    p->pattern_type = pattern_type;
    p->scale = scale;
    e->patterns.push_back(p->Tag());
    return p->Tag();
}

int SFOM_DURSOLL_ask_occurrences(tag_t lv) {
    const LoadPattern& p = dursol_lv_of(lv);
    const auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(p.event));
    return e ? e->occurrences : p.occurrences;
}

void SFOM_DURSOLL_set_occurrences(tag_t lv, int occurrences) {
    LoadPattern& p = dursol_lv_of(lv);
    OM_note_modify(&p);
    p.occurrences = occurrences;
    if (auto* e = OM_cast<StaticEvent>(TAG_ask_pointer_of_tag(p.event))) {
        OM_note_modify(e);
        e->occurrences = occurrences;
    }
}

std::vector<tag_t> SFOM_DURSOL_first_event_loads(tag_t dursol) {
    const StaticEvent* e = SFOM_DURSOL_first_event(dursol);
    return e ? e->patterns : std::vector<tag_t>{};
}
