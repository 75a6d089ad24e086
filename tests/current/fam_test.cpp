// Part families in a template part: attribute classes, attributes,
// families and their rows, intent matching, family instances that apply a
// row to the work part, and instance intent of assembly components.
#include <string>
#include <vector>

#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_fam.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"

namespace zyt_fam_test {

namespace {

class FamTest : public NewPartTest {
protected:
    zy_tag_t attribute(int cls, const char* name, const char* value = "") {
        ZY_FAM_attribute_data_s d{cls, const_cast<char*>(name), const_cast<char*>(value)};
        zy_tag_t a = NULL_TAG;
        EXPECT_EQ(0, ZY_FAM_create_attribute(&d, &a));
        return a;
    }
    zy_tag_t family(std::vector<zy_tag_t> attrs, const char* name = "screws") {
        ZY_FAM_family_data_s d{const_cast<char*>(name), static_cast<int>(attrs.size()), 0, attrs.data(), 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_FAM_create_family(&d, &f));
        return f;
    }
    int add_row(zy_tag_t f, std::vector<const char*> values) {
        ZY_FAM_member_data_s m{static_cast<int>(values.size()), const_cast<char**>(values.data())};
        int row = -1;
        EXPECT_EQ(0, ZY_FAM_add_member(f, &m, &row));
        return row;
    }
    std::vector<std::string> row(zy_tag_t f, int r) {
        ZY_FAM_member_data_s m{};
        EXPECT_EQ(0, ZY_FAM_ask_member_row_data(f, r, &m));
        std::vector<std::string> out(m.values, m.values + m.value_count);
        EXPECT_EQ(0, ZY_FAM_free_member_data(&m));
        return out;
    }
    std::string part_attribute(const char* title) {
        char buf[ZY_ATTR_MAX_STRING_LEN + 1] = "";
        ZY_ATTR_value_t v{};
        v.value.string = buf;
        if (ZY_ATTR_read_value(part_, title, ZY_ATTR_string, &v) != 0 || v.type != ZY_ATTR_string) return "<none>";
        return buf;
    }
    bool transferable(zy_tag_t f) {
        ZY_FAM_family_data_s d{};
        EXPECT_EQ(0, ZY_FAM_ask_family_data(f, &d));
        bool t = d.transferable != 0;
        ZY_FAM_free_family_data(&d);
        return t;
    }
};

TEST_F(FamTest, AttributeClassesAreTheHostsFour) {
    int n = -1;
    ASSERT_EQ(0, ZY_FAM_ask_class_count(&n));
    ASSERT_EQ(4, n);
    const char* names[] = {"Part Attribute", "Expression", "Part Number", "Part Name"};
    for (int i = 0; i < n; ++i) {
        char* name = nullptr;
        ASSERT_EQ(0, ZY_FAM_ask_class_name(i, &name));
        EXPECT_STREQ(names[i], name);
        ZY_free(name);
        ZY_FAM_class_data_s d{};
        ASSERT_EQ(0, ZY_FAM_ask_class_data(i, &d));
        EXPECT_STREQ(names[i], d.name);
        EXPECT_EQ(i, d.class_index);
        EXPECT_EQ(0, ZY_FAM_free_class_data(&d));
        EXPECT_EQ(nullptr, d.name);
    }
    char* name = reinterpret_cast<char*>(1);
    EXPECT_EQ(1105004, ZY_FAM_ask_class_name(4, &name));
    EXPECT_EQ(nullptr, name) << "cleared first";
    EXPECT_EQ(0, ZY_FAM_free_class_data(nullptr));
    EXPECT_EQ(0, ZY_FAM_free_attribute_data(nullptr));
}

TEST_F(FamTest, TransferableOnlyWithBothExactNames) {
    zy_tag_t number = attribute(0, "DB_PART_NO"), name = attribute(0, "OS_PART_NAME");
    zy_tag_t lower = attribute(0, "os_part_name"), size = attribute(0, "SIZE");
    struct Row {
        std::vector<zy_tag_t> attrs;
        bool transferable;
    } rows[] = {
        {{size, number, name}, true},
        {{name, number}, true},
        {{number, size}, false},
        {{number, lower}, false},
        {{}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.transferable, transferable(family(r.attrs)));
}

TEST_F(FamTest, RowsColumnsAndTheirChecks) {
    zy_tag_t size = attribute(0, "SIZE", "M4"), length = attribute(0, "LENGTH", "10");
    zy_tag_t f = family({size, length});
    EXPECT_EQ(0, add_row(f, {"M4", "10"}));
    EXPECT_EQ(1, add_row(f, {"M5", "12"}));
    EXPECT_EQ(2, add_row(f, {"M4", "20"}));
    EXPECT_EQ((std::vector<std::string>{"M5", "12"}), row(f, 1));
    ZY_FAM_member_data_s col{};
    ASSERT_EQ(0, ZY_FAM_ask_member_column_data(f, 1, &col));
    ASSERT_EQ(3, col.value_count);
    EXPECT_STREQ("20", col.values[2]);
    ZY_FAM_free_member_data(&col);

    const char* short_row[] = {"M6"};
    ZY_FAM_member_data_s bad{1, const_cast<char**>(short_row)};
    int r = 5;
    EXPECT_EQ(1530017, ZY_FAM_add_member(f, &bad, &r));
    EXPECT_EQ(-1, r) << "a refused member leaves the row at -1";
    // Values that are not UTF-8 text are refused where they enter, by the
    // add and the edit alike, and the rows stay as they were.
    for (const char* text : {"\xff", "M\xc3", "\xc0\xaf", "\xed\xa0\x80"}) {
        const char* values[] = {"M6", text};
        ZY_FAM_member_data_s m{2, const_cast<char**>(values)};
        r = 5;
        EXPECT_EQ(1105005, ZY_FAM_add_member(f, &m, &r)) << text;
        EXPECT_EQ(-1, r);
        EXPECT_EQ(1105005, ZY_FAM_edit_member(f, 1, &m)) << text;
    }
    EXPECT_EQ((std::vector<std::string>{"M5", "12"}), row(f, 1));
    EXPECT_EQ(1530016, ZY_FAM_check_member_status(f, 3));
    EXPECT_EQ(0, ZY_FAM_check_member_status(f, 2));
    EXPECT_EQ(0, ZY_FAM_check_family_status(f));
    EXPECT_EQ(0, ZY_FAM_check_attribute_status(size));
    const char* edited[] = {"M8", "40"};
    ZY_FAM_member_data_s e{2, const_cast<char**>(edited)};
    EXPECT_EQ(0, ZY_FAM_edit_member(f, 0, &e));
    EXPECT_EQ((std::vector<std::string>{"M8", "40"}), row(f, 0));
    EXPECT_EQ(0, ZY_FAM_delete_member(f, 0));
    EXPECT_EQ((std::vector<std::string>{"M5", "12"}), row(f, 0));

    // Kept in the part file.
    zy_tag_t p = reopen();
    ASSERT_NE(NULL_TAG, p);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(p, 207, &found));
    ASSERT_NE(NULL_TAG, found);
    ZY_FAM_family_data_s d{};
    ASSERT_EQ(0, ZY_FAM_ask_family_data(found, &d));
    EXPECT_STREQ("screws", d.name);
    EXPECT_EQ(2, d.attribute_count);
    EXPECT_EQ(2, d.member_count);
    ZY_FAM_attribute_data_s a{};
    ASSERT_EQ(0, ZY_FAM_ask_attribute_data(d.attributes[1], &a));
    EXPECT_STREQ("LENGTH", a.name);
    EXPECT_STREQ("10", a.value);
    ZY_FAM_free_attribute_data(&a);
    ZY_FAM_free_family_data(&d);
}

TEST_F(FamTest, WrongTagsGiveTheFamilyCodesWithRecordsInitialised) {
    zy_tag_t size = attribute(0, "SIZE");
    zy_tag_t f = family({size});
    zy_tag_t gone = family({size}, "gone");
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    for (zy_tag_t t : {NULL_TAG, gone, size}) {
        ZY_FAM_family_data_s d{reinterpret_cast<char*>(1), 5, 5, nullptr, 1};
        EXPECT_EQ(1530015, ZY_FAM_ask_family_data(t, &d));
        EXPECT_EQ(nullptr, d.name);
        EXPECT_EQ(0, d.attribute_count);
    }
    ZY_FAM_attribute_data_s a{};
    EXPECT_EQ(1530004, ZY_FAM_ask_attribute_data(f, &a));
    zy_tag_t fam = 5;
    int r = 5;
    EXPECT_EQ(1530029, ZY_FAM_ask_instance_data(f, &fam, &r));
    EXPECT_EQ(NULL_TAG, fam);
    EXPECT_EQ(-1, r);
    ZY_FAM_attribute_data_s bad_class{9, const_cast<char*>("X"), nullptr};
    zy_tag_t out = 5;
    EXPECT_EQ(1530005, ZY_FAM_create_attribute(&bad_class, &out));
    EXPECT_EQ(NULL_TAG, out);
}

TEST_F(FamTest, IntentMatchesRowsAndAnInstanceAppliesItsRow) {
    zy_tag_t size = attribute(0, "SIZE"), number = attribute(2, "number"), name = attribute(3, "name");
    zy_tag_t f = family({size, number, name});
    add_row(f, {"M4", "100-4", "Screw M4"});
    add_row(f, {"M5", "100-5", "Screw M5"});
    add_row(f, {"M4", "100-6", "Screw M4 long"});

    zy_tag_t attrs[1] = {size};
    const char* values[1] = {"M4"};
    ZY_FAM_intent_data_s intent{f, 1, attrs, const_cast<char**>(values)};
    int n = 0;
    int* rows = nullptr;
    ASSERT_EQ(0, ZY_FAM_evaluate_intent_data(&intent, &n, &rows));
    ASSERT_EQ(2, n);
    EXPECT_EQ(0, rows[0]);
    EXPECT_EQ(2, rows[1]);
    ZY_free(rows);

    zy_tag_t inst = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_instance(f, 1, &inst));
    EXPECT_EQ("M5", part_attribute("SIZE"));
    EXPECT_EQ("100-5", part_attribute("DB_PART_NO"));
    EXPECT_EQ("Screw M5", part_attribute("OS_PART_NAME"));
    zy_tag_t got = NULL_TAG;
    int r = -1;
    ASSERT_EQ(0, ZY_FAM_ask_instance_data(inst, &got, &r));
    EXPECT_EQ(f, got);
    EXPECT_EQ(1, r);
    zy_tag_t bad = 5;
    EXPECT_EQ(1530016, ZY_FAM_create_instance(f, 3, &bad));
    EXPECT_EQ(NULL_TAG, bad);
    ASSERT_EQ(0, ZY_FAM_delete_instance(inst));
    EXPECT_EQ(1530029, ZY_FAM_ask_instance_data(inst, &got, &r));
}

TEST_F(FamTest, ExpressionAttributesSetTheWorkPartsExpressions) {
    zy_tag_t size = attribute(0, "SIZE"), diameter = attribute(1, "diameter");
    zy_tag_t f = family({size, diameter});
    add_row(f, {"M6", "6"});
    add_row(f, {"M8", "8"});
    add_row(f, {"bad", "8+"});
    ASSERT_EQ(0, ZY_MODL_create_exp("diameter=4"));
    zy_tag_t inst = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_instance(f, 1, &inst));
    double v = 0;
    ASSERT_EQ(0, ZY_MODL_eval_exp("diameter", &v));
    EXPECT_EQ(8.0, v);
    EXPECT_EQ("M8", part_attribute("SIZE"));
    // A row whose expression value is no formula changes nothing.
    EXPECT_NE(0, ZY_FAM_create_instance(f, 2, &inst));
    EXPECT_EQ(NULL_TAG, inst);
    EXPECT_EQ("M8", part_attribute("SIZE"));
    ASSERT_EQ(0, ZY_MODL_eval_exp("diameter", &v));
    EXPECT_EQ(8.0, v);
    ASSERT_EQ(0, ZY_MODL_delete_exp("diameter"));
    ASSERT_EQ(0, ZY_FAM_create_instance(f, 0, &inst));
    ASSERT_EQ(0, ZY_MODL_eval_exp("diameter", &v));
    EXPECT_EQ(6.0, v) << "the part gets the expression when it has none";
}

TEST_F(FamTest, InstanceIntentIsKeptWithTheInstanceAndEvaluatedAgainstTheRows) {
    zy_tag_t size = attribute(0, "SIZE"), length = attribute(0, "LENGTH");
    zy_tag_t f = family({size, length});
    add_row(f, {"M4", "10"});
    add_row(f, {"M5", "10"});
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double o[3] = {0, 0, 0}, x[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "SCREW", o, x, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);

    zy_tag_t attrs[2] = {length, size};
    const char* values[2] = {"10", "M5"};
    ZY_ASSEM_instance_intent_s intent{f, 2, attrs, const_cast<char**>(values)};
    ASSERT_EQ(0, ZY_ASSEM_set_instance_intent(inst, &intent));
    ZY_ASSEM_instance_intent_s back;
    ASSERT_EQ(0, ZY_ASSEM_ask_instance_intent(inst, &back));
    EXPECT_EQ(f, back.family);
    ASSERT_EQ(2, back.count);
    EXPECT_EQ(length, back.attributes[0]);
    EXPECT_STREQ("M5", back.values[1]);
    EXPECT_EQ(0, ZY_ASSEM_free_instance_intent(&back));
    EXPECT_EQ(0, ZY_ASSEM_free_instance_intent(nullptr));

    ZY_ASSEM_instance_status_s status;
    ASSERT_EQ(0, ZY_ASSEM_eval_instance_intent(&inst, 1, &status));
    EXPECT_EQ(1, status.n_rows);
    EXPECT_EQ(1, status.row);
    EXPECT_EQ(1, status.applied);
    // A looser intent matches both rows and records none.
    ZY_ASSEM_instance_intent_s loose{f, 1, attrs, const_cast<char**>(values)};
    ASSERT_EQ(0, ZY_ASSEM_set_instance_intent(inst, &loose));
    ASSERT_EQ(0, ZY_ASSEM_eval_instance_intent(&inst, 1, &status));
    EXPECT_EQ(2, status.n_rows);
    EXPECT_EQ(-1, status.row);
    EXPECT_EQ(0, status.applied);
}

}  // namespace
}  // namespace zyt_fam_test
