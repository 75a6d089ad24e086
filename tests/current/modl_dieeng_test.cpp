// The die-tip inquiry: a die tip made by the test surface read back field
// by field (its own tip feature or another, entries with and without
// strings), every array the caller's to free; objects that are no (new)
// die tip refused with their codes, the record left empty and no undo step
// or block left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/die/prttip.h"
#include "host/testing.h"
#include "topology.h"
#include "zy_modl_dieeng.h"
#include "zy_undo.h"

namespace zyt_modl_dieeng_test {

class DieTipTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        body_ = body_of(block("10", "10", "10"));
        const double origin[3] = {1, 2, 3}, size[3] = {10, 20, -4};
        operation_ = HOST_TEST_create_die_operation(part_, origin, size);
        ASSERT_NE(0u, operation_);
    }
    HOST_TEST_die_tip_s tip(unsigned tip_feature = 0) {
        HOST_TEST_die_tip_s t;
        t.body = body_;
        t.operation = operation_;
        t.tip_feature = tip_feature;
        t.values[0] = 0.5;
        t.values[1] = -1;
        t.values[2] = 7;
        t.strings = {"punch", ""};
        t.entries = {{4, 2.5, {"a", "bb"}}, {-9, 0, {}}, {1, 1e300, {"c"}}};
        return t;
    }
    static void release(ZY_MODL_die_tip_data_t* d) {
        for (int i = 0; i < d->num_names; ++i) ZY_free(d->names[i]);
        ZY_free(d->names);
        for (int i = 0; i < d->num_entries; ++i) {
            for (int k = 0; k < d->entry_name_counts[i]; ++k) ZY_free(d->entry_names[i][k]);
            ZY_free(d->entry_names[i]);
        }
        ZY_free(d->entry_numbers);
        ZY_free(d->entry_values);
        ZY_free(d->entry_name_counts);
        ZY_free(d->entry_names);
    }
    int marks() {
        int count = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &count));
        return count;
    }
    zy_tag_t body_ = NULL_TAG;
    unsigned operation_ = 0;
};

TEST_F(DieTipTest, ATipThatIsItsOwnTipFeature) {
    const unsigned t = HOST_TEST_create_die_tip(tip());
    ASSERT_NE(0u, t);
    const long blocks = HOST_TEST_live_blocks();
    const int marks_before = marks();
    ZY_MODL_die_tip_data_t d;
    ASSERT_EQ(0, ZY_MODL_ask_die_tip(t, &d));
    EXPECT_EQ(marks_before, marks());
    EXPECT_EQ(body_, d.body);
    EXPECT_EQ(NULL_TAG, d.tip_feature);
    const double vector[3] = {0.5, -1, 7}, center[3] = {6, 12, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(vector[k], d.vector[k]);
        EXPECT_DOUBLE_EQ(vector[k], d.values[k]);
        EXPECT_DOUBLE_EQ(center[k], d.center[k]);
    }
    ASSERT_EQ(2, d.num_names);
    EXPECT_STREQ("punch", d.names[0]);
    EXPECT_STREQ("", d.names[1]);
    ASSERT_EQ(3, d.num_entries);
    const int numbers[3] = {4, -9, 1}, counts[3] = {2, 0, 1};
    const double values[3] = {2.5, 0, 1e300};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(numbers[i], d.entry_numbers[i]);
        EXPECT_DOUBLE_EQ(values[i], d.entry_values[i]);
        EXPECT_EQ(counts[i], d.entry_name_counts[i]);
    }
    EXPECT_EQ(nullptr, d.entry_names[1]);
    EXPECT_STREQ("a", d.entry_names[0][0]);
    EXPECT_STREQ("bb", d.entry_names[0][1]);
    EXPECT_STREQ("c", d.entry_names[2][0]);
    release(&d);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(DieTipTest, ATipWithAnotherTipFeatureAndNoEntries) {
    HOST_TEST_die_tip_s other = tip();
    other.values[0] = 3;
    other.strings.clear();
    other.entries.clear();
    const unsigned o = HOST_TEST_create_die_tip(other);
    const unsigned t = HOST_TEST_create_die_tip(tip(o));
    ASSERT_NE(0u, t);
    const long blocks = HOST_TEST_live_blocks();
    ZY_MODL_die_tip_data_t d;
    ASSERT_EQ(0, ZY_MODL_ask_die_tip(t, &d));
    EXPECT_EQ(o, d.tip_feature);
    EXPECT_DOUBLE_EQ(0.5, d.vector[0]);
    EXPECT_DOUBLE_EQ(3, d.values[0]);
    EXPECT_EQ(0, d.num_names);
    EXPECT_EQ(nullptr, d.names);
    EXPECT_EQ(0, d.num_entries);
    EXPECT_EQ(nullptr, d.entry_numbers);
    EXPECT_EQ(nullptr, d.entry_names);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(DieTipTest, DieTipsOutliveSaveAndOpen) {
    const unsigned other = HOST_TEST_create_die_tip(tip());
    ASSERT_NE(0u, HOST_TEST_create_die_tip(tip(other)));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> tips = OM_ask_part_objects_of_class(part_, TRX::DiePartTip::ThisClassId());
    ASSERT_EQ(2u, tips.size());
    ZY_MODL_die_tip_data_t d;
    ASSERT_EQ(0, ZY_MODL_ask_die_tip(tips[1], &d));
    EXPECT_EQ(tips[0], d.tip_feature);
    EXPECT_EQ(objects_of_type(70, 0).at(0), d.body);
    EXPECT_DOUBLE_EQ(12, d.center[1]);
    ASSERT_EQ(3, d.num_entries);
    EXPECT_EQ(-9, d.entry_numbers[1]);
    ASSERT_EQ(2, d.entry_name_counts[0]);
    EXPECT_STREQ("bb", d.entry_names[0][1]);
    ASSERT_EQ(2, d.num_names);
    EXPECT_STREQ("punch", d.names[0]);
    release(&d);
}

TEST_F(DieTipTest, WhatIsNoNewDieTipIsRefusedLeavingNothing) {
    HOST_TEST_die_tip_s old = tip();
    old.old_body_kind = true;
    const unsigned old_tip = HOST_TEST_create_die_tip(old);
    ASSERT_NE(0u, old_tip);
    // A tip whose tip feature is gone is read as far as its own data, then
    // fails: the record holds nothing of it.
    const unsigned doomed = HOST_TEST_create_die_tip(tip());
    const unsigned dangling = HOST_TEST_create_die_tip(tip(doomed));
    OM_delete_object(doomed);
    const zy_tag_t blk = block("1", "1", "1", 40);
    const long blocks = HOST_TEST_live_blocks();
    const int marks_before = marks();
    struct Case {
        const char* what;
        zy_tag_t tag;
        int want;
    } cases[] = {
        {"no object", zy_tag_t(0x7ffffff0), 875008},
        {"null tag", NULL_TAG, 875008},
        {"a deleted die tip", doomed, 875008},
        {"a block feature", blk, 875004},
        {"a body", body_, 875004},
        {"an older die tip", old_tip, 875004},
        {"a tip whose tip feature is gone", dangling, 875008},
    };
    for (const Case& c : cases) {
        ZY_MODL_die_tip_data_t d;
        d.names = reinterpret_cast<char**>(&d);
        d.entry_names = reinterpret_cast<char***>(&d);
        EXPECT_EQ(c.want, ZY_MODL_ask_die_tip(c.tag, &d)) << c.what;
        EXPECT_EQ(nullptr, d.names) << c.what;
        EXPECT_EQ(nullptr, d.entry_names) << c.what;
        EXPECT_EQ(NULL_TAG, d.body) << c.what;
        EXPECT_EQ(0, d.num_entries) << c.what;
    }
    EXPECT_EQ(1105005, ZY_MODL_ask_die_tip(old_tip, nullptr));
    EXPECT_EQ(marks_before, marks());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_modl_dieeng_test
