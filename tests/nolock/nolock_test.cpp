// A file system that gives no locks: in this program every flock and every
// fcntl lock request fails with ENOLCK, as on a network file system whose
// lock service is not running (the program's own flock and fcntl stand in
// for the C library's for every library it loads).  Part saves, listings
// and exports write all the same, and leave no temporary behind; parts
// saved there open again.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_plist.h"
#include "zy_std.h"

extern "C" int flock(int, int) {
    errno = ENOLCK;
    return -1;
}

namespace {
bool lock_request(int cmd) {
    return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW ||
           cmd == F_OFD_GETLK;
}
int real_fcntl(const char* name, int fd, int cmd, void* arg) {
    auto f = reinterpret_cast<int (*)(int, int, ...)>(dlsym(RTLD_NEXT, name));
    return f(fd, cmd, arg);
}
}  // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (lock_request(cmd)) {
        errno = ENOLCK;
        return -1;
    }
    return real_fcntl("fcntl", fd, cmd, arg);
}
extern "C" int fcntl64(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (lock_request(cmd)) {
        errno = ENOLCK;
        return -1;
    }
    return real_fcntl("fcntl64", fd, cmd, arg);
}

namespace {

// A literal is handed on as it is (a string made of it would end with the
// statement, and some callers keep the pointers in arrays).
char* c(const char* s) { return const_cast<char*>(s); }
char* c(const std::string& s) { return const_cast<char*>(s.c_str()); }

class NoLocksTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        HOST_TEST_capture_log(1);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_capture_log(0);
        ZyTest::TearDown();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    zytest::TempDir dir_{"zy_nolock"};
};

TEST_F(NoLocksTest, PartSavesWriteAndLeaveNoTemporary) {
    const std::string file = dir_.file("plate.prt");
    zy_tag_t part = NULL_TAG, block = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part));
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {c("len=10"), c("20"), c("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &block));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, ZY_PART_save()) << i;
    EXPECT_EQ(std::vector<std::string>{"plate.prt"}, names());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    // The part read there is whole, saves again and saves as another file.
    ASSERT_EQ(0, ZY_MODL_edit_exp(c("len=15")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_save_as(dir_.file("copy.prt").c_str()));
    EXPECT_EQ((std::vector<std::string>{"copy.prt", "plate.prt"}), names());
    // Said once in the host's log at most, not at every save.
    const std::string log = HOST_TEST_take_log();
    const size_t first = log.find("gives no locks");
    EXPECT_TRUE(first == std::string::npos || log.find("gives no locks", first + 1) == std::string::npos) << log;
}

TEST_F(NoLocksTest, ListingsAndExportsWriteAndLeaveNoTemporary) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir_.file("p.prt").c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_MODL_create_exp(c("width=25")));
    const std::string exp = dir_.file("sizes.exp");
    ASSERT_EQ(0, ZY_MODL_export_exp(exp.c_str()));
    EXPECT_NE(std::string::npos, zytest::TempDir::read(exp).find("width")) << "the expression file is written";

    zy_tag_t block = NULL_TAG, body = NULL_TAG;
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {c("10"), c("20"), c("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &block));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &body));
    const std::string stl = dir_.file("plate.stl");
    void* h = nullptr;
    ASSERT_EQ(0, ZY_STD_open_text_stl_file(c(stl), 0, &h));
    int n_errors = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    ASSERT_EQ(0, ZY_STD_put_solid_in_stl_file(h, NULL_TAG, body, 0.05, 10, 0, &n_errors, &errors));
    ASSERT_EQ(0, ZY_STD_close_stl_file(h));

    ZY_PLIST_prefs_t p{};
    ASSERT_EQ(0, ZY_PLIST_ask_default_prefs(&p));
    const double origin[3] = {10, 200, 0};
    zy_tag_t plist = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
    for (char* t : {p.start_callout, p.text_1, p.text_2, p.text_3, p.section_prefs.continuation_note_text}) ZY_free(t);
    const std::string list = dir_.file("list.txt");
    // Appended twice under the folder's lock, which is none here.
    EXPECT_EQ(1, ZY_PLIST_list_to_file(plist, list.c_str(), 0, "A")) << "a list without rows";
    EXPECT_EQ(1, ZY_PLIST_list_to_file(plist, list.c_str(), 0, "B"));
    const std::string text = zytest::TempDir::read(list);
    EXPECT_NE(std::string::npos, text.find("level: A")) << text;
    EXPECT_NE(std::string::npos, text.find("level: B")) << text;

    EXPECT_EQ((std::vector<std::string>{"list.txt", "plate.stl", "sizes.exp"}), names());
}

}  // namespace
