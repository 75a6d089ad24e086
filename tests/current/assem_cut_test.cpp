// Assembly cuts: a pin's hole cut through two plates of an assembly, the
// plates' own parts unchanged, edits, refusals and failures that leave the
// model as it was, full loading of partially loaded parts, save and open.
#include <cmath>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "assembly_measures.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_assem_cut_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPlate = 20.0 * 20.0 * 2.0;
constexpr double kHole = kPi * 2.0 * 2.0 * 2.0;  // radius 2 through a plate 2 thick

using assembly_measures::has_mark;
using assembly_measures::volume_of;

size_t feature_count(zy_tag_t part) { return FEAT_ask_features(part).size(); }

// The faces (or edges) of a body or body occurrence.
std::vector<zy_tag_t> topology_of(zy_tag_t body, bool faces) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, faces ? ZY_MODL_ask_body_faces(body, &l) : ZY_MODL_ask_body_edges(body, &l));
    int n = 0;
    ZY_MODL_ask_list_count(l, &n);
    std::vector<zy_tag_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ZY_MODL_ask_list_item(l, i, &out[static_cast<size_t>(i)]);
    ZY_MODL_delete_list(&l);
    return out;
}

struct FaceInfo {
    int type = 0;
    double point[3] = {}, box[6] = {}, radius = 0;
};
FaceInfo info_of(zy_tag_t face) {
    FaceInfo i;
    double dir[3], r2 = 0;
    int norm = 0;
    EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &i.type, i.point, dir, i.box, &i.radius, &r2, &norm));
    return i;
}

// The face of a body (occurrence) whose box lies in the plane z = `z`.
zy_tag_t face_at(zy_tag_t body, double z) {
    for (zy_tag_t f : topology_of(body, true)) {
        const FaceInfo i = info_of(f);
        if (std::fabs(i.box[2] - z) < 1e-9 && std::fabs(i.box[5] - z) < 1e-9) return f;
    }
    return NULL_TAG;
}

// The cylindrical faces of a body (occurrence).
std::vector<zy_tag_t> cylinders_of(zy_tag_t body) {
    std::vector<zy_tag_t> out;
    for (zy_tag_t f : topology_of(body, true))
        if (info_of(f).type == ZY_MODL_CYLINDRICAL_FACE) out.push_back(f);
    return out;
}

int loops_of(zy_tag_t face) {
    int topology = 0;
    EXPECT_EQ(0, ZY_MODL_ask_face_topology(face, &topology));
    return topology;  // 1 one loop, 2 several
}

}  // namespace

class AssemCut : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("plate.prt").c_str(), ZY_PART_METRIC, &plate_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("20"), const_cast<char*>("20"), const_cast<char*>("2")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &plate_feature_));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(plate_feature_, &plate_body_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("pin.prt").c_str(), ZY_PART_METRIC, &pin_));
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("20"), const_cast<char*>("4"), dir,
                                         &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &pin_body_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_[0] = add("plate.prt", "P1", 0, 0, 0);
        inst_[1] = add("plate.prt", "P2", 0, 0, 5);
        inst_[2] = add("pin.prt", "PIN", 10, 10, -5);
        find_occurrences();
    }
    void TearDown() override {
        HOST_TEST_clear_faults();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t add(const char* file, const char* name, double x, double y, double z) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, y, z}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path(file).c_str(), "", name, origin, csys, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    void find_occurrences() {
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 3; ++i)
            occ_[i] = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(root, inst_[i]),
                                               i < 2 ? plate_body_ : pin_body_);
        ASSERT_NE(NULL_TAG, occ_[0]);
        ASSERT_NE(NULL_TAG, occ_[2]);
    }
    zy_tag_t cut_both() {
        zy_tag_t cut = NULL_TAG;
        EXPECT_EQ(0, ZY_ASSEM_create_assembly_cut(top_, 0, 2, occ_, 1, &occ_[2], &cut));
        return cut;
    }
    std::vector<zy_tag_t> targets_of(zy_tag_t cut, std::vector<zy_tag_t>* tools = nullptr) {
        int nt = -1, nl = -1;
        zy_tag_t *t = nullptr, *l = nullptr;
        EXPECT_EQ(0, ZY_ASSEM_ask_bodies_of_assembly_cut(cut, &nt, &t, &nl, &l));
        std::vector<zy_tag_t> out(t, t + (t ? nt : 0));
        if (tools) tools->assign(l, l + (l ? nl : 0));
        ZY_free(t);
        ZY_free(l);
        return out;
    }

    // Saves every part, closes them and opens the assembly again, finding
    // the parts, bodies and occurrences anew.
    void save_and_open() {
        ASSERT_EQ(0, save_all_and_close());
        HOST_TEST_reset_assemblies();
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
        ZY_PART_free_load_status(&ls);
        plate_ = ZY_PART_ask_part_tag(path("plate.prt").c_str());  // loaded as a component
        pin_ = ZY_PART_ask_part_tag(path("pin.prt").c_str());
        ASSERT_NE(NULL_TAG, plate_);
        ASSERT_NE(NULL_TAG, pin_);
        plate_body_ = FEAT_ask_features(plate_).at(0)->body;
        pin_body_ = FEAT_ask_features(pin_).at(0)->body;
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        int n = 0;
        zy_tag_t* children = nullptr;
        n = ZY_ASSEM_ask_part_occ_children(root, &children);
        ASSERT_EQ(3, n);
        for (int i = 0; i < 3; ++i) occ_[i] = ZY_ASSEM_find_occurrence(children[i], i < 2 ? plate_body_ : pin_body_);
        ZY_free(children);
    }

    zy_tag_t plate_ = NULL_TAG, pin_ = NULL_TAG, top_ = NULL_TAG;
    zy_tag_t plate_feature_ = NULL_TAG, plate_body_ = NULL_TAG, pin_body_ = NULL_TAG;
    zy_tag_t inst_[3] = {}, occ_[3] = {};
};

TEST_F(AssemCut, PinCutsBothPlatesInTheAssemblyOnly) {
    EXPECT_NEAR(kPlate, volume_of(occ_[0]), 1e-6);
    const zy_tag_t cut = cut_both();
    ASSERT_NE(NULL_TAG, cut);
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[0]), 1e-6);
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[1]), 1e-6);
    EXPECT_NEAR(kPi * 4 * 20, volume_of(occ_[2]), 1e-6);  // the tool keeps its solid
    EXPECT_NEAR(kPlate, volume_of(plate_body_), 1e-6);    // the plate's own part is unchanged
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(occ_[1], box));  // measured where it sits
    EXPECT_NEAR(5.0, box[2], 1e-6);
    EXPECT_NEAR(7.0, box[5], 1e-6);
    std::vector<zy_tag_t> tools;
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[1]}), targets_of(cut, &tools));
    EXPECT_EQ(std::vector<zy_tag_t>{occ_[2]}, tools);
    EXPECT_FALSE(has_mark("Create Assembly Cut Feature"));

    // An edit that keeps the lower plate only gives the upper one back.
    ASSERT_EQ(0, ZY_ASSEM_edit_assembly_cut(cut, 1, occ_, 1, &occ_[2], 1));
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[0]), 1e-6);
    EXPECT_NEAR(kPlate, volume_of(occ_[1]), 1e-6);
    EXPECT_EQ(std::vector<zy_tag_t>{occ_[0]}, targets_of(cut));
    EXPECT_FALSE(has_mark("Edit Assembly Cut Feature"));

    // Moving the pin moves the hole.
    const double origin[3] = {5, 5, -5}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[2], origin, csys));
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[0]), 1e-6);
    double lo[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(occ_[0], lo));
    EXPECT_NEAR(0.0, lo[0], 1e-6);
}

TEST_F(AssemCut, RefusedCreationsLeaveTheModelAsItWas) {
    const zy_tag_t deleted = [&] {
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        double corner[3] = {50, 0, 0};
        char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("1")};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        EXPECT_EQ(0, ZY_OBJ_delete_object(b));
        return b;
    }();
    const size_t features = feature_count(top_);
    const zy_tag_t both[2] = {occ_[0], occ_[2]};
    struct Case {
        const char* what;
        int n_targets;
        const zy_tag_t* targets;
        int n_tools;
        const zy_tag_t* tools;
        int code;
    } cases[] = {
        {"no target", 0, nullptr, 1, &occ_[2], 690001},
        {"a body both target and tool", 2, both, 1, &occ_[2], 690002},
        {"a body of another part", 1, &plate_body_, 1, &occ_[2], 690003},
        {"a deleted body", 1, &deleted, 1, &occ_[2], 690003},
        {"an object that is no body", 1, &inst_[0], 1, &occ_[2], 690003},
        {"a negative target count", -1, occ_, 1, &occ_[2], ZY_ERR_ARG_3},
        {"a null tool array", 1, occ_, 1, nullptr, ZY_ERR_ARG_6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t cut = 99;
        EXPECT_EQ(c.code, ZY_ASSEM_create_assembly_cut(top_, 0, c.n_targets, c.targets, c.n_tools, c.tools, &cut));
        EXPECT_EQ(NULL_TAG, cut);
        EXPECT_FALSE(has_mark("Create Assembly Cut Feature"));
        EXPECT_EQ(features, feature_count(top_));
        EXPECT_NEAR(kPlate, volume_of(occ_[0]), 1e-6);
    }
    // A failure of the service itself rolls back as well.
    HOST_TEST_fail_service("ACUT_create", 690006, 1);
    zy_tag_t cut = 99;
    EXPECT_EQ(690006, ZY_ASSEM_create_assembly_cut(top_, 0, 1, occ_, 1, &occ_[2], &cut));
    EXPECT_EQ(NULL_TAG, cut);
    EXPECT_FALSE(has_mark("Create Assembly Cut Feature"));
    EXPECT_EQ(features, feature_count(top_));
}

TEST_F(AssemCut, FailedAndRefusedEditsKeepTheCut) {
    const zy_tag_t cut = cut_both();
    ASSERT_NE(NULL_TAG, cut);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    HOST_TEST_fail_service("ACUT_recreate", 671000, 1);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(671000, ZY_ASSEM_edit_assembly_cut(cut, 1, occ_, 1, &occ_[2], 0));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("error flag is 671000\n"));
    HOST_TEST_capture_log(0);
    EXPECT_EQ(690001, ZY_ASSEM_edit_assembly_cut(cut, 0, nullptr, 1, &occ_[2], 0));
    EXPECT_EQ(690002, ZY_ASSEM_edit_assembly_cut(cut, 1, occ_, 1, occ_, 0));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_FALSE(has_mark("Edit Assembly Cut Feature"));
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[1]}), targets_of(cut));
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[1]), 1e-6);
    // Not a feature at all.
    HOST_TEST_capture_log(1);
    EXPECT_EQ(3525002, ZY_ASSEM_edit_assembly_cut(inst_[0], 1, occ_, 1, &occ_[2], 0));  // no feature at all
    EXPECT_EQ(690004, ZY_ASSEM_edit_assembly_cut(plate_feature_, 1, occ_, 1, &occ_[2], 0));
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(AssemCut, BodiesOfACutAreAskedOfCutsOnly) {
    int nt = 7, nl = 7;
    zy_tag_t *t = nullptr, *l = nullptr;
    EXPECT_EQ(875008, ZY_ASSEM_ask_bodies_of_assembly_cut(NULL_TAG, &nt, &t, &nl, &l));
    EXPECT_EQ(875233, ZY_ASSEM_ask_bodies_of_assembly_cut(plate_feature_, &nt, &t, &nl, &l));
    EXPECT_EQ(7, nt);
    EXPECT_EQ(nullptr, t);
    const zy_tag_t cut = cut_both();
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ASSEM_ask_bodies_of_assembly_cut(cut, nullptr, &t, &nl, &l));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_ASSEM_ask_bodies_of_assembly_cut(cut, &nt, &t, &nl, nullptr));
}

TEST_F(AssemCut, PartiallyLoadedPartsAreLoadedFullyFirst) {
    HOST_TEST_set_partially_loaded(pin_, 1);
    HOST_TEST_fail_service("PART_load", 641001, 1);
    zy_tag_t cut = 99;
    const int marks = UNDO_QV_ask_number_of_marks(2);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(1, ZY_ASSEM_create_assembly_cut(top_, 0, 2, occ_, 1, &occ_[2], &cut));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("641001"));
    HOST_TEST_capture_log(0);
    EXPECT_EQ(NULL_TAG, cut);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_EQ(0u, feature_count(top_));
    EXPECT_TRUE(PART_partially_loaded(pin_));
    // Loaded fully, the cut is made.
    ASSERT_EQ(0, ZY_ASSEM_create_assembly_cut(top_, 0, 2, occ_, 1, &occ_[2], &cut));
    EXPECT_NE(NULL_TAG, cut);
    EXPECT_FALSE(PART_partially_loaded(pin_));
}

TEST_F(AssemCut, SaveAndOpenRebuildTheSameVolumes) {
    ASSERT_NE(NULL_TAG, cut_both());
    ASSERT_NO_FATAL_FAILURE(save_and_open());
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[0]), 1e-6);
    EXPECT_NEAR(kPlate - kHole, volume_of(occ_[1]), 1e-6);
    EXPECT_NEAR(kPlate, volume_of(plate_body_), 1e-6);
}

// A cut occurrence's faces and edges are those of its cut shape, objects
// of the occurrence in the component's coordinates (as every occurrence's
// faces answer): the hole's cylinder among them, each answering the
// occurrence as its body.  An occurrence face held from before the cut
// answers the cut's face of its name; the faces follow the cut's edits
// and are found again after save and open; the plate's own part keeps its
// six faces.
TEST_F(AssemCut, ACutOccurrencesFacesAndEdgesAreThoseOfTheCut) {
    ASSERT_EQ(6u, topology_of(occ_[0], true).size());
    const zy_tag_t held_top = face_at(occ_[0], 2);
    ASSERT_NE(NULL_TAG, held_top);
    EXPECT_EQ(1, loops_of(held_top));
    const zy_tag_t cut = cut_both();
    ASSERT_NE(NULL_TAG, cut);
    for (int i = 0; i < 2; ++i) {
        const std::vector<zy_tag_t> faces = topology_of(occ_[i], true);
        EXPECT_EQ(7u, faces.size()) << i;
        EXPECT_EQ(14u, topology_of(occ_[i], false).size()) << i;  // 12 and the hole's two rims
        for (zy_tag_t f : faces) {
            zy_tag_t body = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_ask_face_body(f, &body));
            EXPECT_EQ(occ_[i], body);
        }
        const std::vector<zy_tag_t> holes = cylinders_of(occ_[i]);
        ASSERT_EQ(1u, holes.size()) << i;
        const FaceInfo h = info_of(holes[0]);
        EXPECT_NEAR(2.0, h.radius, 1e-9);
        EXPECT_NEAR(10.0, h.point[0], 1e-9);
        EXPECT_NEAR(10.0, h.point[1], 1e-9);
        EXPECT_NEAR(0.0, h.box[2], 1e-9);  // the component's coordinates
        EXPECT_NEAR(2.0, h.box[5], 1e-9);
        EXPECT_EQ(2, loops_of(face_at(occ_[i], 2))) << i;  // the top with the hole's rim
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_face_edges(holes[0], &l));
        int n = 0;
        ZY_MODL_ask_list_count(l, &n);
        ZY_MODL_delete_list(&l);
        EXPECT_EQ(2, n) << "the hole's two rims";
    }
    EXPECT_EQ(2, loops_of(held_top));
    EXPECT_EQ(6u, topology_of(plate_body_, true).size());
    EXPECT_EQ(1, loops_of(face_at(plate_body_, 2)));

    // The pin moved: the hole's face keeps its tag and moves with it.
    const zy_tag_t hole = cylinders_of(occ_[0]).at(0);
    const double origin[3] = {5, 5, -5}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[2], origin, csys));
    EXPECT_EQ(std::vector<zy_tag_t>{hole}, cylinders_of(occ_[0]));
    EXPECT_NEAR(5.0, info_of(hole).point[0], 1e-9);
    // An edit that keeps the lower plate only: the upper answers its prototype again.
    ASSERT_EQ(0, ZY_ASSEM_edit_assembly_cut(cut, 1, occ_, 1, &occ_[2], 1));
    EXPECT_EQ(6u, topology_of(occ_[1], true).size());
    EXPECT_TRUE(cylinders_of(occ_[1]).empty());
    EXPECT_EQ(7u, topology_of(occ_[0], true).size());

    ASSERT_NO_FATAL_FAILURE(save_and_open());
    EXPECT_EQ(7u, topology_of(occ_[0], true).size());
    EXPECT_EQ(6u, topology_of(occ_[1], true).size());
    ASSERT_EQ(1u, cylinders_of(occ_[0]).size());
    EXPECT_NEAR(5.0, info_of(cylinders_of(occ_[0])[0]).point[0], 1e-9);
}

}  // namespace zyt_assem_cut_test

