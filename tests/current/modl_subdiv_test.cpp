// Faces subdivided by isoclines: a sphere of radius R split where its
// normal makes the angle a with +Z has the cap 2 pi R^2 (1 - cos a) and the
// rest 2 pi R^2 (1 + cos a), its volume unchanged; the pieces keep their
// tags through an edit of the diameter; asking, editing (refusals change
// nothing, a failure after the directions changed takes them back), free;
// save, reopen and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/subdiv.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/motion/motion.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_subdiv.h"

namespace zyt_modl_subdiv_test {

constexpr double kRadius = 5;

class SubdivTest : public FeaturePartTest {
protected:
    zy_tag_t sphere(double diameter = 2 * kRadius) {
        double c[3] = {0, 0, 0};
        std::string d = std::to_string(diameter);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, c, const_cast<char*>(d.c_str()), &f));
        return f;
    }
    // A cylinder of height and diameter 10 on the origin along +Z.
    zy_tag_t cylinder() {
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("10"), const_cast<char*>("10"), axis,
                                         &f));
        return f;
    }
    zy_tag_t direction(double x, double y, double z) {
        const double o[3] = {0, 0, 0}, v[3] = {x, y, z};
        return DIRR_create_doubles(part_, SO_update_within_modeling, o, v);
    }
    static double area(zy_tag_t face) {
        TOPO_entity e;
        return TOPO_ask_face(face, &e) ? KN::face_area(e.topology, e.index) : -1;
    }
    // The areas of the body's faces, smallest first.
    static std::vector<double> areas(zy_tag_t body) {
        std::vector<double> out;
        for (zy_tag_t f : faces(body)) out.push_back(area(f));
        std::sort(out.begin(), out.end());
        return out;
    }
    // An isocline subdivision of the body's faces about `dir` at `angle`.
    int subdivide(zy_tag_t body, std::vector<zy_tag_t> fs, zy_tag_t dir, const char* angle, zy_tag_t* feature,
                  zy_tag_t dir2 = NULL_TAG) {
        ZY_SUBDIV_isocline_data_t r = {body, fs.data(), int(fs.size()), dir, const_cast<char*>(angle), dir2};
        void* p = &r;
        return ZY_SUBDIV_create(ZY_SUBDIV_TYPE_ISOCLINE, &p, feature);
    }
    static double cap(double degrees) { return 2 * M_PI * kRadius * kRadius * (1 - std::cos(degrees * M_PI / 180)); }
    static double whole() { return 4 * M_PI * kRadius * kRadius; }
};

TEST_F(SubdivTest, SphereSplitsIntoCapAndRestOfTheRightAreas) {
    for (double angle : {45.0, 30.0, 120.0}) {
        SCOPED_TRACE(angle);
        const zy_tag_t body = body_of(sphere());
        const double volume = KN::volume(FEAT_ask_body_shape(body));
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, subdivide(body, faces(body), direction(0, 0, 1), std::to_string(angle).c_str(), &feature));
        ASSERT_NE(NULL_TAG, feature);
        const std::vector<double> a = areas(body);
        ASSERT_EQ(2u, a.size());
        const double small = std::min(cap(angle), whole() - cap(angle));
        EXPECT_NEAR(small, a[0], 1e-3 * whole());
        EXPECT_NEAR(whole() - small, a[1], 1e-3 * whole());
        EXPECT_NEAR(volume, KN::volume(FEAT_ask_body_shape(body)), 1e-6 * volume);
        // The cap lies about +Z: the face that does not reach the bottom.
        for (zy_tag_t f : faces(body)) {
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
            if (box[2] > -kRadius + 1e-3) { EXPECT_NEAR(cap(angle), area(f), 1e-3 * whole()); }
        }
    }
}

TEST_F(SubdivTest, PiecesKeepTheirTagsWhenTheDiameterIsEdited) {
    const zy_tag_t sph = sphere();
    const zy_tag_t body = body_of(sph);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), direction(0, 0, 1), "45", &feature));
    const std::vector<zy_tag_t> before = faces(body);
    ASSERT_EQ(2u, before.size());
    edit_size(sph, 2 * kRadius, 4 * kRadius);
    EXPECT_EQ(before, faces(body));
    // Twice the radius: four times the areas.
    EXPECT_NEAR(4 * cap(45), areas(body)[0], 4e-3 * whole());
}

TEST_F(SubdivTest, ACylindersSideSplitsIntoThree) {
    // A cylinder's side seen from the side: its normal makes 60 degrees with
    // the direction along two lines, which cut the side into three.
    const zy_tag_t body = body_of(cylinder());
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (box[5] - box[2] > 1) side = f;
    }
    ASSERT_NE(NULL_TAG, side);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, {side}, direction(1, 0, 0), "60", &feature));
    EXPECT_EQ(3u + 2u, faces(body).size());
}

TEST_F(SubdivTest, AFaceCutAwayLaterIsLeftOutOfTheAnswer) {
    const zy_tag_t body = body_of(cylinder());
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), direction(1, 0, 0), "60", &feature));
    // The top is cut away: its name is no longer in the body.
    block("20", "20", "5", -10, -10, 8, ZY_SIGN_SUBTRACT, body);
    int type = 0;
    void* p = nullptr;
    ASSERT_EQ(0, ZY_SUBDIV_ask_parms(feature, &type, &p));
    auto* r = static_cast<ZY_SUBDIV_isocline_data_t*>(p);
    EXPECT_EQ(2, r->num_faces);
    for (int i = 0; i < r->num_faces; ++i) EXPECT_NE(NULL_TAG, r->faces[i]);
    ZY_SUBDIV_free(type, &p);
}

TEST_F(SubdivTest, AskTypeAndParmsGiveWhatWasMade) {
    const zy_tag_t body = body_of(sphere());
    const zy_tag_t d1 = direction(0, 0, 1), d2 = direction(0, 1, 0);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), d1, "60", &feature, d2));
    // Both sets of isoclines: two circles that cross cut the sphere into four.
    EXPECT_EQ(4u, faces(body).size());
    int type = 0;
    EXPECT_EQ(0, ZY_SUBDIV_ask_type(feature, &type));
    EXPECT_EQ(ZY_SUBDIV_TYPE_ISOCLINE, type);
    void* p = nullptr;
    ASSERT_EQ(0, ZY_SUBDIV_ask_parms(feature, &type, &p));
    auto* r = static_cast<ZY_SUBDIV_isocline_data_t*>(p);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(body, r->body);
    EXPECT_EQ(d1, r->direction_1);
    EXPECT_EQ(d2, r->direction_2);
    EXPECT_STREQ("60", r->angle);
    EXPECT_EQ(1, r->num_faces);
    EXPECT_EQ(0, ZY_SUBDIV_free(type, &p));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0, ZY_SUBDIV_free(type, nullptr));
    // A feature of another kind, and no feature at all.
    EXPECT_EQ(1105004, ZY_SUBDIV_ask_type(sphere(), &type));
    EXPECT_EQ(1105004, ZY_SUBDIV_ask_parms(NULL_TAG, &type, &p));
}

TEST_F(SubdivTest, CreateRefusalsMakeNothing) {
    const zy_tag_t body = body_of(sphere());
    const std::vector<zy_tag_t> fs = faces(body);
    const zy_tag_t dir = direction(0, 0, 1);
    zy_tag_t feature = 99;
    // Another type creates nothing and succeeds.
    ZY_SUBDIV_isocline_data_t r = {body, const_cast<zy_tag_t*>(fs.data()), 1, dir, const_cast<char*>("45"), NULL_TAG};
    void* p = &r;
    EXPECT_EQ(0, ZY_SUBDIV_create(2, &p, &feature));
    EXPECT_EQ(NULL_TAG, feature);
    EXPECT_EQ(1105005, ZY_SUBDIV_create(1, nullptr, &feature));
    void* none = nullptr;
    EXPECT_EQ(1105005, ZY_SUBDIV_create(1, &none, &feature));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    const struct {
        const char* angle;
        zy_tag_t dir;
        int faces;
    } rows[] = {
        {"0", dir, 1},       // no isocline at 0 degrees
        {"180", dir, 1},     // nor at 180
        {"45", NULL_TAG, 1}, // no direction
        {"45", body, 1},     // a body is no direction
        {"45", dir, 0},      // no face
        {"nonsense+", dir, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        ZY_SUBDIV_isocline_data_t bad = {body, const_cast<zy_tag_t*>(fs.data()), row.faces, row.dir,
                                         const_cast<char*>(row.angle), NULL_TAG};
        void* q = &bad;
        feature = 99;
        EXPECT_NE(0, ZY_SUBDIV_create(1, &q, &feature));
        EXPECT_EQ(NULL_TAG, feature);
        EXPECT_EQ(fs, faces(body));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    }
    // A face of another body.
    const zy_tag_t other = body_of(sphere());
    std::vector<zy_tag_t> foreign = faces(other);
    ZY_SUBDIV_isocline_data_t bad = {body, foreign.data(), 1, dir, const_cast<char*>("45"), NULL_TAG};
    void* q = &bad;
    EXPECT_NE(0, ZY_SUBDIV_create(1, &q, &feature));
    EXPECT_EQ(1u, faces(body).size());
}

TEST_F(SubdivTest, EditRefusesHalfAFaceListAndChangesNothing) {
    const zy_tag_t body = body_of(sphere());
    const zy_tag_t dir = direction(0, 0, 1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), dir, "45", &feature));
    const std::vector<double> before = areas(body);
    const zy_tag_t other = direction(1, 0, 0);
    ZY_SUBDIV_isocline_data_t r = {body, nullptr, 1, other, const_cast<char*>("30"), NULL_TAG};
    void* p = &r;
    EXPECT_EQ(1105005, ZY_SUBDIV_edit(1, &p, feature));
    r.num_faces = 0;
    r.angle = const_cast<char*>("nonsense+");
    EXPECT_EQ(1105005, ZY_SUBDIV_edit(1, &p, feature));
    EXPECT_EQ(1105005, ZY_SUBDIV_edit(1, nullptr, feature));
    EXPECT_EQ(1105004, ZY_SUBDIV_edit(2, &p, feature));
    EXPECT_EQ(1105006, ZY_SUBDIV_edit(1, &p, sphere()));
    ASSERT_EQ(0, ZY_MODL_update());
    const SUBDIV_isocline_parms_t now = SUBDIV_ISOCLINE_ask_parms(*CM_ask_object_of_eid(feature));
    EXPECT_EQ("45", now.angle);
    double o[3], v[3];
    DIRR_ask_direction(now.direction_1, o, v);
    EXPECT_NEAR(1, v[2], 1e-12);
    EXPECT_EQ(before, areas(body));
}

TEST_F(SubdivTest, EditTakesTheNewDirectionAndAngleAndClearsTheRecordsDirections) {
    const zy_tag_t body = body_of(sphere());
    const zy_tag_t dir = direction(0, 0, 1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), dir, "45", &feature));
    const zy_tag_t down = direction(0, 0, -1);
    ZY_SUBDIV_isocline_data_t r = {body, nullptr, 0, down, const_cast<char*>("30"), NULL_TAG};
    void* p = &r;
    ASSERT_EQ(0, ZY_SUBDIV_edit(1, &p, feature));
    EXPECT_EQ(NULL_TAG, r.direction_1);
    EXPECT_EQ(NULL_TAG, r.direction_2);
    ASSERT_EQ(0, ZY_MODL_update());
    // The feature's own direction object took the new construction.
    double o[3], v[3];
    DIRR_ask_direction(dir, o, v);
    EXPECT_NEAR(-1, v[2], 1e-12);
    EXPECT_NEAR(cap(30), areas(body)[0], 1e-3 * whole());
    for (zy_tag_t f : faces(body)) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (box[2] < -kRadius + 1e-6 && box[5] < 0) { EXPECT_NEAR(cap(30), area(f), 1e-3 * whole()); }
    }
}

TEST_F(SubdivTest, AnEditFailingAfterItsDirectionsChangedLeavesTheFeatureAsItWas) {
    const zy_tag_t body = body_of(sphere());
    const zy_tag_t dir = direction(0, 0, 1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), dir, "45", &feature));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    ZY_SUBDIV_isocline_data_t r = {body, nullptr, 0, direction(1, 0, 0), const_cast<char*>("30"), NULL_TAG};
    void* p = &r;
    HOST_TEST_fail_service("SUBDIV_ISOCLINE_set_angle", 671256, 1);
    EXPECT_EQ(671256, ZY_SUBDIV_edit(1, &p, feature));
    HOST_TEST_clear_faults();
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    double o[3], v[3];
    DIRR_ask_direction(dir, o, v);
    EXPECT_NEAR(1, v[2], 1e-12);
    EXPECT_EQ("45", SUBDIV_ISOCLINE_ask_parms(*CM_ask_object_of_eid(feature)).angle);
}

TEST_F(SubdivTest, SavedAndReopened) {
    zy_tag_t body = body_of(sphere());
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), direction(0, 0, 1), "45", &feature));
    ASSERT_NE(NULL_TAG, reopen());
    int type = 0;
    // The reopened part's subdivision answers as it was made.
    zy_tag_t found = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(part_))
        if (SUBDIV_is_a(CM_ask_object_of_eid(t))) found = t;
    ASSERT_NE(NULL_TAG, found);
    EXPECT_EQ(0, ZY_SUBDIV_ask_type(found, &type));
    void* p = nullptr;
    ASSERT_EQ(0, ZY_SUBDIV_ask_parms(found, &type, &p));
    auto* r = static_cast<ZY_SUBDIV_isocline_data_t*>(p);
    EXPECT_EQ(1, r->num_faces);
    EXPECT_STREQ("45", r->angle);
    body = r->body;
    ZY_SUBDIV_free(type, &p);
    EXPECT_EQ(2u, faces(body).size());
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(2u, faces(body).size());
}

TEST_F(SubdivTest, UndoTakesTheSubdivisionBack) {
    const zy_tag_t body = body_of(sphere());
    const int mark = UNDO_QV_set_mark(1, "before", nullptr);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, faces(body), direction(0, 0, 1), "45", &feature));
    EXPECT_EQ(2u, faces(body).size());
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1u, faces(body).size());
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(feature));
}

}  // namespace zyt_modl_subdiv_test

namespace zyt_modl_subdiv_test {

// The chain a user builds: a block, a hole drilled through it (a
// boolean), the hole's wall subdivided, then the block edited.  Each piece
// held keeps answering its own face, and the faces the boolean made and
// the subdivision did not touch keep theirs.
TEST_F(SubdivTest, PiecesOfAHoleWallFollowAnEditOfTheBlock) {
    const zy_tag_t blk = block("40", "40", "20");
    const zy_tag_t body = body_of(blk);
    double at[3] = {20, 20, -1}, up[3] = {0, 0, 1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, at, const_cast<char*>("50"),
                                         const_cast<char*>("10"), up, &hole));
    zy_tag_t wall = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        int type = 0;
        ZY_MODL_ask_face_type(f, &type);
        if (type == ZY_MODL_CYLINDRICAL_FACE) wall = f;
    }
    ASSERT_NE(NULL_TAG, wall);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, subdivide(body, {wall}, direction(1, 0, 0), "60", &feature));
    std::vector<zy_tag_t> pieces;
    std::vector<double> wall_areas;
    for (zy_tag_t f : faces(body)) {
        int type = 0;
        ZY_MODL_ask_face_type(f, &type);
        if (type == ZY_MODL_CYLINDRICAL_FACE) pieces.push_back(f), wall_areas.push_back(area(f));
    }
    ASSERT_EQ(3u, pieces.size());
    const std::vector<zy_tag_t> before = faces(body);
    edit_size(blk, 20, 30);
    EXPECT_EQ(before, faces(body));
    // Each piece is still a piece of the wall, half again as tall.
    for (size_t i = 0; i < pieces.size(); ++i) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(pieces[i], &type));
        EXPECT_EQ(ZY_MODL_CYLINDRICAL_FACE, type);
        EXPECT_NEAR(1.5 * wall_areas[i], area(pieces[i]), 1e-6 * wall_areas[i]) << i;
    }
}

}  // namespace zyt_modl_subdiv_test
