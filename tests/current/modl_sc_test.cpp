// Sections as smart containers: rule records, creating and asking a
// section, adding and removing rules, the container subtype, save and
// reopen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/testing.h"
#include "zy_modl.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl_sc.h"
#include "zy_obj.h"

namespace zyt_modl_sc_test {

// A section rule record of one curve rule of `type` over `objects`; the
// arrays are the host allocator's, released with ZY_MODL_free_section_data.
ZY_SC_section_data_t rule_of(int type, const std::vector<zy_tag_t>& objects, double tol = 0.01) {
    ZY_SC_section_data_t d;
    ZY_MODL_initialize_section_data(&d);
    d.distance_tol = tol;
    d.num_rules = 1;
    d.rule_types = static_cast<int*>(SM_alloc(sizeof(int)));
    d.rule_types[0] = type;
    d.rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(sizeof(ZY_SC_input_data_t)));
    ZY_MODL_init_sc_input_data(type, &d.rules[0]);
    zy_tag_t* tags = objects.empty() ? nullptr : static_cast<zy_tag_t*>(SM_alloc(objects.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < objects.size(); ++i) tags[i] = objects[i];
    const int n = static_cast<int>(objects.size());
    if (type == 0) d.rules[0].edge_dumb_input = {n, tags};
    else if (type == 13) d.rules[0].face_dumb_input = {n, tags};
    else d.rules[0].curve_dumb_input = {n, tags};
    return d;
}

class ModlScTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        body_ = body_of(block("100", "50", "20"));
        edges_ = edges(body_);
        ASSERT_GE(edges_.size(), 12u);
    }
    // A section of one rule per entry, each of curve rule 28.
    zy_tag_t section(const std::vector<std::vector<zy_tag_t>>& rules) {
        std::vector<ZY_SC_section_data_t> data;
        for (const auto& r : rules) data.push_back(rule_of(28, r));
        double point[3] = {1, 2, 3}, dir[3] = {0, 0, 1};
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_section(body_, static_cast<int>(data.size()), data.data(), edges_[0], point, dir,
                                            1, &s));
        for (auto& d : data) ZY_MODL_free_section_data(&d);
        return s;
    }
    int rule_count(zy_tag_t s) { return static_cast<int>(SC_ask_section_rules(s).size()); }

    zy_tag_t body_ = NULL_TAG;
    std::vector<zy_tag_t> edges_;
};

TEST_F(ModlScTest, SectionIsAContainerOfSubtypeSixAndGivesItsRulesBack) {
    const long blocks = HOST_TEST_live_blocks();
    const zy_tag_t s = section({{edges_[0], edges_[1]}});
    ASSERT_NE(NULL_TAG, s);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s, &type, &subtype));
    EXPECT_EQ(113, type);
    EXPECT_EQ(6, subtype);
    EXPECT_EQ((std::vector<tag_t>{edges_[0], edges_[1]}), SC_section_ask_curves(s));

    int n = 0;
    ZY_SC_section_data_t* rules = nullptr;
    zy_tag_t start = NULL_TAG;
    double point[3], dir[3];
    ASSERT_EQ(0, ZY_MODL_ask_section(s, &n, &rules, &start, point, dir));
    ASSERT_EQ(1, n);
    ASSERT_EQ(1, rules[0].num_rules);
    EXPECT_EQ(28, rules[0].rule_types[0]);
    ASSERT_EQ(2, rules[0].rules[0].curve_dumb_input.num_curves);
    EXPECT_EQ(edges_[0], rules[0].rules[0].curve_dumb_input.curves[0]);
    EXPECT_EQ(edges_[1], rules[0].rules[0].curve_dumb_input.curves[1]);
    EXPECT_DOUBLE_EQ(0.01, rules[0].distance_tol);
    EXPECT_DOUBLE_EQ(SC_default_angle_tolerance, rules[0].angle_tol);
    EXPECT_EQ(0, rules[0].reserved[0]);
    EXPECT_EQ(edges_[0], start);
    EXPECT_EQ(3.0, point[2]);
    EXPECT_EQ(1.0, dir[2]);
    // What was asked goes in again as the same section.
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_section(body_, n, rules, start, point, dir, 0, &again));
    EXPECT_EQ(SC_section_ask_curves(s), SC_section_ask_curves(again));
    for (int i = 0; i < n; ++i) ZY_MODL_free_section_data(&rules[i]);
    ZY_free(rules);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(ModlScTest, AddAndRemoveRules) {
    const zy_tag_t s = section({{edges_[0]}});
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    const zy_tag_t foreign_edge = edges(body_of(block("10", "10", "10")))[0];
    const long blocks = HOST_TEST_live_blocks();
    struct Case {
        const char* what;
        bool add;
        std::vector<ZY_SC_section_data_t> rules;
        int code;
        int count_after;
    } cases[] = {
        {"adding a rule the section has adds nothing", true, {rule_of(28, {edges_[0]})}, 0, 1},
        {"adding a new rule", true, {rule_of(28, {edges_[1]})}, 0, 2},
        {"the same edges with another tolerance are another rule", true, {rule_of(28, {edges_[1]}, 0.02)}, 0, 3},
        {"a face rule is refused", true, {rule_of(13, {faces(body_)[0]})}, 875424, 3},
        {"an edge of another part is refused", true, {rule_of(0, {foreign_edge})}, 875424, 3},
        {"removing a present and an absent rule removes neither", false,
         {rule_of(28, {edges_[1]}), rule_of(28, {edges_[5]})}, 875425, 3},
        {"removing two present rules", false, {rule_of(28, {edges_[1]}, 0.02), rule_of(28, {edges_[0]})}, 0, 1},
        {"removing nothing", false, {}, 0, 1},
    };
    for (Case& c : cases) {
        const int n = static_cast<int>(c.rules.size());
        const int rc = c.add ? ZY_MODL_add_rules_to_section(n, c.rules.data(), s)
                             : ZY_MODL_remove_rules_from_section(n, c.rules.data(), s);
        EXPECT_EQ(c.code, rc) << c.what;
        EXPECT_EQ(c.count_after, rule_count(s)) << c.what;
        for (auto& d : c.rules) ZY_MODL_free_section_data(&d);
    }
    EXPECT_EQ(std::vector<tag_t>{edges_[1]}, SC_section_ask_curves(s));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(ModlScTest, ContainerSubtypes) {
    const std::vector<zy_tag_t> f = faces(body_);
    struct Case {
        const char* what;
        zy_tag_t tag;
        int code;
        int subtype;
    } cases[] = {
        {"a section", section({{edges_[0]}}), 0, 6},
        {"a collector of faces", SC_collector_from_faces({f[0], f[1]}), 0, 2},
        {"a collector of edges", SC_collector_from_edges({edges_[0]}), 0, 1},
        {"a collector of curves and edges", SC_collector_from_curves({edges_[2]}), 0, 3},
        {"a body", body_, 875422, 5},
        {"no object", NULL_TAG, 875422, 5},
    };
    for (const Case& c : cases) {
        int subtype = -1;
        EXPECT_EQ(c.code, ZY_MODL_ask_smart_container_subtype(c.tag, &subtype)) << c.what;
        EXPECT_EQ(c.subtype, subtype) << c.what;
    }
    // A collector that gathers nothing now: its faces are gone.
    const zy_tag_t small = body_of(block("5", "5", "5", 300, 0, 0));
    const tag_t gone = SC_collector_from_faces({faces(small)[0]});
    ASSERT_EQ(0, ZY_OBJ_delete_object(small));
    int subtype = -1;
    EXPECT_EQ(0, ZY_MODL_ask_smart_container_subtype(gone, &subtype));
    EXPECT_EQ(0, subtype);
}

TEST_F(ModlScTest, RuleRecordsInitAndFree) {
    const long blocks = HOST_TEST_live_blocks();
    ZY_SC_input_data_t d;
    ZY_MODL_init_sc_input_data(2, &d);
    EXPECT_EQ(NULL_TAG, d.edge_seed_input.seed_edge);
    EXPECT_DOUBLE_EQ(SC_default_angle_tolerance, d.edge_seed_input.angle_tol);
    ZY_MODL_init_sc_input_data(31, &d);
    EXPECT_DOUBLE_EQ(SC_default_angle_tolerance, d.feature_chain_input.second_angle_tol);
    EXPECT_EQ(nullptr, d.feature_chain_input.features);
    d.feature_chain_input.features = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
    d.feature_chain_input.num_features = 2;
    EXPECT_EQ(0, ZY_MODL_free_sc_input_data(31, &d));
    EXPECT_EQ(nullptr, d.feature_chain_input.features);
    ZY_SC_section_data_t s = rule_of(28, {edges_[0], edges_[1]});
    EXPECT_EQ(0, ZY_MODL_free_section_data(&s));
    EXPECT_EQ(nullptr, s.rules);
    EXPECT_EQ(nullptr, s.rule_types);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(ModlScTest, SectionComesBackOnOpen) {
    const zy_tag_t s = section({{edges_[0], edges_[3]}, {edges_[4]}});
    const std::vector<tag_t> before = SC_section_ask_curves(s);
    ASSERT_EQ(3u, before.size());
    ASSERT_NE(NULL_TAG, reopen());
    tag_t found = 0;
    for (zy_tag_t t : objects_of_type(SC_section_type))
        if (SC_is_section(t)) found = t;
    ASSERT_NE(0u, found);
    EXPECT_EQ(2, rule_count(found));
    EXPECT_EQ(3u, SC_section_ask_curves(found).size());
    tag_t start = 0;
    double p[3], d[3];
    SC_ask_section_start(found, &start, p, d);
    EXPECT_NE(0u, start);
    EXPECT_EQ(2.0, p[1]);
}

}  // namespace zyt_modl_sc_test

namespace zyt_modl_sc_test {

// A rectangle of four lines (the third drawn backwards) and a circle
// apart from it.
class SectionLoopsTest : public ModlScTest {
protected:
    void SetUp() override {
        ModlScTest::SetUp();
        const double p[4][3] = {{200, 0, 0}, {240, 0, 0}, {240, 30, 0}, {200, 30, 0}};
        for (int i = 0; i < 4; ++i) {
            const double* a = p[i];
            const double* b = p[(i + 1) % 4];
            ZY_CURVE_line_t l = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
            if (i == 2) l = {{b[0], b[1], b[2]}, {a[0], a[1], a[2]}};
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            lines_.push_back(t);
        }
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t c = {NULL_TAG, 0, 2 * M_PI, {300, 0, 0}, 5};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &c.matrix_tag));
        EXPECT_EQ(0, ZY_CURVE_create_arc(&c, &circle_));
    }
    zy_tag_t make(const std::vector<zy_tag_t>& curves, uint8_t allow, int expect = 0) {
        ZY_SC_section_data_t d = rule_of(28, curves);
        double point[3] = {200, 0, 0}, dir[3] = {1, 0, 0};
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(expect, ZY_MODL_create_section(body_, 1, &d, lines_[0], point, dir, allow, &s));
        ZY_MODL_free_section_data(&d);
        return s;
    }
    std::vector<zy_tag_t> lines_;
    zy_tag_t circle_ = NULL_TAG;
};

TEST_F(SectionLoopsTest, ARectangleAndACircleGiveTwoLoops) {
    std::vector<zy_tag_t> all = lines_;
    all.push_back(circle_);
    const size_t before = objects_of_type(113).size();
    EXPECT_EQ(NULL_TAG, make(all, 0, 875428));
    EXPECT_EQ(before, objects_of_type(113).size());
    const zy_tag_t s = make(all, 1);
    int loops = 0;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_input_curves_from_section(s, &loops, &counts, nullptr));
    ASSERT_EQ(2, loops);
    EXPECT_EQ(4, counts[0]);
    EXPECT_EQ(1, counts[1]);
    ZY_free(counts);
    // One loop alone is allowed.
    EXPECT_NE(NULL_TAG, make(lines_, 0));
}

TEST_F(SectionLoopsTest, InputCurvesRunEndToEndFromTheStart) {
    const zy_tag_t s = make(lines_, 0);
    int loops = 0;
    int* counts = nullptr;
    ZY_MODL_section_input_curve_t** curves = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_input_curves_from_section(s, &loops, &counts, &curves));
    ASSERT_EQ(1, loops);
    ASSERT_EQ(4, counts[0]);
    const ZY_MODL_section_input_curve_t* c = curves[0];
    EXPECT_EQ(lines_[0], c[0].curve);
    EXPECT_EQ(240, c[0].end_point[0]);  // along +X from the start
    for (int i = 0; i < 4; ++i) {
        const ZY_MODL_section_input_curve_t& next = c[(i + 1) % 4];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[i].end_point[k], next.start_point[k], 1e-9) << i;
        EXPECT_EQ(next.curve, c[i].end_object);
        EXPECT_EQ(c[i].curve, next.start_object);
    }
    ZY_free(curves[0]);
    ZY_free(curves);
    ZY_free(counts);
    EXPECT_EQ(1105004, ZY_MODL_ask_input_curves_from_section(NULL_TAG, &loops, &counts, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_ask_input_curves_from_section(body_, &loops, &counts, nullptr));
    EXPECT_EQ(1105005, ZY_MODL_ask_input_curves_from_section(s, nullptr, &counts, nullptr));
    EXPECT_EQ(1105006, ZY_MODL_ask_input_curves_from_section(s, &loops, nullptr, nullptr));
}

TEST_F(SectionLoopsTest, OutputCurvesGivePositionsAndEvaluators) {
    const zy_tag_t s = make(lines_, 0);
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_output_curves_from_section(s, &n, nullptr, nullptr));
    EXPECT_EQ(4, n);
    int* positions = nullptr;
    ZY_CURVE_struct_s** evals = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_output_curves_from_section(s, &n, &positions, &evals));
    ASSERT_EQ(4, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(i, positions[i]);
        ASSERT_NE(nullptr, evals[i]);
        EXPECT_EQ(0, ZY_CURVE_free_curve_struct(evals[i]));
    }
    ZY_free(positions);
    ZY_free(evals);
    EXPECT_EQ(1105004, ZY_MODL_ask_output_curves_from_section(NULL_TAG, &n, nullptr, nullptr));
}

TEST_F(SectionLoopsTest, StartAndDirectionAreSetOrRefused) {
    const zy_tag_t s = make(lines_, 0);
    double point[3] = {240, 30, 0}, dir[3] = {-1, 0, 0};
    EXPECT_EQ(875429, ZY_MODL_set_start_and_direction_to_section(circle_, point, dir, s));
    tag_t start = NULL_TAG;
    double p[3], d[3];
    SC_ask_section_start(s, &start, p, d);
    EXPECT_EQ(lines_[0], start);
    EXPECT_EQ(1.0, d[0]);
    // The third line (drawn from (200, 30) to (240, 30)) run along -X.
    ASSERT_EQ(0, ZY_MODL_set_start_and_direction_to_section(lines_[2], point, dir, s));
    const auto loops = SC_section_ask_loops(s);
    ASSERT_EQ(1u, loops.size());
    EXPECT_EQ(lines_[2], loops[0][0].curve);
    EXPECT_TRUE(loops[0][0].reversed);
    EXPECT_EQ(lines_[3], loops[0][1].curve);
}

}  // namespace zyt_modl_sc_test
