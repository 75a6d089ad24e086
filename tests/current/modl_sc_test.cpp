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
