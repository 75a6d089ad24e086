// Report lists at the earliest level, against the same work done in the
// host directly, in one run:
//  - loading a wire list of N stocks (smart fields LENGTH and PART) and
//    syncing it, through the exports, against reading the same lengths
//    (GetSegmentLength over each stock's segments) and part names
//    (ROUTE_AskAllCharx of the stock data) twice in the host; N = 2500 and
//    5000 (goal: under 2; the growth as N doubles, near 2);
//  - filtering 100,000 records by a three-term clause, through
//    ZY_RLIST_get_selected_records, against the same comparisons written by
//    hand over the same records (goal: under 1.5).
// The report ends with the fastest run of each and their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/part/part.h"
#include "host/route/rlist.h"
#include "host/route/route.h"
#include "host/route/stock.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_rlist.h"

namespace {

struct Model {
    tag_t part = 0;
    std::vector<tag_t> stocks;
};

// N stocks of two straight segments each, over one stock data whose
// PART_NAME is "TUBE" (made in the host: no bodies, which the lists do not read).
Model make_model(int n) {
    Model m;
    m.part = CONTEXT_ask_work_part();
    auto* data = OM_create<TRX::ROUTE_stock_data>(m.part);
    TRX::Routing::CharxMap charx;
    TRX::Routing::RouteCharacteristicValue v;
    v.type = 4;
    v.s = "TUBE";
    charx.emplace(TRX::UString::FromUtf8("PART_NAME"), v);
    ROUTE_SetAllCharx(data->Tag(), charx);
    for (int i = 0; i < n; ++i) {
        const double a[3] = {0, 10.0 * i, 0}, b[3] = {100, 10.0 * i, 0}, c[3] = {100, 10.0 * i + 5, 0};
        tag_t r[3];
        bool assoc = false;
        ROUTE_create_rcp_by_abs_pos(a, &r[0], false, &assoc);
        ROUTE_create_rcp_by_abs_pos(b, &r[1], false, &assoc);
        ROUTE_create_rcp_by_abs_pos(c, &r[2], false, &assoc);
        tag_t s1 = 0, s2 = 0;
        ROUTE_create_segment_thru_rcps(r[0], r[1], &s1);
        ROUTE_create_segment_thru_rcps(r[1], r[2], &s2);
        auto* stock = OM_create<TRX::ROUTE_stock>(m.part);
        stock->stock_data = data->Tag();
        stock->segments = {s1, s2};
        m.stocks.push_back(stock->Tag());
    }
    return m;
}

// The interface open for the whole run; each benchmark works in a new
// part of its own (the work part), closed when it ends.
struct Session {
    explicit Session(const char* name) {
        static const int initialised = ZY_initialize();
        (void)initialised;
        std::string file = std::string("/tmp/zy_rlist_bench_") + name + ".prt";
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) part = NULL_TAG;
    }
    ~Session() { ZY_PART_close_all(); }
    zy_tag_t part = NULL_TAG;
};

// Through the exports: a new list, its two smart fields, load and sync.
long load_and_sync(int* records, zy_tag_t* made) {
    zy_tag_t list = NULL_TAG, field = NULL_TAG;
    ZY_RLIST_field_def_t length = {"LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH, nullptr};
    ZY_RLIST_field_def_t part = {"PART", ZY_RLIST_FIELD_TEXT, ZY_RLIST_SMART_PART_NAME, nullptr};
    ZY_RLIST_create_list("W", ZY_RLIST_TYPE_WIRE, &list);
    ZY_RLIST_add_list_fld(list, &length, &field);
    ZY_RLIST_add_list_fld(list, &part, &field);
    zy_tag_t* recs = nullptr;
    ZY_RLIST_load_objects(list, NULL_TAG, ZY_RLIST_LOAD_STOCK, records, &recs);
    ZY_free(recs);
    ZY_RLIST_list_sync_smart_flds(list);
    *made = list;
    return *records;
}

// The records and fields of a list deleted (untimed, between runs: each
// run's records then take the memory the last run's gave back).
void drop_list(zy_tag_t list) {
    if (!list) return;
    auto* l = OM_cast<TRX::Routing::RlistList>(TAG_ask_pointer_of_tag(list));
    if (!l) return;
    for (tag_t t : l->records) OM_delete_object(t);
    for (tag_t t : l->fields) OM_delete_object(t);
    OM_delete_object(list);
}

// In the host: the same lengths and names, twice.
long read_directly(const Model& m) {
    long n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (tag_t t : m.stocks) {
            auto* s = OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(t));
            double total = 0;
            for (tag_t seg : s->segments)
                total += TRX::Routing::GetSegmentLength(TRX::Routing::IObject<TRX::WireFrame::Curve>(seg));
            TRX::Routing::CharxMap map;
            ROUTE_AskAllCharx(s->stock_data, 0, map);
            auto it = map.find(TRX::UString::FromUtf8("PART_NAME"));
            benchmark::DoNotOptimize(total);
            n += it != map.end() ? static_cast<long>(it->second.s.size()) : 0;
        }
    }
    return n;
}

std::map<int, std::pair<double, double>> g_load;  // N -> fastest (host, exports)

void BM_LoadAndSync(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Session session(n == 2500 ? "load_2500" : "load_5000");
    if (!session.part) return state.SkipWithError("no part");
    Model m = make_model(n);
    double best_host = 0, best_export = 0;
    zy_tag_t last = NULL_TAG;
    long sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drop_list(last);
        state.ResumeTiming();
        double t0 = zy_bench_cpu_ns();
        sum += read_directly(m);
        const double th = zy_bench_cpu_ns() - t0;
        int records = 0;
        t0 = zy_bench_cpu_ns();
        sum += load_and_sync(&records, &last);
        const double te = zy_bench_cpu_ns() - t0;
        if (records != n) state.SkipWithError("the list did not load every stock");
        if (best_host == 0 || th < best_host) best_host = th;
        if (best_export == 0 || te < best_export) best_export = te;
    }
    benchmark::DoNotOptimize(sum);
    g_load[n] = {best_host, best_export};
}

constexpr int kRecords = 100000;
double g_filter_host = 0, g_filter_export = 0;

void BM_Filter(benchmark::State& state) {
    Session session("filter");
    if (!session.part) return state.SkipWithError("no part");
    tag_t part = CONTEXT_ask_work_part();
    zy_tag_t list = NULL_TAG, field = NULL_TAG, filter = NULL_TAG;
    ZY_RLIST_create_list("F", ZY_RLIST_TYPE_GENERAL, &list);
    ZY_RLIST_field_def_t l = {"L", ZY_RLIST_FIELD_REAL, 0, nullptr};
    ZY_RLIST_field_def_t n = {"N", ZY_RLIST_FIELD_INT, 0, nullptr};
    ZY_RLIST_field_def_t name = {"NAME", ZY_RLIST_FIELD_TEXT, 0, nullptr};
    ZY_RLIST_add_list_fld(list, &l, &field);
    ZY_RLIST_add_list_fld(list, &n, &field);
    ZY_RLIST_add_list_fld(list, &name, &field);
    auto& lst = *OM_cast<TRX::Routing::RlistList>(TAG_ask_pointer_of_tag(list));
    for (int i = 0; i < kRecords; ++i) {
        auto* r = OM_create<TRX::Routing::RlistRecord>(part);
        r->list = list;
        r->values.resize(3);
        r->values[0].set = r->values[1].set = r->values[2].set = true;
        r->values[0].r = (i * 37) % 1000;
        r->values[1].i = i % 7;
        r->values[2].s = i % 3 ? "pipe" : "hose";
        lst.records.push_back(r->Tag());
    }
    ZY_RLIST_create_filter("THREE", "L > 250 AND N <> 3 AND NAME = 'pipe'", &filter);
    auto by_hand = [&] {
        std::vector<tag_t> kept;
        for (tag_t t : lst.records) {
            auto* r = OM_cast<TRX::Routing::RlistRecord>(TAG_ask_pointer_of_tag(t));
            if (!r) continue;
            const auto& v = r->values;
            if (v[0].set && v[0].r > 250 && v[1].set && v[1].i != 3 && v[2].set && v[2].s == "pipe") kept.push_back(t);
        }
        return static_cast<long>(kept.size());
    };
    auto exported = [&] {
        int count = 0;
        zy_tag_t* recs = nullptr;
        ZY_RLIST_get_selected_records(list, filter, -1, &count, &recs);
        ZY_free(recs);
        return static_cast<long>(count);
    };
    if (by_hand() != exported()) state.SkipWithError("the two filters disagree");
    zy_bench_in_turns(state, by_hand, exported, &g_filter_host, &g_filter_export);
}

}  // namespace

BENCHMARK(BM_LoadAndSync)->Arg(2500)->Arg(5000)->Iterations(8)->UseRealTime();
BENCHMARK(BM_Filter)->Iterations(20)->UseRealTime();

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (const auto& [n, t] : g_load)
            std::printf("load and sync of %d stocks, fastest: host %.3f ms, exports %.3f ms, ratio %.3f (goal < 2)\n", n,
                        t.first / 1e6, t.second / 1e6, t.second / t.first);
        if (g_load.count(2500) && g_load.count(5000))
            std::printf("growth as the stocks double: exports %.3f, host %.3f\n",
                        g_load[5000].second / g_load[2500].second, g_load[5000].first / g_load[2500].first);
        if (g_filter_host > 0)
            std::printf("filter of %d records by three terms, fastest: by hand %.3f ms, export %.3f ms, ratio %.3f "
                        "(goal < 1.5)\n",
                        kRecords, g_filter_host / 1e6, g_filter_export / 1e6, g_filter_export / g_filter_host);
    });
}
