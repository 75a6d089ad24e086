// ZY_get_fail_message: the core texts, codes without a text, the 132-character
// bound, file codes and the calls that come before the interface is open.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core_table.h"
#include "fixture.h"
#include "host/error/error.h"

// The host's table of its own texts (error/error.cpp).
extern const ERROR_code_text_s HOST_own_error_table[];

namespace zyt_fail_message_test {

namespace {
// A buffer of exactly the documented size, on the heap so that the sanitizer
// build sees any write past its end.
struct MessageBuffer {
    std::vector<char> bytes = std::vector<char>(ZY_FAIL_MESSAGE_SIZE, '#');
    char* data() { return bytes.data(); }
    std::string text() const { return std::string(bytes.data()); }
};
}  // namespace

using FailMessageTest = ZyTest;

class CoreText : public ZyTest, public ::testing::WithParamInterface<CoreCodeText> {};
TEST_P(CoreText, IsTheSystemsOwnText) {
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(GetParam().code, buf.data()));
    EXPECT_EQ(GetParam().text, buf.text());
}
INSTANTIATE_TEST_SUITE_P(Core, CoreText, ::testing::ValuesIn(kCoreCodeTexts),
                         [](const ::testing::TestParamInfo<CoreCodeText>& i) { return std::to_string(i.param.code); });

class CodeWithoutText : public ZyTest, public ::testing::WithParamInterface<int> {};
TEST_P(CodeWithoutText, GivesTheUnknownCodeTextAndOne) {
    MessageBuffer buf;
    EXPECT_EQ(1, ZY_get_fail_message(GetParam(), buf.data()));
    EXPECT_EQ("NO error text found for error " + std::to_string(GetParam()), buf.text());
}
INSTANTIATE_TEST_SUITE_P(Gaps, CodeWithoutText, ::testing::ValuesIn(kCoreCodeGaps));
// Code 0 has no text in the registry: its number stands in the message.
INSTANTIATE_TEST_SUITE_P(Others, CodeWithoutText, ::testing::Values(0, 1, 999999, INT_MAX));

namespace {
const std::string kLongText = [] {
    std::string s;
    for (int i = 0; i < 200; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}();
const ERROR_code_text_s long_table[] = {
    {9900001, kLongText.c_str()},
    {9900002, "short"},
    {0, nullptr},
};
}  // namespace

TEST_F(FailMessageTest, LongTextIsCutAt132Characters) {
    ERROR_register_decoder_fn(9900000, 1000, ERROR_decode_in_table, long_table);
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(9900001, buf.data()));
    EXPECT_EQ('\0', buf.bytes[132]);
    EXPECT_EQ(kLongText.substr(0, 132), buf.text());
    EXPECT_EQ(0, ZY_get_fail_message(9900002, buf.data()));
    EXPECT_EQ("short", buf.text());
}

TEST_F(FailMessageTest, NegativeCodeGivesTheFileLayersText) {
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(-1, buf.data()));
    EXPECT_EQ("File not found", buf.text());
    MessageBuffer direct;
    zq4599(-1, direct.data());
    EXPECT_EQ(direct.text(), buf.text());
}

TEST_F(FailMessageTest, NegativeCodeIsZeroWhateverTheFileLayerDoes) {
    MessageBuffer buf;
    HOST_TEST_fail_service("CFI_get_error_text", 1020006, 1);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_get_fail_message(-2, buf.data()));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("Routine zq4599 failed with error 1020006"));
    // Codes far below zero have no file text, and still give 0.
    EXPECT_EQ(0, ZY_get_fail_message(INT_MIN, buf.data()));
    EXPECT_EQ(0, ZY_get_fail_message(-999999, buf.data()));
}

TEST(FailMessage, NotInitialisedCodeHasItsTextBeforeInitialise) {
    ASSERT_EQ(0, ZY_is_initialized());
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(ZY_ERR_NOT_INITIALIZED, buf.data()));
    EXPECT_EQ("ZY_initialize must be called by main routine", buf.text());
    // No table is registered yet: every other core code is unknown.
    EXPECT_EQ(1, ZY_get_fail_message(ZY_ERR_ARG_1, buf.data()));
}

TEST(FailMessage, HostCodesAreDecodedByTheHost) {
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(ERROR_no_memory_code, buf.data()));
    EXPECT_EQ("Insufficient memory", buf.text());
}

// Codes the interface returns itself from host services' ranges have texts.
class HostCodeText : public ZyTest, public ::testing::WithParamInterface<int> {};
TEST_P(HostCodeText, IsNotTheUnknownCodeText) {
    MessageBuffer buf;
    EXPECT_EQ(0, ZY_get_fail_message(GetParam(), buf.data()));
    EXPECT_EQ(std::string::npos, buf.text().find("NO error text")) << buf.text();
}
// The post run's two codes; undo or deletion of a mark that does not exist.
INSTANTIATE_TEST_SUITE_P(Returned, HostCodeText, ::testing::Values(1345081, 1345082, 1055008));
// User-defined feature insertion; the solve's time, steps and convergence;
// sketch constraints that conflict or exist; a check of a design rule whose
// check is running.
INSTANTIATE_TEST_SUITE_P(RuntimeServices, HostCodeText,
                         ::testing::Values(875441, 3185809, 3185810, 3185813, 910026, 910028, 1525192));
// Every code the sketch exports give; a note of no lines (or too many).
INSTANTIATE_TEST_SUITE_P(Sketch, HostCodeText,
                         ::testing::Values(910002, 910003, 910004, 910005, 910006, 910007, 910008, 910010, 910011,
                                           910013, 910014, 910015, 910020, 910022, 910023, 910025, 910029, 910030,
                                           910031, 910034, 910035, 910036, 910041, 910042, 910043));
INSTANTIATE_TEST_SUITE_P(Drafting, HostCodeText, ::testing::Values(1175032, 1175034));
// A B-surface or free-form sheet that cannot be made (a grid far out or
// without area among them).
INSTANTIATE_TEST_SUITE_P(FreeForm, HostCodeText, ::testing::Values(875044));

// Each code of the host's own texts has one row: the decoder takes the
// first, so a second row under the same code would hide one text or the other.
TEST(FailMessage, HostTextsHaveOneRowPerCode) {
    std::map<int, std::string> seen;
    for (const ERROR_code_text_s* row = HOST_own_error_table; row->code != 0 || row->text != nullptr; ++row) {
        auto [it, added] = seen.emplace(row->code, row->text ? row->text : "");
        EXPECT_TRUE(added) << row->code << ": \"" << it->second << "\" and \"" << (row->text ? row->text : "") << "\"";
    }
}

TEST(FailMessage, NullBufferDoesNotCrash) {
    EXPECT_NE(0, ZY_get_fail_message(ZY_ERR_ARG_1, nullptr));
    EXPECT_NO_FATAL_FAILURE(ZY_get_fail_message(-1, nullptr));
    zq4599(-1, nullptr);
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_NE(0, ZY_get_fail_message(ZY_ERR_ARG_1, nullptr));
    EXPECT_EQ(0, ZY_terminate());
}
}  // namespace zyt_fail_message_test
