// Sheet plot tables and the CDF and WDF files (plot_tables.h).
#include "host/plot/plot_tables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/plot/bounded_read.h"
#include "host/text/text.h"

using TRX::DISPLAY::Drawing;

// --- Tables on the sheet ------------------------------------------------------------

bool PLOT_ask_has_drawing_sheet_colors(tag_t sheet) { return !DWG__drawing_of_tag(sheet)->plot_colors.empty(); }

bool PLOT_ask_drawing_sheet_colors(tag_t sheet, CGM_custom_colors_s* colors) {
    const Drawing* d = DWG__drawing_of_tag(sheet);
    if (d->plot_colors.size() != 217 * 3) return false;
    for (int n = 0; n < 217; ++n)
        for (int k = 0; k < 3; ++k) colors->rgb[n][k] = d->plot_colors[3 * n + k];
    return true;
}

void PLOT_set_drawing_sheet_colors(tag_t sheet, const CGM_custom_colors_s& colors) {
    Drawing* d = DWG__drawing_of_tag(sheet);
    OM_note_modify(d);
    d->plot_colors.assign(&colors.rgb[0][0], &colors.rgb[0][0] + 217 * 3);
}

void PLOT_delete_drawing_sheet_colors(tag_t sheet) {
    Drawing* d = DWG__drawing_of_tag(sheet);
    if (d->plot_colors.empty()) return;
    OM_note_modify(d);
    d->plot_colors.clear();
}

bool PLOT_ask_has_drawing_sheet_widths(tag_t sheet) { return !DWG__drawing_of_tag(sheet)->plot_widths.empty(); }

bool PLOT_ask_drawing_sheet_widths(tag_t sheet, CGME_custom_widths_s* widths) {
    const Drawing* d = DWG__drawing_of_tag(sheet);
    if (d->plot_widths.size() != 4) {
        CGME_ask_default_custom_widths(widths);
        return false;
    }
    widths->units = static_cast<int>(d->plot_widths[0]);
    for (int i = 0; i < PLOT_width_count; ++i) widths->widths[i] = d->plot_widths[1 + i];
    return true;
}

void PLOT_set_drawing_sheet_widths(tag_t sheet, const CGME_custom_widths_s& widths) {
    Drawing* d = DWG__drawing_of_tag(sheet);
    // Stored as given (the interface's set does not validate), but a value a
    // part file could not hold again (not finite) is refused.
    for (double w : widths.widths)
        if (!std::isfinite(w)) ERROR_raise("plot_tables", __LINE__, PLOT_ERR_option, "a width that is not finite");
    OM_note_modify(d);
    d->plot_widths = {static_cast<double>(widths.units), widths.widths[0], widths.widths[1], widths.widths[2]};
}

void PLOT_delete_drawing_sheet_widths(tag_t sheet) {
    Drawing* d = DWG__drawing_of_tag(sheet);
    if (d->plot_widths.empty()) return;
    OM_note_modify(d);
    d->plot_widths.clear();
}

// --- Definition files ---------------------------------------------------------------

namespace {

struct TablesRefused {
    std::string why;
};

// The lines of a definition file without comments and blank lines, each
// with its number; the first must be "<kind> 1".
std::vector<std::pair<int, std::string>> tables_definition_lines(const char* file, const char* kind) {
    if (!file || !*file) throw TablesRefused{"no file name"};
    std::string text;
    switch (PLOT_read_bounded_file(file, CDF_max_bytes, &text)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: throw TablesRefused{std::string(file) + " does not exist"};
        case PLOT_read_too_large: throw TablesRefused{std::string(file) + " is too large"};
        default: throw TablesRefused{std::string(file) + " is no regular file that can be read"};
    }
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > 255) throw TablesRefused{"line " + std::to_string(number) + " is longer than 255 bytes"};
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out.emplace_back(number, line);
    }
    if (out.empty()) throw TablesRefused{"no header line"};
    std::istringstream head(out.front().second);
    head.imbue(std::locale::classic());
    std::string word, version, rest;
    if (!(head >> word >> version) || word != kind || version != "1" || (head >> rest))
        throw TablesRefused{std::string("the first line is not \"") + kind + " 1\""};
    out.erase(out.begin());
    return out;
}

// A line of a keyword and numbers: all of them, finite, and nothing more.
bool tables_numbers(const std::string& line, const char* key, int count, double* out) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    std::string word;
    if (!(in >> word) || word != key) return false;
    for (int i = 0; i < count; ++i) {
        std::string t;
        if (!(in >> t)) return false;
        if (!TEXT::decimal_word(t.c_str(), &out[i])) return false;
    }
    std::string extra;
    return !(in >> extra);
}

std::string tables_fmt(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

int UICO_load_cdf(const char* file, int count, CGM_custom_colors_s* colors, std::string* why) {
    try {
        if (count != 217) throw TablesRefused{"a table of another size than 217"};
        CGM_custom_colors_s c;
        CGME_ask_default_custom_colors(&c);
        bool seen[217] = {};
        for (const auto& [number, line] : tables_definition_lines(file, "CDF")) {
            double v[4];
            const std::string where = "line " + std::to_string(number);
            if (!tables_numbers(line, "color", 4, v)) throw TablesRefused{where + " is no colour"};
            if (v[0] != std::floor(v[0]) || v[0] < 0 || v[0] > 216) throw TablesRefused{where + ": no colour number"};
            const int n = static_cast<int>(v[0]);
            if (seen[n]) throw TablesRefused{where + ": colour " + std::to_string(n) + " twice"};
            seen[n] = true;
            for (int k = 0; k < 3; ++k) {
                if (v[1 + k] < 0 || v[1 + k] > 1) throw TablesRefused{where + ": a component outside 0 to 1"};
                c.rgb[n][k] = v[1 + k];
            }
        }
        *colors = c;
        return 0;
    } catch (const TablesRefused& r) {
        if (why) *why = r.why;
        return -1;
    }
}

int COLOR_save_file(const char* file, const CGM_custom_colors_s& colors) {
    if (!file || !*file) return -1;
    std::string text = "CDF 1\n# colour number, red, green, blue (0 to 1)\n";
    for (int n = 0; n < 217; ++n)
        text += "color " + std::to_string(n) + " " + tables_fmt(colors.rgb[n][0]) + " " + tables_fmt(colors.rgb[n][1]) + " " +
                tables_fmt(colors.rgb[n][2]) + "\n";
    return FS_replace_file(file, text) == 0 ? 0 : -1;
}

int CGME_read_wdf(const char* file, CGME_custom_widths_s* widths, std::string* why) {
    try {
        bool seen[PLOT_width_count] = {}, inch = false, units = false;
        double given[PLOT_width_count] = {};
        for (const auto& [number, line] : tables_definition_lines(file, "WDF")) {
            const std::string where = "line " + std::to_string(number);
            std::istringstream in(line);
            in.imbue(std::locale::classic());
            std::string word;
            in >> word;
            if (word == "units") {
                std::string u, extra;
                if (units || !(in >> u) || (in >> extra) || (u != "mm" && u != "inch"))
                    throw TablesRefused{where + ": units are \"mm\" or \"inch\", once"};
                units = true;
                inch = u == "inch";
                continue;
            }
            double v[2];
            if (!tables_numbers(line, "width", 2, v)) throw TablesRefused{where + " is no width"};
            if (v[0] != std::floor(v[0]) || v[0] < 0 || v[0] >= PLOT_width_count) throw TablesRefused{where + ": no width number"};
            const int n = static_cast<int>(v[0]);
            if (seen[n]) throw TablesRefused{where + ": width " + std::to_string(n) + " twice"};
            seen[n] = true;
            given[n] = v[1];
        }
        // The defaults in the file's units, then what it gives.
        CGME_custom_widths_s w;
        CGME_ask_default_custom_widths(&w);
        CGME_convert_custom_widths(inch ? 1 : 0, &w);
        for (int n = 0; n < PLOT_width_count; ++n)
            if (seen[n]) w.widths[n] = given[n];
        try {
            CGME_validate_custom_widths(w);
        } catch (const TRX::Error::Exception&) {
            throw TablesRefused{"a width out of range"};
        }
        *widths = w;
        return 0;
    } catch (const TablesRefused& r) {
        if (why) *why = r.why;
        return 1;
    }
}

int CGME_write_wdf(const char* file, const CGME_custom_widths_s& widths) {
    if (!file || !*file) return -1;
    std::string text = "WDF 1\n";
    text += widths.units == PLOT_units_inch ? "units inch\n" : "units mm\n";
    for (int i = 0; i < PLOT_width_count; ++i) text += "width " + std::to_string(i) + " " + tables_fmt(widths.widths[i]) + "\n";
    return FS_replace_file(file, text) == 0 ? 0 : -1;
}
