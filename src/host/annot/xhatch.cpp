// Crosshatch definition files and the drafting-data folders they lie in
// (the format is described in annot.h).
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/annot/annot.h"
#include "host/error/error.h"
#include "host/rtenv/rtenv.h"

// The drafting-data folder shipped with the host (drafting_data_dir.cpp).
const char* ANN__shipped_drafting_dir();


namespace {

constexpr size_t kXhatchMaxName = 255;
constexpr size_t kXhatchMaxLine = 255;
constexpr off_t kXhatchMaxBytes = 1 << 20;

[[noreturn]] void xhatch_malformed(int line, const char* why) {
    ERROR_raise("annot", __LINE__, ANN_ERR_hatch_format, "crosshatch file line %d: %s", line, why);
}

double xhatch_number(std::istringstream& in, int line) {
    std::string word;
    if (!(in >> word)) xhatch_malformed(line, "a number is missing");
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) xhatch_malformed(line, "not a finite number");
    return v;
}

}  // namespace

std::vector<std::string> ANN_drafting_data_folders() {
    std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_DRAFTING_DIRS");
    if (dirs.empty() && *ANN__shipped_drafting_dir()) dirs.push_back(ANN__shipped_drafting_dir());
    return dirs;
}

std::string ANN_resolve_data_file(const std::string& name) {
    return ENV_find_in_folders(ANN_drafting_data_folders(), name, kXhatchMaxName);
}

std::vector<ANN_hatch_material> ANN_parse_hatch(const std::string& text, int count) {
    std::vector<ANN_hatch_material> out;
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string raw;
    int number = 0;
    bool open = false;
    while (std::getline(lines, raw)) {
        ++number;
        if (raw.size() > kXhatchMaxLine) xhatch_malformed(number, "line too long");
        std::istringstream in(raw);
        in.imbue(std::locale::classic());
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        if (word == "material") {
            if (open) xhatch_malformed(number, "material inside a material");
            std::string name;
            if (!(in >> name) || name.size() > static_cast<size_t>(ANN_hatch_name_max))
                xhatch_malformed(number, "bad material name");
            if (out.size() >= static_cast<size_t>(ANN_hatch_max_materials)) xhatch_malformed(number, "too many materials");
            out.push_back({name, {}});
            open = true;
        } else if (word == "family") {
            if (!open) xhatch_malformed(number, "family outside a material");
            ANN_hatch_family f{};
            f.angle = xhatch_number(in, number);
            f.spacing = xhatch_number(in, number);
            f.offset = xhatch_number(in, number);
            if (!(f.spacing > 0)) xhatch_malformed(number, "spacing not above 0");
            if (out.back().families.size() >= static_cast<size_t>(ANN_hatch_max_families))
                xhatch_malformed(number, "too many families");
            out.back().families.push_back(f);
        } else if (word == "end") {
            if (!open || out.back().families.empty()) xhatch_malformed(number, "end without a material's families");
            open = false;
        } else {
            xhatch_malformed(number, "unknown keyword");
        }
        if (in >> word) xhatch_malformed(number, "text after the values");
    }
    if (open) xhatch_malformed(number, "material not ended");
    if (out.empty()) xhatch_malformed(number, "no materials");
    if (count > 0 && out.size() > static_cast<size_t>(count)) out.resize(count);
    return out;
}

namespace {
std::vector<ANN_hatch_material> xhatch_read(const std::string& path, int count) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        ERROR_raise("annot", __LINE__, ANN_ERR_hatch_not_found, "The crosshatch definition file is not found.");
    if (st.st_size > kXhatchMaxBytes) xhatch_malformed(0, "file too large");
    std::ifstream f(path, std::ios::binary);
    f.imbue(std::locale::classic());
    if (!f) ERROR_raise("annot", __LINE__, ANN_ERR_hatch_not_found, "The crosshatch definition file is not found.");
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << f.rdbuf();
    f.close();
    HOST__check_fault("k25h7_close");
    return ANN_parse_hatch(text.str(), count);
}
}  // namespace

std::vector<ANN_hatch_material> k25h7b(const std::string& path) { return xhatch_read(path, 0); }
std::vector<ANN_hatch_material> k25h7p(const std::string& path, int count) { return xhatch_read(path, count); }
