// Every export of every level takes the thread claim and the C numeric
// locale, whatever words depart from its frame (ZY_NO_WRAPPER, ZY_NO_FRAME):
// the exports' definitions are read from the shared sources and from each
// level's own, and each body must take the claim (ZY_TRACE, ZY_CLAIM, a
// claiming scope, a numbered routine's frame or a module's frame macro built
// on them).  The rows of a level's export tables take it in their template.
// Each level's library is read as well: every function it exports must be
// one of the definitions checked.  The exports that take the claim
// elsewhere are listed below with the reason.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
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

// Functions a level's library exports that are not exports of the
// interface, with the reason.
const std::map<std::string, const char*> kNotExportsOfTheFrame = {
    {"_init", "the dynamic loader's entry of every shared library"},
    {"_fini", "the dynamic loader's exit of every shared library"},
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
    std::map<std::string, std::string> code;  // file (folder/name) -> code only
    std::string claim_pattern;                // what takes the claim
    std::string row_template;                 // the export tables' template, code only
};

// The folders whose sources define exports: the shared ones and each level's.
std::vector<std::filesystem::path> export_folders() {
    std::vector<std::filesystem::path> out{ZY_EXPORT_SOURCE_DIR};
    for (const char* level : {"current", "previous", "earliest"})
        out.push_back(std::filesystem::path(ZY_LEVELS_SOURCE_DIR) / level);
    return out;
}

const Sources& sources() {
    static const Sources all = [] {
        Sources out;
        std::map<std::string, std::string> macros;
        for (const std::filesystem::path& folder : export_folders()) {
            for (const auto& e : std::filesystem::directory_iterator(folder)) {
                std::string text = code_only(read_file(e.path()));
                const std::string key = folder.filename().string() + "/" + e.path().filename().string();
                if (e.path().extension() == ".cpp" || e.path().extension() == ".h") out.code[key] = text;
                if (e.path().filename() == "zy_row_frame.h") out.row_template = text;
                text = std::regex_replace(text, std::regex("\\\\\n"), " ");
                const std::regex define(R"((^|\n)[ \t]*#[ \t]*define[ \t]+(\w+)([^\n]*))");
                for (std::sregex_iterator m(text.begin(), text.end(), define), end; m != end; ++m)
                    macros[(*m)[2].str()] = (*m)[3].str();
            }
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

// The body of the function template `name` in `text` (code only), or "".
std::string template_body(const std::string& text, const std::string& name) {
    const std::regex head("\\b" + name + R"(\s*\([^)]*\)\s*\{)");
    std::smatch m;
    if (!std::regex_search(text, m, head)) return "";
    const size_t open = m.position() + m.length() - 1;
    const size_t close = closing(text, open, '{', '}');
    return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// The names of the functions a shared library exports (its dynamic symbol
// table: defined, global or weak, of type function).
std::vector<std::string> exported_functions(const std::string& path) {
    std::vector<std::string> out;
    const std::string image = read_file(path);
    if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) return out;
    Elf64_Ehdr eh;
    std::memcpy(&eh, image.data(), sizeof eh);
    if (eh.e_shoff == 0 || eh.e_shoff + size_t(eh.e_shnum) * sizeof(Elf64_Shdr) > image.size()) return out;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& sh : sections) {
        if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= sections.size()) continue;
        const Elf64_Shdr& strings = sections[sh.sh_link];
        if (sh.sh_offset + sh.sh_size > image.size() || strings.sh_offset + strings.sh_size > image.size()) continue;
        for (size_t i = 0; i < sh.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, image.data() + sh.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_FUNC) continue;
            const int bind = ELF64_ST_BIND(sym.st_info);
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (sym.st_name >= strings.sh_size) continue;
            out.emplace_back(image.c_str() + strings.sh_offset + sym.st_name);
        }
    }
    return out;
}

// The plain name of an exported symbol: a C++ name's function name
// (_Z<length><name>...), a numbered routine's name without the trailing
// underscore the earliest level gives it.
std::string plain_name(const std::string& symbol, const std::set<std::string>& known) {
    if (symbol.rfind("_Z", 0) == 0) {
        size_t i = 2, length = 0;
        while (i < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[i]))) length = length * 10 + (symbol[i++] - '0');
        return symbol.substr(i, length);
    }
    if (!symbol.empty() && symbol.back() == '_' && known.count(symbol.substr(0, symbol.size() - 1)))
        return symbol.substr(0, symbol.size() - 1);
    return symbol;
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
    // The rows of the earliest level's export tables: each row is its
    // export's definition, expanded by the template, which takes the claim
    // in both its forms (a row defined by hand is read above).
    const std::regex claim_in(src.claim_pattern);
    EXPECT_TRUE(std::regex_search(template_body(src.row_template, "call"), claim_in)) << "zy_row_frame.h: call";
    EXPECT_TRUE(std::regex_search(template_body(src.row_template, "call_value"), claim_in)) << "zy_row_frame.h: call_value";
    const std::regex row(R"((^|\n)ZY_ROW\(\s*[a-z]+\s*,\s*(\w+)\s*,\s*\w+\s*,\s*(\w+))");
    int rows = 0;
    for (const auto& [file, text] : src.code)
        for (std::sregex_iterator m(text.begin(), text.end(), row), end; m != end; ++m)
            if ((*m)[3].str() != "ByHand") {
                seen.insert((*m)[2].str());
                ++rows;
            }
    EXPECT_GT(rows, 20) << "the export tables were read from " << ZY_LEVELS_SOURCE_DIR;
    EXPECT_GT(exports, 3000) << "the exports were read from " << ZY_EXPORT_SOURCE_DIR;
    std::ostringstream list;
    for (const std::string& w : without) list << "\n  " << w;
    EXPECT_TRUE(without.empty()) << without.size() << " exports take neither the claim nor the C numbers:" << list.str();
    // The exports listed are still there (else their entry goes).
    for (const auto& [export_name, why] : kClaimElsewhere) EXPECT_TRUE(seen.count(export_name)) << export_name << ": " << why;

    // Every function each level's library exports is one of the definitions
    // read above: an export defined where this test does not look would
    // escape it.
    for (const char* library : {"libzyapi.so", "libzyapi_prev.so", "libzyapi_early.so"}) {
        const std::string path = (std::filesystem::path(ZY_LEVELS_BUILD_DIR) / library).string();
        const std::vector<std::string> symbols = exported_functions(path);
        EXPECT_GT(symbols.size(), 1000u) << path;
        std::vector<std::string> unread;
        for (const std::string& symbol : symbols)
            if (!seen.count(plain_name(symbol, seen)) && !kNotExportsOfTheFrame.count(symbol)) unread.push_back(symbol);
        std::ostringstream names;
        for (const std::string& u : unread) names << "\n  " << u;
        EXPECT_TRUE(unread.empty()) << library << " exports " << unread.size()
                                    << " functions whose definitions were not read:" << names.str();
    }
}

}  // namespace zyt_export_frame_test
