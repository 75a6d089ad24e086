// Instance parts of part families: made from the template, current while
// the template keeps its version, remade by update; apply; the directories
// they are saved in; and the numbered routines on part files.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_fam.h"
#include "zy_modl_exp.h"
#include "zy_part_fam.h"

namespace zyt_part_fam_test {

namespace {

bool file_exists(const std::string& f) {
    struct stat st;
    return ::stat(f.c_str(), &st) == 0;
}

// A saved template part "part.prt" with an expression "diameter" and a
// family of three rows: SIZE (part attribute), diameter (expression), and
// a part name in the third row only.
class PartFamTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_EQ(0, ZY_MODL_create_exp("diameter=4"));
        zy_tag_t attrs[3] = {attribute(0, "SIZE"), attribute(1, "diameter"), attribute(3, "name")};
        ZY_FAM_family_data_s d{const_cast<char*>("screws"), 3, 0, attrs, 0};
        ASSERT_EQ(0, ZY_FAM_create_family(&d, &family_));
        add_row({"M6", "6", ""});
        add_row({"M8", "8", ""});
        add_row({"M10", "10", "screw_m10"});
        ASSERT_EQ(0, ZY_PART_save());
    }
    zy_tag_t attribute(int cls, const char* name) {
        ZY_FAM_attribute_data_s d{cls, const_cast<char*>(name), const_cast<char*>("")};
        zy_tag_t a = NULL_TAG;
        EXPECT_EQ(0, ZY_FAM_create_attribute(&d, &a));
        return a;
    }
    void add_row(std::vector<const char*> values) {
        ZY_FAM_member_data_s m{static_cast<int>(values.size()), const_cast<char**>(values.data())};
        int row = -1;
        EXPECT_EQ(0, ZY_FAM_add_member(family_, &m, &row));
    }
    double diameter_of(zy_tag_t part) {
        zy_tag_t work = ZY_ASSEM_ask_work_part();
        EXPECT_EQ(0, ZY_ASSEM_set_work_part(part));
        double v = -1;
        EXPECT_EQ(0, ZY_MODL_eval_exp("diameter", &v));
        EXPECT_EQ(0, ZY_ASSEM_set_work_part(work));
        return v;
    }
    bool flag(int (*ask)(zy_tag_t, unsigned char*), zy_tag_t part) {
        unsigned char b = 9;
        EXPECT_EQ(0, ask(part, &b));
        return b != 0;
    }
    std::string find(int row, bool create, bool load, int* rc = nullptr) {
        char* name = nullptr;
        int r = ZY_PART_find_family_instance(family_, row, create, load, &name);
        if (rc) *rc = r;
        std::string out = name ? name : "";
        ZY_free(name);
        return out;
    }
    struct Update {
        int rc = -1;
        zy_tag_t part = NULL_TAG;
        unsigned char saved = 0;
        std::vector<int> errors;
        std::string file;
    };
    Update update(int row, bool always) {
        Update u;
        int count = 0;
        zy_tag_t* parts = nullptr;
        int* errors = nullptr;
        char* file = nullptr;
        u.rc = ZY_PART_update_family_instance(family_, row, always, &u.part, &u.saved, &count, &parts, &errors, &file);
        for (int i = 0; i < count; ++i) u.errors.push_back(errors[i]);
        u.file = file ? file : "";
        ZY_free(parts);
        ZY_free(errors);
        ZY_free(file);
        return u;
    }

    zy_tag_t family_ = NULL_TAG;
};

TEST_F(PartFamTest, AnInstancePartCarriesItsRowAndTheTemplatesName) {
    zy_tag_t inst_part = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_create_family_instance(family_, 1, &inst_part, &inst));
    ASSERT_NE(NULL_TAG, inst_part);
    EXPECT_EQ(8.0, diameter_of(inst_part));
    EXPECT_EQ(4.0, diameter_of(part_)) << "the template keeps its own value";
    EXPECT_TRUE(file_exists(path("part_1.prt")));
    EXPECT_TRUE(flag(ZY_PART_is_family_instance, inst_part));
    EXPECT_TRUE(flag(ZY_PART_is_family_inst_current, inst_part));
    EXPECT_FALSE(flag(ZY_PART_is_family_template, inst_part));
    EXPECT_TRUE(flag(ZY_PART_is_family_template, part_));
    EXPECT_FALSE(flag(ZY_PART_is_family_instance, part_));
    zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_ask_family_instance(inst_part, &asked));
    EXPECT_EQ(inst, asked);
    EXPECT_EQ(1530029, ZY_PART_ask_family_instance(part_, &asked));
    char leaf[ZY_PART_MAX_NAME + 1] = "x";
    ASSERT_EQ(0, ZY_PART_ask_template_filename(inst_part, leaf));
    EXPECT_STREQ("part.prt", leaf);
    ASSERT_EQ(0, ZY_PART_ask_template_filename(part_, leaf));
    EXPECT_STREQ("", leaf);
    int n = 0;
    zy_tag_t* fams = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_families(part_, &n, &fams));
    ASSERT_EQ(1, n);
    EXPECT_EQ(family_, fams[0]);
    ZY_free(fams);
    // The file is there now: a second creation is refused.
    EXPECT_EQ(1020003, ZY_PART_create_family_instance(family_, 1, &inst_part, &inst));
    EXPECT_EQ(NULL_TAG, inst_part);
}

TEST_F(PartFamTest, FindCreatesWhenAskedAndNamesByThePartNameValue) {
    int rc = -1;
    EXPECT_EQ(path("screw_m10.prt"), find(2, false, false, &rc));
    EXPECT_EQ(0, rc);
    EXPECT_FALSE(file_exists(path("screw_m10.prt")));
    EXPECT_EQ(path("screw_m10.prt"), find(2, true, false, &rc));
    EXPECT_EQ(0, rc);
    EXPECT_TRUE(file_exists(path("screw_m10.prt")));
    ZY_PART_load_status_s ls{};
    EXPECT_FALSE(ZY_PART_is_loaded(path("screw_m10.prt").c_str())) << "made and closed again";
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(path("screw_m10.prt"), find(2, false, true, &rc));
    EXPECT_TRUE(ZY_PART_is_loaded(path("screw_m10.prt").c_str()));
    find(9, true, true, &rc);
    EXPECT_EQ(1530016, rc);
}

TEST_F(PartFamTest, SavingTheTemplateMakesAnInstanceStaleAndUpdateRemakesIt) {
    Update u = update(0, false);
    ASSERT_EQ(0, u.rc);
    EXPECT_EQ(path("part_0.prt"), u.file);
    EXPECT_TRUE(flag(ZY_PART_is_family_inst_current, u.part));
    // Current: not saved again, and that is no failure.
    u = update(0, false);
    ASSERT_EQ(0, u.rc);
    EXPECT_EQ(1, u.saved);
    EXPECT_EQ(std::vector<int>{641091}, u.errors);
    // The template changes and is saved: the instance is stale.
    ASSERT_EQ(0, ZY_MODL_edit_exp("diameter=5"));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_FALSE(flag(ZY_PART_is_family_inst_current, u.part));
    u = update(0, false);
    ASSERT_EQ(0, u.rc);
    EXPECT_TRUE(u.errors.empty());
    EXPECT_TRUE(flag(ZY_PART_is_family_inst_current, u.part));
    EXPECT_EQ(6.0, diameter_of(u.part));
    // The remade file opens as a current instance.
    ASSERT_EQ(0, ZY_PART_close(u.part, 0, 0));
    ZY_PART_load_status_s ls{};
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("part_0.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_TRUE(flag(ZY_PART_is_family_inst_current, again));
    EXPECT_EQ(6.0, diameter_of(again));
}

TEST_F(PartFamTest, ApplyLeavesNoPartAndNoInstance) {
    int before = 0;
    zy_tag_t* fams = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_families(part_, &before, &fams));
    ZY_free(fams);
    ASSERT_EQ(0, ZY_PART_apply_family_instance(family_, 1));
    EXPECT_EQ(8.0, diameter_of(part_));
    EXPECT_FALSE(flag(ZY_PART_is_family_instance, part_));
    EXPECT_FALSE(file_exists(path("part_1.prt")));
    EXPECT_EQ(1530016, ZY_PART_apply_family_instance(family_, 7));
}

TEST_F(PartFamTest, SaveDirectoriesChooseWhereInstancesGo) {
    ASSERT_EQ(0, ::mkdir(path("session").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(path("family").c_str(), 0755));
    ASSERT_EQ(0, ZY_PART_set_fam_inst_save_dir(path("session").c_str()));
    EXPECT_EQ(path("session/part_0.prt"), find(0, false, false));
    ASSERT_EQ(0, ZY_PART_set_family_save_dir(family_, path("family").c_str()));
    EXPECT_EQ(path("family/part_0.prt"), find(0, false, false));
    char* dir = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_family_save_dir(family_, &dir));
    EXPECT_EQ(path("family"), dir);
    ZY_free(dir);
    ASSERT_EQ(0, ZY_PART_ask_fam_inst_save_dir(&dir));
    EXPECT_EQ(path("session"), dir);
    ZY_free(dir);
    // A directory of 260 bytes or more is refused and changes nothing.
    std::string long_dir(260, 'd');
    EXPECT_EQ(1020017, ZY_PART_set_fam_inst_save_dir(long_dir.c_str()));
    EXPECT_EQ(1020017, ZY_PART_set_family_save_dir(family_, long_dir.c_str()));
    EXPECT_EQ(path("family/part_0.prt"), find(0, false, false));
    // The family's directory is kept with the family in its part.
    ASSERT_EQ(0, ZY_PART_set_fam_inst_save_dir(nullptr));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(NULL_TAG, reopen());
    int n = 0;
    zy_tag_t* fams = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_families(part_, &n, &fams));
    ASSERT_EQ(1, n);
    family_ = fams[0];
    ZY_free(fams);
    EXPECT_EQ(path("family/part_0.prt"), find(0, false, false));
    ASSERT_EQ(0, ZY_PART_set_family_save_dir(family_, ""));
    EXPECT_EQ(path("part_0.prt"), find(0, false, false));
}

TEST_F(PartFamTest, LeavesThatAreNoFileNamesAreRefused) {
    struct Case {
        const char* leaf;
        int rc;
    } cases[] = {
        {"a/b", 1020004}, {"..", 1020004}, {".", 1020004}, {"bad\tname", 1020004}, {"../up", 1020004},
        {"fine", 0},      {"fine.prt", 0},
    };
    zy_tag_t attrs[1] = {attribute(3, "leaf")};
    ZY_FAM_family_data_s d{const_cast<char*>("leaves"), 1, 0, attrs, 0};
    ASSERT_EQ(0, ZY_FAM_create_family(&d, &family_));
    int row = 0;
    for (const Case& c : cases) {
        add_row({c.leaf});
        int rc = -1;
        std::string name = find(row, true, false, &rc);
        EXPECT_EQ(c.rc, rc) << c.leaf;
        if (c.rc != 0) { EXPECT_EQ("", name) << c.leaf; }
        ++row;
    }
    EXPECT_FALSE(file_exists(dir_.file("up.prt")));
}

TEST_F(PartFamTest, NumberedRoutinesOnPartFiles) {
    char name[ZY_PART_MAX_NAME + 1] = "x";
    EXPECT_EQ(1, zq5000(name));
    EXPECT_EQ(path("part.prt"), name);
    // Its own name: saved in place.
    ASSERT_EQ(0, ZY_MODL_edit_exp("diameter=7"));
    EXPECT_EQ(0, zq5003(path("part.prt").c_str()));
    EXPECT_FALSE(ZY_PART_is_modified(part_) != 0);
    // Another name: saved as.
    EXPECT_EQ(0, zq5003(path("copy.prt").c_str()));
    EXPECT_TRUE(file_exists(path("copy.prt")));
    // zq5001 closes every part, even when the open fails.
    EXPECT_NE(0, zq5001(path("missing.prt").c_str()));
    EXPECT_EQ(0, zq5000(name));
    EXPECT_STREQ("", name);
    EXPECT_EQ(0, zq5001(path("part.prt").c_str()));
    EXPECT_EQ(1, zq5000(name));
    EXPECT_EQ(path("part.prt"), name);
}

}  // namespace
}  // namespace zyt_part_fam_test
