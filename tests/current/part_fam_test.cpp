// Instance parts of part families: made from the template, current while
// the template keeps its version, remade by update, saved with the bodies
// their rows build; apply; the directories they are saved in; and the
// numbered routines on part files.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_fam.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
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
        make_family("screws", {attribute(0, "SIZE"), attribute(1, "diameter"), attribute(3, "name")},
                    {{"M6", "6", ""}, {"M8", "8", ""}, {"M10", "10", "screw_m10"}});
    }
    // The family of the work part with these attributes and rows, saved.
    void make_family(const char* name, std::vector<zy_tag_t> attrs, std::vector<std::vector<const char*>> rows) {
        ZY_FAM_family_data_s d{const_cast<char*>(name), static_cast<int>(attrs.size()), 0, attrs.data(), 0};
        ASSERT_EQ(0, ZY_FAM_create_family(&d, &family_));
        for (const auto& row : rows) add_row(row);
        ASSERT_EQ(0, ZY_PART_save());
    }
    // The first family of the part, after it was opened again.
    zy_tag_t first_family(zy_tag_t part) {
        int n = 0;
        zy_tag_t* fams = nullptr;
        EXPECT_EQ(0, ZY_PART_ask_families(part, &n, &fams));
        EXPECT_EQ(1, n);
        const zy_tag_t f = n > 0 ? fams[0] : NULL_TAG;
        ZY_free(fams);
        return f;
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
    family_ = first_family(part_);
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

// A saved template part "plate.prt" with a block whose edges are the
// expressions L, W and H (100 x 50 x 20), and a family of them with the
// rows 25 x 10 x 4, 30 x 20 x 5 and 0 x 10 x 4 (a block no update builds).
class PartFamBlockTest : public PartFamTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_EQ(0, ZY_PART_save_as(path("plate.prt").c_str()));
        char l[] = "L=100", w[] = "W=50", h[] = "H=20";
        char* edges[3] = {l, w, h};
        double corner[3] = {0, 0, 0};
        zy_tag_t block = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
        make_family("plates", {attribute(1, "L"), attribute(1, "W"), attribute(1, "H")},
                    {{"25", "10", "4"}, {"30", "20", "5"}, {"0", "10", "4"}});
    }
    static double volume_of(zy_tag_t part) {
        zy_tag_t body = NULL_TAG;
        double props[47] = {}, stats[13] = {}, accuracy[11] = {1.0};
        if (ZY_OBJ_cycle_objs_in_part(part, 70, &body) != 0 || body == NULL_TAG) return -1;
        if (ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats) != 0) return -1;
        return props[1];
    }
    // The volume of the block a part file holds, opened alone.
    double volume_in_file(const std::string& file) {
        EXPECT_EQ(0, ZY_PART_close_all());
        ZY_PART_load_status_s ls{};
        zy_tag_t p = NULL_TAG;
        const int rc = ZY_PART_open(file.c_str(), &p, &ls);
        ZY_PART_free_load_status(&ls);
        return rc == 0 ? volume_of(p) : -2;
    }
};

// Whichever way an instance part is made (found and created, created, or
// remade by update), it is saved with the block of its row, not the
// template's: the file opened alone holds it.
TEST_F(PartFamBlockTest, AnInstancePartIsSavedWithTheBodyOfItsRow) {
    int rc = -1;
    EXPECT_EQ(path("plate_0.prt"), find(0, true, true, &rc));
    ASSERT_EQ(0, rc);
    const zy_tag_t loaded = ZY_PART_ask_part_tag(path("plate_0.prt").c_str());
    ASSERT_NE(NULL_TAG, loaded);
    EXPECT_NEAR(1000.0, volume_of(loaded), 1e-6) << "the instance part as it is loaded";
    zy_tag_t inst_part = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_create_family_instance(family_, 1, &inst_part, &inst));
    EXPECT_NEAR(3000.0, volume_of(inst_part), 1e-6);
    EXPECT_NEAR(100000.0, volume_of(part_), 1e-6) << "the template keeps its block";
    EXPECT_NEAR(1000.0, volume_in_file(path("plate_0.prt")), 1e-6);
    EXPECT_NEAR(3000.0, volume_in_file(path("plate_1.prt")), 1e-6);
    // The template's block changes: the remade instance still holds its row.
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("plate.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    family_ = first_family(part_);
    ASSERT_EQ(0, ZY_MODL_edit_exp("H=30"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_PART_save());
    Update u = update(0, true);
    ASSERT_EQ(0, u.rc);
    EXPECT_TRUE(u.errors.empty());
    EXPECT_NEAR(1000.0, volume_of(u.part), 1e-6);
    EXPECT_NEAR(1000.0, volume_in_file(path("plate_0.prt")), 1e-6);
}

// A row whose update fails refuses its instance part with the update's
// code: no file is left, none is loaded, and the file of an instance part
// that was there stays as it was.
TEST_F(PartFamBlockTest, AnInstanceWhoseUpdateFailsIsRefusedAndLeavesNoFile) {
    int rc = 0;
    EXPECT_EQ("", find(2, true, true, &rc));
    EXPECT_NE(0, rc);
    const int code = rc;
    EXPECT_FALSE(file_exists(path("plate_2.prt")));
    EXPECT_FALSE(ZY_PART_is_loaded(path("plate_2.prt").c_str()));
    zy_tag_t inst_part = NULL_TAG, inst = NULL_TAG;
    EXPECT_EQ(code, ZY_PART_create_family_instance(family_, 2, &inst_part, &inst));
    EXPECT_EQ(NULL_TAG, inst_part);
    EXPECT_FALSE(file_exists(path("plate_2.prt")));
    Update u = update(2, true);
    EXPECT_EQ(code, u.rc);
    EXPECT_EQ(NULL_TAG, u.part);
    EXPECT_FALSE(file_exists(path("plate_2.prt")));
    EXPECT_NEAR(100000.0, volume_of(part_), 1e-6) << "the template is untouched";
    // An instance part that is there: its row now fails, its file stays.
    EXPECT_EQ(path("plate_0.prt"), find(0, true, false, &rc));
    ASSERT_EQ(0, rc);
    std::vector<const char*> zero{"0", "10", "4"};
    ZY_FAM_member_data_s m{3, const_cast<char**>(zero.data())};
    ASSERT_EQ(0, ZY_FAM_edit_member(family_, 0, &m));
    ASSERT_EQ(0, ZY_PART_save());
    u = update(0, true);
    EXPECT_EQ(code, u.rc);
    EXPECT_NEAR(1000.0, volume_in_file(path("plate_0.prt")), 1e-6);
}

}  // namespace
}  // namespace zyt_part_fam_test
