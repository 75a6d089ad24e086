// The simulation report (report.h).
#include "host/sf/report.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/reset.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sm/sm.h"
#include "host/testing.h"

struct SFRPT_scan_t {
    // One line of the template: text with fields, or the expressions.
    struct Piece {
        enum Kind { Text, Part, Fem, Master, Units } kind;
        std::string text;
    };
    struct Line {
        bool expressions = false;
        std::vector<Piece> pieces;
    };
    std::vector<Line> lines;
};

namespace {

std::set<SFRPT_scan_t*> report_live;
SFRPT_scan_t* report_current = nullptr;
std::string source_file, report_file;

const HOST_reset_registration report_registration{{"report scans", HOST_RESET_service, nullptr, [] {
                                                for (SFRPT_scan_t* s : report_live) delete s;
                                                report_live.clear();
                                                report_current = nullptr;
                                                source_file.clear();
                                                report_file.clear();
                                            }}};

constexpr const char* kTemplateKey = "report.template";
constexpr const char* kReportKey = "report.output";

[[noreturn]] void bad_template(size_t line, const char* what) {
    ERROR_raise("sf_report", __LINE__, SF_ERR_invalid_input, "report template, line %zu: %s", line, what);
}

std::string leaf_of_part(tag_t part) { return part ? SF__leaf_of(SF__file_of(part)) : std::string(); }

void report_parse_line(const std::string& text, size_t number, SFRPT_scan_t::Line* line) {
    if (text == "${expressions}") {
        line->expressions = true;
        return;
    }
    std::string plain;
    auto flush = [&] {
        if (!plain.empty()) line->pieces.push_back({SFRPT_scan_t::Piece::Text, plain});
        plain.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') bad_template(number, "a NUL byte");
        if (text[i] != '$') {
            plain += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '$') {
            plain += '$';
            ++i;
            continue;
        }
        size_t close = text.find('}', i);
        if (i + 1 >= text.size() || text[i + 1] != '{' || close == std::string::npos)
            bad_template(number, "a '$' without a name");
        std::string name = text.substr(i + 2, close - i - 2);
        SFRPT_scan_t::Piece::Kind kind;
        if (name == "part")
            kind = SFRPT_scan_t::Piece::Part;
        else if (name == "fem")
            kind = SFRPT_scan_t::Piece::Fem;
        else if (name == "master")
            kind = SFRPT_scan_t::Piece::Master;
        else if (name == "units")
            kind = SFRPT_scan_t::Piece::Units;
        else
            bad_template(number, "an unknown name");
        flush();
        line->pieces.push_back({kind, std::string()});
        i = close;
    }
    flush();
}

SFRPT_scan_t* scan(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        ERROR_raise("sf_report", __LINE__, 1020001, "no report template %s", path.c_str());
    if (static_cast<size_t>(st.st_size) > SFRPT_max_template) bad_template(0, "the template is too large");
    std::ifstream in(path, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) ERROR_raise("sf_report", __LINE__, 1020002, "cannot read %s", path.c_str());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.size() > SFRPT_max_template) bad_template(0, "the template is too large");
    auto* s = new SFRPT_scan_t;
    try {
        size_t start = 0, number = 1;
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::string text = all.substr(start, end - start);
            start = end + 1;
            if (!text.empty() && text[0] == '#') {
                ++number;
                continue;
            }
            SFRPT_scan_t::Line line;
            report_parse_line(text, number++, &line);
            s->lines.push_back(std::move(line));
        }
    } catch (...) {
        delete s;
        throw;
    }
    report_live.insert(s);
    if (report_current) SFRPT_clean_pool(report_current);
    report_current = s;
    return s;
}

std::string expand(const SFRPT_scan_t& s, tag_t part) {
    tag_t fem = PART__ask_cae_link_part(part, "fem");
    tag_t master = fem ? PART__ask_cae_link_part(fem, "master") : 0;
    std::string out;
    for (const SFRPT_scan_t::Line& line : s.lines) {
        if (line.expressions) {
            for (tag_t e : EXP::ask_exps(part)) {
                const TRX::EXP_expression& x = EXP::checked(e);
                if (x.system) continue;
                out += x.name + " = " + SF__number_text(x.value);
                if (!x.unit.empty()) out += " [" + x.unit + "]";
                out += '\n';
            }
            continue;
        }
        for (const SFRPT_scan_t::Piece& p : line.pieces) {
            switch (p.kind) {
                case SFRPT_scan_t::Piece::Text: out += p.text; break;
                case SFRPT_scan_t::Piece::Part: out += leaf_of_part(part); break;
                case SFRPT_scan_t::Piece::Fem: out += leaf_of_part(fem); break;
                case SFRPT_scan_t::Piece::Master: out += leaf_of_part(master); break;
                case SFRPT_scan_t::Piece::Units: out += PART_ask_units(part) == 1 ? "English" : "metric"; break;
            }
        }
        out += '\n';
    }
    return out;
}

// The work part, which must be a simulation part.
tag_t simulation_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!PART_is_simulation_part(part)) ERROR_raise("sf_report", __LINE__, SF_ERR_invalid_part, "no simulation part");
    return part;
}

}  // namespace

void SFRPT_ask_vars(SFRPT_vars_t* source, SFRPT_vars_t* report) {
    HOST__check_fault("SFRPT_ask_vars");
    *source = SFRPT_vars_t{};
    *report = SFRPT_vars_t{};
    source_file.clear();
    report_file.clear();
    tag_t part = CONTEXT_ask_work_part();
    if (PART_is_simulation_part(part)) {
        std::string folder = FS_dir_of(SF__file_of(part));
        std::string t = PART__ask_cae_data(part, kTemplateKey), r = PART__ask_cae_data(part, kReportKey);
        if (!t.empty()) source_file = folder + "/" + t;
        if (r.empty()) {
            char* stem = PART_strip_suffix(SF__leaf_of(SF__file_of(part)).c_str());
            r = std::string(stem) + "_report.txt";
            SM_free(stem);
        }
        report_file = folder + "/" + r;
    }
    source->file = source_file.c_str();
    report->file = report_file.c_str();
}

SFRPT_scan_t* SFRPT_scan_file(const SFRPT_vars_t* source) {
    HOST__check_fault("SFRPT_scan_file");
    simulation_work_part();
    return scan(source && source->file ? source->file : "");
}

void SFRPT_write_file(const SFRPT_vars_t* source, const SFRPT_vars_t* report) {
    HOST__check_fault("SFRPT_write_file");
    tag_t part = simulation_work_part();
    SFRPT_scan_t* s = scan(source && source->file ? source->file : "");
    std::string path = report && report->file ? report->file : "";
    if (int rc = FS_replace_file(path, expand(*s, part)))
        ERROR_raise("sf_report", __LINE__, rc, "cannot write the report %s", path.c_str());
}

SFRPT_scan_t* SFRPT__get_scan_data() { return report_current; }

void SFRPT_clean_pool(SFRPT_scan_t* s) {
    if (!s || !report_live.erase(s)) return;
    if (report_current == s) report_current = nullptr;
    delete s;
}

int CFI_is_file(const char* name) {
    struct stat st;
    return name && name[0] && ::stat(name, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

int SF_TEST_live_report_scans() { return static_cast<int>(report_live.size()); }

int HOST_TEST_set_report_settings(unsigned part, const char* template_leaf, const char* report_leaf) {
    if (!PART_is_simulation_part(part)) return SF_ERR_invalid_part;
    for (const char* leaf : {template_leaf, report_leaf})
        if (leaf && leaf[0] && !SFMOD_is_valid_name(leaf)) return SF_ERR_invalid_input;
    PART__set_cae_data(part, kTemplateKey, template_leaf ? template_leaf : "");
    PART__set_cae_data(part, kReportKey, report_leaf ? report_leaf : "");
    return 0;
}
