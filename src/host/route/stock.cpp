// Stock data from the part library, stock laid along segments and the
// feature kind ROUTE_STOCK that realises it, their relations, storage and
// their place in the update.
#include "host/route/stock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/storage.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/route/route_internal.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "host/undo/under_mark.h"
#include "zy_route.h"

using TRX::ROUTE_cross_section;
using TRX::ROUTE_part_anchor;
using TRX::ROUTE_segment;
using TRX::ROUTE_stock;
using TRX::ROUTE_stock_data;

namespace {


template <class T>
T& stock_checked(tag_t tag, const char* name, int null_code) {
    if (!tag) ERROR_raise("route_stock", __LINE__, null_code, "no %s given", name);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, name);
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, name);
    return *t;
}

ROUTE_stock_data& stock_data_of(tag_t tag) {
    return stock_checked<ROUTE_stock_data>(tag, "TRX::ROUTE_stock_data", ROUTE_ERR_no_object);
}

void stock_check_out(const void* p) {
    if (!p) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

// A number of an entry's characteristic (integer or real); `fallback` when
// absent.
double stock_number(const TRX::Routing::CharxMap& charx, const char* title, double fallback) {
    auto it = charx.find(TRX::UString::FromUtf8(title));
    if (it == charx.end()) return fallback;
    if (it->second.type == ZY_EPLIB_CHARX_TYPE_REAL) return it->second.r;
    if (it->second.type == ZY_EPLIB_CHARX_TYPE_INT) return it->second.i;
    ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "characteristic %s is not a number", title);
}

// An entry's identity: its characteristics as text.
std::string stock_entry_key(const ROUTE_plib_entry& e) {
    PART_STORE::Writer w(0);
    for (const auto& [title, v] : e.charx) {
        w.PutString(title.ToUtf8());
        w.PutI32(v.type);
        w.PutI32(v.i);
        w.PutF64(v.r);
        w.PutBool(v.l);
        w.PutString(v.s);
    }
    return w.Bytes();
}

template <class T>
std::vector<tag_t> stock_objects_of(tag_t part) {
    return ROUTE__part_objects_of(part, T::ThisClassId());
}

std::vector<tag_t> stock_of_data(tag_t data, bool cross) {
    auto& d = stock_data_of(data);
    std::vector<tag_t> out;
    if (cross) {
        for (tag_t t : stock_objects_of<ROUTE_cross_section>(d.OwningPart()))
            if (static_cast<ROUTE_cross_section*>(TAG_ask_pointer_of_tag(t))->stock_data == data) out.push_back(t);
    } else {
        for (tag_t t : stock_objects_of<ROUTE_part_anchor>(d.OwningPart()))
            if (static_cast<ROUTE_part_anchor*>(TAG_ask_pointer_of_tag(t))->stock_data == data) out.push_back(t);
    }
    return out;
}

}  // namespace

// --- Stock data ----------------------------------------------------------------------------

int ROUTE_retrieve_stock_data(const ZY_EPLIB_part_lib_part_s* record, const char*, int option, tag_t* stock_data,
                              tag_t* cross_section, tag_t* anchor) {
    stock_check_out(stock_data);
    stock_check_out(cross_section);
    stock_check_out(anchor);
    if (!record) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no lookup record given");
    TRX::Routing::CharxMap want;
    Routing_CopyLegacyCharxToCharxMap(record->num_charx, record->charx, want);
    const ROUTE_plib& lib = ROUTE_plib_current();
    const ROUTE_plib_entry* found = nullptr;
    for (const ROUTE_plib_entry& e : lib.entries) {
        if (e.kind != "stock") continue;
        if (ROUTE_plib_entry_holds(e, want)) {
            found = &e;
            break;
        }
    }
    if (!found)
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_stock_entry, "no stock entry holds the characteristics");
    const std::string key = stock_entry_key(*found);
    const tag_t part = ROUTE__work_part();
    if (option == 1) {
        for (tag_t t : stock_objects_of<ROUTE_stock_data>(part)) {
            if (static_cast<ROUTE_stock_data*>(TAG_ask_pointer_of_tag(t))->entry != key) continue;
            std::vector<tag_t> cs = stock_of_data(t, true), an = stock_of_data(t, false);
            *stock_data = t;
            *cross_section = cs.empty() ? 0 : cs[0];
            *anchor = an.empty() ? 0 : an[0];
            return 0;
        }
    }
    const double od = stock_number(found->charx, ROUTE_charx_outer_diameter, 0);
    const double wall = stock_number(found->charx, ROUTE_charx_wall, 0);
    const double radius = stock_number(found->charx, ROUTE_charx_bend_radius, 0);
    if (!std::isfinite(od) || od <= 0 || !std::isfinite(wall) || wall < 0 || wall * 2 >= od || !std::isfinite(radius) ||
        radius < 0)
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "the stock entry's sizes are not a round profile");
    tag_t made[3] = {0, 0, 0};
    UNDO_run_under_invisible_mark([&] {
        auto* d = OM_create<ROUTE_stock_data>(part);
        d->method_class = "Routing.StockData";
        d->entry = key;
        d->outer_diameter = od;
        d->wall = wall;
        d->bend_radius = radius;
        ROUTE_SetAllCharx(d->Tag(), found->charx);
        auto* c = OM_create<ROUTE_cross_section>(part);
        c->method_class = "Routing.CrossSection";
        c->stock_data = d->Tag();
        c->outer_diameter = od;
        c->inner_diameter = wall > 0 ? od - 2 * wall : 0;  // no wall: a solid rod
        c->offsets[0] = od / 2;
        c->offsets[1] = c->inner_diameter / 2;
        auto* a = OM_create<ROUTE_part_anchor>(part);
        a->method_class = "Routing.Anchor";
        a->stock_data = d->Tag();
        made[0] = d->Tag();
        made[1] = c->Tag();
        made[2] = a->Tag();
    });
    *stock_data = made[0];
    *cross_section = made[1];
    *anchor = made[2];
    return 0;
}

int ES_ROUTE_ask_stock_data_cross(tag_t stock_data, int* count, tag_t** cross_sections) {
    stock_check_out(count);
    stock_check_out(cross_sections);
    *cross_sections = ROUTE__copy_out(stock_of_data(stock_data, true), count);
    return 0;
}

int ES_ROUTE_ask_stock_data_anchors(tag_t stock_data, int* count, tag_t** anchors) {
    stock_check_out(count);
    stock_check_out(anchors);
    *anchors = ROUTE__copy_out(stock_of_data(stock_data, false), count);
    return 0;
}

int ES_ROUTE_ask_stock_data_stocks(tag_t stock_data, int* count, tag_t** stocks) {
    stock_check_out(count);
    stock_check_out(stocks);
    auto& d = stock_data_of(stock_data);
    std::vector<tag_t> out;
    for (tag_t t : stock_objects_of<ROUTE_stock>(d.OwningPart()))
        if (static_cast<ROUTE_stock*>(TAG_ask_pointer_of_tag(t))->stock_data == stock_data) out.push_back(t);
    *stocks = ROUTE__copy_out(out, count);
    return 0;
}

// --- The feature kind -------------------------------------------------------------------

namespace {

// What a stock feature is built from: the profile and the centre line of
// each run (its curves' stored bytes, in order).
struct StockFeatureData : TRX::FeatureData {
    double outer = 0;
    double inner = 0;
    std::vector<std::vector<std::string>> runs;
    bool operator==(const StockFeatureData& o) const { return outer == o.outer && inner == o.inner && runs == o.runs; }
};

KN::Result stock_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const auto* d = dynamic_cast<const StockFeatureData*>(f.data.get());
    if (!d || d->runs.empty()) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_stock, "stock without a centre line");
    std::vector<std::vector<KN::Curve>> runs;
    for (const auto& run : d->runs) {
        runs.emplace_back();
        for (const std::string& bytes : run) runs.back().push_back(KN::read_curve(bytes));
    }
    KN::Result r = KN::sweep_profile(runs, d->outer, d->inner, options);
    // A leg not longer than the profile's radius folds the sweep's walls
    // into each other at a corner: what the engine makes there is no solid
    // that a part file could hold.
    if (!KN::is_valid(r.body) || !KN::reads_back(r.body))
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_unsound_stock,
                    "the stock of diameter %g is no sound solid along its centre line", d->outer);
    return r;
}

void stock_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const StockFeatureData&>(data);
    out.PutF64(d.outer);
    out.PutF64(d.inner);
    out.PutI32(static_cast<int32_t>(d.runs.size()));
    for (const auto& run : d.runs) {
        out.PutI32(static_cast<int32_t>(run.size()));
        for (const std::string& c : run) out.PutString(c);
    }
}

TRX::FeatureDataPtr stock_read_data(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<StockFeatureData>();
    d->outer = in.GetF64();
    d->inner = in.GetF64();
    const int32_t n = in.GetI32();
    if (n < 0 || n > 1000000) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t m = in.GetI32();
        if (m < 0 || m > 1000000) return nullptr;
        d->runs.emplace_back();
        for (int32_t j = 0; j < m; ++j) d->runs.back().push_back(in.GetString());
    }
    return d;
}

// One oriented step of a run: a segment and whether it is walked from its
// second end to its first.
struct StockStep {
    tag_t segment;
    bool reversed;
};

// The stock's live segments cut into runs: maximal chains through control
// points that exactly two of them share.
std::vector<std::vector<StockStep>> stock_runs(const ROUTE_stock& s) {
    std::vector<tag_t> segs;
    for (tag_t t : s.segments)
        if (OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(t))) segs.push_back(t);
    std::map<tag_t, std::vector<tag_t>> at;  // control point -> segments of the stock there
    for (tag_t t : segs) {
        auto& seg = ROUTE__segment(t);
        at[seg.ends[0]].push_back(t);
        if (seg.ends[1] != seg.ends[0]) at[seg.ends[1]].push_back(t);
    }
    std::set<tag_t> used;
    std::vector<std::vector<StockStep>> runs;
    auto walk = [&](tag_t first, tag_t from) {
        std::vector<StockStep> run;
        tag_t seg = first, rcp = from;
        while (seg && !used.count(seg)) {
            used.insert(seg);
            auto& g = ROUTE__segment(seg);
            const bool reversed = g.ends[0] != rcp;
            run.push_back({seg, reversed});
            rcp = reversed ? g.ends[0] : g.ends[1];
            const std::vector<tag_t>& next = at[rcp];
            seg = next.size() == 2 ? (next[0] == seg ? next[1] : next[0]) : 0;
        }
        runs.push_back(std::move(run));
    };
    // Runs start at ends that are not shared by exactly two; what is left
    // are closed loops.
    for (tag_t t : segs)
        for (int e = 0; e < 2; ++e) {
            auto& g = ROUTE__segment(t);
            if (!used.count(t) && at[g.ends[e]].size() != 2) walk(t, g.ends[e]);
        }
    for (tag_t t : segs)
        if (!used.count(t)) walk(t, ROUTE__segment(t).ends[0]);
    return runs;
}

std::shared_ptr<StockFeatureData> stock_feature_data(const ROUTE_stock& s) {
    auto d = std::make_shared<StockFeatureData>();
    auto* cs = OM_cast<ROUTE_cross_section>(TAG_ask_pointer_of_tag(s.cross_section));
    if (!cs) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "the stock's cross section is gone");
    d->outer = cs->outer_diameter;
    d->inner = s.style == ROUTE_style_tube ? cs->inner_diameter : 0;
    for (const auto& run : stock_runs(s)) {
        d->runs.emplace_back();
        for (const StockStep& step : run)
            d->runs.back().push_back(KN::write_curve(ROUTE__segment(step.segment).geometry));
    }
    return d;
}

const bool stock_kind_registered = [] {
    FeatureKind k;
    k.type = ROUTE_stock_feature_kind;
    k.data_version = 1;
    k.output = feature_output_tool;
    k.build = stock_build;
    k.write = stock_write_data;
    k.read = stock_read_data;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* stock_feature(const ROUTE_stock& s) { return CM_ask_object_of_eid(s.feature); }

// Brings a stock's feature to what the stock is now; true when it changed.
bool stock_sync(ROUTE_stock& s) {
    FEAT_record* f = stock_feature(s);
    if (!f) return false;
    std::shared_ptr<StockFeatureData> d = stock_feature_data(s);
    bool changed = false;
    const bool hide = s.style == ROUTE_style_centre_line || d->runs.empty();
    if (f->suppressed != hide) {
        OM_note_modify(f);
        f->suppressed = hide;
        UPDATE_log_object_to_update(f);
        changed = true;
    }
    const auto* old = dynamic_cast<const StockFeatureData*>(f->data.get());
    if (!old || !(*old == *d)) {
        FEAT_set_feature_data(f, d);
        changed = true;
    }
    return changed;
}

}  // namespace

// --- Stock ---------------------------------------------------------------------------------

TRX::ROUTE_stock& ROUTE__stock(tag_t tag) {
    return stock_checked<ROUTE_stock>(tag, "TRX::ROUTE_stock", ROUTE_ERR_no_object);
}

std::vector<tag_t> ROUTE__stock_of_segment(tag_t segment) {
    auto& seg = ROUTE__segment(segment);
    std::vector<tag_t> out;
    for (tag_t t : stock_objects_of<ROUTE_stock>(seg.OwningPart())) {
        const auto& s = ROUTE__stock(t);
        if (std::find(s.segments.begin(), s.segments.end(), segment) != s.segments.end()) out.push_back(t);
    }
    return out;
}

std::vector<std::pair<tag_t, bool>> ROUTE__stock_first_run(tag_t stock) {
    std::vector<std::pair<tag_t, bool>> out;
    std::vector<std::vector<StockStep>> runs = stock_runs(ROUTE__stock(stock));
    if (!runs.empty())
        for (const StockStep& s : runs[0]) out.emplace_back(s.segment, s.reversed);
    return out;
}

void ROUTE__update_stock(tag_t part) {
    bool changed = false;
    for (tag_t t : stock_objects_of<ROUTE_stock>(part)) {
        auto& s = ROUTE__stock(t);
        std::vector<tag_t> live;
        for (tag_t g : s.segments)
            if (OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(g))) live.push_back(g);
        if (live.size() != s.segments.size()) {
            OM_note_modify(&s);
            s.segments = live;
        }
        try {
            changed = stock_sync(s) || changed;
        } catch (const TRX::Error::Exception& e) {
            ERROR_note("route_stock", __LINE__, "stock %u kept: %s", t, e.what());
        }
    }
    if (changed) FEAT_rebuild_part(part);
}

int ROUTE_assign_stock(tag_t stock_data, tag_t cross_section, tag_t anchor, int count, const tag_t* segments, bool) {
    auto& d = stock_data_of(stock_data);
    if (count <= 0) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "segment count %d", count);
    if (!segments) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no segments given");
    std::vector<tag_t> cs = stock_of_data(stock_data, true), an = stock_of_data(stock_data, false);
    if (!cross_section && !cs.empty()) cross_section = cs[0];
    if (!anchor && !an.empty()) anchor = an[0];
    // The sweep lays round profiles only (style 1; a profile of loops is 2).
    if (stock_checked<ROUTE_cross_section>(cross_section, "TRX::ROUTE_cross_section", ROUTE_ERR_no_object).style != 1)
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "stock is laid with round cross sections only");
    stock_checked<ROUTE_part_anchor>(anchor, "TRX::ROUTE_part_anchor", ROUTE_ERR_no_object);
    if (std::find(cs.begin(), cs.end(), cross_section) == cs.end() ||
        std::find(an.begin(), an.end(), anchor) == an.end())
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "cross section or anchor of other stock data");
    std::vector<tag_t> segs;
    for (int i = 0; i < count; ++i) {
        auto& g = ROUTE__segment(segments[i]);
        if (g.OwningPart() != d.OwningPart())
            ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "segment %u is not of the stock data's part",
                        segments[i]);
        if (std::find(segs.begin(), segs.end(), segments[i]) == segs.end()) segs.push_back(segments[i]);
    }
    const tag_t part = d.OwningPart();
    UNDO_run_under_invisible_mark([&] {
        auto* s = OM_create<ROUTE_stock>(part);
        s->method_class = "Routing.Stock";
        s->stock_data = stock_data;
        s->cross_section = cross_section;
        s->anchor = anchor;
        const auto& c = *OM_cast<ROUTE_cross_section>(TAG_ask_pointer_of_tag(cross_section));
        s->style = c.inner_diameter > 0 ? ROUTE_style_tube : ROUTE_style_solid;
        s->units = PART_ask_units(part);
        s->segments = segs;
        std::vector<std::vector<StockStep>> runs = stock_runs(*s);
        const StockStep& first = runs.front().front();
        const StockStep& last = runs.front().back();
        ROUTE_create_port_at_segend(first.segment, first.reversed ? ROUTE_end_second : ROUTE_end_first, true,
                                    &s->ports[0]);
        ROUTE_create_port_at_segend(last.segment, last.reversed ? ROUTE_end_first : ROUTE_end_second, true,
                                    &s->ports[1]);
        FEAT_record* f = FEAT_create_body_feature(part, ROUTE_stock_feature_kind, stock_feature_data(*s));
        s->feature = CM_ask_eid_of_object(f);
    });
    return 0;
}

int ROUTE_assign_stock_on_tile(tag_t stock_data, tag_t cross_section, tag_t anchor, int count, const tag_t* segments,
                               const char*, bool update) {
    return ROUTE_assign_stock(stock_data, cross_section, anchor, count, segments, update);
}

namespace {
void stock_delete(ROUTE_stock& s) {
    tag_t t = s.Tag();
    if (FEAT_record* f = stock_feature(s)) {
        int error = 0;
        ui_delete_feature({CM_ask_eid_of_object(f)}, &error);
        if (error) ERROR_raise("route_stock", __LINE__, error, "the stock's feature cannot go");
    }
    for (tag_t p : s.ports)
        if (TAG_ask_pointer_of_tag(p)) OM_delete_object(p);
    OM_delete_object(t);
}
}  // namespace

int ROUTE_remove_all_stock(int count, const tag_t* objects, tag_t) {
    if (count < 0) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "object count %d", count);
    if (count > 0 && !objects) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no objects given");
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!o) TRX::OM::ThrowDeletedTagError(objects[i], "TRX::ROUTE_stock");
        if (!OM_cast<ROUTE_stock>(o) && !OM_cast<ROUTE_segment>(o))
            TRX::OM::ThrowBadObjectError(objects[i], "TRX::ROUTE_stock");
    }
    UNDO_run_under_invisible_mark([&] {
        std::set<tag_t> touched;
        for (int i = 0; i < count; ++i) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
            if (!o) continue;  // gone with an earlier one
            if (auto* s = OM_cast<ROUTE_stock>(o)) {
                touched.erase(s->Tag());
                stock_delete(*s);
                continue;
            }
            for (tag_t st : ROUTE__stock_of_segment(objects[i])) {
                auto& s = ROUTE__stock(st);
                OM_note_modify(&s);
                s.segments.erase(std::remove(s.segments.begin(), s.segments.end(), objects[i]), s.segments.end());
                touched.insert(st);
            }
        }
        std::set<tag_t> parts;
        for (tag_t st : touched) {
            auto* s = OM_cast<ROUTE_stock>(TAG_ask_pointer_of_tag(st));
            if (!s) continue;
            if (s->segments.empty()) {
                stock_delete(*s);
            } else {
                stock_sync(*s);
                parts.insert(s->OwningPart());
            }
        }
        for (tag_t p : parts) FEAT_rebuild_part(p);
    });
    return 0;
}

int ROUTE_assign_stock_style(int style, int count, const tag_t* objects) {
    if (style < ROUTE_style_centre_line || style > ROUTE_style_tube)
        ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "stock style %d", style);
    if (count < 0) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "object count %d", count);
    if (count > 0 && !objects) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no objects given");
    std::vector<tag_t> stocks;
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (o && OM_cast<ROUTE_segment>(o)) {
            for (tag_t s : ROUTE__stock_of_segment(objects[i])) stocks.push_back(s);
        } else {
            stocks.push_back(ROUTE__stock(objects[i]).Tag());
        }
    }
    for (tag_t t : stocks) {
        auto& s = ROUTE__stock(t);
        if (s.style == style) continue;
        OM_note_modify(&s);
        s.style = style;
        if (FEAT_record* f = stock_feature(s)) UPDATE_log_object_to_update(f);
    }
    return 0;
}

int ROUTE_align_stock(tag_t stock, const double* values) {
    auto& s = ROUTE__stock(stock);
    if (!values) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "no alignment given");
    if (!std::isfinite(values[0])) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_bad_value, "rotation not finite");
    OM_note_modify(&s);
    s.rotation = std::fmod(values[0], 360.0);
    return 0;
}

int ROUTE_ask_stock_units(tag_t stock) { return ROUTE__stock(stock).units; }

int ROUTE_ask_stock_dia(tag_t stock, double* diameter) {
    stock_check_out(diameter);
    auto& s = ROUTE__stock(stock);
    auto* cs = OM_cast<ROUTE_cross_section>(TAG_ask_pointer_of_tag(s.cross_section));
    if (!cs) ERROR_raise("route_stock", __LINE__, ROUTE_ERR_no_object, "the stock's cross section is gone");
    *diameter = cs->outer_diameter;
    return 0;
}

int ROUTE_stock_ask_stock_style(tag_t stock, int* style) {
    stock_check_out(style);
    *style = ROUTE__stock(stock).style;
    return 0;
}
int ROUTE_stock_ask_stock_rotation(tag_t stock, double* rotation) {
    stock_check_out(rotation);
    *rotation = ROUTE__stock(stock).rotation;
    return 0;
}
int ROUTE_stock_ask_stock_profile_flag(tag_t stock, int* flag) {
    stock_check_out(flag);
    *flag = ROUTE__stock(stock).profile_flag;
    return 0;
}
int ROUTE_stock_ask_cross_section(tag_t stock, tag_t* cross_section) {
    stock_check_out(cross_section);
    *cross_section = ROUTE__stock(stock).cross_section;
    return 0;
}
int ROUTE_stock_ask_stock_anchor(tag_t stock, tag_t* anchor) {
    stock_check_out(anchor);
    *anchor = ROUTE__stock(stock).anchor;
    return 0;
}
int ROUTE_stock_ask_stock_ports(tag_t stock, tag_t* ports) {
    stock_check_out(ports);
    auto& s = ROUTE__stock(stock);
    for (int i = 0; i < ROUTE_stock_ports; ++i) ports[i] = TAG_ask_pointer_of_tag(s.ports[i]) ? s.ports[i] : 0;
    return 0;
}
int ROUTE_stock_ask_segments(tag_t stock, int* count, tag_t** segments) {
    stock_check_out(count);
    stock_check_out(segments);
    std::vector<tag_t> live;
    for (tag_t t : ROUTE__stock(stock).segments)
        if (OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(t))) live.push_back(t);
    *segments = ROUTE__copy_out(live, count);
    return 0;
}
int ES_ROUTE_ask_stock_feature(tag_t stock, tag_t* feature) {
    stock_check_out(feature);
    FEAT_record* f = stock_feature(ROUTE__stock(stock));
    *feature = f ? f->Tag() : 0;
    return 0;
}
int ROUTE_stock_ask_bodies(tag_t stock, int* count, tag_t** bodies) {
    stock_check_out(count);
    stock_check_out(bodies);
    std::vector<tag_t> out;
    if (FEAT_record* f = stock_feature(ROUTE__stock(stock))) {
        std::vector<tag_t> all{f->body};
        all.insert(all.end(), f->pieces.begin(), f->pieces.end());
        for (tag_t b : all) {
            // A body the part file could not give is no answer of "none".
            if (int unread = FEAT_ask_body_unread(b)) {
                *count = 0;
                *bodies = nullptr;
                return unread;
            }
            if (ES_solid_ask_brakken_tag(b) != 0) out.push_back(b);
        }
    }
    *bodies = ROUTE__copy_out(out, count);
    return 0;
}
int ROUTE_compute_stock_length(tag_t stock, double* length) {
    stock_check_out(length);
    double total = 0;
    for (tag_t t : ROUTE__stock(stock).segments)
        if (auto* g = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(t))) {
            KN::Range r = KN::ask_range(g->geometry);
            total += KN::length(g->geometry, r.start, r.end);
        }
    *length = total;
    return 0;
}

bool ROUTE_ask_object_stock(tag_t object, tag_t* stock) {
    stock_check_out(stock);
    *stock = 0;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) {
        if (object) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
        return false;
    }
    if (OM_cast<ROUTE_stock>(o)) {
        *stock = object;
        return true;
    }
    if (OM_cast<ROUTE_segment>(o)) {
        std::vector<tag_t> s = ROUTE__stock_of_segment(object);
        *stock = s.empty() ? 0 : s[0];
        return *stock != 0;
    }
    for (tag_t t : stock_objects_of<ROUTE_stock>(o->OwningPart())) {
        const auto& s = ROUTE__stock(t);
        FEAT_record* f = stock_feature(s);
        bool body =
            f && (f->body == object || std::find(f->pieces.begin(), f->pieces.end(), object) != f->pieces.end());
        if (s.ports[0] == object || s.ports[1] == object || s.feature == object || body) {
            *stock = t;
            return true;
        }
    }
    return false;
}

tag_t ROUTE_ask_segment_bundle_stock(tag_t segment, tag_t object) {
    std::vector<tag_t> on = ROUTE__stock_of_segment(segment);
    if (object) ROUTE__segment(object);
    for (tag_t t : on) {
        const auto& s = ROUTE__stock(t);
        if (!object || std::find(s.segments.begin(), s.segments.end(), object) != s.segments.end()) return t;
    }
    return 0;
}

bool ROUTE_is_stock_equal(tag_t stock1, tag_t stock2) {
    const auto& a = ROUTE__stock(stock1);
    const auto& b = ROUTE__stock(stock2);
    return a.stock_data == b.stock_data && a.cross_section == b.cross_section && a.style == b.style;
}

bool ROUTE_is_stock_interior(tag_t stock, tag_t segment) {
    for (const auto& run : stock_runs(ROUTE__stock(stock)))
        for (size_t i = 0; i < run.size(); ++i)
            if (run[i].segment == segment) return i > 0 && i + 1 < run.size();
    return false;
}

int ROUTE_fix_stale_stock() {
    for (int i = 0; i < PART_ask_num_parts(); ++i)
        if (tag_t part = PART_ask_nth_part(i)) ROUTE__update_stock(part);
    return 0;
}

namespace TRX {
namespace Routing {

bool GetSlaveComponent(const IObject<ICommonStockBinding>&, IObject<OM::Object>& part_occ) {
    part_occ.SetTag(0);  // stock is never realised as components
    return false;
}

bool GetStockData(const IObject<ICommonStockBinding>& stock, IObject<ROUTE_stock_data>& stock_data) {
    stock_data.SetTag(0);
    const auto* s = dynamic_cast<const ROUTE_stock*>(stock.Object());
    if (!s || !OM_cast<ROUTE_stock_data>(TAG_ask_pointer_of_tag(s->stock_data))) return false;
    stock_data.SetTag(s->stock_data);
    return true;
}

namespace CommonStockUtils {
int AskStockName(tag_t stock, char** name) {
    stock_check_out(name);
    *name = nullptr;
    const auto& s = ROUTE__stock(stock);
    TRX::Routing::CharxMap charx;
    if (OM_cast<ROUTE_stock_data>(TAG_ask_pointer_of_tag(s.stock_data))) ROUTE_AskAllCharx(s.stock_data, 4, charx);
    auto text = [&](const char* title) {
        auto it = charx.find(TRX::UString::FromUtf8(title));
        return it == charx.end() ? std::string() : it->second.s;
    };
    std::string out = text(ROUTE_charx_part_name);
    std::string member = text(ROUTE_charx_member_name);
    if (!member.empty()) out += (out.empty() ? "" : " ") + member;
    *name = SM_string_copy(out.c_str());
    return 0;
}
}  // namespace CommonStockUtils

}  // namespace Routing
}  // namespace TRX

// --- Storage ---------------------------------------------------------------------------------

namespace {

constexpr int32_t stock_store_version = 2;  // 2: cross sections with style, curves and offsets; anchors that follow a point

int stock_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("route_stock", __LINE__, 641012, "malformed stock object");
    if (v > stock_store_version) throw PART_STORE::Refused{641014};
    return v;
}

void stock_write_stock_data(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ROUTE_stock_data&>(o);
    out.PutI32(stock_store_version);
    out.PutString(d.method_class);
    out.PutString(d.entry);
    out.PutF64(d.outer_diameter);
    out.PutF64(d.wall);
    out.PutF64(d.bend_radius);
}
std::unique_ptr<TRX::OM::Object> stock_read_stock_data(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_stock_data> d(new ROUTE_stock_data);
    stock_version(in);
    d->method_class = in.GetString();
    d->entry = in.GetString();
    d->outer_diameter = in.GetF64();
    d->wall = in.GetF64();
    d->bend_radius = in.GetF64();
    return d;
}
void stock_resolve_nothing(TRX::OM::Object&, const PART_STORE::PidMap&) {}

void stock_write_cross(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const ROUTE_cross_section&>(o);
    out.PutI32(stock_store_version);
    out.PutString(c.method_class);
    out.PutRef(c.stock_data);
    out.PutF64(c.outer_diameter);
    out.PutF64(c.inner_diameter);
    out.PutI32(c.style);
    out.PutI32(c.num_outer);
    out.PutF64(c.offsets[0]);
    out.PutF64(c.offsets[1]);
    ROUTE__put_tags(out, c.curves);
}
std::unique_ptr<TRX::OM::Object> stock_read_cross(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_cross_section> c(new ROUTE_cross_section);
    const int v = stock_version(in);
    c->method_class = in.GetString();
    c->pid = in.GetRef();
    c->outer_diameter = in.GetF64();
    c->inner_diameter = in.GetF64();
    c->offsets[0] = c->outer_diameter / 2;
    c->offsets[1] = c->inner_diameter / 2;
    if (v >= 2) {
        c->style = in.GetI32();
        c->num_outer = in.GetI32();
        c->offsets[0] = in.GetF64();
        c->offsets[1] = in.GetF64();
        ROUTE__get_pids(in, c->curve_pids);
        if (c->num_outer < 0 || size_t(c->num_outer) > c->curve_pids.size())
            ERROR_raise("route_stock", __LINE__, 641012, "malformed stock object");
    }
    return c;
}
void stock_resolve_cross(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<ROUTE_cross_section&>(o);
    c.stock_data = pids.TagOf(c.pid);
    c.pid = 0;
    c.curves = ROUTE__tags_of(c.curve_pids, pids);
}

void stock_write_anchor(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const ROUTE_part_anchor&>(o);
    out.PutI32(stock_store_version);
    out.PutString(a.method_class);
    out.PutRef(a.stock_data);
    for (double v : a.position) out.PutF64(v);
    out.PutRef(a.point);
}
std::unique_ptr<TRX::OM::Object> stock_read_anchor(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_part_anchor> a(new ROUTE_part_anchor);
    const int v = stock_version(in);
    a->method_class = in.GetString();
    a->pid = in.GetRef();
    for (double& x : a->position) x = in.GetF64();
    if (v >= 2) a->point_pid = in.GetRef();
    return a;
}
void stock_resolve_anchor(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<ROUTE_part_anchor&>(o);
    a.stock_data = pids.TagOf(a.pid);
    a.pid = 0;
    a.point = a.point_pid ? pids.TagOf(a.point_pid) : 0;
    a.point_pid = 0;
}

void stock_write_stock(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const ROUTE_stock&>(o);
    out.PutI32(stock_store_version);
    out.PutString(s.method_class);
    ROUTE__put_tags(out, {s.stock_data, s.cross_section, s.anchor, s.ports[0], s.ports[1], s.feature});
    out.PutI32(s.style);
    out.PutF64(s.rotation);
    out.PutI32(s.profile_flag);
    out.PutI32(s.units);
    ROUTE__put_tags(out, s.segments);
}
std::unique_ptr<TRX::OM::Object> stock_read_stock(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_stock> s(new ROUTE_stock);
    stock_version(in);
    s->method_class = in.GetString();
    std::vector<uint64_t> refs;
    ROUTE__get_pids(in, refs);
    if (refs.size() != 6) ERROR_raise("route_stock", __LINE__, 641012, "malformed stock object");
    s->style = in.GetI32();
    s->rotation = in.GetF64();
    s->profile_flag = in.GetI32();
    s->units = in.GetI32();
    ROUTE__get_pids(in, s->pids);
    s->pids.insert(s->pids.begin(), refs.begin(), refs.end());
    return s;
}
void stock_resolve_stock(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<ROUTE_stock&>(o);
    tag_t* slots[6] = {&s.stock_data, &s.cross_section, &s.anchor, &s.ports[0], &s.ports[1], &s.feature};
    for (int i = 0; i < 6; ++i) *slots[i] = pids.TagOf(s.pids[i]);
    s.pids.erase(s.pids.begin(), s.pids.begin() + 6);
    s.segments = ROUTE__tags_of(s.pids, pids);
}

void stock_write_wire(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& w = static_cast<const TRX::ROUTE_wire&>(o);
    out.PutI32(stock_store_version);
    out.PutString(w.method_class);
    ROUTE__put_tags(out, w.harnesses);
    ROUTE__put_tags(out, w.segments);
    ROUTE__put_tags(out, w.stocks);
}
std::unique_ptr<TRX::OM::Object> stock_read_wire(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::ROUTE_wire> w(new TRX::ROUTE_wire);
    stock_version(in);
    w->method_class = in.GetString();
    for (auto& p : w->pids) ROUTE__get_pids(in, p);
    return w;
}
void stock_resolve_wire(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& w = static_cast<TRX::ROUTE_wire&>(o);
    w.harnesses = ROUTE__tags_of(w.pids[0], pids);
    w.segments = ROUTE__tags_of(w.pids[1], pids);
    w.stocks = ROUTE__tags_of(w.pids[2], pids);
}

void stock_write_harness(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& h = static_cast<const TRX::ROUTE_harness&>(o);
    out.PutI32(stock_store_version);
    out.PutString(h.method_class);
    ROUTE__put_tags(out, h.components);
    ROUTE__put_tags(out, h.wires);
}
std::unique_ptr<TRX::OM::Object> stock_read_harness(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::ROUTE_harness> h(new TRX::ROUTE_harness);
    stock_version(in);
    h->method_class = in.GetString();
    for (auto& p : h->pids) ROUTE__get_pids(in, p);
    return h;
}
void stock_resolve_harness(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& h = static_cast<TRX::ROUTE_harness&>(o);
    h.components = ROUTE__tags_of(h.pids[0], pids);
    h.wires = ROUTE__tags_of(h.pids[1], pids);
}

void stock_write_route(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const TRX::ROUTE_route&>(o);
    out.PutI32(stock_store_version);
    out.PutString(r.method_class);
    out.PutRef(r.source);
    out.PutRef(r.target);
    ROUTE__put_tags(out, r.segments);
}
std::unique_ptr<TRX::OM::Object> stock_read_route(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::ROUTE_route> r(new TRX::ROUTE_route);
    stock_version(in);
    r->method_class = in.GetString();
    r->end_pids[0] = in.GetRef();
    r->end_pids[1] = in.GetRef();
    ROUTE__get_pids(in, r->pids);
    return r;
}
void stock_resolve_route(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& r = static_cast<TRX::ROUTE_route&>(o);
    r.source = pids.TagOf(r.end_pids[0]);
    r.target = pids.TagOf(r.end_pids[1]);
    r.end_pids[0] = r.end_pids[1] = 0;
    r.segments = ROUTE__tags_of(r.pids, pids);
}

const bool stock_store_registered = [] {
    PART_STORE::RegisterClass("ROUTE_stock_data", stock_write_stock_data, stock_read_stock_data, stock_resolve_nothing);
    PART_STORE::RegisterClass("ROUTE_cross_section", stock_write_cross, stock_read_cross, stock_resolve_cross);
    PART_STORE::RegisterClass("ROUTE_part_anchor", stock_write_anchor, stock_read_anchor, stock_resolve_anchor);
    PART_STORE::RegisterClass("ROUTE_stock", stock_write_stock, stock_read_stock, stock_resolve_stock);
    PART_STORE::RegisterClass("ROUTE_wire", stock_write_wire, stock_read_wire, stock_resolve_wire);
    PART_STORE::RegisterClass("ROUTE_harness", stock_write_harness, stock_read_harness, stock_resolve_harness);
    PART_STORE::RegisterClass("ROUTE_route", stock_write_route, stock_read_route, stock_resolve_route);
    return true;
}();

}  // namespace

// Lists of references in the routing layer's stored objects.
void ROUTE__put_tags(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    out.PutI32(static_cast<int32_t>(tags.size()));
    for (tag_t t : tags) out.PutRef(t);
}
void ROUTE__get_pids(PART_STORE::Reader& in, std::vector<uint64_t>& pids) {
    int32_t n = in.GetI32();
    if (n < 0 || n > 10000000) ERROR_raise("route_stock", __LINE__, 641012, "malformed stock object");
    pids.clear();
    for (int32_t i = 0; i < n; ++i) pids.push_back(in.GetRef());
}
std::vector<tag_t> ROUTE__tags_of(std::vector<uint64_t>& pids, const PART_STORE::PidMap& map) {
    std::vector<tag_t> out;
    for (uint64_t p : pids)
        if (tag_t t = map.TagOf(p)) out.push_back(t);
    pids.clear();
    return out;
}
