// The session's line-font definitions and their definition files (the
// format is described in line_fonts.h).
#include "host/disp/line_fonts.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/annot/annot.h"
#include "host/defaults/defaults.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/text/text.h"

lfdcom_s lfdcom;

namespace {

constexpr size_t kMaxLine = 255;

struct BuiltIn {
    const char* name;
    std::vector<LFD_segment_s> segments;
};

// The host's own definitions (the shipped default).
const std::vector<BuiltIn>& built_in() {
    static const std::vector<BuiltIn> fonts = {
        {"SOLID", {{LFD_dash, 1.0}}},
        {"DASHED", {{LFD_dash, 3.0}, {LFD_gap, 1.5}}},
        {"PHANTOM",
         {{LFD_dash, 6.0}, {LFD_gap, 1.5}, {LFD_dash, 1.5}, {LFD_gap, 1.5}, {LFD_dash, 1.5}, {LFD_gap, 1.5}}},
        {"CENTERLINE", {{LFD_dash, 6.0}, {LFD_gap, 1.5}, {LFD_dash, 1.5}, {LFD_gap, 1.5}}},
        {"DOTTED", {{LFD_dot, 0.0}, {LFD_gap, 1.5}}},
        {"LONG DASHED", {{LFD_dash, 9.0}, {LFD_gap, 3.0}}},
        {"DOTTED DASHED", {{LFD_dash, 6.0}, {LFD_gap, 1.5}, {LFD_dot, 0.0}, {LFD_gap, 1.5}}},
    };
    return fonts;
}

void set_font(lfdcom_s::font_s* f, const std::string& name, const std::vector<LFD_segment_s>& segments) {
    std::memset(f, 0, sizeof *f);
    f->name_length = static_cast<int>(name.size());
    std::memcpy(f->name, name.data(), name.size());
    f->segment_count = static_cast<int>(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) f->segments[i] = segments[i];
}

void install_built_in() {
    std::memset(&lfdcom, 0, sizeof lfdcom);
    for (int i = 1; i <= LFD_font_count; ++i) {
        const BuiltIn& b = built_in()[size_t(i - 1)];
        set_font(&lfdcom.fonts[i], b.name, b.segments);
    }
}

const HOST_reset_registration lfd_registration{{"line-font definitions", HOST_RESET_service, nullptr, install_built_in}};
// The table is ready before any service asks, also before the first reset.
const bool lfd_ready = (install_built_in(), true);

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool printable_ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Parses a definition file's text into `out` (slot n font n); false for a
// malformed text.
bool parse(const std::string& text, lfdcom_s* out) {
    std::memset(out, 0, sizeof *out);
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string raw;
    bool seen_version = false, ended = false;
    bool defined[LFD_font_count + 1] = {};
    lfdcom_s::font_s* open = nullptr;
    while (std::getline(lines, raw)) {
        if (raw.size() > kMaxLine) return false;
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        if (ended) return false;
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::string word;
        in >> word;
        if (!seen_version) {
            std::string version, rest;
            if (word != "LINEFONTS" || !(in >> version) || version != "1" || (in >> rest)) return false;
            seen_version = true;
            continue;
        }
        if (word == "FONT") {
            if (open && open->segment_count == 0) return false;
            std::string number;
            if (!(in >> number) || number.size() != 1 || number[0] < '1' || number[0] > '0' + LFD_font_count)
                return false;
            int n = number[0] - '0';
            if (defined[n]) return false;
            std::string rest;
            std::getline(in, rest);
            std::string name = trimmed(rest);
            if (name.empty() || name.size() > size_t(LFD_name_max) || !printable_ascii(name)) return false;
            for (int k = 1; k <= LFD_font_count; ++k)
                if (defined[k] && size_t(out->fonts[k].name_length) == name.size() &&
                    std::memcmp(out->fonts[k].name, name.data(), name.size()) == 0)
                    return false;
            defined[n] = true;
            open = &out->fonts[n];
            open->name_length = static_cast<int>(name.size());
            std::memcpy(open->name, name.data(), name.size());
        } else if (word == "DASH" || word == "GAP" || word == "DOT") {
            if (!open || open->segment_count >= LFD_max_segments) return false;
            LFD_segment_s s{word == "DASH" ? LFD_dash : word == "GAP" ? LFD_gap : LFD_dot, 0.0};
            std::string value, rest;
            if (s.type != LFD_dot) {
                if (!(in >> value) || !TEXT::decimal_word(value.c_str(), &s.length) || !(s.length > 0)) return false;
            }
            if (in >> rest) return false;
            open->segments[open->segment_count++] = s;
        } else if (word == "END") {
            std::string rest;
            if (in >> rest) return false;
            if (open && open->segment_count == 0) return false;
            ended = true;
        } else {
            return false;
        }
    }
    if (!ended) return false;
    for (int n = 1; n <= LFD_font_count; ++n)
        if (!defined[n]) return false;
    return true;
}

// The file's text, bounded: false for anything but a readable regular file
// within the size limit.
bool read_bounded(const std::string& path, std::string* text) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > LFD_file_max_bytes) return false;
    std::ifstream f(path, std::ios::binary);
    f.imbue(std::locale::classic());
    if (!f) return false;
    std::vector<char> bytes(static_cast<size_t>(LFD_file_max_bytes) + 1);
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::streamsize n = f.gcount();
    if (n > LFD_file_max_bytes) return false;  // grew since it was measured
    text->assign(bytes.data(), static_cast<size_t>(n));
    return true;
}

void redraw(bool work_part_exists) {
    if (work_part_exists) DSS_REGEN_regenerate_display(5, false);
}

// Loads a file named by a plain name: 0, 1 malformed or unreadable, 2 not found.
int load_named(const std::string& name, bool work_part_exists) {
    if (name.empty() || name.size() > size_t(LFD_file_name_max) || name.find('\0') != std::string::npos) return 2;
    std::string path = ANN_resolve_data_file(name);
    if (path.empty()) return 2;
    std::string text;
    lfdcom_s parsed;
    if (!read_bounded(path, &text) || !parse(text, &parsed)) return 1;
    parsed.file_length = static_cast<int>(name.size());
    std::memcpy(parsed.file, name.data(), name.size());
    lfdcom = parsed;
    redraw(work_part_exists);
    return 0;
}

}  // namespace

int LFD_load_font_definition_file(int mode, const int* name, bool work_part_exists) {
    HOST__check_fault("LFD_load_font_definition_file");
    if (mode != 1 || !name) return 1;
    int count = *name;
    if (count < 1 || count > LFD_file_name_max) return 2;
    const char* chars = reinterpret_cast<const char*>(name + 1);
    return load_named(std::string(chars, size_t(count)), work_part_exists);
}

int LFD_make_cust_dflt_line_font_def_current(bool work_part_exists) {
    HOST__check_fault("LFD_make_cust_dflt_line_font_def_current");
    std::string file;
    if (CUSTOMER_DEFAULTS_ask_string(LFD_customer_default, &file) && !trimmed(file).empty()) {
        if (load_named(trimmed(file), work_part_exists) == 0) return 0;
        LFD_make_qv_dflt_line_font_def_current(work_part_exists);
        return 1;
    }
    LFD_make_qv_dflt_line_font_def_current(work_part_exists);
    return 0;
}

void LFD_make_qv_dflt_line_font_def_current(bool work_part_exists) {
    HOST__check_fault("LFD_make_qv_dflt_line_font_def_current");
    install_built_in();
    redraw(work_part_exists);
}

int LFD_make_cust_dflt_line_font_def_current() {
    return LFD_make_cust_dflt_line_font_def_current(CONTEXT_ask_work_part() != NULL_TAG_HOST);
}
void LFD_make_qv_dflt_line_font_def_current() {
    LFD_make_qv_dflt_line_font_def_current(CONTEXT_ask_work_part() != NULL_TAG_HOST);
}

void lfd002(const int* mode, const int* name, int* result) {
    *result = LFD_load_font_definition_file(*mode, name, CONTEXT_ask_work_part() != NULL_TAG_HOST);
}

int es0012(const tag_t* object) { return ES_ask_line_font(*object); }

void ES_write_font(tag_t object, int font) {
    HOST__check_fault("ES_write_font");
    if (font < 1 || font > LFD_font_count)
        ERROR_raise("disp", __LINE__, DISP_ERR_invalid_value, "line font %d is not 1 to %d", font, LFD_font_count);
    BASE_OBJECT_set_font(object, font);
}

int xlcmp(const char* a, const int* count, const char* b, const int* b_length) {
    if (*count != *b_length || *count < 0) return 0;
    return std::memcmp(a, b, size_t(*count)) == 0 ? 1 : 0;
}

void movch(const int* count, const char* source, const int* from, char* destination, const int* to) {
    if (*count > 0) std::memmove(destination + *to, source + *from, size_t(*count));
}
