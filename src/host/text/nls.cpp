// Native-language support: the catalogue of translations, filled from
// translation files.
//
// A translation file is UTF-8 text, one entry a line:
//     key = value
// The key ends at the first '=' that is not escaped; blanks around key and
// value are dropped.  Blank lines and lines whose first non-blank character
// is '#' are ignored.  In key and value a backslash escapes the next
// character: \\ \= \# \n \t and "\ " (a kept blank).  A line with no '=', an
// empty key, an unknown escape, malformed UTF-8 or a NUL byte makes the file
// bad; a bad, over-long or unreadable file loads nothing.  A later entry for
// the same key replaces the earlier one.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/error/error.h"
#include "host/log.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/text/text.h"

namespace {

constexpr long max_file_bytes = 4L << 20;
constexpr size_t max_line_bytes = 8192;

struct Catalogue {
    bool initialised = false;
    std::string prefix;
    std::map<std::string, std::string> entries;
};
Catalogue& catalogue() {
    static auto& c = *new Catalogue;
    return c;
}

// Drops trailing blanks, but none of the first keep_end bytes (the part up to
// its last escaped character).
std::string trim_end(const std::string& s, size_t keep_end) {
    size_t e = s.size();
    while (e > keep_end && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(0, e);
}

// Parses one line; false when it is bad.  `empty` is set for lines that
// hold no entry.
bool parse_line(const std::string& line, std::string& key, std::string& value, bool& empty) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    empty = i == line.size() || line[i] == '#';
    if (empty) return true;
    std::string part[2];
    size_t kept_end[2] = {0, 0};  // length of each part up to its last escaped character
    int which = 0;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\') {
            if (++i == line.size()) return false;
            switch (line[i]) {
                case '\\': part[which] += '\\'; break;
                case '=': part[which] += '='; break;
                case '#': part[which] += '#'; break;
                case 'n': part[which] += '\n'; break;
                case 't': part[which] += '\t'; break;
                case ' ': part[which] += ' '; break;
                default: return false;
            }
            kept_end[which] = part[which].size();
        } else if (c == '=' && which == 0) {
            which = 1;
            while (i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t')) ++i;
        } else {
            part[which] += c;
        }
    }
    if (which == 0) return false;
    key = trim_end(part[0], kept_end[0]);
    value = trim_end(part[1], kept_end[1]);
    return !key.empty();
}

}  // namespace

int nat000(const char* prefix) {
    HOST__check_fault("nat000");
    Catalogue& c = catalogue();
    c.initialised = true;
    c.prefix = prefix ? prefix : "";
    return 0;
}

const char* NLM_ask_prefix() { return catalogue().prefix.c_str(); }

const char* nat110(const char* string) {
    HOST__check_fault("nat110");
    if (!string) return "";
    const auto& e = catalogue().entries;
    auto it = e.find(string);
    return it == e.end() ? string : it->second.c_str();
}

int NLM_load_translation_file(const char* file) {
    if (int code = HOST__fault_code("NLM_load_translation_file")) return code;
    if (!file || !*file) return ERROR_bad_argument_code;
    struct stat st;
    if (stat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        HOST_log_printf("NLM_load_translation_file: cannot open %s\n", file);
        return TEXT_ERR_cannot_open_translation;
    }
    if (st.st_size > max_file_bytes) {
        HOST_log_printf("NLM_load_translation_file: %s is too large\n", file);
        return TEXT_ERR_bad_translation_file;
    }
    std::ifstream in(file, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) {
        HOST_log_printf("NLM_load_translation_file: cannot open %s\n", file);
        return TEXT_ERR_cannot_open_translation;
    }
    std::ostringstream all;
    all.imbue(std::locale::classic());
    all << in.rdbuf();
    std::string data = all.str();
    if (data.size() > static_cast<size_t>(max_file_bytes)) return TEXT_ERR_bad_translation_file;
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);

    std::map<std::string, std::string> loaded;
    size_t pos = 0;
    int line_no = 0;
    while (pos < data.size()) {
        size_t end = data.find('\n', pos);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string key, value;
        bool empty = false;
        bool ok = line.size() <= max_line_bytes && line.find('\0') == std::string::npos &&
                  TEXT::utf8_valid(line.data(), static_cast<int>(line.size())) &&
                  parse_line(line, key, value, empty);
        if (!ok) {
            HOST_log_printf("NLM_load_translation_file: %s line %d is not a valid entry\n", file, line_no);
            return TEXT_ERR_bad_translation_file;
        }
        if (!empty) loaded[key] = value;
    }
    for (auto& kv : loaded) catalogue().entries[kv.first] = std::move(kv.second);
    return 0;
}

void HOST_TEST_clear_translations() {
    catalogue() = Catalogue();
}

namespace {
const HOST_reset_registration nls_registration{{"translations", HOST_RESET_service, nullptr, HOST_TEST_clear_translations}};
}  // namespace
