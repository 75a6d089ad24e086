// The undo family: marks, undo, visibility, callbacks, the banner, the
// log lines and the "ZY_UNDO" trace.
#include <string>
#include <vector>

#include "object_fixture.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_undo_test {

namespace {
constexpr int kLine = 3;

using Undo = ObjectTest;

TEST_F(Undo, DefaultMarkName) {
    ZY_UNDO_mark_t a = 0, b = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "", &a));
    ASSERT_EQ(0, ZY_UNDO_set_mark(0, nullptr, &b));
    EXPECT_EQ((std::vector<std::string>{"KZ Open User Mark", "KZ Open User Mark"}), HOST_TEST_undo_mark_names());
    zy_logical_t exists = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_mark_exist(a, "KZ Open User Mark", &exists));
    EXPECT_TRUE(exists);
}

TEST_F(Undo, VisibilityRanges) {
    ZY_UNDO_mark_t m = 0;
    int n = 0;
    zy_logical_t any = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_set_mark(2, "x", &m));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_set_mark(-1, "x", &m));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UNDO_set_mark(1, "x", nullptr));
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "x", &m));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UNDO_set_mark_visibility(m, "x", 2));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UNDO_set_to_mark_visibility(m, "x", -1));
    EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_ask_number_of_marks(-1, &n));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_ask_any_mark_exist(3, &any));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UNDO_ask_any_mark_exist(0, nullptr));
    int out = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_undo_to_last_mark(-1, &out));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UNDO_undo_to_last_mark(1, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UNDO_undo_to_prev_mark(1, m, nullptr));
    ASSERT_EQ(0, ZY_UNDO_set_mark_visibility(m, "x", 0));
    int vis = -1;
    ASSERT_EQ(0, ZY_UNDO_ask_mark_visibility(m, "x", &vis));
    EXPECT_EQ(0, vis);
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(1, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_UNDO_ask_any_mark_exist(0, &any));
    EXPECT_TRUE(any);
}

TEST_F(Undo, ThePairOfIdentifierAndNameIsChecked) {
    ZY_UNDO_mark_t m = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "mine", &m));
    int banners = HOST_TEST_banner_updates();
    EXPECT_EQ(1055008, ZY_UNDO_undo_to_mark(m, "other"));
    EXPECT_EQ(banners, HOST_TEST_banner_updates()) << "no banner after 1055008";
    EXPECT_EQ(1055008, ZY_UNDO_delete_mark(m, "other"));
    EXPECT_NE(0, ZY_UNDO_delete_to_mark(m, "other")) << "goes to the host unchecked";
    EXPECT_EQ(0, ZY_UNDO_undo_to_mark(m, "mine"));
    EXPECT_EQ(banners + 1, HOST_TEST_banner_updates());
    EXPECT_EQ(0, ZY_UNDO_delete_mark(m, "mine"));
    EXPECT_EQ(1055008, ZY_UNDO_delete_mark(m, "mine"));
}

TEST_F(Undo, UndoToLastPreviousAndNextVisible) {
    ZY_UNDO_mark_t m1 = 0, m2 = 0, m3 = 0;
    zy_tag_t a = NULL_TAG, b = NULL_TAG, c = NULL_TAG;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "one", &m1));
    a = make(kLine);
    ASSERT_EQ(0, ZY_UNDO_set_mark(0, "two", &m2));
    b = make(kLine);
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "three", &m3));
    c = make(kLine);
    ZY_UNDO_mark_t next = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_next_vis_mark(&next));
    EXPECT_EQ(m3, next);
    int out = 0;
    int banners = HOST_TEST_banner_updates();
    ASSERT_EQ(0, ZY_UNDO_undo_to_last_mark(0, &out));
    EXPECT_EQ(banners + 1, HOST_TEST_banner_updates());
    EXPECT_EQ(m2, out);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(c));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(b));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(a));
    ASSERT_EQ(0, ZY_UNDO_undo_to_prev_mark(2, m2, &out));
    EXPECT_EQ(m1, out);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(a));
    ASSERT_EQ(0, ZY_UNDO_undo_to_next_vis_mark());
    int n = -1;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
    EXPECT_EQ(0, n) << "the user's undo removes the mark it goes to";
    EXPECT_NE(0, ZY_UNDO_undo_to_next_vis_mark());
}

TEST_F(Undo, DeleteToMarkAndAll) {
    ZY_UNDO_mark_t m1 = 0, m2 = 0, m3 = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "a", &m1));
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "b", &m2));
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "c", &m3));
    ASSERT_EQ(0, ZY_UNDO_set_to_mark_visibility(m2, "b", 0));
    int n = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(0, &n));
    EXPECT_EQ(2, n);
    ASSERT_EQ(0, ZY_UNDO_delete_to_mark(m2, "b"));
    EXPECT_EQ((std::vector<std::string>{"a"}), HOST_TEST_undo_mark_names());
    ASSERT_EQ(0, ZY_UNDO_delete_all_marks());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
}

struct Heard {
    std::vector<int> marks;
};
int hear(int mark, void* data) {
    static_cast<Heard*>(data)->marks.push_back(mark);
    return 0;
}

TEST_F(Undo, CallbacksAndTheirLogLines) {
    HOST_TEST_capture_log(1);
    Heard pre, post, undo;
    int id1 = 0, id2 = 0, id3 = 0, id5 = 0;
    ASSERT_EQ(0, ZY_UNDO_register_misc_cb(ZY_UNDO_pre_set_mark, 0, 2, hear, &pre, &id1));
    ASSERT_EQ(0, ZY_UNDO_register_misc_cb(ZY_UNDO_post_set_mark, 0, 1, hear, &post, &id2));
    ASSERT_EQ(0, ZY_UNDO_register_misc_cb(ZY_UNDO_post_undo_mark, 0, 2, hear, &undo, &id3));
    ASSERT_EQ(0, ZY_UNDO_register_misc_cb(5, 0, 2, hear, &undo, &id5));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UNDO_register_misc_cb(6, 0, 2, hear, &undo, &id5));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UNDO_register_misc_cb(0, 0, 3, hear, &undo, &id5));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_UNDO_register_misc_cb(0, 0, 2, nullptr, &undo, &id5));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_UNDO_register_misc_cb(0, 0, 2, hear, &undo, nullptr));
    ZY_UNDO_mark_t vis = 0, invis = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "v", &vis));
    ASSERT_EQ(0, ZY_UNDO_set_mark(0, "i", &invis));
    EXPECT_EQ(2u, pre.marks.size());
    EXPECT_EQ((std::vector<int>{vis}), post.marks) << "a visible-only routine";
    ASSERT_EQ(0, ZY_UNDO_disable_misc_cbs());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(vis, "v"));
    EXPECT_TRUE(undo.marks.empty());
    ASSERT_EQ(0, ZY_UNDO_enable_misc_cbs());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(vis, "v"));
    EXPECT_EQ((std::vector<int>{vis}), undo.marks);
    ASSERT_EQ(0, ZY_UNDO_unregister_misc_cb(id1));
    EXPECT_NE(0, ZY_UNDO_unregister_misc_cb(id1));
    ASSERT_EQ(0, ZY_UNDO_delete_all_misc_cbs());
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    for (const std::string& line :
         {"KZ Open registered misc undo 'pre set mark' callback id " + std::to_string(id1) + "\n",
          "KZ Open registered misc undo 'post undo mark' callback id " + std::to_string(id3) + "\n",
          "KZ Open registered misc undo 'unknown' callback id " + std::to_string(id5) + "\n",
          std::string("Unknown callback type 5"), "KZ Open unregistered misc undo callback id " + std::to_string(id1) + "\n",
          std::string("KZ Open delete all misc undo callbacks\n"), std::string("KZ Open disable all misc undo callbacks\n"),
          std::string("KZ Open enable all misc undo callbacks\n")})
        EXPECT_NE(std::string::npos, log.find(line)) << line;
    EXPECT_EQ(std::string::npos, log.find("Entering")) << "no trace without the flag";
}

TEST_F(Undo, TraceUnderTheUndoToken) {
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_UNDO", 1);
    ZY_UNDO_mark_t m = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "traced", &m));
    EXPECT_EQ(1055008, ZY_UNDO_undo_to_mark(m + 100, "traced"));
    int n = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
    HOST_TEST_set_debug_flag("ZY_UNDO", 0);
    HOST_TEST_set_checking_level(0);
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    for (const char* line : {"Entering ZY_UNDO_set_mark", "visibility = 1, mark_name = traced",
                             "Returning from ZY_UNDO_set_mark", "default exit", "mark_id = ",
                             ">>> The mark does not exist <<<"})
        EXPECT_NE(std::string::npos, log.find(line)) << line;
    EXPECT_EQ(std::string::npos, log.find("ZY_UNDO_ask_number_of_marks")) << "inquiries do not trace";
}

TEST(UndoToken, IsRegisteredAtStartUp) {
    ASSERT_EQ(0, ZY_initialize());
    auto tokens = HOST_TEST_registered_tokens();
    EXPECT_NE(tokens.end(), std::find(tokens.begin(), tokens.end(), "ZY_UNDO"));
    EXPECT_EQ(0, ZY_terminate());
}
}  // namespace
}  // namespace zyt_undo_test
