// The earliest level's old clearance family (ZY_OLDCLEAR_*): the same
// answers as the newer family on the same datasets, in the old shapes, and
// the general family's switch to it (the host setting ZYHOST_OLD_CLEARANCE).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "clear_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/sm/sm.h"
#include "trace_capture.h"
#include "zy_clear.h"
#include "zy_error.h"
#include "zy_part.h"

namespace zyt_oldclear_test {

namespace {

using zyt_clear::ArgContext;
using zyt_clear::ArgRow;
using zyt_clear::ClearArgs;
using zyt_clear::ClearPart;
using zyt_clear::ClearRun;
using zyt_clear::Family;
using zyt_clear::RunCase;

struct Switch {
    explicit Switch(bool on) { HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", on ? "1" : nullptr); }
    ~Switch() { HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", nullptr); }
};

// Every way a row reaches a family at this level.
void expect_every_way(const ArgRow& row, const ArgContext& c, int code) {
    EXPECT_EQ(code, row.call(c, Family::older)) << "ZY_OLDCLEAR_*";
    EXPECT_EQ(code, row.call(c, Family::newer)) << "ZY_NEWCLEAR_*";
    {
        Switch off(false);
        EXPECT_EQ(code, row.call(c, Family::general)) << "ZY_CLEAR_*, switch off";
    }
    Switch on(true);
    EXPECT_EQ(code, row.call(c, Family::general)) << "ZY_CLEAR_*, switch on";
}

std::vector<std::pair<zy_tag_t, zy_tag_t>> old_walk(zy_tag_t ds) {
    std::vector<std::pair<zy_tag_t, zy_tag_t>> out;
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    for (int guard = 0; guard < 1000; ++guard) {
        EXPECT_EQ(0, ZY_OLDCLEAR_ask_next_interf(ds, &a, &b));
        if (a == NULL_TAG && b == NULL_TAG) break;
        out.emplace_back(a, b);
    }
    return out;
}

// The part saved, closed and opened again (this level has no
// ZY_PART_free_load_status: the load status's members are freed here).
zy_tag_t reopen_part(const std::string& file) {
    if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
    ZY_PART_load_status_s ls{};
    zy_tag_t part = NULL_TAG;
    int rc = ZY_PART_open(file.c_str(), &part, &ls);
    if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
    if (ls.statuses) ZY_free(ls.statuses);
    return rc == 0 ? part : NULL_TAG;
}

bool same_prefs(const ZY_NEWCLEAR_preferences_t& a, const ZY_NEWCLEAR_preferences_t& b) {
    return a.option_bits == b.option_bits && a.save_interference == b.save_interference && a.layer == b.layer &&
           a.color1 == b.color1 && a.color2 == b.color2 && a.color3 == b.color3;
}

}  // namespace

// --- Arguments ------------------------------------------------------------------------------

TEST_F(ClearArgs, EveryFamilyAnswersEveryRowAlikeAtTheEarliestLevel) {
    for (const ArgRow& row : zyt_clear::arg_rows()) {
        SCOPED_TRACE(row.what);
        expect_every_way(row, c_, row.code);
    }
}

TEST(OldClearNotInitialized, EveryFamilyAnswers1105000) {
    for (const ArgRow& row : zyt_clear::arg_rows()) {
        SCOPED_TRACE(row.what);
        ArgContext c;
        expect_every_way(row, c, ZY_ERR_NOT_INITIALIZED);
    }
}

// The first failing check decides and nothing is written, nothing registered.
TEST_F(ClearArgs, AFailingCheckWritesNothingAndRegistersNothing) {
    HOST_TEST_error_handlers_s before{}, after{};
    HOST_TEST_ask_error_handlers(&before);
    int n = 77;
    EXPECT_EQ(1185015, ZY_OLDCLEAR_count_interferences(c_.variant, &n));
    EXPECT_EQ(77, n);
    zy_tag_t cursor = c_.ds;
    EXPECT_EQ(1185010, ZY_OLDCLEAR_ask_next_dataset(c_.ds, &cursor));
    EXPECT_EQ(c_.ds, cursor);
    EXPECT_EQ(1185026, ZY_OLDCLEAR_set_preferences(c_.ds, 0x01, 1, 5, 1, 2, 217));  // the third colour
    const zy_tag_t list[2] = {c_.body, c_.face};
    EXPECT_EQ(1185022, ZY_OLDCLEAR_set_obj_list(c_.ds, 1, 2, 2, list));
    HOST_TEST_ask_error_handlers(&after);
    // Only the set_obj_list's section registered (its objects are tested inside).
    EXPECT_EQ(before.registered + 1, after.registered);
    ZY_NEWCLEAR_preferences_t p{};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_preferences(c_.ds, &p));
    EXPECT_EQ(0, p.option_bits);
    EXPECT_EQ(1, p.layer);
    int type = 0, count = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_obj_list(c_.ds, 1, &type, &count, &objects));
    EXPECT_EQ(1, type);  // still the new dataset's list
    ZY_free(objects);
}

// --- Runs: the old names give the newer family's answers ---------------------------------------

class OldClearRun : public ClearRun {};

TEST_P(OldClearRun, KindsPointsAndSavedBodiesAreTheNewerFamilys) {
    const RunCase& rc = GetParam();
    auto bodies = rc.make(this);
    zy_tag_t ds = dataset_of({bodies.first, bodies.second});
    if (rc.zone) { ASSERT_EQ(0, ZY_OLDCLEAR_set_default_clear_zone(ds, exp((std::string("zone=") + rc.zone).c_str()))); }
    ASSERT_EQ(0, ZY_OLDCLEAR_set_preferences(ds, 0, 1, 3, 0, 0, 0));  // save hard interferences
    ASSERT_EQ(0, ZY_OLDCLEAR_do_clearance_analysis(ds));
    int n_old = -1, n_new = -2;
    ASSERT_EQ(0, ZY_OLDCLEAR_count_interferences(ds, &n_old));
    ASSERT_EQ(0, ZY_NEWCLEAR_count_interferences(ds, &n_new));
    EXPECT_EQ(rc.type ? 1 : 0, n_old);
    EXPECT_EQ(n_new, n_old);
    ZY_NEWCLEAR_interf_data_t o{}, w{};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_interf_data(ds, bodies.second, bodies.first, &o));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, bodies.second, bodies.first, &w));
    EXPECT_EQ(rc.type, o.type);
    EXPECT_EQ(w.type, o.type);
    EXPECT_EQ(w.new_interf, o.new_interf);
    EXPECT_EQ(w.number, o.number);
    EXPECT_STREQ(w.text, o.text);
    ASSERT_EQ(w.count, o.count);
    for (int i = 0; i < o.count; ++i) EXPECT_EQ(w.objects[i], o.objects[i]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w.point1[k], o.point1[k]);
        EXPECT_EQ(w.point2[k], o.point2[k]);
    }
    if (rc.type) {
        double dist = std::sqrt(std::pow(o.point1[0] - o.point2[0], 2) + std::pow(o.point1[1] - o.point2[1], 2) +
                                std::pow(o.point1[2] - o.point2[2], 2));
        EXPECT_NEAR(rc.distance, dist, 1e-6);
        EXPECT_EQ(rc.type == 3 ? 1 : 0, o.count);
    }
    if (o.count == 1 && std::string(rc.what).find("overlapping by 5") != std::string::npos) {
        EXPECT_NEAR(500.0, KN::volume(FEAT_ask_body_shape(o.objects[0])), 1e-6);
    }
    if (rc.type) {
        ZY_free(o.objects);
        ZY_free(w.objects);
    }
    EXPECT_EQ(old_walk(ds).size(), static_cast<size_t>(n_old));
}

INSTANTIATE_TEST_SUITE_P(Analytic, OldClearRun, ::testing::ValuesIn(zyt_clear::kRunCases));

// --- The walk and one interference ---------------------------------------------------------------

TEST_F(ClearPart, TheOldWalkStartsFromEitherNullTagAndEndsWithBoth) {
    // Three blocks in a row, each overlapping the next: two interferences.
    zy_tag_t a = body(0), b = body(8), c = body(16);
    zy_tag_t ds = dataset_of({a, b, c});
    ASSERT_EQ(0, ZY_OLDCLEAR_do_clearance_analysis(ds));
    auto pairs = old_walk(ds);
    ASSERT_EQ(2u, pairs.size());
    zy_tag_t first[2] = {pairs[0].first, pairs[0].second};
    struct Start {
        zy_tag_t x, y;
    } starts[] = {{NULL_TAG, NULL_TAG}, {NULL_TAG, c}, {a, NULL_TAG}};
    for (const Start& s : starts) {
        zy_tag_t x = s.x, y = s.y;
        EXPECT_EQ(0, ZY_OLDCLEAR_ask_next_interf(ds, &x, &y));
        EXPECT_EQ(first[0], x);
        EXPECT_EQ(first[1], y);
    }
    zy_tag_t x = pairs[1].first, y = pairs[1].second;
    EXPECT_EQ(0, ZY_OLDCLEAR_ask_next_interf(ds, &x, &y));
    EXPECT_EQ(NULL_TAG, x);
    EXPECT_EQ(NULL_TAG, y);
    // Two tags of a pair without interference: the walk ends with a failure, never starts again.
    x = a;
    y = c;
    EXPECT_EQ(1185012, ZY_OLDCLEAR_ask_next_interf(ds, &x, &y));
    EXPECT_EQ(NULL_TAG, x);
    EXPECT_EQ(NULL_TAG, y);

    // A pair that does not interfere: type, flag, n_objects and extra are 0, the rest kept.
    ZY_NEWCLEAR_interf_data_t d;
    std::memset(&d, 0x5A, sizeof d);
    zy_tag_t* kept = d.objects;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_interf_data(ds, a, c, &d));
    EXPECT_EQ(0, d.type);
    EXPECT_EQ(0, d.new_interf);
    EXPECT_EQ(0, d.count);
    EXPECT_EQ(0, d.number);
    EXPECT_EQ(kept, d.objects);
    EXPECT_EQ(0x5A, static_cast<unsigned char>(d.text[0]));
    unsigned char raw[sizeof d.point1];
    std::memcpy(raw, d.point1, sizeof raw);
    for (unsigned char byte : raw) EXPECT_EQ(0x5A, byte);

    ASSERT_EQ(0, ZY_OLDCLEAR_set_interf_text(ds, b, a, ""));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_interf_text(ds, b, a, std::string(132, 't').c_str()));
    EXPECT_EQ(1185017, ZY_OLDCLEAR_set_interf_text(ds, b, a, std::string(133, 't').c_str()));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_interf_data(ds, a, b, &d));
    EXPECT_EQ(std::string(132, 't'), d.text);
    ZY_free(d.objects);
    ASSERT_EQ(0, ZY_OLDCLEAR_delete_interf(ds, a, b));
    int n = -1;
    ASSERT_EQ(0, ZY_OLDCLEAR_count_interferences(ds, &n));
    EXPECT_EQ(1, n);
}

// --- The summary -----------------------------------------------------------------------------------

TEST_F(ClearPart, TheOldSummaryIsTheHostBlockWithoutTheKernelWords) {
    zy_tag_t a = body(0), b = body(5), c = body(10, 0, 0, "2"), d = body(30);
    zy_tag_t ds = dataset_of({a, b, c, d});
    ASSERT_EQ(0, ZY_OLDCLEAR_set_pair_exclusion(ds, a, d, "far"));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_preferences(ds, 0, 1, 2, 0, 0, 0));

    ZY_NEWCLEAR_summary_t s;
    std::memset(&s, 0x5A, sizeof s);
    const ZY_NEWCLEAR_summary_t untouched = s;
    EXPECT_EQ(1185027, ZY_OLDCLEAR_ask_results(ds, &s));
    EXPECT_EQ(0, std::memcmp(&untouched, &s, sizeof s));

    ASSERT_EQ(0, ZY_OLDCLEAR_do_clearance_analysis(ds));
    int block[27];
    ASSERT_EQ(0, OLDCLEAR_ask_results(ds, block));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_results(ds, &s));
    // Public word: host word (counting from 0).
    const int from[25] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 22, 21, 24, 25, 26};
    for (int i = 0; i < 25; ++i) EXPECT_EQ(block[from[i]], s.words[i]) << "public word " << i;
    EXPECT_NE(0, block[17]);  // the kernel's distance measures, not handed out
    EXPECT_NE(0, block[23]);  // its common volumes, not handed out
    ZY_NEWCLEAR_summary_t w{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_results(ds, &w));
    EXPECT_EQ(0, std::memcmp(&w, &s, sizeof s));
}

// --- Settings ----------------------------------------------------------------------------------------

TEST_F(ClearPart, OldSettingsReadBackAndKeepEachOther) {
    zy_tag_t a = body(0), b = body(20);
    zy_tag_t ds = NULL_TAG;
    ASSERT_EQ(0, ZY_OLDCLEAR_create_dataset(part_, "Old", &ds));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_exclude_rules(ds, 10));
    int mask = 0;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_exclude_rules(ds, &mask));
    EXPECT_EQ(10, mask);

    // The mode and the preferences keep each other; so does the sixth save option.
    ASSERT_EQ(0, ZY_OLDCLEAR_set_analysis_mode(ds, 11));
    ASSERT_EQ(0, OLDCLEAR_set_save_interf_options(ds, false, 1, 0, 0, 0, 7));  // the sixth option, 7
    ASSERT_EQ(0, ZY_OLDCLEAR_set_preferences(ds, 0x93, 1, 7, 3, 4, 216));
    int mode = 0;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_analysis_mode(ds, &mode));
    EXPECT_EQ(11, mode);
    ASSERT_EQ(0, ZY_OLDCLEAR_set_analysis_mode(ds, 6));
    ZY_NEWCLEAR_preferences_t q{}, expect{0x93, 1, 7, 3, 4, 216};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_preferences(ds, &q));
    EXPECT_TRUE(same_prefs(expect, q));
    const auto* host = static_cast<const TRX::CLEAR_dataset*>(TAG_ask_pointer_of_tag(ds));
    EXPECT_EQ(7, host->settings.save_extra);

    // One byte written for a logical.
    uint32_t guard = 0xA5A5A5A5u;
    ASSERT_EQ(0, ZY_OLDCLEAR_is_pair_changed(ds, a, b, reinterpret_cast<uint8_t*>(&guard)));
    EXPECT_EQ(0xA5A5A500u | 1u, guard);  // never run: changed

    // Lists: 2 of a one-list dataset reads -1 and 0 and leaves the array
    // pointer; kinds 1, 5 and -1 hand their count and array on unchecked.
    int n = 0, type = 0, count = 9;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&n);
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_obj_list(ds, 2, &type, &count, &objects));
    EXPECT_EQ(-1, type);
    EXPECT_EQ(0, count);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(&n), objects);
    const zy_tag_t junk[2] = {NULL_TAG, 0xFFFFFFF0u};
    EXPECT_EQ(0, ZY_OLDCLEAR_set_obj_list(ds, 1, 1, 2, junk));
    EXPECT_EQ(0, ZY_OLDCLEAR_set_obj_list(ds, 2, 5, -3, nullptr));
    EXPECT_EQ(0, ZY_OLDCLEAR_set_obj_list(ds, 2, -1, 2, junk));
    EXPECT_EQ(0, ZY_OLDCLEAR_set_obj_list(ds, 1, 2, 0, nullptr));  // kind 2 with no objects reaches the host
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_num_lists(ds, &n));
    EXPECT_EQ(1, n);
    const zy_tag_t both[2] = {a, b};
    ASSERT_EQ(0, ZY_OLDCLEAR_set_obj_list(ds, 1, 4, 2, both));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(4, type);
    ASSERT_EQ(2, count);
    EXPECT_EQ(a, objects[0]);
    EXPECT_EQ(b, objects[1]);
    ZY_free(objects);
    zy_tag_t c = body(40);
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_obj_all_but_list(ds, 1, &count, &objects));
    ASSERT_EQ(1, count);
    EXPECT_EQ(c, objects[0]);
    ZY_free(objects);

    // Zones, pairs, names.
    zy_tag_t zd = exp("zd=1"), zp = exp("zp=2"), got = NULL_TAG;
    int code = -1;
    ASSERT_EQ(0, ZY_OLDCLEAR_set_default_clear_zone(ds, zd));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_object_clear_zone(ds, a, zp));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_default_clear_zone(ds, &got));
    EXPECT_EQ(zd, got);
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_object_clear_zone(ds, a, &got, &code));
    EXPECT_EQ(zp, got);
    EXPECT_EQ(1, code);
    ASSERT_EQ(0, ZY_OLDCLEAR_set_pair_clear_zone(ds, a, b, zd));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_pair_clear_zone(ds, b, a, &got, &code));
    EXPECT_EQ(zd, got);
    EXPECT_EQ(2, code);
    ASSERT_EQ(0, ZY_OLDCLEAR_set_pair_exclusion(ds, a, b, "Press fit"));
    uint8_t in = 9;
    int reason = -1;
    char* text = nullptr;
    ASSERT_EQ(0, ZY_OLDCLEAR_is_pair_included(ds, b, a, &in, &reason, &text));
    EXPECT_EQ(0, in);
    EXPECT_EQ(1, reason);
    EXPECT_STREQ("Press fit", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_OLDCLEAR_set_pair_inclusion(ds, a, b, ""));

    char name[133];
    int v1 = 0, v2 = 0;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_dataset_version(ds, &v1));
    ASSERT_EQ(0, ZY_OLDCLEAR_rename_dataset(ds, std::string(132, 'r').c_str()));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_dataset_name(ds, name));
    EXPECT_EQ(std::string(132, 'r'), name);
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_dataset_version(ds, &v2));
    EXPECT_EQ(v1 + 1, v2);
    zy_tag_t copy = NULL_TAG, found = NULL_TAG, cursor = NULL_TAG;
    ASSERT_EQ(0, ZY_OLDCLEAR_copy_dataset(ds, "Copy", 2, &copy));
    ASSERT_EQ(0, ZY_OLDCLEAR_find_dataset(part_, "Copy", &found));
    EXPECT_EQ(copy, found);
    std::vector<zy_tag_t> seen;
    for (int guard_n = 0; guard_n < 10; ++guard_n) {
        ASSERT_EQ(0, ZY_OLDCLEAR_ask_next_dataset(part_, &cursor));
        if (cursor == NULL_TAG) break;
        seen.push_back(cursor);
    }
    EXPECT_EQ((std::vector<zy_tag_t>{ds, copy}), seen);
    ASSERT_EQ(0, ZY_OLDCLEAR_count_datasets(part_, &n));
    EXPECT_EQ(2, n);
    ASSERT_EQ(0, ZY_OLDCLEAR_delete_dataset(copy));
    ASSERT_EQ(0, ZY_OLDCLEAR_delete_all(part_));
    ASSERT_EQ(0, ZY_OLDCLEAR_count_datasets(part_, &n));
    EXPECT_EQ(0, n);
}

TEST_F(ClearPart, OldSettingsAndResultsSurviveSaveAndOpen) {
    zy_tag_t a = body(0), b = body(5);
    zy_tag_t ds = dataset_of({a, b});
    ASSERT_EQ(0, ZY_OLDCLEAR_set_exclude_rules(ds, 6));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_preferences(ds, 0x11, 1, 9, 2, 3, 4));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_analysis_mode(ds, 3));
    ASSERT_EQ(0, ZY_OLDCLEAR_do_clearance_analysis(ds));
    ASSERT_EQ(0, ZY_OLDCLEAR_set_interf_text(ds, a, b, "Hard one"));
    ZY_NEWCLEAR_summary_t before{}, after{};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_results(ds, &before));

    part_ = reopen_part(path("part.prt"));
    ASSERT_NE(NULL_TAG, part_);
    ASSERT_EQ(0, ZY_OLDCLEAR_find_dataset(part_, "Check", &ds));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_results(ds, &after));
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    int mask = 0, mode = 0;
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_exclude_rules(ds, &mask));
    EXPECT_EQ(6, mask);
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_analysis_mode(ds, &mode));
    EXPECT_EQ(3, mode);
    ZY_NEWCLEAR_preferences_t q{}, expect{0x11, 1, 9, 2, 3, 4};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_preferences(ds, &q));
    EXPECT_TRUE(same_prefs(expect, q));
    auto pairs = old_walk(ds);
    ASSERT_EQ(1u, pairs.size());
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_interf_data(ds, pairs[0].first, pairs[0].second, &d));
    EXPECT_STREQ("Hard one", d.text);
    EXPECT_EQ(3, d.type);
    EXPECT_EQ(1, d.count);
    ZY_free(d.objects);
}

// --- Failures -----------------------------------------------------------------------------------------

void zyt_oldclear_callback(tag_t, int) {}

TEST_F(ClearPart, AFailedOldRunRestoresTheCallbacksAndLeavesNoRegistration) {
    zy_tag_t ds = dataset_of({body(0), body(5)});
    CLEAR_add_callback(zyt_oldclear_callback);
    HOST_TEST_fail_service("clearance", 1185005, 1);
    EXPECT_EQ(1185005, ZY_OLDCLEAR_do_clearance_analysis(ds));
    EXPECT_EQ(1, CLEAR_count_callbacks());
    EXPECT_EQ(1185005, ZY_ERROR_ask_failure_code());
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    EXPECT_EQ(0, h.live);
    ZY_NEWCLEAR_summary_t s{};
    EXPECT_EQ(1185027, ZY_OLDCLEAR_ask_results(ds, &s));
    {
        Switch on(true);
        HOST_TEST_fail_service("clearance", 1185006, 1);
        EXPECT_EQ(1185006, ZY_CLEAR_do_clearance_analysis(ds));
        EXPECT_EQ(1, CLEAR_count_callbacks());
        EXPECT_EQ(0, ZY_CLEAR_do_clearance_analysis(ds));
    }
    EXPECT_EQ(1, CLEAR_count_callbacks());
    EXPECT_EQ(0, ZY_OLDCLEAR_ask_results(ds, &s));
}

TEST_F(ClearPart, RefusedOldPreferencesAndListsChangeAndHandOutNothing) {
    zy_tag_t ds = dataset_of({body(0), body(20)});
    ZY_NEWCLEAR_preferences_t before{}, after{};
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_preferences(ds, &before));
    HOST_TEST_fail_service("clearance preferences", 1185005, 1);
    EXPECT_EQ(1185005, ZY_OLDCLEAR_set_preferences(ds, 0x01, 1, 9, 2, 3, 4));
    ASSERT_EQ(0, ZY_OLDCLEAR_ask_preferences(ds, &after));
    EXPECT_TRUE(same_prefs(before, after));

    HOST_TEST_fail_service("clearance lists", 1185005, 1);
    int type = 0, count = -1;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&type);
    EXPECT_EQ(1185005, ZY_OLDCLEAR_ask_obj_list(ds, 1, &type, &count, &objects));
    EXPECT_EQ(0, count);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(&type), objects);  // the array was released, not handed out
}

// --- The switch ----------------------------------------------------------------------------------------

// With checking on, a dataset the old family hands to the host is checked
// against its own file; the newer family's check is the host's own.
TEST_F(ClearPart, TheSwitchSendsTheGeneralFamilyToTheOldOne) {
    zy_tag_t ds = dataset();
    zy_tag_t a = body(0);
    auto cursor_log = [&] {
        return zytest::traced([&] {
            zy_tag_t cursor = a;  // not a dataset: the recheck notes it
            EXPECT_EQ(0, ZY_CLEAR_ask_next_dataset(part_, &cursor));
        });
    };
    std::string log = cursor_log();
    EXPECT_EQ(std::string::npos, log.find("zy_oldclear")) << log;
    EXPECT_NE(std::string::npos, log.find("OM_check_tag_class")) << log;
    {
        Switch on(true);
        EXPECT_TRUE(OLDCLEAR_using_old_clearance());
        log = cursor_log();
        EXPECT_NE(std::string::npos, log.find("zy_oldclear.cpp")) << log;
        ZY_NEWCLEAR_preferences_t p{0x02, 1, 5, 1, 2, 3};
        ASSERT_EQ(0, ZY_CLEAR_set_preferences(ds, p));
        ZY_NEWCLEAR_preferences_t q{};
        ASSERT_EQ(0, ZY_CLEAR_ask_preferences(ds, &q));
        EXPECT_TRUE(same_prefs(p, q));
    }
    EXPECT_FALSE(OLDCLEAR_using_old_clearance());
}

}  // namespace zyt_oldclear_test
