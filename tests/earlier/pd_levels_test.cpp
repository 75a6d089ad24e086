// Product attributes at the earlier levels: only the misspelled reads, no
// second forms, and the older symbol and coordinate-note setters.
#include <cstring>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_pd.h"

namespace zyt_pd_levels_test {

TEST(PdLevelExports, OnlyTheMisspelledReadsAndNoSecondForms) {
    for (const char* name : {"ZY_PD_ask_product_attribues", "ZY_PD_ask_product_attribue_data",
                             "ZY_PD_ask_product_attribue_value_data", "ZY_PD_free_product_attribute_data",
                             "ZY_PD_create_product_definition", "ZY_PD_create_instance", "ZY_DBC_MLD_create"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_PD_ask_product_attributes", "ZY_PD_ask_product_attribute_data",
                             "ZY_PD_ask_product_attribute_value_data", "ZY_PD_ask_product_attribute_data_2",
                             "ZY_PD_ask_product_attribue_data_2", "ZY_PD_free_product_attribute_data_2"})
        EXPECT_FALSE(level_exports(name)) << name;
}

class PdLevels : public NewPartTest {
protected:
    // The one attribute of a new definition of `cls` with one text value.
    zy_tag_t attribute(int type, const char* cls, const char* title, const char* text) {
        ZY_PD_attribute_value_s v;
        std::memset(&v, 0, sizeof v);
        v.type = 2;
        v.title = const_cast<char*>(title);
        v.string_value = const_cast<char*>(text);
        ZY_PD_attribute_s a;
        std::memset(&a, 0, sizeof a);
        a.type = type;
        a.class_name = const_cast<char*>(cls);
        a.values = &v;
        a.num_values = 1;
        ZY_PD_product_definition_s d;
        std::memset(&d, 0, sizeof d);
        d.name = const_cast<char*>("Older");
        d.attributes = &a;
        d.num_attributes = 1;
        zy_tag_t def = NULL_TAG, *atts = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_PD_create_product_definition(&d, &def));
        EXPECT_EQ(0, ZY_PD_ask_product_attribues(def, &atts, &n));
        zy_tag_t att = n == 1 ? atts[0] : NULL_TAG;
        ZY_free(atts);
        return att;
    }
    // The text of the value of that title.
    std::string text_of(zy_tag_t att, const char* title) {
        ZY_PD_attribute_s a;
        std::memset(&a, 0, sizeof a);
        EXPECT_EQ(0, ZY_PD_ask_product_attribue_data(att, &a));
        std::string out = "<none>";
        for (int i = 0; i < a.num_values; ++i)
            if (std::strcmp(a.values[i].title, title) == 0) out = a.values[i].string_value;
        ZY_PD_free_product_attribute_data(&a);
        return out;
    }
};

TEST_F(PdLevels, SymbolSetterKnowsFourStandards) {
    EXPECT_EQ("ISO", text_of(attribute(9, "Symbol", "standard", "ISO"), "standard"));
    EXPECT_EQ("ANSI", text_of(attribute(9, "Symbol", "standard", "ISO 2002"), "standard"));
}

TEST_F(PdLevels, NoCoordinateNoteTitles) {
    EXPECT_EQ("", text_of(attribute(14, "CoordinateNote", "prefix x", "X="), "prefix x"));
    EXPECT_EQ("", text_of(attribute(14, "CoordinateNote", "revision", "C"), "prefix x"));
    EXPECT_EQ("C", text_of(attribute(14, "CoordinateNote", "revision", "C"), "revision"));
}

}  // namespace zyt_pd_levels_test
