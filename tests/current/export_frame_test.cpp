// Every export takes the thread claim and the C numeric locale, whatever
// words depart from its frame (ZY_NO_WRAPPER, ZY_NO_FRAME): the exports'
// definitions are read from the sources, and each body must take the claim
// (ZY_TRACE, ZY_CLAIM, a claiming scope, a numbered routine's frame or a
// module's frame macro built on them).  The exports that take it elsewhere
// are listed below with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_text.h"
#include "test_paths.h"

namespace zyt_export_frame_test {

using zytest::code_only;
using zytest::read_file;

namespace {

const std::map<std::string, const char*> kClaimElsewhere = {
    {"ZY_terminate", "claims in the session's end, which counts the exports below it on the thread's stack"},
    {"ZY_sys_exit", "ends the process at once"},
};

// Offset of the bracket that closes the one at `open`, or npos.
size_t closing(const std::string& s, size_t open, char o, char c) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == o) ++depth;
        if (s[i] == c && --depth == 0) return i;
    }
    return std::string::npos;
}

struct Sources {
    std::map<std::string, std::string> code;  // file name -> code only
    std::string claim_pattern;                // what takes the claim
};

const Sources& sources() {
    static const Sources all = [] {
        Sources out;
        std::map<std::string, std::string> macros;
        for (const auto& e : std::filesystem::directory_iterator(ZY_EXPORT_SOURCE_DIR)) {
            std::string text = code_only(read_file(e.path()));
            if (e.path().extension() == ".cpp") out.code[e.path().filename().string()] = text;
            text = std::regex_replace(text, std::regex("\\\\\n"), " ");
            const std::regex define(R"((^|\n)[ \t]*#[ \t]*define[ \t]+(\w+)([^\n]*))");
            for (std::sregex_iterator m(text.begin(), text.end(), define), end; m != end; ++m)
                macros[(*m)[2].str()] = (*m)[3].str();
        }
        // The frame's own forms, then every macro built on one (to a fixed point).
        std::string pattern = R"(\bZY_TRACE\s*\(|\bTraceScope\b|\bThreadClaim\b|\bZY_CLAIM\s*\(|\bZY_LEGACY_[A-Z_]+\s*\()";
        std::set<std::string> claiming;
        for (bool grew = true; grew;) {
            grew = false;
            const std::regex claim(pattern);
            for (const auto& [name, body] : macros)
                if (!claiming.count(name) && std::regex_search(body, claim)) {
                    claiming.insert(name);
                    pattern += "|\\b" + name + "\\b";
                    grew = true;
                }
        }
        out.claim_pattern = pattern;
        return out;
    }();
    return all;
}

}  // namespace

TEST(ExportFrame, EveryExportTakesTheThreadClaimAndTheCNumbers) {
    const Sources& src = sources();
    const std::regex claim(src.claim_pattern);
    const std::regex marker(R"((^|\n)ZY_API\([a-z]*\))");
    const std::regex name(R"(\b([A-Za-z_]\w*)\s*\()");
    int exports = 0;
    std::set<std::string> seen;
    std::vector<std::string> without;
    for (const auto& [file, text] : src.code) {
        for (std::sregex_iterator m(text.begin(), text.end(), marker), end; m != end; ++m) {
            const size_t from = m->position() + m->length();
            const size_t eol = std::min(text.find('\n', from), text.size());
            const std::string head = text.substr(from, eol - from);
            std::string export_name;
            size_t paren = std::string::npos;
            for (std::sregex_iterator w(head.begin(), head.end(), name), wend; w != wend; ++w) {
                const std::string word = (*w)[1].str();
                if (word.rfind("ZY_NO_", 0) == 0 || word == "ZY_FIXED_CODE") continue;
                export_name = word;
                paren = from + w->position() + w->length() - 1;
                break;
            }
            if (export_name.empty()) continue;
            const size_t params_end = closing(text, paren, '(', ')');
            ASSERT_NE(std::string::npos, params_end) << file << ": " << export_name;
            const size_t open = text.find_first_of("{;", params_end);
            if (open == std::string::npos || text[open] == ';') continue;  // a declaration
            const size_t close = closing(text, open, '{', '}');
            ASSERT_NE(std::string::npos, close) << file << ": " << export_name;
            ++exports;
            seen.insert(export_name);
            if (kClaimElsewhere.count(export_name)) continue;
            const std::string body = text.substr(open + 1, close - open - 1);
            if (!std::regex_search(body, claim)) without.push_back(export_name + " (" + file + ")");
        }
    }
    EXPECT_GT(exports, 3000) << "the exports were read from " << ZY_EXPORT_SOURCE_DIR;
    std::ostringstream list;
    for (const std::string& w : without) list << "\n  " << w;
    EXPECT_TRUE(without.empty()) << without.size() << " exports take neither the claim nor the C numbers:" << list.str();
    // The exports listed are still there (else their entry goes).
    for (const auto& [export_name, why] : kClaimElsewhere) EXPECT_TRUE(seen.count(export_name)) << export_name << ": " << why;
}

}  // namespace zyt_export_frame_test
