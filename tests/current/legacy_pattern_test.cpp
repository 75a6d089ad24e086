// Numbered pattern routines: creating and redefining patterns, reading
// them back (plain and managed part names), cycling the work part's
// patterns and their display flags and defaults, kept with the part through
// undo and save and open.  Runs against every level's library.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "temp_dir.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_qvmgr.h"
#include "zy_undo.h"

namespace zyt_legacy_pattern_test {

namespace {

// A quarter turn about Z at (1, 2, 3), scale 2.
const double kPlacement[13] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3, 2};

class LegacyPatternTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    // Saves and closes the part and opens it again; NULL_TAG on failure.
    zy_tag_t reopen() {
        if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
        ZY_PART_load_status_s ls{};
        zy_tag_t p = NULL_TAG;
        int rc = ZY_PART_open(path("part.prt").c_str(), &p, &ls);
        for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
        ZY_free(ls.file_names);
        ZY_free(ls.statuses);
        part_ = rc == 0 ? p : NULL_TAG;
        return part_;
    }
    // The part's patterns, in creation order.
    std::vector<tag_t> patterns() const {
        std::vector<tag_t> out;
        for (tag_t t : OM_ask_part_objects(part_)) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (o && o->EntityType() == 10 && o->EntitySubtype() == 0) out.push_back(t);
        }
        return out;
    }
    int create(const char* part, const char* name, int mode, const double* placement, zy_tag_t* pattern) {
        return ZY_LEGACY_ROUTINE(zq5823)(part, name, mode, placement, pattern);
    }
    // Creates a pattern; 0 on failure.
    zy_tag_t part_ = NULL_TAG;
    zy_tag_t pattern(const char* name, int mode = 1) {
        zy_tag_t t = 0;
        return create(path("part.prt").c_str(), name, mode, kPlacement, &t) == 0 ? t : 0;
    }
    struct Data {
        char text[ZY_PATTERN_NAME_SIZE];
        char part[ZY_PATTERN_PART_NAME_SIZE];
        int flag = -1, value = -1, status2 = -1;
        double reals[ZY_PATTERN_REALS];
    };
    int read(zy_tag_t t, Data* d) {
        return ZY_LEGACY_ROUTINE(zq5822)(t, d->text, d->part, &d->flag, &d->value, &d->status2, d->reals);
    }
    // The names of one whole cycle.
    std::vector<std::string> cycle() {
        std::vector<std::string> names;
        int cursor = 0;
        char name[ZY_PATTERN_ENTRY_NAME_SIZE];
        do {
            if (ZY_LEGACY_ROUTINE(zq5824)(&cursor, name) != 0 || names.size() > 100) break;
            if (cursor != 0) names.push_back(name);
        } while (cursor != 0);
        return names;
    }
    void flags(zy_tag_t* pattern, int option, int f[3]) { ZY_LEGACY_ROUTINE(zy5891)(pattern, &option, f); }
};

}  // namespace

TEST_F(LegacyPatternTest, CreatesAndReadsBackAPattern) {
    zy_tag_t t = pattern("P1", 1);
    ASSERT_NE(0u, t);
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype));
    EXPECT_EQ(10, type);
    EXPECT_EQ(0, subtype);
    Data d;
    ASSERT_EQ(0, read(t, &d));
    EXPECT_STREQ("P1", d.text);
    EXPECT_EQ(path("part.prt"), d.part);
    EXPECT_EQ(1, d.flag) << "made with mode 1";
    EXPECT_EQ(0, d.value) << "no flags by default";
    EXPECT_EQ(1, d.status2) << "the part file is not written yet";
    for (int i = 0; i < 13; ++i) EXPECT_EQ(kPlacement[i], d.reals[i]) << i;
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, read(t, &d));
    EXPECT_EQ(0, d.status2) << "now it is found";
    // Mode 0 is the other mode.
    zy_tag_t t0 = pattern("P0", 0);
    ASSERT_EQ(0, read(t0, &d));
    EXPECT_EQ(0, d.flag);
    // Not a pattern, and bad arguments.
    EXPECT_EQ(ZY_PATTERN_NOT_PATTERN, read(part_, &d));
    EXPECT_EQ(ZY_PATTERN_NOT_PATTERN, read(0, &d));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_LEGACY_ROUTINE(zq5822)(t, d.text, nullptr, &d.flag, &d.value, &d.status2, d.reals));
}

TEST_F(LegacyPatternTest, CreationRefusalsChangeNothing) {
    const std::string part = path("part.prt");
    double bad_scale[13], zero_scale[13], reflected[13], skew[13];
    std::memcpy(bad_scale, kPlacement, sizeof kPlacement);
    bad_scale[12] = -1;
    std::memcpy(zero_scale, kPlacement, sizeof kPlacement);
    zero_scale[12] = 0;
    std::memcpy(reflected, kPlacement, sizeof kPlacement);
    reflected[8] = -1;  // a mirror: orthonormal, not a rotation
    std::memcpy(skew, kPlacement, sizeof kPlacement);
    skew[0] = 0.5;
    const std::string long_name(31, 'N'), over_arg(ZY_PATTERN_NAME_ARG_MAX + 1, 'N');
    const std::string long_part(300, 'p');
    struct Row {
        const char* what;
        const char* part;
        const char* name;
        int mode;
        const double* placement;
        int want;
    } rows[] = {
        {"scale 0", part.c_str(), "P", 1, zero_scale, ZY_PATTERN_BAD_SCALE},
        {"negative scale", part.c_str(), "P", 1, bad_scale, ZY_PATTERN_BAD_SCALE},
        {"a mirror", part.c_str(), "P", 1, reflected, ZY_PATTERN_BAD_MATRIX},
        {"not orthonormal", part.c_str(), "P", 1, skew, ZY_PATTERN_BAD_MATRIX},
        {"name before matrix", part.c_str(), "A B", 1, skew, ZY_PATTERN_BAD_NAME},
        {"31 characters", part.c_str(), long_name.c_str(), 1, kPlacement, ZY_PATTERN_BAD_NAME},
        {"only blanks", part.c_str(), "   ", 1, kPlacement, ZY_PATTERN_BAD_NAME},
        {"a control character", part.c_str(), "A\tB", 1, kPlacement, ZY_PATTERN_BAD_NAME},
        {"over-long name argument", part.c_str(), over_arg.c_str(), 1, kPlacement, ZY_ERR_ARG_2},
        {"over-long part name", long_part.c_str(), "P", 1, kPlacement, ZY_ERR_ARG_1},
        {"no part name", nullptr, "P", 1, kPlacement, ZY_ERR_ARG_1},
        {"no placement", part.c_str(), "P", 1, nullptr, ZY_ERR_ARG_4},
        {"mode 5", part.c_str(), "P", 5, kPlacement, 3000003},
        {"empty part name", "", "P", 1, kPlacement, 3000003},
    };
    for (const Row& r : rows) {
        zy_tag_t t = 0;
        EXPECT_EQ(r.want, create(r.part, r.name, r.mode, r.placement, &t)) << r.what;
        EXPECT_EQ(0u, t) << r.what;
    }
    EXPECT_TRUE(cycle().empty()) << "nothing was made";
    // A tag that is no pattern on entry is refused.
    zy_tag_t not_pattern = part_;
    EXPECT_EQ(3525002, create(part.c_str(), "P", 1, kPlacement, &not_pattern));
    EXPECT_EQ(ZY_ERR_ARG_5, create(part.c_str(), "P", 1, kPlacement, nullptr));
}

TEST_F(LegacyPatternTest, NamesTakeTheSimplePartNameAndLoseTrailingBlanks) {
    zy_tag_t a = 0, b = 0;
    ASSERT_EQ(0, create("/some/where/gear.prt", "", 1, kPlacement, &a));
    ASSERT_EQ(0, create("gear.prt", "SPUR   ", 1, kPlacement, &b));
    Data d;
    ASSERT_EQ(0, read(a, &d));
    EXPECT_STREQ("gear.prt", d.text);
    EXPECT_STREQ("/some/where/gear.prt", d.part);
    EXPECT_EQ(1, d.status2) << "a part that cannot be found is reported";
    ASSERT_EQ(0, read(b, &d));
    EXPECT_STREQ("SPUR", d.text);
}

TEST_F(LegacyPatternTest, RedefiningKeepsTheTagAndTheFlags) {
    zy_tag_t t = pattern("P1");
    int on[3] = {1, 0, 1};
    flags(&t, 2, on);
    double moved[13];
    std::memcpy(moved, kPlacement, sizeof kPlacement);
    moved[11] = 9;
    moved[12] = 0.5;
    zy_tag_t same = t;
    ASSERT_EQ(0, create("other.prt", "Q1", 0, moved, &same));
    EXPECT_EQ(t, same);
    Data d;
    ASSERT_EQ(0, read(t, &d));
    EXPECT_STREQ("Q1", d.text);
    EXPECT_STREQ("other.prt", d.part);
    EXPECT_EQ(0, d.flag);
    EXPECT_EQ(9, d.reals[11]);
    EXPECT_EQ(0.5, d.reals[12]);
    EXPECT_EQ(5, d.value) << "bits 0 and 2: flags 1 and 3";
    // A refused redefinition changes nothing.
    moved[12] = 0;
    EXPECT_EQ(ZY_PATTERN_BAD_SCALE, create("third.prt", "R1", 1, moved, &same));
    ASSERT_EQ(0, read(t, &d));
    EXPECT_STREQ("Q1", d.text);
}

TEST_F(LegacyPatternTest, CyclesThePatternsOfTheWorkPart) {
    int cursor = 7;
    char name[ZY_PATTERN_ENTRY_NAME_SIZE] = "junk";
    auto zq5824 = ZY_LEGACY_ROUTINE(zq5824);
    ASSERT_EQ(0, zq5824(&cursor, name));
    EXPECT_EQ(0, cursor) << "no patterns";
    EXPECT_STREQ("", name);
    std::vector<zy_tag_t> made;
    for (const char* n : {"A", "B", "C"}) made.push_back(pattern(n));
    ASSERT_NE(0u, made[2]);
    cursor = 0;
    ASSERT_EQ(0, zq5824(&cursor, name));
    EXPECT_EQ(1, cursor);
    EXPECT_STREQ("A", name);
    // A second cycle started in the middle shares the one count.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), cycle());
    cursor = 1;
    ASSERT_EQ(0, zq5824(&cursor, name));
    EXPECT_EQ(0, cursor) << "the shared count is used up";
    EXPECT_STREQ("", name);
    // A pattern deleted during a cycle is passed over.
    cursor = 0;
    ASSERT_EQ(0, zq5824(&cursor, name));
    ASSERT_EQ(0, ZY_OBJ_delete_object(made[1]));
    ASSERT_EQ(0, zq5824(&cursor, name));
    EXPECT_STREQ("C", name);
    EXPECT_EQ(3, cursor);
    ASSERT_EQ(0, zq5824(&cursor, name));
    EXPECT_EQ(0, cursor);
    EXPECT_EQ(ZY_ERR_ARG_1, zq5824(nullptr, name));
}

TEST_F(LegacyPatternTest, DisplayFlagsAndDefaults) {
    int f[3] = {-1, -1, -1};
    flags(nullptr, 1, f);
    EXPECT_EQ(0, f[0] | f[1] | f[2]) << "no defaults set";
    int defaults[3] = {1, 0, 1};
    flags(nullptr, 2, defaults);
    zy_tag_t none = 0;
    flags(&none, 1, f);
    EXPECT_EQ(1, f[0]);
    EXPECT_EQ(0, f[1]);
    EXPECT_EQ(1, f[2]);
    zy_tag_t t = pattern("P1");
    flags(&t, 1, f);
    EXPECT_EQ(1, f[0]) << "a new pattern takes the defaults";
    EXPECT_EQ(0, f[1]);
    EXPECT_EQ(1, f[2]);
    int set[3] = {0, 7, 0};  // setting replaces all three
    flags(&t, 0, set);
    flags(&t, 1, f);
    EXPECT_EQ(0, f[0]);
    EXPECT_EQ(1, f[1]);
    EXPECT_EQ(0, f[2]);
    // Not a pattern: nothing happens, the outputs untouched.
    zy_tag_t not_pattern = part_;
    int untouched[3] = {9, 9, 9};
    flags(&not_pattern, 1, untouched);
    EXPECT_EQ(9, untouched[0]);
    flags(&not_pattern, 2, set);
    flags(nullptr, 1, f);
    EXPECT_EQ(1, f[0]) << "the defaults are unchanged";
}

TEST_F(LegacyPatternTest, KeptWithThePartThroughUndoAndReopen) {
    ZY_PART_save();
    ASSERT_FALSE(ZY_PART_is_modified(part_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "patterns", &mark));
    zy_tag_t t = pattern("P1");
    ASSERT_NE(0u, t);
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    int defaults[3] = {0, 1, 0};
    flags(nullptr, 2, defaults);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(cycle().empty());
    int f[3] = {-1, -1, -1};
    flags(nullptr, 1, f);
    EXPECT_EQ(0, f[1]) << "the defaults are undone";
    // Made again, saved and opened.
    t = pattern("P2", 0);
    int on[3] = {0, 0, 1};
    flags(&t, 2, on);
    flags(nullptr, 2, defaults);
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ((std::vector<std::string>{"P2"}), cycle());
    std::vector<tag_t> found = patterns();
    ASSERT_EQ(1u, found.size());
    Data d;
    ASSERT_EQ(0, read(found[0], &d));
    EXPECT_STREQ("P2", d.text);
    EXPECT_EQ(0, d.flag);
    EXPECT_EQ(4, d.value);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(kPlacement[i], d.reals[i]) << i;
    flags(nullptr, 1, f);
    EXPECT_EQ(1, f[1]) << "the defaults were stored with the part";
}

TEST_F(LegacyPatternTest, ManagedPartNamesThatCannotBeFound) {
    zy_tag_t t = pattern("P1");
    HOST_TEST_set_qvmanager_active(1);
    Data d;
    const int rc = read(t, &d);
    HOST_TEST_set_qvmanager_active(0);
    ASSERT_EQ(0, rc);
    EXPECT_STREQ("", d.part) << "a plain file name is no managed part";
    EXPECT_EQ(1, d.status2);
    EXPECT_STREQ("P1", d.text);
}

// With a PDM session: a pattern of a managed part reads back the part's
// full (encoded) name; one of a managed name the store does not hold reads
// an empty name with the second status 1.
class LegacyPatternManaged : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.ok());
        std::string store = root_.file("store");
        std::filesystem::create_directory(store);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    }
    void TearDown() override {
        ZY_PART_close_all();
        EXPECT_EQ(0, ZY_QVMGR_terminate());
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
    }
    zytest::TempDir root_{"zy_pattern_pdm"};
};

TEST_F(LegacyPatternManaged, ManagedPartsReadTheirFullNames) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("PAT1;A", ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_new("TOP1;A", ZY_PART_METRIC, &part));
    zy_tag_t found = 0, missing = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5823)("PAT1;A", "P", 1, kPlacement, &found));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5823)("NONE;A", "Q", 1, kPlacement, &missing));
    char text[ZY_PATTERN_NAME_SIZE], name[ZY_PATTERN_PART_NAME_SIZE];
    int flag = 0, value = 0, status2 = -1;
    double reals[13];
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5822)(found, text, name, &flag, &value, &status2, reals));
    EXPECT_EQ(0, status2);
    EXPECT_STREQ("zypdm|PAT1|A||", name);
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5822)(missing, text, name, &flag, &value, &status2, reals));
    EXPECT_EQ(1, status2);
    EXPECT_STREQ("", name);
    EXPECT_STREQ("Q", text);
}

TEST(LegacyPatternUninitialised, GivesNotInitialised) {
    char text[ZY_PATTERN_NAME_SIZE], part[ZY_PATTERN_PART_NAME_SIZE];
    int a, b, c, cursor = 0;
    double reals[13];
    zy_tag_t t = 0;
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5822)(1, text, part, &a, &b, &c, reals));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5823)("p", "n", 1, kPlacement, &t));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5824)(&cursor, text));
}

}  // namespace zyt_legacy_pattern_test
