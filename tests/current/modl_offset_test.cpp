// Offset features: a 10-cube's top offset by 3 holds 1,300 whichever way
// its faces are given; the top keeps its tag through an edit of the cube,
// undo and a reopen; and the refusals, each leaving the model and the undo
// marks as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_offset.h"

namespace zyt_modl_offset_test {

namespace {

class OffsetTest : public FeaturePartTest {
protected:
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    // The face of `body` whose box's lowest z is `z` and whose highest is too.
    zy_tag_t face_at_z(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
            if (s.kind == KN::surface_plane && std::fabs(std::fabs(s.direction[2]) - 1) < 1e-9 &&
                std::fabs(s.point[2] - z) < 1e-6)
                return f;
        }
        return NULL_TAG;
    }
    zy_list_p_t list(std::initializer_list<zy_tag_t> tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        return l;
    }
    int offset(const char* d, std::initializer_list<zy_tag_t> tags, zy_tag_t* f, bool by_feature = false) {
        zy_list_p_t l = list(tags);
        const int rc = by_feature ? ZY_MODL_create_feature_offset(const_cast<char*>(d), l, f)
                                  : ZY_MODL_create_face_offset(const_cast<char*>(d), l, f);
        ZY_MODL_delete_list(&l);
        return rc;
    }
};

TEST_F(OffsetTest, TheTopOfATenCubeOffsetByThreeHolds1300) {
    for (const char* how : {"face", "collector", "feature"}) {
        SCOPED_TRACE(how);
        const zy_tag_t blk = block("10", "10", "10", 0, 0, 30.0 * (how[1] == 'o') + 60.0 * (how[2] == 'a'));
        const zy_tag_t body = body_of(blk);
        zy_tag_t top = NULL_TAG;
        for (double z : {10.0, 40.0, 70.0})
            if (!top) top = face_at_z(body, z);
        ASSERT_NE(NULL_TAG, top);
        zy_tag_t f = NULL_TAG;
        const std::string h = how;
        if (h == "face") { ASSERT_EQ(0, offset("3", {top}, &f)); }
        if (h == "collector") {
            const zy_tag_t sc = SC_collector_from_faces({top});
            ASSERT_EQ(0, offset("3", {sc}, &f));
        }
        // A feature's faces all move: 16 x 16 x 16.
        if (h == "feature") { ASSERT_EQ(0, offset("3", {blk}, &f, true)); }
        EXPECT_NE(NULL_TAG, f);
        EXPECT_NEAR(h == "feature" ? 4096 : 1300, volume(body), 1e-6);
    }
}

TEST_F(OffsetTest, TheOffsetTopKeepsItsTagThroughAnEditUndoAndAReopen) {
    const zy_tag_t blk = block("10", "10", "10");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t top = face_at_z(body, 10), bottom = face_at_z(body, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, offset("3", {top, bottom}, &f));  // one rule of two faces
    EXPECT_NEAR(1600, volume(body), 1e-6);
    EXPECT_EQ(top, face_at_z(body, 13));
    EXPECT_EQ(bottom, face_at_z(body, -3));
    const int mark = UNDO_QV_set_mark(1, "before the edit", nullptr);
    edit_size(blk, 10, 12);  // the first length: 12 x 10 x 16
    EXPECT_EQ(TRX::feature_built, CM_ask_object_of_eid(f)->status) << CM_ask_object_of_eid(f)->status_code;
    EXPECT_NEAR(1920, volume(body), 1e-6);
    EXPECT_EQ(top, face_at_z(body, 13));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(1600, volume(body), 1e-6);
    EXPECT_EQ(top, face_at_z(body, 13));
    const std::string name = TOPO_ask_name(top);
    const zy_tag_t part = reopen();
    ASSERT_NE(NULL_TAG, part);
    const zy_tag_t again = FEAT_ask_features(part).front()->body;
    EXPECT_NEAR(1600, volume(again), 1e-6);
    EXPECT_EQ(name, TOPO_ask_name(face_at_z(again, 13)));
}

TEST_F(OffsetTest, RefusalsLeaveTheModelAndMarksAsTheyWere) {
    const zy_tag_t blk = block("10", "10", "10");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t top = face_at_z(body, 10);
    const zy_tag_t other = face_at_z(body_of(block("5", "5", "5", 30, 0, 0)), 5);
    const zy_tag_t ln = line(50);
    const zy_tag_t sc = SC_collector_from_faces({top});
    const size_t features = FEAT_ask_features(part_).size();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t f = 7;
    EXPECT_EQ(0, offset("3", {}, &f));  // nothing to offset: no feature, no mark
    EXPECT_EQ(NULL_TAG, f);
    struct Case {
        const char* what;
        std::vector<zy_tag_t> objects;
        bool by_feature;
        int code;
    };
    const Case cases[] = {
        {"a collector beside a face", {sc, top}, false, ZY_MODL_ERR_OFFSET_OBJECT},
        {"a line", {top, ln}, false, ZY_MODL_ERR_OFFSET_OBJECT},
        {"faces of two bodies", {top, other}, false, ZY_MODL_ERR_OFFSET_OBJECT},
        {"a face to the feature offset", {blk, top}, true, ZY_MODL_ERR_OFFSET_OBJECT},
        {"a face that would vanish", {top}, false, 875365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : c.objects) ZY_MODL_put_list_item(l, t);
        char d[] = "-10";
        char three[] = "3";
        const int rc = c.by_feature ? ZY_MODL_create_feature_offset(three, l, &f)
                                    : ZY_MODL_create_face_offset(c.code == 875365 ? d : three, l, &f);
        ZY_MODL_delete_list(&l);
        EXPECT_EQ(c.code, rc);
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(features, FEAT_ask_features(part_).size());
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
        EXPECT_NEAR(1000, volume(body), 1e-6);
    }
    EXPECT_EQ(1105004, ZY_MODL_create_face_offset(nullptr, nullptr, &f));
    EXPECT_EQ(1105006, ZY_MODL_create_feature_offset(const_cast<char*>("1"), nullptr, nullptr));
}

}  // namespace

}  // namespace zyt_modl_offset_test
