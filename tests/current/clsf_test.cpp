// CLSF import: two paths make two operations whose events read back as the
// file says; each kind of bad file makes no operation and says where;
// undo, save and reopen; the set-up the import goes under; a failing host
// pool returns its code and leaks nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cam_support.h"
#include "host/cam/clsf.h"
#include "host/cam/path.h"
#include "host/listing/listing.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_clsf.h"

namespace zyt_clsf_test {

namespace {

const char* const kTwoPaths =
    "$$ two paths\n"
    "TOOL PATH/ROUGH\n"
    "LOAD/TOOL,3,ADJUST,13\n"
    "SPINDL/2400,CCLW\n"
    "COOLNT/MIST\n"
    "RAPID\n"
    "GOTO/0,0,50\n"
    "FEDRAT/300,MMPM\n"
    "GOTO/10,0,-1.5\n"
    "CIRCLE/10,5,-1.5,0,0,1,5\n"
    "GOTO/15,5,-1.5\n"
    "COOLNT/OFF\n"
    "END-OF-PATH\n"
    "\n"
    "tool path/finish\r\n"
    "load/tool,4\r\n"
    "goto/1,2,3,0,0.6,0.8\r\n"
    "goto/4,5,6\r\n"
    "spindl/off\r\n"
    "end-of-path\r\n";

class ClsfTest : public CamTest {
protected:
    std::string write(const std::string& text) { return dir_.write("path.cls", text); }
    std::vector<tag_t> operations() const { return CAM_OPER_ask_operations(part_); }
    // The listing window's text.
    std::string listing() {
        std::string file = path("listing.txt");
        listUIsaveListing(file.c_str());
        return zytest::TempDir::read(file);
    }
    static double number(const CAM_event_view_s& e, const char* role, size_t k = 0) {
        double v = -999;
        EXPECT_TRUE(CAM_EVENT_ask_number(e, role, k, &v)) << role;
        return v;
    }
    static std::vector<CAM_event_view_s> events(tag_t op) {
        const CAM_path_s* p = CAM_OPER_ask_path(op);
        std::vector<CAM_event_view_s> out(CAM_PATH_ask_event_count(p));
        for (size_t i = 0; i < out.size(); ++i) CAM_PATH_ask_event(p, i, &out[i]);
        return out;
    }
    void check_two_paths() {
        std::vector<tag_t> ops = operations();
        ASSERT_EQ(2u, ops.size());
        auto e = events(ops[0]);
        std::vector<int> kinds;
        for (const auto& v : e) kinds.push_back(v.kind);
        EXPECT_EQ((std::vector<int>{CEVENT_tool_change, CEVENT_spindle_on, CEVENT_coolant_on, CEVENT_motion,
                                    CEVENT_fedrat, CEVENT_motion, CEVENT_motion, CEVENT_coolant_off,
                                    CEVENT_end_of_path}),
                  kinds);
        EXPECT_EQ(3, number(e[0], "tool_number"));
        EXPECT_EQ(13, number(e[0], "adjust_register"));
        EXPECT_EQ(1, number(e[0], "adjust_given"));
        EXPECT_EQ(2400, number(e[1], "speed"));
        EXPECT_EQ(1, number(e[1], "direction"));
        EXPECT_EQ(2, number(e[2], "coolant"));
        EXPECT_EQ(50, number(e[3], "position", 2));
        EXPECT_EQ(1, number(e[3], "motion_type"));
        EXPECT_EQ(0, number(e[3], "feed_rate"));
        EXPECT_EQ(300, number(e[4], "value"));
        EXPECT_EQ(-1.5, number(e[5], "position", 2));
        EXPECT_EQ(300, number(e[5], "feed_rate"));
        EXPECT_EQ(2, number(e[5], "motion_type"));
        EXPECT_EQ(0, number(e[5], "arc_radius"));
        EXPECT_EQ(15, number(e[6], "position", 0));
        EXPECT_EQ(5, number(e[6], "arc_center", 1));
        EXPECT_EQ(1, number(e[6], "arc_axis", 2));
        EXPECT_EQ(5, number(e[6], "arc_radius"));
        EXPECT_EQ(1, number(e[6], "arc_direction"));
        e = events(ops[1]);
        ASSERT_EQ(5u, e.size());
        EXPECT_EQ(4, number(e[0], "tool_number"));
        EXPECT_EQ(0.8, number(e[1], "tool_axis", 2));
        EXPECT_EQ(0.6, number(e[2], "tool_axis", 1));  // the last axis given
        EXPECT_EQ(6, number(e[2], "position", 2));
        EXPECT_EQ(CEVENT_spindle_off, e[3].kind);
        EXPECT_EQ(CEVENT_end_of_path, e[4].kind);
    }
};

}  // namespace

TEST_F(ClsfTest, TwoPathsMakeTwoOperations) {
    EXPECT_EQ(0, ZY_CLSF_import(NULL_TAG, write(kTwoPaths).c_str()));
    check_two_paths();
    EXPECT_NE(std::string::npos, listing().find("CLSF: 2 tool paths imported from 20 lines")) << listing();
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));  // the import's mark is gone
    // The set-up named as it is.
    EXPECT_EQ(0, ZY_CLSF_import(setup_, write(kTwoPaths).c_str()));
    EXPECT_EQ(4u, operations().size());
}

TEST_F(ClsfTest, BadFilesMakeNoOperation) {
    ::mkdir(path("folder").c_str(), 0700);
    // A file past the size bound (sparse: refused by its size, never read).
    std::string big = dir_.write("big.cls", "TOOL PATH/BIG\n");
    ASSERT_EQ(0, ::truncate(big.c_str(), CLSF_MAX_FILE_BYTES + 1));
    std::string nul("TOOL PATH/A\nGOTO/1,2,3\0\nEND-OF-PATH\n", 35);
    struct Case {
        const char* what;
        std::string text;  // written as the file; empty: `file` as it is
        std::string file;
        const char* says;
    } cases[] = {
        {"missing", "", path("none.cls"), "CLSF: "},
        {"directory", "", path("folder"), "is not a readable file"},
        {"empty", "\n", "", "no tool path in the file"},
        {"comments only", "$$ nothing\n", "", "no tool path in the file"},
        {"binary", nul, "", "CLSF line 2: not text"},
        {"line too long", "TOOL PATH/A\nGOTO/1,2," + std::string(2000, '3') + "\nEND-OF-PATH\n", "",
         "CLSF line 2: line longer than the limit"},
        {"bad number", "TOOL PATH/A\nGOTO/1,2,3x\nEND-OF-PATH\n", "", "CLSF line 2: not a number"},
        {"motion before a path", "GOTO/1,2,3\nTOOL PATH/A\nEND-OF-PATH\n", "", "CLSF line 1: statement outside a path"},
        {"path in a path", "TOOL PATH/A\nTOOL PATH/B\nEND-OF-PATH\n", "", "CLSF line 2: TOOL PATH inside a path"},
        {"open path", "TOOL PATH/A\nGOTO/1,2,3\n", "", "CLSF line 2: path without END-OF-PATH"},
        {"unknown statement", "TOOL PATH/A\nCUTCOM/LEFT\nEND-OF-PATH\n", "", "CLSF line 2: unknown statement"},
        {"goto of two numbers", "TOOL PATH/A\nGOTO/1,2\nEND-OF-PATH\n", "", "CLSF line 2: GOTO/x,y,z[,i,j,k] expected"},
        {"circle without radius", "TOOL PATH/A\nCIRCLE/0,0,0,0,0,1,0\nEND-OF-PATH\n", "",
         "CLSF line 2: CIRCLE needs an axis and a radius"},
        {"bad coolant", "TOOL PATH/A\nCOOLNT/HOT\nEND-OF-PATH\n", "", "CLSF line 2: COOLNT"},
        {"larger than the bound", "", big, "is larger than 16777216 bytes"},
        {"tool number out of range", "TOOL PATH/A\nLOAD/TOOL,1e300,ADJUST,-1e300\nEND-OF-PATH\n", "",
         "CLSF line 2: a tool number is a whole number"},
        {"tool number not whole", "TOOL PATH/A\nLOAD/TOOL,3.7\nEND-OF-PATH\n", "",
         "CLSF line 2: a tool number is a whole number"},
        {"negative tool number", "TOOL PATH/A\nLOAD/TOOL,-1\nEND-OF-PATH\n", "",
         "CLSF line 2: a tool number is a whole number"},
        {"register out of range", "TOOL PATH/A\nLOAD/TOOL,1,ADJUST,2147483648\nEND-OF-PATH\n", "",
         "CLSF line 2: an adjust register is a whole number"},
        {"hexadecimal number", "TOOL PATH/A\nGOTO/0x10,0,0\nEND-OF-PATH\n", "", "CLSF line 2: not a number"},
        {"number with text after it", "TOOL PATH/A\nFEDRAT/12abc\nEND-OF-PATH\n", "", "CLSF line 2: not a number"},
        {"infinite number", "TOOL PATH/A\nGOTO/1e999,0,0\nEND-OF-PATH\n", "", "CLSF line 2: not a number"},
        {"good paths, one bad line", std::string(kTwoPaths) + "TOOL PATH/C\nFEDRAT/-5\nEND-OF-PATH\n", "",
         "CLSF line 22: FEDRAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listUIclear();
        std::string file = c.text.empty() && !c.file.empty() ? c.file : write(c.text);
        EXPECT_EQ(0, ZY_CLSF_import(NULL_TAG, file.c_str()));
        EXPECT_TRUE(operations().empty());
        EXPECT_NE(std::string::npos, listing().find(c.says)) << listing();
    }
    EXPECT_EQ(0, ZY_CLSF_import(NULL_TAG, nullptr));
    EXPECT_TRUE(operations().empty());
}

TEST_F(ClsfTest, UndoToAMarkBeforeTheImportRemovesBoth) {
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "before", &error);
    ASSERT_EQ(0, error);
    ASSERT_EQ(0, ZY_CLSF_import(NULL_TAG, write(kTwoPaths).c_str()));
    ASSERT_EQ(2u, operations().size());
    EXPECT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(operations().empty());
    UNDO_QV_delete_mark(mark, nullptr);
}

TEST_F(ClsfTest, SaveAndReopenKeepThePaths) {
    ASSERT_EQ(0, ZY_CLSF_import(NULL_TAG, write(kTwoPaths).c_str()));
    ASSERT_NE(NULL_TAG, reopen());
    check_two_paths();
}

TEST_F(ClsfTest, AnObjectThatIsNoSetUpMakesNothing) {
    EXPECT_EQ(0, ZY_CLSF_import(part_, write(kTwoPaths).c_str()));
    EXPECT_EQ(0, ZY_CLSF_import(0x7fffffff, write(kTwoPaths).c_str()));
    EXPECT_TRUE(operations().empty());
    EXPECT_NE(std::string::npos, listing().find("is not a manufacturing set-up"));
}

TEST_F(ClsfTest, AFailingPoolReturnsItsCodeAndLeaksNothing) {
    std::string file = write(kTwoPaths);
    long blocks = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("CMEM_private_alloc_in_pool", 1345999, 1);
    EXPECT_EQ(1345999, ZY_CLSF_import(NULL_TAG, file.c_str()));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // A failure while the paths are made rolls every operation back.
    HOST_TEST_fail_service_after("MF_output_event", 5, 1345998, 1);
    EXPECT_EQ(0, ZY_CLSF_import(NULL_TAG, file.c_str()));
    EXPECT_TRUE(operations().empty());
    EXPECT_NE(std::string::npos, listing().find("CLSF: import failed")) << listing();
    HOST_TEST_clear_faults();
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_clsf_test
