// The loaded part of a file name: the part layer finds a file it has loaded
// by its name, by another name of the same file (a symbolic or hard link),
// and follows the part's file through save, save as, rename, undo of a
// rename and close.  Each row makes one situation from a saved part file
// opened as part A and names a file; the row says whether that name is A's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "part_fixture.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_part_index_test {

class PartIndexTest;

struct IndexCase {
    const char* what;
    // Makes the situation from part A (of "a.prt", displayed); the name to ask.
    std::function<std::string(PartIndexTest&, zy_tag_t a)> make;
    bool is_a;  // the name is A's file, else no loaded part's
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.what; }

class PartIndexTest : public PartDirTest, public ::testing::WithParamInterface<IndexCase> {
public:
    using PartDirTest::path;
};

std::string part_index_same(PartIndexTest& t, zy_tag_t) { return t.path("a.prt"); }
std::string part_index_symlink(PartIndexTest& t, zy_tag_t) {
    EXPECT_EQ(0, ::symlink(t.path("a.prt").c_str(), t.path("soft.prt").c_str()));
    return t.path("soft.prt");
}
// Saving writes a new file in the old one's place (another inode).
std::string part_index_link_after_save(PartIndexTest& t, zy_tag_t) {
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ::link(t.path("a.prt").c_str(), t.path("hard.prt").c_str()));
    return t.path("hard.prt");
}
std::string part_index_saved_as(PartIndexTest& t, zy_tag_t) {
    EXPECT_EQ(0, ZY_PART_save_as(t.path("b.prt").c_str()));
    return t.path("b.prt");
}
std::string part_index_before_save_as(PartIndexTest& t, zy_tag_t) {
    EXPECT_EQ(0, ZY_PART_save_as(t.path("b.prt").c_str()));
    return t.path("a.prt");
}
std::string part_index_link_after_save_as(PartIndexTest& t, zy_tag_t) {
    EXPECT_EQ(0, ZY_PART_save_as(t.path("b.prt").c_str()));
    EXPECT_EQ(0, ::symlink(t.path("b.prt").c_str(), t.path("soft.prt").c_str()));
    return t.path("soft.prt");
}
std::string part_index_renamed(PartIndexTest& t, zy_tag_t a) {
    EXPECT_EQ(0, ZY_PART_rename(a, t.path("r.prt").c_str()));
    return t.path("r.prt");
}
std::string part_index_before_rename(PartIndexTest& t, zy_tag_t a) {
    EXPECT_EQ(0, ZY_PART_rename(a, t.path("r.prt").c_str()));
    return t.path("a.prt");
}
std::string part_index_rename_undone(PartIndexTest& t, zy_tag_t a) {
    ZY_UNDO_mark_t mark = 0;
    EXPECT_EQ(0, ZY_UNDO_set_mark(1, "rename", &mark));
    EXPECT_EQ(0, ZY_PART_rename(a, t.path("r.prt").c_str()));
    EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, "rename"));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(t.path("r.prt").c_str()));
    return t.path("a.prt");
}
// Another part file opened under a mark, the opening undone.
std::string part_index_open_undone(PartIndexTest& t, zy_tag_t) {
    zy_tag_t c = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new(t.path("c.prt").c_str(), ZY_PART_METRIC, &c));
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_close(c, 0, 0));
    ZY_UNDO_mark_t mark = 0;
    EXPECT_EQ(0, ZY_UNDO_set_mark(1, "open", &mark));
    ZY_PART_load_status_s ls{};
    EXPECT_EQ(0, ZY_PART_open(t.path("c.prt").c_str(), &c, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, "open"));
    return t.path("c.prt");
}
std::string part_index_closed(PartIndexTest& t, zy_tag_t a) {
    EXPECT_EQ(0, ZY_PART_close(a, 0, 0));
    return t.path("a.prt");
}
std::string part_index_link_after_close(PartIndexTest& t, zy_tag_t a) {
    EXPECT_EQ(0, ZY_PART_close(a, 0, 0));
    EXPECT_EQ(0, ::symlink(t.path("a.prt").c_str(), t.path("soft.prt").c_str()));
    return t.path("soft.prt");
}

TEST_P(PartIndexTest, FindsTheLoadedPartOfAFile) {
    const IndexCase& c = GetParam();
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("a.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("a.prt").c_str(), &a, &ls));
    ZY_PART_free_load_status(&ls);
    // Other parts loaded before and after, so that the one asked for is
    // not alone.
    for (const char* other : {"x.prt", "y.prt"}) {
        zy_tag_t p = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(other).c_str(), ZY_PART_METRIC, &p));
    }
    ASSERT_EQ(0, ZY_PART_set_display_part(a));

    const std::string name = c.make(*this, a);
    EXPECT_EQ(c.is_a ? a : NULL_TAG, ZY_PART_ask_part_tag(name.c_str()));
    EXPECT_EQ(c.is_a ? 1 : 0, ZY_PART_is_loaded(name.c_str()));
    // Opening the name: the loaded part refuses it, else a part of its own.
    zy_tag_t opened = NULL_TAG;
    ls = ZY_PART_load_status_s{};
    const int rc = ZY_PART_open(name.c_str(), &opened, &ls);
    ZY_PART_free_load_status(&ls);
    if (c.is_a) {
        EXPECT_EQ(641016, rc);
    } else {
        EXPECT_EQ(0, rc);
        EXPECT_NE(a, opened);
        EXPECT_EQ(opened, ZY_PART_ask_part_tag(name.c_str()));
    }
}

const IndexCase kPartIndexCases[] = {
    {"its own name", part_index_same, true},
    {"a symbolic link to its file", part_index_symlink, true},
    {"a hard link to its file made after a save", part_index_link_after_save, true},
    {"the name it was saved as", part_index_saved_as, true},
    {"its name before save as", part_index_before_save_as, false},
    {"a link to the file it was saved as", part_index_link_after_save_as, true},
    {"the name it was renamed to", part_index_renamed, true},
    {"its name before the rename", part_index_before_rename, false},
    {"its name when the rename is undone", part_index_rename_undone, true},
    {"another file whose opening is undone", part_index_open_undone, false},
    {"its name once closed", part_index_closed, false},
    {"a link to its file once closed", part_index_link_after_close, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartIndexTest, ::testing::ValuesIn(kPartIndexCases),
                         [](const ::testing::TestParamInfo<IndexCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace zyt_part_index_test
