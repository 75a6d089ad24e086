// zq5109 finding the 500th of an object's 1,000 string attributes by its
// title, against the attribute service's own search (ES_find_att_seq_number
// with the title already a host text), in one run.  The report ends with
// the fastest of each and their ratio (goal: under 1.5), and the growth
// of zq5109 as the attributes double (the middle one of 1,000 and of 2,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bench_main.h"
#include "host/attr/attr.h"
#include "host/text/text.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_legacy_objects.h"
#include "zy_part.h"

namespace {

constexpr int kAttributes = 1000;
constexpr int kWanted = 500;

std::string title_of(int i) { return "ATTRIBUTE_" + std::to_string(i); }

// A line of the work part carrying `count` string attributes, titled
// ATTRIBUTE_1 and on; NULL_TAG when it cannot be made.
zy_tag_t line_with_attributes(int count) {
    ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
    zy_tag_t line = NULL_TAG;
    if (ZY_CURVE_create_line(&l, &line) != 0) return NULL_TAG;
    for (int i = 1; i <= count; ++i) {
        TRX::Attr::Desc d;
        d.title = title_of(i);
        d.type = TRX::Attr::String;
        TRX::Attr::Attr a;
        a.type = TRX::Attr::String;
        a.value.text = "value";
        TRX::Attr::SetUserAttribute(line, d, a);
    }
    return line;
}

struct Object {
    std::string dir;
    zy_tag_t line = NULL_TAG, doubled = NULL_TAG;
    Object() {
        char templ[] = "/tmp/zy_attr_search_bench_XXXXXX";
        dir = mkdtemp(templ);
        ZY_initialize();
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new((dir + "/p.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        line = line_with_attributes(kAttributes);
        doubled = line_with_attributes(2 * kAttributes);
    }
    ~Object() {
        ZY_PART_close_all();
        ZY_terminate();
        std::remove(dir.c_str());
    }
};
Object& object() {
    static Object o;
    return o;
}

const std::string wanted = title_of(kWanted);

long search_directly() {
    TEXT_s* text = TEXT_init_string(wanted.c_str());
    const int type = ES_attr_string;
    const long n = ES_find_att_seq_number(object().line, &type, text);
    TEXT_free(text);
    return n;
}
long search_by_routine() { return zq5109(object().line, wanted.c_str(), 0); }
// The middle attribute of the doubled object.
const std::string wanted_doubled = title_of(2 * kWanted);
long search_doubled() { return zq5109(object().doubled, wanted_doubled.c_str(), 0); }

double g_direct = 0, g_routine = 0, g_half = 0, g_full = 0;
void BM_Search(benchmark::State& state) {
    if (!object().line) return state.SkipWithError("no object");
    if (search_directly() != kWanted || search_by_routine() != kWanted) return state.SkipWithError("not found");
    zy_bench_in_turns(state, search_directly, search_by_routine, &g_direct, &g_routine);
}

}  // namespace

BENCHMARK(BM_Search)->Iterations(300)->UseRealTime();

void BM_GrowthInTurns(benchmark::State& state) {
    if (!object().line || !object().doubled) return state.SkipWithError("no object");
    if (search_doubled() != 2 * kWanted) return state.SkipWithError("not found");
    zy_bench_in_turns(state, search_by_routine, search_doubled, &g_half, &g_full);
}
BENCHMARK(BM_GrowthInTurns)->Iterations(300)->UseRealTime();

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct > 0)
            std::printf("the %dth of %d attributes, fastest: service %.3f us, zq5109 %.3f us, ratio %.3f (goal < 1.5)\n",
                        kWanted, kAttributes, g_direct / 1e3, g_routine / 1e3, g_routine / g_direct);
        if (g_half > 0)
            std::printf("growth %d -> %d attributes (zq5109, fastest): %.3f us -> %.3f us, %.2f\n", kAttributes,
                        2 * kAttributes, g_half / 1e3, g_full / 1e3, g_full / g_half);
    });
}
