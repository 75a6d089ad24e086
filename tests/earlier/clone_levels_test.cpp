// The clone family at the earlier levels: the exports each level lacks, and
// how adding an assembly and reading a log rewrite load failures there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_clone.h"
#include "zy_part.h"

namespace zyt_clone_levels_test {

namespace {

// A load-status record released as a caller of any level does.
void free_status(ZY_PART_load_status_s* s) {
    if (s->n_parts) {
        ZY_free_string_array(s->n_parts, s->file_names);
        ZY_free(s->statuses);
    }
    s->n_parts = 0;
}

// The earliest level is the one without the revision flag.
bool earliest() { return !level_exports("ZY_CLONE_set_rev_up"); }

TEST(EarlierClone, LevelLacksItsExports) {
    for (const char* name : {"ZY_CLONE_set_attach_log_file", "ZY_CLONE_ask_attach_log_file",
                             "ZY_CLONE_ensure_def_directory", "ZY_CLONE_ask_part_attrs"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_CLONE_initialise", "ZY_CLONE_perform_clone", "ZY_CLONE_create_log_file",
                             "ZY_CLONE_execute_log_file", "ZY_CLONE_set_def_directory"})
        EXPECT_TRUE(level_exports(name)) << name;
    bool early = earliest();
    for (const char* name : {"ZY_CLONE_set_def_validation_options", "ZY_CLONE_ask_def_validation_options",
                             "ZY_CLONE_set_validation_options", "ZY_CLONE_ask_validation_options",
                             "ZY_CLONE_set_validation_abort_option", "ZY_CLONE_ask_validation_abort_option",
                             "ZY_CLONE_apply_selective_export_xml", "ZY_CLONE_ask_rev_up"})
        EXPECT_EQ(!early, level_exports(name)) << name;
}

class EarlierCloneTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
    }
    void TearDown() override {
        ZY_CLONE_terminate();
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    std::string path(const char* n) const { return dir_.file(n); }
    zytest::TempDir dir_{"zy_clone_lv"};
};

TEST_F(EarlierCloneTest, MissingFilesAtAddingAnAssembly) {
    zy_tag_t leaf = NULL_TAG, top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double o[3] = {0, 0, 0}, x[6] = {1, 0, 0, 0, 1, 0};
    zy_tag_t inst = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("leaf.prt").c_str(), "", "leaf", o, x, 1, &inst, &ls));
    free_status(&ls);
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    ASSERT_EQ(0, std::remove(path("leaf.prt").c_str()));

    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    // A missing component: 720090 at both levels; the earliest level keeps
    // the host's result.
    EXPECT_EQ(earliest() ? 0 : 720090, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(720090, ls.statuses[0]);
    free_status(&ls);
    // The assembly's own file: the earliest level rewrites it too, but keeps
    // the result.
    EXPECT_EQ(641037, ZY_CLONE_add_assembly(path("gone.prt").c_str(), &ls));
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(earliest() ? 720090 : 641037, ls.statuses[0]);
    free_status(&ls);
}

TEST_F(EarlierCloneTest, ReadingALogRewritesOnlyAfterTheEarliestLevel) {
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("a.prt").c_str(), ZY_PART_METRIC, &p));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    std::string log = dir_.write(
        "x.log", "<clone_log format=\"zyhost clone log\" version=\"1\"><operation default_action=\"0\" "
                 "default_naming=\"1\"/><part name=\"" + path("lost.prt") +
                     "\" action=\"clone\" naming=\"1\" new_name=\"" + path("b.prt") + "\"/></clone_log>");
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_log_file_failure_t lf;
    ZY_PART_load_status_s ls;
    ZY_CLONE_init_naming_failures(&f);
    ZY_CLONE_init_log_file_failure(&lf);
    int want = earliest() ? 641037 : 720090;
    EXPECT_EQ(want, ZY_CLONE_load_logfile(log.c_str(), &f, &lf, &ls));
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(want, ls.statuses[0]);
    free_status(&ls);
}

TEST_F(EarlierCloneTest, CreateLogDriverSkipsValidationAtTheEarliestLevel) {
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("a.prt").c_str(), ZY_PART_METRIC, &p));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    ZY_CLONE_validation_options_t v = {1, const_cast<char*>("V"), false, false};
    ZY_CLONE_create_log_options_t o = {ZY_CLONE_clone, ZY_CLONE_user_name, nullptr, &v};
    // User naming without names: naming failures, nothing written, the
    // operation current.
    EXPECT_EQ(720091, ZY_CLONE_create_log_file(0, path("a.prt").c_str(), path("a.log").c_str(), &o));
    EXPECT_EQ(3025004, ZY_CLONE_initialise(0));
}

}  // namespace
}  // namespace zyt_clone_levels_test
