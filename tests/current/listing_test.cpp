// The listing window: opening, writing in pieces of 1000 characters,
// saving, the legacy print routines to the window and to the legacy
// listing device, and the code table 1190000.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_ui.h"

namespace zyt_listing_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Listing : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        HOST_TEST_set_display(1);  // no echo on standard output unless a case asks for it
    }
    void TearDown() override {
        ZY_UI_close_listing_window();
        ZyTest::TearDown();
    }
    zytest::TempDir dir_{"zy_listing"};
};

TEST_F(Listing, WritesInPiecesOfAThousand) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    struct Case {
        size_t length;
        int prints;
    } cases[] = {{0, 1}, {1000, 1}, {1001, 2}, {2000, 2}, {2001, 3}};
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        int before = HOST_TEST_listing_prints();
        ASSERT_EQ(0, ZY_UI_write_listing_window(text.c_str()));
        EXPECT_EQ(c.prints, HOST_TEST_listing_prints() - before) << c.length;
    }
    EXPECT_EQ(std::string(6002, 'x'), HOST_TEST_listing_text());
}

TEST_F(Listing, PerCentIsPrintedAsItStands) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_write_listing_window("100% %s %n %d\n"));
    EXPECT_EQ("100% %s %n %d\n", HOST_TEST_listing_text());
}

TEST_F(Listing, OpeningTwiceClearsOnlyTheFirstTime) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_write_listing_window("kept"));
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    EXPECT_EQ("kept", HOST_TEST_listing_text());
    bool open = false;
    ASSERT_EQ(0, ZY_UI_is_listing_window_open(&open));
    EXPECT_TRUE(open);
    EXPECT_EQ(1105004, ZY_UI_is_listing_window_open(nullptr));
}

TEST_F(Listing, ClosedWindowRefusesWritesAndSaves) {
    EXPECT_EQ(1190000, ZY_UI_write_listing_window("x"));
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_close_listing_window());
    EXPECT_EQ(1190000, ZY_UI_write_listing_window("x"));
    EXPECT_EQ(1190000, ZY_UI_save_listing_window(dir_.file("l.txt").c_str()));
    EXPECT_EQ(1, zq4403("line"));  // no legacy device either
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_exit_listing_window());
    EXPECT_EQ(1190000, ZY_UI_write_listing_window("x"));
    EXPECT_EQ(1105004, ZY_UI_write_listing_window(nullptr));
    EXPECT_EQ("Attempted to access listing window, when listing window not open", fail_text(1190000));
    EXPECT_EQ("Cannot unlock the UI in its current state", fail_text(1190011));
}

TEST_F(Listing, SavedFileIsWhatWasWritten) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    std::string written = "first line\n" + std::string(1500, 'y') + "\n100% done\n";
    ASSERT_EQ(0, ZY_UI_write_listing_window(written.c_str()));
    ASSERT_EQ(0, zq4403("a line"));
    std::string file = dir_.file("listing.txt");
    ASSERT_EQ(0, ZY_UI_save_listing_window(file.c_str()));
    EXPECT_EQ(written + "a line\n", read_file(file));
    EXPECT_EQ(1020010, ZY_UI_save_listing_window(dir_.file("no/such/dir.txt").c_str()));
    EXPECT_EQ(1020004, ZY_UI_save_listing_window(dir_.path().c_str()));
    EXPECT_EQ(1020004, ZY_UI_save_listing_window(nullptr));
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// The saved file is private when the umask says so, and a file made
// private stays private when it is saved again.
TEST_F(Listing, SavedFilesKeepTheirModeAndHonourTheUmask) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_write_listing_window("private"));
    std::string file = dir_.file("private.txt");
    mode_t old = ::umask(077);
    int rc = ZY_UI_save_listing_window(file.c_str());
    ::umask(old);
    ASSERT_EQ(0, rc);
    EXPECT_EQ(0600u, mode_of(file));
    ::umask(022);
    ASSERT_EQ(0, ::chmod(file.c_str(), 0600));
    ASSERT_EQ(0, ZY_UI_save_listing_window(file.c_str()));
    EXPECT_EQ(0600u, mode_of(file)) << "a rewrite keeps the mode";
    ASSERT_EQ(0, ::chmod(file.c_str(), 0664));
    ASSERT_EQ(0, ZY_UI_save_listing_window(file.c_str()));
    EXPECT_EQ(0664u, mode_of(file));
    std::string fresh = dir_.file("fresh.txt");
    ASSERT_EQ(0, ZY_UI_save_listing_window(fresh.c_str()));
    EXPECT_EQ(0644u, mode_of(fresh));
    ::umask(old);
}

// Names up to the longest a file may have are saved, and a name that is a
// link saves the file it points to.
TEST_F(Listing, LongNamesAndLinksAreSaved) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_write_listing_window("text"));
    for (size_t length : {245u, 250u, 255u}) {
        std::string file = dir_.file(std::string(length - 4, 'l') + ".txt");
        EXPECT_EQ(0, ZY_UI_save_listing_window(file.c_str())) << length;
        EXPECT_EQ("text", read_file(file)) << length;
        ASSERT_EQ(0, ::unlink(file.c_str()));
    }
    EXPECT_EQ(1020004, ZY_UI_save_listing_window(dir_.file(std::string(256, 'l')).c_str()))
        << "a name longer than a file may have";
    std::string target = dir_.file("target.txt");
    ASSERT_EQ(0, ::symlink("target.txt", dir_.file("link.txt").c_str()));
    ASSERT_EQ(0, ZY_UI_save_listing_window(dir_.file("link.txt").c_str()));
    EXPECT_EQ("text", read_file(target));
    struct stat st {};
    ASSERT_EQ(0, ::lstat(dir_.file("link.txt").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
}

TEST_F(Listing, EchoedToStandardOutputWithoutADisplay) {
    HOST_TEST_set_display(0);
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ::testing::internal::CaptureStdout();
    ZY_UI_write_listing_window("echoed\n");
    EXPECT_EQ("echoed\n", ::testing::internal::GetCapturedStdout());
}

TEST_F(Listing, LegacyPrintsToTheWindow) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    std::string line200(200, 'z');
    ASSERT_EQ(0, zq4403(line200.c_str()));
    ASSERT_EQ(0, zq4404("count", 42));
    ASSERT_EQ(0, zq4406("half", 0.5));
    EXPECT_EQ(line200 + "\ncount       42\nhalf 0.500000\n", HOST_TEST_listing_text());
    std::string long_label(300, 'L');
    ASSERT_EQ(0, zq4404(long_label.c_str(), -1));
    EXPECT_NE(std::string::npos, HOST_TEST_listing_text().find(std::string(121, 'L') + "       -1\n"));
    EXPECT_EQ(1105004, zq4403(nullptr));
    EXPECT_EQ(1105004, zq4404(nullptr, 1));
    EXPECT_EQ(1105004, zq4406(nullptr, 1.0));
}

TEST_F(Listing, LegacyPrintsToTheDevice) {
    std::string file = dir_.file("device.lis");
    HOST_TEST_set_listing_device(4, file.c_str());
    std::string line200(200, 'd');
    ASSERT_EQ(0, zq4403(line200.c_str()));
    ASSERT_EQ(0, zq4404("n", 3));
    EXPECT_EQ(std::string(131, 'd') + "\nn        3\n", read_file(file));
    EXPECT_EQ("", HOST_TEST_listing_text());
}

struct OpenCase {
    int device;
    int g510;
    int status;
    bool window_open;
};
class LegacyOpen : public Listing, public ::testing::WithParamInterface<OpenCase> {};
TEST_P(LegacyOpen, Zy4401) {
    const OpenCase& c = GetParam();
    HOST_TEST_set_listing_device(c.device, c.device ? dir_.file("d.lis").c_str() : nullptr);
    HOST_TEST_set_listing_open_status(c.g510);
    int status = -5;
    zy4401(&status);
    EXPECT_EQ(c.status, status);
    bool open = false;
    ZY_UI_is_listing_window_open(&open);
    EXPECT_EQ(c.window_open, open);
    zy4401(nullptr);
}
INSTANTIATE_TEST_SUITE_P(States, LegacyOpen,
                         ::testing::Values(OpenCase{0, 1, 0, true}, OpenCase{4, 1, 0, false}, OpenCase{0, 3, 1, false},
                                           OpenCase{0, 0, 0, false}, OpenCase{0, -2, -2, false}));

TEST_F(Listing, Zy4402ClosesByDeviceState) {
    struct Case {
        int device;
        bool closes_window;
        bool closes_file;
    } cases[] = {{0, true, false}, {4, false, true}, {8, true, true}};
    for (const Case& c : cases) {
        HOST_TEST_set_listing_device(c.device, c.device ? dir_.file("d.lis").c_str() : nullptr);
        ASSERT_EQ(0, ZY_UI_open_listing_window());
        size_t before = HOST_TEST_listing_events().size();
        zy4402();
        bool open = true;
        ZY_UI_is_listing_window_open(&open);
        EXPECT_EQ(!c.closes_window, open) << c.device;
        auto events = HOST_TEST_listing_events();
        bool closed_file = std::find(events.begin() + static_cast<long>(before), events.end(), "g520 9 4") != events.end();
        EXPECT_EQ(c.closes_file, closed_file) << c.device;
        ZY_UI_close_listing_window();
    }
}

TEST_F(Listing, OpenUsesTheBaseListingDevice) {
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    auto events = HOST_TEST_listing_events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("open device", events.front());
}

TEST_F(Listing, ClassSelectionWaitsForUserDefinedClasses) { EXPECT_EQ(1105004, ZY_UI_add_to_class_sel(1)); }

}  // namespace
}  // namespace zyt_listing_test
