// Text conversion between C strings and host texts, the code-set inquiry,
// translations and legacy strings.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "fixture.h"
#include "zy_text.h"

namespace zyt_text_test {

namespace {

constexpr int invalid_locale_string = 3540001;
constexpr int not_representable = 3540002;
constexpr int invalid_utf8 = 3540003;
constexpr int cannot_open_translation = 3540005;
constexpr int bad_translation_file = 3540006;
constexpr int too_long_for_legacy = 3540007;
constexpr int bad_argument = 3000003;

// The whole text as the current mode gives it back.
std::string user_string(const TEXT_s* text, int size = -1) {
    char* s = nullptr;
    EXPECT_EQ(0, ZY_TEXT_convert_to_user(text, &s, size));
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}

// A text made in mode 1 from UTF-8; the mode is left as it was.
TEXT_s* utf8_text(const char* utf8, int mode_after) {
    ZY_TEXT_set_text_mode(1);
    TEXT_s* t = nullptr;
    EXPECT_EQ(0, ZY_TEXT_convert_to_textpt(&t, utf8));
    ZY_TEXT_set_text_mode(mode_after);
    return t;
}

class TextTest : public ZyTest {
protected:
    void TearDown() override {
        HOST_TEST_set_locale_codeset(nullptr);
        ZyTest::TearDown();
    }
    // A file in the test's temporary directory holding `content`.
    std::string write_file(const std::string& name, const std::string& content) {
        std::string path = std::string(::testing::TempDir()) + "/" + name + "_" + std::to_string(getpid());
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        files_.push_back(path);
        return path;
    }
    ~TextTest() override {
        for (auto& f : files_) std::remove(f.c_str());
    }
    std::string translate(const char* s, int size = 133) {
        std::vector<char> buf(static_cast<size_t>(size), 'x');
        EXPECT_EQ(0, ZY_TEXT_translate_string(s, size, buf.data()));
        return buf.data();
    }

private:
    std::vector<std::string> files_;
};

class TextModeTest : public TextTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(TextModeTest, NullStringGivesEmptyText) {
    ZY_TEXT_set_text_mode(GetParam());
    TEXT_s* t = nullptr;
    ASSERT_EQ(0, ZY_TEXT_convert_to_textpt(&t, nullptr));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ("", user_string(t));
    TEXT_free(t);
}

TEST_P(TextModeTest, NullTextGivesNullString) {
    ZY_TEXT_set_text_mode(GetParam());
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_TEXT_convert_to_user(nullptr, &s, -1));
    EXPECT_EQ(nullptr, s);
}

TEST_P(TextModeTest, NullOutPointersAreRefused) {
    ZY_TEXT_set_text_mode(GetParam());
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_TEXT_convert_to_textpt(nullptr, "a"));
    TEXT_s* t = utf8_text("a", GetParam());
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_TEXT_convert_to_user(t, nullptr, -1));
    TEXT_free(t);
}

// A pointer that is not a live host text is refused, whatever it points at.
TEST_P(TextModeTest, ForeignAndFreedTextsAreRefused) {
    ZY_TEXT_set_text_mode(GetParam());
    char not_a_text[64] = {0};
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(bad_argument, ZY_TEXT_convert_to_user(reinterpret_cast<TEXT_s*>(not_a_text), &s, -1));
    EXPECT_EQ(nullptr, s);
    TEXT_s* t = utf8_text("gone", GetParam());
    TEXT_free(t);
    EXPECT_EQ(bad_argument, ZY_TEXT_convert_to_user(t, &s, 3));
    EXPECT_EQ(nullptr, s);
    TEXT_free(t);  // a second free is ignored
}

// A host block smaller than a text is refused before it is read, even when
// it starts as a text does.
TEST_P(TextModeTest, HostBlocksSmallerThanATextAreRefused) {
    ZY_TEXT_set_text_mode(GetParam());
    int status = -1;
    void* block = ZY_allocate_memory(4, &status);
    ASSERT_EQ(0, status);
    TEXT_s* real = utf8_text("real", GetParam());
    std::memcpy(block, real, 4);  // a live text's first word
    TEXT_free(real);
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(bad_argument, ZY_TEXT_convert_to_user(static_cast<TEXT_s*>(block), &s, -1));
    EXPECT_EQ(nullptr, s);
    long before = HOST_TEST_live_blocks();
    HOST_TEST_capture_log(1);
    TEXT_free(static_cast<TEXT_s*>(block));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("is not a live text"));
    HOST_TEST_capture_log(0);
    EXPECT_EQ(before, HOST_TEST_live_blocks()) << "not freed as a text";
    ZY_free(block);
}

INSTANTIATE_TEST_SUITE_P(BothModes, TextModeTest, ::testing::Values(0, 1));

TEST_F(TextTest, ConversionsNeedNoInitialisation) {
    ASSERT_EQ(0, ZY_terminate());
    HOST_TEST_set_env(2);  // lets the tear-down open the interface again
    TEXT_s* t = nullptr;
    EXPECT_EQ(0, ZY_TEXT_convert_to_textpt(&t, "abc"));
    EXPECT_EQ("abc", user_string(t));
    TEXT_free(t);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(TextTest, ModeOneTakesUtf8Unchanged) {
    const char* s = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x98\x85";  // "Grüße ★"
    TEXT_s* t = utf8_text(s, 1);
    EXPECT_EQ(s, user_string(t));
    TEXT_free(t);
}

struct CutCase {
    const char* text;
    int size;
    const char* expected;
};
class ModeOneCutTest : public TextTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ModeOneCutTest, CutsOnCharacterBoundary) {
    const CutCase& c = GetParam();
    TEXT_s* t = utf8_text(c.text, 1);
    EXPECT_EQ(c.expected, user_string(t, c.size));
    TEXT_free(t);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ModeOneCutTest,
    ::testing::Values(CutCase{"Hello world", -1, "Hello world"}, CutCase{"Hello world", 5, "Hello"},
                      CutCase{"Hi", 5, "Hi"}, CutCase{"a\xC3\xA9", 2, "a"},  // é does not fit
                      CutCase{"a\xC3\xA9", 3, "a\xC3\xA9"}, CutCase{"\xE2\x98\x85z", 2, ""},
                      CutCase{"abc", 0, ""}, CutCase{"abc", -7, ""}));

TEST_F(TextTest, ModeOneSizeBelowOneIsReportedUnderChecking) {
    TEXT_s* t = utf8_text("abc", 1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_capture_log(1);
    EXPECT_EQ("", user_string(t, 0));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("max_size > 0"));
    HOST_TEST_capture_log(0);
    HOST_TEST_set_checking_level(0);
    TEXT_free(t);
}

TEST_F(TextTest, ModeOneRefusesMalformedUtf8) {
    ZY_TEXT_set_text_mode(1);
    TEXT_s* t = nullptr;
    EXPECT_EQ(invalid_utf8, ZY_TEXT_convert_to_textpt(&t, "ab\xFF"));
    ASSERT_NE(nullptr, t) << "the out text is never left unset";
    EXPECT_EQ("", user_string(t));
    TEXT_free(t);
}

TEST_F(TextTest, LocaleModeConvertsFromAndToLatin1) {
    HOST_TEST_set_locale_codeset("ISO-8859-1");
    ZY_TEXT_set_text_mode(0);
    TEXT_s* t = nullptr;
    ASSERT_EQ(0, ZY_TEXT_convert_to_textpt(&t, "\xE9t\xE9"));  // "été" in Latin-1
    EXPECT_EQ("\xE9t\xE9", user_string(t));
    EXPECT_EQ("\xE9t", user_string(t, 2));
    ZY_TEXT_set_text_mode(1);
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", user_string(t)) << "the host holds UTF-8";
    TEXT_free(t);
}

TEST_F(TextTest, LocaleModeInUtf8Locale) {
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "C.UTF-8"));
    ZY_TEXT_set_text_mode(0);
    TEXT_s* t = nullptr;
    ASSERT_EQ(0, ZY_TEXT_convert_to_textpt(&t, "\xE2\x98\x85!"));
    EXPECT_EQ("\xE2\x98\x85!", user_string(t));
    EXPECT_EQ("", user_string(t, 2));
    int cs = -1;
    EXPECT_EQ(0, ZY_ask_codeset(&cs));
    EXPECT_EQ(ZY_CODESET_UTF8, cs);
    TEXT_free(t);
    std::setlocale(LC_ALL, "C");
}

TEST_F(TextTest, AsciiLocaleRefusesWhatItCannotHold) {
    ZY_TEXT_set_text_mode(0);  // the C locale: ASCII
    TEXT_s* t = nullptr;
    EXPECT_EQ(invalid_locale_string, ZY_TEXT_convert_to_textpt(&t, "caf\xE9"));
    ASSERT_NE(nullptr, t);
    TEXT_free(t);

    t = utf8_text("caf\xC3\xA9", 0);
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(not_representable, ZY_TEXT_convert_to_user(t, &s, -1));
    EXPECT_EQ(nullptr, s);
    TEXT_free(t);
}

TEST_F(TextTest, HostFailureStillGivesEmptyText) {
    ZY_TEXT_set_text_mode(1);
    HOST_TEST_fail_service("TEXT_create_string", 777001, 1);
    TEXT_s* t = nullptr;
    EXPECT_EQ(777001, ZY_TEXT_convert_to_textpt(&t, "abc"));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ("", user_string(t));
    TEXT_free(t);
}

TEST_F(TextTest, HostFailureInConversionToUserGivesNullString) {
    TEXT_s* t = utf8_text("abc", 0);
    HOST_TEST_fail_service("TEXT_to_locale_sized", 777002, 1);
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(777002, ZY_TEXT_convert_to_user(t, &s, -1));
    EXPECT_EQ(nullptr, s);
    // The copy of the host's locale string fails: nothing leaks.
    HOST_TEST_fail_service("SM_string_copy", 777003, 1);
    EXPECT_EQ(777003, ZY_TEXT_convert_to_user(t, &s, -1));
    EXPECT_EQ(nullptr, s);
    TEXT_free(t);
}

TEST_F(TextTest, CurrentLevelFreesLocaleCopyWithTheAllocator) {
    TEXT_s* t = utf8_text("abc", 0);
    long before = HOST_TEST_locale_frees();
    EXPECT_EQ("abc", user_string(t));
    EXPECT_EQ(before, HOST_TEST_locale_frees());
    TEXT_free(t);
}

TEST(TextMode, InitialiseResetsModeToZero) {
    HOST_TEST_set_env(2);
    HOST_TEST_set_locale_codeset("ISO-8859-1");
    ASSERT_EQ(0, ZY_initialize());
    ZY_TEXT_set_text_mode(1);
    TEXT_s* t = nullptr;
    EXPECT_EQ(invalid_utf8, ZY_TEXT_convert_to_textpt(&t, "\xE9")) << "mode 1 takes UTF-8";
    TEXT_free(t);
    ASSERT_EQ(0, ZY_terminate());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_TEXT_convert_to_textpt(&t, "\xE9")) << "mode 0 again: Latin-1 is taken";
    TEXT_free(t);
    ASSERT_EQ(0, ZY_terminate());
}

// ---- code set --------------------------------------------------------------

struct CodesetCase {
    const char* name;
    int expected;
};
class CodesetTest : public TextTest, public ::testing::WithParamInterface<CodesetCase> {};

TEST_P(CodesetTest, ReportsTheLocalesCodeSet) {
    HOST_TEST_set_locale_codeset(GetParam().name);
    int cs = -1;
    EXPECT_EQ(0, ZY_ask_codeset(&cs));
    EXPECT_EQ(GetParam().expected, cs);
}

INSTANTIATE_TEST_SUITE_P(Names, CodesetTest,
                         ::testing::Values(CodesetCase{nullptr, ZY_CODESET_ASCII},  // the C locale
                                           CodesetCase{"ISO-8859-1", ZY_CODESET_ISO8859_1},
                                           CodesetCase{"utf8", ZY_CODESET_UTF8},
                                           CodesetCase{"SHIFT_JIS", ZY_CODESET_SHIFT_JIS},
                                           CodesetCase{"EBCDIC-US", ZY_CODESET_OTHER}));

TEST_F(TextTest, AskCodesetChecksItsArgument) { EXPECT_EQ(ZY_ERR_ARG_1, ZY_ask_codeset(nullptr)); }

TEST(TextInit, FramedExportsNeedInitialisation) {
    int cs;
    char buf[8];
    char* s;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_ask_codeset(&cs));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_TEXT_init_native_lang_support());
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_TEXT_load_translation_file("x"));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_TEXT_translate_string("x", 8, buf));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_TEXT_translate_string_2("x", &s));
}

// ---- translations ------------------------------------------------------------

TEST_F(TextTest, TranslatesThroughALoadedFile) {
    EXPECT_EQ(0, ZY_TEXT_init_native_lang_support());
    std::string file = write_file("fr.trn",
                                  "\xEF\xBB\xBF# French\r\n"
                                  "Open Part = Ouvrir la pi\xC3\xA8" "ce\r\n"
                                  "\n"
                                  "   # indented comment\n"
                                  "a\\=b = c\\\\d\\n\n"
                                  "Blank = \\ kept\\ \n"
                                  "Empty =\n"
                                  "Open Part = Ouvrir une pi\xC3\xA8" "ce");
    ASSERT_EQ(0, ZY_TEXT_load_translation_file(file.c_str()));
    EXPECT_EQ("Ouvrir une pi\xC3\xA8" "ce", translate("Open Part")) << "a later entry replaces an earlier one";
    EXPECT_EQ("c\\d\n", translate("a=b"));
    EXPECT_EQ(" kept ", translate("Blank"));
    EXPECT_EQ("", translate("Empty"));
    EXPECT_EQ("Close Part", translate("Close Part")) << "no translation: the string itself";
    HOST_TEST_clear_translations();
}

TEST_F(TextTest, BadTranslationFileLoadsNothing) {
    std::string good = write_file("good.trn", "One = Un\n");
    ASSERT_EQ(0, ZY_TEXT_load_translation_file(good.c_str()));
    for (const char* content : {"Two = Deux\nno separator here\n", "= no key\n", "Two = bad \\q escape\n",
                                "Two = Deux\nOne = \xC3\n", "Two = trailing backslash\\"}) {
        std::string bad = write_file("bad.trn", content);
        EXPECT_EQ(bad_translation_file, ZY_TEXT_load_translation_file(bad.c_str())) << content;
        EXPECT_EQ("Two", translate("Two")) << content;
        EXPECT_EQ("Un", translate("One")) << content;
    }
    std::string with_nul = write_file("nul.trn", std::string("Two = De\0ux\n", 12));
    EXPECT_EQ(bad_translation_file, ZY_TEXT_load_translation_file(with_nul.c_str()));
    EXPECT_EQ("Two", translate("Two"));
    HOST_TEST_clear_translations();
}

TEST_F(TextTest, MissingOrSpecialFilesAreNotLoaded) {
    EXPECT_EQ(cannot_open_translation, ZY_TEXT_load_translation_file("/nonexistent/dir/fr.trn"));
    EXPECT_EQ(cannot_open_translation, ZY_TEXT_load_translation_file(::testing::TempDir().c_str()));
    EXPECT_EQ(bad_argument, ZY_TEXT_load_translation_file(""));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_TEXT_load_translation_file(nullptr));
    EXPECT_EQ("The translation file cannot be opened", fail_text(cannot_open_translation));
}

TEST_F(TextTest, TranslateStringChecksArgumentsInOrder) {
    char buf[4];
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_TEXT_translate_string(nullptr, 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_TEXT_translate_string("a", 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_TEXT_translate_string("a", -3, buf));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_TEXT_translate_string("a", 4, nullptr));
}

TEST_F(TextTest, TranslateStringFitsTheBuffer) {
    std::string file = write_file("cut.trn", "star = \xE2\x98\x85\xE2\x98\x85\n");
    ASSERT_EQ(0, ZY_TEXT_load_translation_file(file.c_str()));
    EXPECT_EQ("", translate("abcdef", 1));
    EXPECT_EQ("abc", translate("abcdef", 4));
    EXPECT_EQ("\xE2\x98\x85", translate("star", 6)) << "cut on a character boundary";
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(0, ZY_TEXT_translate_string("", 4, buf));
    EXPECT_EQ('\0', buf[0]);
    EXPECT_EQ('x', buf[1]) << "an empty string writes only the terminator";
    HOST_TEST_clear_translations();
}

TEST_F(TextTest, TranslateString2GivesANewString) {
    std::string file = write_file("two.trn", "Yes = Oui\n");
    ASSERT_EQ(0, ZY_TEXT_load_translation_file(file.c_str()));
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_TEXT_translate_string_2("Yes", &s));
    ASSERT_NE(nullptr, s);
    EXPECT_STREQ("Oui", s);
    ZY_free(s);
    s = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_TEXT_translate_string_2("", &s));
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_TEXT_translate_string_2(nullptr, &s));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_TEXT_translate_string_2("Yes", nullptr));
    HOST_TEST_clear_translations();
}

TEST_F(TextTest, TranslationFailureInTheHostIsItsCode) {
    HOST_TEST_fail_service("nat110", 777004, 1);
    char buf[8];
    EXPECT_EQ(777004, ZY_TEXT_translate_string("abc", 8, buf));
}

// ---- legacy strings -----------------------------------------------------------

namespace {
std::string record_text(const std::vector<int>& legacy, int i) {
    const int* r = legacy.data() + i * ZY_TEXT_QVSTRING_WORDS;
    return std::string(reinterpret_cast<const char*>(r + 1), static_cast<size_t>(r[0]));
}
std::string record_padding(const std::vector<int>& legacy, int i) {
    const int* r = legacy.data() + i * ZY_TEXT_QVSTRING_WORDS;
    const char* c = reinterpret_cast<const char*>(r + 1);
    return std::string(c + r[0], static_cast<size_t>(ZY_TEXT_QVSTRING_CHARS - r[0]));
}
}  // namespace

TEST_F(TextTest, CStringsBecomeFixedLengthLegacyStrings) {
    std::string longest(ZY_TEXT_QVSTRING_CHARS, 'L');
    char* strings[] = {const_cast<char*>("first"), nullptr, const_cast<char*>(longest.c_str())};
    std::vector<int> legacy(3 * ZY_TEXT_QVSTRING_WORDS, -1);
    ASSERT_EQ(0, ZY_TEXT_cstring_to_qvstring(strings, legacy.data(), 3));
    EXPECT_EQ("first", record_text(legacy, 0));
    EXPECT_EQ(std::string(ZY_TEXT_QVSTRING_CHARS - 5, ' '), record_padding(legacy, 0));
    EXPECT_EQ("", record_text(legacy, 1));
    EXPECT_EQ(longest, record_text(legacy, 2));
}

TEST_F(TextTest, LegacyStringFailuresWriteNothing) {
    std::string too_long(ZY_TEXT_QVSTRING_CHARS + 1, 'L');
    std::vector<int> legacy(2 * ZY_TEXT_QVSTRING_WORDS, -1);
    const std::vector<int> untouched = legacy;
    char* over[] = {const_cast<char*>("ok"), const_cast<char*>(too_long.c_str())};
    EXPECT_EQ(too_long_for_legacy, ZY_TEXT_cstring_to_qvstring(over, legacy.data(), 2));
    char* unconvertible[] = {const_cast<char*>("ok"), const_cast<char*>("caf\xE9")};
    EXPECT_EQ(invalid_locale_string, ZY_TEXT_cstring_to_qvstring(unconvertible, legacy.data(), 2));
    EXPECT_EQ(bad_argument, ZY_TEXT_cstring_to_qvstring(over, nullptr, 2));
    EXPECT_EQ(bad_argument, ZY_TEXT_cstring_to_qvstring(nullptr, legacy.data(), 2));
    EXPECT_EQ(bad_argument, ZY_TEXT_cstring_to_qvstring(over, legacy.data(), -1));
    EXPECT_EQ(0, ZY_TEXT_cstring_to_qvstring(over, legacy.data(), 0));
    HOST_TEST_fail_service("SM_alloc", 777005, 1);
    EXPECT_EQ(777005, ZY_TEXT_cstring_to_qvstring(over, legacy.data(), 2));
    EXPECT_EQ(untouched, legacy);
}

TEST_F(TextTest, HostCodesHaveTexts) {
    for (int code : {invalid_locale_string, not_representable, invalid_utf8, 3540004, cannot_open_translation,
                     bad_translation_file, too_long_for_legacy})
        EXPECT_EQ(std::string::npos, fail_text(code).find("NO error text")) << code;
}
}  // namespace zyt_text_test
