// Save histories of parts: a row per save in the part file, carried along
// by save as; history lists; the versions of a part's latest change.
#include <filesystem>
#include <string>
#include <vector>

#include "part_fixture.h"
#include "zy_modl_exp.h"
#include "zy_part_hist.h"

namespace zyt_part_hist_test {

namespace {

class PartHistTest : public NewPartTest {
protected:
    struct Row {
        std::string file;
        int version;
    };
    std::vector<Row> rows(zy_tag_t part, bool all) {
        ZY_PART_history_list_t list = nullptr;
        EXPECT_EQ(0, ZY_PART_create_history_list(&list));
        EXPECT_EQ(0, all ? ZY_PART_ask_part_history_with_rename_info(part, list) : ZY_PART_ask_part_history(part, list));
        int n = -1;
        EXPECT_EQ(0, ZY_PART_ask_num_histories(list, &n));
        std::vector<Row> out;
        for (int i = 0; i < n; ++i) {
            char *login = nullptr, *machine = nullptr, *file = nullptr;
            int version = 0, date = 0;
            EXPECT_EQ(0, ZY_PART_ask_nth_history(list, i, &login, &machine, &file, &version, &date));
            EXPECT_STRNE("", login);
            EXPECT_GT(date, 20000) << "days since 1970";
            out.push_back({file, version});
            ZY_free(login);
            ZY_free(machine);
            ZY_free(file);
        }
        EXPECT_EQ(0, ZY_PART_delete_history_list(list));
        return out;
    }
};

TEST_F(PartHistTest, ThreeSavesAndASaveAsGiveTheirRows) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(0, ZY_MODL_create_exp(("e" + std::to_string(i) + "=1").c_str()));
        ASSERT_EQ(0, ZY_PART_save());
    }
    ASSERT_EQ(0, ZY_PART_save_as(path("renamed.prt").c_str()));
    std::vector<Row> mine = rows(part_, false);
    ASSERT_EQ(1u, mine.size()) << "the plain inquiry: rows of the present file";
    EXPECT_EQ(path("renamed.prt"), mine[0].file);
    EXPECT_EQ(4, mine[0].version);
    std::vector<Row> all = rows(part_, true);
    ASSERT_EQ(4u, all.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path("part.prt"), all[i].file);
        EXPECT_EQ(i + 1, all[i].version);
    }
    // The rows are in the file: they come back when it is opened again.
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("renamed.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(4u, rows(again, true).size());
    // The old file has its three.
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(3u, rows(again, false).size());
}

TEST_F(PartHistTest, ListsFillClearAndRefuseBadUse) {
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_history_list_t list = nullptr;
    ASSERT_EQ(0, ZY_PART_create_history_list(&list));
    ASSERT_EQ(0, ZY_PART_ask_part_history(part_, list));
    ASSERT_EQ(0, ZY_PART_ask_part_history(other, list));
    int n = 0;
    ASSERT_EQ(0, ZY_PART_ask_num_histories(list, &n));
    EXPECT_EQ(2, n) << "the rows of both parts";
    char *a = nullptr, *b = nullptr, *c = nullptr;
    int v = 0, d = 0;
    for (int bad : {-1, 2}) EXPECT_EQ(1105005, ZY_PART_ask_nth_history(list, bad, &a, &b, &c, &v, &d)) << bad;
    EXPECT_EQ(nullptr, a);
    ASSERT_EQ(0, ZY_PART_clear_history_list(list));
    ASSERT_EQ(0, ZY_PART_ask_num_histories(list, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_PART_ask_part_history(part_, list));
    ASSERT_EQ(0, ZY_PART_ask_num_histories(list, &n));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_PART_delete_history_list(list));
    // A deleted list and one never made are refused, never read.
    int made_up = 0;
    auto fake = reinterpret_cast<ZY_PART_history_list_t>(&made_up);
    for (ZY_PART_history_list_t l : {list, fake, static_cast<ZY_PART_history_list_t>(nullptr)}) {
        EXPECT_EQ(1105004, ZY_PART_ask_num_histories(l, &n));
        EXPECT_EQ(1105004, ZY_PART_clear_history_list(l));
        EXPECT_EQ(1105004, ZY_PART_delete_history_list(l));
        EXPECT_EQ(1105005, ZY_PART_ask_part_history(part_, l));
        EXPECT_EQ(1105004, ZY_PART_ask_nth_history(l, 0, &a, &b, &c, &v, &d));
    }
    EXPECT_EQ(1105004, ZY_PART_ask_part_history(NULL_TAG, list));
}

TEST_F(PartHistTest, VersionsBeforeAndAfterAnEdit) {
    ASSERT_EQ(0, ZY_MODL_create_exp("a=1"));
    ASSERT_EQ(0, ZY_MODL_create_exp("b=2"));
    ASSERT_EQ(0, ZY_PART_save());  // version 1
    ASSERT_EQ(0, ZY_PART_save());  // version 2, nothing changed
    int major = -1, minor = -1;
    ASSERT_EQ(0, ZY_PART_ask_last_modified_version(part_, &major));
    ASSERT_EQ(0, ZY_PART_ask_minor_version(part_, &minor));
    EXPECT_EQ(1, major) << "the latest change is in version 1";
    EXPECT_GE(minor, 2);
    ASSERT_EQ(0, ZY_MODL_edit_exp("a=5"));
    ASSERT_EQ(0, ZY_PART_ask_last_modified_version(part_, &major));
    ASSERT_EQ(0, ZY_PART_ask_minor_version(part_, &minor));
    EXPECT_EQ(3, major) << "an unsaved change belongs to the next version";
    EXPECT_EQ(1, minor);
    EXPECT_EQ(1105004, ZY_PART_ask_last_modified_version(NULL_TAG, &major));
    EXPECT_EQ(1105005, ZY_PART_ask_minor_version(part_, nullptr));
    EXPECT_NE(0, ZY_PART_ask_minor_version(0xFFFFFFu, &minor));
}

TEST_F(PartHistTest, AVersion4FileOpensWithAnEmptyHistory) {
    std::string p = path("old.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/part_v4.prt", p);
    ZY_PART_load_status_s ls{};
    zy_tag_t old = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &old, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_TRUE(rows(old, true).empty());
    ASSERT_EQ(0, ZY_PART_save());
    std::vector<Row> after = rows(old, true);
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(2, after[0].version);
    EXPECT_EQ(p, after[0].file);
}

}  // namespace
}  // namespace zyt_part_hist_test
