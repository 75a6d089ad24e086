// Smart face and wireframe containers: each rule type's set on small
// fixtures (a block with a blind hole, a block with a blended edge, two
// lines); rule 16 follows the hole drilled through; adding an equal rule
// skips it and still logs the container; removing checks every rule
// first; subtypes; save, reopen and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/so/collector.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_sc.h"
#include "zy_modl_topo.h"

namespace zyt_modl_sc_container_test {

// One rule as a record, its arrays held by the rule (which must outlive
// the record).
struct Rule {
    int type;
    std::vector<zy_tag_t> objects;
    zy_tag_t seed = NULL_TAG;
    double value = 0;
    ZY_SC_input_data_t record() {
        ZY_SC_input_data_t d;
        ZY_MODL_init_sc_input_data(type, &d);
        const int n = static_cast<int>(objects.size());
        zy_tag_t* tags = objects.empty() ? nullptr : objects.data();
        switch (type) {
            case 0: d.edge_dumb_input = {n, tags}; break;
            case 2: d.edge_seed_input.seed_edge = seed, d.edge_seed_input.angle_tol = value; break;
            case 13: d.face_dumb_input = {n, tags}; break;
            case 14: d.face_region_input.seed_face = seed, d.face_region_input.num_boundary_faces = n,
                     d.face_region_input.boundary_faces = tags; break;
            case 15: d.face_region_value_input.seed_face = seed, d.face_region_value_input.num_boundary_faces = n,
                     d.face_region_value_input.boundary_faces = tags, d.face_region_value_input.value = value; break;
            case 16: d.feature_face_input = {n, tags}; break;
            case 17: d.body_face_input.body = seed; break;
            case 28: d.curve_dumb_input = {n, tags}; break;
            case 29: d.feature_curve_input = {n, tags}; break;
            default: break;
        }
        return d;
    }
};

class ScContainerTest : public FeaturePartTest {
protected:
    // A block 100 x 50 x 20 with a hole of diameter 10 drilled 10 deep
    // from the middle of its top.
    void drilled() {
        body_ = body_of(block("100", "50", "20"));
        double at[3] = {50, 25, 20}, down[3] = {0, 0, -1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, at, const_cast<char*>("10"),
                                             const_cast<char*>("10"), down, &hole_));
    }
    // The face of the body whose box is flat at height z, or the one whose
    // box is that of the hole's wall.
    zy_tag_t face_at_z(double z) {
        for (zy_tag_t f : faces(body_)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, b));
            if (std::fabs(b[2] - z) < 1e-6 && std::fabs(b[5] - z) < 1e-6) return f;
        }
        ADD_FAILURE() << "no face at z " << z;
        return NULL_TAG;
    }
    zy_tag_t container(bool wireframe, std::vector<Rule> rules) {
        std::vector<int> types;
        std::vector<ZY_SC_input_data_t> records;
        for (Rule& r : rules) types.push_back(r.type), records.push_back(r.record());
        zy_tag_t c = NULL_TAG;
        const int n = static_cast<int>(rules.size());
        EXPECT_EQ(0, wireframe ? ZY_MODL_create_smart_wireframe_container(part_, n, types.data(), records.data(), &c)
                               : ZY_MODL_create_smart_face_container(part_, n, types.data(), records.data(), &c));
        return c;
    }
    // What the container gathers and how many rules it has.
    std::vector<zy_tag_t> gathered(zy_tag_t c, int* rules = nullptr) {
        int nr = 0, no = 0;
        int* types = nullptr;
        ZY_SC_input_data_t* records = nullptr;
        zy_tag_t* objects = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_container(c, &nr, &types, &records, &no, &objects));
        for (int i = 0; i < nr; ++i) ZY_MODL_free_sc_input_data(types[i], &records[i]);
        std::vector<zy_tag_t> out(objects, objects + no);
        ZY_free(types);
        ZY_free(records);
        ZY_free(objects);
        if (rules) *rules = nr;
        return out;
    }
    int add(zy_tag_t c, bool wireframe, Rule r) {
        ZY_SC_input_data_t d = r.record();
        return wireframe ? ZY_MODL_add_rules_to_wireframe_container(1, &r.type, &d, c)
                         : ZY_MODL_add_rules_to_face_container(1, &r.type, &d, c);
    }
    zy_tag_t body_ = NULL_TAG, hole_ = NULL_TAG;
};

TEST_F(ScContainerTest, EachRuleGathersItsSet) {
    drilled();
    const zy_tag_t top = face_at_z(20), floor = face_at_z(10);
    std::vector<zy_tag_t> es = edges(body_);
    // A straight edge of the block (the hole's edges are circles and its seam).
    zy_tag_t straight = NULL_TAG;
    for (zy_tag_t e : es) {
        int type = 0;
        ZY_MODL_ask_edge_type(e, &type);
        double b[6];
        ZY_MODL_ask_bounding_box(e, b);
        if (type == ZY_MODL_LINEAR_EDGE && b[5] - b[2] < 1e-6 && b[3] - b[0] > 99) straight = e;
    }
    ASSERT_NE(NULL_TAG, straight);
    const zy_tag_t l1 = line(200), l2 = line(210);
    const struct {
        const char* what;
        bool wireframe;
        Rule rule;
        size_t count;
    } cases[] = {
        {"13 one face", false, {13, {top}}, 1},
        {"17 a body's faces", false, {17, {}, body_}, 8},
        {"14 floor up to the top", false, {14, {top}, floor}, 2},
        {"14 no boundary: the shell", false, {14, {}, floor}, 8},
        {"15 stops at square edges", false, {15, {}, top, 45}, 1},
        {"15 over 90 degrees crosses them", false, {15, {}, top, 95}, 8},
        {"16 the hole's faces", false, {16, {hole_}}, 2},
        {"0 one edge", true, {0, {straight}}, 1},
        {"2 chain at 10 degrees", true, {2, {}, straight, 10}, 1},
        {"2 chain at 95 degrees: the block's edges", true, {2, {}, straight, 95}, 12},
        {"28 two lines", true, {28, {l1, l2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zy_tag_t sc = container(c.wireframe, {c.rule});
        EXPECT_EQ(c.count, gathered(sc).size());
    }
}

TEST_F(ScContainerTest, RegionValueRuleCrossesABlend) {
    body_ = body_of(block("100", "50", "20"));
    const zy_tag_t top = face_at_z(20);
    // The top's edge along y = 0 blended.
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        double b[6];
        ZY_MODL_ask_bounding_box(e, b);
        if (b[1] < 1e-6 && b[4] < 1e-6 && b[2] > 20 - 1e-6) edge = e;
    }
    ASSERT_NE(NULL_TAG, edge);
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, edge);
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("5"), list, options, 0, &blend));
    ZY_MODL_delete_list(&list);
    const zy_tag_t top_now = face_at_z(20);
    (void)top;
    // The top, the blend and the side it runs into.
    EXPECT_EQ(3u, gathered(container(false, {{15, {}, top_now, 45}})).size());
}

TEST_F(ScContainerTest, FeatureRuleFollowsTheHoleDrilledThrough) {
    drilled();
    const zy_tag_t sc = container(false, {{16, {hole_}}});
    const std::vector<zy_tag_t> before = gathered(sc);
    ASSERT_EQ(2u, before.size());
    edit_size(hole_, 10, 30);
    const std::vector<zy_tag_t> after = gathered(sc);
    // The floor drops out; the wall keeps its tag.
    ASSERT_EQ(1u, after.size());
    EXPECT_NE(before.end(), std::find(before.begin(), before.end(), after[0]));
}

TEST_F(ScContainerTest, AddingAnEqualRuleSkipsItAndStillLogs) {
    drilled();
    const zy_tag_t top = face_at_z(20);
    const zy_tag_t sc = container(false, {{13, {top}}});
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_FALSE(UPDATE_is_entity_logged(sc));
    EXPECT_EQ(0, add(sc, false, {13, {top}}));
    int rules = 0;
    gathered(sc, &rules);
    EXPECT_EQ(1, rules);
    EXPECT_TRUE(UPDATE_is_entity_logged(sc));
    // A new rule goes in.
    EXPECT_EQ(0, add(sc, false, {16, {hole_}}));
    EXPECT_EQ(3u, gathered(sc, &rules).size());
    EXPECT_EQ(2, rules);
}

TEST_F(ScContainerTest, RefusalsAndTheirCodes) {
    drilled();
    const zy_tag_t top = face_at_z(20), edge = edges(body_)[0];
    const zy_tag_t faces_sc = container(false, {{13, {top}}});
    const zy_tag_t wire_sc = container(true, {{0, {edge}}});
    EXPECT_EQ(875420, add(wire_sc, true, {13, {top}}));
    EXPECT_EQ(875424, add(faces_sc, false, {0, {edge}}));
    EXPECT_EQ(875424, add(faces_sc, false, {13, {edge}}));
    EXPECT_EQ(875422, add(NULL_TAG, false, {13, {top}}));
    EXPECT_EQ(875422, add(body_, false, {13, {top}}));
    int type = 13;
    Rule top_rule{13, {top}}, edge_rule{13, {edge}};
    ZY_SC_input_data_t d = top_rule.record();
    EXPECT_EQ(875423, ZY_MODL_add_rules_to_face_container(0, &type, &d, faces_sc));
    EXPECT_EQ(875423, ZY_MODL_remove_rules_from_face_container(0, &type, &d, faces_sc));
    // Creation refusals.
    zy_tag_t c = 99;
    ZY_SC_input_data_t e = edge_rule.record();
    EXPECT_EQ(875426, ZY_MODL_create_smart_face_container(part_, 1, &type, &e, &c));
    EXPECT_EQ(NULL_TAG, c);
    EXPECT_EQ(875420, ZY_MODL_create_smart_wireframe_container(part_, 1, &type, &d, &c));
    int edge_type = 0;
    EXPECT_EQ(875423, ZY_MODL_create_smart_face_container(part_, 1, &edge_type, &e, &c));
    int rules = 0;
    gathered(faces_sc, &rules);
    EXPECT_EQ(1, rules);
}

TEST_F(ScContainerTest, RemovingChecksEveryRuleFirst) {
    drilled();
    const zy_tag_t top = face_at_z(20), floor = face_at_z(10);
    const zy_tag_t sc = container(false, {{13, {top}}, {16, {hole_}}});
    int types[2] = {16, 13};
    Rule present_rule{16, {hole_}}, missing_rule{13, {floor}};
    ZY_SC_input_data_t present = present_rule.record(), missing = missing_rule.record();
    ZY_SC_input_data_t both[2] = {present, missing};
    EXPECT_EQ(875425, ZY_MODL_remove_rules_from_face_container(2, types, both, sc));
    int rules = 0;
    gathered(sc, &rules);
    EXPECT_EQ(2, rules);
    EXPECT_EQ(0, ZY_MODL_remove_rules_from_face_container(1, types, &present, sc));
    EXPECT_EQ(std::vector<zy_tag_t>{top}, gathered(sc, &rules));
    EXPECT_EQ(1, rules);
}

TEST_F(ScContainerTest, AskingGivesTheRulesBackAsRecords) {
    drilled();
    const zy_tag_t top = face_at_z(20), floor = face_at_z(10);
    const zy_tag_t sc = container(false, {{15, {top}, floor, 30}});
    int nr = 0, nf = 0;
    int* types = nullptr;
    ZY_SC_input_data_t* records = nullptr;
    zy_tag_t* fs = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_smart_face_container(sc, &nr, &types, &records, &nf, &fs));
    ASSERT_EQ(1, nr);
    EXPECT_EQ(15, types[0]);
    EXPECT_EQ(floor, records[0].face_region_value_input.seed_face);
    ASSERT_EQ(1, records[0].face_region_value_input.num_boundary_faces);
    EXPECT_EQ(top, records[0].face_region_value_input.boundary_faces[0]);
    EXPECT_DOUBLE_EQ(30, records[0].face_region_value_input.value);
    // The floor meets the wall square: at 30 degrees it stays alone.
    EXPECT_EQ(1, nf);
    ZY_MODL_free_sc_input_data(types[0], &records[0]);
    ZY_free(types);
    ZY_free(records);
    ZY_free(fs);
    // A wireframe container answers its edges.
    const zy_tag_t wire = container(true, {{0, {edges(body_)[0]}}});
    int no = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_smart_wireframe_container(wire, &nr, &types, &records, &no, &objects));
    EXPECT_EQ(1, no);
    ZY_MODL_free_sc_input_data(types[0], &records[0]);
    ZY_free(types);
    ZY_free(records);
    ZY_free(objects);
    EXPECT_EQ(875422, ZY_MODL_ask_smart_face_container(NULL_TAG, &nr, &types, &records, &nf, &fs));
    EXPECT_EQ(875422, ZY_MODL_ask_smart_face_container(body_, &nr, &types, &records, &nf, &fs));
}

TEST_F(ScContainerTest, Subtypes) {
    drilled();
    const struct {
        const char* what;
        zy_tag_t tag;
        int subtype;
    } cases[] = {
        {"no rules", container(false, {}), 0},
        {"faces", container(false, {{17, {}, body_}}), 2},
        {"edges", container(true, {{0, {edges(body_)[0]}}}), 1},
        {"curves", container(true, {{28, {line(300)}}}), 3},
    };
    for (const auto& c : cases) {
        int subtype = -1;
        EXPECT_EQ(0, ZY_MODL_ask_smart_container_subtype(c.tag, &subtype)) << c.what;
        EXPECT_EQ(c.subtype, subtype) << c.what;
    }
}

TEST_F(ScContainerTest, RulesComeBackOnOpenAndUndoTakesAnAddBack) {
    drilled();
    const zy_tag_t top = face_at_z(20), floor = face_at_z(10);
    const zy_tag_t sc = container(false, {{14, {top}, floor}});
    const int mark = UNDO_QV_set_mark(1, "before", nullptr);
    ASSERT_EQ(0, add(sc, false, {17, {}, body_}));
    EXPECT_EQ(8u, gathered(sc).size());
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    int rules = 0;
    EXPECT_EQ(2u, gathered(sc, &rules).size());
    EXPECT_EQ(1, rules);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> found = objects_of_type(113);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(2u, gathered(found[0], &rules).size());
    EXPECT_EQ(1, rules);
}

}  // namespace zyt_modl_sc_container_test

namespace zyt_modl_sc_container_test {

// A region rule made from the region's own faces (as the idealisation
// makes them) keeps them as a list, across save and reopen.
TEST_F(ScContainerTest, AListedRegionKeepsItsFacesAfterReopen) {
    drilled();
    const zy_tag_t top = face_at_z(20), floor = face_at_z(10);
    SC_rule_input r;
    r.type = SC_rule_region_faces;
    r.seed = floor;
    r.faces = {top};
    r.listed = true;
    const tag_t c = SC_create_collector(part_, {r});
    EXPECT_EQ((std::vector<tag_t>{floor, top}), SC_ask_faces(c));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> found = objects_of_type(113);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(2u, SC_ask_faces(found[0]).size());
    EXPECT_TRUE(SC_ask_rules(found[0])[0].listed);
}

}  // namespace zyt_modl_sc_container_test
