// Feature sets: recognition from bodies and faces by kind, members not made
// twice, the dump, deletion (by the caller and with the owner), part files,
// the module start, the argument, prologue and class checks, and a failed
// recognition that leaves nothing behind.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fbm_support.h"
#include "host/fbm/ftr_def.h"
#include "host/fbm/ncfeat.h"
#include "host/listing/listing.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_assem.h"
#include "zy_ftr_def.h"
#include "zy_mfm.h"
#include "zy_obj.h"

namespace zyt_ftr_def_test {

namespace {

class FtrDefTest : public FbmTest {
protected:
    // A plate with two plain holes, a counterbore and a boss.
    void drilled_plate() {
        hole(20, 30, "10", "30");
        hole(45, 30, "8", "12");
        counterbore(70, 30);
        boss(90, 15);
    }
    zy_tag_t make_set(const char* kinds, const char* name = "S1") {
        zy_tag_t set = NULL_TAG;
        EXPECT_EQ(0, ZY_FTR_DEF_create_feature_set(name, kinds, part_, &set));
        return set;
    }
    std::vector<zy_tag_t> recognise(zy_tag_t set, std::vector<zy_tag_t> input) {
        int n = -1;
        zy_tag_t* out = nullptr;
        EXPECT_EQ(0, ZY_FTR_DEF_recognize_feature(set, input.data(), static_cast<int>(input.size()), &n, &out));
        std::vector<zy_tag_t> tags(out, out + (n > 0 ? n : 0));
        ZY_free(out);
        return tags;
    }
    static std::vector<std::string> types(const std::vector<zy_tag_t>& tags) {
        std::vector<std::string> out;
        for (zy_tag_t t : tags) {
            TRX::NCFEAT* f = NCFEAT_of_tag(t);
            out.push_back(f ? f->type_name : "<not a machining feature>");
        }
        return out;
    }
    // The face of the body that the first machining feature of `tags` starts with.
    static zy_tag_t first_face(zy_tag_t feature) { return NCFEAT_ask_faces(*NCFEAT_of_tag(feature)).at(0); }
    std::string dump_text(zy_tag_t set, int* status) {
        listUIclear();
        *status = ZY_FTR_DEF_dump(set);
        return HOST_TEST_listing_text();
    }
    TRX::FTR_DEF_set* stored_set() {
        return OM_find_in_part<TRX::FTR_DEF_set>(part_, [](const TRX::FTR_DEF_set&) { return true; });
    }
};

}  // namespace

TEST_F(FtrDefTest, PlateWithThreeHolesGivesThreeFeaturesOnce) {
    drilled_plate();
    const zy_tag_t set = make_set("HOLE,STEP_HOLE");
    const std::vector<zy_tag_t> made = recognise(set, {body_});
    EXPECT_EQ((std::vector<std::string>{"HOLE", "HOLE", "STEP_HOLE"}), types(made));
    for (zy_tag_t t : made) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype));
        EXPECT_EQ(NCFEAT_type, type);
        EXPECT_EQ(NCFEAT_subtype, subtype);
    }
    // The members are not made again, from the body or from their faces.
    EXPECT_TRUE(recognise(set, {body_}).empty());
    EXPECT_TRUE(recognise(set, {first_face(made[0]), body_}).empty());
    // Another set makes its own.
    EXPECT_EQ(3u, recognise(make_set("HOLE, STEP_HOLE", "S2"), {body_}).size());
}

TEST_F(FtrDefTest, KindsAndInputChooseTheFeatures) {
    drilled_plate();
    // The faces of the recognised features, for face input.
    const std::vector<zy_tag_t> all = recognise(make_set("HOLE,STEP_HOLE,BOSS", "ALL"), {body_});
    ASSERT_EQ(4u, all.size());
    const zy_tag_t second_hole_wall = first_face(all[1]), boss_wall = first_face(all[3]);
    struct Row {
        const char* kinds;
        std::vector<zy_tag_t> input;
        std::vector<std::string> want;
    } rows[] = {
        {"HOLE", {body_}, {"HOLE", "HOLE"}},
        {" step_hole ", {body_}, {"STEP_HOLE"}},
        {"boss,Hole,BOSS", {body_}, {"HOLE", "HOLE", "BOSS"}},
        {"POCKET", {body_}, {}},
        {"HOLE", {second_hole_wall}, {"HOLE"}},
        {"HOLE", {boss_wall}, {}},
        {"HOLE,BOSS", {boss_wall, second_hole_wall, boss_wall}, {"HOLE", "BOSS"}},
        {"HOLE", {top()}, {}},  // the top face is none of the holes' faces
    };
    int i = 0;
    for (const Row& r : rows) {
        const zy_tag_t set = make_set(r.kinds, ("K" + std::to_string(i++)).c_str());
        std::vector<zy_tag_t> made = recognise(set, r.input);
        EXPECT_EQ(r.want, types(made)) << r.kinds << " row " << i;
    }
}

// Rounded corners of a pocket and a pad are walls, not holes or bosses; a
// corner given as input gives the pocket it bounds; a countersunk hole is
// one hole.
TEST_F(FtrDefTest, RoundedCornersAreWallsAndACountersinkIsPartOfItsHole) {
    rect_pocket(25, 30, "30", "20", "6", "6");
    rect_pad(70, 30, "30", "20", "8", "4");
    countersink(92, 30, true, "12", "12", "90");
    zy_tag_t corner = NULL_TAG;
    for (zy_tag_t f : faces(body_)) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, rd = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 16 &&
            std::fabs(r - 6) < 1e-9)
            corner = f;
    }
    ASSERT_NE(NULL_TAG, corner);
    struct Row {
        std::vector<zy_tag_t> input;
        std::vector<std::string> want;
    } rows[] = {
        {{body_}, {"HOLE", "POCKET"}},
        {{corner}, {"POCKET"}},
    };
    int i = 0;
    for (const Row& r : rows) {
        const zy_tag_t set = make_set("HOLE,STEP_HOLE,BOSS,POCKET", ("R" + std::to_string(i++)).c_str());
        EXPECT_EQ(r.want, types(recognise(set, r.input))) << "row " << i;
    }
}

TEST_F(FtrDefTest, DumpListsTheSetAndDeletionLeavesTheFeatures) {
    drilled_plate();
    const zy_tag_t set = make_set("hole", "Drilled");
    const std::vector<zy_tag_t> made = recognise(set, {body_});
    ASSERT_EQ(2u, made.size());
    ASSERT_EQ(0, ZY_MFM_set_feature_name(NCFEAT_of_tag(made[1]), "H2"));
    int status = -1;
    const std::string text = dump_text(set, &status);
    EXPECT_EQ(0, status);
    const std::string want = "Feature set Drilled (tag " + std::to_string(set) + ")\n  kinds: HOLE\n  owner: " +
                             std::to_string(part_) + "\n  features: 2\n  " + std::to_string(made[0]) +
                             " HOLE faces 1 DIAMETER 10 DEPTH 20\n  " + std::to_string(made[1]) +
                             " HOLE H2 faces 2 DIAMETER 8 DEPTH 12\n";
    EXPECT_NE(std::string::npos, text.find(want)) << text;
    // A member deleted elsewhere leaves the list.
    zy_tag_t gone = made[0];
    ZY_FBM_GEOM_feature_p_t handle = NCFEAT_of_tag(gone);
    ASSERT_EQ(0, ZY_MFM_delete_machining_features(1, &handle));
    EXPECT_NE(std::string::npos, dump_text(set, &status).find("  features: 1\n"));

    ASSERT_EQ(0, ZY_FTR_DEF_delete_feature_set(set));
    EXPECT_EQ(1345006, ZY_FTR_DEF_dump(set));
    EXPECT_EQ(1345006, ZY_FTR_DEF_delete_feature_set(set));
    EXPECT_NE(nullptr, NCFEAT_of_tag(made[1]));
}

TEST_F(FtrDefTest, OwnerTakesItsSetsWithIt) {
    drilled_plate();
    zy_tag_t geometry = NULL_TAG, owned = NULL_TAG, chained = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &geometry));
    ASSERT_EQ(0, ZY_FTR_DEF_create_feature_set("A", "HOLE", geometry, &owned));
    ASSERT_EQ(0, ZY_FTR_DEF_create_feature_set("B", "HOLE", owned, &chained));
    ASSERT_EQ(0, ZY_FTR_DEF_create_feature_set("C", "HOLE", part_, &other));
    const std::vector<zy_tag_t> made = recognise(owned, {body_});
    OM_delete_object(geometry);
    EXPECT_EQ(1345006, ZY_FTR_DEF_dump(owned));
    EXPECT_EQ(1345006, ZY_FTR_DEF_dump(chained));
    EXPECT_EQ(0, ZY_FTR_DEF_dump(other));
    EXPECT_NE(nullptr, NCFEAT_of_tag(made.at(0)));
}

TEST_F(FtrDefTest, SaveAndReopenKeepTheSetItsOwnerAndMembers) {
    drilled_plate();
    const zy_tag_t set = make_set("STEP_HOLE,HOLE", "Kept");
    ASSERT_EQ(3u, recognise(set, {body_}).size());
    ASSERT_NE(NULL_TAG, reopen());
    TRX::FTR_DEF_set* back = stored_set();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("Kept", back->set_name);
    EXPECT_EQ((std::vector<std::string>{"STEP_HOLE", "HOLE"}), back->kinds);
    EXPECT_EQ(part_, back->owner);
    const std::vector<tag_t> members = back->LiveMembers();
    EXPECT_EQ((std::vector<std::string>{"HOLE", "HOLE", "STEP_HOLE"}), types(members));
    // Reopened, the members are still known: nothing is made again.
    CAM_session_enter();
    zy_tag_t body = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t))) body = t;
    EXPECT_TRUE(recognise(back->Tag(), {body}).empty());
    int status = -1;
    EXPECT_NE(std::string::npos, dump_text(back->Tag(), &status).find("Feature set Kept"));
    EXPECT_EQ(0, status);
}

TEST_F(FtrDefTest, UndoTakesBackRecognitionAndDeletion) {
    drilled_plate();
    const zy_tag_t set = make_set("HOLE");
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before", &error);
    ASSERT_EQ(0, error);
    const std::vector<zy_tag_t> made = recognise(set, {body_});
    ASSERT_EQ(2u, made.size());
    ASSERT_EQ(0, ZY_FTR_DEF_delete_feature_set(set));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, NCFEAT_of_tag(made[0]));
    ASSERT_EQ(0, ZY_FTR_DEF_dump(set));
    EXPECT_TRUE(stored_set()->LiveMembers().empty());
    EXPECT_EQ(2u, recognise(set, {body_}).size());
    UNDO_QV_delete_all_marks();
}

TEST_F(FtrDefTest, ModuleStartsOnce) {
    EXPECT_EQ(0, FTR_DEF_TEST_module_starts());
    EXPECT_EQ(0, ZY_FTR_DEF_init_module());
    EXPECT_EQ(0, ZY_FTR_DEF_init_module());
    EXPECT_EQ(1, FTR_DEF_TEST_module_starts());
}

TEST(FtrDefClosed, BeforeInitialisationTheModuleStartsAndArgumentsComeFirst) {
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_FTR_DEF_init_module());
    EXPECT_EQ(1, FTR_DEF_TEST_module_starts());
    zy_tag_t set = 77;
    EXPECT_EQ(1345000, ZY_FTR_DEF_create_feature_set("A", nullptr, 1, &set));
    EXPECT_EQ("", HOST_TEST_take_log());
    EXPECT_EQ(1105000, ZY_FTR_DEF_create_feature_set("A", "HOLE", 1, &set));
    EXPECT_EQ(77u, set);
    EXPECT_EQ("CAM ZYROUTINE ERROR\nFunction ZY_FTR_DEF_create_feature_set called with Zyapi uninitialized\n",
              HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_FTR_DEF_init_module());
    EXPECT_EQ(1, FTR_DEF_TEST_module_starts());
    EXPECT_EQ(0, ZY_terminate());
}

TEST_F(FtrDefTest, RefusalsKeepOutputsAndMakeNothing) {
    drilled_plate();
    const zy_tag_t set = make_set("HOLE");
    zy_tag_t other_part = NULL_TAG, kept = 77;
    const size_t objects = OM_ask_part_objects(part_).size();
    int n = 5;
    zy_tag_t* out = &kept;
    const zy_tag_t good[] = {body_}, with_unknown[] = {body_, 424242u}, with_part[] = {body_, part_};
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    } rows[] = {
        {"null name", 1345000, [&] { return ZY_FTR_DEF_create_feature_set(nullptr, "HOLE", part_, &kept); }},
        {"null kinds", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", nullptr, part_, &kept); }},
        {"null owner", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE", NULL_TAG, &kept); }},
        {"null out", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE", part_, nullptr); }},
        {"unknown owner", 1345006, [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE", 424242u, &kept); }},
        {"empty name", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("", "HOLE", part_, &kept); }},
        {"no kinds", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", " ", part_, &kept); }},
        {"unknown kind", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE,SLOT", part_, &kept); }},
        {"empty kind", 1345000, [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE,", part_, &kept); }},
        {"owner of another part", 1345000,
         [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE", other_part, &kept); }},
        {"null set", 1345000, [&] { return ZY_FTR_DEF_recognize_feature(NULL_TAG, good, 1, &n, &out); }},
        {"null input", 1345000, [&] { return ZY_FTR_DEF_recognize_feature(set, nullptr, 1, &n, &out); }},
        {"null count", 1345000, [&] { return ZY_FTR_DEF_recognize_feature(set, good, 1, nullptr, &out); }},
        {"null array", 1345000, [&] { return ZY_FTR_DEF_recognize_feature(set, good, 1, &n, nullptr); }},
        {"unknown set", 1345006, [&] { return ZY_FTR_DEF_recognize_feature(424242u, good, 1, &n, &out); }},
        {"a body as set", 1345007, [&] { return ZY_FTR_DEF_recognize_feature(body_, good, 1, &n, &out); }},
        {"unknown input", 1345006, [&] { return ZY_FTR_DEF_recognize_feature(set, with_unknown, 2, &n, &out); }},
        {"input not body or face", 1345007,
         [&] { return ZY_FTR_DEF_recognize_feature(set, with_part, 2, &n, &out); }},
        {"dump: null", 1345000, [&] { return ZY_FTR_DEF_dump(NULL_TAG); }},
        {"dump: unknown", 1345006, [&] { return ZY_FTR_DEF_dump(424242u); }},
        {"dump: a body", 1345007, [&] { return ZY_FTR_DEF_dump(body_); }},
        {"delete: null", 1345000, [&] { return ZY_FTR_DEF_delete_feature_set(NULL_TAG); }},
        {"delete: unknown", 1345006, [&] { return ZY_FTR_DEF_delete_feature_set(424242u); }},
        {"delete: a body", 1345007, [&] { return ZY_FTR_DEF_delete_feature_set(body_); }},
    };
    {
        // An object of another loaded part, the work part set back.
        ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_part));
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(part_));
    }
    for (const Row& r : rows) {
        n = 5;
        out = &kept;
        const int got = r.call();
        EXPECT_EQ(r.want, got) << r.what;
        EXPECT_EQ(77u, kept) << r.what;
    }
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    // Recognition clears its outputs once the checks pass.
    n = 5;
    out = &kept;
    EXPECT_EQ(1345006, ZY_FTR_DEF_recognize_feature(set, with_unknown, 2, &n, &out));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, out);
    // Number below 1: 0 at once, outputs cleared, whatever the set.
    for (int number : {0, -1, INT_MIN}) {
        n = 5;
        out = &kept;
        EXPECT_EQ(0, ZY_FTR_DEF_recognize_feature(424242u, with_unknown, number, &n, &out)) << number;
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, out);
    }
}

TEST_F(FtrDefTest, PrologueChecksComeAfterTheArgumentCheck) {
    drilled_plate();
    const zy_tag_t set = make_set("HOLE");
    const zy_tag_t good[] = {body_};
    int n = 0;
    zy_tag_t* out = nullptr;
    zy_tag_t made = NULL_TAG;
    HOST_TEST_capture_log(1);
    CAM_session_exit();
    // A null argument: 1345000 and nothing printed.
    EXPECT_EQ(1345000, ZY_FTR_DEF_create_feature_set("A", nullptr, part_, &made));
    EXPECT_EQ("", HOST_TEST_take_log());
    struct Row {
        const char* name;
        std::function<int()> call;
    } rows[] = {
        {"ZY_FTR_DEF_create_feature_set", [&] { return ZY_FTR_DEF_create_feature_set("A", "HOLE", part_, &made); }},
        {"ZY_FTR_DEF_recognize_feature", [&] { return ZY_FTR_DEF_recognize_feature(set, good, 1, &n, &out); }},
        {"ZY_FTR_DEF_dump", [&] { return ZY_FTR_DEF_dump(set); }},
        {"ZY_FTR_DEF_delete_feature_set", [&] { return ZY_FTR_DEF_delete_feature_set(set); }},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(1345004, r.call()) << r.name;
        EXPECT_EQ(std::string("CAM ZYROUTINE ERROR\nFunction ") + r.name + " called with no active CAM session\n",
                  HOST_TEST_take_log());
    }
    HOST_TEST_capture_log(0);
    CAM_session_enter();
    EXPECT_EQ(0, ZY_FTR_DEF_dump(set));
}

TEST_F(FtrDefTest, InspectionSetUpIsRefused) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inspection.prt").c_str(), ZY_PART_METRIC, &part));
    SETUP_create(part, TRX::SETUP::inspection);
    zy_tag_t set = NULL_TAG;
    EXPECT_EQ(1345070, ZY_FTR_DEF_create_feature_set("A", "HOLE", part, &set));
    EXPECT_EQ(NULL_TAG, set);
}

TEST_F(FtrDefTest, FailedRecognitionFreesItsBlockAndMakesNothing) {
    drilled_plate();
    const zy_tag_t set = make_set("HOLE");
    const size_t objects = OM_ask_part_objects(part_).size();
    HOST_TEST_fail_service("FTR_DEF_set::Recognize", 1345099);
    int n = 5;
    zy_tag_t* out = nullptr;
    const zy_tag_t good[] = {body_};
    EXPECT_EQ(1345099, ZY_FTR_DEF_recognize_feature(set, good, 1, &n, &out));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    // The harness's block count shows the temporary block went.
    HOST_TEST_fail_service("FTR_DEF_setFactory", 1345098);
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(1345098, ZY_FTR_DEF_create_feature_set("A", "HOLE", part_, &made));
    EXPECT_EQ(NULL_TAG, made);
}

}  // namespace zyt_ftr_def_test
