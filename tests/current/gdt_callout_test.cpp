// Callout strings and tolerance indexes on the holed block: a composite
// frame gives two entries, a feature gives its frames, datum and size in
// the order of its tolerance types, a thread joins its string with seven
// spaces; the callout rules and their reset; indexes and index strings;
// refusals leave 0 and NULL and no block alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdt_frame_fixture.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "host/tol/tol_callout.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gdt_callout_test {

namespace {

struct Entry {
    zy_tag_t object;
    int type;
    std::string text;
    bool operator==(const Entry& o) const { return object == o.object && type == o.type && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.object << ", " << e.type << ", \"" << e.text << "\"}";
}

class GdtCalloutTest : public GdtFrameTest {
protected:
    static std::vector<Entry> callouts(zy_tag_t object, int expect = 0) {
        int n = -1;
        ZY_GDT_callout_string_s* list = reinterpret_cast<ZY_GDT_callout_string_s*>(1);
        EXPECT_EQ(expect, ZY_GDT_ask_callout_strings(object, &n, &list));
        std::vector<Entry> out;
        for (int i = 0; i < n; ++i) {
            out.push_back({list[i].object, list[i].type, list[i].string});
            EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_CALLOUT_STRING_RECORD, &list[i]));
        }
        if (n == 0) { EXPECT_EQ(nullptr, list); }
        ZY_free(list);
        return out;
    }
    static ZY_GDT_size_tolerance_parms_s size(double upper, double lower) {
        ZY_GDT_size_tolerance_parms_s s{};
        s.first_value = upper;
        s.first_decimal_places = 3;
        s.second_value = lower;
        s.second_decimal_places = 3;
        s.tol_format = 1;
        s.decimal_places = 3;
        return s;
    }
    static std::string index_string(zy_tag_t object, int expect = 0) {
        char* s = reinterpret_cast<char*>(1);
        EXPECT_EQ(expect, ZY_GDT_ask_tolerance_index_string(object, &s));
        std::string out = s ? s : "<null>";
        ZY_free(s);
        return out;
    }
};

}  // namespace

TEST_F(GdtCalloutTest, ACompositeFrameGivesTwoEntriesInFrameOrder) {
    const zy_tag_t fcf = hole_fcf(Record(kPosition, 0.2, {{datums_[0], datums_[1], datums_[2]}, {datums_[0]}}, kMmc));
    const long blocks = HOST_TEST_live_blocks();
    const std::vector<Entry> expected = {
        {fcf, ZY_GDT_FCF_TYPE, "<&70>POSITION<+>0.200<#M><+>A<#M><+>B<#M><+>C<#M><&90>"},
        {fcf, ZY_GDT_FCF_TYPE, "<&70>POSITION<+>0.100<#M><+>A<#M><&90>"},
    };
    EXPECT_EQ(expected, callouts(fcf));
    // Neither a frame nor a feature: 1830002, 0 and NULL.
    EXPECT_TRUE(callouts(hole_, 1830002).empty());
    EXPECT_TRUE(callouts(NULL_TAG, 1830002).empty());
    int n = 0;
    EXPECT_EQ(1105005, ZY_GDT_ask_callout_strings(fcf, nullptr, nullptr));
    EXPECT_EQ(1105006, ZY_GDT_ask_callout_strings(fcf, &n, nullptr));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // Stopped part-way (the second string cannot be allocated): what was
    // made is released, the outputs stay 0 and NULL.
    HOST_TEST_fail_service_after("SM_string_copy_persistent", 1, 1234567);
    ZY_GDT_callout_string_s* list = reinterpret_cast<ZY_GDT_callout_string_s*>(1);
    n = -1;
    EXPECT_EQ(1234567, ZY_GDT_ask_callout_strings(fcf, &n, &list));
    HOST_TEST_clear_faults();
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(GdtCalloutTest, AFeatureGivesFramesDatumAndSizeInOrder) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t first = hole_fcf(Record(kPosition, 0.1, {{datums_[0]}}), &feature);
    const zy_tag_t second = add_fcf(feature, Record(kPosition, 0.4, {{datums_[0], datums_[1]}, {datums_[0]}}));
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("D"), 1, false};
    ASSERT_EQ(0, ZY_GDT_add_datum_identifier(feature, &ident));
    ZY_GDT_size_tolerance_parms_s s = size(0.05, -0.02);
    ASSERT_EQ(0, ZY_GDT_add_size_tolerance(feature, &s));
    const std::vector<Entry> got = callouts(feature);
    ASSERT_EQ(5u, got.size());
    EXPECT_EQ((Entry{first, ZY_GDT_FCF_TYPE, "<&70>POSITION<+>0.100<#M><+>A<&90>"}), got[0]);
    EXPECT_EQ((Entry{second, ZY_GDT_FCF_TYPE, "<&70>POSITION<+>0.400<#M><+>A<+>B<&90>"}), got[1]);
    EXPECT_EQ((Entry{second, ZY_GDT_FCF_TYPE, "<&70>POSITION<+>0.200<#M><+>A<&90>"}), got[2]);
    EXPECT_EQ(feature, got[3].object);
    EXPECT_EQ("D", got[3].text);
    EXPECT_EQ((Entry{feature, ZY_GDT_SIZE_TYPE, "<#D>10.000 +0.050/-0.020"}), got[4]);
    // A feature with no frame, datum or tolerance gives none.
    const zy_tag_t empty = HOST_TEST_tol_create_feature(1, 0, nullptr, nullptr, "plane", nullptr);
    ASSERT_NE(NULL_TAG, empty);
    EXPECT_TRUE(callouts(empty).empty());
}

TEST_F(GdtCalloutTest, AThreadJoinsItsStringWithSevenSpaces) {
    ZY_GDT_feature_parms_s p{};
    p.feature_type = TOL_FEAT_thread;
    p.num_faces = 1;
    p.faces = &hole_;
    ZY_GDT_size_tolerance_parms_s s = size(0.1, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
    struct Row {
        int grade1;
        const char* position1;
        int grade2;
        const char* position2;
        const char* shown;
    } rows[] = {{6, "g", 6, "g", "6g"}, {5, "g", 6, "g", "5g6g"}, {6, "H", 7, "H", "6H7H"}};
    for (const Row& r : rows) {
        ZY_GDT_thread_data_s data{r.grade1, const_cast<char*>(r.position1), r.grade2, const_cast<char*>(r.position2), 0};
        ZY_GDT_thread_tolerance_parms_s thread{&data, nullptr};
        ASSERT_EQ(0, ZY_GDT_set_thread_tolerance_parms(f, &thread));
        const std::vector<Entry> got = callouts(f);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(ZY_GDT_THREAD_TYPE, got[0].type);
        const std::string dimensional = TOL_FEAT_ask_dimension_callout(f);
        EXPECT_EQ(dimensional + "       " + r.shown, got[0].text);
        EXPECT_EQ(0u, dimensional.find("<#D>10.000")) << dimensional;
    }
}

TEST_F(GdtCalloutTest, CalloutRulesAndTheirResetUndoneAndReopened) {
    const zy_tag_t fcf = hole_fcf(Record(kPosition, 0.1, {{datums_[0]}}, kRfs));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A(S)<&90>", callouts(fcf)[0].text);
    TOL_FEAT_set_callout_rules(part_, TOL_CALLOUT_no_trailing_zeros);
    EXPECT_EQ("<&70>POSITION<+>0.1<#M><+>A(S)<&90>", callouts(fcf)[0].text);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before reset", &mark));
    ASSERT_EQ(0, ZY_GDT_reset_callout_rules(part_));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A(S)<&90>", callouts(fcf)[0].text);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(TOL_CALLOUT_no_trailing_zeros, TOL_FEAT_ask_callout_rules(part_));
    // Under standard 3 the (S) is written only while a rule asks for it.
    TOL_FEAT_set_callout_rules(part_, TOL_CALLOUT_always_rfs);
    ASSERT_EQ(0, ZY_GDT_set_tolerancing_standard(3));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A(S)<&90>", callouts(fcf)[0].text);
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(TOL_CALLOUT_always_rfs, TOL_FEAT_ask_callout_rules(part_));
    ASSERT_EQ(0, ZY_GDT_reset_callout_rules(part_));
    EXPECT_EQ(0, TOL_FEAT_ask_callout_rules(part_));
    for (zy_tag_t bad : {NULL_TAG, hole_}) EXPECT_EQ(1105004, ZY_GDT_reset_callout_rules(bad));
}

TEST_F(GdtCalloutTest, IndexesAndIndexStrings) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t fcf = hole_fcf(Record(kPosition, 0.1, {{datums_[0]}}), &feature);
    int fcf_index = 0, feature_index = 0;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_index(fcf, &fcf_index));
    EXPECT_GT(fcf_index, 0);
    // A feature that carries only frames has no index of its own.
    int index = -5;
    EXPECT_EQ(1830034, ZY_GDT_ask_tolerance_index(feature, &index));
    EXPECT_EQ(-5, index);
    EXPECT_EQ(1830035, ZY_GDT_ask_tolerance_index(hole_, &index));
    EXPECT_EQ(1830035, ZY_GDT_ask_tolerance_index(datums_[0], &index));
    ZY_GDT_size_tolerance_parms_s s = size(0.05, -0.02);
    ASSERT_EQ(0, ZY_GDT_add_size_tolerance(feature, &s));
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_index(feature, &feature_index));
    EXPECT_NE(fcf_index, feature_index);
    zy_tag_t back_feature = NULL_TAG, back = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(fcf_index, &back_feature, &back));
    EXPECT_EQ(fcf, back);
    const std::string n = std::to_string(fcf_index);
    struct Row {
        int display;
        std::string shown;
    } rows[] = {{0, n}, {1, "[" + n + "]"}, {2, "T" + n}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_GDT_set_index_display(r.display));
        EXPECT_EQ(r.shown, index_string(fcf));
    }
    EXPECT_EQ("<null>", index_string(hole_, 1830035));
    EXPECT_EQ(1105005, ZY_GDT_ask_tolerance_index_string(fcf, nullptr));
    EXPECT_EQ(1105005, ZY_GDT_ask_tolerance_index(fcf, nullptr));
}

}  // namespace zyt_gdt_callout_test
