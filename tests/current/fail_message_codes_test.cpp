// Every result code a public header names has a text: the numbers of six
// and seven digits of include/*.h are read, and ZY_get_fail_message is
// asked for each, at the level of the linked library.  The numbers that
// are no codes, and the codes that have no text on purpose, are listed
// below with the reason.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "level_exports.h"

namespace zyt_fail_message_codes_test {

namespace {

// Numbers of the headers that are no result codes.
const std::map<int, const char*> kNotCodes = {
    {1000000, "ZY_BREP_MAX_CHILDREN, a count"},
    {777777, "the unset value -777777 of the simulation languages"},
};

// Codes that have no text on purpose.
const std::map<int, const char*> kNoText = {
    {1130021, "the plot queue's code: the plotting table has no text for it, and callers rely on the answer for "
              "a code without one"},
    {1105048, "the core table has no text for it (an attribute that is not there), as at every level"},
    {1105053, "the core table has no text for it (a locked attribute), as at every level"},
    {1130002, "the plot queues' server code: the plotting table of the current and previous levels has no "
              "entry for it; the earliest level's, whose plot queues return it, has its text"},
    {1175155, "the drafting table has no entry for it (a callout row out of range)"},
    {1165008, "a point pair that is no edge of the facet: an answer of the facet inquiry, without a text"},
    {1480017, "the curve trim's several intersections: the interface's message table has no text for it; the "
              "record it fills says what happened"},
};

// The codes include/*.h names, each with the first place that names it.
std::map<int, std::string> header_codes() {
    std::map<int, std::string> out;
    const std::regex number(R"((^|[^\w.])(\d{6,7})(?![\w.]))");
    for (const auto& e : std::filesystem::directory_iterator(ZY_INCLUDE_DIR)) {
        if (e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
                const int code = std::stoi((*m)[2].str());
                out.emplace(code, e.path().filename().string() + ":" + std::to_string(n));
            }
    }
    return out;
}

}  // namespace

class FailMessageCodes : public ZyTest {};

TEST_F(FailMessageCodes, EveryCodeTheHeadersNameHasAText) {
    const std::map<int, std::string> codes = header_codes();
    ASSERT_GT(codes.size(), 500u) << "the headers were read from " << ZY_INCLUDE_DIR;
    // The earlier levels' core tables are their own (shorter, some texts of
    // their own): their range is checked at the current level only.
    const bool current = level_exports("ZY_PLIST_list_to_file");
    // The post-processor's codes come from its calls only, the first of which
    // registers their table: asked as a program that used it would ask.
    bool post = false;
    if (void* f = dlsym(zytest::interface_library(), "ZY_SF_POST_is_initialized")) {
        unsigned char flag = 0;
        reinterpret_cast<int (*)(unsigned char*)>(f)(&flag);
        post = true;
    }
    std::vector<std::string> without;
    for (const auto& [code, where] : codes) {
        if (kNotCodes.count(code) || kNoText.count(code)) continue;
        if (!current && code >= 1105000 && code < 1110000) continue;
        // So are the drafting preferences' and the analysis module's later
        // codes, which the earliest level's tables do not carry.
        if (!current && ((code >= 1175188 && code <= 1175219) || (code >= 1765094 && code <= 1765139))) continue;
        if (!post && code >= 1540401 && code < 1540467) continue;
        char text[133] = "";
        if (ZY_get_fail_message(code, text) != 0) without.push_back(std::to_string(code) + " (" + where + ")");
    }
    std::ostringstream list;
    for (const std::string& w : without) list << "\n  " << w;
    EXPECT_TRUE(without.empty()) << without.size() << " codes without a text:" << list.str();
    // The codes left out are still named by the headers (else their entry goes).
    for (const auto& [code, why] : kNoText) EXPECT_TRUE(codes.count(code)) << code << ": " << why;
    for (const auto& [code, why] : kNotCodes) EXPECT_TRUE(codes.count(code)) << code << ": " << why;
}

}  // namespace zyt_fail_message_codes_test
