// Spreadsheets of the work part: XESS text kept byte for byte, workbook
// round trips, the family sheet, and the files that are refused (wrong
// text, NUL bytes, OLE2 files, zip bombs, truncated and foreign workbooks).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/xs/xs.h"
#include "part_fixture.h"
#include "zy_fam.h"
#include "zy_obj.h"
#include "zy_xs.h"

namespace zyt_xs_test {

namespace {

std::string slurp(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void spill(const std::string& f, const std::string& bytes) {
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
}

XS_cell num(int r, int c, double v) {
    XS_cell x;
    x.row = r;
    x.column = c;
    x.is_number = true;
    x.number = v;
    return x;
}
XS_cell txt(int r, int c, const std::string& v) {
    XS_cell x;
    x.row = r;
    x.column = c;
    x.text = v;
    return x;
}

class XsTest : public NewPartTest {
protected:
    int spreadsheets() {
        int n = 0;
        for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part_, 213, &t) == 0 && t != NULL_TAG;) ++n;
        return n;
    }
    std::string text_file(const std::string& name, const std::string& bytes) {
        spill(path(name), bytes);
        return path(name);
    }
    static std::string xess() {
        static const char t[] = "ABCX 1 2 3\n\"cell\"\t=A1*2\n\xc3\xa9\r\n";
        return std::string(t, sizeof t - 1);
    }
};

TEST_F(XsTest, TextKeptExactly) {
    std::string in = text_file("in.xs", xess());
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("DEFAULT_SHEET", in.c_str()));
    EXPECT_EQ(1, spreadsheets());
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 213, &s));
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s, &type, &subtype));
    EXPECT_EQ(0, subtype);
    std::string out = path("out.xs");
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", out.c_str()));
    EXPECT_EQ(xess(), slurp(out));
    // Kept with the part.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", out.c_str()));
    EXPECT_EQ(xess(), slurp(out));
    // Short texts are not checked; an empty file is an empty text.
    for (std::string t : {std::string("ab"), std::string()}) {
        ASSERT_EQ(0, ZY_XS_store_spreadsheet("MODELING_SHEET", text_file("short.xs", t).c_str()));
        ASSERT_EQ(0, ZY_XS_extract_spreadsheet("MODELING_SHEET", out.c_str()));
        EXPECT_EQ(t, slurp(out));
    }
}

TEST_F(XsTest, WorkbookRoundTrip) {
    XS_workbook book = {{"Sizes", {txt(0, 0, "name"), txt(0, 1, "d"), txt(1, 0, "M6"), num(1, 1, 6.5)}},
                        {"Notes", {txt(2, 27, "far \xc3\xa9 <&>"), num(40, 3, -1e-9)}}};
    std::string in = path("in.xlsx");
    ASSERT_EQ(0, XS_write_workbook_file(in, book));
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("MODELING_SHEET", in.c_str()));
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 213, &s));
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s, &type, &subtype));
    EXPECT_EQ(1, subtype);
    ASSERT_NE(NULL_TAG, reopen());
    std::string out = path("out.xlsx");
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("MODELING_SHEET", out.c_str()));
    XS_workbook back;
    ASSERT_EQ(0, XS_read_workbook_file(out, &back));
    EXPECT_EQ(book, back);
}

TEST_F(XsTest, FamilySheetHoldsTheTable) {
    EXPECT_EQ(1105004, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", path("f.xlsx").c_str())) << "no family";
    zy_tag_t attrs[2];
    const char* names[2] = {"SIZE", "LENGTH"};
    for (int i = 0; i < 2; ++i) {
        ZY_FAM_attribute_data_s d{0, const_cast<char*>(names[i]), const_cast<char*>("")};
        ASSERT_EQ(0, ZY_FAM_create_attribute(&d, &attrs[i]));
    }
    ZY_FAM_family_data_s d{const_cast<char*>("bolts"), 2, 0, attrs, 0};
    zy_tag_t family = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_family(&d, &family));
    for (std::vector<const char*> row : {std::vector<const char*>{"M6", "20"}, {"M8", "25.5"}}) {
        ZY_FAM_member_data_s m{2, const_cast<char**>(row.data())};
        int r = -1;
        ASSERT_EQ(0, ZY_FAM_add_member(family, &m, &r));
    }
    std::string out = path("f.xlsx");
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", out.c_str()));
    XS_workbook back;
    ASSERT_EQ(0, XS_read_workbook_file(out, &back));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ("bolts", back[0].name);
    EXPECT_EQ((std::vector<XS_cell>{txt(0, 0, "SIZE"), txt(0, 1, "LENGTH"), txt(1, 0, "M6"), num(1, 1, 20),
                                    txt(2, 0, "M8"), num(2, 1, 25.5)}),
              back[0].cells);
    // Made afresh at each call: a new row shows.
    std::vector<const char*> row{"M10", "30"};
    ZY_FAM_member_data_s m{2, const_cast<char**>(row.data())};
    int r = -1;
    ASSERT_EQ(0, ZY_FAM_add_member(family, &m, &r));
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", out.c_str()));
    ASSERT_EQ(0, XS_read_workbook_file(out, &back));
    EXPECT_EQ(8u, back[0].cells.size());
    EXPECT_EQ(0, spreadsheets()) << "the family sheet is no object of the part";
}

TEST_F(XsTest, RefusedFilesChangeNothing) {
    std::string good = text_file("good.xs", xess());
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("DEFAULT_SHEET", good.c_str()));
    const std::string wb = "<workbook><sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>";
    const std::string rels = "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/s.xml\"/></Relationships>";
    const std::string sheet = "<worksheet><sheetData><row><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>";
    auto zip = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& m) {
        EXPECT_TRUE(HOST_TEST_write_zip(path(name).c_str(), m));
        return path(name);
    };
    std::string ok_zip = zip("ok.xlsx", {{"xl/workbook.xml", wb}, {"xl/_rels/workbook.xml.rels", rels},
                                         {"xl/worksheets/s.xml", sheet}});
    XS_workbook probe;
    ASSERT_EQ(0, XS_read_workbook_file(ok_zip, &probe)) << "the hand-made workbook itself reads";
    std::string many_cells = "<worksheet><sheetData><row>";
    for (int i = 0; i < 1000001; ++i) many_cells += "<c r=\"A1\"><v>1</v></c>";
    many_cells += "</row></sheetData></worksheet>";
    std::string full = slurp(ok_zip);
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"fourth byte not X", text_file("bad.xs", "ABCD rest")},
        {"a NUL byte", text_file("nul.xs", std::string("ABCX a\0b", 8))},
        {"missing", path("none.xs")},
        {"OLE2 storage", text_file("old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'))},
        {"OLE2 storage under a text name", text_file("old.xs", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))},
        {"zip bomb", zip("bomb.xlsx", {{"xl/workbook.xml", std::string(40u << 20, ' ') + wb},
                                       {"xl/_rels/workbook.xml.rels", rels},
                                       {"xl/worksheets/s.xml", sheet}})},
        {"too many cells", zip("cells.xlsx", {{"xl/workbook.xml", wb},
                                              {"xl/_rels/workbook.xml.rels", rels},
                                              {"xl/worksheets/s.xml", many_cells}})},
        {"truncated", text_file("cut.xlsx", full.substr(0, full.size() / 2))},
        {"foreign zip", zip("foreign.xlsx", {{"word/document.xml", "<document/>"}})},
        {"not a zip", text_file("text.xlsx", "ABCX plain text")},
        {"escaping target", zip("up.xlsx", {{"xl/workbook.xml", wb},
                                            {"xl/_rels/workbook.xml.rels",
                                             "<Relationships><Relationship Id=\"r1\" Target=\"../../etc/passwd\"/>"
                                             "</Relationships>"}})},
        {"bad cell reference", zip("ref.xlsx", {{"xl/workbook.xml", wb},
                                                {"xl/_rels/workbook.xml.rels", rels},
                                                {"xl/worksheets/s.xml",
                                                 "<worksheet><sheetData><row><c r=\"1A\"><v>1</v></c></row>"
                                                 "</sheetData></worksheet>"}})},
        {"a DTD", zip("dtd.xlsx", {{"xl/workbook.xml", "<!DOCTYPE workbook [<!ENTITY e \"x\">]>" + wb},
                                   {"xl/_rels/workbook.xml.rels", rels},
                                   {"xl/worksheets/s.xml", sheet}})},
    };
    std::string out = path("out.xs");
    for (const Case& c : cases) {
        for (const char* name : {"DEFAULT_SHEET", "MODELING_SHEET"})
            EXPECT_EQ(1105005, ZY_XS_store_spreadsheet(name, c.file.c_str())) << c.what;
        EXPECT_EQ(1, spreadsheets()) << c.what;
        ASSERT_EQ(0, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", out.c_str()));
        EXPECT_EQ(xess(), slurp(out)) << c.what;
    }
}

TEST_F(XsTest, Arguments) {
    std::string f = text_file("a.xs", xess());
    struct Case {
        const char* sheet;
        const char* file;
        int store, extract;
    } cases[] = {
        {nullptr, f.c_str(), 1105004, 1105004},     {"", f.c_str(), 1105004, 1105004},
        {"OTHER", f.c_str(), 1105004, 1105004},     {"default_sheet", f.c_str(), 1105004, 1105004},
        {"DEFAULT_SHEET", nullptr, 1105005, 1105005}, {"DEFAULT_SHEET", "", 1105005, 1105005},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.store, ZY_XS_store_spreadsheet(c.sheet, c.file)) << (c.sheet ? c.sheet : "null");
        EXPECT_EQ(c.extract, ZY_XS_extract_spreadsheet(c.sheet, c.file)) << (c.sheet ? c.sheet : "null");
    }
    EXPECT_EQ(0, spreadsheets());
    // A file that cannot be written: 1105005, the old file whole.
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("DEFAULT_SHEET", f.c_str()));
    EXPECT_EQ(1105005, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", path("no/such/dir/x.xs").c_str()));
    EXPECT_EQ(1105005, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", path("").c_str()));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105012, ZY_XS_store_spreadsheet("DEFAULT_SHEET", f.c_str()));
    EXPECT_EQ(1105012, ZY_XS_extract_spreadsheet("DEFAULT_SHEET", f.c_str()));
}

}  // namespace
}  // namespace zyt_xs_test
