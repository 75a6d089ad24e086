// The string rules of the numbered routines, for the routines that are still
// to come: zq inputs copied whole or refused, outputs clamped to the
// capacity, fixed-length text trimmed and padded, C strings never read past
// their terminator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zyapi/no/ind/zy_legacy_text.h"

namespace zyt_legacy_text_test {

TEST(CountedString, ZqInputIsCopiedWholeOrRefused) {
    zy::Counted<5> c;
    EXPECT_TRUE(c.assign(""));
    EXPECT_EQ(0, c.count);
    EXPECT_TRUE(c.assign("abcde"));
    EXPECT_EQ("abcde", std::string(c.view()));
    EXPECT_EQ('\0', c.text[5]);
    // One over the maximum: refused, nothing copied.
    EXPECT_FALSE(c.assign("abcdef"));
    EXPECT_EQ("abcde", std::string(c.view()));
    EXPECT_FALSE(c.assign(nullptr));
}

TEST(CountedString, OutputsClampTheCountBeforeCopying) {
    zy::Counted<4> c;
    ASSERT_TRUE(c.assign("abcd"));
    c.count = 1000;  // a count the host should never leave
    char out[8] = "#######";
    c.copy_to_c(out);
    EXPECT_STREQ("abcd", out);
    c.count = -3;
    c.copy_to_c(out);
    EXPECT_STREQ("", out);
    char fixed[8];
    std::memset(fixed, '#', sizeof fixed);
    c.count = 1000;
    c.copy_to_fixed(fixed, 6);
    EXPECT_EQ("abcd  ##", std::string(fixed, 8));
}

TEST(CountedString, FixedInputDropsTrailingBlanksAndNulsAndCutsAtTheMaximum) {
    zy::Counted<8> c;
    c.assign_fixed(std::string("ab \0 ", 5).data(), 5);
    EXPECT_EQ("ab", std::string(c.view()));
    c.assign_fixed("abcdefghijkl", 12);
    EXPECT_EQ("abcdefgh", std::string(c.view()));
    c.assign_fixed("abcdefghijkl", 12, 3);
    EXPECT_EQ("abc", std::string(c.view()));
    c.assign_fixed("abc", -1);
    EXPECT_EQ(0, c.count);
}

TEST(CountedString, FileSpecificationRoundTrip) {
    zy::Counted<256> c;
    c.assign_fixed("/a/b.prt  ", 10);
    FSPEC f = zy::to_fspec(c);
    EXPECT_EQ(8, f.count);
    zy::Counted<4> shorter;
    zy::from_fspec(f, &shorter);
    EXPECT_EQ("/a/b", std::string(shorter.view()));
}

TEST(LegacyText, NeverReadsPastTheTerminator) {
    const char s[] = "abc";
    EXPECT_EQ(3u, zy::legacy_text_length(s, 0));
    EXPECT_EQ(3u, zy::legacy_text_length(s, -5));
    EXPECT_EQ(2u, zy::legacy_text_length(s, 2));
    // A length beyond the string stops at its end.
    EXPECT_EQ(3u, zy::legacy_text_length(s, 1000));
    EXPECT_EQ(0u, zy::legacy_text_length(nullptr, 4));
}
}  // namespace zyt_legacy_text_test
