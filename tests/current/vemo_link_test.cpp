// Linked geometry: bodies, faces, regions and mirror images of one part
// followed in another, placed by a transform; edits of the source carry
// over on update, a deleted source breaks the link, cycles are refused,
// save and open keep the links; the transform chosen for the host.
#include <cmath>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_vemo.h"

namespace zyt_vemo_link_test {

namespace {

using assembly_measures::volume_of;

int count_xforms(zy_tag_t part) {
    int n = 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (OM_cast<TRX::VemoXform>(TAG_ask_pointer_of_tag(t))) ++n;
    return n;
}

}  // namespace

class VemoLink : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("20"), const_cast<char*>("30")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &source_feature_));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(source_feature_, &source_body_));
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
    }
    void TearDown() override {
        HOST_TEST_clear_faults();
        ZY_PART_close_all();
        PartDirTest::TearDown();
    }
    zy_tag_t shifted(double dx, double dy, double dz) {
        const double m[16] = {1, 0, 0, dx, 0, 1, 0, dy, 0, 0, 1, dz, 0, 0, 0, 1};
        return VEMO_create_xform(target_, m);
    }
    zy_tag_t link_body(zy_tag_t xform) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_VEMO_create_linked_body(source_body_, xform, target_, true, &f));
        return f;
    }
    void box(zy_tag_t object, double out[6]) { ASSERT_EQ(0, ZY_MODL_ask_bounding_box(object, out)); }
    // Edits the source's length and updates the session.
    void grow_source(const char* len) {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
        ASSERT_EQ(0, ZY_MODL_edit_exp(len));
        ASSERT_EQ(0, ZY_MODL_update());
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
    }
    // The face of a body whose box centre is nearest the point.
    zy_tag_t face_at(zy_tag_t body, double x, double y, double z) {
        zy_tag_t best = NULL_TAG;
        double d = 1e300;
        for (zy_tag_t f : faces(body)) {
            double b[6];
            box(f, b);
            double c[3] = {(b[0] + b[3]) / 2 - x, (b[1] + b[4]) / 2 - y, (b[2] + b[5]) / 2 - z};
            double e = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
            if (e < d) d = e, best = f;
        }
        return best;
    }
    double area_of(zy_tag_t face) {
        double bx[6];
        box(face, bx);
        // The faces of these tests are axis-parallel rectangles.
        double dx = bx[3] - bx[0], dy = bx[4] - bx[1], dz = bx[5] - bx[2];
        return dx < 1e-6 ? dy * dz : dy < 1e-6 ? dx * dz : dx * dy;
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG;
    zy_tag_t source_feature_ = NULL_TAG, source_body_ = NULL_TAG;
};

TEST_F(VemoLink, LinkedBodyIsTheTransformedSourceAndFollowsItsEdits) {
    const zy_tag_t link = link_body(shifted(100, 5, 0));
    const zy_tag_t body = body_of(link);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(6000.0, volume_of(body), 1e-6);
    double b[6];
    box(body, b);
    const double want[6] = {100, 5, 0, 110, 25, 30};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], b[i], 1e-6) << i;

    // Every face of the link keeps its tag when the source grows.
    const std::vector<zy_tag_t> before = faces(body);
    ASSERT_EQ(6u, before.size());
    const zy_tag_t top = face_at(body, 105, 15, 30);
    grow_source("len=40");
    EXPECT_NEAR(24000.0, volume_of(body), 1e-6);
    box(body, b);
    EXPECT_NEAR(140.0, b[3], 1e-6);
    EXPECT_EQ(before, faces(body));
    double tb[6];
    box(top, tb);
    EXPECT_NEAR(140.0, tb[3], 1e-6);  // the top face, now wider
    EXPECT_NEAR(30.0, tb[2], 1e-6);
}

TEST_F(VemoLink, LinkedFacesMapToSourceFacesOfEqualArea) {
    const zy_tag_t link = link_body(shifted(0, 0, 50));
    const zy_tag_t body = body_of(link);
    for (zy_tag_t f : faces(body)) {
        double b[6];
        box(f, b);
        const zy_tag_t src = face_at(source_body_, (b[0] + b[3]) / 2, (b[1] + b[4]) / 2, (b[2] + b[5]) / 2 - 50);
        EXPECT_NEAR(area_of(src), area_of(f), 1e-6);
        // Named by the source face it came from.
        EXPECT_NE(std::string::npos, TOPO_ask_name(f).find(TOPO_ask_name(src)));
    }
}

TEST_F(VemoLink, FaceAndRegionLinksAreSheets) {
    const zy_tag_t top = face_at(source_body_, 5, 10, 30);
    const zy_tag_t side = face_at(source_body_, 10, 10, 15);
    zy_tag_t face_link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_face(top, NULL_TAG, target_, false, &face_link));
    const zy_tag_t sheet = body_of(face_link);
    ASSERT_EQ(1u, faces(sheet).size());
    EXPECT_NEAR(200.0, area_of(faces(sheet)[0]), 1e-6);

    struct Row {
        std::vector<zy_tag_t> bounds;
        size_t faces;
    } rows[] = {
        {{}, 6},                                   // no boundary: the whole closed body
        {{side}, 5},                               // all but the side
        {faces(source_body_), 0},               // filled below: every other face bounds the top
    };
    rows[2].bounds.clear();
    for (zy_tag_t f : faces(source_body_))
        if (f != top) rows[2].bounds.push_back(f);
    rows[2].faces = 1;
    for (const Row& r : rows) {
        zy_tag_t region = NULL_TAG;
        ASSERT_EQ(0, ZY_VEMO_create_linked_region(1, &top, static_cast<int>(r.bounds.size()),
                                                  r.bounds.empty() ? nullptr : r.bounds.data(), NULL_TAG, target_,
                                                  false, false, false, &region));
        EXPECT_EQ(r.faces, faces(body_of(region)).size()) << r.bounds.size();
    }
}

TEST_F(VemoLink, MirrorAcrossAPlanarFace) {
    const zy_tag_t left = face_at(source_body_, 0, 10, 15);
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_mirror(source_body_, NULL_TAG, left, NULL_TAG, target_, false, &link));
    const zy_tag_t body = body_of(link);
    double b[6];
    box(body, b);
    EXPECT_NEAR(-10.0, b[0], 1e-6);
    EXPECT_NEAR(0.0, b[3], 1e-6);
    EXPECT_NEAR(6000.0, volume_of(body), 1e-6);
    grow_source("len=15");
    box(body, b);
    EXPECT_NEAR(-15.0, b[0], 1e-6);
    // A curved or foreign plane is refused with nothing made.
    const size_t features = FEAT_ask_features(target_).size();
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND,
              ZY_VEMO_create_linked_mirror(source_body_, NULL_TAG, body, NULL_TAG, target_, false, &link));
    EXPECT_EQ(features, FEAT_ask_features(target_).size());
}

// A deleted source breaks the link: the update fails with the link's code
// (never its old body kept as a success) until the user accepts the link
// broken, which then keeps its last geometry.
TEST_F(VemoLink, DeletedSourceBreaksTheLinkWhoseUpdateFailsUntilAccepted) {
    const zy_tag_t link = link_body(NULL_TAG);
    const zy_tag_t body = body_of(link);
    EXPECT_FALSE(VEMO_is_broken(link));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, source_feature_));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(ZY_VEMO_ERR_NO_OBJECT, ZY_MODL_update());
    EXPECT_EQ(ZY_VEMO_ERR_NO_OBJECT, ZY_MODL_update());
    EXPECT_TRUE(VEMO_is_broken(link));
    ASSERT_EQ(0, ZY_VEMO_accept_link_broken(link));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(VEMO_is_broken(link));
    EXPECT_NEAR(6000.0, volume_of(body), 1e-6);
}

TEST_F(VemoLink, ACycleBetweenPartsIsRefusedWithNothingMade) {
    const zy_tag_t link = link_body(NULL_TAG);
    // The source part linking back to the target's body, directly or
    // through a third part.
    const size_t in_source = FEAT_ask_features(source_).size();
    zy_tag_t back = NULL_TAG;
    EXPECT_EQ(ZY_VEMO_ERR_CYCLE, ZY_VEMO_create_linked_body(body_of(link), NULL_TAG, source_, false, &back));
    EXPECT_EQ(NULL_TAG, back);
    EXPECT_EQ(in_source, FEAT_ask_features(source_).size());

    zy_tag_t third = NULL_TAG, via = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("third.prt").c_str(), ZY_PART_METRIC, &third));
    ASSERT_EQ(0, ZY_VEMO_create_linked_body(body_of(link), NULL_TAG, third, false, &via));
    EXPECT_EQ(ZY_VEMO_ERR_CYCLE, ZY_VEMO_create_linked_body(body_of(via), NULL_TAG, source_, false, &back));
    // A link within one part is no cycle.
    zy_tag_t own = NULL_TAG;
    EXPECT_EQ(0, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, source_, false, &own));
    // A chain updates in order: source, target, third.
    grow_source("len=20");
    EXPECT_NEAR(12000.0, volume_of(body_of(via)), 1e-6);
    EXPECT_NEAR(12000.0, volume_of(body_of(own)), 1e-6);
}

TEST_F(VemoLink, SaveAndOpenKeepTheLinks) {
    const zy_tag_t link = link_body(shifted(0, 0, 100));
    (void)link;
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    zy_tag_t target = NULL_TAG, source = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target, &ls));
    ZY_PART_free_load_status(&ls);
    std::vector<TRX::FEATURE_RECORD*> feats = FEAT_ask_features(target);
    ASSERT_EQ(1u, feats.size());
    const zy_tag_t body = feats[0]->body;
    EXPECT_NEAR(6000.0, volume_of(body), 1e-6);  // source not loaded: kept as stored
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(6000.0, volume_of(body), 1e-6);
    ASSERT_EQ(0, ZY_PART_open(path("source.prt").c_str(), &source, &ls));
    ZY_PART_free_load_status(&ls);
    source_ = source;
    target_ = target;
    grow_source("len=30");
    EXPECT_NEAR(18000.0, volume_of(body), 1e-6);
    double b[6];
    box(body, b);
    EXPECT_NEAR(100.0, b[2], 1e-6);
    const VEMO_link_s* l = VEMO_ask_link(feats[0]->Tag());
    ASSERT_NE(nullptr, l);
    EXPECT_TRUE(l->flags[0]);
    EXPECT_NE(NULL_TAG, l->xform);
}

// Step A: the transform that reaches the host.  Rows: whether the host is
// creating this link, whether the caller gives a transform, and a null
// source or target.
TEST_F(VemoLink, ChoosingTheTransform) {
    struct Row {
        bool creating;
        bool given;
        bool asked;   // the host was asked whether it is creating the link
        bool pilo;    // the link got a new pilo transform
    } rows[] = {
        {true, false, true, true},
        {true, true, true, false},
        {false, false, true, false},
        {false, true, true, false},
    };
    for (const Row& r : rows) {
        HOST_TEST_reset_vemo_calls();
        HOST_TEST_vemo_set_creating_link(r.creating ? source_body_ : NULL_TAG, r.creating ? target_ : NULL_TAG);
        const zy_tag_t given = r.given ? shifted(1, 2, 3) : NULL_TAG;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_VEMO_create_linked_body(source_body_, given, target_, false, &f));
        const VEMO_link_s* l = VEMO_ask_link(f);
        ASSERT_NE(nullptr, l);
        const std::vector<std::string> calls = HOST_TEST_vemo_calls();
        EXPECT_EQ(r.asked, !calls.empty() && calls[0] == "is_creating_link") << r.creating << r.given;
        EXPECT_EQ(r.pilo, VEMO_is_pilo_xform(l->xform)) << r.creating << r.given;
        if (r.given) { EXPECT_EQ(given, l->xform); }
        if (!r.given && !r.pilo) { EXPECT_EQ(NULL_TAG, l->xform); }
    }
    // A null source or target asks nothing; a failed creation takes its
    // pilo transform back.
    HOST_TEST_reset_vemo_calls();
    HOST_TEST_vemo_set_creating_link(source_body_, target_);
    zy_tag_t f = NULL_TAG;
    EXPECT_NE(0, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, NULL_TAG, false, &f));
    EXPECT_NE(0, ZY_VEMO_create_linked_body(NULL_TAG, NULL_TAG, target_, false, &f));
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());
    const int xforms = count_xforms(target_);
    const zy_tag_t face = face_at(source_body_, 5, 10, 30);
    HOST_TEST_vemo_set_creating_link(face, target_);
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_body(face, NULL_TAG, target_, false, &f));
    EXPECT_EQ(xforms, count_xforms(target_));
    // Region and mirror links never get one.
    HOST_TEST_reset_vemo_calls();
    HOST_TEST_vemo_set_creating_link(source_body_, target_);
    ASSERT_EQ(0, ZY_VEMO_create_linked_mirror(source_body_, NULL_TAG, face, NULL_TAG, target_, false, &f));
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());
}

TEST_F(VemoLink, BadArgumentsGiveCodesAndMakeNothing) {
    zy_tag_t f = NULL_TAG, deleted = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, target_, false, &deleted));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, deleted));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    const zy_tag_t face = face_at(source_body_, 5, 10, 30);
    const zy_tag_t foreign_xform = VEMO_create_xform(source_, std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}.data());
    const size_t features = FEAT_ask_features(target_).size();
    struct Row {
        int code;
        int rc;
    } rows[] = {
        {ZY_VEMO_ERR_NO_OBJECT, ZY_VEMO_create_linked_body(deleted, NULL_TAG, target_, false, &f)},
        {ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_body(face, NULL_TAG, target_, false, &f)},
        {ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_face(source_body_, NULL_TAG, target_, false, &f)},
        {ZY_VEMO_ERR_BAD_XFORM, ZY_VEMO_create_linked_body(source_body_, foreign_xform, target_, false, &f)},
        {ZY_VEMO_ERR_BAD_XFORM, ZY_VEMO_create_linked_body(source_body_, face, target_, false, &f)},
        {ZY_VEMO_ERR_BAD_TARGET, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, NULL_TAG, false, &f)},
        {ZY_VEMO_ERR_NO_OBJECT, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, 0x7fffff, false, &f)},
        {ZY_ERR_ARG_5, ZY_VEMO_create_linked_body(source_body_, NULL_TAG, target_, false, nullptr)},
        {ZY_ERR_ARG_1, ZY_VEMO_create_linked_region(-1, &face, 0, nullptr, NULL_TAG, target_, 0, 0, 0, &f)},
        {ZY_ERR_ARG_3, ZY_VEMO_create_linked_region(1, &face, -2, &face, NULL_TAG, target_, 0, 0, 0, &f)},
        {ZY_ERR_ARG_4, ZY_VEMO_create_linked_region(1, &face, 2, nullptr, NULL_TAG, target_, 0, 0, 0, &f)},
        {ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_region(1, &source_body_, 0, nullptr, NULL_TAG, target_, 0,
                                                              0, 0, &f)},
        {ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_route_port(source_body_, NULL_TAG, target_, &f)},
        {ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_route_segment(source_body_, NULL_TAG, target_, &f, &f)},
        {ZY_ERR_ARG_7, ZY_VEMO_create_linked_mirror(source_body_, 0, face, 0, target_, false, nullptr)},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) EXPECT_EQ(rows[i].code, rows[i].rc) << i;
    EXPECT_EQ(features, FEAT_ask_features(target_).size());
}

}  // namespace zyt_vemo_link_test
