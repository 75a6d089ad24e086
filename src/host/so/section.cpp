// Sections and their curve collectors: the rules, what they resolve to,
// and their payloads in the part file.
#include "host/so/section.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <cmath>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/sketch/sketch.h"
#include "host/topo/topo.h"

using TRX::SC_curve_collector;
using TRX::SC_section;

namespace {

SC_section* section_of(tag_t t) { return OM_cast<SC_section>(TAG_ask_pointer_of_tag(t)); }
SC_curve_collector* section_collector_of(tag_t t) { return OM_cast<SC_curve_collector>(TAG_ask_pointer_of_tag(t)); }

// Version 1 wrote one feature per rule and no start; version 2 writes
// every item of a rule, each use's three settings and the section's start.
constexpr int32_t kSectionPayloadVersion = 2;

tag_t section_tag_of(const PART_STORE::PidMap& pids, uint64_t& pid) {
    const tag_t t = pid ? pids.TagOf(pid) : 0;
    pid = 0;
    return t;
}

void section_collector_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const SC_curve_collector&>(o);
    out.PutI32(kSectionPayloadVersion);
    out.PutF64(c.tolerance);
    out.PutI32(static_cast<int32_t>(c.rules.size()));
    for (const SC_curve_collector::Rule& r : c.rules) {
        out.PutI32(r.type);
        out.PutI32(static_cast<int32_t>(r.items.size()));
        for (const SC_curve_collector::Item& i : r.items) {
            out.PutRef(i.object);
            out.PutString(i.name);
        }
    }
}

int section_count(PART_STORE::Reader& in, const char* what) {
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) throw std::runtime_error(std::string("section with a bad ") + what + " count");
    return n;
}

std::unique_ptr<TRX::OM::Object> section_collector_read(PART_STORE::Reader& in) {
    std::unique_ptr<SC_curve_collector> c(new SC_curve_collector);
    const int version = in.GetI32();
    if (version != 1 && version != kSectionPayloadVersion)
        throw std::runtime_error("curve collector of an unknown version");
    c->tolerance = in.GetF64();
    const int n = section_count(in, "rule");
    for (int i = 0; i < n; ++i) {
        SC_curve_collector::Rule r;
        r.type = in.GetI32();
        const int m = version == 1 ? 1 : section_count(in, "item");
        for (int k = 0; k < m; ++k) {
            SC_curve_collector::Item item;
            item.object_pid = in.GetRef();
            if (version != 1) item.name = in.GetString();
            r.items.push_back(item);
        }
        c->rules.push_back(r);
    }
    return c;
}

void section_collector_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    for (SC_curve_collector::Rule& r : static_cast<SC_curve_collector&>(o).rules)
        for (SC_curve_collector::Item& i : r.items) i.object = section_tag_of(pids, i.object_pid);
}

void section_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SC_section&>(o);
    out.PutI32(kSectionPayloadVersion);
    out.PutI32(static_cast<int32_t>(s.uses.size()));
    for (const SC_section::Use& u : s.uses) {
        out.PutRef(u.collector);
        out.PutF64(u.tolerance);
        out.PutI32(u.chaining);
        out.PutF64(u.angle_tolerance);
        out.PutF64(u.chaining_tolerance);
    }
    out.PutRef(s.start.object);
    out.PutString(s.start.name);
    for (double v : s.start_point) out.PutF64(v);
    for (double v : s.direction) out.PutF64(v);
    out.PutI32(s.multiple_loops ? 1 : 0);
}

std::unique_ptr<TRX::OM::Object> section_read(PART_STORE::Reader& in) {
    std::unique_ptr<SC_section> s(new SC_section);
    const int version = in.GetI32();
    if (version != 1 && version != kSectionPayloadVersion) throw std::runtime_error("section of an unknown version");
    const int n = section_count(in, "use");
    for (int i = 0; i < n; ++i) {
        SC_section::Use u;
        u.collector_pid = in.GetRef();
        u.tolerance = in.GetF64();
        u.chaining = in.GetI32();
        if (version != 1) {
            u.angle_tolerance = in.GetF64();
            u.chaining_tolerance = in.GetF64();
        }
        s->uses.push_back(u);
    }
    if (version != 1) {
        s->start.object_pid = in.GetRef();
        s->start.name = in.GetString();
        for (double& v : s->start_point) v = in.GetF64();
        for (double& v : s->direction) v = in.GetF64();
        s->multiple_loops = in.GetI32() != 0;
    }
    return s;
}

void section_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SC_section&>(o);
    for (SC_section::Use& u : s.uses) u.collector = section_tag_of(pids, u.collector_pid);
    s.start.object = section_tag_of(pids, s.start.object_pid);
}

const bool section_registered = [] {
    PART_STORE::RegisterClass("SC_curve_collector", section_collector_write, section_collector_read,
                              section_collector_resolve);
    PART_STORE::RegisterClass("SC_section", section_write, section_read, section_resolve);
    return true;
}();

void section_add_once(tag_t t, std::vector<tag_t>* out) {
    if (t && std::find(out->begin(), out->end(), t) == out->end()) out->push_back(t);
}

// The object an item stands for now: an edge by its name in its body, a
// curve or a feature as itself (0 when it is gone).
tag_t section_item_object(const SC_curve_collector::Item& i) {
    if (!i.name.empty()) {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_edge;
        in.object = i.object;
        in.entity = i.name;
        return FEAT_object_of_input(in);
    }
    return TAG_ask_pointer_of_tag(i.object) ? i.object : 0;
}

void section_rule_curves(const SC_curve_collector::Rule& r, std::vector<tag_t>* out) {
    for (const SC_curve_collector::Item& i : r.items) {
        if (r.type == SC_rule_feature_curves || r.type == SC_rule_feature_curves_previous) {
            SC_feature_curves(i.object, out);
            continue;
        }
        const tag_t t = section_item_object(i);
        if (r.type == SC_rule_curve_objects && t && !i.name.empty()) section_add_once(t, out);
        else if (r.type == SC_rule_curve_objects && t && CURVE_has_kernel_curve(t)) section_add_once(t, out);
        else if (r.type == SC_rule_edges && t) section_add_once(t, out);
    }
}

bool section_is_edge(tag_t t) { return OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(t)) != nullptr; }

[[noreturn]] void section_refuse(const char* why) {
    ERROR_raise("section", __LINE__, SC_ERR_use_refused, "the section cannot take the rule: %s", why);
}

// The collector of a section rule's curve rules, in `part`; raises
// SC_ERR_use_refused for a rule the section cannot gather.
tag_t section_collector_of_rule(tag_t part, const SC_section_rule& rule) {
    if (rule.rules.empty()) section_refuse("a section rule without curve rules");
    if (!(rule.distance_tolerance > 0)) section_refuse("a distance tolerance not above 0");
    std::vector<SC_curve_collector::Rule> rules;
    for (const SC_rule_spec& spec : rule.rules) {
        if (!SC_is_section_rule_type(spec.type)) section_refuse("a rule type a section cannot gather");
        if (spec.objects.empty()) section_refuse("a rule without objects");
        SC_curve_collector::Rule r;
        r.type = spec.type;
        for (tag_t t : spec.objects) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o || o->OwningPart() != part) section_refuse("an object that is no live object of the part");
            if (spec.type == SC_rule_feature_curves || spec.type == SC_rule_feature_curves_previous) {
                if (!CM_ask_object_of_eid(t)) section_refuse("a rule of features given something else");
                r.items.push_back({t, std::string(), 0});
            } else if (section_is_edge(t)) {
                r.items.push_back({TOPO_ask_body_of(t), TOPO_ask_name(t), 0});
            } else if (spec.type == SC_rule_curve_objects && CURVE_has_kernel_curve(t)) {
                r.items.push_back({t, std::string(), 0});
            } else {
                section_refuse("an object the rule cannot gather");
            }
        }
        rules.push_back(std::move(r));
    }
    auto* c = OM_create<SC_curve_collector>(part);
    c->tolerance = rule.distance_tolerance;
    c->rules = std::move(rules);
    return c->Tag();
}

bool section_same(double a, double b) { return std::fabs(a - b) <= 1e-10; }

}  // namespace

void SC_feature_curves(tag_t feature, std::vector<tag_t>* out) {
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
    r.items.push_back({feature, std::string(), 0});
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
            for (const SC_curve_collector::Rule& r : c->rules) section_rule_curves(r, &out);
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

bool SC_is_section_rule_type(int type) {
    return type == SC_rule_edges || type == SC_rule_curve_objects || type == SC_rule_feature_curves ||
           type == SC_rule_feature_curves_previous;
}

tag_t SC_create_section(tag_t part, const std::vector<SC_section_rule>& rules, tag_t start, const double point[3],
                        const double direction[3], bool multiple_loops) {
    if (!part) ERROR_raise("section", __LINE__, SC_ERR_use_refused, "no part for the section");
    const tag_t section = SC_section_create(part);
    SC_section* s = section_of(section);
    if (section_is_edge(start))
        s->start = {TOPO_ask_body_of(start), TOPO_ask_name(start), 0};
    else
        s->start = {start, std::string(), 0};
    for (int k = 0; k < 3; ++k) {
        s->start_point[k] = point ? point[k] : 0;
        s->direction[k] = direction ? direction[k] : 0;
    }
    s->multiple_loops = multiple_loops;
    try {
        for (const SC_section_rule& r : rules) SC_section_add_rule(section, r);
        if (!multiple_loops && SC_section_ask_loops(section).size() > 1)
            ERROR_raise("section", __LINE__, SC_ERR_several_loops, "the rules give more than one loop");
    } catch (...) {
        SC_section_delete(section);
        throw;
    }
    return section;
}

std::vector<SC_section_rule> SC_ask_section_rules(tag_t section) {
    std::vector<SC_section_rule> out;
    const SC_section* s = section_of(section);
    if (!s) return out;
    for (const SC_section::Use& u : s->uses) {
        SC_section_rule rule;
        rule.distance_tolerance = u.tolerance;
        rule.angle_tolerance = u.angle_tolerance;
        rule.chaining_tolerance = u.chaining_tolerance;
        if (const SC_curve_collector* c = section_collector_of(u.collector))
            for (const SC_curve_collector::Rule& r : c->rules) {
                SC_rule_spec spec;
                spec.type = r.type;
                for (const SC_curve_collector::Item& i : r.items)
                    if (const tag_t t = section_item_object(i)) spec.objects.push_back(t);
                rule.rules.push_back(std::move(spec));
            }
        out.push_back(std::move(rule));
    }
    return out;
}

void SC_ask_section_start(tag_t section, tag_t* start, double point[3], double direction[3]) {
    const SC_section* s = section_of(section);
    if (start) *start = s ? section_item_object(s->start) : 0;
    for (int k = 0; k < 3; ++k) {
        if (point) point[k] = s ? s->start_point[k] : 0;
        if (direction) direction[k] = s ? s->direction[k] : 0;
    }
}

int SC_find_section_rule(const SC_section_rule& rule, const std::vector<SC_section_rule>& rules) {
    for (size_t i = 0; i < rules.size(); ++i) {
        const SC_section_rule& r = rules[i];
        if (r.rules == rule.rules && section_same(r.distance_tolerance, rule.distance_tolerance) &&
            section_same(r.angle_tolerance, rule.angle_tolerance) &&
            section_same(r.chaining_tolerance, rule.chaining_tolerance))
            return static_cast<int>(i);
    }
    return -1;
}

void SC_section_add_rule(tag_t section, const SC_section_rule& rule) {
    SC_section* s = section_of(section);
    if (!s) section_refuse("not a section");
    const tag_t collector = section_collector_of_rule(s->OwningPart(), rule);
    OM_note_modify(s);
    SC_section::Use u;
    u.collector = collector;
    u.tolerance = rule.distance_tolerance;
    u.angle_tolerance = rule.angle_tolerance;
    u.chaining_tolerance = rule.chaining_tolerance;
    s->uses.push_back(u);
}

void SC_section_remove_rule(tag_t section, size_t position) {
    SC_section* s = section_of(section);
    if (!s || position >= s->uses.size())
        ERROR_raise("section", __LINE__, SC_ERR_use_not_removed, "the section has no rule %zu", position);
    OM_note_modify(s);
    const tag_t collector = s->uses[position].collector;
    s->uses.erase(s->uses.begin() + static_cast<std::ptrdiff_t>(position));
    if (section_collector_of(collector)) OM_delete_object(collector);
}

namespace {

struct SectionEnd {
    tag_t curve;
    double start[3], end[3];
};

double section_gap(const double a[3], const double b[3]) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

}  // namespace

std::vector<std::vector<SC_loop_curve>> SC_section_ask_loops(tag_t section) {
    std::vector<std::vector<SC_loop_curve>> loops;
    const SC_section* s = section_of(section);
    if (!s) return loops;
    double tol = 0;
    for (const SC_section::Use& u : s->uses) tol = std::max(tol, u.tolerance);
    if (!(tol > 0)) tol = SC_default_distance_tolerance;
    std::vector<SectionEnd> ends;
    for (tag_t c : SC_section_ask_curves(section)) {
        const KN::Curve k = CURVE_ask_kernel_curve(c);
        const KN::Range r = KN::ask_range(k);
        SectionEnd e{c, {}, {}};
        double at[3];
        KN::evaluate(k, r.start, 0, at);
        std::copy(at, at + 3, e.start);
        KN::evaluate(k, r.end, 0, at);
        std::copy(at, at + 3, e.end);
        ends.push_back(e);
    }
    std::vector<char> used(ends.size(), 0);
    auto piece = [&](size_t i, bool reversed) {
        SC_loop_curve c;
        c.curve = ends[i].curve;
        c.reversed = reversed;
        std::copy(ends[i].start, ends[i].start + 3, c.start);
        std::copy(ends[i].end, ends[i].end + 3, c.end);
        return c;
    };
    // The free end of a loop's first and last curve.
    auto head = [](const SC_loop_curve& c) { return c.reversed ? c.end : c.start; };
    auto tail = [](const SC_loop_curve& c) { return c.reversed ? c.start : c.end; };
    for (size_t first = 0; first < ends.size(); ++first) {
        if (used[first]) continue;
        used[first] = 1;
        std::vector<SC_loop_curve> loop{piece(first, false)};
        for (bool grew = true; grew;) {
            grew = false;
            if (section_gap(head(loop.front()), tail(loop.back())) <= tol && loop.size() > 1) break;  // closed
            for (size_t i = 0; i < ends.size() && !grew; ++i) {
                if (used[i]) continue;
                const double* t = tail(loop.back());
                const double* h = head(loop.front());
                if (section_gap(ends[i].start, t) <= tol || section_gap(ends[i].end, t) <= tol) {
                    loop.push_back(piece(i, section_gap(ends[i].start, t) > tol));
                } else if (section_gap(ends[i].end, h) <= tol || section_gap(ends[i].start, h) <= tol) {
                    loop.insert(loop.begin(), piece(i, section_gap(ends[i].end, h) > tol));
                } else {
                    continue;
                }
                used[i] = 1;
                grew = true;
            }
        }
        loops.push_back(std::move(loop));
    }
    // The start: its loop first, beginning at it, along the direction.
    const tag_t start = section_item_object(s->start);
    for (size_t l = 0; l < loops.size() && start; ++l) {
        std::vector<SC_loop_curve>& loop = loops[l];
        const auto at = std::find_if(loop.begin(), loop.end(), [start](const SC_loop_curve& c) { return c.curve == start; });
        if (at == loop.end()) continue;
        const bool closed = loop.size() > 1 && section_gap(head(loop.front()), tail(loop.back())) <= tol;
        if (closed) std::rotate(loop.begin(), at, loop.end());
        const double* d = s->direction;
        const KN::Curve k = CURVE_ask_kernel_curve(start);
        double p[6];
        const KN::Range r = KN::ask_range(k);
        KN::evaluate(k, loop.front().curve == start && !loop.front().reversed ? r.start : r.end, 1, p);
        const double along = (loop.front().reversed ? -1 : 1) * (p[3] * d[0] + p[4] * d[1] + p[5] * d[2]);
        if (closed && loop.front().curve == start && along < 0) {
            // Run the loop the other way, still from the start curve.
            std::reverse(loop.begin() + 1, loop.end());
            for (SC_loop_curve& c : loop) c.reversed = !c.reversed;
        }
        std::rotate(loops.begin(), loops.begin() + ptrdiff_t(l), loops.begin() + ptrdiff_t(l) + 1);
        break;
    }
    for (std::vector<SC_loop_curve>& loop : loops) {
        const bool closed = loop.size() > 1 && section_gap(head(loop.front()), tail(loop.back())) <= tol;
        for (size_t i = 0; i < loop.size(); ++i) {
            loop[i].before = i > 0 ? loop[i - 1].curve : closed ? loop.back().curve : 0;
            loop[i].after = i + 1 < loop.size() ? loop[i + 1].curve : closed ? loop.front().curve : 0;
        }
    }
    return loops;
}

void SC_section_set_start_and_direction(tag_t section, tag_t start, const double point[3],
                                        const double direction[3]) {
    SC_section* s = section_of(section);
    if (!s) ERROR_raise("section", __LINE__, SC_ERR_use_refused, "object %u is no section", section);
    const std::vector<tag_t> curves = SC_section_ask_curves(section);
    if (!start || std::find(curves.begin(), curves.end(), start) == curves.end())
        ERROR_raise("section", __LINE__, SC_ERR_start_not_settable, "object %u is none of the section's curves", start);
    OM_note_modify(s);
    for (int k = 0; k < 3; ++k) s->direction[k] = direction[k];
    if (section_is_edge(start))
        s->start = {TOPO_ask_body_of(start), TOPO_ask_name(start), 0};
    else
        s->start = {start, std::string(), 0};
    for (int k = 0; k < 3; ++k) s->start_point[k] = point[k];
}

// --- Section data of strings (CMP_RT) --------------------------------------------------

void CMP_RT_init(CMP_RT_s* data) { *data = CMP_RT_s(); }

int CMP_RT_from_string(const CMP_RT_strings_s* strings, const double tolerances[2], const CMP_RT_checks_s* checks,
                       int part, CMP_RT_s* data) {
    if (part == -1) part = 0;
    if (!strings || !data || part < 0 || part >= CMP_RT_part_count) return CMP_RT_ERR_bad_strings;
    const int n = strings->count;
    if (n < 0 || n > CMP_RT_max_objects || (n > 0 && !strings->sizes)) return CMP_RT_ERR_bad_strings;
    CMP_RT_s::Part p;
    long total = 0;
    for (int i = 0; i < n; ++i) {
        const int size = strings->sizes[i];
        if (size < 0 || size > CMP_RT_max_objects) return CMP_RT_ERR_bad_strings;
        total += size;
        if (total > CMP_RT_max_objects) return CMP_RT_ERR_bad_strings;
        p.sizes.push_back(size);
        p.directions.push_back(strings->directions ? strings->directions[i] : 1);
    }
    if (total > 0 && !strings->objects) return CMP_RT_ERR_bad_strings;
    p.objects.assign(strings->objects, strings->objects + total);
    if (checks && checks->curves)
        for (tag_t t : p.objects)
            if (!t || !TAG_ask_pointer_of_tag(t) || !CURVE_has_kernel_curve(t)) return CMP_RT_ERR_bad_strings;
    p.set = true;
    data->parts[part] = std::move(p);
    if (tolerances) {
        data->tolerances[0] = tolerances[0];
        data->tolerances[1] = tolerances[1];
    }
    return 0;
}

void CMP_RT_to_string(int part, const CMP_RT_s* data, int, CMP_RT_strings_s* out) {
    *out = CMP_RT_strings_s{0, nullptr, nullptr, nullptr};
    if (part == -1) part = 0;
    if (!data || part < 0 || part >= CMP_RT_part_count) return;
    const CMP_RT_s::Part& p = data->parts[part];
    if (!p.set || p.sizes.empty()) return;
    out->count = static_cast<int>(p.sizes.size());
    out->sizes = static_cast<int*>(SM_alloc(p.sizes.size() * sizeof(int)));
    out->directions = static_cast<int*>(SM_alloc(p.sizes.size() * sizeof(int)));
    out->objects = static_cast<tag_t*>(SM_alloc(std::max<size_t>(1, p.objects.size()) * sizeof(tag_t)));
    std::copy(p.sizes.begin(), p.sizes.end(), out->sizes);
    std::copy(p.directions.begin(), p.directions.end(), out->directions);
    std::copy(p.objects.begin(), p.objects.end(), out->objects);
}

std::vector<tag_t> CMP_RT_ask_rm_entities(const CMP_RT_s& data, int part) {
    if (part == -1) part = 0;
    if (part < 0 || part >= CMP_RT_part_count || !data.parts[part].set) return {};
    return data.parts[part].objects;
}

void CMP_RT_free(CMP_RT_s* data) {
    if (data) CMP_RT_init(data);
}
