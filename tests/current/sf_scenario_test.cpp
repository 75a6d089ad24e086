// Scenario parts on disk, the update-pending mark, the export of a
// scenario's expressions and the simulation report, through the public
// interface.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/sf/recipe.h"
#include "host/sf/report.h"
#include "host/sf/scenario.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_scenario_test {

namespace {

constexpr int kNotScenarioPart = 1765054;
constexpr int kInvalidInput = 1765011;
constexpr int kDuplicateName = 1765027;

// The files of a folder, sorted.
std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool exists(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// The labels of the undo marks set while it lives.
class MarkRecorder {
public:
    MarkRecorder() { UNDO_QV_register_misc_cb(1, 0, 2, &MarkRecorder::note, this, &id_); }
    ~MarkRecorder() { UNDO_QV_unregister_misc_cb(id_); }
    std::vector<std::string> labels;

private:
    static int note(int mark, void* self) {
        for (const UNDO_mark_info_s& m : UNDO_ask_marks())
            if (m.id == mark) static_cast<MarkRecorder*>(self)->labels.push_back(m.name);
        return 0;
    }
    int id_ = 0;
};

std::vector<std::string> scenario_names() {
    int count = -1;
    char** names = nullptr;
    std::vector<std::string> out;
    if (ZY_SF_locate_scenarios(&count, &names) != 0) return {"<failed>"};
    for (int i = 0; i < count; ++i) out.push_back(names[i]);
    ZY_free_string_array(count, names);
    return out;
}

double value_of(const char* name) {
    double v = -1;
    EXPECT_EQ(0, ZY_MODL_eval_exp(name, &v)) << name;
    return v;
}

// An object of a part whose payload cannot be written while
// `refuse_writes` is set (reading it back always works).
bool refuse_writes = false;
class UnwritableNote : public TRX::OM::Object {
    TRX_OM_CLASS(UnwritableNote, TRX::OM::Object)
};
const bool unwritable_registered = [] {
    PART_STORE::RegisterClass(
        "UnwritableNote",
        [](const TRX::OM::Object&, PART_STORE::Writer&) {
            if (refuse_writes) ERROR_raise("sf_scenario_test", __LINE__, 1765010, "the note cannot be written");
        },
        [](PART_STORE::Reader&) -> std::unique_ptr<TRX::OM::Object> {
            return std::unique_ptr<TRX::OM::Object>(new UnwritableNote);
        });
    return true;
}();

// A saved design part "plate.prt" with length=10 and width=length*2, in the
// fixture's folder, displayed.
class ScenarioTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("plate.prt").c_str(), ZY_PART_METRIC, &master_));
        ASSERT_EQ(0, ZY_MODL_create_exp("length=10"));
        ASSERT_EQ(0, ZY_MODL_create_exp("width=length*2"));
        ASSERT_EQ(0, ZY_PART_save());
    }
    zy_tag_t create(const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_scenario_kz(name, &s)) << name;
        return s;
    }
    zy_tag_t master_ = NULL_TAG;
};

}  // namespace

TEST_F(ScenarioTest, LifeCycleOnDisk) {
    zy_tag_t wing = create("wing");
    ASSERT_NE(NULL_TAG, wing);
    EXPECT_TRUE(exists(path("wing.prt")));  // written at once
    EXPECT_EQ(wing, ZY_PART_ask_display_part());
    EXPECT_EQ(wing, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(0, ZY_SF_is_scenario_part());
    // The master's expressions, formulas included, with values of its own.
    EXPECT_EQ(10, value_of("length"));
    ASSERT_EQ(0, ZY_MODL_edit_exp("length=25"));
    EXPECT_EQ(50, value_of("width"));
    EXPECT_EQ(0, ZY_SF_update_scenario());
    EXPECT_EQ(0, ZY_SF_save_scenario());

    EXPECT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(master_, ZY_PART_ask_display_part());
    EXPECT_EQ(master_, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("wing.prt").c_str()));
    EXPECT_EQ(10, value_of("length"));  // the master kept its own
    EXPECT_EQ(std::vector<std::string>{"wing"}, scenario_names());

    ASSERT_EQ(0, ZY_SF_open_scenario("wing", master_));
    EXPECT_EQ(25, value_of("length"));  // as saved
    EXPECT_EQ(0, ZY_SF_clone_scenario(master_, "wing", "wing2"));
    EXPECT_EQ(0, ZY_SF_rename_scenario(master_, "wing2", "wing3"));
    EXPECT_FALSE(exists(path("wing2.prt")));
    EXPECT_EQ((std::vector<std::string>{"wing", "wing3"}), scenario_names());
    // The open scenario is neither deleted nor renamed.
    EXPECT_EQ(kInvalidInput, ZY_SF_delete_scenario(master_, "wing"));
    EXPECT_EQ(kInvalidInput, ZY_SF_rename_scenario(master_, "wing", "wing4"));
    EXPECT_TRUE(exists(path("wing.prt")));
    // Nor is a file replaced.
    EXPECT_EQ(kDuplicateName, ZY_SF_clone_scenario(master_, "wing", "wing3"));
    EXPECT_EQ(kDuplicateName, ZY_SF_clone_scenario(master_, "wing", "plate"));

    EXPECT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(0, ZY_SF_delete_scenario(master_, "wing3"));
    EXPECT_FALSE(exists(path("wing3.prt")));
    EXPECT_EQ(std::vector<std::string>{"wing"}, scenario_names());
    // The clone took the scenario's values.
    ASSERT_EQ(0, ZY_SF_clone_scenario(master_, "wing", "copy"));
    ASSERT_EQ(0, ZY_SF_open_scenario("copy", master_));
    EXPECT_EQ(25, value_of("length"));
    EXPECT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ((std::vector<std::string>{"copy.prt", "plate.prt", "wing.prt"}), listing(dir_));
}

TEST_F(ScenarioTest, UnknownScenariosAndOtherFilesAreNotScenarios) {
    std::ofstream(path("notes.prt")) << "not a part";
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_TRUE(scenario_names().empty());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("missing", master_));
    EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("other", master_));  // a design part, no scenario
    EXPECT_NE(0, ZY_SF_delete_scenario(master_, "other"));
    EXPECT_NE(0, ZY_SF_delete_scenario(master_, "notes"));
    EXPECT_NE(0, ZY_SF_rename_scenario(master_, "missing", "x"));
    EXPECT_TRUE(exists(path("other.prt")));
    EXPECT_TRUE(exists(path("notes.prt")));
    EXPECT_EQ(master_, ZY_ASSEM_ask_work_part());
}

// Names that are no leaves touch nothing, in the master's folder or the
// folder above it.
TEST_F(ScenarioTest, LeafNamesOnly) {
    const std::string inner = path("inner");
    ASSERT_TRUE(std::filesystem::create_directory(inner));
    zy_tag_t master = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new((inner + "/plate.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_PART_save());
    create("base");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    ASSERT_EQ(master, ZY_PART_ask_display_part());
    const std::vector<std::string> here = listing(inner);
    const std::vector<std::string> above = listing(dir_);
    const std::string long_name(SFMOD_max_name + 1, 'n');
    const char* bad[] = {"../escape", "/tmp/absolute", "sub/name", "back\\slash", ".", "..", "",
                         "tab\tname", "new\nline", "del\x7f", long_name.c_str()};
    const int parts = ZY_PART_ask_num_parts();
    for (const char* name : bad) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        zy_tag_t out = 99;
        EXPECT_EQ(kInvalidInput, ZY_SF_create_scenario_kz(name, &out));
        EXPECT_EQ(99u, out);
        EXPECT_EQ(kInvalidInput, ZY_SF_clone_scenario(master, "base", name));
        EXPECT_EQ(kInvalidInput, ZY_SF_clone_scenario(master, name, "fresh"));
        EXPECT_EQ(kInvalidInput, ZY_SF_rename_scenario(master, "base", name));
        EXPECT_EQ(kInvalidInput, ZY_SF_rename_scenario(master, name, "fresh"));
        EXPECT_EQ(kInvalidInput, ZY_SF_delete_scenario(master, name));
        EXPECT_EQ(here, listing(inner));
        EXPECT_EQ(above, listing(dir_));
        EXPECT_EQ(parts, ZY_PART_ask_num_parts());
    }
    // The longest name is a name.
    const std::string longest(SFMOD_max_name, 'n');
    EXPECT_NE(NULL_TAG, create(longest.c_str()));
    EXPECT_EQ(0, ZY_SF_close_scenario());
    // The master's own file is never replaced.
    zy_tag_t out = 99;
    EXPECT_EQ(kDuplicateName, ZY_SF_create_scenario_kz("plate", &out));
    EXPECT_EQ(kDuplicateName, ZY_SF_rename_scenario(master, "base", "plate"));
    EXPECT_EQ(99u, out);
    EXPECT_TRUE(exists(inner + "/base.prt"));
}

// Every name creation accepts, and listing gives, opens the scenario again;
// a name ending in the part suffix, which opening would take off, is
// refused wherever a scenario is named anew.
TEST_F(ScenarioTest, ANameMadeOpensAgainByThatName) {
    for (const char* name : {"wing.prt", "plate.prt", "x.y.prt"}) {
        zy_tag_t out = 99;
        EXPECT_EQ(kInvalidInput, ZY_SF_create_scenario_kz(name, &out)) << name;
        EXPECT_EQ(99u, out);
    }
    EXPECT_EQ((std::vector<std::string>{"plate.prt"}), listing(dir_));
    for (const char* name : {"wing.v2", "wing.PRT", "prt", "a.prt.b"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(NULL_TAG, create(name));
        ASSERT_EQ(0, ZY_SF_close_scenario());
        EXPECT_EQ(std::vector<std::string>{name}, scenario_names());
        EXPECT_EQ(0, ZY_SF_open_scenario(name, master_));
        ASSERT_EQ(0, ZY_SF_close_scenario());
        EXPECT_EQ(0, ZY_SF_open_scenario((std::string(name) + ".prt").c_str(), master_)) << "with its file's suffix";
        ASSERT_EQ(0, ZY_SF_close_scenario());
        EXPECT_EQ(kInvalidInput, ZY_SF_clone_scenario(master_, name, "copy.prt"));
        EXPECT_EQ(kInvalidInput, ZY_SF_rename_scenario(master_, name, "moved.prt"));
        ASSERT_EQ(0, ZY_SF_delete_scenario(master_, name));
    }
    EXPECT_EQ((std::vector<std::string>{"plate.prt"}), listing(dir_));
}

TEST_F(ScenarioTest, LinksAreNotFollowed) {
    zytest::TempDir elsewhere("zy_scen_out");
    create("real");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    // A link named like a scenario, pointing at a scenario file outside.
    std::filesystem::copy_file(path("real.prt"), elsewhere.file("real.prt"));
    ASSERT_EQ(0, ::symlink(elsewhere.file("real.prt").c_str(), path("linked.prt").c_str()));
    EXPECT_EQ(std::vector<std::string>{"real"}, scenario_names());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("linked", master_));
    EXPECT_EQ(kInvalidInput, ZY_SF_delete_scenario(master_, "linked"));
    EXPECT_EQ(kInvalidInput, ZY_SF_rename_scenario(master_, "linked", "moved"));
    EXPECT_TRUE(exists(elsewhere.file("real.prt")));
    EXPECT_TRUE(exists(path("linked.prt")));
    // Nor is a dangling link written through.
    ASSERT_EQ(0, ::symlink(elsewhere.file("made.prt").c_str(), path("made.prt").c_str()));
    zy_tag_t out = 99;
    EXPECT_EQ(kDuplicateName, ZY_SF_create_scenario_kz("made", &out));
    EXPECT_FALSE(exists(elsewhere.file("made.prt")));
}

TEST_F(ScenarioTest, OpenTakesTheLeaf) {
    create("leafy");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(0, ZY_SF_open_scenario("/some/other/folder/leafy.prt", master_));
    EXPECT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(0, ZY_SF_open_scenario("..\\x\\leafy", master_));
    EXPECT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("/dir/..", master_));
}

TEST_F(ScenarioTest, StrengthWizardFileOpensNothing) {
    {
        MarkRecorder marks;
        EXPECT_EQ(0, ZY_SF_open_scenario("strength_wizard_file", master_));
        EXPECT_TRUE(marks.labels.empty());
        EXPECT_EQ(master_, ZY_ASSEM_ask_work_part());
        // The capitalised twin is a name like any other.
        EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("Strength_wizard_file", master_));
        EXPECT_EQ(std::vector<std::string>{"Open Simulation (ZYAPI)"}, marks.labels);
    }
    zy_tag_t twin = create("Strength_wizard_file");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(0, ZY_SF_open_scenario("Strength_wizard_file", master_));
    EXPECT_EQ(ZY_PART_ask_part_tag(path("Strength_wizard_file.prt").c_str()), ZY_ASSEM_ask_work_part());
    EXPECT_NE(twin, NULL_TAG);
    EXPECT_EQ(0, ZY_SF_close_scenario());
}

TEST_F(ScenarioTest, CloseSaveAndUpdateWithNoneOpen) {
    MarkRecorder marks;
    EXPECT_EQ(kNotScenarioPart, ZY_SF_close_scenario());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_save_scenario());
    EXPECT_TRUE(marks.labels.empty());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_update_scenario());
    EXPECT_EQ(std::vector<std::string>{"Update Simulation (ZYAPI)"}, marks.labels);
}

TEST_F(ScenarioTest, EachOperationUnderItsOwnMark) {
    MarkRecorder marks;
    create("m");
    scenario_names();
    ZY_SF_save_scenario();
    ZY_SF_close_scenario();
    ZY_SF_open_scenario("m", master_);
    ZY_SF_close_scenario();
    ZY_SF_clone_scenario(master_, "m", "n");
    ZY_SF_rename_scenario(master_, "n", "o");
    ZY_SF_delete_scenario(master_, "o");
    EXPECT_EQ((std::vector<std::string>{"Create Simulation (ZYAPI)", "Locate Simulations (ZYAPI)",
                                        "Save Simulation (ZYAPI)", "Close Simulation (ZYAPI)",
                                        "Open Simulation (ZYAPI)", "Close Simulation (ZYAPI)",
                                        "Clone Simulation (ZYAPI)", "Rename Simulation (ZYAPI)",
                                        "Delete Simulation (ZYAPI)"}),
              marks.labels);
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(ScenarioTest, CreationOnAScenarioLeavesTheOutTag) {
    create("first");
    zy_tag_t out = 99;
    EXPECT_EQ(0, ZY_SF_create_scenario_kz("second", &out));
    EXPECT_EQ(99u, out);
    EXPECT_FALSE(exists(path("second.prt")));
    EXPECT_EQ(0, ZY_SF_close_scenario());
}

// A failed creation returns its code, leaves the out tag and makes nothing.
TEST_F(ScenarioTest, FailedCreationMakesNothing) {
    const std::vector<std::string> before = listing(dir_);
    const int parts = ZY_PART_ask_num_parts();
    zy_tag_t out = 99;
    HOST_TEST_fail_service("KMC_file_new_sim_part", 1765010);
    EXPECT_EQ(1765010, ZY_SF_create_scenario_kz("failing", &out));
    HOST_TEST_clear_faults();
    EXPECT_EQ(99u, out);
    // A failure after the file was written takes the file and the part back.
    HOST_TEST_fail_service("PART_set_displayed_part", 1765010, 1);
    EXPECT_EQ(1765010, ZY_SF_create_scenario_kz("late", &out));
    HOST_TEST_clear_faults();
    EXPECT_EQ(99u, out);
    EXPECT_FALSE(exists(path("late.prt")));
    EXPECT_EQ(kNotScenarioPart, ZY_SF_close_scenario());  // no record either
    // The master's file has vanished.
    ASSERT_EQ(0, ::unlink(path("plate.prt").c_str()));
    EXPECT_EQ(1020001, ZY_SF_create_scenario_kz("orphan", &out));
    EXPECT_EQ(99u, out);
    EXPECT_EQ(parts, ZY_PART_ask_num_parts());
    EXPECT_EQ(master_, ZY_PART_ask_display_part());
    std::vector<std::string> after = before;
    after.erase(std::find(after.begin(), after.end(), "plate.prt"));
    EXPECT_EQ(after, listing(dir_));
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(ScenarioTest, FailedOpenLeavesNoScenarioOpen) {
    create("s");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    HOST_TEST_fail_service("BASE_open_part", 1765010);
    EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("s", master_));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("s.prt").c_str()));
    EXPECT_EQ(master_, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_save_scenario());
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));
}

// A clone that fails while writing closes the source it loaded (the host's
// copy itself, and the export, whose mark undoes the rest).
TEST_F(ScenarioTest, FailedCloneClosesTheSourceItLoaded) {
    zy_tag_t wing = create("wing");
    ASSERT_NE(NULL_TAG, wing);
    OM_create<UnwritableNote>(wing);
    ASSERT_EQ(0, ZY_SF_save_scenario());
    ASSERT_EQ(0, ZY_SF_close_scenario());
    refuse_writes = true;
    EXPECT_EQ(1765010, SFMOD__copy_scenario_part(master_, "wing", "copy"));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("wing.prt").c_str()));
    EXPECT_EQ(1765010, ZY_SF_clone_scenario(master_, "wing", "copy"));
    refuse_writes = false;
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("wing.prt").c_str()));
    EXPECT_FALSE(exists(path("copy.prt")));
    EXPECT_EQ(master_, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(ScenarioTest, NullNamesAndOuts) {
    zy_tag_t out = 99;
    int count = 0;
    char** names = nullptr;
    EXPECT_EQ(1105004, ZY_SF_create_scenario_kz(nullptr, &out));
    EXPECT_EQ(1105005, ZY_SF_create_scenario_kz("x", nullptr));
    EXPECT_EQ(1105004, ZY_SF_create_scenario(nullptr, &out));
    EXPECT_EQ(1105004, ZY_SF_locate_scenarios(nullptr, &names));
    EXPECT_EQ(1105005, ZY_SF_locate_scenarios(&count, nullptr));
    EXPECT_EQ(1105004, ZY_SF_open_scenario(nullptr, master_));
    EXPECT_EQ(1105005, ZY_SF_clone_scenario(master_, nullptr, "b"));
    EXPECT_EQ(1105006, ZY_SF_clone_scenario(master_, "a", nullptr));
    EXPECT_EQ(1105005, ZY_SF_delete_scenario(master_, nullptr));
    EXPECT_EQ(1105006, ZY_SF_rename_scenario(master_, "a", nullptr));
    EXPECT_EQ(1105004, ZY_SF_switch_scenarios(nullptr, "a"));
    EXPECT_EQ(1105005, ZY_SF_switch_scenarios("a", nullptr));
    EXPECT_FALSE(exists(path("x.prt")));
}

TEST_F(ScenarioTest, BadPartTags) {
    create("s");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    zy_tag_t gone = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("gone=1", &gone));
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(gone));
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("kept=1", &exp));
    for (zy_tag_t t : {NULL_TAG, gone, exp, 0x7FFFFFFFu}) {
        SCOPED_TRACE(t);
        EXPECT_NE(0, ZY_SF_clone_scenario(t, "s", "t"));
        EXPECT_NE(0, ZY_SF_delete_scenario(t, "s"));
        EXPECT_NE(0, ZY_SF_rename_scenario(t, "s", "t"));
        EXPECT_EQ(kNotScenarioPart, ZY_SF_open_scenario("s", t));
    }
    EXPECT_EQ(std::vector<std::string>{"s"}, scenario_names());
}

TEST_F(ScenarioTest, SwitchClosesTheOpenOneAndOpensTheOther) {
    create("a");
    ASSERT_EQ(0, ZY_SF_close_scenario());
    zy_tag_t b = create("b");
    ASSERT_EQ(0, ZY_SF_switch_scenarios("b", "a"));
    zy_tag_t a = ZY_PART_ask_part_tag(path("a.prt").c_str());
    EXPECT_NE(NULL_TAG, a);
    EXPECT_EQ(a, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("b.prt").c_str()));
    (void)b;
    // Another scenario loaded but not open: not left.
    ZY_PART_load_status_s ls;
    zy_tag_t loaded = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("b.prt").c_str(), &loaded, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_set_display_part(a));
    EXPECT_EQ(kNotScenarioPart, ZY_SF_switch_scenarios("b", "a"));
    ASSERT_EQ(0, ZY_PART_close(loaded, 0, 0));
    // The scenario to leave is not loaded: only the other opens, and it
    // cannot while "a" is open.
    EXPECT_EQ(kNotScenarioPart, ZY_SF_switch_scenarios("gone", "b"));
    ASSERT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(0, ZY_SF_switch_scenarios("gone", "b"));
    EXPECT_EQ(ZY_PART_ask_part_tag(path("b.prt").c_str()), ZY_ASSEM_ask_work_part());
    EXPECT_EQ(0, ZY_SF_close_scenario());
}

TEST_F(ScenarioTest, SwitchFailingEarlySetsNoWorkPart) {
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(other));
    HOST_TEST_fail_service("SFMOD__is_part_loaded", 1765010);
    EXPECT_EQ(1765010, ZY_SF_switch_scenarios("a", "b"));
    HOST_TEST_clear_faults();
    EXPECT_EQ(other, ZY_ASSEM_ask_work_part());
}

TEST_F(ScenarioTest, UpdatePendingOnRecipesAndCollectors) {
    tag_t recipe = SF_TEST_create_mesh_recipe(master_);
    tag_t collector = SF_TEST_create_elem_collector(master_, recipe);
    tag_t bare = SF_TEST_create_elem_collector(master_, 0);
    EXPECT_EQ(0, ZY_SF_set_update_pending(NULL_TAG));
    EXPECT_EQ(0, ZY_SF_set_update_pending(bare));
    EXPECT_FALSE(SF_TEST_is_update_pending(bare));
    EXPECT_EQ(0, ZY_SF_set_update_pending(collector));
    EXPECT_TRUE(SF_TEST_recipe_marked(recipe));
    EXPECT_TRUE(SF_TEST_is_update_pending(recipe));
    EXPECT_FALSE(SF_TEST_is_update_pending(collector));
    zy_tag_t gone = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("gone=1", &gone));
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(gone));
    EXPECT_NE(0, ZY_SF_set_update_pending(gone));
    // Recipes and collectors are kept with their part.
    ASSERT_EQ(0, ZY_PART_save());
}

TEST(SfScenarioStubs, LoadersAnswerZeroBeforeInitialisation) {
    ASSERT_FALSE(ZY_is_initialized());
    for (int (*loader)(void) : {ZY_SF_load_adams_lib, ZY_SF_load_hypopt_lib, ZY_SF_load_vdm_lib,
                                ZY_SF_load_vki_mesh_lib})
        EXPECT_EQ(0, loader());
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_SF_set_update_pending(NULL_TAG));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_SF_close_scenario());
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_SF_export_expression());
}

TEST(SfScenarioStubs, DecoratedUpdatePendingAtTheCurrentLevel) {
    EXPECT_TRUE(level_exports("_Z24ZY_SF_set_update_pendingj"));
    EXPECT_FALSE(level_exports("ZY_SF_set_update_pending"));
    for (const char* name : {"ZY_SF_create_scenario_kz", "ZY_SF_create_scenario", "ZY_SF_switch_scenarios",
                             "ZY_SF_export_expression", "ZY_SF_create_report", "ZY_SF_write_report",
                             "ZY_SF_load_vki_mesh_lib"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(ScenarioTest, ExportGivesTheMasterTheScenariosValues) {
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("length"), const_cast<char*>("width"), const_cast<char*>("5")};
    zy_tag_t feat = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    ASSERT_EQ(0, ZY_PART_save());
    // Nothing open: the work part is no CAE part.
    EXPECT_EQ(kNotScenarioPart, ZY_SF_export_expression());
    create("tuned");
    EXPECT_EQ(0, ZY_SF_export_expression());  // nothing changed yet
    ASSERT_EQ(0, ZY_MODL_edit_exp("length=25"));
    ASSERT_EQ(0, ZY_MODL_create_exp("own=3"));  // not the master's: not exported
    EXPECT_EQ(0, ZY_SF_export_expression());
    ASSERT_EQ(0, ZY_SF_close_scenario());
    EXPECT_EQ(25, value_of("length"));
    EXPECT_EQ(50, value_of("width"));  // the master's own formula
    bool own = true;
    ASSERT_EQ(0, ZY_MODL_is_exp_in_part(master_, "own", &own));
    EXPECT_FALSE(own);
    char text[257] = {};
    ASSERT_EQ(0, ZY_MODL_ask_exp("width", text));
    EXPECT_STREQ("width=length*2", text);
}

// A FEM part of the master and a simulation part on it.
class ReportTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_EQ(0, ZY_SF_create_fem(path("plate").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr,
                                      &fem_));
        ASSERT_EQ(0, ZY_SF_create_simulation(path("plate").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        ASSERT_EQ(0, ZY_MODL_create_exp("load=12.5"));
    }
    zy_tag_t fem_ = NULL_TAG, sim_ = NULL_TAG;
};

TEST_F(ReportTest, NothingForAFemPart) {
    ASSERT_EQ(0, HOST_TEST_set_report_settings(sim_, "tpl.txt", "out.txt"));
    std::ofstream(path("tpl.txt")) << "${part}\n";
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    const std::vector<std::string> before = listing(dir_);
    EXPECT_EQ(0, ZY_SF_create_report());
    EXPECT_EQ(0, ZY_SF_write_report());
    EXPECT_EQ(before, listing(dir_));
    EXPECT_EQ(0, SF_TEST_live_report_scans());
}

TEST_F(ReportTest, WithoutTemplate) {
    EXPECT_EQ(1, ZY_SF_create_report());  // no template named
    ASSERT_EQ(0, HOST_TEST_set_report_settings(sim_, "absent.txt", nullptr));
    EXPECT_EQ(1, ZY_SF_create_report());
    EXPECT_EQ(1020001, ZY_SF_write_report());
    EXPECT_FALSE(exists(path("plate_sim1_report.txt")));
    EXPECT_EQ(0, SF_TEST_live_report_scans());
}

TEST_F(ReportTest, WritesTheExpectedLines) {
    std::ofstream(path("tpl.txt")) << "# not written\n"
                                      "Report of ${part}\n"
                                      "FEM ${fem} of ${master} (${units})\n"
                                      "${expressions}\n"
                                      "Cost: $$5\n"
                                      "\n"
                                      "end";
    ASSERT_EQ(0, HOST_TEST_set_report_settings(sim_, "tpl.txt", nullptr));
    EXPECT_EQ(0, ZY_SF_create_report());
    EXPECT_EQ(0, ZY_SF_write_report());
    EXPECT_EQ("Report of plate_sim1.prt\n"
              "FEM plate_fem1.prt of plate.prt (metric)\n"
              "load = 12.5\n"
              "Cost: $5\n"
              "\n"
              "end\n",
              zytest::TempDir::read(path("plate_sim1_report.txt")));
    // Written again in place, through a temporary file: nothing else is left.
    ASSERT_EQ(0, HOST_TEST_set_report_settings(sim_, "tpl.txt", "second.txt"));
    EXPECT_EQ(0, ZY_SF_write_report());
    EXPECT_TRUE(exists(path("second.txt")));
    EXPECT_EQ((std::vector<std::string>{"plate.prt", "plate_sim1_report.txt", "second.txt", "tpl.txt"}),
              listing(dir_));
    EXPECT_EQ(0, SF_TEST_live_report_scans());
}

TEST_F(ReportTest, BadTemplatesAndSettings) {
    for (const char* text : {"${nothing}\n", "cost $5\n", "${part\n", "a $"}) {
        SCOPED_TRACE(text);
        std::ofstream(path("bad.txt"), std::ios::trunc) << text;
        ASSERT_EQ(0, HOST_TEST_set_report_settings(sim_, "bad.txt", nullptr));
        EXPECT_EQ(kInvalidInput, ZY_SF_create_report());
        EXPECT_EQ(kInvalidInput, ZY_SF_write_report());
        EXPECT_FALSE(exists(path("plate_sim1_report.txt")));
    }
    EXPECT_EQ(kInvalidInput, HOST_TEST_set_report_settings(sim_, "../tpl.txt", nullptr));
    EXPECT_EQ(kInvalidInput, HOST_TEST_set_report_settings(sim_, "tpl.txt", "/tmp/out.txt"));
    EXPECT_EQ(1765056, HOST_TEST_set_report_settings(fem_, "tpl.txt", nullptr));
    EXPECT_EQ(0, SF_TEST_live_report_scans());
}
}  // namespace zyt_sf_scenario_test
