// Workbook files (Office Open XML): read through libgsf's zip reader and
// pugixml within fixed bounds, written with libxlsxwriter.
#include <gsf/gsf.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/fs/replace_file.h"
#include "host/math/civil_date.h"
#include "host/text/text.h"
#include "host/xs/xs.h"

namespace {

template <class T>
struct XsUnref {
    void operator()(T* p) const {
        if (p) g_object_unref(p);
    }
};
template <class T>
using XsPtr = std::unique_ptr<T, XsUnref<T>>;

void xs_ensure_gsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Raised inside the reader for anything that is not a workbook within the
// limits; the reader answers XS_ERR_bad_file.
struct XsRefused {};

class XsZip {
public:
    explicit XsZip(const std::string& path) {
        xs_ensure_gsf();
        GError* err = nullptr;
        input_.reset(gsf_input_stdio_new(path.c_str(), &err));
        if (err) g_error_free(err);
        if (!input_) throw XsRefused{};
        err = nullptr;
        zip_.reset(gsf_infile_zip_new(input_.get(), &err));
        if (err) g_error_free(err);
        if (!zip_) throw XsRefused{};
    }
    // A member by its path inside the archive ("xl/workbook.xml"); false when
    // it is missing.  Raises when it is larger than the bounds allow.
    bool Read(const std::string& path, std::string* out) {
        std::vector<std::string> parts;
        std::stringstream ss(path);
        ss.imbue(std::locale::classic());
        for (std::string p; std::getline(ss, p, '/');) {
            if (p.empty()) continue;
            if (p == "." || p == "..") throw XsRefused{};
            parts.push_back(p);
        }
        if (parts.empty() || parts.size() > 8) throw XsRefused{};
        XsPtr<GsfInput> node;
        GsfInfile* dir = zip_.get();
        for (size_t i = 0; i < parts.size(); ++i) {
            GsfInput* child = gsf_infile_child_by_name(dir, parts[i].c_str());
            if (!child) return false;
            node.reset(child);
            if (i + 1 < parts.size()) {
                if (!GSF_IS_INFILE(child)) return false;
                dir = GSF_INFILE(child);
            }
        }
        gsf_off_t size = gsf_input_size(node.get());
        if (size < 0 || static_cast<uint64_t>(size) > XS_max_member_bytes ||
            total_ + static_cast<uint64_t>(size) > XS_max_total_bytes)
            throw XsRefused{};
        total_ += static_cast<uint64_t>(size);
        out->assign(static_cast<size_t>(size), '\0');
        size_t done = 0;
        while (done < out->size()) {
            size_t chunk = std::min<size_t>(out->size() - done, 1 << 16);
            if (!gsf_input_read(node.get(), chunk, reinterpret_cast<guint8*>(&(*out)[done]))) throw XsRefused{};
            done += chunk;
        }
        return true;
    }

private:
    XsPtr<GsfInput> input_;
    XsPtr<GsfInfile> zip_;
    uint64_t total_ = 0;
};

void xs_parse(const std::string& text, pugi::xml_document* doc) {
    // Well-formed means valid UTF-8 as well (pugixml does not check it).
    if (!TEXT::utf8_valid(text.data(), static_cast<int>(text.size()))) throw XsRefused{};
    // No DTD is read: pugixml never loads external entities, and a document
    // with a DOCTYPE is refused.
    pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) throw XsRefused{};
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) throw XsRefused{};
}

bool xs_blank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

// "AB12" -> column 27, row 11 (from 0).
void xs_cell_ref(const char* ref, int* row, int* column) {
    long col = 0, r = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        col = col * 26 + (*p - 'A' + 1);
        if (col > XS_max_columns) throw XsRefused{};
    }
    for (; *p >= '0' && *p <= '9'; ++p) {
        r = r * 10 + (*p - '0');
        if (r > XS_max_rows) throw XsRefused{};
    }
    if (*p || col == 0 || r == 0) throw XsRefused{};
    *row = static_cast<int>(r - 1);
    *column = static_cast<int>(col - 1);
}

// A row's number (from 0): its reference "12" -> 11, or the row after
// `before` when it has none.
int xs_row_ref(pugi::xml_attribute r, int before) {
    if (!r) {
        if (before + 1 >= XS_max_rows) throw XsRefused{};
        return before + 1;
    }
    double n = 0;
    if (!TEXT::decimal_word(r.value(), &n) || !(n >= 1 && n <= XS_max_rows) || n != std::floor(n)) throw XsRefused{};
    return static_cast<int>(n) - 1;
}

std::string xs_joined_text(pugi::xml_node si) {
    // A string item is one <t>, or runs <r><t>...</t></r>.
    if (pugi::xml_node t = si.child("t")) return t.text().get();
    std::string s;
    for (pugi::xml_node r : si.children("r")) s += r.child("t").text().get();
    return s;
}

// `n` digits at `p` as a number; false when they are not all digits.
bool xs_digits(const char*& p, int n, long* out) {
    long v = 0;
    for (int i = 0; i < n; ++i, ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
    }
    *out = v;
    return true;
}

// The day number a workbook gives the ISO 8601 text of a date cell: a
// date ("2024-01-17"), a date and time ("2024-01-17T08:30:00.5", a zone
// after it passed over: a workbook holds no zones) or a time of day
// ("08:30:00"), as days (and their fraction) since the workbook's epoch,
// 1899-12-30 (with its day 60, the 29th of February 1900 that never was)
// or 1904-01-01 in a workbook of the 1904 system.  False for other text
// and for dates before the epoch.
bool xs_date_number(const std::string& text, bool date1904, double* out) {
    const char* p = text.c_str();
    long y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    double frac = 0;
    bool has_date = false, has_time = false;
    if (std::strlen(p) >= 10 && p[4] == '-') {
        if (!xs_digits(p, 4, &y) || *p++ != '-' || !xs_digits(p, 2, &mo) || *p++ != '-' || !xs_digits(p, 2, &d))
            return false;
        if (!TRX::Math::ValidCivilDate(int(y), int(mo), int(d))) return false;
        has_date = true;
        if (*p == 'T' || *p == ' ') ++p;
        else if (*p) return false;
    }
    if (*p) {
        if (!xs_digits(p, 2, &h) || *p++ != ':' || !xs_digits(p, 2, &mi)) return false;
        if (*p == ':') {
            ++p;
            if (!xs_digits(p, 2, &sec)) return false;
            if (*p == '.') {
                double scale = 0.1;
                for (++p; *p >= '0' && *p <= '9'; ++p, scale /= 10) frac += (*p - '0') * scale;
            }
        }
        if (h > 24 || mi > 59 || sec > 59 || (h == 24 && (mi || sec || frac > 0))) return false;
        has_time = true;
        if (*p == 'Z') {
            ++p;
        } else if (*p == '+' || *p == '-') {
            long zh = 0, zm = 0;
            ++p;
            if (!xs_digits(p, 2, &zh)) return false;
            if (*p == ':') ++p;
            if (!xs_digits(p, 2, &zm) || zh > 23 || zm > 59) return false;
        }
        if (*p) return false;
    }
    if (!has_date && !has_time) return false;
    double days = 0;
    if (has_date) {
        const long long epoch = TRX::Math::DaysFromCivil(date1904 ? 1904 : 1899, date1904 ? 1 : 12, date1904 ? 1 : 31);
        long long n = TRX::Math::DaysFromCivil(y, unsigned(mo), unsigned(d)) - epoch;
        if (n < (date1904 ? 0 : 1)) return false;
        // The 1900 system counts the 29th of February 1900 as day 60.
        if (!date1904 && n >= 60) ++n;
        days = static_cast<double>(n);
    }
    *out = days + ((h * 60.0 + mi) * 60.0 + sec + frac) / 86400.0;
    return true;
}

// The path of a relationship's target, relative to "xl/".
std::string xs_target(const std::string& target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

XS_workbook xs_read(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > XS_max_file_bytes)
        throw XsRefused{};
    XsZip zip(path);
    std::string text;
    pugi::xml_document workbook, rels, shared;
    if (!zip.Read("xl/workbook.xml", &text)) throw XsRefused{};
    xs_parse(text, &workbook);
    if (!zip.Read("xl/_rels/workbook.xml.rels", &text)) throw XsRefused{};
    xs_parse(text, &rels);
    std::map<std::string, std::string> targets;
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
        targets[r.attribute("Id").value()] = r.attribute("Target").value();
    std::vector<std::string> strings;
    if (zip.Read("xl/sharedStrings.xml", &text)) {
        xs_parse(text, &shared);
        for (pugi::xml_node si : shared.child("sst").children("si")) {
            if (strings.size() >= static_cast<size_t>(XS_max_cells)) throw XsRefused{};
            strings.push_back(xs_joined_text(si));
        }
    }
    XS_workbook out;
    size_t cells = 0;
    // Dates count from 1904-01-01 in a workbook of the 1904 system.
    const pugi::xml_attribute system1904 = workbook.child("workbook").child("workbookPr").attribute("date1904");
    const bool date1904 = system1904 && (std::strcmp(system1904.value(), "1") == 0 ||
                                         std::strcmp(system1904.value(), "true") == 0);
    pugi::xml_node sheets = workbook.child("workbook").child("sheets");
    if (!sheets) throw XsRefused{};
    for (pugi::xml_node s : sheets.children("sheet")) {
        if (out.size() >= static_cast<size_t>(XS_max_sheets)) throw XsRefused{};
        auto it = targets.find(s.attribute("r:id").value());
        if (it == targets.end()) throw XsRefused{};
        XS_sheet sheet;
        sheet.name = s.attribute("name").value();
        pugi::xml_document ws;
        if (!zip.Read(xs_target(it->second), &text)) throw XsRefused{};
        xs_parse(text, &ws);
        // References are optional: a row without one follows the row
        // before it, a cell without one the cell before it.
        int row_at = -1;
        for (pugi::xml_node row : ws.child("worksheet").child("sheetData").children("row")) {
            row_at = xs_row_ref(row.attribute("r"), row_at);
            int column_at = -1;
            for (pugi::xml_node c : row.children("c")) {
                if (++cells > static_cast<size_t>(XS_max_cells)) throw XsRefused{};
                XS_cell cell;
                if (pugi::xml_attribute r = c.attribute("r")) {
                    xs_cell_ref(r.value(), &cell.row, &cell.column);
                } else {
                    if (column_at + 1 >= XS_max_columns) throw XsRefused{};
                    cell.row = row_at;
                    cell.column = column_at + 1;
                }
                column_at = cell.column;
                std::string t = c.attribute("t").value();
                pugi::xml_node v = c.child("v");
                // A cell with no value (a style only, or a formula its
                // writer did not calculate) is an empty cell.
                const bool no_value = t == "inlineStr" ? false
                                      : t == "str"     ? !v || !*v.text().get()
                                                       : !v || xs_blank(v.text().get());
                if (no_value) {
                    --cells;
                    continue;
                }
                if (t == "s") {
                    double i = -1;
                    // In range (NaN is not) and whole before it is converted.
                    if (!v || !TEXT::decimal_word(v.text().get(), &i) ||
                        !(i >= 0 && i < static_cast<double>(strings.size())) || i != std::floor(i))
                        throw XsRefused{};
                    cell.text = strings[static_cast<size_t>(i)];
                } else if (t == "inlineStr") {
                    cell.text = xs_joined_text(c.child("is"));
                } else if (t == "str" || t == "e") {
                    cell.text = v.text().get();
                } else if (t == "b") {
                    // A boolean is 1 or 0.
                    const std::string b = v.text().get();
                    cell.is_number = true;
                    if (b == "1" || b == "true") cell.number = 1;
                    else if (b != "0" && b != "false") throw XsRefused{};
                } else if (t == "d") {
                    // A date cell (ISO 8601 text) is its day number, as a
                    // date of a number cell is; other text stays text.
                    cell.text = v.text().get();
                    cell.is_number = xs_date_number(cell.text, date1904, &cell.number);
                    if (cell.is_number) cell.text.clear();
                } else if (t.empty() || t == "n") {
                    // A number is a finite decimal, as the writer writes it.
                    cell.is_number = true;
                    if (!TEXT::decimal_word(v.text().get(), &cell.number)) throw XsRefused{};
                } else {
                    throw XsRefused{};  // no type of the format
                }
                sheet.cells.push_back(std::move(cell));
            }
        }
        out.push_back(std::move(sheet));
    }
    if (out.empty()) throw XsRefused{};
    return out;
}

// A sheet name a workbook accepts: 1 to 31 characters, none of []:*?/\,
// unique in the workbook.
std::string xs_sheet_name(const std::string& want, size_t index, const std::vector<std::string>& used) {
    std::string n;
    for (char c : want) n += std::strchr("[]:*?/\\", c) || static_cast<unsigned char>(c) < 0x20 ? '_' : c;
    n = XS_sheet_name_prefix(n);
    if (n.empty() || n.front() == '\'' || n.back() == '\'') n = "Sheet" + std::to_string(index + 1);
    for (const std::string& u : used)
        if (strcasecmp(u.c_str(), n.c_str()) == 0) n = "Sheet" + std::to_string(index + 1);
    return n;
}

}  // namespace

int XS_read_workbook_file(const std::string& path, XS_workbook* out) {
    try {
        *out = xs_read(path);
        return 0;
    } catch (const XsRefused&) {
        return XS_ERR_bad_file;
    } catch (const std::bad_alloc&) {
        return XS_ERR_bad_file;
    }
}

std::string XS_sheet_name_prefix(const std::string& name) {
    // Characters as the format counts them: UTF-16 units.
    size_t at = 0;
    int units = 0;
    while (at < name.size()) {
        unsigned char c = static_cast<unsigned char>(name[at]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        int need = len == 4 ? 2 : 1;
        if (units + need > 31 || at + len > name.size()) break;
        units += need;
        at += len;
    }
    return name.substr(0, at);
}

int XS_write_workbook_file(const std::string& path, const XS_workbook& workbook) {
    // What a workbook cannot hold is refused, never written as a file that
    // readers refuse: text that is not UTF-8.  A number that is not finite
    // is written as its text.
    auto utf8 = [](const std::string& s) { return TEXT::utf8_valid(s.data(), static_cast<int>(s.size())); };
    for (const XS_sheet& sheet : workbook) {
        if (!utf8(sheet.name)) return XS_ERR_bad_file;
        for (const XS_cell& c : sheet.cells)
            if (!c.is_number && !utf8(c.text)) return XS_ERR_bad_file;
    }
    // libxlsxwriter writes to a file name: the replacement's own temporary,
    // named through the descriptor, so nothing is left elsewhere.
    int rc = FS_replace_file_with(path, [&workbook](int fd) {
        std::string name = "/proc/self/fd/" + std::to_string(fd);
        lxw_workbook* wb = workbook_new(name.c_str());
        bool ok = wb != nullptr;
        std::vector<std::string> used;
        for (size_t i = 0; ok && i < std::max<size_t>(workbook.size(), 1); ++i) {
            std::string sheet = i < workbook.size() ? xs_sheet_name(workbook[i].name, i, used) : "Sheet1";
            used.push_back(sheet);
            lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.c_str());
            if (!ws) {
                ok = false;
                break;
            }
            if (i >= workbook.size()) break;
            for (const XS_cell& c : workbook[i].cells) {
                const lxw_col_t col = static_cast<lxw_col_t>(c.column);
                lxw_error e;
                if (c.is_number && std::isfinite(c.number)) {
                    e = worksheet_write_number(ws, c.row, col, c.number, nullptr);
                } else {
                    const char* text = !c.is_number ? c.text.c_str()
                                       : std::isnan(c.number) ? "nan"
                                       : c.number > 0         ? "inf"
                                                              : "-inf";
                    e = worksheet_write_string(ws, c.row, col, text, nullptr);
                }
                if (e != LXW_NO_ERROR) ok = false;
            }
        }
        if (wb && workbook_close(wb) != LXW_NO_ERROR) ok = false;
        return ok;
    });
    return rc == 0 ? 0 : XS_ERR_bad_file;
}

std::string XS_number_text(double number) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", number);
    return text;
}

bool XS_is_ole2_file(const std::string& path) {
    static const unsigned char kMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    unsigned char head[8] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

#include <gsf/gsf-outfile-zip.h>

#include "host/testing.h"

bool HOST_TEST_write_zip(const char* path, const std::vector<std::pair<std::string, std::string>>& members) {
    xs_ensure_gsf();
    GError* err = nullptr;
    XsPtr<GsfOutput> out(gsf_output_stdio_new(path, &err));
    if (err) g_error_free(err);
    if (!out) return false;
    err = nullptr;
    XsPtr<GsfOutfile> zip(gsf_outfile_zip_new(out.get(), &err));
    if (err) g_error_free(err);
    if (!zip) return false;
    bool ok = true;
    std::map<std::string, GsfOutfile*> dirs;
    std::vector<XsPtr<GsfOutput>> kept;
    for (const auto& m : members) {
        GsfOutfile* dir = zip.get();
        std::string prefix;
        std::string name = m.first;
        size_t slash;
        while ((slash = name.find('/')) != std::string::npos) {
            prefix += name.substr(0, slash) + "/";
            auto it = dirs.find(prefix);
            if (it == dirs.end()) {
                GsfOutput* d = gsf_outfile_new_child(dir, name.substr(0, slash).c_str(), TRUE);
                kept.emplace_back(d);
                it = dirs.emplace(prefix, GSF_OUTFILE(d)).first;
            }
            dir = it->second;
            name = name.substr(slash + 1);
        }
        XsPtr<GsfOutput> f(gsf_outfile_new_child_full(dir, name.c_str(), FALSE, "compression-level", GSF_ZIP_DEFLATED,
                                                      nullptr));
        ok = f && gsf_output_write(f.get(), m.second.size(), reinterpret_cast<const guint8*>(m.second.data())) && ok;
        ok = f && gsf_output_close(f.get()) && ok;
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) ok = gsf_output_close(it->get()) && ok;
    ok = gsf_output_close(GSF_OUTPUT(zip.get())) && ok;
    ok = gsf_output_close(out.get()) && ok;
    return ok;
}
