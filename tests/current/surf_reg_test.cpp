// Surface regions through the interface: the faces each type gathers on a
// 10 x 10 x 10 block and on cones, faces that follow an edit of the block,
// manufacturing names (accepted, refused, kept by an edit), parameters
// read back and freed, save and reopen, and refused input that leaves no
// feature and no undo mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_surf_reg.h"

namespace zyt_surf_reg_test {

class SurfRegTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = block("10", "10", "h=10");
        body_ = body_of(block_);
        marks_ = UNDO_QV_ask_number_of_marks(0);
    }
    static zy_tag_t face_at(zy_tag_t body, double x, double y, double z) { return face_nearest(body, x, y, z); }
    zy_tag_t top() const { return face_at(body_, 5, 5, 10); }
    zy_tag_t side(double x, double y) const { return face_at(body_, x, y, 5); }
    static std::vector<zy_tag_t> sorted(std::vector<zy_tag_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::vector<zy_tag_t> region_faces(zy_tag_t feature) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &list));
        return take_list(list);
    }
    static int create(int type, void* record, zy_tag_t* feature) { return ZY_SURF_REG_create(type, &record, feature); }
    // A seed region of the block's top.
    int seed(std::vector<zy_tag_t> boundary, const char* value, zy_tag_t* feature, const char* name = nullptr) {
        ZY_SURF_REG_seed_data_t r = {const_cast<char*>(name), top(), boundary.data(), int(boundary.size()), 0,
                                     const_cast<char*>(value), 0};
        return create(ZY_SURF_REG_TYPE_SEED, &r, feature);
    }
    int features() const { return int(FEAT_ask_features(part_).size()); }
    static double area(zy_tag_t face) {
        TOPO_entity e;
        return TOPO_ask_face(face, &e) ? KN::face_area(e.topology, e.index) : -1;
    }
    std::string name_of(zy_tag_t feature) {
        int type = 0;
        void* p = nullptr;
        EXPECT_EQ(0, ZY_SURF_REG_ask_parms(feature, &type, &p));
        if (!p) return "";
        char* name = *static_cast<char**>(p);
        std::string out = name ? name : "";
        ZY_free(name);
        EXPECT_EQ(0, ZY_SURF_REG_free(type, &p));
        EXPECT_EQ(nullptr, p);
        return out;
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG;
    int marks_ = 0;
};

// Seed regions: bounded, the growth stops at the boundary faces (they stay
// out); unbounded, it crosses only edges whose faces meet at under the
// value, so 45 degrees keeps to the top and 95 takes every face.
TEST_F(SurfRegTest, SeedRegionsGrowToTheBoundaryOrByTheAngle) {
    const zy_tag_t x0 = side(0, 5), x10 = side(10, 5), y0 = side(5, 0), y10 = side(5, 10);
    const zy_tag_t bottom = face_at(body_, 5, 5, 0);
    struct Row {
        std::vector<zy_tag_t> boundary;
        const char* value;
        std::vector<zy_tag_t> want;
    } rows[] = {
        {{x0, x10}, nullptr, {top(), y0, y10, bottom}},
        {{x0, x10, y0, y10}, nullptr, {top()}},
        {{}, "45", {top()}},
        {{}, "95", faces(body_)},
        {{x0}, "1", {top(), x10, y0, y10, bottom}},  // the boundary decides, not the value
    };
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, seed(r.boundary, r.value, &f));
        EXPECT_EQ(sorted(r.want), region_faces(f)) << (r.value ? r.value : "bounded");
        int type = 0;
        ASSERT_EQ(0, ZY_SURF_REG_ask_type(f, &type));
        EXPECT_EQ(ZY_SURF_REG_TYPE_SEED, type);
    }
}

TEST_F(SurfRegTest, BodyAndExplicitRegionsHoldTheirFaces) {
    ZY_SURF_REG_faces_data_t all = {nullptr, body_, 3};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_FACES, &all, &f));
    EXPECT_EQ(sorted(faces(body_)), region_faces(f));

    std::vector<zy_tag_t> two = {top(), side(0, 5)};
    ZY_SURF_REG_explicit_data_t ex = {nullptr, two.data(), 2, 1};
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_EXPLICIT, &ex, &g));
    EXPECT_EQ(sorted(two), region_faces(g));

    int type = 0;
    void* p = nullptr;
    ASSERT_EQ(0, ZY_SURF_REG_ask_parms(g, &type, &p));
    auto* r = static_cast<ZY_SURF_REG_explicit_data_t*>(p);
    EXPECT_EQ(ZY_SURF_REG_TYPE_EXPLICIT, type);
    ASSERT_EQ(2, r->num_faces);
    EXPECT_EQ(two, std::vector<zy_tag_t>(r->faces, r->faces + 2));
    EXPECT_EQ(1, r->option);
    ZY_free(r->name);
    EXPECT_EQ(0, ZY_SURF_REG_free(type, &p));
    EXPECT_EQ(0, ZY_SURF_REG_free(type, &p));  // the pointer is null now
}

// A steep region keeps the faces of its source whose normal makes more than
// 45 degrees with the direction's line: a cone's side when the cone is
// steep (side normal 63.4 degrees from the axis), none when it is flat
// (18.4 degrees); its base and top (0 and 180 degrees) never.
TEST_F(SurfRegTest, SteepRegionOfAConeAgainstItsAxis) {
    struct Row {
        const char* height;
        const char* diameters[2];
        size_t steep;
    } rows[] = {{"10", {"20", "10"}, 1}, {"5", {"40", "10"}, 0}};
    const double up[3] = {0, 0, 1}, o[3] = {0, 0, 0};
    const zy_tag_t axis = DIRR_create_doubles(part_, SO_update_within_modeling, o, up);
    for (const Row& r : rows) {
        double origin[3] = {50, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t cone = NULL_TAG;
        char* d[2] = {const_cast<char*>(r.diameters[0]), const_cast<char*>(r.diameters[1])};
        ASSERT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>(r.height), d, dir, &cone));
        const zy_tag_t body = body_of(cone);
        ZY_SURF_REG_faces_data_t all = {nullptr, body, 0};
        zy_tag_t source = NULL_TAG, steep = NULL_TAG;
        ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_FACES, &all, &source));
        ZY_SURF_REG_steep_data_t st = {nullptr, axis, &source, 1, true, 0, 1};
        ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_STEEP, &st, &steep));
        const std::vector<zy_tag_t> got = region_faces(steep);
        ASSERT_EQ(r.steep, got.size()) << r.height;
        // The side: the face that is no plane.
        for (zy_tag_t face : got) {
            TOPO_entity e;
            ASSERT_TRUE(TOPO_ask_face(face, &e));
            EXPECT_EQ(KN::surface_cone, KN::face_surface(e.topology, e.index).kind);
        }
        int type = 0;
        void* p = nullptr;
        ASSERT_EQ(0, ZY_SURF_REG_ask_parms(steep, &type, &p));
        auto* back = static_cast<ZY_SURF_REG_steep_data_t*>(p);
        EXPECT_EQ(axis, back->object);
        ASSERT_EQ(1, back->num_source_regions);
        EXPECT_EQ(source, back->source_regions[0]);
        EXPECT_TRUE(back->flag);
        EXPECT_EQ(45, back->option);
        EXPECT_EQ(1, back->mode);
        ZY_free(back->name);
        EXPECT_EQ(0, ZY_SURF_REG_free(type, &p));
    }
}

// The region is computed again when the block changes: the same faces
// (tags kept), with the block's new sizes; it survives save and reopen.
TEST_F(SurfRegTest, RegionFollowsAnEditOfTheBlockAndAReopen) {
    const zy_tag_t x0 = side(0, 5), x10 = side(10, 5), y0 = side(5, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, seed({x0, x10}, nullptr, &f, "floor"));
    const std::vector<zy_tag_t> before = region_faces(f);
    ASSERT_EQ(4u, before.size());
    EXPECT_NEAR(100, area(y0), 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before, region_faces(f));
    EXPECT_NEAR(200, area(y0), 1e-9);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (g->type == "SURF_REG") again = g->Tag();
    ASSERT_NE(NULL_TAG, again);
    EXPECT_EQ("FLOOR", name_of(again));
    EXPECT_EQ(4u, region_faces(again).size());
}

// The manufacturing name rule: 1 to 30 letters, digits, '_' and '-',
// upper-cased, unique in the part.  Creation refuses another with 1925000
// and leaves nothing; an edit ignores it and keeps the region's name.
TEST_F(SurfRegTest, NamesAreCheckedAtCreationAndKeptByARefusedEdit) {
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, seed({}, "45", &first, "rough-1_a"));
    EXPECT_EQ("ROUGH-1_A", name_of(first));
    const std::string longest(30, 'x');
    zy_tag_t ok = NULL_TAG;
    ASSERT_EQ(0, seed({}, "45", &ok, longest.c_str()));
    const int n = features();
    for (const char* bad : {"", "a b", "semi;colon", "ROUGH-1_A", "rough-1_a", "x123456789012345678901234567890"}) {
        zy_tag_t f = 7;
        EXPECT_EQ(1925000, seed({}, "45", &f, bad)) << bad;
        EXPECT_EQ(NULL_TAG, f);
    }
    EXPECT_EQ(n, features());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));

    std::vector<zy_tag_t> none;
    ZY_SURF_REG_seed_data_t r = {const_cast<char*>("has space"), top(), none.data(), 0, 0, const_cast<char*>("95"), 0};
    void* p = &r;
    ASSERT_EQ(0, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, first));
    EXPECT_EQ("ROUGH-1_A", name_of(first));
    EXPECT_EQ(6u, region_faces(first).size());  // the rest of the edit holds
    r.name = const_cast<char*>("rough-1_a");    // its own name is no clash
    ASSERT_EQ(0, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, first));
    r.name = const_cast<char*>("finish");
    ASSERT_EQ(0, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, first));
    EXPECT_EQ("FINISH", name_of(first));
}

// A failure after the region was made (its name cannot be given) takes
// the region back: the call's mark is rolled back to, then deleted; an
// edit's failure as late takes the edit back.
TEST_F(SurfRegTest, AFailurePartWayLeavesNoRegion) {
    const int n = features();
    HOST_TEST_fail_service("manufacturing name", 1925099);
    zy_tag_t f = 7;
    EXPECT_EQ(1925099, seed({}, "45", &f, "named"));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(n, features());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    ASSERT_EQ(0, seed({}, "45", &f, "named"));  // the name was not taken

    // An edit that fails as late takes its change back too.
    std::vector<zy_tag_t> none;
    ZY_SURF_REG_seed_data_t r = {const_cast<char*>("renamed"), top(), none.data(), 0, 0, const_cast<char*>("95"), 0};
    void* p = &r;
    HOST_TEST_fail_service("manufacturing name", 1925099);
    EXPECT_EQ(1925099, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, f));
    HOST_TEST_clear_faults();
    EXPECT_EQ(std::vector<zy_tag_t>{top()}, region_faces(f));
    EXPECT_EQ("NAMED", name_of(f));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

// Refused input: each its code, no feature, no mark left.
TEST_F(SurfRegTest, RefusedInputLeavesNothing) {
    zy_tag_t region = NULL_TAG;
    ASSERT_EQ(0, seed({}, "45", &region));
    zy_tag_t other_part = NULL_TAG, foreign_block = NULL_TAG;
    const zy_tag_t work = part_;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_part));
    foreign_block = block("5", "5", "5");
    const zy_tag_t foreign_face = faces(body_of(foreign_block))[0];
    ASSERT_EQ(0, ZY_PART_set_display_part(work));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(work));
    const int n = features();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    const zy_tag_t edge = edges(body_)[0];
    zy_tag_t no_faces[1] = {NULL_TAG};
    zy_tag_t sources[1] = {region};
    zy_tag_t not_region[1] = {block_};
    const double up[3] = {0, 0, 1}, o[3] = {0, 0, 0};
    const zy_tag_t axis = DIRR_create_doubles(part_, SO_update_within_modeling, o, up);
    ZY_SURF_REG_seed_data_t no_seed = {nullptr, NULL_TAG, nullptr, 0, 0, const_cast<char*>("45"), 0};
    ZY_SURF_REG_seed_data_t no_value = {nullptr, top(), nullptr, 0, 0, nullptr, 0};
    ZY_SURF_REG_seed_data_t zero = {nullptr, top(), nullptr, 0, 0, const_cast<char*>("0"), 0};
    ZY_SURF_REG_seed_data_t text = {nullptr, top(), nullptr, 0, 0, const_cast<char*>("abc"), 0};
    ZY_SURF_REG_seed_data_t of_edge = {nullptr, edge, nullptr, 0, 0, const_cast<char*>("45"), 0};
    ZY_SURF_REG_seed_data_t foreign = {nullptr, foreign_face, nullptr, 0, 0, const_cast<char*>("45"), 0};
    ZY_SURF_REG_explicit_data_t empty = {nullptr, no_faces, 0, 0};
    ZY_SURF_REG_explicit_data_t gone = {nullptr, no_faces, 1, 0};
    ZY_SURF_REG_faces_data_t face_as_body = {nullptr, top(), 0};
    ZY_SURF_REG_steep_data_t mode0 = {nullptr, axis, sources, 1, false, 0, 0};
    ZY_SURF_REG_steep_data_t no_source = {nullptr, axis, nullptr, 0, false, 0, 1};
    ZY_SURF_REG_steep_data_t block_source = {nullptr, axis, not_region, 1, false, 0, 1};
    ZY_SURF_REG_steep_data_t no_direction = {nullptr, top(), sources, 1, false, 0, 1};
    struct Row {
        const char* what;
        int type;
        void* record;
        int code;
    } rows[] = {
        {"null record", ZY_SURF_REG_TYPE_SEED, nullptr, 1105005},
        {"no seed", ZY_SURF_REG_TYPE_SEED, &no_seed, 1105005},
        {"no boundary, no value", ZY_SURF_REG_TYPE_SEED, &no_value, 1105005},
        {"value 0", ZY_SURF_REG_TYPE_SEED, &zero, 1105005},
        {"value not a number", ZY_SURF_REG_TYPE_SEED, &text, 1105005},
        {"seed an edge", ZY_SURF_REG_TYPE_SEED, &of_edge, 671256},
        {"seed of another part", ZY_SURF_REG_TYPE_SEED, &foreign, 671256},
        {"no faces", ZY_SURF_REG_TYPE_EXPLICIT, &empty, 1105005},
        {"a face that is no object", ZY_SURF_REG_TYPE_EXPLICIT, &gone, 671256},
        {"a face for a body", ZY_SURF_REG_TYPE_FACES, &face_as_body, 671256},
        {"steep mode 0", ZY_SURF_REG_TYPE_STEEP, &mode0, 1925002},
        {"steep without source", ZY_SURF_REG_TYPE_STEEP, &no_source, 1105005},
        {"steep of a block", ZY_SURF_REG_TYPE_STEEP, &block_source, 671256},
        {"steep along a face", ZY_SURF_REG_TYPE_STEEP, &no_direction, 671256},
    };
    for (const Row& r : rows) {
        zy_tag_t f = 7;
        void* p = r.record;
        EXPECT_EQ(r.code, ZY_SURF_REG_create(r.type, &p, &f)) << r.what;
        EXPECT_EQ(NULL_TAG, f) << r.what;
    }
    zy_tag_t f = 7;
    EXPECT_EQ(1105005, ZY_SURF_REG_create(ZY_SURF_REG_TYPE_SEED, nullptr, &f));
    EXPECT_EQ(0, ZY_SURF_REG_create(5, nullptr, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(n, features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));

    // Edits refuse what creation refuses, and leave the region as it was.
    const std::vector<zy_tag_t> held = region_faces(region);
    for (const Row& r : rows) {
        if (r.type != ZY_SURF_REG_TYPE_SEED) continue;
        void* p = r.record;
        const int want = r.code;
        EXPECT_EQ(want, ZY_SURF_REG_edit(r.type, &p, region)) << r.what;
    }
    void* p = &mode0;
    EXPECT_EQ(1105004, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_STEEP, &p, region));  // not its type
    EXPECT_EQ(1105006, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, block_));   // no region
    int type = 0;
    EXPECT_EQ(1105004, ZY_SURF_REG_ask_type(block_, &type));
    EXPECT_EQ(1105004, ZY_SURF_REG_ask_parms(block_, &type, &p));
    EXPECT_EQ(held, region_faces(region));
    EXPECT_EQ(n, features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

// A steep region refuses mode 0 on edit too.
TEST_F(SurfRegTest, SteepModeZeroIsRefusedByTheEdit) {
    const double up[3] = {0, 0, 1}, o[3] = {0, 0, 0};
    const zy_tag_t axis = DIRR_create_doubles(part_, SO_update_within_modeling, o, up);
    ZY_SURF_REG_faces_data_t all = {nullptr, body_, 0};
    zy_tag_t source = NULL_TAG, steep = NULL_TAG;
    ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_FACES, &all, &source));
    ZY_SURF_REG_steep_data_t st = {nullptr, axis, &source, 1, false, 0, 1};
    ASSERT_EQ(0, create(ZY_SURF_REG_TYPE_STEEP, &st, &steep));
    EXPECT_EQ(4u, region_faces(steep).size());  // the block's sides
    st.mode = 0;
    void* p = &st;
    EXPECT_EQ(1925002, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_STEEP, &p, steep));
}

}  // namespace zyt_surf_reg_test
