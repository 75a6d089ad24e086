// Smart containers at the earliest level: rule types are classed by ranges
// (0 to 9 edge, 11 to 15 face, 18 to 21 curve), and the container and
// section inquiries that came later are absent.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "level_exports.h"
#include "zy_modl_sc.h"

namespace zyt_modl_sc_levels_test {

TEST(ModlScEarliest, LaterInquiriesAreAbsent) {
    for (const char* name : {"ZY_MODL_ask_container", "ZY_MODL_ask_output_curves_from_section",
                             "ZY_MODL_ask_input_curves_from_section", "ZY_MODL_ask_smart_container_subtype"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_MODL_create_smart_wireframe_container", "ZY_MODL_add_rules_to_wireframe_container",
                             "ZY_MODL_set_start_and_direction_to_section"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class ScEarliestTest : public FeaturePartTest {};

TEST_F(ScEarliestTest, WireframeRulesAreClassedByRange) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const std::vector<zy_tag_t> es = edges(body);
    zy_tag_t edge = es[0];
    int type = 0;
    ZY_SC_input_data_t rule;
    ZY_MODL_init_sc_input_data(type, &rule);
    rule.edge_dumb_input.num_edges = 1;
    rule.edge_dumb_input.edges = &edge;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smart_wireframe_container(part_, 1, &type, &rule, &c));
    const struct {
        int type;
        int code;
    } cases[] = {
        {11, 875420},  // a face rule
        {15, 875420},
        {25, 875426},  // no class at this level
        {10, 875426},
        {3, 875424},   // an edge rule this host does not build
    };
    for (const auto& k : cases) {
        int t = k.type;
        ZY_SC_input_data_t r;
        ZY_MODL_init_sc_input_data(t, &r);
        EXPECT_EQ(k.code, ZY_MODL_add_rules_to_wireframe_container(1, &t, &r, c)) << k.type;
    }
}

}  // namespace zyt_modl_sc_levels_test
