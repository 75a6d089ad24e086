// Reading the project's own sources in tests that check them as a whole
// (every export's frame, every code's text).
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zytest {

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with comments and the contents of literals blanked (offsets
// kept); with `comments`, the comments alone, the rest blanked.
inline std::string code_only(const std::string& s, bool comments = false) {
    std::string code = s;
    std::string notes(s.size(), ' ');
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n') notes[i] = '\n';
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0 || s.compare(i, 2, "/*") == 0) {
            const bool line = s[i + 1] == '/';
            const size_t e = line ? std::min(s.find('\n', i), s.size()) : std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            for (size_t k = i; k < e && k < s.size(); ++k)
                if (s[k] != '\n') {
                    code[k] = ' ';
                    notes[k] = s[k];
                }
            i = e;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            size_t j = i + 1;
            while (j < s.size() && s[j] != q) j += s[j] == '\\' ? 2 : 1;
            for (size_t k = i + 1; k < j && k < s.size(); ++k) code[k] = ' ';
            i = j + 1;
        } else {
            ++i;
        }
    }
    return comments ? notes : code;
}

}  // namespace zytest
