// Expression files: one expression a line, "name=formula" or
// "[unit]name=formula"; blank lines and lines starting with "//" are passed
// over.  Export writes the whole file at once (a temporary file renamed
// over the target); import is all or nothing.  Import reads only a regular
// file of at most kFileMax bytes, whole, before it looks at a line: a pipe,
// a device or a directory is refused at once, never waited on.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/exp_internal.h"
#include "host/exp/units.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/plot/bounded_read.h"

namespace EXP {
namespace {

constexpr size_t kFileMax = 64u << 20;
// A line holds a unit, a name and a formula of at most kFormulaMax bytes;
// this leaves room for spaces around them.
constexpr size_t kLineMax = 64u << 10;

struct Line {
    int number;
    std::string unit;
    std::string name;
    std::string formula;
};

[[noreturn]] void bad_line(int number, const char* what) {
    ERROR_raise("exp", __LINE__, EXP_ERR_file_line, "Line %d of the expression file: %s", number, what);
}

std::vector<Line> read_lines(const std::string& path) {
    std::string bytes;
    switch (PLOT_read_bounded_file(path, kFileMax, &bytes)) {
        case PLOT_read_ok:
            break;
        case PLOT_read_too_large:
            ERROR_raise("exp", __LINE__, EXP_ERR_file, "The expression file %s is larger than %zu bytes",
                        path.c_str(), kFileMax);
        default:
            ERROR_raise("exp", __LINE__, EXP_ERR_file, "Cannot read the expression file %s (not a readable file)",
                        path.c_str());
    }
    std::vector<Line> out;
    std::set<std::string> names;
    int number = 0;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        ++number;
        if (end - at > kLineMax) bad_line(number, "the line is too long");
        std::string s = FS_trim(bytes.substr(at, end - at));
        at = end + 1;
        if (s.empty() || s.compare(0, 2, "//") == 0) continue;
        Line l;
        l.number = number;
        if (s[0] == '[') {
            size_t close = s.find(']');
            if (close == std::string::npos) bad_line(number, "'[' without ']'");
            l.unit = FS_trim(s.substr(1, close - 1));
            if (!EXP_find_unit(l.unit)) bad_line(number, "unknown unit");
            s = FS_trim(s.substr(close + 1));
        }
        size_t eq = s.find('=');
        if (eq == std::string::npos) bad_line(number, "'=' expected");
        l.name = FS_trim(s.substr(0, eq));
        l.formula = FS_trim(s.substr(eq + 1));
        if (!is_valid_name(l.name)) bad_line(number, "not a valid expression name");
        if (l.formula.empty()) bad_line(number, "no formula");
        if (l.formula.size() > kFormulaMax) bad_line(number, "the formula is too long");
        if (!names.insert(l.name).second) bad_line(number, "the name is given twice");
        out.push_back(l);
    }
    return out;
}

}  // namespace

void export_file(tag_t part, const std::string& path, int sort) {
    if (!part || !TAG_ask_pointer_of_tag(part))
        ERROR_raise("exp", __LINE__, EXP_ERR_no_part, "no part to export expressions from");
    if (sort != 0 && sort != 1) ERROR_raise("exp", __LINE__, ERROR_bad_argument_code, "unknown sort type %d", sort);
    std::vector<TRX::EXP_expression*> exps;
    for (tag_t t : ask_exps(part)) exps.push_back(&checked(t));
    if (sort == 1)
        std::stable_sort(exps.begin(), exps.end(),
                         [](const TRX::EXP_expression* a, const TRX::EXP_expression* b) { return a->name < b->name; });
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "// Expressions\n";
    for (const TRX::EXP_expression* e : exps) {
        if (!e->unit.empty()) out << '[' << e->unit << ']';
        out << e->name << '=' << e->formula << '\n';
    }
    int code = FS_replace_file(path, out.str());
    if (code) ERROR_raise("exp", __LINE__, EXP_ERR_file, "Cannot write the expression file %s (%d)", path.c_str(), code);
}

int import_file(tag_t part, int mode, const std::string& path, std::vector<std::string>* skipped) {
    if (!part || !TAG_ask_pointer_of_tag(part))
        ERROR_raise("exp", __LINE__, EXP_ERR_no_part, "no part to import expressions into");
    if (mode < 0 || mode > 2) ERROR_raise("exp", __LINE__, ERROR_bad_argument_code, "unknown import mode %d", mode);
    std::vector<Line> lines = read_lines(path);

    Graph g(part);
    std::vector<tag_t> roots;
    std::vector<std::pair<tag_t, const Line*>> created;  // stand-in, its line
    tag_t next_stand_in = 1;
    for (const Line& l : lines) {
        std::shared_ptr<const Formula> f;
        try {
            f = parse(l.formula);
        } catch (const TRX::Error::Exception& e) {
            bad_line(l.number, e.what());
        }
        tag_t existing = find(part, l.name);
        bool pass = existing ? mode == 1 : mode == 2;
        if (existing && !pass) {
            const TRX::EXP_expression& e = checked(existing);
            pass = e.formula == f->text && e.unit == l.unit;
        }
        if (pass) {
            if (skipped) skipped->push_back(l.unit.empty() ? l.name + "=" + l.formula
                                                           : "[" + l.unit + "]" + l.name + "=" + l.formula);
            continue;
        }
        if (existing) check_editable(checked(existing));  // refused as its edit is: the file is not read in
        tag_t t = existing;
        if (!t) {
            t = next_stand_in++;
            g.AddName(l.name, t);
            created.push_back({t, &l});
        }
        g.Override(t, f, l.unit);
        roots.push_back(t);
    }
    for (tag_t t : roots) g.CheckNames(t, *g.FormulaOf(t));
    // The dependency order finds every cycle: each runs through a line of
    // the file, and the order is walked from all of them at once.
    const std::vector<tag_t> changed = g.Dependents(roots);
    for (tag_t t : changed) g.Evaluate(t);
    g.CheckBeyond(changed);

    // All computed: make the new expressions, then change the others.
    for (const auto& c : created) {
        auto e = std::make_unique<TRX::EXP_expression>();  // whole before it enters the store
        e->name = c.second->name;
        e->formula = g.FormulaOf(c.first)->text;
        e->parsed = g.FormulaOf(c.first);
        e->unit = c.second->unit;
        e->value = g.ValueOf(c.first);
        e->system = system_number(e->name) >= 0;
        OM_add_object(std::move(e), part);
    }
    g.Commit(0);
    return static_cast<int>(roots.size());
}

}  // namespace EXP
