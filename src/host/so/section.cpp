// Sections and their curve collectors: the rules, what they resolve to,
// and their payloads in the part file.
#include "host/so/section.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part_store.h"
#include "host/sketch/sketch.h"

using TRX::SC_curve_collector;
using TRX::SC_section;

namespace {

SC_section* section_of(tag_t t) { return OM_cast<SC_section>(TAG_ask_pointer_of_tag(t)); }
SC_curve_collector* section_collector_of(tag_t t) { return OM_cast<SC_curve_collector>(TAG_ask_pointer_of_tag(t)); }

constexpr int32_t kSectionPayloadVersion = 1;

tag_t section_tag_of(const PART_STORE::PidMap& pids, uint64_t& pid) {
    const tag_t t = pid ? pids.TagOf(pid) : 0;
    pid = 0;
    return t;
}

// Version 1: tolerance, rule count; per rule its type and its feature.
void section_collector_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const SC_curve_collector&>(o);
    out.PutI32(kSectionPayloadVersion);
    out.PutF64(c.tolerance);
    out.PutI32(static_cast<int32_t>(c.rules.size()));
    for (const SC_curve_collector::Rule& r : c.rules) {
        out.PutI32(r.type);
        out.PutRef(r.input);
    }
}

std::unique_ptr<TRX::OM::Object> section_collector_read(PART_STORE::Reader& in) {
    std::unique_ptr<SC_curve_collector> c(new SC_curve_collector);
    if (in.GetI32() != kSectionPayloadVersion) throw std::runtime_error("curve collector of an unknown version");
    c->tolerance = in.GetF64();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error("curve collector with a bad rule count");
    for (int i = 0; i < n; ++i) {
        SC_curve_collector::Rule r;
        r.type = in.GetI32();
        r.input_pid = in.GetRef();
        c->rules.push_back(r);
    }
    return c;
}

void section_collector_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (SC_curve_collector::Rule& r : static_cast<SC_curve_collector&>(o).rules)
        r.input = section_tag_of(pids, r.input_pid);
}

// Version 1: use count; per use its collector, tolerance and chaining.
void section_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SC_section&>(o);
    out.PutI32(kSectionPayloadVersion);
    out.PutI32(static_cast<int32_t>(s.uses.size()));
    for (const SC_section::Use& u : s.uses) {
        out.PutRef(u.collector);
        out.PutF64(u.tolerance);
        out.PutI32(u.chaining);
    }
}

std::unique_ptr<TRX::OM::Object> section_read(PART_STORE::Reader& in) {
    std::unique_ptr<SC_section> s(new SC_section);
    if (in.GetI32() != kSectionPayloadVersion) throw std::runtime_error("section of an unknown version");
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error("section with a bad use count");
    for (int i = 0; i < n; ++i) {
        SC_section::Use u;
        u.collector_pid = in.GetRef();
        u.tolerance = in.GetF64();
        u.chaining = in.GetI32();
        s->uses.push_back(u);
    }
    return s;
}

void section_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (SC_section::Use& u : static_cast<SC_section&>(o).uses) u.collector = section_tag_of(pids, u.collector_pid);
}

const bool section_registered = [] {
    PART_STORE::RegisterClass("SC_curve_collector", section_collector_write, section_collector_read,
                              section_collector_resolve);
    PART_STORE::RegisterClass("SC_section", section_write, section_read, section_resolve);
    return true;
}();

// The curves of a feature: a sketch's curves not of reference status.
void section_feature_curves(tag_t feature, std::vector<tag_t>* out) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || f->type != "SKETCH") return;
    const SKET_sketch* s = SKET_ask_sketch(f->body);
    if (!s) return;
    for (tag_t m : s->members) {
        if (std::find(s->references.begin(), s->references.end(), m) != s->references.end()) continue;
        if (!CURVE_has_kernel_curve(m)) continue;
        if (std::find(out->begin(), out->end(), m) == out->end()) out->push_back(m);
    }
}

}  // namespace

tag_t SC_section_create(tag_t part) {
    if (!part) return 0;
    return OM_create<SC_section>(part)->Tag();
}

bool SC_is_section(tag_t object) { return section_of(object) != nullptr; }

tag_t SC_curve_collector_create(tag_t part, double tolerance, int type, tag_t feature) {
    if (!part) return 0;
    auto* c = OM_create<SC_curve_collector>(part);
    c->tolerance = tolerance;
    SC_curve_collector::Rule r;
    r.type = type;
    r.input = feature;
    c->rules.push_back(r);
    return c->Tag();
}

int SC_section_ask_chaining(tag_t) { return SC_chaining_end_to_end; }

void SC_section_add_chain_use(tag_t section, tag_t collector, double tolerance, int chaining) {
    SC_section* s = section_of(section);
    const SC_curve_collector* c = section_collector_of(collector);
    if (!s || !c || c->OwningPart() != s->OwningPart() || !(tolerance > 0))
        ERROR_raise("section", __LINE__, SC_ERR_use_refused, "the section cannot take the collector");
    OM_note_modify(s);
    SC_section::Use u;
    u.collector = collector;
    u.tolerance = tolerance;
    u.chaining = chaining;
    s->uses.push_back(u);
}

std::vector<tag_t> SC_section_ask_curves(tag_t section) {
    std::vector<tag_t> out;
    const SC_section* s = section_of(section);
    if (!s) return out;
    for (const SC_section::Use& u : s->uses)
        if (const SC_curve_collector* c = section_collector_of(u.collector))
            for (const SC_curve_collector::Rule& r : c->rules)
                if (r.type == SC_rule_feature_curves || r.type == SC_rule_feature_curves_previous)
                    section_feature_curves(r.input, &out);
    return out;
}

std::vector<int> SC_section_ask_rule_types(tag_t section) {
    std::vector<int> out;
    if (const SC_section* s = section_of(section))
        for (const SC_section::Use& u : s->uses)
            if (const SC_curve_collector* c = section_collector_of(u.collector))
                for (const SC_curve_collector::Rule& r : c->rules) out.push_back(r.type);
    return out;
}

void SC_section_delete(tag_t section) {
    const SC_section* s = section_of(section);
    if (!s) return;
    std::vector<tag_t> collectors;
    for (const SC_section::Use& u : s->uses)
        if (section_collector_of(u.collector)) collectors.push_back(u.collector);
    OM_delete_object(section);
    for (tag_t c : collectors) OM_delete_object(c);
}
