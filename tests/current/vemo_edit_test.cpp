// Link inquiry and editing: where a link comes from, which faces answer to
// which, re-pointing and unlinking with the delete-approval handshake (a
// table of edits, approvals and failures), broken links and the info
// record.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_vemo.h"

namespace zyt_vemo_edit_test {

using assembly_measures::volume_of;
using TRX::Assy::Vemo::UpdateUtils;

class VemoEdit : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        block_ = block("len=10", 0, &body_);
        block("20", 50, &other_);
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        ASSERT_EQ(0, ZY_VEMO_create_linked_body(body_, NULL_TAG, target_, false, &link_));
    }
    void TearDown() override {
        UpdateUtils::Instance() ? UpdateUtils::Instance()->CancelUserApprovedDelete() : void();
        HOST_TEST_vemo_hide_update_utils(false);
        ZY_PART_close_all();
        PartDirTest::TearDown();
    }
    zy_tag_t block(const char* len, double x, zy_tag_t* body) {
        double corner[3] = {x, 0, 0};
        char* edges[3] = {const_cast<char*>(len), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, body));
        return f;
    }
    zy_tag_t geom(zy_tag_t link) {
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(0, ZY_VEMO_ask_linked_feature_geom(link, &g));
        return g;
    }
    double area(zy_tag_t face) {
        double b[6];
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(face, b));
        double d[3] = {b[3] - b[0], b[4] - b[1], b[5] - b[2]};
        return d[0] < 1e-6 ? d[1] * d[2] : d[1] < 1e-6 ? d[0] * d[2] : d[0] * d[1];
    }
    // A block in the target united with the link's body: a feature that
    // depends on the link.
    void add_dependent() {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
        double corner[3] = {5, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_UNITE, geom(link_), corner, edges, &f));
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG, block_ = NULL_TAG;
    zy_tag_t body_ = NULL_TAG, other_ = NULL_TAG, link_ = NULL_TAG;
};

TEST_F(VemoEdit, FacesMapToSourceFacesBothWays) {
    int n = 0;
    zy_tag_t *mine = nullptr, *theirs = nullptr;
    ASSERT_EQ(0, ZY_VEMO_ask_linked_feature_map(link_, false, &n, &mine, &theirs));
    ASSERT_EQ(6, n);
    const std::vector<zy_tag_t> source_faces = faces(body_);
    for (int i = 0; i < n; ++i) {
        ASSERT_NE(NULL_TAG, theirs[i]);
        EXPECT_NE(source_faces.end(), std::find(source_faces.begin(), source_faces.end(), theirs[i]));
        EXPECT_NEAR(area(theirs[i]), area(mine[i]), 1e-6);
        zy_tag_t back = NULL_TAG, forth = NULL_TAG;
        ASSERT_EQ(0, ZY_VEMO_map_link_geom_to_source(link_, mine[i], false, &back));
        ASSERT_EQ(0, ZY_VEMO_map_source_to_link_geom(link_, theirs[i], &forth));
        EXPECT_EQ(theirs[i], back);
        EXPECT_EQ(mine[i], forth);
    }
    ZY_free(mine);
    ZY_free(theirs);
    zy_tag_t none = 1;
    ASSERT_EQ(0, ZY_VEMO_map_source_to_link_geom(link_, faces(other_)[0], &none));
    EXPECT_EQ(NULL_TAG, none);
}

TEST_F(VemoEdit, RepointingFollowsTheNewSource) {
    zy_tag_t src = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_ask_link_source(link_, false, &src));
    EXPECT_EQ(body_, src);
    ASSERT_EQ(0, ZY_VEMO_set_link_data(link_, other_, NULL_TAG, true));
    EXPECT_NEAR(2000.0, volume_of(geom(link_)), 1e-6);
    ASSERT_EQ(0, ZY_VEMO_ask_link_source(link_, false, &src));
    EXPECT_EQ(other_, src);
    // The update time and the accepted-broken flag stay with the link.
    unsigned int t = 0;
    ASSERT_EQ(0, ZY_VEMO_set_link_update_time(link_, 77u));
    ASSERT_EQ(0, ZY_VEMO_accept_link_broken(link_));
    ASSERT_EQ(0, ZY_VEMO_set_link_data(link_, body_, NULL_TAG, false));
    ASSERT_EQ(0, ZY_VEMO_ask_link_update_time(link_, false, &t));
    EXPECT_EQ(77u, t);
    bool accepted = false;
    ASSERT_EQ(0, ZY_VEMO_ask_link_accept_broken(link_, &accepted));
    EXPECT_TRUE(accepted);
    EXPECT_NEAR(1000.0, volume_of(geom(link_)), 1e-6);
    // A link may not read its own body; nothing changes then.
    EXPECT_EQ(ZY_VEMO_ERR_CYCLE, ZY_VEMO_set_link_data(link_, geom(link_), NULL_TAG, false));
    EXPECT_NEAR(1000.0, volume_of(geom(link_)), 1e-6);
}

TEST_F(VemoEdit, UnlinkingLeavesAPlainBodyAndDeletesDependents) {
    add_dependent();
    const zy_tag_t body = geom(link_);
    EXPECT_NEAR(1500.0, volume_of(body), 1e-6);  // the link united with the dependent block
    ASSERT_EQ(0, ZY_VEMO_set_link_data(link_, NULL_TAG, NULL_TAG, false));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(link_));
    EXPECT_TRUE(FEAT_ask_features(target_).empty());
    const double before = 1000.0;  // the link's own copy, without the dependent
    EXPECT_NEAR(before, volume_of(body), 1e-6);
    // The source's edits no longer reach it.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before, volume_of(body), 1e-6);
}

// The handshake: which edits give the approval for their own duration.
// Rows: the edit, whether approval was given before, whether the host edit
// saw approval, whether approval is given after.
TEST_F(VemoEdit, DeleteApprovalHandshake) {
    zy_tag_t region = NULL_TAG, mirror = NULL_TAG;
    const zy_tag_t seed = faces(body_)[0];
    ASSERT_EQ(0, ZY_VEMO_create_linked_region(1, &seed, 0, nullptr, NULL_TAG, target_, 0, 0, 0, &region));
    ASSERT_EQ(0, ZY_VEMO_create_linked_mirror(body_, NULL_TAG, seed, NULL_TAG, target_, false, &mirror));
    struct Row {
        const char* what;
        bool before;
        std::function<int()> edit;
        bool seen;
        bool after;
    } rows[] = {
        {"new source", false, [&] { return ZY_VEMO_set_link_data(link_, other_, NULL_TAG, false); }, false, false},
        {"no source", false, [&] { return ZY_VEMO_set_link_data(12345678, NULL_TAG, NULL_TAG, false); }, true, false},
        {"no source, approved before", true,
         [&] { return ZY_VEMO_set_link_data(12345678, NULL_TAG, NULL_TAG, false); }, true, true},
        {"region with seeds only", false,
         [&] { return ZY_VEMO_set_link_region_data(region, 1, &seed, 0, nullptr, NULL_TAG, 0, 0, 0); }, false, false},
        {"region with bounds only", false,
         [&] { return ZY_VEMO_set_link_region_data(region, 0, nullptr, 1, &seed, NULL_TAG, 0, 0, 0); }, false, false},
        {"region with neither", false,
         [&] { return ZY_VEMO_set_link_region_data(12345678, 0, nullptr, 0, nullptr, NULL_TAG, 0, 0, 0); }, true,
         false},
        {"mirror with a plane only", false,
         [&] { return ZY_VEMO_set_link_mirror_data(mirror, NULL_TAG, 0, seed, 0, false); }, false, false},
        {"mirror with neither", false,
         [&] { return ZY_VEMO_set_link_mirror_data(12345678, NULL_TAG, 0, NULL_TAG, 0, false); }, true, false},
        {"point with no source", false, [&] { return ZY_VEMO_set_linked_pt_point(12345678, NULL_TAG, NULL_TAG); },
         true, false},
        {"centre with no source", false, [&] { return ZY_VEMO_set_linked_pt_center(12345678, NULL_TAG, NULL_TAG); },
         true, false},
        {"curve point with no source", false,
         [&] { return ZY_VEMO_set_linked_pt_curve(12345678, NULL_TAG, NULL_TAG, NULL_TAG); }, true, false},
        {"angle point with no source", false,
         [&] { return ZY_VEMO_set_linked_pt_angle(12345678, NULL_TAG, NULL_TAG, NULL_TAG); }, true, false},
    };
    for (const Row& r : rows) {
        UpdateUtils* u = UpdateUtils::Instance();
        ASSERT_NE(nullptr, u);
        if (r.before)
            u->SetUserApprovedDelete();
        else
            u->CancelUserApprovedDelete();
        r.edit();  // the unlinking rows fail in the host (no link): approval withdrawn all the same
        EXPECT_EQ(r.seen, HOST_TEST_vemo_approval_seen()) << r.what;
        EXPECT_EQ(r.after, u->HasUserApprovedDelete()) << r.what;
    }
    // Without the utilities there is no handshake.
    UpdateUtils::Instance()->CancelUserApprovedDelete();
    HOST_TEST_vemo_hide_update_utils(true);
    EXPECT_NE(0, ZY_VEMO_set_link_data(12345678, NULL_TAG, NULL_TAG, false));
    EXPECT_FALSE(HOST_TEST_vemo_approval_seen());
}

TEST_F(VemoEdit, BrokenLinksAndTheirSourcePart) {
    char* file = reinterpret_cast<char*>(0x1);
    char* leaf = reinterpret_cast<char*>(0x2);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VEMO_ask_broken_link_source_part(link_, &file, &leaf));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VEMO_ask_broken_link_source_part(NULL_TAG, &file, &leaf));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VEMO_ask_broken_link_source_part(body_, &file, &leaf));
    EXPECT_EQ(reinterpret_cast<char*>(0x1), file);  // untouched
    EXPECT_EQ(reinterpret_cast<char*>(0x2), leaf);

    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, block_));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    bool broken = false;
    ASSERT_EQ(0, ZY_VEMO_is_link_broken(link_, &broken));
    EXPECT_TRUE(broken);
    ASSERT_EQ(0, ZY_VEMO_ask_broken_link_source_part(link_, &file, &leaf));
    EXPECT_EQ(path("source.prt"), file);
    EXPECT_STREQ("source.prt", leaf);
    ZY_free(file);
    ZY_free(leaf);

    ZY_VEMO_linked_feature_info_t info;
    ASSERT_EQ(0, ZY_VEMO_init_linked_feature_info(&info));
    ASSERT_EQ(0, ZY_VEMO_ask_linked_feature_info(link_, &info));
    EXPECT_EQ(1, info.kind);
    EXPECT_TRUE(info.broken);
    EXPECT_EQ(NULL_TAG, info.source);
    EXPECT_EQ(geom(link_), info.geometry);
    EXPECT_EQ(path("source.prt"), info.source_part);
    ASSERT_EQ(0, ZY_VEMO_free_linked_feature_info(&info));
    EXPECT_EQ(nullptr, info.source_part);
}

TEST_F(VemoEdit, PiloTransformsAndCopyAttributes) {
    HOST_TEST_vemo_set_creating_link(body_, target_);
    zy_tag_t f = NULL_TAG, x = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_body(body_, NULL_TAG, target_, false, &f));
    ASSERT_EQ(0, ZY_VEMO_ask_link_xform(f, &x));
    EXPECT_TRUE(ZY_VEMO_is_pilo_xform(x));
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_FALSE(ZY_VEMO_is_pilo_xform(VEMO_create_xform(target_, m)));
    for (zy_tag_t bad : {NULL_TAG, body_, zy_tag_t(12345678)}) EXPECT_FALSE(ZY_VEMO_is_pilo_xform(bad)) << bad;
    EXPECT_EQ(0, ZY_VEMO_copy_attributes(body_, geom(f)));
    EXPECT_EQ(0, ZY_VEMO_copy_attributes(NULL_TAG, NULL_TAG));
}

}  // namespace zyt_vemo_edit_test
