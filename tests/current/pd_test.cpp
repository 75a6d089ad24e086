// Product definitions, product attributes and business process modifiers:
// the kind table, the setters' titles, the retiring spellings, bad records,
// and what save, reopen and update keep.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/csys/csys.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "host/sm/sm.h"
#include "host/smsp/smsp.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_lx.h"
#include "zy_modl_topo.h"
#include "zy_pd.h"
#include "zy_retiring.h"
#include "zy_undo.h"

namespace zyt_pd_test {

namespace {

long pd_blocks() {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    return blocks;
}

// A record of one attribute: kind, class and titled values.
struct Rec {
    ZY_PD_attribute_s att{};
    std::vector<ZY_PD_attribute_value_s> values;
    std::vector<ZY_PD_attribute_text_s> texts;
    std::vector<std::string> keep;
    std::vector<char*> line_ptrs;

    Rec(int type, const char* cls) {
        ZY_PD_init_attribute(&att);
        att.type = type;
        att.class_name = const_cast<char*>(cls);
    }
    Rec& text(const char* title, const char* s, int kind = 2) {
        ZY_PD_attribute_value_s v{};
        v.type = kind;
        v.title = const_cast<char*>(title);
        v.string_value = const_cast<char*>(s);
        values.push_back(v);
        return *this;
    }
    Rec& integer(const char* title, int i) {
        ZY_PD_attribute_value_s v{};
        v.type = 0;
        v.title = const_cast<char*>(title);
        v.int_value = i;
        values.push_back(v);
        return *this;
    }
    Rec& real(const char* title, double d) {
        ZY_PD_attribute_value_s v{};
        v.type = 1;
        v.title = const_cast<char*>(title);
        v.real_value = d;
        values.push_back(v);
        return *this;
    }
    ZY_PD_attribute_s* get() {
        att.values = values.data();
        att.num_values = static_cast<int>(values.size());
        att.text_values = texts.data();
        att.num_text_values = static_cast<int>(texts.size());
        return &att;
    }
};

// A definition record over the given geometry with one attribute.
ZY_PD_product_definition_s pd_record(const char* name, ZY_PD_attribute_s* att, std::vector<zy_tag_t>* geometry) {
    ZY_PD_product_definition_s d;
    ZY_PD_init_product_definition(&d);
    d.name = const_cast<char*>(name);
    d.attributes = att;
    d.num_attributes = att ? 1 : 0;
    d.geometry = geometry && !geometry->empty() ? geometry->data() : nullptr;
    d.num_geometry = geometry ? static_cast<int>(geometry->size()) : 0;
    return d;
}

// The value of that title in a read record, or null.
const ZY_PD_attribute_value_s* value_of(const ZY_PD_attribute_s& a, const char* title) {
    for (int i = 0; i < a.num_values; ++i)
        if (std::strcmp(a.values[i].title, title) == 0) return &a.values[i];
    return nullptr;
}

}  // namespace

class PdTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        blocks_ = pd_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, pd_blocks()) << "host blocks left";
        FeaturePartTest::TearDown();
    }
    // The definition's one attribute, read.
    ZY_PD_attribute_s read_first(zy_tag_t def) {
        zy_tag_t* atts = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_PD_ask_product_attributes(def, &atts, &n));
        ZY_PD_attribute_s a;
        ZY_PD_init_attribute(&a);
        if (n >= 1) { EXPECT_EQ(0, ZY_PD_ask_product_attribute_data(atts[0], &a)); }
        ZY_free(atts);
        return a;
    }
    zy_tag_t first_attribute(zy_tag_t def) {
        std::vector<tag_t> atts = SMSP_PD_ask_attributes(def);
        return atts.empty() ? NULL_TAG : atts[0];
    }
    zy_tag_t create(const char* name, Rec& rec, std::vector<zy_tag_t>* geometry = nullptr) {
        ZY_PD_product_definition_s d = pd_record(name, rec.get(), geometry);
        zy_tag_t def = NULL_TAG;
        EXPECT_EQ(0, ZY_PD_create_product_definition(&d, &def));
        return def;
    }
    long blocks_ = 0;
};

struct KindRow {
    int type;
    const char* cls;
};
class PdKindTable : public PdTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(PdKindTable, CreateAskCompare) {
    Rec rec(GetParam().type, GetParam().cls);
    rec.att.text_1 = const_cast<char*>("first");
    rec.att.text_4 = const_cast<char*>("fourth");
    zy_tag_t def = create("Kind row", rec);
    ASSERT_NE(NULL_TAG, def);
    ZY_PD_product_definition_s* d = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definition_data(def, &d));
    ASSERT_NE(nullptr, d);
    EXPECT_STREQ("Kind row", d->name);
    ASSERT_EQ(1, d->num_attributes);
    EXPECT_EQ(GetParam().type, d->attributes[0].type);
    EXPECT_STREQ(GetParam().cls, d->attributes[0].class_name);
    EXPECT_STREQ("first", d->attributes[0].text_1);
    EXPECT_STREQ("", d->attributes[0].text_2);
    EXPECT_STREQ("fourth", d->attributes[0].text_4);
    EXPECT_EQ(nullptr, d->attributes[0].business_modifiers);
    EXPECT_EQ(0, d->attributes[0].num_business_modifiers);
    EXPECT_FALSE(d->retained);
    EXPECT_EQ(0, ZY_PD_free_product_definition_data(&d));
    EXPECT_EQ(nullptr, d);
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, PdKindTable,
    ::testing::Values(KindRow{1, "UserDefinedText"}, KindRow{2, "UserDefinedData"}, KindRow{3, "UserDefinedNumbers"},
                      KindRow{4, "UserDefinedNote"}, KindRow{5, "CompanyData"}, KindRow{6, "ItemName"},
                      KindRow{7, "PartIdentification"}, KindRow{8, "DocumentIdentification"}, KindRow{9, "Symbol"},
                      KindRow{10, "GeneralNote"}, KindRow{11, "SpecificationNote"}, KindRow{12, "BalloonNote"},
                      KindRow{13, "Locator"}, KindRow{14, "CoordinateNote"}, KindRow{15, "MaterialSpecification"},
                      KindRow{16, "ProcessSpecification"}, KindRow{17, "PartSpecification"},
                      KindRow{18, "SafetyNote"}, KindRow{19, "SpurGear"}, KindRow{20, "HelicalGear"},
                      KindRow{21, "StraightSpline"}, KindRow{22, "InvoluteSpline"}));

// One setter case: a record applied at creation, then one value read back.
struct SetterRow {
    const char* what;
    int type;
    const char* cls;
    void (*fill)(Rec&);
    const char* title;  // the value read back
    int want_int;
    double want_real;
    const char* want_text;  // null: not compared
};
void PrintTo(const SetterRow& r, std::ostream* os) { *os << r.what; }
class PdSetters : public PdTest, public ::testing::WithParamInterface<SetterRow> {};

TEST_P(PdSetters, TitleSetsTheValue) {
    const SetterRow& row = GetParam();
    Rec rec(row.type, row.cls);
    row.fill(rec);
    zy_tag_t def = create("Setter", rec);
    ASSERT_NE(NULL_TAG, def);
    ZY_PD_attribute_s a = read_first(def);
    const ZY_PD_attribute_value_s* v = value_of(a, row.title);
    ASSERT_NE(nullptr, v) << row.title;
    if (v->type == 0 || v->type == 3) { EXPECT_EQ(row.want_int, v->int_value); }
    if (v->type == 1) { EXPECT_DOUBLE_EQ(row.want_real, v->real_value); }
    if (row.want_text) { EXPECT_STREQ(row.want_text, v->string_value); }
    ZY_PD_free_product_attribute_data(&a);
}
INSTANTIATE_TEST_SUITE_P(
    Titles, PdSetters,
    ::testing::Values(
        SetterRow{"company name in capitals", 5, "CompanyData",
                  [](Rec& r) { r.text("COMPANY NAME", "Acme Tools"); }, "company name", 0, 0, "Acme Tools"},
        SetterRow{"cage code takes the text", 5, "CompanyData", [](Rec& r) { r.text("cage code", "1ABC5"); },
                  "cage code", 0, 0, "1ABC5"},
        SetterRow{"choice by text", 7, "PartIdentification",
                  [](Rec& r) { r.text("identifier", "drawing NUMBER"); }, "identifier", 2, 0, "Drawing Number"},
        SetterRow{"choice by text without a match", 7, "PartIdentification",
                  [](Rec& r) { r.text("identifier", "serial number"); }, "identifier", 0, 0, ""},
        SetterRow{"choice number 0", 7, "PartIdentification", [](Rec& r) { r.integer("identifier", 0); },
                  "identifier", 0, 0, ""},
        SetterRow{"choice number n", 7, "PartIdentification", [](Rec& r) { r.integer("identifier", 4); },
                  "identifier", 4, 0, "Specification Number"},
        SetterRow{"choice number n+1", 7, "PartIdentification", [](Rec& r) { r.integer("identifier", 5); },
                  "identifier", 0, 0, ""},
        SetterRow{"External true", 19, "SpurGear", [](Rec& r) { r.text("External", "true"); }, "External", 1, 0,
                  nullptr},
        SetterRow{"External yes", 19, "SpurGear",
                  [](Rec& r) { r.text("External", "true").text("External", "yes"); }, "External", 0, 0, nullptr},
        SetterRow{"two Number_Of_Teeth", 19, "SpurGear",
                  [](Rec& r) { r.integer("Number_Of_Teeth", 17).integer("Number_Of_Teeth", 23); },
                  "Number_Of_Teeth", 17, 0, nullptr},
        SetterRow{"helical hand", 20, "HelicalGear", [](Rec& r) { r.text("hand", "Right"); }, "Hand", 1, 0,
                  nullptr},
        SetterRow{"spline angle", 21, "StraightSpline",
                  [](Rec& r) { r.real("Tooth_Profile_Angle", 30).real("Tooth_Profile_Angle", 45); },
                  "Tooth_Profile_Angle", 0, 30, nullptr},
        SetterRow{"plain: both texts take the first", 1, "UserDefinedText",
                  [](Rec& r) { r.integer("x", 3).text("a", "first").text("b", "second"); }, "text 2", 0, 0, "first"},
        SetterRow{"plain: real from the first real", 3, "UserDefinedNumbers",
                  [](Rec& r) { r.real("any", 2.5).real("other", 9).integer("n", 7); }, "real", 0, 2.5, nullptr},
        SetterRow{"plain: integer from the first integer", 3, "UserDefinedNumbers",
                  [](Rec& r) { r.real("any", 2.5).integer("n", 7).integer("m", 8); }, "integer", 7, 0, nullptr},
        SetterRow{"symbol standard by the record", 9, "Symbol", [](Rec& r) { r.text("standard", "JIS"); },
                  "standard", 2, 0, "JIS"},
        SetterRow{"symbol standard unknown", 9, "Symbol", [](Rec& r) { r.text("standard", "jis"); }, "standard", 0,
                  0, "ANSI"},
        SetterRow{"coordinate note prefix", 14, "CoordinateNote", [](Rec& r) { r.text("Prefix Y", "Y="); },
                  "prefix y", 0, 0, "Y="},
        SetterRow{"a value of an unfitting kind is skipped", 5, "CompanyData",
                  [](Rec& r) { r.integer("company name", 4); }, "company name", 0, 0, ""}));

TEST_F(PdTest, ClassNamesIgnoreCaseAndTheDisplayIsRegistered) {
    Rec rec(5, "companydata");
    zy_tag_t def = create("Case", rec);
    ASSERT_NE(NULL_TAG, def);
    EXPECT_TRUE(PMI_is_lx_based(first_attribute(def)));
    // The new attribute's display is registered once.
    EXPECT_EQ(std::vector<tag_t>{first_attribute(def)}, HOST_TEST_smsp_display_instances());
}

// Bad records: each its code, nothing made.
struct BadRow {
    const char* what;
    int code;
    void (*spoil)(ZY_PD_product_definition_s&, ZY_PD_attribute_s&);
};
void PrintTo(const BadRow& r, std::ostream* os) { *os << r.what; }
class PdBadRecords : public PdTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(PdBadRecords, CreationRefusesAndLeavesNothing) {
    Rec rec(5, "CompanyData");
    rec.text("company name", "Acme");
    ZY_PD_attribute_s two[2] = {*rec.get(), *rec.get()};
    ZY_PD_product_definition_s d = pd_record("Good name", rec.get(), nullptr);
    GetParam().spoil(d, rec.att);
    if (std::string(GetParam().what) == "two attributes") {
        d.attributes = two;
        d.num_attributes = 2;
    }
    size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t def = 77;
    EXPECT_EQ(GetParam().code, ZY_PD_create_product_definition(&d, &def));
    EXPECT_EQ(NULL_TAG, def);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
}
INSTANTIATE_TEST_SUITE_P(
    Codes, PdBadRecords,
    ::testing::Values(
        BadRow{"empty name", 3235003, [](ZY_PD_product_definition_s& d, ZY_PD_attribute_s&) { d.name = (char*)""; }},
        BadRow{"name of a digit first", 3235003,
               [](ZY_PD_product_definition_s& d, ZY_PD_attribute_s&) { d.name = (char*)"1st"; }},
        BadRow{"name with a slash", 3235003,
               [](ZY_PD_product_definition_s& d, ZY_PD_attribute_s&) { d.name = (char*)"a/b"; }},
        BadRow{"no attribute", 3235013,
               [](ZY_PD_product_definition_s& d, ZY_PD_attribute_s&) { d.num_attributes = 0; }},
        BadRow{"two attributes", 3235013, [](ZY_PD_product_definition_s&, ZY_PD_attribute_s&) {}},
        BadRow{"negative geometry", 3235015,
               [](ZY_PD_product_definition_s& d, ZY_PD_attribute_s&) { d.num_geometry = -1; }},
        BadRow{"unknown class", 3235001,
               [](ZY_PD_product_definition_s&, ZY_PD_attribute_s& a) { a.class_name = (char*)"NoSuchClass"; }},
        BadRow{"modifier class", 3235001,
               [](ZY_PD_product_definition_s&, ZY_PD_attribute_s& a) { a.class_name = (char*)"BusinessModifier"; }},
        BadRow{"no class", 3235002,
               [](ZY_PD_product_definition_s&, ZY_PD_attribute_s& a) { a.class_name = nullptr; }},
        BadRow{"kind 0", 3235008, [](ZY_PD_product_definition_s&, ZY_PD_attribute_s& a) { a.type = 0; }},
        BadRow{"kind 23", 3235008, [](ZY_PD_product_definition_s&, ZY_PD_attribute_s& a) { a.type = 23; }}));

TEST_F(PdTest, HostRefusingTheClassGives3235027AndRollsBack) {
    Rec rec(5, "CompanyData");
    ZY_PD_product_definition_s d = pd_record("Refused", rec.get(), nullptr);
    size_t objects = OM_ask_part_objects(part_).size();
    HOST_TEST_fail_service("SMSP_ATT_create_attr_from_name", 3330002);
    zy_tag_t def = NULL_TAG;
    EXPECT_EQ(3235027, ZY_PD_create_product_definition(&d, &def));
    HOST_TEST_clear_faults();
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
}

TEST_F(PdTest, CreationCopiesGeometryUncheckedReplacementRefusesABadType) {
    zy_tag_t feature = block("10", "20", "30");
    std::vector<zy_tag_t> geometry = {feature};  // a feature: type 205, not in the table
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Over a feature", rec, &geometry);
    ASSERT_NE(NULL_TAG, def);
    ZY_PD_product_definition_s d = pd_record("Over a feature", rec.get(), &geometry);
    EXPECT_EQ(3235016, ZY_PD_set_product_definition_data(def, &d));
    zy_tag_t* found = nullptr;
    int n = 0;
    EXPECT_EQ(3235016, ZY_PD_ask_product_definitions_of_geometry(geometry.data(), 1, &found, &n));
    EXPECT_EQ(nullptr, found);
    EXPECT_EQ(0, n);
}

TEST_F(PdTest, ReplacementKeepsTheDefinitionOnFailureAndChangesItOnSuccess) {
    zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> geometry = {body};
    Rec rec(5, "CompanyData");
    rec.text("company name", "Acme");
    zy_tag_t def = create("Before", rec, &geometry);
    Rec bad(5, "NoSuchClass");
    ZY_PD_product_definition_s d = pd_record("After", bad.get(), nullptr);
    EXPECT_EQ(3235001, ZY_PD_set_product_definition_data(def, &d));
    EXPECT_EQ("Before", SMSP_PD_of_tag(def)->pd_name);
    // The host refusing the class while the definition holds its attribute.
    Rec good(7, "PartIdentification");
    good.text("revision", "B");
    d = pd_record("After", good.get(), nullptr);
    HOST_TEST_fail_service("SMSP_ATT_create_attr_from_name", 3330002);
    EXPECT_EQ(3235025, ZY_PD_set_product_definition_data(def, &d));
    HOST_TEST_clear_faults();
    EXPECT_EQ(0, ZY_PD_set_product_definition_data(def, &d));
    ZY_PD_product_definition_s* back = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definition_data(def, &back));
    EXPECT_STREQ("After", back->name);
    EXPECT_EQ(0, back->num_geometry);
    EXPECT_EQ(7, back->attributes[0].type);
    EXPECT_STREQ("B", value_of(back->attributes[0], "revision")->string_value);
    ZY_PD_free_product_definition_data(&back);
}

TEST_F(PdTest, HostNativeDefinitionIsHiddenFromListsAndReads) {
    zy_tag_t native = SMSP_PD_create(part_, "Native", {}, {SMSP_ATT_create_native(part_, 5)});
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Seen", rec);
    zy_tag_t* defs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions(part_, &defs, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(def, defs[0]);
    ZY_free(defs);
    ZY_PD_product_definition_s* d = nullptr;
    EXPECT_EQ(3235008, ZY_PD_ask_product_definition_data(native, &d));
    EXPECT_EQ(nullptr, d);
    // Wrong classes: a definition read of an attribute, an attribute read of a definition.
    EXPECT_EQ(3235010, ZY_PD_ask_product_definition_data(first_attribute(def), &d));
    ZY_PD_attribute_s a;
    ZY_PD_init_attribute(&a);
    EXPECT_EQ(3235008, ZY_PD_ask_product_attribute_data(def, &a));
    EXPECT_EQ(nullptr, a.class_name);
    bool retained = true;
    EXPECT_EQ(3235010, ZY_PD_is_retained(first_attribute(def), &retained));
}

TEST_F(PdTest, AttributeOfAKindOutsideTheTableAndValueOutsideTheKinds) {
    tag_t legacy = SMSP_ATT_create_native(part_, 4);
    ZY_PD_attribute_s a;
    ZY_PD_init_attribute(&a);
    EXPECT_EQ(3235008, ZY_PD_ask_product_attribute_data(legacy, &a));
    EXPECT_STREQ("", a.text_1);  // what was copied stays for the free
    ZY_PD_free_product_attribute_data(&a);
    EXPECT_EQ(3235008, ZY_PD_modify_product_attribute(legacy, &a));

    tag_t att = SMSP_ATT_create_native(part_, 2);
    HOST_TEST_smsp_add_value(att, "odd", 7);
    EXPECT_EQ(3235009, ZY_PD_ask_product_attribute_data(att, &a));
    ASSERT_EQ(3, a.num_values);
    EXPECT_STREQ("integer", a.values[0].title);
    EXPECT_STREQ("real", a.values[1].title);
    ZY_PD_free_product_attribute_data(&a);
}

TEST_F(PdTest, AllowableGeometryIsTheAndOfTheMasks) {
    Rec gear(19, "SpurGear");
    zy_tag_t def = create("Gear", gear);
    char** names = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_definition_allowable_geometry(def, &n, &names));
    ASSERT_EQ(4, n);
    EXPECT_STREQ("Solid Body", names[0]);
    EXPECT_STREQ("Edge", names[3]);
    ZY_free_string_array(n, names);
    SMSP_PD_add_attribute(def, SMSP_ATT_create_native(part_, 13));  // faces and points
    ASSERT_EQ(0, ZY_PD_ask_definition_allowable_geometry(def, &n, &names));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("Face", names[0]);
    ZY_free_string_array(n, names);
    // Two attributes: no longer knowledge-based, hidden from reads.
    ZY_PD_product_definition_s* d = nullptr;
    EXPECT_EQ(3235008, ZY_PD_ask_product_definition_data(def, &d));
    zy_tag_t empty = SMSP_PD_create(part_, "Empty", {}, {});
    names = reinterpret_cast<char**>(&n);
    ASSERT_EQ(0, ZY_PD_ask_definition_allowable_geometry(empty, &n, &names));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, names);
}

// In the interactive session, so that the interface opens again after the
// report that the closing ZY_terminate writes.
class PdRetiring : public PdTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        PdTest::SetUp();
    }
};

TEST_F(PdRetiring, AliasesGiveEqualRecordsAndOnlyTheyCountAsRetiring) {
    Rec rec(5, "CompanyData");
    rec.text("company name", "Acme");
    zy_tag_t def = create("Alias", rec);
    tag_t att = first_attribute(def);
    ZY_set_retiring_flag(2);
    ZY_PD_attribute_s a, b;
    ZY_PD_init_attribute(&a);
    ZY_PD_init_attribute(&b);
    ASSERT_EQ(0, ZY_PD_ask_product_attribute_data(att, &a));
    ASSERT_EQ(0, ZY_PD_ask_product_attribue_data(att, &b));
    EXPECT_EQ(a.type, b.type);
    EXPECT_STREQ(a.class_name, b.class_name);
    ASSERT_EQ(a.num_values, b.num_values);
    for (int i = 0; i < a.num_values; ++i) {
        EXPECT_STREQ(a.values[i].title, b.values[i].title);
        EXPECT_STREQ(a.values[i].string_value, b.values[i].string_value);
    }
    EXPECT_EQ(a.num_text_values, b.num_text_values);
    ZY_PD_free_product_attribute_data(&a);
    ZY_PD_free_product_attribute_data(&b);
    ZY_PD_attribute_2_s c;
    std::memset(&c, 0, sizeof c);
    ASSERT_EQ(0, ZY_PD_ask_product_attribue_data_2(att, &c));
    ASSERT_EQ(1, c.num_text_values);
    EXPECT_STREQ("company address", c.text_values[0].title);
    EXPECT_EQ(0, c.text_values[0].text->num_lines);
    EXPECT_EQ(0, ZY_PD_free_product_attribute_data_2(&c));
    zy_tag_t* atts = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_product_attribues(def, &atts, &n));
    ZY_free(atts);

    ZY_PART_close_all();
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    std::string err = ::testing::internal::GetCapturedStderr();
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, err.find("ZY_PD_ask_product_attribue_data was called 1 times"));
    EXPECT_NE(std::string::npos, err.find("ZY_PD_ask_product_attribue_data_2 was called 1 times"));
    EXPECT_NE(std::string::npos, err.find("ZY_PD_ask_product_attribues was called 1 times"));
    EXPECT_EQ(std::string::npos, err.find("ZY_PD_ask_product_attribute_data"));
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(PdRetiring, TotalModeCountsEachAliasCall) {
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Alias", rec);
    ZY_set_retiring_flag(1);
    ZY_PD_attribute_value_s v;
    ZY_PD_init_attribute_value(&v);
    v.type = 0;
    tag_t value = SMSP_ATT_find_value(first_attribute(def), "company name");
    ASSERT_EQ(0, ZY_PD_ask_product_attribue_value_data(value, &v));
    ZY_PD_free_product_attribute_value_data(&v);
    ASSERT_EQ(0, ZY_PD_ask_product_attribute_value_data(value, &v));
    ZY_PD_free_product_attribute_value_data(&v);
    ZY_PART_close_all();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("There were 1 functions called"));
    ASSERT_EQ(0, ZY_initialize());
}

// --- Modifiers -------------------------------------------------------------------------

class PdModifiers : public PdTest {
protected:
    void SetUp() override {
        PdTest::SetUp();
        std::ofstream(classes_.file("Approval.dfa")) << "class Approval extends BusinessModifier {\n"
                                                        "    integer type = 3 * 4;\n}\n";
        std::ofstream(classes_.file("Plain.dfa")) << "class Plain { integer type = 1; }\n";
        std::ofstream(classes_.file("Bolted.dfa")) << "class Bolted extends CompanyData { }\n";
        std::string dir = classes_.path();
        char* dirs[1] = {const_cast<char*>(dir.c_str())};
        ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
    }
    zytest::TempDir classes_{"zy_pd_classes"};
};

TEST_F(PdModifiers, AddListSetAndType) {
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("With modifier", rec);
    zy_tag_t att = first_attribute(def);
    zy_tag_t* mods = reinterpret_cast<zy_tag_t*>(&rec);
    int n = 5;
    ASSERT_EQ(0, ZY_PD_ask_business_process_modifiers(att, &mods, &n));
    EXPECT_EQ(nullptr, mods);
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, ZY_PD_add_business_process_modifier(att, "Approval"));
    EXPECT_EQ(3330000, ZY_PD_add_business_process_modifier(att, "Approval"));
    EXPECT_EQ(3330002, ZY_PD_add_business_process_modifier(att, "Plain"));
    EXPECT_EQ(3330002, ZY_PD_add_business_process_modifier(att, "BusinessModifier"));
    EXPECT_EQ(3330002, ZY_PD_add_business_process_modifier(att, "Missing"));
    EXPECT_EQ(3235025, ZY_PD_add_business_process_modifier(def, "Approval"));
    ASSERT_EQ(0, ZY_PD_ask_business_process_modifiers(att, &mods, &n));
    ASSERT_EQ(1, n);
    zy_tag_t mod = mods[0];
    ZY_free(mods);
    int type = 0;
    EXPECT_EQ(0, ZY_PD_ask_business_process_modifier_type(mod, &type));
    EXPECT_EQ(12, type);
    EXPECT_EQ(3330003, ZY_PD_ask_business_process_modifier_type(att, &type));

    EXPECT_EQ(0, ZY_PD_set_business_process_modifier_data(mod, "Checked", "by QA"));
    EXPECT_EQ(3330004, ZY_PD_set_business_process_modifier_data(mod, "", "changed"));
    EXPECT_EQ(3330004, ZY_PD_set_business_process_modifier_data(mod, "a name far longer than thirty bytes", "x"));
    ZY_PD_business_modifier_s data{const_cast<char*>("stale"), nullptr};
    ASSERT_EQ(0, ZY_PD_ask_business_process_modifier_data(mod, &data));
    EXPECT_STREQ("Checked", data.name);
    EXPECT_STREQ("by QA", data.text);
    ZY_PD_free_business_modifier_data(&data);
    EXPECT_EQ(3330003, ZY_PD_ask_business_process_modifier_data(att, &data));

    // The attribute read carries its modifiers.
    ZY_PD_attribute_s a = read_first(def);
    ASSERT_EQ(1, a.num_business_modifiers);
    EXPECT_STREQ("Checked", a.business_modifiers[0].name);
    ZY_PD_free_product_attribute_data(&a);
}

TEST_F(PdModifiers, ClassFilesExtendAttributeKinds) {
    std::vector<std::string> all = SMSP_ATT_ask_product_attributes(0);
    EXPECT_EQ(23u, all.size());
    EXPECT_EQ("Bolted", all.back());
    std::vector<std::string> gears = SMSP_ATT_ask_product_attributes(9);
    EXPECT_EQ((std::vector<std::string>{"SpurGear", "HelicalGear"}), gears);
    EXPECT_EQ((std::vector<std::string>{"InvoluteSpline", "StraightSpline"}), SMSP_ATT_ask_product_attributes(10));
    EXPECT_TRUE(SMSP_ATT_ask_product_attributes(3).empty());
    Rec rec(5, "Bolted");
    rec.text("company name", "Bolt Co");
    zy_tag_t def = create("Extended", rec);
    ZY_PD_attribute_s a = read_first(def);
    EXPECT_EQ(5, a.type);
    EXPECT_STREQ("Bolted", a.class_name);
    EXPECT_STREQ("Bolt Co", value_of(a, "company name")->string_value);
    ZY_PD_free_product_attribute_data(&a);
}

TEST_F(PdModifiers, SaveAndReopenKeepEverything) {
    zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> geometry = {body};
    Rec rec(5, "CompanyData");
    rec.text("company name", "Acme").text("division / site", "North");
    const char* lines[2] = {"1 Main St", "Springfield"};
    ZY_PD_attribute_text_s address{const_cast<char*>("Company Address"), 2, const_cast<char**>(lines)};
    rec.texts.push_back(address);
    zy_tag_t def = create("Kept", rec, &geometry);
    ASSERT_EQ(0, ZY_PD_add_business_process_modifier(first_attribute(def), "Approval"));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t* defs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions(part_, &defs, &n));
    ASSERT_EQ(1, n);
    ZY_PD_product_definition_s* d = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definition_data(defs[0], &d));
    EXPECT_STREQ("Kept", d->name);
    ASSERT_EQ(1, d->num_geometry);
    EXPECT_EQ(70, RM_ask_entity_type(d->geometry[0]));
    const ZY_PD_attribute_s& a = d->attributes[0];
    EXPECT_STREQ("Acme", value_of(a, "company name")->string_value);
    EXPECT_STREQ("North", value_of(a, "division / site")->string_value);
    ASSERT_EQ(1, a.num_text_values);
    ASSERT_EQ(2, a.text_values[0].num_lines);
    EXPECT_STREQ("Springfield", a.text_values[0].lines[1]);
    ASSERT_EQ(1, a.num_business_modifiers);
    EXPECT_STREQ("Approval", a.business_modifiers[0].name);
    ZY_PD_free_product_definition_data(&d);
    zy_tag_t* mods = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_business_process_modifiers(first_attribute(defs[0]), &mods, &n));
    int type = 0;
    EXPECT_EQ(0, ZY_PD_ask_business_process_modifier_type(mods[0], &type));
    EXPECT_EQ(12, type);
    ZY_free(mods);
    ZY_free(defs);
}

// --- Geometry ------------------------------------------------------------------------------

TEST_F(PdTest, FaceFoundAgainAfterSaveReopenAndAnUnrelatedUpdate) {
    zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> fs = faces(body);
    ASSERT_FALSE(fs.empty());
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(fs[2], box));
    std::vector<zy_tag_t> geometry = {fs[2]};
    Rec rec(14, "CoordinateNote");
    zy_tag_t def = create("On a face", rec, &geometry);
    ASSERT_NE(NULL_TAG, reopen());
    block("1", "1", "1", 50, 50, 50);  // an unrelated body
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t* defs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions(part_, &defs, &n));
    ASSERT_EQ(1, n);
    def = defs[0];
    ZY_free(defs);
    ZY_PD_product_definition_s* d = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definition_data(def, &d));
    ASSERT_EQ(1, d->num_geometry);
    double again[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(d->geometry[0], again));
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], again[i], 1e-9);
    EXPECT_FALSE(d->retained);
    zy_tag_t face = d->geometry[0];
    ZY_PD_free_product_definition_data(&d);
    zy_tag_t* found = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions_of_geometry(&face, 1, &found, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(def, found[0]);
    ZY_free(found);
}

TEST_F(PdTest, DeletingCoveredGeometryRetainsTheDefinition) {
    zy_tag_t body = body_of(block("10", "20", "30"));
    zy_tag_t other = body_of(block("1", "1", "1", 40, 0, 0));
    std::vector<zy_tag_t> geometry = {body, other};
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Retained", rec, &geometry);
    bool retained = true;
    ASSERT_EQ(0, ZY_PD_is_retained(def, &retained));
    EXPECT_FALSE(retained);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    OM_delete_object(other);
    ASSERT_EQ(0, ZY_PD_is_retained(def, &retained));
    EXPECT_TRUE(retained);
    ZY_PD_product_definition_s* d = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definition_data(def, &d));
    EXPECT_TRUE(d->retained);
    EXPECT_EQ(1, d->num_geometry);
    ZY_PD_free_product_definition_data(&d);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_PD_is_retained(def, &retained));
    EXPECT_FALSE(retained);
    ZY_UNDO_delete_mark(mark, nullptr);
}

TEST_F(PdTest, UndoTakesACreationBack) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    Rec rec(5, "CompanyData");
    rec.text("company name", "Gone");
    zy_tag_t def = create("Undone", rec);
    ASSERT_NE(NULL_TAG, def);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    zy_tag_t* defs = nullptr;
    int n = 1;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions(part_, &defs, &n));
    EXPECT_EQ(0, n);
    ZY_free(defs);
    ZY_UNDO_delete_mark(mark, nullptr);
}

TEST_F(PdTest, InitialisersAndFreesRefuseNullRecords) {
    EXPECT_EQ(1105004, ZY_PD_init_product_definition(nullptr));
    EXPECT_EQ(1105004, ZY_PD_init_attribute(nullptr));
    EXPECT_EQ(1105004, ZY_PD_init_attribute_value(nullptr));
    EXPECT_EQ(1105004, ZY_PD_init_business_modifier(nullptr));
    ZY_PD_product_definition_s* none = nullptr;
    EXPECT_EQ(0, ZY_PD_free_product_definition_data(&none));
    ZY_PD_product_definition_s stack_record;
    ZY_PD_init_product_definition(&stack_record);
    ZY_PD_product_definition_s* foreign = &stack_record;
    EXPECT_NE(0, ZY_PD_free_product_definition_data(&foreign));
}

// --- Instances -----------------------------------------------------------------------------

TEST_F(PdTest, InstanceWithLeadersTiedToItAndOneUpdate) {
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Placed", rec);
    ZY_PD_instance_s inst;
    ASSERT_EQ(0, ZY_PD_init_instance(&inst));
    EXPECT_EQ(1, inst.type);
    ZY_PD_leader_s leaders[2];
    for (ZY_PD_leader_s& l : leaders) {
        l.segment_point.reserved_1 = l.attach_point.reserved_2 = 99;
        l.segment_point.point[0] = 7;
        ASSERT_EQ(0, ZY_PD_init_leader(&l));
        EXPECT_EQ(0, l.segment_point.reserved_1);
        EXPECT_EQ(0, l.attach_point.reserved_2);
        EXPECT_EQ(0.0, l.segment_point.point[0]);
    }
    leaders[0].attach_point.point[0] = 10;
    leaders[0].segment_point.point[0] = 20;
    leaders[1].leader_setting = 3;
    inst.origin[2] = 5;
    inst.leaders = leaders;
    inst.num_leaders = 2;
    int updates = UPDATE_ask_update_count();
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_PD_create_instance(def, &inst, &made));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    std::vector<tag_t> held = SMSP_INST_ask_leaders(made);
    ASSERT_EQ(2u, held.size());
    for (tag_t l : held) {
        EXPECT_EQ(25, RM_ask_entity_type(l));
        ANN_ASSOC_object_s a;
        ANN_ASSOC_ask_data(l, 1, &a);
        EXPECT_EQ(made, a.object);
    }
    EXPECT_EQ(20, ANN_ask_leaders(held[0])[0].points[1][0]);
    EXPECT_EQ(5, SMSP_INST_of_tag(made)->origin[2]);

    zy_tag_t* list = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions_instances(def, &list, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(made, list[0]);
    ZY_free(list);
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_PD_ask_product_definition_from_instance(made, &found));
    EXPECT_EQ(def, found);
    EXPECT_EQ(3235012, ZY_PD_ask_product_definition_from_instance(def, &found));
    // Saved and reopened: the instance, its leaders and the ties.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t* defs = nullptr;
    ASSERT_EQ(0, ZY_PD_ask_product_definitions(part_, &defs, &n));
    ASSERT_EQ(1, n);
    ASSERT_EQ(0, ZY_PD_ask_product_definitions_instances(defs[0], &list, &n));
    ASSERT_EQ(1, n);
    held = SMSP_INST_ask_leaders(list[0]);
    ASSERT_EQ(2u, held.size());
    ANN_ASSOC_object_s a;
    ANN_ASSOC_ask_data(held[1], 1, &a);
    EXPECT_EQ(list[0], a.object);
    ZY_free(list);
    ZY_free(defs);
}

TEST_F(PdTest, InstanceTakesTheWorkOrientationAndNoLeadersStillUpdates) {
    double origin[3] = {0, 0, 0}, rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, matrix, &csys));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys));
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Turned", rec);
    ZY_PD_instance_s inst;
    ZY_PD_init_instance(&inst);
    int updates = UPDATE_ask_update_count();
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_PD_create_instance(def, &inst, &made));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    double m[9];
    SMSP_INST_ask_matrix(made, m);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(rows[i], m[i], 1e-12);
    EXPECT_TRUE(SMSP_INST_ask_leaders(made).empty());
}

TEST_F(PdTest, InstanceRefusalsLeaveNothing) {
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("Refused", rec);
    ZY_PD_instance_s inst;
    ZY_PD_init_instance(&inst);
    ZY_PD_leader_s leader;
    ZY_PD_init_leader(&leader);
    inst.leaders = &leader;
    inst.num_leaders = 1;
    size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t made = 77;
    inst.type = 2;
    EXPECT_EQ(3235011, ZY_PD_create_instance(def, &inst, &made));
    inst.type = 0;
    EXPECT_EQ(3235010, ZY_PD_create_instance(first_attribute(def), &inst, &made));
    EXPECT_EQ(77u, made);
    // A leader that fails takes the instance back with it.
    HOST_TEST_fail_service("LEADER_create", 3235012);
    EXPECT_EQ(3235012, ZY_PD_create_instance(def, &inst, &made));
    HOST_TEST_clear_faults();
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(&inst);
    int n = 4;
    EXPECT_EQ(3235010, ZY_PD_ask_product_definitions_instances(first_attribute(def), &list, &n));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(0, n);
    // An instance no definition holds: 0 and the output unchanged.
    zy_tag_t orphan = SMSP_PD_create_instance(SMSP_PD_create(part_, "Other", {}, {}), 1, inst.origin,
                                              std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    OM_note_modify(SMSP_PD_of_tag(SMSP_INST_of_tag(orphan)->definition));
    SMSP_PD_of_tag(SMSP_INST_of_tag(orphan)->definition)->instances.clear();
    zy_tag_t found = 55;
    EXPECT_EQ(0, ZY_PD_ask_product_definition_from_instance(orphan, &found));
    EXPECT_EQ(55u, found);
}

TEST_F(PdTest, InstanceOfAComponentYieldsThePrototypeDefinition) {
    Rec rec(5, "CompanyData");
    zy_tag_t def = create("In the leaf", rec);
    ZY_PD_instance_s inst;
    ZY_PD_init_instance(&inst);
    zy_tag_t placed = NULL_TAG;
    ASSERT_EQ(0, ZY_PD_create_instance(def, &inst, &placed));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, component = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    ZY_PART_load_status_s ls{};
    const double origin[3] = {5, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "LEAF", origin, csys, 1,
                                               &component, &ls));
    if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
    if (ls.statuses) ZY_free(ls.statuses);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top));
    std::vector<tag_t> listed = SMSP_PD_ask_product_definitions(top, 50);
    ASSERT_EQ(1u, listed.size());
    EXPECT_NE(def, listed[0]);  // the occurrence
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_PD_ask_product_definition_from_instance(placed, &found));
    EXPECT_EQ(def, found);
    ZY_PART_close_all();
    HOST_TEST_reset_assemblies();
}

}  // namespace zyt_pd_test
