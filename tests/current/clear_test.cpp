// Clearance analysis: datasets and their settings, runs computed by the
// kernel on blocks and cylinders of a part and on body occurrences of an
// assembly, and the earlier-generation family, which answers exactly as the
// newer one.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clear_fixture.h"
#include "feature_fixture.h"
#include "level_exports.h"
#include "leaf_assembly_fixture.h"
#include "host/clear/clear.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "trace_capture.h"
#include "zy_assem.h"
#include "zy_clear.h"
#include "zy_facet.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_clear_test {

namespace {

std::vector<zy_tag_t> take(zy_tag_t* a, int n) {
    std::vector<zy_tag_t> v(a, a + (a && n > 0 ? n : 0));
    ZY_free(a);
    return v;
}

// Every interfering pair of a dataset, in the walk's order.
std::vector<std::pair<zy_tag_t, zy_tag_t>> walk(zy_tag_t ds) {
    std::vector<std::pair<zy_tag_t, zy_tag_t>> out;
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    for (int guard = 0; guard < 1000; ++guard) {
        EXPECT_EQ(0, ZY_NEWCLEAR_ask_next_interf(ds, &a, &b));
        if (a == NULL_TAG && b == NULL_TAG) break;
        out.emplace_back(a, b);
    }
    return out;
}

// Field by field: the record has padding.
bool same(const ZY_NEWCLEAR_preferences_t& a, const ZY_NEWCLEAR_preferences_t& b) {
    return a.option_bits == b.option_bits && a.save_interference == b.save_interference && a.layer == b.layer &&
           a.color1 == b.color1 && a.color2 == b.color2 && a.color3 == b.color3;
}

int summary_word(zy_tag_t ds, int word) {
    ZY_NEWCLEAR_summary_t s{};
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_results(ds, &s));
    return s.words[word - 1];
}

using zyt_clear::ArgContext;
using zyt_clear::ArgRow;
using zyt_clear::ClearArgs;
using zyt_clear::ClearPart;
using zyt_clear::ClearRun;
using zyt_clear::Family;
using zyt_clear::RunCase;
using zyt_clear::k132;
using zyt_clear::arg_rows;
using zyt_clear::kRunCases;

TEST_F(ClearArgs, BothFamiliesAnswerEveryRowAlike) {
    for (const ArgRow& row : arg_rows()) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.code, row.call(c_, Family::newer));
        EXPECT_EQ(row.code, row.call(c_, Family::general));
    }
}

TEST_F(ClearArgs, NamesOf132CharactersAreTaken) {
    zy_tag_t ds = NULL_TAG, found = NULL_TAG;
    EXPECT_EQ(0, ZY_CLEAR_create_dataset(part_, k132.c_str(), &ds));
    EXPECT_EQ(0, ZY_NEWCLEAR_find_dataset(part_, k132.c_str(), &found));
    EXPECT_EQ(ds, found);
    char name[133];
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_dataset_name(ds, name));
    EXPECT_EQ(k132, name);
    EXPECT_EQ(1185024, ZY_NEWCLEAR_create_dataset(part_, k132.c_str(), &found));
}

TEST_F(ClearArgs, AFailingCheckChangesNothing) {
    ZY_NEWCLEAR_preferences_t before{}, after{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(c_.ds, &before));
    ZY_NEWCLEAR_preferences_t bad{0x01, 1, 5, 1, 2, 217};
    EXPECT_EQ(1185026, ZY_NEWCLEAR_set_preferences(c_.ds, bad));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(c_.ds, &after));
    EXPECT_TRUE(same(before, after));
    const zy_tag_t list[2] = {c_.body, c_.face};
    EXPECT_EQ(1185022, ZY_NEWCLEAR_set_obj_list(c_.ds, 1, 2, 2, list));
    int type = 0, count = -1;
    zy_tag_t* objects = nullptr;
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_obj_list(c_.ds, 1, &type, &count, &objects));
    EXPECT_EQ(1, type);  // a new dataset gathers every body
    EXPECT_EQ(2, count);
    take(objects, count);
}

TEST(ClearNotInitialized, BothFamiliesAnswer1105000) {
    for (const ArgRow& row : arg_rows()) {
        SCOPED_TRACE(row.what);
        ArgContext c;
        EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, row.call(c, Family::newer));
        EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, row.call(c, Family::general));
    }
}

// --- Settings -------------------------------------------------------------------------------

TEST_F(ClearPart, SettingsReadBackAndKeepEachOther) {
    zy_tag_t a = body(0), b = body(20);
    zy_tag_t ds = dataset_of({a, b});
    EXPECT_EQ(0, ZY_NEWCLEAR_set_exclude_rules(ds, 15));
    int mask = 0;
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_exclude_rules(ds, &mask));
    EXPECT_EQ(15, mask);
    ZY_NEWCLEAR_preferences_t p{0x93, 1, 7, 3, 4, 216};
    EXPECT_EQ(0, ZY_NEWCLEAR_set_analysis_mode(ds, 11));
    EXPECT_EQ(0, ZY_CLEAR_set_preferences(ds, p));
    int mode = 0;
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_analysis_mode(ds, &mode));
    EXPECT_EQ(11, mode);  // preferences keep the mode
    EXPECT_EQ(0, ZY_NEWCLEAR_set_analysis_mode(ds, 6));
    ZY_NEWCLEAR_preferences_t q{};
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_preferences(ds, &q));  // the mode keeps the bits
    EXPECT_EQ(0x93, q.option_bits);
    EXPECT_EQ(1, q.save_interference);
    EXPECT_EQ(7, q.layer);
    EXPECT_EQ(3, q.color1);
    EXPECT_EQ(216, q.color3);

    int n = 0, type = 0, count = 0;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&n);  // untouched when nothing is handed out
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_num_lists(ds, &n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_obj_list(ds, 2, &type, &count, &objects));
    EXPECT_EQ(-1, type);
    EXPECT_EQ(0, count);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(&n), objects);
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(2, type);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), take(objects, count));
    zy_tag_t c = body(40);
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_obj_all_but_list(ds, 1, &count, &objects));
    EXPECT_EQ(std::vector<zy_tag_t>{c}, take(objects, count));
    EXPECT_EQ(0, ZY_NEWCLEAR_set_obj_list(ds, 2, 2, 1, &c));
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_num_lists(ds, &n));
    EXPECT_EQ(2, n);

    int v1 = 0, v2 = 0;
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_dataset_version(ds, &v1));
    EXPECT_EQ(0, ZY_NEWCLEAR_rename_dataset(ds, "Renamed"));
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_dataset_version(ds, &v2));
    EXPECT_EQ(v1 + 1, v2);
    zy_tag_t copy = NULL_TAG, cursor = NULL_TAG;
    EXPECT_EQ(0, ZY_NEWCLEAR_copy_dataset(ds, "Copy", 0, &copy));
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_exclude_rules(copy, &mask));
    EXPECT_EQ(15, mask);
    std::vector<zy_tag_t> seen;
    for (int guard = 0; guard < 10; ++guard) {
        ASSERT_EQ(0, ZY_NEWCLEAR_ask_next_dataset(part_, &cursor));
        if (cursor == NULL_TAG) break;
        seen.push_back(cursor);
    }
    EXPECT_EQ((std::vector<zy_tag_t>{ds, copy}), seen);
    EXPECT_EQ(0, ZY_NEWCLEAR_count_datasets(part_, &n));
    EXPECT_EQ(2, n);
    EXPECT_EQ(0, ZY_NEWCLEAR_delete_all(part_));
    EXPECT_EQ(0, ZY_NEWCLEAR_count_datasets(part_, &n));
    EXPECT_EQ(0, n);
}

TEST_F(ClearPart, ZonesFallBackFromPairToObjectToDefault) {
    zy_tag_t a = body(0), b = body(20), c = body(40);
    zy_tag_t ds = dataset_of({a, b, c});
    zy_tag_t dflt = exp("zd=1"), za = exp("za=3"), zb = exp("zb=4"), zp = exp("zp=0.5");
    zy_tag_t got = NULL_TAG;
    int code = -1;
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_default_clear_zone(ds, &got));
    EXPECT_EQ(NULL_TAG, got);
    EXPECT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, dflt));
    EXPECT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, a, za));
    EXPECT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, b, zb));
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_object_clear_zone(ds, c, &got, &code));
    EXPECT_EQ(dflt, got);
    EXPECT_EQ(0, code);
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_pair_clear_zone(ds, a, b, &got, &code));
    EXPECT_EQ(zb, got);  // the larger object zone
    EXPECT_EQ(1, code);
    EXPECT_EQ(0, ZY_NEWCLEAR_set_pair_clear_zone(ds, b, a, zp));
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_pair_clear_zone(ds, a, b, &got, &code));
    EXPECT_EQ(zp, got);
    EXPECT_EQ(2, code);
}

// --- Runs computed by the kernel ---------------------------------------------------------------

TEST_P(ClearRun, KindAndPoints) {
    const RunCase& rc = GetParam();
    auto bodies = rc.make(this);
    zy_tag_t ds = dataset_of({bodies.first, bodies.second});
    if (rc.zone) { ASSERT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, exp((std::string("zone=") + rc.zone).c_str()))); }
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    int n = -1;
    ASSERT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    ASSERT_EQ(rc.type ? 1 : 0, n);
    ZY_NEWCLEAR_interf_data_t d{};
    d.objects = reinterpret_cast<zy_tag_t*>(&n);
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, bodies.second, bodies.first, &d));
    EXPECT_EQ(rc.type, d.type);
    if (!rc.type) {
        EXPECT_EQ(reinterpret_cast<zy_tag_t*>(&n), d.objects);  // left as it was
        return;
    }
    EXPECT_EQ(1, d.new_interf);
    EXPECT_EQ(1, d.number);
    EXPECT_EQ(0, d.count);
    ZY_free(d.objects);
    double dist = std::sqrt(std::pow(d.point1[0] - d.point2[0], 2) + std::pow(d.point1[1] - d.point2[1], 2) +
                            std::pow(d.point1[2] - d.point2[2], 2));
    EXPECT_NEAR(rc.distance, dist, 1e-6);
    EXPECT_EQ(1, summary_word(ds, 4));  // one run
}

INSTANTIATE_TEST_SUITE_P(Analytic, ClearRun, ::testing::ValuesIn(kRunCases));

TEST_F(ClearPart, APairZoneBeatsTheObjectAndDefaultZones) {
    zy_tag_t a = body(0), b = body(13);  // 3 apart
    zy_tag_t ds = dataset_of({a, b});
    ASSERT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, exp("zd=5")));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, a, exp("za=4")));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_clear_zone(ds, a, b, exp("zp=2")));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    int n = -1;
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    EXPECT_EQ(0, n);  // 3 is outside the pair's 2, though inside 4 and 5
    zy_tag_t zp = NULL_TAG;
    int code = 0;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_pair_clear_zone(ds, a, b, &zp, &code));
    ASSERT_EQ(0, ZY_MODL_edit_exp("zp=3"));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    EXPECT_EQ(1, n);
}

TEST_F(ClearPart, HardWithSaveKeepsTheCommonSolidOnTheSaveLayer) {
    zy_tag_t a = body(0), b = body(5);
    zy_tag_t ds = dataset_of({a, b});
    ZY_NEWCLEAR_preferences_t p{0, 1, 42, 6, 0, 0};
    ASSERT_EQ(0, ZY_NEWCLEAR_set_preferences(ds, p));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(3, d.type);
    ASSERT_EQ(1, d.count);
    zy_tag_t saved = d.objects[0];
    ZY_free(d.objects);
    EXPECT_NEAR(500.0, KN::volume(FEAT_ask_body_shape(saved)), 1e-6);
    EXPECT_EQ(nullptr, FEAT_ask_creator(saved));  // a body without features
    ZY_OBJ_disp_props_t props{};
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(saved, &props));
    EXPECT_EQ(42, props.layer);
    EXPECT_EQ(6, props.color);
    EXPECT_EQ(1, summary_word(ds, 14));  // bodies saved
    // The next run replaces the saved body; it is never one of the run's objects.
    ASSERT_EQ(0, ZY_NEWCLEAR_set_obj_list(ds, 1, 1, 0, nullptr));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(saved));
    int n = 0;
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(0, walk(ds).size() == 1 ? 0 : 1);
    EXPECT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(0, d.new_interf);  // found again
    EXPECT_EQ(2, d.number);
    ZY_free(d.objects);
}

// --- Pairs, rules and the walk ---------------------------------------------------------------------

TEST_F(ClearPart, PairCountsAndTheWalkVisitEachPairOnce) {
    // Five blocks in a row, each overlapping the next.
    std::vector<zy_tag_t> bodies;
    for (int i = 0; i < 5; ++i) bodies.push_back(body(8.0 * i));
    zy_tag_t one = dataset_of(bodies, "One");
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(one));
    EXPECT_EQ(5 * 4 / 2, summary_word(one, 3));
    EXPECT_EQ(4, summary_word(one, 11));
    auto pairs = walk(one);
    ASSERT_EQ(4u, pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j) {
            EXPECT_FALSE(pairs[i] == pairs[j]);
            EXPECT_FALSE(pairs[i].first == pairs[j].second && pairs[i].second == pairs[j].first);
        }
    // Two lists: 2 x 3 pairs, of which those across the lists interfere.
    zy_tag_t two = dataset_of({bodies[0], bodies[1]}, "Two");
    ASSERT_EQ(0, ZY_NEWCLEAR_set_obj_list(two, 2, 2, 3, bodies.data() + 2));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(two));
    EXPECT_EQ(2 * 3, summary_word(two, 3));
    EXPECT_EQ(2, summary_word(two, 1));  // objects of list 1
    EXPECT_EQ(3, summary_word(two, 2));  // of list 2
    ASSERT_EQ(1u, walk(two).size());  // bodies 1 and 2 only
}

TEST_F(ClearPart, AFacetedModelIsListedButNotChecked) {
    zy_tag_t a = body(0), b = body(5);
    zy_tag_t model = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_facet_solid(b, nullptr, &model));
    zy_tag_t ds = dataset_of({a, b, model});
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(1, summary_word(ds, 12));  // the model, not checked
    // Only the two solids are measured: they overlap.
    auto pairs = walk(ds);
    ASSERT_EQ(1u, pairs.size());
    EXPECT_TRUE((pairs[0].first == a && pairs[0].second == b) || (pairs[0].first == b && pairs[0].second == a));
}

TEST_F(ClearPart, ExclusionsInclusionsAndRulesGiveTheirReasons) {
    zy_tag_t a = body(0), b = body(5), c = body(10);
    zy_tag_t ds = dataset_of({a, b, c});
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_exclusion(ds, a, b, "Press fit"));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_exclude_rules(ds, 8));  // every block is on layer 1
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_inclusion(ds, c, b, "Check anyway"));
    struct Expect {
        zy_tag_t x, y;
        uint8_t included;
        int reason;
        const char* text;
    } expects[] = {
        {a, b, 0, 1, "Press fit"},
        {b, c, 1, 2, "Check anyway"},
        {a, c, 0, 6, "Excluded by rule: both objects are on one layer"},
        {a, a, 0, 7, "The object lists do not form this pair"},
    };
    for (const Expect& e : expects) {
        uint8_t in = 9;
        int reason = -1;
        char* text = nullptr;
        ASSERT_EQ(0, ZY_CLEAR_is_pair_included(ds, e.x, e.y, &in, &reason, &text));
        EXPECT_EQ(e.included, in);
        EXPECT_EQ(e.reason, reason);
        EXPECT_STREQ(e.text, text);
        ZY_free(text);
    }
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    auto pairs = walk(ds);
    ASSERT_EQ(1u, pairs.size());  // b and c only
    EXPECT_EQ(2, summary_word(ds, 5));    // excluded
    EXPECT_EQ(1, summary_word(ds, 18));   // by the user
    EXPECT_EQ(1, summary_word(ds, 19));   // by a rule
    EXPECT_EQ(1, summary_word(ds, 20));   // included over a rule
    // Texts of interferences, and deleting one.
    ASSERT_EQ(0, ZY_NEWCLEAR_set_interf_text(ds, c, b, "Seen"));
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, b, c, &d));
    EXPECT_STREQ("Seen", d.text);
    ZY_free(d.objects);
    ASSERT_EQ(0, ZY_NEWCLEAR_delete_interf(ds, b, c));
    int n = -1;
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    EXPECT_EQ(0, n);
}

TEST_F(ClearPart, DeletingAnObjectDropsItFromListsZonesAndPairs) {
    zy_tag_t a = body(0), b = body(5), c = body(30);
    zy_tag_t ds = dataset_of({a, b, c});
    ASSERT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, c, exp("zc=1")));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_exclusion(ds, c, a, "x"));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    OM_delete_object(c);
    const auto* d = static_cast<const TRX::CLEAR_dataset*>(TAG_ask_pointer_of_tag(ds));
    EXPECT_EQ(2u, d->settings.list1.objects.size());
    EXPECT_TRUE(d->settings.object_zones.empty());
    EXPECT_TRUE(d->settings.pairs.empty());
}

// --- Occurrences -----------------------------------------------------------------------------------

class ClearAssembly : public LeafAssemblyTest {};

TEST_F(ClearAssembly, OccurrencesAreMeasuredWhereTheySit) {
    zy_tag_t ds = NULL_TAG, zone = NULL_TAG;
    ASSERT_EQ(0, ZY_NEWCLEAR_create_dataset(top_, "Occurrences", &ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_obj_list(ds, 1, 2, 2, occ_));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("gap=6", &zone));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, zone));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, occ_[0], occ_[1], &d));
    EXPECT_EQ(1, d.type);
    ZY_free(d.objects);
    EXPECT_NEAR(10.0, d.point1[0], 1e-9);
    EXPECT_NEAR(15.0, d.point2[0], 1e-9);
    uint8_t changed = 9;
    ASSERT_EQ(0, ZY_NEWCLEAR_is_pair_changed(ds, occ_[0], occ_[1], &changed));
    EXPECT_EQ(0, changed);
    const double origin[3] = {12, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[1], origin, csys));
    ASSERT_EQ(0, ZY_NEWCLEAR_is_pair_changed(ds, occ_[0], occ_[1], &changed));
    EXPECT_EQ(1, changed);
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, occ_[0], occ_[1], &d));
    ZY_free(d.objects);
    EXPECT_NEAR(12.0, d.point2[0], 1e-9);
    EXPECT_EQ(1, summary_word(ds, 21));  // the pair changed since the run before
    ASSERT_EQ(0, ZY_NEWCLEAR_is_pair_changed(ds, occ_[0], occ_[1], &changed));
    EXPECT_EQ(0, changed);
}

TEST_F(ClearAssembly, ListType5GathersTheComponentsBodies) {
    zy_tag_t ds = NULL_TAG;
    ASSERT_EQ(0, ZY_NEWCLEAR_create_dataset(top_, "Components", &ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_obj_list(ds, 1, 5, 0, nullptr));
    int type = 0, count = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(5, type);
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[1]}), take(objects, count));
}

// --- Save and open; failures -------------------------------------------------------------------------

TEST_F(ClearPart, SaveAndOpenGiveEqualSettingsAndResults) {
    zy_tag_t a = body(0), b = body(5), c = body(11);
    zy_tag_t ds = dataset_of({a, b, c});
    ASSERT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, exp("zd=2")));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_exclusion(ds, a, c, "Far"));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_exclude_rules(ds, 6));  // rules that exclude none of these
    ZY_NEWCLEAR_preferences_t p{0x11, 1, 9, 2, 3, 4};
    ASSERT_EQ(0, ZY_NEWCLEAR_set_preferences(ds, p));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_interf_text(ds, a, b, "Hard one"));
    ZY_NEWCLEAR_summary_t before{}, after{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_results(ds, &before));
    int version = 0, v2 = 0;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_dataset_version(ds, &version));

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_NEWCLEAR_find_dataset(part_, "Check", &ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_results(ds, &after));
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_dataset_version(ds, &v2));
    EXPECT_EQ(version, v2);
    ZY_NEWCLEAR_preferences_t q{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(ds, &q));
    EXPECT_TRUE(same(p, q));
    int mask = 0, type = 0, count = 0;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_exclude_rules(ds, &mask));
    EXPECT_EQ(6, mask);
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    std::vector<zy_tag_t> list = take(objects, count);
    ASSERT_EQ(3u, list.size());
    zy_tag_t zone = NULL_TAG;
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_default_clear_zone(ds, &zone));
    double value = 0;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(zone, &value));
    EXPECT_EQ(2.0, value);
    uint8_t in = 1;
    int reason = 0;
    char* text = nullptr;
    ASSERT_EQ(0, ZY_NEWCLEAR_is_pair_included(ds, list[0], list[2], &in, &reason, &text));
    EXPECT_STREQ("Far", text);
    ZY_free(text);
    auto pairs = walk(ds);
    ASSERT_FALSE(pairs.empty());
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, list[0], list[1], &d));
    EXPECT_STREQ("Hard one", d.text);
    EXPECT_EQ(3, d.type);
    EXPECT_EQ(1, d.count);  // the saved body came back with the part
    ZY_free(d.objects);
}

void zyt_clear_callback(tag_t, int) {}

TEST_F(ClearPart, AFailedRunRestoresTheCallbacksAndChangesNothing) {
    zy_tag_t ds = dataset_of({body(0), body(5)});
    CLEAR_add_callback(zyt_clear_callback);
    ASSERT_EQ(1, CLEAR_count_callbacks());
    HOST_TEST_fail_service("clearance", 1185005, 1);
    EXPECT_EQ(1185005, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(1, CLEAR_count_callbacks());
    ZY_NEWCLEAR_summary_t s{};
    EXPECT_EQ(1185027, ZY_NEWCLEAR_ask_results(ds, &s));
    EXPECT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(1, CLEAR_count_callbacks());
}

TEST_F(ClearPart, AHostFailureAfterTheSaveSettingsPutsThemBack) {
    zy_tag_t ds = dataset();
    ZY_NEWCLEAR_preferences_t before{}, after{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(ds, &before));
    HOST_TEST_fail_service("clearance preferences", 1185005, 1);
    ZY_NEWCLEAR_preferences_t p{0x01, 1, 9, 2, 3, 4};
    EXPECT_EQ(1185005, ZY_NEWCLEAR_set_preferences(ds, p));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(ds, &after));
    EXPECT_TRUE(same(before, after));
}

TEST_F(ClearPart, AListTheHostCannotGiveHandsOutNothing) {
    zy_tag_t ds = dataset_of({body(0), body(20)});
    HOST_TEST_fail_service("clearance lists", 1185005, 1);
    int type = 0, count = -1;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&type);
    EXPECT_EQ(1185005, ZY_NEWCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(0, count);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(&type), objects);
    EXPECT_EQ(0, ZY_CLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(2u, take(objects, count).size());
}

TEST_F(ClearPart, OnlyTheOlderFamilyIsTracedAndCheckingRechecksTheDataset) {
    zy_tag_t ds = dataset();
    int n = -1;
    std::string log = zytest::traced([&] { EXPECT_EQ(0, ZY_CLEAR_count_interferences(ds, &n)); });
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_CLEAR_count_interferences")) << log;
    EXPECT_EQ(std::string::npos, log.find("ZY_NEWCLEAR")) << log;
    log = zytest::traced([&] {
        zy_tag_t cursor = NULL_TAG;
        EXPECT_EQ(0, ZY_NEWCLEAR_ask_next_dataset(part_, &cursor));  // the start is not rechecked
        EXPECT_EQ(ds, cursor);
        EXPECT_EQ(0, ZY_NEWCLEAR_ask_next_dataset(part_, &cursor));
        EXPECT_EQ(NULL_TAG, cursor);
    });
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(ClearPart, TheEarliestFamilySwitchIsTheHosts) {
    EXPECT_FALSE(OLDCLEAR_using_old_clearance());
    HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", "1");
    EXPECT_TRUE(OLDCLEAR_using_old_clearance());
    int n = -1;
    EXPECT_EQ(0, ZY_CLEAR_count_datasets(part_, &n));  // the current level never asks
    HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", nullptr);
    for (const char* name : zyt_clear::kOldNames) EXPECT_FALSE(level_exports(name)) << name;
}


// --- Results that follow the model -------------------------------------------------------------------

int bodies_in(zy_tag_t part) {
    zy_tag_t b = NULL_TAG;
    int n = 0;
    while (ZY_OBJ_cycle_objs_in_part(part, 70, &b) == 0 && b) ++n;
    return n;
}

int interferences(zy_tag_t ds) {
    int n = -1;
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n));
    return n;
}

bool changed(zy_tag_t ds, zy_tag_t a, zy_tag_t b) {
    uint8_t c = 9;
    EXPECT_EQ(0, ZY_NEWCLEAR_is_pair_changed(ds, a, b, &c));
    return c != 0;
}

ZY_UNDO_mark_t mark(const char* name) {
    ZY_UNDO_mark_t m = 0;
    EXPECT_EQ(0, ZY_UNDO_set_mark(1, name, &m));
    return m;
}

// Deleting `object` leaves `after` interferences and bodies of `part` (from
// `before`); undo brings `before` back.
void delete_and_undo(zy_tag_t ds, zy_tag_t part, zy_tag_t object, std::pair<int, int> before,
                     std::pair<int, int> after) {
    ASSERT_EQ(before, std::make_pair(interferences(ds), bodies_in(part)));
    const ZY_UNDO_mark_t m = mark("delete");
    ASSERT_EQ(0, ZY_OBJ_delete_object(object));
    EXPECT_EQ(after, std::make_pair(interferences(ds), bodies_in(part)));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(m, "delete"));
    EXPECT_EQ(before, std::make_pair(interferences(ds), bodies_in(part)));
}

// Components of one part, a block len x 10 x 10 whose length a deformable
// definition offers (len = 10), placed along x in an assembly.
class ClearComponents : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("stretch.prt").c_str(), ZY_PART_METRIC, &piece_));
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=10", &len_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("len"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t feature = NULL_TAG, def = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body_));
        ZY_MODL_udfs_exp_t exp;
        std::memset(&exp, 0, sizeof exp);
        exp.assignment = const_cast<char*>("len=10");
        std::strcpy(exp.text, "Length");
        ZY_MODL_udfs_exp_t* exps[1] = {&exp};
        ZY_MODL_udfs_def_data_t d;
        std::memset(&d, 0, sizeof d);
        d.features = &feature;
        d.num_features = 1;
        d.expressions = exps;
        d.num_expressions = 1;
        std::strcpy(d.name, "STRETCH");
        ZY_ASSEM_deformable_definition_data_t data{0, &d, nullptr};
        ASSERT_EQ(0, ZY_ASSEM_create_deformable_part(&data, &def));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    // A component at x; its body occurrence.
    zy_tag_t add(const char* name, double x, zy_tag_t* instance = nullptr) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("stretch.prt").c_str(), "", name, origin, csys, 1,
                                                   &inst, &ls));
        ZY_PART_free_load_status(&ls);
        if (instance) *instance = inst;
        return occurrence(inst);
    }
    zy_tag_t occurrence(zy_tag_t inst) {
        return ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst), body_);
    }
    static const TRX::CLEAR_dataset* host(zy_tag_t ds) {
        return static_cast<const TRX::CLEAR_dataset*>(TAG_ask_pointer_of_tag(ds));
    }
    int deform(zy_tag_t body_occ, const char* value) {
        ZY_ASSEM_deform_part_data_t d;
        ZY_ASSEM_init_deform_part_data(&d);
        d.part_occurrence = ZY_ASSEM_ask_part_occurrence(body_occ);
        char* values[1] = {const_cast<char*>(value)};
        d.n_expressions = 1;
        d.expressions = &len_;
        d.expression_values = values;
        return ZY_ASSEM_deform_part(&d, nullptr);
    }
    zy_tag_t dataset(const char* name, bool save = false) {
        zy_tag_t ds = NULL_TAG;
        EXPECT_EQ(0, ZY_NEWCLEAR_create_dataset(top_, name, &ds));
        if (save) {
            ZY_NEWCLEAR_preferences_t p{0, 1, 200, 0, 0, 0};
            EXPECT_EQ(0, ZY_NEWCLEAR_set_preferences(ds, p));
        }
        return ds;
    }
    zy_tag_t piece_ = NULL_TAG, top_ = NULL_TAG, len_ = NULL_TAG, body_ = NULL_TAG;
};

TEST_F(ClearComponents, ADeformedComponentIsMeasuredAsItIsNow) {
    zy_tag_t a = add("A", 0), b = add("B", 30);
    zy_tag_t ds = dataset("Check");
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(0, interferences(ds));
    EXPECT_EQ(1, summary_word(ds, 7));  // set aside by their boxes: x 0..10 against 30..40
    const ZY_UNDO_mark_t before = mark("deform");
    ASSERT_EQ(0, deform(a, "45"));  // x 0..45: 15 x 10 x 10 shared
    EXPECT_TRUE(changed(ds, a, b));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(1, interferences(ds));
    EXPECT_EQ(1, summary_word(ds, 8));   // hard
    EXPECT_EQ(1, summary_word(ds, 21));  // the pair changed
    EXPECT_FALSE(changed(ds, a, b));     // asked again, the deformed solid is the one measured
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(0, summary_word(ds, 21));
    zy_tag_t second = dataset("Second");  // the boxes a run keeps never answer for the old solid
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(second));
    EXPECT_EQ(1, interferences(second));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(before, "deform"));
    EXPECT_EQ(0, interferences(ds));
    EXPECT_EQ(1, summary_word(ds, 7));
    EXPECT_FALSE(changed(ds, a, b));
}

TEST_F(ClearComponents, AnAssemblyCutAfterARunIsMeasured) {
    zy_tag_t a = add("A", 0), b = add("B", 9), c = add("C", 40);
    zy_tag_t ds = dataset("Check", true);
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(3, d.type);
    ZY_free(d.objects);
    EXPECT_EQ(1, bodies_in(top_));  // the saved common solid
    const ZY_UNDO_mark_t before = mark("cut");
    zy_tag_t cut = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_assembly_cut(top_, 0, 1, &a, 1, &b, &cut));  // A less B: they touch
    EXPECT_TRUE(changed(ds, a, b));
    EXPECT_FALSE(changed(ds, b, c));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(2, d.type);
    EXPECT_EQ(0, d.count);
    ZY_free(d.objects);
    EXPECT_EQ(0, bodies_in(top_));  // touching: nothing saved
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(before, "cut"));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(3, d.type);
    EXPECT_EQ(1, d.count);
    ZY_free(d.objects);
    EXPECT_EQ(1, bodies_in(top_));
}

TEST_F(ClearComponents, RemovingAComponentTakesItsResultsWithIt) {
    zy_tag_t inst_c = NULL_TAG;
    zy_tag_t a = add("A", 0), b = add("B", 9), c = add("C", 18, &inst_c);
    zy_tag_t ds = dataset("Check", true);
    zy_tag_t zone = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("zc=1", &zone));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, c, zone));
    ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_exclusion(ds, a, c, "far"));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    ASSERT_EQ(2, interferences(ds));  // A-B and B-C, hard
    ASSERT_EQ(2, bodies_in(top_));    // their saved solids
    const ZY_UNDO_mark_t before = mark("remove");
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_c));
    EXPECT_EQ(1, interferences(ds));
    EXPECT_EQ(1u, walk(ds).size());
    EXPECT_EQ(1, bodies_in(top_));  // B-C's solid went with it
    EXPECT_TRUE(host(ds)->settings.object_zones.empty());
    EXPECT_TRUE(host(ds)->settings.pairs.empty());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(before, "remove"));
    EXPECT_EQ(2, interferences(ds));
    EXPECT_EQ(2u, walk(ds).size());
    EXPECT_EQ(2, bodies_in(top_));
    EXPECT_EQ(1u, host(ds)->settings.object_zones.size());
    EXPECT_EQ(1u, host(ds)->settings.pairs.size());
    c = occurrence(inst_c);
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, b, c, &d));
    EXPECT_EQ(3, d.type);
    EXPECT_EQ(1, d.count);
    ZY_free(d.objects);

    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_c));
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_NEWCLEAR_find_dataset(top_, "Check", &ds));
    EXPECT_EQ(1, interferences(ds));
    EXPECT_EQ(1u, walk(ds).size());
    EXPECT_EQ(1, bodies_in(top_));
}

TEST_F(ClearComponents, DeletingAPrototypeTakesTheSavedSolidsOfItsOccurrences) {
    add("A", 0);
    add("B", 9);
    add("C", 18);
    zy_tag_t ds = dataset("Check", true);
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    delete_and_undo(ds, top_, body_, {2, 2}, {0, 0});  // A-B and B-C with their saved solids
}

TEST_F(ClearPart, DeletingABodyTakesTheSavedSolidOfItsInterference) {
    zy_tag_t a = body(0), b = body(9);  // 1 x 10 x 10 shared
    zy_tag_t ds = dataset();
    ZY_NEWCLEAR_preferences_t p{0, 1, 200, 0, 0, 0};
    ASSERT_EQ(0, ZY_NEWCLEAR_set_preferences(ds, p));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    delete_and_undo(ds, part_, b, {1, 3}, {0, 1});  // two blocks and the saved solid; block a alone
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, a, b, &d));
    ASSERT_EQ(1, d.count);
    EXPECT_NEAR(100.0, KN::volume(FEAT_ask_body_shape(d.objects[0])), 1e-6);
    ZY_free(d.objects);
    // Deleted again, the next run finds nothing: no common solid is left over.
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(0, interferences(ds));
    EXPECT_EQ(1, bodies_in(part_));
}

TEST_F(ClearPart, ACursorThatNamesNoInterferenceEndsTheWalkWithAFailure) {
    zy_tag_t a = body(0), b = body(8), c = body(16), gone = body(40);
    zy_tag_t ds = dataset_of({a, b, c, gone});
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    OM_delete_object(gone);
    const std::pair<zy_tag_t, zy_tag_t> cursors[] = {{a, c}, {a, gone}, {gone, b}};
    for (const auto& cursor : cursors) {
        for (auto next : {&ZY_NEWCLEAR_ask_next_interf, &ZY_CLEAR_ask_next_interf}) {
            zy_tag_t x = cursor.first, y = cursor.second;
            EXPECT_EQ(1185012, next(ds, &x, &y));
            EXPECT_EQ(NULL_TAG, x);
            EXPECT_EQ(NULL_TAG, y);
        }
    }
    EXPECT_EQ(2u, walk(ds).size());
}

TEST_F(ClearPart, ResultsThatNameNothingAreNotHandedOutAfterOpening) {
    // Results stored by a version that kept the interferences of objects
    // gone: one names a component path that leads nowhere.
    zy_tag_t a = body(0), b = body(8);
    zy_tag_t ds = dataset_of({a, b});
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    auto* host = static_cast<TRX::CLEAR_dataset*>(TAG_ask_pointer_of_tag(ds));
    CLEAR_interference stale = host->results.interferences.at(0);
    stale.pair.second.path = {987654};
    stale.number = 99;
    host->results.interferences.insert(host->results.interferences.begin(), stale);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_NEWCLEAR_find_dataset(part_, "Check", &ds));
    EXPECT_EQ(1, interferences(ds));
    // The summary counts what is handed out, not the hidden result.
    EXPECT_EQ(1, summary_word(ds, 8) + summary_word(ds, 9) + summary_word(ds, 10));
    EXPECT_EQ(1, summary_word(ds, 11));
    auto pairs = walk(ds);
    ASSERT_EQ(1u, pairs.size());
    EXPECT_NE(NULL_TAG, pairs[0].first);
    EXPECT_NE(NULL_TAG, pairs[0].second);
}

struct GrowCase {
    const char* what;
    double gap;               // between neighbouring blocks of a row of 10
    const char* zone;         // the default
    const char* object_zone;  // of the first block, or null
    const char* pair_zone;    // of blocks 4 and 5, or null
    int measured;             // summary word 6
    int soft;                 // word 10
};

class ClearGrow : public ClearPart, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(ClearGrow, PairsAreSetAsideByTheZoneThatApplies) {
    const GrowCase& g = GetParam();
    std::vector<zy_tag_t> row;
    for (int i = 0; i < 10; ++i) row.push_back(body(i * (10 + g.gap)));
    zy_tag_t ds = dataset_of(row);
    ASSERT_EQ(0, ZY_NEWCLEAR_set_default_clear_zone(ds, exp(g.zone)));
    if (g.object_zone) {
        ASSERT_EQ(0, ZY_NEWCLEAR_set_object_clear_zone(ds, row[0], exp(g.object_zone)));
    }
    if (g.pair_zone) {
        ASSERT_EQ(0, ZY_NEWCLEAR_set_pair_clear_zone(ds, row[4], row[5], exp(g.pair_zone)));
    }
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(g.measured, summary_word(ds, 6));
    EXPECT_EQ(45 - g.measured, summary_word(ds, 7));
    EXPECT_EQ(g.soft, summary_word(ds, 10));
}

INSTANTIATE_TEST_SUITE_P(
    ClearZones, ClearGrow,
    ::testing::Values(GrowCase{"1.5 apart, zone 1: none can matter", 1.5, "z=1", nullptr, nullptr, 0, 0},
                      GrowCase{"0.9 apart, zone 1: each neighbour", 0.9, "z=1", nullptr, nullptr, 9, 9},
                      GrowCase{"one block's own zone 2", 1.5, "z=1", "zo=2", nullptr, 1, 1},
                      GrowCase{"a pair's own zone 2 grows both", 1.5, "z=1", nullptr, "zp=2", 3, 1},
                      GrowCase{"a negative zone grows nothing", 0.5, "z=-1", nullptr, nullptr, 0, 0}),
    [](const ::testing::TestParamInfo<GrowCase>& i) { return "Row" + std::to_string(i.index); });

}  // namespace
}  // namespace zyt_clear_test
