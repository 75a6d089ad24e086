// Promotions: a component's plate promoted into its assembly and drilled
// there, the maps between base and promoted faces and edges, paths through a
// nested promotion, full loading of a partially loaded component, a base
// that changes, undo, save and open, and refusals that leave the model as
// it was.
#include <algorithm>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "assembly_measures.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_boolean.h"
#include "zy_modl_exp.h"
#include "zy_modl_prom.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_modl_prom_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPlate = 20.0 * 20.0 * 2.0;
constexpr double kHole = kPi * 2.0 * 2.0 * 2.0;  // radius 2 through a plate 2 thick

using assembly_measures::has_mark;
using assembly_measures::volume_of;

std::vector<zy_tag_t> faces_of(zy_tag_t body) { return faces(body); }
std::vector<zy_tag_t> edges_of(zy_tag_t body) { return edges(body); }

std::vector<zy_tag_t> path_of(zy_tag_t object, bool full) {
    zy_tag_t* p = nullptr;
    int n = -1;
    EXPECT_EQ(0, ZY_MODL_ask_promotion_path(object, full, &p, &n));
    std::vector<zy_tag_t> out(p, p + (p ? n : 0));
    ZY_free(p);
    return out;
}

}  // namespace

class ModlProm : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("plate.prt").c_str(), ZY_PART_METRIC, &plate_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("20"), const_cast<char*>("20"), const_cast<char*>("th=2")};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &plate_body_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_ = add(top_, "plate.prt", "P1", 0, 0, 5);
        occ_ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_),
                                        plate_body_);
        ASSERT_NE(NULL_TAG, occ_);
    }
    void TearDown() override {
        HOST_TEST_clear_faults();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t add(zy_tag_t parent, const char* file, const char* name, double x, double y, double z) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, y, z}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, csys, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    zy_tag_t promote(zy_tag_t object) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_promotion(object, &f));
        return f;
    }
    zy_tag_t solid_of(zy_tag_t feature) {
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_solid_of_prom_feat(feature, &b));
        return b;
    }
    // A hole of radius 2 through the plate where it sits in the assembly.
    void drill(zy_tag_t body) {
        zy_tag_t f = NULL_TAG;
        double origin[3] = {10, 10, 0}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("20"),
                                         const_cast<char*>("4"), dir, &f));
    }

    zy_tag_t plate_ = NULL_TAG, top_ = NULL_TAG, plate_body_ = NULL_TAG, inst_ = NULL_TAG, occ_ = NULL_TAG;
};

TEST_F(ModlProm, PromotedPlateIsDrilledInTheAssemblyOnly) {
    const zy_tag_t feature = promote(occ_);
    ASSERT_NE(NULL_TAG, feature);
    EXPECT_FALSE(has_mark("Create Promoted Feature"));
    const zy_tag_t body = solid_of(feature);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kPlate, volume_of(body), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));  // where the component sits
    EXPECT_NEAR(5.0, box[2], 1e-6);
    EXPECT_NEAR(7.0, box[5], 1e-6);
    zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_prom_feat_of_solid(body, &asked));
    EXPECT_EQ(feature, asked);
    EXPECT_TRUE(ZY_OBJ_is_object_a_promotion(body));
    EXPECT_FALSE(ZY_OBJ_is_object_a_promotion(plate_body_));

    drill(body);
    EXPECT_NEAR(kPlate - kHole, volume_of(body), 1e-6);
    EXPECT_NEAR(kPlate, volume_of(occ_), 1e-6);        // the component keeps its solid
    EXPECT_NEAR(kPlate, volume_of(plate_body_), 1e-6);  // and its part
    // The base of a promotion cannot be consumed by a boolean in its part.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(plate_));
    double corner[3] = {5, 5, 1};
    char* edges[3] = {const_cast<char*>("2"), const_cast<char*>("2"), const_cast<char*>("2")};
    zy_tag_t f = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &other));
    EXPECT_EQ(1750010, ZY_MODL_unite_bodies(other, plate_body_));
    EXPECT_NEAR(kPlate, volume_of(plate_body_), 1e-6);
}

TEST_F(ModlProm, MapsUpAndDownAreInverse) {
    const zy_tag_t feature = promote(occ_);
    const zy_tag_t body = solid_of(feature);
    const zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_);
    std::vector<zy_tag_t> base_objects = faces_of(plate_body_);
    const std::vector<zy_tag_t> edges = edges_of(plate_body_);
    ASSERT_EQ(6u, base_objects.size());
    ASSERT_EQ(12u, edges.size());
    base_objects.insert(base_objects.end(), edges.begin(), edges.end());
    std::vector<zy_tag_t> seen;
    for (zy_tag_t proto : base_objects) {
        const zy_tag_t base = ZY_ASSEM_find_occurrence(part_occ, proto);
        ASSERT_NE(NULL_TAG, base);
        zy_tag_t up = NULL_TAG, down = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_prom_map_object_up(base, feature, &up));
        ASSERT_NE(NULL_TAG, up);
        EXPECT_NE(base, up);
        EXPECT_TRUE(ZY_OBJ_is_object_a_promotion(up));
        seen.push_back(up);
        // Each base object its own promoted object, lying where the base
        // does in the assembly (the component sits 5 up).
        double b1[6], b2[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(proto, b1));
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(up, b2));
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(b1[i] + (i % 3 == 2 ? 5.0 : 0.0), b2[i], 1e-6);
        ASSERT_EQ(0, ZY_MODL_prom_map_object_down(up, &down));
        EXPECT_EQ(base, down);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen.end(), std::unique(seen.begin(), seen.end()));
    zy_tag_t up = NULL_TAG, down = 7;
    ASSERT_EQ(0, ZY_MODL_prom_map_object_up(occ_, feature, &up));
    EXPECT_EQ(body, up);
    ASSERT_EQ(0, ZY_MODL_prom_map_object_down(body, &down));
    EXPECT_EQ(occ_, down);
    // Not promoted: 0 and no error.
    down = 7;
    EXPECT_EQ(0, ZY_MODL_prom_map_object_down(plate_body_, &down));
    EXPECT_EQ(NULL_TAG, down);
    // A hole's faces have no base.
    const size_t before = faces_of(body).size();
    drill(body);
    for (zy_tag_t f : faces_of(body)) {
        ASSERT_EQ(0, ZY_MODL_prom_map_object_down(f, &down));
        if (down == NULL_TAG) continue;
        zy_tag_t again = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_prom_map_object_up(down, feature, &again));
        EXPECT_EQ(f, again);
    }
    EXPECT_EQ(before + 1, faces_of(body).size());
}

TEST_F(ModlProm, ThePromotionFollowsItsBase) {
    const zy_tag_t feature = promote(occ_);
    const zy_tag_t body = solid_of(feature);
    const zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_);
    std::vector<zy_tag_t> held;
    for (zy_tag_t proto : faces_of(plate_body_)) {
        zy_tag_t up = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_prom_map_object_up(ZY_ASSEM_find_occurrence(part_occ, proto), feature, &up));
        held.push_back(up);
    }
    drill(body);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(plate_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("th=4"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    EXPECT_NEAR(20.0 * 20.0 * 4.0, volume_of(plate_body_), 1e-6);
    EXPECT_NEAR(20.0 * 20.0 * 4.0 - kPi * 4.0 * 4.0, volume_of(body), 1e-6);
    // Every promoted face held keeps its tag and answers its grown base face.
    for (size_t i = 0; i < held.size(); ++i) {
        zy_tag_t down = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_prom_map_object_down(held[i], &down));
        EXPECT_EQ(ZY_ASSEM_find_occurrence(part_occ, faces_of(plate_body_)[i]), down);
    }
    // Moving the component moves the promoted body.
    const double origin[3] = {0, 0, 9}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_, origin, csys));
    ASSERT_EQ(0, ZY_MODL_update());
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(9.0, box[2], 1e-6);
    EXPECT_NEAR(13.0, box[5], 1e-6);
}

TEST_F(ModlProm, PathsGoThroughNestedPromotions) {
    // sub holds the plate and promotes it; top holds sub and promotes that.
    ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &top_));
    const zy_tag_t sub = top_;
    const zy_tag_t in_sub = add(sub, "plate.prt", "PS", 0, 0, 0);
    const zy_tag_t base = ZY_ASSEM_find_occurrence(
        ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(sub), in_sub), plate_body_);
    const zy_tag_t inner = promote(base);
    ASSERT_NE(NULL_TAG, inner);
    const zy_tag_t inner_body = solid_of(inner);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("top2.prt").c_str(), ZY_PART_METRIC, &top_));
    const zy_tag_t in_top = add(top_, "sub.prt", "S", 0, 0, 10);
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(
        ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), in_top), inner_body);
    ASSERT_NE(NULL_TAG, occ);
    const zy_tag_t outer = promote(occ);
    ASSERT_NE(NULL_TAG, outer);
    const zy_tag_t body = solid_of(outer);
    EXPECT_NEAR(kPlate, volume_of(body), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(10.0, box[2], 1e-6);
    EXPECT_EQ(std::vector<zy_tag_t>{in_top}, path_of(body, false));
    EXPECT_EQ((std::vector<zy_tag_t>{in_top, in_sub}), path_of(body, true));
    EXPECT_EQ(std::vector<zy_tag_t>{in_sub}, path_of(inner_body, true));
    // A face of the outer promotion maps down to the inner promoted face.
    const zy_tag_t face = faces_of(body).at(0);
    EXPECT_EQ(std::vector<zy_tag_t>{in_top}, path_of(face, false));
    zy_tag_t down = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_prom_map_object_down(face, &down));
    ASSERT_NE(NULL_TAG, down);
    EXPECT_TRUE(ZY_OBJ_is_object_a_promotion(ZY_ASSEM_ask_prototype_of_occ(down)));
    // Nothing for what is not promoted.
    EXPECT_TRUE(path_of(plate_body_, true).empty());
}

TEST_F(ModlProm, APartiallyLoadedComponentIsLoadedFirst) {
    HOST_TEST_set_partially_loaded(plate_, 1);
    HOST_TEST_fail_service("PART_load", 641001, 1);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    zy_tag_t f = 99;
    EXPECT_EQ(1, ZY_MODL_create_promotion(occ_, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_TRUE(FEAT_ask_features(top_).empty());
    EXPECT_TRUE(PART_partially_loaded(plate_));
    EXPECT_NE(NULL_TAG, promote(occ_));
    EXPECT_FALSE(PART_partially_loaded(plate_));
}

TEST_F(ModlProm, UndoSaveAndOpen) {
    const int mark = UNDO_QV_set_mark(1, "before", nullptr);
    const zy_tag_t feature = promote(occ_);
    drill(solid_of(feature));
    UNDO_QV_undo_to_mark(mark, nullptr);
    EXPECT_TRUE(FEAT_ask_features(top_).empty());
    const zy_tag_t again = promote(occ_);
    drill(solid_of(again));
    ASSERT_EQ(0, save_all_and_close());
    HOST_TEST_reset_assemblies();
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    const std::vector<FEAT_record*> features = FEAT_ask_features(top_);
    ASSERT_EQ(2u, features.size());
    const zy_tag_t feature2 = features[0]->Tag();
    const zy_tag_t body = solid_of(feature2);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kPlate - kHole, volume_of(body), 1e-6);
    zy_tag_t down = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_prom_map_object_down(body, &down));
    EXPECT_NE(NULL_TAG, down);
    EXPECT_EQ(1u, path_of(body, false).size());
}

TEST_F(ModlProm, RefusalsLeaveTheModelAsItWas) {
    const int marks = UNDO_QV_ask_number_of_marks(2);
    zy_tag_t f = 99;
    struct Row {
        zy_tag_t object;
        int code;
    } rows[] = {
        {plate_body_, 1750001},  // a body, not an occurrence of the tree
        {top_, 1750001},         // a part
        {NULL_TAG, 1750001},
        {0xFFFFFF, 1750001},     // no object
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_MODL_create_promotion(r.object, &f)) << r.object;
        EXPECT_EQ(NULL_TAG, f);
    }
    EXPECT_EQ(1105005, ZY_MODL_create_promotion(occ_, nullptr));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_TRUE(FEAT_ask_features(top_).empty());
    // A failure inside the build rolls back.
    HOST_TEST_fail_service("PROM_create_promotion", 1750004, 1);
    EXPECT_EQ(1750004, ZY_MODL_create_promotion(occ_, &f));
    EXPECT_TRUE(FEAT_ask_features(top_).empty());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    // The inquiries: 0 and no object for what is not of their kind.
    zy_tag_t out = 7;
    EXPECT_EQ(0, ZY_MODL_ask_solid_of_prom_feat(0xFFFFFF, &out));
    EXPECT_EQ(NULL_TAG, out);
    out = 7;
    EXPECT_EQ(0, ZY_MODL_ask_prom_feat_of_solid(plate_body_, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(1750002, ZY_MODL_prom_map_object_up(occ_, plate_, &out));
    zy_tag_t* p = reinterpret_cast<zy_tag_t*>(8);
    int n = 5;
    EXPECT_EQ(0, ZY_MODL_ask_promotion_path(plate_body_, true, &p, &n));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0, n);
    EXPECT_EQ(1105006, ZY_MODL_ask_promotion_path(plate_body_, true, nullptr, &n));
}

}  // namespace zyt_modl_prom_test
