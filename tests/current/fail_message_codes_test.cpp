// Every result code a public header names has a text: the numbers of six
// and seven digits of include/*.h are read, and ZY_get_fail_message is
// asked for each, at the level of the linked library.  So has every code
// the sources return, at the current level: the numbers the sources give
// as codes (below) are read from src/ too.  The numbers that are no codes,
// and the codes that have no text on purpose, are listed below with the
// reason.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
#include "source_text.h"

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

// Numbers the sources give as codes that are none.
const std::map<int, const char*> kNotCodesInSources = {
    {123456, "an example number in the solver deck reader's comment"},
    {690035, "ACUT_ERR_last, the end of a range of engine codes an export passes through"},
    {1750000, "PROM_ERR_first, the start of the promotion service's range"},
    {1750099, "PROM_ERR_last, the end of the promotion service's range"},
    {410404, "UDOBJ_record_strings, a count"},
    {1048576, "XS_max_rows, a count"},
    {1020000, "CFI_code_base_part, the base the file layer's negative results are added to"},
    {1155002, "the object module's step that logs and never returns it (a gap of the object table)"},
};

// Codes the sources name that no export returns.
const std::map<int, const char*> kNeverReturned = [] {
    std::map<int, const char*> out = {
        {670030, "a status 5 of the thickened sheet, which its construction never gives (0 to 4)"},
        {670033, "a status 7 of the thickened sheet, which its construction never gives"},
        {670440, "a status 8 of the thickened sheet, which its construction never gives"},
        {870012, "the cloning log's code, rewritten to 720090 before a caller sees it"},
        {870016, "the cloning log's code, rewritten to 720090 before a caller sees it"},
    };
    // The free-form creation's map from host codes no host service raises.
    for (int code : {875062, 875064, 875065, 875067, 875068, 875069, 875070, 875071, 875073, 875074, 875113, 875240,
                     875372, 875373, 875377})
        out.emplace(code, "the free-form creation's map of a host code that no host service raises");
    return out;
}();

// Gaps of the tables the system has always shipped, kept: the codes are
// returned with the cause written to the log.
const std::map<int, const char*> kTableGaps = {
    {1405102, "the drawing table has no text from 1405102 to 1405106 (a view label, a view's rotation, a facet view)"},
    {1405103, "the drawing table's gap"},
    {1405104, "the drawing table's gap"},
    {1405105, "the drawing table's gap"},
    {1405106, "the drawing table's gap"},
    {3500008, "the tabular notes' table has no text from 3500008 to 3500012 (bad text values)"},
    {3500009, "the tabular notes' table's gap"},
    {3500010, "the tabular notes' table's gap"},
    {3500011, "the tabular notes' table's gap"},
    {3500012, "the tabular notes' table's gap"},
};

// Ranges whose table is registered by the first failure of the service that
// returns them (so every code of them comes with its text).
struct LateRange {
    int first, last;
    const char* why;
};
const LateRange kLateRanges[] = {
    {3940001, 3940020, "the material library's codes, registered by its first failure"},
};

// Whether the number at `at` of the code-only text `code` stands where a
// code stands, alone (never in a sum): a named constant or a macro, a value
// returned, assigned to a status, raised or failed with, an arm of a
// conditional, or the second of a pair that maps another code to it.
bool given_as_code(const std::string& code, size_t at, size_t end) {
    static const std::regex named(
        R"((#\s*define\s+\w+\s+\(?|\b(?:constexpr|const)\s+(?:static\s+)?int\s+\w+\s*=|[{,]\s*[A-Za-z_]\w*\s*=)\s*$)");
    static const std::regex returned(
        R"((\breturn\s*\(?|\b(?:rc|status|code|err|error|result|ret|res|rv|r|st)\s*=|\*\s*\w+\s*=|\b\w*(?:raise|RAISE|fail|FAIL)\w*\s*\((?:[^;()]*,)?)\s*$)");
    static const std::regex arm(R"([?:]\s*$)");
    static const std::regex pair(R"(\{\s*-?\w+\s*,\s*$)");
    const size_t from = at > 120 ? at - 120 : 0;
    const std::string before = code.substr(from, at - from);
    const size_t next = code.find_first_not_of(" \t", end);
    const char after = next == std::string::npos || code[next] == '\n' ? ';' : code[next];
    if (after != ';' && after != ',' && after != ')' && after != ':' && after != '}') return false;  // a sum, a range
    if (std::regex_search(before, named) || std::regex_search(before, returned)) return true;
    if (std::regex_search(before, arm)) return true;
    return std::regex_search(before, pair) && after == '}';
}

// The integer constants the sources name (a name given two values is left
// out).
std::map<std::string, long> source_constants(const std::vector<std::filesystem::path>& files) {
    std::map<std::string, long> out;
    std::set<std::string> twice;
    const std::regex constant(R"((?:#\s*define\s+|\b(?:constexpr|const)\s+(?:static\s+)?int\s+)(\w+)\s*=?\s*(\d+)\b)");
    for (const auto& f : files) {
        const std::string code = zytest::code_only(zytest::read_file(f));
        std::istringstream lines(code);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("define") == std::string::npos && line.find("const") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), constant), end; m != end; ++m) {
                const auto [at, fresh] = out.emplace((*m)[1].str(), std::stol((*m)[2].str()));
                if (!fresh && at->second != std::stol((*m)[2].str())) twice.insert(at->first);
            }
        }
    }
    for (const std::string& name : twice) out.erase(name);
    return out;
}

// The codes a line computes as a base plus a number it has just bounded
// ("v >= 1 && v <= 8 ... 733019 + v", a named base too, "- 1" after it).
void computed_codes(const std::string& line, const std::map<std::string, long>& constants, std::map<int, std::string>* out,
                    const std::string& where) {
    if (line.find("&&") == std::string::npos || line.find('+') == std::string::npos) return;
    static const std::regex bounded(R"(\b([A-Za-z_]\w*)\s*>=\s*(\d+)\s*&&\s*\1\s*<=\s*(\d+))");
    for (std::sregex_iterator m(line.begin(), line.end(), bounded), end; m != end; ++m) {
        const long lo = std::stol((*m)[2].str()), hi = std::stol((*m)[3].str());
        if (hi < lo || hi - lo > 100) continue;
        const std::regex sum("(\\d{6,7}|[A-Za-z_]\\w*)\\s*\\+\\s*" + (*m)[1].str() + "\\b(\\s*-\\s*1\\b)?");
        for (std::sregex_iterator s(line.begin(), line.end(), sum), send; s != send; ++s) {
            const std::string base_text = (*s)[1].str();
            long base = 0;
            if (std::isdigit(static_cast<unsigned char>(base_text[0]))) {
                base = std::stol(base_text);
            } else {
                const auto c = constants.find(base_text);
                if (c == constants.end()) continue;
                base = c->second;
            }
            if (base < 100000 || base > 9999999) continue;
            if ((*s)[2].matched) --base;
            for (long v = lo; v <= hi; ++v) out->emplace(static_cast<int>(base + v), where);
        }
    }
}

// The codes the sources give (src/, each with the first place), and the
// codes their headers' comments name (not the round numbers of a range).
std::map<int, std::string> source_codes() {
    std::map<int, std::string> out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ZY_SOURCE_DIR)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c") files.push_back(e.path());
    }
    const std::map<std::string, long> constants = source_constants(files);
    const std::regex number(R"((^|[^\w.])(\d{6,7})(?![\w.]))");
    for (const auto& f : files) {
        const std::string text = zytest::read_file(f);
        const std::string code = zytest::code_only(text);
        const std::string notes = f.extension() == ".h" ? zytest::code_only(text, true) : std::string();
        const std::string name = f.filename().string();
        for (const std::string* t : {&code, &notes})
            for (std::sregex_iterator m(t->begin(), t->end(), number), end; m != end; ++m) {
                const int value = std::stoi((*m)[2].str());
                const size_t at = m->position(2), stop = at + m->length(2);
                if (value % 100000 == 0) continue;  // sizes and the bases of ranges
                if (t == &notes ? value % 1000 == 0 : !given_as_code(code, at, stop)) continue;
                const int line = 1 + static_cast<int>(std::count(t->begin(), t->begin() + at, '\n'));
                out.emplace(value, name + ":" + std::to_string(line));
            }
        std::istringstream lines(code);
        int n = 0;
        for (std::string line; std::getline(lines, line);) computed_codes(line, constants, &out, name + ":" + std::to_string(++n));
    }
    return out;
}

// Registers the post-processor's codes as a program that used it would.
bool register_post_codes() {
    if (void* f = dlsym(zytest::interface_library(), "ZY_SF_POST_is_initialized")) {
        unsigned char flag = 0;
        reinterpret_cast<int (*)(unsigned char*)>(f)(&flag);
        return true;
    }
    return false;
}

}  // namespace

class FailMessageCodes : public ZyTest {};

TEST_F(FailMessageCodes, EveryCodeTheHeadersNameHasAText) {
    const std::map<int, std::string> codes = header_codes();
    ASSERT_GT(codes.size(), 500u) << "the headers were read from " << ZY_INCLUDE_DIR;
    // The earlier levels' core tables are their own (shorter, some texts of
    // their own): their range is checked at the current level only.
    const bool current = at_current_level();
    // The post-processor's codes have their texts before any post call: asked
    // first as a program that never used the post-processor would ask.
    std::vector<std::string> without;
    for (const auto& [code, where] : codes) {
        if (kNotCodes.count(code) || kNoText.count(code)) continue;
        if (!current && code >= 1105000 && code < 1110000) continue;
        // So are the drafting preferences' and the analysis module's later
        // codes, which the earliest level's tables do not carry.
        if (!current && ((code >= 1175188 && code <= 1175219) || (code >= 1765094 && code <= 1765139))) continue;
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

TEST_F(FailMessageCodes, PostProcessorCodesHaveTheirTextsBeforeAnyPostCall) {
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {1540401, "Unknown result model"},
        {1540408, "The post-processor is not initialized"},
        {1540409, "Invalid argument for the post-processor"},
        {1540457, "The solution has no results"},
        {1540466, "Error in initializing Post processor"},
    };
    for (const auto& r : rows) {
        char text[133] = "";
        EXPECT_EQ(0, ZY_get_fail_message(r.code, text)) << r.code;
        EXPECT_STREQ(r.text, text) << r.code;
    }
}

TEST_F(FailMessageCodes, EveryCodeTheSourcesGiveHasAText) {
    // The earlier levels' module tables are their own: the sources are
    // those of the current level.
    if (!at_current_level()) GTEST_SKIP() << "the sources are the current level's";
    const std::map<int, std::string> codes = source_codes();
    ASSERT_GT(codes.size(), 1500u) << "the sources were read from " << ZY_SOURCE_DIR;
    ASSERT_TRUE(register_post_codes());
    std::vector<std::string> without;
    for (const auto& [code, where] : codes) {
        if (kNotCodes.count(code) || kNoText.count(code) || kNotCodesInSources.count(code) || kTableGaps.count(code) ||
            kNeverReturned.count(code))
            continue;
        bool late = false;
        for (const LateRange& r : kLateRanges) late = late || (code >= r.first && code <= r.last);
        if (late) continue;
        char text[133] = "";
        if (ZY_get_fail_message(code, text) != 0) without.push_back(std::to_string(code) + " (" + where + ")");
    }
    std::ostringstream list;
    for (const std::string& w : without) list << "\n  " << w;
    EXPECT_TRUE(without.empty()) << without.size() << " codes without a text:" << list.str();
    for (const auto& [code, why] : kNotCodesInSources) EXPECT_TRUE(codes.count(code)) << code << ": " << why;
    for (const auto& [code, why] : kTableGaps) EXPECT_TRUE(codes.count(code)) << code << ": " << why;
    for (const auto& [code, why] : kNeverReturned) EXPECT_TRUE(codes.count(code)) << code << ": " << why;
    for (const LateRange& r : kLateRanges) {
        bool named = false;
        for (const auto& [code, where] : codes) named = named || (code >= r.first && code <= r.last);
        EXPECT_TRUE(named) << r.first << " to " << r.last << ": " << r.why;
    }
}

}  // namespace zyt_fail_message_codes_test
