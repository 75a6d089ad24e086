// Spreadsheets of the work part: XESS text kept byte for byte, workbook
// round trips, the family sheet, and the files that are refused (wrong
// text, NUL bytes, OLE2 files, zip bombs, truncated and foreign workbooks).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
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
    auto with_cell = [&](const std::string& name, const std::string& cell) {
        return zip(name, {{"xl/workbook.xml", wb},
                          {"xl/_rels/workbook.xml.rels", rels},
                          {"xl/worksheets/s.xml", "<worksheet><sheetData><row>" + cell + "</row></sheetData></worksheet>"}});
    };
    // Files that are no regular files would block the reader.
    EXPECT_EQ(0, ::mkfifo(path("pipe.xs").c_str(), 0600));
    EXPECT_EQ(0, ::mkfifo(path("pipe.xlsx").c_str(), 0600));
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
        {"bad row reference", zip("rowref.xlsx", {{"xl/workbook.xml", wb},
                                                  {"xl/_rels/workbook.xml.rels", rels},
                                                  {"xl/worksheets/s.xml",
                                                   "<worksheet><sheetData><row r=\"0x1\"><c><v>1</v></c></row>"
                                                   "</sheetData></worksheet>"}})},
        {"a DTD", zip("dtd.xlsx", {{"xl/workbook.xml", "<!DOCTYPE workbook [<!ENTITY e \"x\">]>" + wb},
                                   {"xl/_rels/workbook.xml.rels", rels},
                                   {"xl/worksheets/s.xml", sheet}})},
        {"a FIFO", path("pipe.xs")},
        {"a FIFO under a workbook's name", path("pipe.xlsx")},
        {"text that is not UTF-8", with_cell("utf8.xlsx", "<c r=\"A1\" t=\"inlineStr\"><is><t>D\xD8" "8</t></is></c>")},
        {"a hexadecimal number", with_cell("hex.xlsx", "<c r=\"A1\"><v>0x10</v></c>")},
        {"a number with text after it", with_cell("tail.xlsx", "<c r=\"A1\"><v>12abc</v></c>")},
        {"an infinite number", with_cell("inf.xlsx", "<c r=\"A1\"><v>1e999</v></c>")},
        {"not a number", with_cell("nan.xlsx", "<c r=\"A1\"><v>nan</v></c>")},
        {"a string index with text after it", with_cell("index.xlsx", "<c r=\"A1\" t=\"s\"><v>0x</v></c>")},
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

// A shared-string index is compared with the table while it is still the
// number read: an index far past any integer type, negative, fractional,
// not a number or one past the end is refused before it is converted (the
// sanitizer build halts on a conversion out of range), and index 0 reads.
TEST_F(XsTest, SharedStringIndexCheckedBeforeItIsConverted) {
    const std::string wb = "<workbook><sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>";
    const std::string rels = "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/s.xml\"/></Relationships>";
    const std::string sst = "<sst><si><t>zero</t></si><si><t>one</t></si></sst>";
    auto book = [&](const std::string& name, const std::string& index) {
        EXPECT_TRUE(HOST_TEST_write_zip(
            path(name).c_str(),
            {{"xl/workbook.xml", wb},
             {"xl/_rels/workbook.xml.rels", rels},
             {"xl/sharedStrings.xml", sst},
             {"xl/worksheets/s.xml",
              "<worksheet><sheetData><row><c r=\"A1\" t=\"s\"><v>" + index + "</v></c></row></sheetData></worksheet>"}}));
        return path(name);
    };
    for (const char* index : {"1e20", "18446744073709551616", "1e300", "-1", "-0.5", "1.5", "nan", "inf", "2"}) {
        EXPECT_EQ(1105005, ZY_XS_store_spreadsheet("DEFAULT_SHEET", book("bad.xlsx", index).c_str())) << index;
        EXPECT_EQ(0, spreadsheets()) << index;
    }
    for (const char* index : {"0", "1"}) {
        XS_workbook back;
        ASSERT_EQ(0, XS_read_workbook_file(book("good.xlsx", index), &back)) << index;
        ASSERT_EQ(1u, back.size());
        EXPECT_EQ(std::vector<XS_cell>{txt(0, 0, index[0] == '0' ? "zero" : "one")}, back[0].cells);
    }
    EXPECT_EQ(0, ZY_XS_store_spreadsheet("DEFAULT_SHEET", book("good.xlsx", "0").c_str()));
    EXPECT_EQ(1, spreadsheets());
}

// A sheet never replaces a part file: the work part's own, another part,
// a template, a link to a part, or a part file's name that is free; and a
// workbook goes only to a workbook's name.  Nothing is written.
TEST_F(XsTest, ExtractNeverReplacesAPartFile) {
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("DEFAULT_SHEET", text_file("in.xs", xess()).c_str()));
    XS_workbook book = {{"S", {txt(0, 0, "a"), num(0, 1, 1)}}};
    ASSERT_EQ(0, XS_write_workbook_file(path("in.xlsx"), book));
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("MODELING_SHEET", path("in.xlsx").c_str()));
    zy_tag_t attr = NULL_TAG, family = NULL_TAG;
    ZY_FAM_attribute_data_s a{0, const_cast<char*>("SIZE"), const_cast<char*>("")};
    ASSERT_EQ(0, ZY_FAM_create_attribute(&a, &attr));
    ZY_FAM_family_data_s d{const_cast<char*>("bolts"), 1, 0, &attr, 0};
    ASSERT_EQ(0, ZY_FAM_create_family(&d, &family));
    ASSERT_EQ(0, ZY_PART_save());
    const std::string own = path("part.prt");
    const std::string bytes = slurp(own);
    spill(path("other.prt"), bytes);
    spill(path("t.tpl"), bytes);
    ASSERT_EQ(0, ::symlink(own.c_str(), path("link.xlsx").c_str()));
    ASSERT_EQ(0, ::symlink(own.c_str(), path("link.xs").c_str()));
    for (const char* name : {"part.prt", "other.prt", "t.tpl", "link.xlsx", "link.xs", "new.prt", "new.prtx"})
        for (const char* sheet : {"DEFAULT_SHEET", "MODELING_SHEET", "PART_FAMILY_SHEET"}) {
            SCOPED_TRACE(std::string(sheet) + " into " + name);
            EXPECT_EQ(1105005, ZY_XS_extract_spreadsheet(sheet, path(name).c_str()));
        }
    EXPECT_EQ(bytes, slurp(own));
    EXPECT_EQ(bytes, slurp(path("other.prt")));
    EXPECT_EQ(bytes, slurp(path("t.tpl")));
    EXPECT_NE(0, ::access(path("new.prt").c_str(), F_OK));
    // A workbook into a name that is no workbook's.
    EXPECT_EQ(1105005, ZY_XS_extract_spreadsheet("MODELING_SHEET", path("book.txt").c_str()));
    EXPECT_EQ(1105005, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", path("family.txt").c_str()));
    EXPECT_NE(0, ::access(path("book.txt").c_str(), F_OK));
    // The part opens as it was.
    EXPECT_NE(NULL_TAG, reopen());
}

// Family sheets are well-formed workbooks: a name of 31 characters with a
// two-byte one last is kept whole and a longer one cut at a character;
// numbers are decimals only (hexadecimal, "nan" and "007" stay text); a value that
// is not UTF-8 is refused, nothing written.  A stale temporary beside the
// target, left by a killed writer, goes.
TEST_F(XsTest, FamilySheetsAreWellFormedWorkbooks) {
    zy_tag_t attrs[2];
    const char* names[2] = {"SIZE", "CODE"};
    for (int i = 0; i < 2; ++i) {
        ZY_FAM_attribute_data_s d{0, const_cast<char*>(names[i]), const_cast<char*>("")};
        ASSERT_EQ(0, ZY_FAM_create_attribute(&d, &attrs[i]));
    }
    const std::string thirty(30, 'A');
    const std::string name = thirty + "\xC3\x9C";  // 31 characters, 32 bytes
    ZY_FAM_family_data_s d{const_cast<char*>(name.c_str()), 2, 0, attrs, 0};
    zy_tag_t family = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_family(&d, &family));
    for (std::vector<const char*> row : {std::vector<const char*>{"0x1A", "nan"}, {"007", "12abc"}}) {
        ZY_FAM_member_data_s m{2, const_cast<char**>(row.data())};
        int r = -1;
        ASSERT_EQ(0, ZY_FAM_add_member(family, &m, &r));
    }
    std::string out = path("f.xlsx");
    std::string stale = path(".f.xlsx.zy-new-ABCDEF");
    spill(stale, "left by a killed writer");
    struct timespec old[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, stale.c_str(), old, 0));
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", out.c_str()));
    EXPECT_NE(0, ::access(stale.c_str(), F_OK)) << "the stale temporary is removed";
    XS_workbook back;
    ASSERT_EQ(0, XS_read_workbook_file(out, &back));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(name, back[0].name);
    EXPECT_EQ((std::vector<XS_cell>{txt(0, 0, "SIZE"), txt(0, 1, "CODE"), txt(1, 0, "0x1A"), txt(1, 1, "nan"),
                                    txt(2, 0, "007"), txt(2, 1, "12abc")}),
              back[0].cells);
    // A longer name is cut at a character's boundary.
    XS_workbook longer = {{thirty + "A\xC3\x9C", {}}};
    ASSERT_EQ(0, XS_write_workbook_file(path("l.xlsx"), longer));
    ASSERT_EQ(0, XS_read_workbook_file(path("l.xlsx"), &back));
    EXPECT_EQ(thirty + "A", back[0].name);
    // Not UTF-8: refused where it enters the family, and by the writer,
    // nothing written.
    std::vector<const char*> row{"M8", "D\xD8" "8"};
    ZY_FAM_member_data_s m{2, const_cast<char**>(row.data())};
    int r = -1;
    EXPECT_EQ(1105005, ZY_FAM_add_member(family, &m, &r));
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", path("valid.xlsx").c_str()));
    XS_workbook bad = {{"S", {txt(0, 0, "D\xD8" "8")}}};
    EXPECT_EQ(1105005, XS_write_workbook_file(path("g.xlsx"), bad));
    EXPECT_NE(0, ::access(path("g.xlsx").c_str(), F_OK));
    // A stored number that is not finite is written as its text.
    XS_workbook inf = {{"S", {num(0, 0, HUGE_VAL), num(0, 1, -HUGE_VAL)}}};
    ASSERT_EQ(0, XS_write_workbook_file(path("inf.xlsx"), inf));
    ASSERT_EQ(0, XS_read_workbook_file(path("inf.xlsx"), &back));
    EXPECT_EQ((std::vector<XS_cell>{txt(0, 0, "inf"), txt(0, 1, "-inf")}), back[0].cells);
}

// A value of the family sheet is a number only when the number written
// shows the very text the family holds: part numbers with leading zeros
// or more digits than a double holds, trailing zeros, exponent forms a
// reader would rewrite and values that underflow stay text.  The sheet's
// own text shows each value whole.
TEST_F(XsTest, FamilySheetValuesKeepTheirText) {
    struct Case {
        const char* value;
        bool number;
        double is;
    } cases[] = {
        {"00123", false, 0},          {"12345678901234567890", false, 0}, {"9007199254740993", false, 0},
        {"0123.50", false, 0},        {"4.0E2", false, 0},                {"1e-400", false, 0},
        {"+5", false, 0},             {".5", false, 0},                   {"25.50", false, 0},
        {"-0.0", false, 0},           {"20", true, 20},                   {"25.5", true, 25.5},
        {"-3", true, -3},             {"0", true, 0},                     {"9007199254740992", true, 9007199254740992.0},
        {"0.001", true, 0.001},       {"1E+20", true, 1e20},              {"1.5E-07", true, 1.5e-7},
    };
    zy_tag_t attrs[1];
    ZY_FAM_attribute_data_s a{2, const_cast<char*>("DB_PART_NO"), const_cast<char*>("")};
    ASSERT_EQ(0, ZY_FAM_create_attribute(&a, &attrs[0]));
    ZY_FAM_family_data_s d{const_cast<char*>("parts"), 1, 0, attrs, 0};
    zy_tag_t family = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_family(&d, &family));
    for (const Case& c : cases) {
        const char* row[1] = {c.value};
        ZY_FAM_member_data_s m{1, const_cast<char**>(row)};
        int r = -1;
        ASSERT_EQ(0, ZY_FAM_add_member(family, &m, &r)) << c.value;
    }
    const std::string out = path("f.xlsx");
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", out.c_str()));
    XS_workbook back;
    ASSERT_EQ(0, XS_read_workbook_file(out, &back));
    ASSERT_EQ(1u, back.size());
    ASSERT_EQ(1 + sizeof cases / sizeof cases[0], back[0].cells.size());
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        const XS_cell& cell = back[0].cells[i + 1];
        EXPECT_EQ(c.number ? num(int(i) + 1, 0, c.is) : txt(int(i) + 1, 0, c.value), cell) << c.value;
        if (cell.is_number) {
            EXPECT_EQ(c.value, XS_number_text(cell.number)) << "the text the file holds";
        }
    }
}

// Cells of every type the format defines are read: a formula's last
// value, or an empty cell when its writer left none; booleans as 1 and 0;
// a date cell as its day number (1900 system, with its day 60, or 1904),
// other text of it as text; strings of formulas and errors as text.  A
// type the format does not define, or a boolean of another value, is
// refused.
TEST_F(XsTest, CellsOfEveryTypeRead) {
    const std::string rels = "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/s.xml\"/></Relationships>";
    auto book = [&](const std::string& name, const std::string& cell, bool date1904 = false) {
        const std::string wb = std::string("<workbook>") + (date1904 ? "<workbookPr date1904=\"1\"/>" : "") +
                               "<sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>";
        EXPECT_TRUE(HOST_TEST_write_zip(
            path(name).c_str(),
            {{"xl/workbook.xml", wb},
             {"xl/_rels/workbook.xml.rels", rels},
             {"xl/worksheets/s.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c>" + cell +
                                         "</row></sheetData></worksheet>"}}));
        return path(name);
    };
    struct Case {
        const char* cell;  // cell B1
        bool empty, number;
        double is;
        const char* text;
        bool date1904;
    } cases[] = {
        {"<c r=\"B1\"><f>A1*2</f><v>4</v></c>", false, true, 4, "", false},
        {"<c r=\"B1\"><f>A1*2</f><v></v></c>", true, false, 0, "", false},
        {"<c r=\"B1\"><f>A1*2</f></c>", true, false, 0, "", false},
        {"<c r=\"B1\" t=\"n\"><f>A1*2</f><v> </v></c>", true, false, 0, "", false},
        {"<c r=\"B1\" t=\"s\"/>", true, false, 0, "", false},
        {"<c r=\"B1\" t=\"n\"><v>2.5</v></c>", false, true, 2.5, "", false},
        {"<c r=\"B1\" t=\"b\"><v>1</v></c>", false, true, 1, "", false},
        {"<c r=\"B1\" t=\"b\"><v>0</v></c>", false, true, 0, "", false},
        {"<c r=\"B1\" t=\"d\"><v>2024-01-17T00:00:00</v></c>", false, true, 45308, "", false},
        {"<c r=\"B1\" t=\"d\"><v>2024-01-17</v></c>", false, true, 45308, "", false},
        {"<c r=\"B1\" t=\"d\"><v>2024-01-17T18:00:00.000Z</v></c>", false, true, 45308.75, "", false},
        {"<c r=\"B1\" t=\"d\"><v>2024-01-17T18:00:00+02:00</v></c>", false, true, 45308.75, "", false},
        {"<c r=\"B1\" t=\"d\"><v>1900-01-01</v></c>", false, true, 1, "", false},
        {"<c r=\"B1\" t=\"d\"><v>1900-02-28</v></c>", false, true, 59, "", false},
        {"<c r=\"B1\" t=\"d\"><v>1900-03-01</v></c>", false, true, 61, "", false},
        {"<c r=\"B1\" t=\"d\"><v>06:00</v></c>", false, true, 0.25, "", false},
        {"<c r=\"B1\" t=\"d\"><v>1904-01-02</v></c>", false, true, 1, "", true},
        {"<c r=\"B1\" t=\"d\"><v>1899-12-31</v></c>", false, false, 0, "1899-12-31", false},
        {"<c r=\"B1\" t=\"d\"><v>2023-02-29</v></c>", false, false, 0, "2023-02-29", false},
        {"<c r=\"B1\" t=\"d\"><v>next week</v></c>", false, false, 0, "next week", false},
        {"<c r=\"B1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>", false, false, 0, "ab", false},
        {"<c r=\"B1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>", false, false, 0, "#DIV/0!", false},
    };
    for (const Case& c : cases) {
        XS_workbook back;
        ASSERT_EQ(0, XS_read_workbook_file(book("in.xlsx", c.cell, c.date1904), &back)) << c.cell;
        ASSERT_EQ(1u, back.size());
        std::vector<XS_cell> want{num(0, 0, 2)};
        if (!c.empty) want.push_back(c.number ? num(0, 1, c.is) : txt(0, 1, c.text));
        EXPECT_EQ(want, back[0].cells) << c.cell;
    }
    for (const char* cell : {"<c r=\"B1\" t=\"b\"><v>2</v></c>", "<c r=\"B1\" t=\"x\"><v>1</v></c>"}) {
        EXPECT_EQ(1105005, ZY_XS_store_spreadsheet("MODELING_SHEET", book("bad.xlsx", cell).c_str())) << cell;
        EXPECT_EQ(0, spreadsheets()) << cell;
    }
    // References are optional: a row without one follows the row before
    // it, a cell the cell before it.
    ASSERT_TRUE(HOST_TEST_write_zip(
        path("norefs.xlsx").c_str(),
        {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels", rels},
         {"xl/worksheets/s.xml", "<worksheet><sheetData><row><c><v>1</v></c><c t=\"b\"><v>1</v></c>"
                                 "<c r=\"D1\"><v>3</v></c><c><v>4</v></c></row><row r=\"5\"><c><v>5</v></c></row>"
                                 "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData></worksheet>"}}));
    XS_workbook refs;
    ASSERT_EQ(0, XS_read_workbook_file(path("norefs.xlsx"), &refs));
    ASSERT_EQ(1u, refs.size());
    EXPECT_EQ((std::vector<XS_cell>{num(0, 0, 1), num(0, 1, 1), num(0, 3, 3), num(0, 4, 4), num(4, 0, 5),
                                    txt(5, 0, "x")}),
              refs[0].cells);
    // Stored and extracted: the formula's value without the formula.
    ASSERT_EQ(0, ZY_XS_store_spreadsheet("MODELING_SHEET", book("f.xlsx", cases[0].cell).c_str()));
    ASSERT_EQ(0, ZY_XS_extract_spreadsheet("MODELING_SHEET", path("out.xlsx").c_str()));
    XS_workbook back;
    ASSERT_EQ(0, XS_read_workbook_file(path("out.xlsx"), &back));
    EXPECT_EQ((std::vector<XS_cell>{num(0, 0, 2), num(0, 1, 4)}), back[0].cells);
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
