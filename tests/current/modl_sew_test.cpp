// Sewing: six squares of a cube's faces sew into a solid of a^3 whichever
// way they are given; a gap wider than the tolerance fails with the
// kernel's code and leaves the sheets; the targets and tools the Part's
// checks refuse, in their order; the multiple sew's two lists.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_place.h"
#include "zy_modl_sew.h"
#include "zy_part.h"

namespace zyt_modl_sew_test {

namespace {

class SewTest : public FeaturePartTest {
protected:
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    // The six faces of the cube [0, a]^3 as sheets of their own, the top
    // raised by `gap`.
    std::vector<zy_tag_t> cube_sheets(double a, double gap = 0) {
        const double t = a + gap;
        const std::vector<std::vector<double>> quads = {
            {0, 0, 0, a, 0, 0, a, a, 0, 0, a, 0}, {0, 0, t, a, 0, t, a, a, t, 0, a, t},
            {0, 0, 0, a, 0, 0, a, 0, a, 0, 0, a}, {0, a, 0, a, a, 0, a, a, a, 0, a, a},
            {0, 0, 0, 0, a, 0, 0, a, a, 0, 0, a}, {a, 0, 0, a, a, 0, a, a, a, a, 0, a}};
        std::vector<zy_tag_t> out;
        for (const auto& q : quads) out.push_back(HOST_TEST_create_sheet_body(part_, q));
        return out;
    }
    zy_tag_t first_face(zy_tag_t body) { return faces(body).front(); }
    std::vector<zy_tag_t> take(zy_list_p_t* l) {
        std::vector<zy_tag_t> out;
        for (zy_list_p_t n = *l; n && n->item; n = n->next) out.push_back(n->item);
        ZY_MODL_delete_list(l);
        return out;
    }
};

TEST_F(SewTest, SixSquaresSewIntoACube) {
    for (bool by_faces : {false, true}) {
        SCOPED_TRACE(by_faces ? "faces" : "bodies");
        std::vector<zy_tag_t> s = cube_sheets(2);
        // Face mode sews the sheets of two faces; the others go in by a
        // body sew first.
        zy_list_p_t result = nullptr;
        zy_tag_t f = NULL_TAG;
        if (by_faces) {
            zy_tag_t pre = NULL_TAG;
            ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &s[1], 4, &s[2], 0.001, 0, &result, &pre));
            ZY_MODL_delete_list(&result);
            zy_tag_t t = first_face(s[0]), u = first_face(s[1]);
            ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &t, 1, &u, 0.001, 0, &result, &f));
        } else {
            ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &s[0], 5, &s[1], 0.001, 0, &result, &f));
        }
        EXPECT_NE(NULL_TAG, f);
        EXPECT_EQ(std::vector<zy_tag_t>{s[0]}, take(&result));
        EXPECT_NEAR(8, volume(s[0]), 1e-6);
    }
}

TEST_F(SewTest, AGapWiderThanTheToleranceIsTheBuildersCode) {
    std::vector<zy_tag_t> s = cube_sheets(2, 0.05);
    const int marks = UNDO_QV_ask_number_of_marks(0);
    const size_t features = FEAT_ask_features(part_).size();
    zy_list_p_t result = nullptr;
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875141, ZY_MODL_create_sew(0, 1, &s[0], 5, &s[1], 0.001, 0, &result, &f));
    EXPECT_TRUE(take(&result).empty());
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    // Within a tolerance wider than the gap they sew.
    ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &s[0], 5, &s[1], 0.1, 0, &result, &f));
    ZY_MODL_delete_list(&result);
    EXPECT_EQ(KN::body_solid, FEAT_ask_body_shape(s[0]).Kind());
}

TEST_F(SewTest, TargetsAndToolsTheSewRefuses) {
    std::vector<zy_tag_t> s = cube_sheets(2);
    zy_list_p_t result = nullptr;
    zy_tag_t f = NULL_TAG;
    // One sew takes s[2] as a tool: it cannot be a target or tool again.
    ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &s[4], 1, &s[2], 0.001, 0, &result, &f));
    ZY_MODL_delete_list(&result);
    const zy_tag_t f0 = first_face(s[0]), f1 = first_face(s[1]), f3 = first_face(s[3]);
    const zy_tag_t line = this->line(40);
    struct Case {
        const char* what;
        std::vector<zy_tag_t> targets, tools;
        int code;
    };
    const Case cases[] = {
        {"no targets", {}, {s[1]}, 672248},
        {"no tools", {s[0]}, {}, 670374},
        {"a target that is no face or body", {line}, {s[1]}, 672248},
        {"a second target face on another body", {f0, f1}, {f3}, 672248},
        {"a tool face on the target body", {f0}, {f0}, 670374},
        {"a tool face on another tool body", {f0}, {f1, f3}, 670374},
        {"a tool body in face mode", {f0}, {s[1]}, 670374},
        {"a tool face in body mode", {s[0]}, {f1}, 670374},
        {"a target body that is a sew's tool", {s[2]}, {s[1]}, 670374},
        {"a tool body that is a sew's tool", {s[0]}, {s[2]}, 670374},
        {"a tool that is no face or body", {s[0]}, {line}, 670374},
        {"a null tool", {s[0]}, {NULL_TAG}, 670374},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t features = FEAT_ask_features(part_).size();
        zy_tag_t out = 7;
        const int rc = ZY_MODL_create_sew(0, static_cast<int>(c.targets.size()), const_cast<zy_tag_t*>(c.targets.data()),
                                          static_cast<int>(c.tools.size()), const_cast<zy_tag_t*>(c.tools.data()), 0.001,
                                          0, &result, &out);
        EXPECT_EQ(c.code, rc);
        EXPECT_EQ(nullptr, result);
        EXPECT_EQ(NULL_TAG, out);
        ZY_MODL_delete_list(&result);
        EXPECT_EQ(features, FEAT_ask_features(part_).size());
    }
    // A body sew with two target bodies uses the first only.
    zy_tag_t two[2] = {s[0], s[3]};
    ASSERT_EQ(0, ZY_MODL_create_sew(0, 2, two, 1, &s[5], 0.001, 0, &result, &f));
    EXPECT_EQ(std::vector<zy_tag_t>{s[0]}, take(&result));
    EXPECT_EQ(1105006, ZY_MODL_create_sew(0, 1, nullptr, 1, &s[3], 0.001, 0, &result, &f));
    EXPECT_EQ(1105014, ZY_MODL_create_sew(0, 1, &s[0], 1, &s[3], -1, 0, &result, &f));
}

TEST_F(SewTest, MultipleSewsGiveTheirTwoLists) {
    std::vector<zy_tag_t> s = cube_sheets(3);
    zy_list_p_t first = reinterpret_cast<zy_list_p_t>(this), second = first;
    EXPECT_EQ(672248, ZY_MODL_create_multiple_sews(first_face(s[0]), 5, &s[1], 0.001, &first, &second));
    EXPECT_EQ(nullptr, first);
    EXPECT_EQ(nullptr, second);
    ASSERT_EQ(0, ZY_MODL_create_multiple_sews(s[0], 5, &s[1], 0.001, &first, &second));
    EXPECT_EQ(std::vector<zy_tag_t>{s[0]}, take(&first));
    EXPECT_EQ(std::vector<zy_tag_t>(s.begin() + 1, s.end()), take(&second));
    EXPECT_NEAR(27, volume(s[0]), 1e-6);
    // A failed sew: the first list (empty), no second.
    std::vector<zy_tag_t> t = cube_sheets(1, 0.5);
    EXPECT_EQ(875141, ZY_MODL_create_multiple_sews(t[0], 5, &t[1], 0.001, &first, &second));
    EXPECT_TRUE(take(&first).empty());
    EXPECT_EQ(nullptr, second);
}

// The sheet-sew inquiry reads a sew feature: its target, the sheets it
// sewed in and the tolerance it sews within, its own size (after an edit
// and a reopen too); the solid-sew inquiry refuses it, a sheet sew.
TEST_F(SewTest, SewFeatureReadsBackAsASheetSew) {
    std::vector<zy_tag_t> s = cube_sheets(2);
    zy_list_p_t result = nullptr;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sew(0, 1, &s[0], 5, &s[1], 0.001, 0, &result, &f));
    ZY_MODL_delete_list(&result);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as made" : "reopened");
        zy_tag_t target = NULL_TAG, *tools = nullptr;
        int n = 0;
        double tol = 0;
        ASSERT_EQ(0, ZY_MODL_ask_sew_sheet_body(f, &target, &n, &tools, &tol));
        EXPECT_EQ(s[0], target);
        if (pass == 0)
            EXPECT_EQ(std::vector<zy_tag_t>(s.begin() + 1, s.end()), std::vector<zy_tag_t>(tools, tools + n));
        else
            EXPECT_EQ(5, n);
        EXPECT_NEAR(0.001, tol, 1e-15);
        ZY_free(tools);
        int n1 = 0, n2 = 0;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        EXPECT_EQ(875004, ZY_MODL_ask_sew_solid_body(f, &n1, &a1, &n2, &a2, &tol));
        EXPECT_EQ(nullptr, a1);
        EXPECT_EQ(nullptr, a2);
        if (pass == 0) {
            ASSERT_EQ(0, ZY_PART_save());
            ASSERT_EQ(0, ZY_PART_close_all());
            ZY_PART_load_status_s ls;
            ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
            ZY_PART_free_load_status(&ls);
            f = NULL_TAG;
            for (FEAT_record* g : FEAT_ask_features(part_))
                if (g->type == "SEW") f = CM_ask_eid_of_object(g), s[0] = g->body;
            ASSERT_NE(NULL_TAG, f);
        }
    }
    // A feature that is no sew.
    zy_tag_t target = 5, *tools = nullptr;
    int n = 0;
    double tol = 0;
    EXPECT_EQ(875004, ZY_MODL_ask_sew_sheet_body(block("1", "1", "1"), &target, &n, &tools, &tol));
    EXPECT_EQ(NULL_TAG, target);
    EXPECT_EQ(nullptr, tools);
}

}  // namespace

}  // namespace zyt_modl_sew_test
