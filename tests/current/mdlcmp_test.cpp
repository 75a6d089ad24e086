// Model comparison: faces and edges moved, resized and new, expressions and
// objects, the report file and the persistent result.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/fs/cfi_files.h"
#include "part_fixture.h"
#include "zy_mdlcmp.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_mdlcmp_test {

constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class MdlcmpTest : public PartDirTest {
protected:
    // A new part with a 100 x 50 x 20 block at x; a hole of diameter 10
    // through it when asked.
    zy_tag_t part_with_block(const char* name, double x, bool hole = false, const char* exp = nullptr) {
        zy_tag_t part = NULL_TAG, f = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, &part));
        double corner[3] = {x, 0, 0};
        char* edges[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        if (hole) {
            double origin[3] = {x + 50, 25, -1}, dir[3] = {0, 0, 1};
            zy_tag_t h = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("22"),
                                                 const_cast<char*>("10"), dir, &h));
        }
        if (exp) { EXPECT_EQ(0, ZY_MODL_create_exp(exp)); }
        bodies_[part] = body;
        return part;
    }
    int compare(zy_tag_t a, zy_tag_t b, const double* mb = kIdentity, double tol = 0, zy_tag_t ba = 0, zy_tag_t bb = 0) {
        return ZY_MODL_model_compare(a, ba, kIdentity, b, bb, mb, 1, 0, tol, 0, 0, 0, &data_);
    }
    void TearDown() override {
        ZY_MODL_free_compare_data(&data_);
        PartDirTest::TearDown();
    }
    std::map<zy_tag_t, zy_tag_t> bodies_;
    ZY_MODL_compare_data_t data_{};
};

TEST_F(MdlcmpTest, ABlockMovedIsMovedEverywhereAndMovedBackIsTheSame) {
    zy_tag_t a = part_with_block("a.prt", 0), b = part_with_block("b.prt", 10);
    ASSERT_EQ(0, compare(a, b));
    EXPECT_EQ(0, data_.same);
    for (const ZY_MODL_compare_side_t& s : data_.side) {
        ASSERT_EQ(6, s.faces.count);
        ASSERT_EQ(12, s.edges.count);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(5, s.faces.entries[i].change);
            EXPECT_NE(NULL_TAG, s.faces.entries[i].other);
            EXPECT_DOUBLE_EQ(s.faces.entries[i].measure1, s.faces.entries[i].measure2);
        }
        for (int i = 0; i < 12; ++i) EXPECT_EQ(5, s.edges.entries[i].change);
    }
    const double back[16] = {1, 0, 0, -10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_free_compare_data(&data_));
    ASSERT_EQ(0, compare(a, b, back));
    EXPECT_EQ(1, data_.same);
    for (const ZY_MODL_compare_side_t& s : data_.side) {
        EXPECT_EQ(0, s.faces.count);
        EXPECT_EQ(0, s.edges.count);
        EXPECT_EQ(nullptr, s.faces.entries);
    }
}

TEST_F(MdlcmpTest, AHoleIsNewAndTheFacesItCutsChangeArea) {
    zy_tag_t a = part_with_block("a.prt", 0), b = part_with_block("b.prt", 0, true);
    ASSERT_EQ(0, compare(a, b));
    const double full = 5000, cut = 5000 - M_PI * 25;
    int resized = 0;
    for (int i = 0; i < data_.side[0].faces.count; ++i) {
        const ZY_MODL_compare_entry_t& e = data_.side[0].faces.entries[i];
        EXPECT_EQ(2, e.change);
        EXPECT_NEAR(full, e.measure1, 1e-6);
        EXPECT_NEAR(cut, e.measure2, 1e-3);
        ++resized;
    }
    EXPECT_EQ(2, resized) << "top and bottom";
    int only = 0;
    for (int i = 0; i < data_.side[1].faces.count; ++i) {
        const ZY_MODL_compare_entry_t& e = data_.side[1].faces.entries[i];
        if (e.change == 1) {
            ++only;
            EXPECT_EQ(NULL_TAG, e.other);
            EXPECT_NEAR(M_PI * 10 * 20, e.measure1, 1e-3) << "the hole's face";
        }
    }
    EXPECT_EQ(1, only);
}

TEST_F(MdlcmpTest, ExpressionsObjectsAndTheComparisonType) {
    zy_tag_t a = part_with_block("a.prt", 0, false, "len=1");
    ASSERT_EQ(0, ZY_MODL_create_exp("only_here=3"));
    zy_tag_t b = part_with_block("b.prt", 0, false, "len=2");
    ASSERT_EQ(0, compare(a, b));
    int changed = 0, only = 0;
    for (int i = 0; i < data_.side[0].expressions.count; ++i) {
        const ZY_MODL_compare_entry_t& e = data_.side[0].expressions.entries[i];
        EXPECT_NE(NULL_TAG, e.object);
        if (e.change == 2) {
            ++changed;
            EXPECT_NE(NULL_TAG, e.other);
        }
        if (e.change == 1) {
            ++only;
            EXPECT_EQ(NULL_TAG, e.other);
        }
    }
    EXPECT_EQ(1, changed);
    EXPECT_EQ(1, only);
    EXPECT_EQ(0, data_.side[0].faces.count);
    // Bodies given: type 1, no object or expression lists.
    ASSERT_EQ(0, ZY_MODL_free_compare_data(&data_));
    ASSERT_EQ(0, compare(a, b, kIdentity, 0, bodies_[a], bodies_[b]));
    for (const ZY_MODL_compare_side_t& s : data_.side) {
        EXPECT_EQ(0, s.objects.count);
        EXPECT_EQ(0, s.expressions.count);
    }
}

TEST_F(MdlcmpTest, TheReportAndThePersistentResult) {
    zy_tag_t a = part_with_block("a.prt", 0), b = part_with_block("b.prt", 0, true);
    ASSERT_EQ(0, CFI_set_default_directory(2, dir_.c_str()));
    ZY_MODL_compare_options_t o{};
    o.check_objects = 1;
    o.report = 1;
    ZY_MODL_compare_result_t* r = nullptr;
    ASSERT_EQ(0, ZY_MODL_model_compare_3(a, 0, kIdentity, b, 0, kIdentity, &o, &r));
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0, r->same);
    EXPECT_EQ(2, r->side0->lists[0]->count);
    EXPECT_EQ(0, r->side0->lists[3]->count);
    EXPECT_EQ(nullptr, r->side0->lists[3]->entries);
    EXPECT_LT(0, r->side1->lists[0]->count);
    EXPECT_EQ(0, ZY_MODL_free_compare_data_3(r));
    std::ifstream in(path("a.cmp"));
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("changed in size"));
    EXPECT_NE(std::string::npos, text.str().find("The parts differ."));
}

TEST_F(MdlcmpTest, BadArguments) {
    zy_tag_t a = part_with_block("a.prt", 0), b = part_with_block("b.prt", 0);
    zy_tag_t empty = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("empty.prt").c_str(), ZY_PART_METRIC, &empty));
    const double nan[16] = {NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(1105004, compare(0, b));
    EXPECT_EQ(1105007, compare(a, 0));
    EXPECT_EQ(1105027, compare(a, b, kIdentity, -2e-10));
    EXPECT_EQ(0, compare(a, b, kIdentity, -1e-10));
    EXPECT_EQ(1105039, ZY_MODL_model_compare(a, 0, kIdentity, b, 0, kIdentity, 1, 0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(1105005, compare(a, b, kIdentity, 0, bodies_[a], 0));
    EXPECT_NE(0, compare(a, b, nan));
    EXPECT_EQ(875449, compare(a, a));
    EXPECT_EQ(875445, compare(empty, b));
    EXPECT_EQ(875446, compare(a, empty));
    EXPECT_EQ(875443, compare(12345, b)) << "not a part";
    EXPECT_EQ(1105004, ZY_MODL_initialize_compare_data(nullptr));
    EXPECT_EQ(1105004, ZY_MODL_free_compare_data_3(nullptr));
    ASSERT_EQ(0, ZY_MODL_free_compare_data(&data_));
    EXPECT_EQ(1, data_.same);
    EXPECT_EQ(0, data_.side[1].edges.count);
}

}  // namespace zyt_mdlcmp_test
