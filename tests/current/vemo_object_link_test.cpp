// Links of objects: datum planes and axes, points (of a point, a centre, a
// parameter along a curve, an angle on a circle) and curves of one part
// followed in another; the source's attributes cached with the link when
// it lies in another part (a table of the conditions).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_obj.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_vemo.h"

namespace zyt_vemo_object_link_test {

class VemoObjectLink : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        const double p[3] = {1, 2, 3};
        ASSERT_EQ(0, ZY_CURVE_create_point(p, &point_));
        ZY_CURVE_line_t line = {{0, 0, 0}, {10, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&line, &line_));
        const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        zy_tag_t m = NULL_TAG;
        ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
        ZY_CURVE_arc_t arc = {m, 0, 3.14159265358979323846, {5, 5, 0}, 2};
        ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &arc_));
        const double origin[3] = {0, 0, 7}, frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t feature = 0;
        ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, frame, &feature, &plane_));
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        const double m16[16] = {1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        shift_ = VEMO_create_xform(target_, m16);
    }
    void TearDown() override {
        ZY_PART_close_all();
        PartDirTest::TearDown();
    }
    zy_tag_t output_of(zy_tag_t feature) {
        auto* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(feature));
        return f ? f->body : NULL_TAG;
    }
    std::vector<double> point_of(zy_tag_t feature) {
        double xyz[3] = {0, 0, 0};
        EXPECT_EQ(0, ZY_CURVE_ask_point_data(output_of(feature), xyz));
        return {xyz[0], xyz[1], xyz[2]};
    }
    void update_source(const std::function<void()>& edit) {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
        edit();
        ASSERT_EQ(0, ZY_MODL_update());
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG, shift_ = NULL_TAG;
    zy_tag_t point_ = NULL_TAG, line_ = NULL_TAG, arc_ = NULL_TAG;
    tag_t plane_ = 0;
};

void expect_point(const std::vector<double>& want, const std::vector<double>& got) {
    ASSERT_EQ(3u, got.size());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], 1e-9) << i;
}

TEST_F(VemoObjectLink, PointsFollowTheirSources) {
    zy_tag_t prm = NULL_TAG, angle = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("t=0.25", &prm));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("a=90", &angle));
    zy_tag_t pt = NULL_TAG, centre = NULL_TAG, on_line = NULL_TAG, on_arc = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_pt_point(point_, shift_, target_, &pt));
    ASSERT_EQ(0, ZY_VEMO_create_linked_pt_center(arc_, shift_, target_, &centre));
    ASSERT_EQ(0, ZY_VEMO_create_linked_pt_curve(line_, prm, shift_, target_, &on_line));
    ASSERT_EQ(0, ZY_VEMO_create_linked_pt_angle(arc_, angle, shift_, target_, &on_arc));
    expect_point({101, 2, 3}, point_of(pt));
    expect_point({105, 5, 0}, point_of(centre));
    expect_point({102.5, 0, 0}, point_of(on_line));
    expect_point({105, 7, 0}, point_of(on_arc));

    update_source([&] {
        const double p[3] = {4, 5, 6};
        ASSERT_EQ(0, ZY_CURVE_edit_point_data(point_, p));
        ZY_CURVE_line_t line = {{0, 0, 0}, {20, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(line_, &line));
    });
    expect_point({104, 5, 6}, point_of(pt));
    expect_point({105, 0, 0}, point_of(on_line));
    // The parameter is the target's own expression.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("t=0.5"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_point({110, 0, 0}, point_of(on_line));
    // Wrong kinds and an expression of another part.
    zy_tag_t f = NULL_TAG, foreign = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("s=0.5", &foreign));
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_pt_center(line_, NULL_TAG, target_, &f));
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_pt_point(line_, NULL_TAG, target_, &f));
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_pt_curve(line_, foreign, NULL_TAG, target_, &f));
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_pt_curve(line_, line_, NULL_TAG, target_, &f));
}

TEST_F(VemoObjectLink, DatumsAndCurvesFollowTheirSources) {
    zy_tag_t datum = NULL_TAG, curve = NULL_TAG, string = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_datum(plane_, shift_, target_, &datum));
    ASSERT_EQ(0, ZY_VEMO_create_linked_curve(line_, shift_, target_, true, &curve));
    ASSERT_EQ(0, ZY_VEMO_create_linked_string(arc_, NULL_TAG, target_, &string));
    const auto* dp = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(output_of(datum)));
    ASSERT_NE(nullptr, dp);
    EXPECT_NEAR(100.0, dp->origin[0], 1e-9);
    EXPECT_NEAR(7.0, dp->origin[2], 1e-9);
    ZY_CURVE_line_t got;
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(output_of(curve), &type, &subtype));
    EXPECT_EQ(3, type);  // a line's link is of the line's type
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(output_of(curve), box));
    EXPECT_NEAR(100.0, box[0], 1e-6);
    EXPECT_NEAR(110.0, box[3], 1e-6);

    update_source([&] {
        auto* p = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(plane_));
        OM_note_modify(p);
        p->origin[2] = 9;
        UPDATE_log_object_to_update(FEAT_ask_features(source_).front());
        ZY_CURVE_line_t line = {{0, 0, 0}, {0, 30, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(line_, &line));
    });
    dp = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(output_of(datum)));
    EXPECT_NEAR(9.0, dp->origin[2], 1e-9);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(output_of(curve), box));
    EXPECT_NEAR(30.0, box[4], 1e-6);
    (void)got;

    // Links of edges of a body follow the body.
    zy_tag_t block = NULL_TAG, body = NULL_TAG, edge_link = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("10"), const_cast<char*>("10")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &block));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &body));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_edges(body, &l));
    zy_tag_t along_x = NULL_TAG;
    for (zy_list_p_t n = l; n; n = n->next) {
        double b[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(n->item, b));
        if (b[3] - b[0] > 5 && b[1] < 1e-9 && b[2] < 1e-9) along_x = n->item;
    }
    ZY_MODL_delete_list(&l);
    ASSERT_NE(NULL_TAG, along_x);
    ASSERT_EQ(0, ZY_VEMO_create_linked_curve(along_x, NULL_TAG, target_, false, &edge_link));
    update_source([&] { ASSERT_EQ(0, ZY_MODL_edit_exp("len=25")); });
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(output_of(edge_link), box));
    EXPECT_NEAR(25.0, box[3], 1e-6);
    // Faces and bodies are no curve sources.
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_curve(body, NULL_TAG, target_, false, &f));
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_datum(point_, NULL_TAG, target_, &f));
}

// Step B: the source's attributes are cached with a linked datum or point
// only when the creation gave a link and the source lies in another part.
TEST_F(VemoObjectLink, AttributesAreCachedForSourcesOfOtherParts) {
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    const double q[3] = {0, 0, 0};
    zy_tag_t own_point = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
    ASSERT_EQ(0, ZY_CURVE_create_point(q, &own_point));
    struct Row {
        const char* what;
        zy_tag_t source;
        int (*create)(zy_tag_t, zy_tag_t, zy_tag_t, zy_tag_t*);
        bool cached;
    } rows[] = {
        {"point of another part", point_, ZY_VEMO_create_linked_pt_point, true},
        {"datum of another part", static_cast<zy_tag_t>(plane_), ZY_VEMO_create_linked_datum, true},
        {"centre of another part", arc_, ZY_VEMO_create_linked_pt_center, true},
        {"point of the target's part", own_point, ZY_VEMO_create_linked_pt_point, false},
        {"failed creation", line_, ZY_VEMO_create_linked_pt_point, false},
    };
    for (const Row& r : rows) {
        HOST_TEST_reset_vemo_calls();
        zy_tag_t f = NULL_TAG;
        const int rc = r.create(r.source, NULL_TAG, target_, &f);
        bool called = false;
        for (const std::string& c : HOST_TEST_vemo_calls()) called = called || c == "cache_attributes";
        EXPECT_EQ(r.cached, called) << r.what;
        EXPECT_EQ(r.cached, rc == 0 && !VEMO_ask_cached_attributes(f).empty()) << r.what;
    }
    // Body, face and curve links never cache.
    HOST_TEST_reset_vemo_calls();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_curve(line_, NULL_TAG, target_, false, &f));
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty() || HOST_TEST_vemo_calls().back() != "cache_attributes");
}

}  // namespace zyt_vemo_object_link_test
