// Numbered routines over objects: line fonts by name and their definition
// files, the part-file reader, and the numbered attribute routines.  Runs
// against every level's library; the routines are found by their level's
// name (zyNNNN or zyNNNN_).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/assy/structure.h"
#include "host/attr/attr.h"
#include "host/defaults/defaults.h"
#include "host/disp/disp.h"
#include "legacy_routines.h"
#include "leaf_assembly_fixture.h"
#include "object_fixture.h"
#include "temp_dir.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_drf_hatch.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"
#include "zy_retiring.h"
#include "zy_undo.h"

namespace zyt_legacy_objects_test {

namespace {

// A fixed-length variable with guard bytes on both sides: what a routine
// writes outside its declared length shows up in the guards.
struct Fixed {
    static constexpr int kGuard = 8;
    std::vector<char> bytes;
    int length;
    explicit Fixed(int n, char fill = '#') : bytes(static_cast<size_t>(n + 2 * kGuard), '@'), length(n) {
        std::memset(data(), fill, static_cast<size_t>(n));
    }
    Fixed(const std::string& s, int n) : Fixed(n, ' ') { std::memcpy(data(), s.data(), std::min<size_t>(s.size(), n)); }
    char* data() { return bytes.data() + kGuard; }
    std::string text() const { return std::string(bytes.data() + kGuard, static_cast<size_t>(length)); }
    std::string trimmed() const {
        std::string t = text();
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
    bool guards_intact() const {
        for (int i = 0; i < kGuard; ++i)
            if (bytes[i] != '@' || bytes[bytes.size() - 1 - i] != '@') return false;
        return true;
    }
};

// Freed member by member: the earliest level has no free routine.
void release(ZY_PART_load_status_s* ls) {
    if (ls->file_names) ZY_free_string_array(ls->n_parts, ls->file_names);
    if (ls->statuses) ZY_free(ls->statuses);
}

const char* const kBuiltInNames[] = {"SOLID",  "DASHED",      "PHANTOM",      "CENTERLINE",
                                     "DOTTED", "LONG DASHED", "DOTTED DASHED"};

zy_tag_t make_line(double y) {
    ZY_CURVE_line_t l = {{0, y, 0}, {10, y, 0}};
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
    return t;
}

ZY_ATTR_value_t string_value(const char* s) {
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_string;
    v.value.string = const_cast<char*>(s);
    return v;
}

// A definition file of seven fonts named by `names`.
std::string definitions(const std::vector<std::string>& names, const std::string& font2 = "DASH 4\nGAP 2\n") {
    std::string text = "# test fonts\nLINEFONTS 1\n";
    for (size_t i = 0; i < names.size(); ++i) {
        text += "FONT " + std::to_string(i + 1) + " " + names[i] + "\n";
        text += i == 1 ? font2 : "DASH 1\n";
    }
    return text + "END\n";
}
const std::vector<std::string> kOwnNames = {"FULL", "BROKEN", "GHOST", "AXIS", "POINTS", "LONG", "MIXED"};

// ---------------------------------------------------------------------------
// Line fonts

class LegacyFonts : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(data_.ok());
        HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", data_.path().c_str());
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
        HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
        CUSTOMER_DEFAULTS_reset();
        ObjectTest::TearDown();
    }
    std::string font_name_of(zy_tag_t object) {
        char name[ZY_LEGACY_FONT_NAME_SIZE];
        std::memset(name, '#', sizeof name);
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502a)(object, name));
        return name;
    }
    std::string current_file() {
        char name[ZY_LEGACY_FONT_FILE_SIZE] = "untouched";
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502r)(1, name));
        return name;
    }
    int load(const char* file) {
        char name[ZY_LEGACY_FONT_FILE_SIZE];
        std::strcpy(name, file);
        return ZY_LEGACY_ROUTINE(zq502r)(2, name);
    }
    int default_font() {
        int c = -1, l = -1, w = -1, f = -1;
        ZY_LEGACY_ROUTINE(zy5025)(&c, &l, &w, &f);
        return f;
    }
    zytest::TempDir data_{"zy_lfd"};
};

TEST_F(LegacyFonts, EachOfTheSevenFontsByNameAndBack) {
    zy_tag_t line = make_line(0);
    for (int font = 1; font <= 7; ++font) {
        SCOPED_TRACE(kBuiltInNames[font - 1]);
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, kBuiltInNames[font - 1]));
        EXPECT_EQ(font, ES_ask_line_font(line));
        EXPECT_EQ(kBuiltInNames[font - 1], font_name_of(line));
        // The fixed-length form: blank-padded over the whole variable.
        Fixed out(32);
        ZY_LEGACY_ROUTINE(zy502a)(&line, out.data(), out.length);
        EXPECT_EQ(std::string(kBuiltInNames[font - 1]) + std::string(32 - strlen(kBuiltInNames[font - 1]), ' '),
                  out.text());
        EXPECT_TRUE(out.guards_intact());
    }
    // A name of no font, a name differing in case or by a trailing letter:
    // nothing changes.
    for (const char* other : {"NO SUCH FONT", "dashed", "SOLIDS", "SOLI"}) {
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, other)) << other;
        EXPECT_EQ(7, ES_ask_line_font(line)) << other;
    }
    // The fixed-length input: trailing blanks are no part of the name.
    Fixed in("PHANTOM", 40);
    ZY_LEGACY_ROUTINE(zy502m)(&line, in.data(), in.length);
    EXPECT_EQ(3, ES_ask_line_font(line));
    // The change is the object's: undo takes it back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, "DOTTED"));
    EXPECT_EQ(5, ES_ask_line_font(line));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(3, ES_ask_line_font(line));
}

TEST_F(LegacyFonts, TagZeroSetsNothingAndTheZqFormsReportHostFailures) {
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(NULL_TAG, "DASHED"));
    zy_tag_t line = make_line(0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(line));
    EXPECT_NE(0, ZY_LEGACY_ROUTINE(zq502m)(line, "DASHED"));
    char name[ZY_LEGACY_FONT_NAME_SIZE];
    EXPECT_NE(0, ZY_LEGACY_ROUTINE(zq502a)(line, name));
    EXPECT_EQ(1105005, ZY_LEGACY_ROUTINE(zq502m)(line, std::string(31, 'A').c_str())) << "longer than a font name";
}

TEST_F(LegacyFonts, DefaultsByName) {
    auto zq502n = ZY_LEGACY_ROUTINE(zq502n);
    // All -1 and an empty name: nothing changes; the defaults come back.
    int c = -1, l = -1, w = -1;
    char name[ZY_LEGACY_FONT_NAME_SIZE] = "";
    EXPECT_EQ(0, zq502n(&c, &l, &w, name));
    EXPECT_EQ(1, c);
    EXPECT_EQ(1, l);
    EXPECT_EQ(0, w);
    EXPECT_STREQ("SOLID", name);
    // A name sets the default font and comes back as stored.
    std::strcpy(name, "CENTERLINE");
    c = 5, l = -1, w = -1;
    EXPECT_EQ(0, zq502n(&c, &l, &w, name));
    EXPECT_STREQ("CENTERLINE", name);
    EXPECT_EQ(4, default_font());
    EXPECT_EQ(5, c);
    // A name of no font counts as font 1.
    std::strcpy(name, "NOTHING");
    c = l = w = -1;
    EXPECT_EQ(0, zq502n(&c, &l, &w, name));
    EXPECT_STREQ("SOLID", name);
    EXPECT_EQ(1, default_font());
    // An out-of-range value: nothing applied, nothing written back, and the
    // name is the slot's of the number given (-1: none).
    std::strcpy(name, "DASHED");
    c = 999, l = -1, w = -1;
    EXPECT_EQ(0, zq502n(&c, &l, &w, name));
    EXPECT_EQ(1, default_font());
    EXPECT_EQ(999, c);
    // The fixed-length form, in/out over its hidden length.
    Fixed f("DOTTED", 12);
    c = l = w = -1;
    ZY_LEGACY_ROUTINE(zy502n)(&c, &l, &w, f.data(), f.length);
    EXPECT_EQ("DOTTED      ", f.text());
    EXPECT_TRUE(f.guards_intact());
    EXPECT_EQ(5, default_font());
}

TEST_F(LegacyFonts, CreationDefaultsByOption) {
    auto zq502e = ZY_LEGACY_ROUTINE(zq502e);
    // Option 2 with an empty name keeps the font.
    ASSERT_EQ(0, zq502e(2, -1, -1, -1, "PHANTOM"));
    EXPECT_EQ(3, default_font());
    ASSERT_EQ(0, zq502e(2, 7, -1, -1, ""));
    EXPECT_EQ(3, default_font());
    // Option 1 goes back; option 0 resets to the values given.
    ASSERT_EQ(0, zq502e(0, 2, 3, 1, "LONG DASHED"));
    EXPECT_EQ(6, default_font());
    // A name of no font: font 1.
    ASSERT_EQ(0, zq502e(2, -1, -1, -1, "WAVY"));
    EXPECT_EQ(1, default_font());
    ASSERT_EQ(0, zq502e(1, 0, 0, 0, ""));
    EXPECT_EQ(6, default_font());
    // Any other option does nothing.
    ASSERT_EQ(0, zq502e(9, -1, -1, -1, "DASHED"));
    EXPECT_EQ(6, default_font());
    Fixed f("DASHED", 8);
    const int two = 2, none = -1;
    ZY_LEGACY_ROUTINE(zy502e)(&two, &none, &none, &none, f.data(), f.length);
    EXPECT_EQ(2, default_font());
}

TEST_F(LegacyFonts, DefinitionFileOptions) {
    auto zq502r = ZY_LEGACY_ROUTINE(zq502r);
    char name[ZY_LEGACY_FONT_FILE_SIZE] = "kept.lfd";
    EXPECT_EQ(1, zq502r(5, name));
    EXPECT_EQ(1, zq502r(0, name));
    EXPECT_STREQ("kept.lfd", name);
    // No file yet: option 1 gives an empty name.
    EXPECT_EQ("", current_file());

    data_.write("own.lfd", definitions(kOwnNames));
    zy_tag_t line = make_line(0);
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, "DASHED"));
    ASSERT_EQ(0, load("own.lfd"));
    EXPECT_EQ("own.lfd", current_file());
    // The object keeps its number; its name is the new table's.
    EXPECT_EQ("BROKEN", font_name_of(line));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, "AXIS"));
    EXPECT_EQ(4, ES_ask_line_font(line));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq502m)(line, "DASHED"));
    EXPECT_EQ(4, ES_ask_line_font(line)) << "the old names are gone";
    // The drafting pattern reads the same table.
    int n = 0, types[16], length = 0;
    double lengths[16];
    char symbols[129], font_name[33];
    zy_tag_t objects[16];
    ASSERT_EQ(0, ZY_DRF_get_line_font_pattern(2, &n, types, lengths, symbols, objects, font_name, &length));
    EXPECT_STREQ("BROKEN", font_name);
    ASSERT_EQ(2, n);
    EXPECT_EQ(4.0, lengths[0]);
    EXPECT_EQ(2.0, lengths[1]);

    // Option 4: the built-in definitions, the name untouched.
    std::strcpy(name, "as given");
    EXPECT_EQ(0, zq502r(4, name));
    EXPECT_STREQ("as given", name);
    EXPECT_EQ("CENTERLINE", font_name_of(line));
    EXPECT_EQ("", current_file());

    // Option 3: the current name, then the installation's file.
    data_.write("site.lfd", definitions({"S1", "S2", "S3", "S4", "S5", "S6", "S7"}));
    std::string defaults = data_.write("defaults.txt", "Drafting_LineFontDefinitionFile: site.lfd\n");
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", defaults.c_str());
    CUSTOMER_DEFAULTS_reset();
    ASSERT_EQ(0, load("own.lfd"));
    std::strcpy(name, "");
    EXPECT_EQ(0, zq502r(3, name));
    EXPECT_STREQ("own.lfd", name) << "the name before the switch";
    EXPECT_EQ("site.lfd", current_file());
    EXPECT_EQ("S4", font_name_of(line));
}

TEST_F(LegacyFonts, MissingAndMalformedFilesChangeNothing) {
    data_.write("own.lfd", definitions(kOwnNames));
    ASSERT_EQ(0, load("own.lfd"));
    std::string seven;
    for (int i = 1; i <= 7; ++i) seven += "FONT " + std::to_string(i) + " F" + std::to_string(i) + "\nDASH 1\n";
    std::string many_segments = "LINEFONTS 1\n";
    for (int i = 1; i <= 7; ++i) {
        many_segments += "FONT " + std::to_string(i) + " F" + std::to_string(i) + "\n";
        for (int k = 0; k < (i == 3 ? 17 : 1); ++k) many_segments += "DASH 1\n";
    }
    many_segments += "END\n";
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"no version line", seven + "END\n"},
        {"another version", "LINEFONTS 2\n" + seven + "END\n"},
        {"no END", "LINEFONTS 1\n" + seven},
        {"text after END", "LINEFONTS 1\n" + seven + "END\nFONT 1 X\n"},
        {"a font missing", definitions({"A", "B", "C", "D", "E", "F"})},
        {"font 8", "LINEFONTS 1\n" + seven + "FONT 8 EIGHT\nDASH 1\nEND\n"},
        {"font 0", "LINEFONTS 1\nFONT 0 ZERO\nDASH 1\n" + seven + "END\n"},
        {"a font twice", "LINEFONTS 1\n" + seven + "FONT 1 AGAIN\nDASH 1\nEND\n"},
        {"a name twice", definitions({"A", "B", "C", "D", "E", "F", "A"})},
        {"a name of 31", definitions({std::string(31, 'N'), "B", "C", "D", "E", "F", "G"})},
        {"no name", definitions({"", "B", "C", "D", "E", "F", "G"})},
        {"a font without segments", definitions(kOwnNames, "")},
        {"a dash of 0", definitions(kOwnNames, "DASH 0\n")},
        {"a negative gap", definitions(kOwnNames, "GAP -1\n")},
        {"not finite", definitions(kOwnNames, "DASH 1e999\n")},
        {"hexadecimal", definitions(kOwnNames, "DASH 0x10\n")},
        {"a dot with a length", definitions(kOwnNames, "DOT 1\n")},
        {"a segment before a font", "LINEFONTS 1\nDASH 1\n" + seven + "END\n"},
        {"17 segments", many_segments},
        {"an unknown word", definitions(kOwnNames, "WAVE 1\n")},
        {"a line too long", definitions(kOwnNames, "DASH 1" + std::string(300, ' ') + "\n")},
        {"too big", definitions(kOwnNames) + std::string(70000, '#')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        data_.write("bad.lfd", c.text);
        EXPECT_EQ(ZY_LEGACY_FONT_BAD_FILE, load("bad.lfd")) << c.label;
        EXPECT_EQ("own.lfd", current_file()) << c.label;
    }
    // Not found: a missing file, a folder, a name leaving the folders.
    std::filesystem::create_directory(data_.file("folder.lfd"));
    for (const char* missing : {"none.lfd", "folder.lfd", "../own.lfd", "/etc/passwd", ""})
        EXPECT_EQ(ZY_LEGACY_FONT_NOT_FOUND, load(missing)) << missing;
    EXPECT_EQ("own.lfd", current_file());
    // The fixed-length form: status through its argument, name in/out.
    Fixed f("none.lfd", 300);
    const int two = 2, one = 1;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy502r)(&two, f.data(), &status, f.length);
    EXPECT_EQ(ZY_LEGACY_FONT_NOT_FOUND, status);
    ZY_LEGACY_ROUTINE(zy502r)(&one, f.data(), &status, f.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ("own.lfd", f.trimmed());
    EXPECT_TRUE(f.guards_intact());
}

TEST_F(LegacyFonts, ACustomerDefaultThatDoesNotLoadLeavesTheBuiltIn) {
    data_.write("own.lfd", definitions(kOwnNames));
    ASSERT_EQ(0, load("own.lfd"));
    data_.write("bad.lfd", "LINEFONTS 1\n");
    std::string defaults = data_.write("defaults.txt", "Drafting_LineFontDefinitionFile: bad.lfd\n");
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", defaults.c_str());
    CUSTOMER_DEFAULTS_reset();
    char name[ZY_LEGACY_FONT_FILE_SIZE] = "";
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq502r)(3, name));
    EXPECT_EQ("", current_file());
    zy_tag_t line = make_line(0);
    EXPECT_EQ("SOLID", font_name_of(line));
}

TEST(LegacyFontsUninitialised, ZqFormsGiveNotInitialised) {
    char name[ZY_LEGACY_FONT_FILE_SIZE] = "x";
    int c = -1, l = -1, w = -1;
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq502a)(1, name));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq502e)(2, -1, -1, -1, "DASHED"));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq502m)(1, "DASHED"));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq502n)(&c, &l, &w, name));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq502r)(1, name));
    EXPECT_STREQ("x", name);
}

// ---------------------------------------------------------------------------
// The part-file reader

class LegacyReader : public ObjectTest {
protected:
    // A saved part: part attributes P1..P3, three named lines (the second
    // with attributes) and a point; then closed.
    void SetUp() override {
        ObjectTest::SetUp();
        for (const char* t : {"P1", "P2", "P3"}) ASSERT_EQ(0, ZY_ATTR_assign(part_, t, string_value((std::string("v") + t).c_str())));
        ZY_ATTR_value_t n;
        n.type = ZY_ATTR_integer;
        n.value.integer = 4;
        ASSERT_EQ(0, ZY_ATTR_assign(part_, "COUNT", n)) << "not a string: not walked";
        for (int i = 0; i < 3; ++i) {
            lines_[i] = make_line(i);
            ASSERT_EQ(0, ZY_OBJ_set_name(lines_[i], ("LINE" + std::to_string(i + 1)).c_str()));
        }
        ASSERT_EQ(0, ZY_ATTR_assign(lines_[1], "MAT", string_value("steel")));
        ASSERT_EQ(0, ZY_ATTR_assign(lines_[1], "FINISH", string_value("polished")));
        double p[3] = {1, 2, 3};
        zy_tag_t point = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_point(p, &point));
        file_ = path("objects.prt");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    void TearDown() override {
        int status = 0;
        ZY_LEGACY_ROUTINE(zy5091)(&status);
        ObjectTest::TearDown();
    }
    struct Attr {
        int index;
        std::string title, value;
    };
    // One step of a zq attribute walk.
    template <class F>
    Attr step(F routine, int index) {
        char title[ZY_READER_TITLE_SIZE], value[ZY_READER_VALUE_SIZE];
        std::memset(title, '#', sizeof title);
        std::memset(value, '#', sizeof value);
        EXPECT_EQ(0, routine(&index, title, value));
        return {index, title, value};
    }
    std::string current_name() {
        char name[ZY_READER_NAME_SIZE];
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5095)(name));
        return name;
    }
    int next(int found, int type = 3) {
        int status = -1;
        ZY_LEGACY_ROUTINE(zy5094)(&found, &type, &status);
        EXPECT_EQ(0, status);
        return found;
    }
    zy_tag_t lines_[3] = {};
    std::string file_;
};

TEST_F(LegacyReader, HeaderAttributesOneToNThenReset) {
    zy_tag_t work = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("work.prt").c_str(), ZY_PART_METRIC, &work));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    EXPECT_EQ(2, ZY_PART_ask_num_parts());
    EXPECT_EQ(work, ZY_ASSEM_ask_work_part()) << "the opened part is not made the work part";
    auto zq5093 = ZY_LEGACY_ROUTINE(zq5093);
    int index = 0;
    for (const char* t : {"P1", "P2", "P3"}) {
        Attr a = step(zq5093, index);
        EXPECT_EQ(index + 1, a.index);
        EXPECT_EQ(t, a.title);
        EXPECT_EQ(std::string("v") + t, a.value);
        index = a.index;
    }
    Attr end = step(zq5093, index);
    EXPECT_EQ(0, end.index);
    EXPECT_EQ("", end.title);
    EXPECT_EQ("", end.value);
    // From 0 again, and an index far past the end also resets.
    EXPECT_EQ("P1", step(zq5093, 0).title);
    EXPECT_EQ(0, step(zq5093, 99).index);
}

TEST_F(LegacyReader, TypeWalkRestartsAndEndsWithNoCurrentObject) {
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    EXPECT_EQ("", current_name()) << "before the first step";
    for (int round = 0; round < 2; ++round) {
        int found = 0;
        std::vector<std::string> names;
        while ((found = next(names.empty() ? 0 : found)) == 1) names.push_back(current_name());
        EXPECT_EQ((std::vector<std::string>{"LINE1", "LINE2", "LINE3"}), names);
        EXPECT_EQ("", current_name()) << "after the last";
    }
    // Restart in the middle.
    ASSERT_EQ(1, next(0));
    ASSERT_EQ(1, next(1));
    EXPECT_EQ("LINE2", current_name());
    ASSERT_EQ(1, next(0));
    EXPECT_EQ("LINE1", current_name());
    // Another type: the point only.
    ASSERT_EQ(1, next(0, 2));
    ASSERT_EQ(0, next(1, 2));
}

TEST_F(LegacyReader, CurrentObjectAttributesInBothForms) {
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    ASSERT_EQ(1, next(0));
    ASSERT_EQ(1, next(1));
    auto zq5096 = ZY_LEGACY_ROUTINE(zq5096);
    Attr a = step(zq5096, 0);
    EXPECT_EQ(1, a.index);
    EXPECT_EQ("MAT", a.title);
    EXPECT_EQ("steel", a.value);
    // The fixed-length form: two hidden lengths behind the status.
    Fixed title(6), value(5);
    int index = 1, status = -1;
    ZY_LEGACY_ROUTINE(zy5096)(&index, title.data(), value.data(), &status, title.length, value.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ(2, index);
    EXPECT_EQ("FINISH", title.text());
    EXPECT_EQ("polis", value.text()) << "cut to the variable";
    EXPECT_TRUE(title.guards_intact());
    EXPECT_TRUE(value.guards_intact());
    ZY_LEGACY_ROUTINE(zy5096)(&index, title.data(), value.data(), &status, title.length, value.length);
    EXPECT_EQ(0, index);
    EXPECT_EQ("      ", title.text());
    EXPECT_EQ("     ", value.text());
    // A line without attributes: the walk ends at once.
    ASSERT_EQ(1, next(1));
    EXPECT_EQ(0, step(zq5096, 0).index);
    // No current object: empty.
    ASSERT_EQ(0, next(1));
    EXPECT_EQ("", step(zq5096, 0).title);
}

TEST_F(LegacyReader, NamesOfTheHeaderAndTheCurrentObject) {
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    ASSERT_EQ(1, next(0));
    Fixed name(8), header(8);
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5095)(name.data(), &status, name.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ("LINE1   ", name.text());
    EXPECT_TRUE(name.guards_intact());
    ZY_LEGACY_ROUTINE(zy5092)(header.data(), &status, header.length);
    EXPECT_EQ(0, status);
    EXPECT_TRUE(header.guards_intact());
    char c_name[ZY_READER_NAME_SIZE];
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5092)(c_name));
    EXPECT_EQ(header.trimmed(), std::string(c_name).substr(0, 8));
}

TEST_F(LegacyReader, AFreshHeaderAfterCloseAndOpen) {
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    auto zq5093 = ZY_LEGACY_ROUTINE(zq5093);
    EXPECT_EQ("P1", step(zq5093, 0).title);
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5091)(&status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    // Closed: nothing to walk, nothing reported.
    EXPECT_EQ(0, step(zq5093, 0).index);
    EXPECT_EQ(0, next(0));
    // The file changes; the next open reads its header again.
    zy_tag_t p = NULL_TAG;
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(file_.c_str(), &p, &ls));
    release(&ls);
    ASSERT_EQ(0, ZY_ATTR_delete(p, ZY_ATTR_string, "P1"));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    EXPECT_EQ("P2", step(zq5093, 0).title);
}

// Objects deleted between steps are noticed: the walk goes on from where
// the deleted object stood, and a part closed under the walk is a failure.
TEST_F(LegacyReader, TypeWalkNoticesDeletionsAndAClosedPart) {
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    const zy_tag_t part = ZY_PART_ask_part_tag(file_.c_str());
    ASSERT_NE(NULL_TAG, part);
    auto line_named = [&](const char* name) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part, name, 3, false, &t));
        return t;
    };
    ASSERT_EQ(1, next(0));
    ASSERT_EQ("LINE1", current_name());
    // The current object and the next one go: the step finds LINE3.
    const zy_tag_t line1 = line_named("LINE1"), line2 = line_named("LINE2");
    ASSERT_TRUE(line1 != NULL_TAG && line2 != NULL_TAG);
    ASSERT_EQ(0, ZY_OBJ_delete_object(line1));
    ASSERT_EQ(0, ZY_OBJ_delete_object(line2));
    ASSERT_EQ(1, next(1));
    EXPECT_EQ("LINE3", current_name());
    // The part closed under the walk: the next step fails, and says so.
    ASSERT_EQ(0, ZY_PART_close_all());
    int found = 1, type = 3, status = 0;
    ZY_LEGACY_ROUTINE(zy5094)(&found, &type, &status);
    EXPECT_NE(0, status);
}

TEST_F(LegacyReader, FailedOpenReportsAndRestoresTheLoadOption) {
    EXPECT_EQ(ASSY_load_all_components, ASSY_ask_component_load_option());
    EXPECT_EQ(1020001, ZY_LEGACY_ROUTINE(zq5090)(path("missing.prt").c_str()));
    EXPECT_EQ(ASSY_load_all_components, ASSY_ask_component_load_option());
    // A host failure inside the open: its code, and the option restored.
    HOST_TEST_fail_service("BASE_open_part_quietly", 641099, 1);
    EXPECT_EQ(641099, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    EXPECT_EQ(ASSY_load_all_components, ASSY_ask_component_load_option());
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    // The fixed-length form reads its name over the hidden length.
    Fixed name(file_ + "   ", int(file_.size()) + 3);
    int reserved = 12345, status = -1;
    ZY_LEGACY_ROUTINE(zy5090)(name.data(), &reserved, &status, name.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
}

TEST(LegacyReaderUninitialised, ZqFormsGiveNotInitialised) {
    char name[ZY_READER_NAME_SIZE] = "x", title[ZY_READER_TITLE_SIZE] = "x", value[ZY_READER_VALUE_SIZE] = "x";
    int index = 0;
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5090)("any.prt"));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5092)(name));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5093)(&index, title, value));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5095)(name));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5096)(&index, title, value));
    EXPECT_STREQ("x", name);
    EXPECT_STREQ("x", title);
}

class LegacyReaderAssembly : public LeafAssemblyTest {};

TEST_F(LegacyReaderAssembly, OpensWithoutComponents) {
    ASSERT_EQ(0, save_all_and_close());
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(path("top.prt").c_str()));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("leaf.prt").c_str()));
    EXPECT_EQ(ASSY_load_all_components, ASSY_ask_component_load_option());
    int status = -1;
    ZY_LEGACY_ROUTINE(zy5091)(&status);
    EXPECT_EQ(0, status);
    // An ordinary open loads the children again.
    zy_tag_t top = NULL_TAG;
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    release(&ls);
    EXPECT_NE(NULL_TAG, ZY_PART_ask_part_tag(path("leaf.prt").c_str()));
}

// ---------------------------------------------------------------------------
// Attributes

class LegacyAttrs : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        object_ = make_line(0);
    }
    void TearDown() override {
        HOST_TEST_set_locale_codeset(nullptr);
        ObjectTest::TearDown();
    }
    void assign(const char* title, int type, int integer = 0, double real = 0, const char* text = nullptr) {
        ZY_ATTR_value_t v;
        v.type = type;
        if (type == ZY_ATTR_integer) v.value.integer = integer;
        if (type == ZY_ATTR_real) v.value.real = real;
        if (type == ZY_ATTR_int_pair) v.value.int_pair[0] = integer, v.value.int_pair[1] = integer + 1;
        if (type == ZY_ATTR_string) v.value.string = const_cast<char*>(text);
        ASSERT_EQ(0, ZY_ATTR_assign(object_, title, v)) << title;
    }
    // Stores a string attribute as it is, past the interface's limits.
    void store_string(const std::string& title, const std::string& value) {
        TRX::Attr::Desc d;
        d.title = title;
        d.type = TRX::Attr::String;
        TRX::Attr::Attr a;
        a.type = TRX::Attr::String;
        a.value.text = value;
        ASSERT_TRUE(TRX::Attr::SetUserAttribute(object_, d, a));
    }
    bool has(const char* title) { return TRX::Attr::HasDescription(object_, title); }
    zy_tag_t object_ = NULL_TAG;
};

TEST_F(LegacyAttrs, EachTypeByIndex) {
    assign("I1", ZY_ATTR_integer, 7);
    assign("I2", ZY_ATTR_integer, 8);
    assign("R1", ZY_ATTR_real, 0, 2.5);
    assign("D1", ZY_ATTR_int_pair, 20);
    assign("N1", ZY_ATTR_null);
    assign("S1", ZY_ATTR_string, 0, 0, "text");
    char title[ZY_LEGACY_ATTR_TITLE_SIZE];
    int iv = -1;
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, 2, title, &iv));
    EXPECT_STREQ("I2", title);
    EXPECT_EQ(8, iv);
    double rv = -1;
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5118)(object_, 1, title, &rv));
    EXPECT_STREQ("R1", title);
    EXPECT_EQ(2.5, rv);
    int dv[2] = {-1, -1};
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5126)(object_, 1, title, dv));
    EXPECT_STREQ("D1", title);
    EXPECT_EQ(20, dv[0]);
    EXPECT_EQ(21, dv[1]);
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5122)(object_, 1, title));
    EXPECT_STREQ("N1", title);
    int length = -1;
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5104)(object_, 1, title, &length));
    EXPECT_STREQ("S1", title);
    EXPECT_EQ(2, length);
    char value[ZY_LEGACY_ATTR_VALUE_SIZE];
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5105)(object_, 1, value, &length));
    EXPECT_STREQ("text", value);
    EXPECT_EQ(4, length);
}

TEST_F(LegacyAttrs, MissingAttributesAreNotErrors) {
    assign("I1", ZY_ATTR_integer, 7);
    char title[ZY_LEGACY_ATTR_TITLE_SIZE];
    for (int index : {0, 2, -1, 1000}) {
        SCOPED_TRACE(index);
        std::strcpy(title, "kept");
        int iv = 99, length = 99;
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, index, title, &iv));
        EXPECT_STREQ("", title);
        EXPECT_EQ(99, iv);
        std::strcpy(title, "kept");
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5104)(object_, index, title, &length));
        EXPECT_EQ(0, length);
        EXPECT_STREQ("kept", title) << "not written";
        char value[ZY_LEGACY_ATTR_VALUE_SIZE] = "kept";
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5105)(object_, index, value, &length));
        EXPECT_EQ(0, length);
        EXPECT_STREQ("kept", value);
        double rv = 3.5;
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5118)(object_, index, title, &rv));
        EXPECT_EQ(3.5, rv);
        int dv[2] = {5, 6};
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5126)(object_, index, title, dv));
        EXPECT_EQ(5, dv[0]);
        EXPECT_EQ(6, dv[1]);
    }
    // A dead object is the host's failure, reported.
    char title2[ZY_LEGACY_ATTR_TITLE_SIZE];
    int iv = 0;
    EXPECT_NE(0, ZY_LEGACY_ROUTINE(zq5114)(NULL_TAG, 1, title2, &iv));
    EXPECT_EQ(1105006, ZY_LEGACY_ROUTINE(zq5114)(object_, 1, nullptr, &iv));
}

TEST_F(LegacyAttrs, RemovalByTitleCutTo50OrToTheLength) {
    const std::string fifty(50, 'T');
    assign(fifty.c_str(), ZY_ATTR_integer, 1);
    assign("ABC", ZY_ATTR_string, 0, 0, "x");
    assign("ABCDE", ZY_ATTR_null);
    auto zq5102 = ZY_LEGACY_ROUTINE(zq5102);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    EXPECT_EQ(0, zq5102(object_, (fifty + "0123456789").c_str(), 0));
    EXPECT_FALSE(has(fifty.c_str()));
    // Undo brings it back.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(has(fifty.c_str()));
    EXPECT_EQ(0, zq5102(object_, (fifty + "0123456789").c_str(), 0));
    EXPECT_FALSE(has(fifty.c_str()));
    EXPECT_EQ(0, zq5102(object_, "ABCDE", 3));
    EXPECT_FALSE(has("ABC"));
    EXPECT_TRUE(has("ABCDE"));
    // No such title: nothing, and no error.
    EXPECT_EQ(0, zq5102(object_, "NONE", -5));
    EXPECT_TRUE(has("ABCDE"));
    // A system-owned attribute, and one annotation shows, are the host's
    // refusals, and stay.
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(object_, "ABCDE", 1, 0, 1, 0));
    EXPECT_EQ(1510013, zq5102(object_, "ABCDE", 0));
    EXPECT_TRUE(has("ABCDE"));
    assign("SHOWN", ZY_ATTR_integer, 1);
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(object_, "SHOWN", 0, 0, 1, 1));
    EXPECT_EQ(1510019, zq5102(object_, "SHOWN", 0));
    EXPECT_TRUE(has("SHOWN"));
}

TEST_F(LegacyAttrs, MultibyteTextsStopAtAWholeCharacter) {
    HOST_TEST_set_locale_codeset("UTF-8");
    const std::string e = "\xc3\xa9";  // one character, two bytes
    std::string value = "a";
    for (int i = 0; i < 131; ++i) value += e;  // 132 characters, 263 bytes
    std::string title = "t";
    for (int i = 0; i < 59; ++i) title += e;  // 60 characters
    store_string(title, value);
    char out[ZY_LEGACY_ATTR_VALUE_SIZE + 8];
    std::memset(out, '#', sizeof out);
    int length = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5105)(object_, 1, out, &length));
    EXPECT_EQ(131, length) << "a and 65 whole characters";
    EXPECT_EQ(value.substr(0, 131), std::string(out));
    EXPECT_EQ('#', out[ZY_LEGACY_ATTR_VALUE_SIZE]) << "nothing past the buffer";
    char t[ZY_LEGACY_ATTR_TITLE_SIZE + 8];
    std::memset(t, '#', sizeof t);
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5104)(object_, 1, t, &length));
    EXPECT_EQ(49, length);
    EXPECT_EQ(title.substr(0, 49), std::string(t));
    EXPECT_EQ('#', t[ZY_LEGACY_ATTR_TITLE_SIZE]);
}

TEST_F(LegacyAttrs, SearchesByTitleAtTheEarlierLevels) {
    auto zq5109 = ZY_LEGACY_ROUTINE(zq5109);
    auto zq5113 = ZY_LEGACY_ROUTINE(zq5113);
    if (!zq5109) {
        // Retired at the current level.
        for (const char* n : {"zq5113", "zq5117", "zq5121", "zq5125", "zy5093"})
            EXPECT_EQ(nullptr, zytest::legacy_routine(n)) << n;
        GTEST_SKIP() << "the current level has no searches";
    }
    const std::string fifty(50, 'S');
    assign("FIRST", ZY_ATTR_string, 0, 0, "1");
    assign(fifty.c_str(), ZY_ATTR_string, 0, 0, "2");
    assign("ABCD", ZY_ATTR_string, 0, 0, "3");
    assign(fifty.c_str(), ZY_ATTR_integer, 5);
    EXPECT_EQ(2, zq5109(object_, (fifty + "0123456789").c_str(), 0));
    EXPECT_EQ(3, zq5109(object_, "ABCDEFGH", 4));
    EXPECT_EQ(0, zq5109(object_, "ABC", 0));
    EXPECT_EQ(1, zq5113(object_, fifty.c_str()));
    EXPECT_EQ(0, zq5113(object_, (fifty + "0123456789").c_str())) << "the whole title";
    assign("R", ZY_ATTR_real, 0, 1.0);
    assign("N", ZY_ATTR_null);
    assign("D", ZY_ATTR_int_pair, 1);
    EXPECT_EQ(1, ZY_LEGACY_ROUTINE(zq5117)(object_, "R"));
    EXPECT_EQ(1, ZY_LEGACY_ROUTINE(zq5121)(object_, "N"));
    EXPECT_EQ(1, ZY_LEGACY_ROUTINE(zq5125)(object_, "D"));
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5125)(object_, "N"));
}

TEST_F(LegacyAttrs, SearchTitleLengths) {
    auto zq5109 = ZY_LEGACY_ROUTINE(zq5109);
    if (!zq5109) GTEST_SKIP() << "the current level has no searches";
    const std::string ten = "ABCDEFGHIJ";
    assign("X", ZY_ATTR_string, 0, 0, "x");
    assign(ten.c_str(), ZY_ATTR_string, 0, 0, "t");
    // A length past the terminator stops there, and reads nothing beyond it.
    struct Case {
        int length;
        int found;
    } cases[] = {{100, 2}, {10, 2}, {0, 2}, {-3, 2}, {9, 0}, {1, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.found, zq5109(object_, ten.c_str(), c.length)) << c.length;
}

// The earliest level adds attributes by title; the other levels lack the
// five routines.
TEST_F(LegacyAttrs, AddsEachTypeAtTheEarliestLevel) {
    auto zq5101 = ZY_LEGACY_ROUTINE(zq5101);
    auto zq5111 = ZY_LEGACY_ROUTINE(zq5111);
    auto zq5115 = ZY_LEGACY_ROUTINE(zq5115);
    auto zq5119 = ZY_LEGACY_ROUTINE(zq5119);
    auto zq5123 = ZY_LEGACY_ROUTINE(zq5123);
    if (!zytest::underscored_names()) {
        for (const char* n : {"zq5101", "zq5111", "zq5115", "zq5119", "zq5123"})
            EXPECT_EQ(nullptr, zytest::legacy_routine(n)) << n;
        GTEST_SKIP() << "only the earliest level adds";
    }
    const std::string sixty(60, 'T');
    const std::string fifty = sixty.substr(0, 50);
    const std::string long_value(200, 'v');
    const int date[2] = {20261216, 435};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    EXPECT_EQ(0, zq5101(object_, sixty.c_str(), 99, long_value.c_str()));
    EXPECT_EQ(0, zq5111(object_, "I", 7));
    EXPECT_EQ(0, zq5115(object_, "R", 2.5));
    EXPECT_EQ(0, zq5119(object_, "N"));
    EXPECT_EQ(0, zq5123(object_, "D", date));
    // Read back through the reading routines: the title cut to 50, the value to 132.
    char title[ZY_LEGACY_ATTR_TITLE_SIZE];
    char value[ZY_LEGACY_ATTR_VALUE_SIZE];
    int n = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5104)(object_, 1, title, &n));
    EXPECT_EQ(fifty, std::string(title));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5105)(object_, 1, value, &n));
    EXPECT_EQ(long_value.substr(0, 132), std::string(value));
    int iv = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, 1, title, &iv));
    EXPECT_EQ(7, iv);
    double rv = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5118)(object_, 1, title, &rv));
    EXPECT_EQ(2.5, rv);
    EXPECT_EQ(1, ZY_LEGACY_ROUTINE(zq5121)(object_, "N"));
    int dv[2] = {0, 0};
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5126)(object_, 1, title, dv));
    EXPECT_EQ(date[0], dv[0]);
    EXPECT_EQ(date[1], dv[1]);
    // The same title and type again replaces the value; another type is another attribute.
    EXPECT_EQ(0, zq5111(object_, "I", 8));
    EXPECT_EQ(0, zq5115(object_, "I", 1.0));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, 1, title, &iv));
    EXPECT_EQ(8, iv);
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, 2, title, &iv));
    EXPECT_STREQ("", title) << "one integer attribute";
    // zq5123 passes a long title whole: the host's code, nothing added.
    EXPECT_EQ(1510001, zq5123(object_, sixty.c_str(), date));
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq5125)(object_, fifty.c_str()));
    // Null arguments: their position codes, nothing read.
    EXPECT_EQ(1105005, zq5123(object_, nullptr, date));
    EXPECT_EQ(1105006, zq5123(object_, "D2", nullptr));
    EXPECT_EQ(1105005, zq5111(object_, nullptr, 1));
    EXPECT_EQ(1105007, zq5101(object_, "S", 0, nullptr));
    // Deleted and wrong tags: the host's codes.
    EXPECT_NE(0, zq5119(NULL_TAG, "N"));
    zy_tag_t gone = make_line(5);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    EXPECT_NE(0, zq5111(gone, "I", 1));
    // A locked attribute is the host's refusal and keeps its value.
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(object_, "I", 1, 0, 1, 0));
    EXPECT_EQ(1510013, zq5111(object_, "I", 9));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(object_, "I", 0, 0, 1, 0));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5114)(object_, 1, title, &iv));
    EXPECT_EQ(8, iv);
    // Undo takes every addition back.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_FALSE(has("I"));
    EXPECT_FALSE(has(fifty.c_str()));
}

// One closing terminate per case: a program starts the interface once.
class LegacyAttrsRetiring : public ::testing::TestWithParam<int> {};

TEST_P(LegacyAttrsRetiring, AddsAndSearchesCount) {
    const int mode = GetParam();
    auto zq5111 = ZY_LEGACY_ROUTINE(zq5111);
    auto zq5113 = ZY_LEGACY_ROUTINE(zq5113);
    if (!zq5113) GTEST_SKIP() << "the current level has no searches";
    ZY_set_retiring_flag(mode);
    ASSERT_EQ(0, ZY_initialize());
    // No object: the host's failure, counted all the same.
    EXPECT_NE(0, zq5113(NULL_TAG, "I"));
    if (zq5111) { EXPECT_NE(0, zq5111(NULL_TAG, "I", 1)); }
    EXPECT_NE(0, zq5113(NULL_TAG, "I"));
    ::testing::internal::CaptureStderr();
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_terminate());
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (mode == 1) {
        const int n = zq5111 ? 3 : 2;
        EXPECT_NE(std::string::npos, err.find("There were " + std::to_string(n) + " functions called")) << err;
    } else {
        EXPECT_NE(std::string::npos, err.find("zq5113 was called 2 times")) << err;
        EXPECT_EQ(zq5111 != nullptr, err.find("zq5111 was called 1 times") != std::string::npos) << err;
    }
}
INSTANTIATE_TEST_SUITE_P(Modes, LegacyAttrsRetiring, ::testing::Values(1, 2));

TEST_F(LegacyReader, HeaderAttributesInTheFixedFormAtTheEarlierLevels) {
    auto zy5093 = ZY_LEGACY_ROUTINE(zy5093);
    if (!zy5093) GTEST_SKIP() << "the current level has no zy5093";
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5090)(file_.c_str()));
    Fixed title(4), value(4);
    int index = 2, status = -1;
    zy5093(&index, title.data(), value.data(), &status, title.length, value.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ(3, index);
    EXPECT_EQ("P3  ", title.text());
    EXPECT_EQ("vP3 ", value.text());
    EXPECT_TRUE(title.guards_intact());
    EXPECT_TRUE(value.guards_intact());
}

TEST(LegacyAttrsUninitialised, ZqFormsGiveNotInitialised) {
    char title[ZY_LEGACY_ATTR_TITLE_SIZE] = "x";
    int n = 0;
    double d = 0;
    int date[2] = {0, 0};
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5102)(1, "T", 0));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5104)(1, 1, title, &n));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5105)(1, 1, title, &n));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5114)(1, 1, title, &n));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5118)(1, 1, title, &d));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5122)(1, 1, title));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5126)(1, 1, title, date));
    if (auto zq5109 = ZY_LEGACY_ROUTINE(zq5109)) {
        EXPECT_EQ(1105000, zq5109(1, "T", 0));
    }
    if (auto zq5101 = ZY_LEGACY_ROUTINE(zq5101)) {
        EXPECT_EQ(1105000, zq5101(1, "T", 0, "v"));
        EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5111)(1, "T", 1));
        EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5115)(1, "T", 1.0));
        EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5119)(1, "T"));
        EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5123)(1, "T", date));
    }
    EXPECT_STREQ("x", title);
}

}  // namespace
}  // namespace zyt_legacy_objects_test
