// The documentation of the language's functions (kbl.h, "Function
// documentation"): the built-ins' table, the doc-comment format of class
// files, and the functions of a directory's class files.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/kbl/engine.h"
#include "host/kbl/kbl.h"
#include "host/kbl/syntax.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

// One documented built-in: its declaration and its sections.
struct Builtin {
    const char* type;
    const char* name;
    const char* args;
    const char* description;
    const char* inputs;
    const char* returns;
    const char* see_also;
};

// clang-format off
const Builtin kBuiltins[] = {
    {"Number", "abs", "x", "The absolute value.", "x: an integer or a number", "x without its sign, of x's kind and measure", "sqrt"},
    {"Number", "acos", "x", "The arc cosine, in degrees.", "x: a number from -1 to 1", "an angle from 0 to 180 degrees", "cos, asin, atan"},
    {"List", "append", "l, x", "Adds one item at the end of a list.", "l: a list\nx: any value (a list is added as one item)", "the items of l, then x", "first, rest, reverse"},
    {"Number", "asin", "x", "The arc sine, in degrees.", "x: a number from -1 to 1", "an angle from -90 to 90 degrees", "sin, acos, atan"},
    {"Number", "atan", "x", "The arc tangent, in degrees.", "x: a number", "an angle from -90 to 90 degrees", "tan, atan2"},
    {"Number", "atan2", "y, x", "The angle of the direction (x, y), in degrees.", "y, x: numbers", "an angle from -180 to 180 degrees", "atan"},
    {"Number", "ceil", "x", "Rounds up.", "x: a number", "the least whole number not below x", "floor, round"},
    {"List", "collect", "instances, rule", "The values of one rule of several instances.", "instances: a list of instances\nrule: the rule's name (#name)", "a list of the values, in the instances' order", "sum_of"},
    {"Number", "convert", "x, from, to", "Converts a value between two units of one measure.", "x: a number\nfrom, to: unit names (\"in\", \"mm\")", "x in the unit `to`", "measure"},
    {"Number", "cos", "angle", "The cosine.", "angle: in degrees", "a number from -1 to 1", "sin, tan, acos"},
    {"Vector", "cross", "a, b", "The cross product.", "a, b: vectors", "a vector at right angles to both", "dot"},
    {"Number", "distance", "a, b", "The distance between two points.", "a, b: points", "a non-negative number", "magnitude"},
    {"Number", "dot", "a, b", "The dot product.", "a, b: vectors", "a number", "cross"},
    {"Error", "error", "code", "An error value.", "code: an integer", "an error value of that code", "user"},
    {"Number", "exp", "x", "e to the power x.", "x: a number", "a number", "ln"},
    {"Number", "feature_size", "n", "A size of the model object an instance stands for.", "n: the size's index, from 0", "a number in the part's units", "tool_volume"},
    {"Point", "feature_point", "", "The location of the model object an instance stands for.", "", "a point", "feature_direction"},
    {"Vector", "feature_direction", "", "The direction of the model object an instance stands for.", "", "a vector", "feature_point"},
    {"String", "feature_type", "", "The kind of the model object an instance stands for.", "", "a string", "feature_size"},
    {"Any", "first", "l", "The first item of a list.", "l: a list that is not empty", "its first item", "last, rest, nth"},
    {"Number", "floor", "x", "Rounds down.", "x: a number", "the greatest whole number not above x", "ceil, round"},
    {"Frame", "frame", "m", "A frame: the identity, or a 4x4 matrix given row by row.", "m: none, or 16 numbers", "a frame", "point, vector"},
    {"Number", "hypot", "x, y", "The length of the hypotenuse.", "x, y: numbers", "the square root of x*x + y*y", "sqrt"},
    {"Instance", "instance", "chain", "The instance a name chain names.", "chain: a string (\"Root:a:\")", "an instance", "object"},
    {"Integer", "integer", "x", "A whole number.", "x: a number", "x truncated toward zero", "number, round"},
    {"Any", "last", "l", "The last item of a list.", "l: a list that is not empty", "its last item", "first, nth"},
    {"Integer", "length", "x", "The number of items of a list, or of characters of a string.", "x: a list or a string", "an integer", "nth"},
    {"Number", "ln", "x", "The natural logarithm.", "x: a number above 0", "a number", "exp, log10"},
    {"Number", "log10", "x", "The logarithm to base 10.", "x: a number above 0", "a number", "ln"},
    {"String", "lower", "s", "A string in lower case.", "s: a string", "a string", "upper"},
    {"Number", "magnitude", "v", "The length of a vector.", "v: a vector", "a non-negative number", "unit"},
    {"Number", "max", "x, ...", "The greatest of several numbers.", "x, ...: numbers, or one list of numbers", "the greatest", "min"},
    {"Number", "measure", "x, measure", "Gives a number a measure.", "x: a number\nmeasure: a measure name (\"Length\")", "x with that measure", "convert"},
    {"Number", "min", "x, ...", "The least of several numbers.", "x, ...: numbers, or one list of numbers", "the least", "max"},
    {"Name", "name", "s", "The name of a string.", "s: a string", "a name (#s)", "string"},
    {"Any", "nth", "l, i", "An item of a list.", "l: a list\ni: its index, from 1", "the item", "first, last"},
    {"Number", "number", "x", "A number.", "x: an integer or a number", "x as a number, with its measure", "integer"},
    {"Instance", "object", "chain", "The instance a name chain names, standing for its model object.", "chain: a string", "an instance", "instance"},
    {"Number", "pi", "", "The number pi.", "", "3.14159...", "sin"},
    {"Point", "point", "x, y, z", "A point.", "x, y, z: numbers", "a point", "vector, x"},
    {"List", "rest", "l", "A list without its first item.", "l: a list that is not empty", "a list", "first"},
    {"List", "reverse", "l", "A list in the other order.", "l: a list", "a list", "append"},
    {"Number", "round", "x", "Rounds to the nearest whole number.", "x: a number", "a whole number (halves away from zero)", "floor, ceil"},
    {"Number", "sin", "angle", "The sine.", "angle: in degrees", "a number from -1 to 1", "cos, asin"},
    {"Number", "sqrt", "x", "The square root.", "x: a number not below 0", "a number", "hypot"},
    {"String", "string", "x", "The text of a value.", "x: any value", "a string as it is, a name's string, else the value's text form", "name"},
    {"String", "substring", "s, from, count", "A part of a string.", "s: a string\nfrom: the first character, from 1\ncount: the number of characters", "a string", "length"},
    {"Number", "sum", "l", "The sum of a list of numbers.", "l: a list", "a number", "sum_of"},
    {"Number", "sum_of", "instances, rule", "The sum of one rule of several instances.", "instances: a list of instances\nrule: the rule's name (#name)", "a number", "collect, sum"},
    {"Number", "tan", "angle", "The tangent.", "angle: in degrees", "a number", "atan"},
    {"Number", "tool_volume", "", "The volume of the model object an instance stands for.", "", "a number", "feature_size"},
    {"Vector", "unit", "v", "The vector of length 1 in a vector's direction.", "v: a vector that is not zero", "a vector", "magnitude"},
    {"String", "upper", "s", "A string in upper case.", "s: a string", "a string", "lower"},
    {"User", "user", "n", "A user value.", "n: an integer", "a 32-bit user word", "error"},
    {"Vector", "vector", "x, y, z", "A vector.", "x, y, z: numbers", "a vector", "point"},
    {"Number", "x", "p", "The x coordinate.", "p: a point or a vector", "a number", "y, z"},
    {"Number", "y", "p", "The y coordinate.", "p: a point or a vector", "a number", "x, z"},
    {"Number", "z", "p", "The z coordinate.", "p: a point or a vector", "a number", "x, y"},
};
// clang-format on

constexpr const char* kBuiltinSource = "builtin.dfa";

const Builtin* builtin(const std::string& name) {
    for (const Builtin& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

// A function of a class file.
struct DocsEntry {
    std::string source;  // the class file's path
    KBL::FunctionSyntax syntax;
};

struct DocState {
    std::map<std::string, DocsEntry> listed;  // by the latest listing
    bool hide_builtins = false;
};
DocState& docs_state() {
    static auto& s = *new DocState;
    return s;
}
void docs_reset() { docs_state() = DocState{}; }
const HOST_reset_registration docs_registration{{"function documentation", HOST_RESET_service, nullptr, docs_reset}};

// The functions of one class file; a file that cannot be read or does not
// parse gives none and a log line.
std::vector<KBL::FunctionSyntax> functions_of_file(const std::string& path) {
    std::string text;
    if (!KBL::read_file(path, &text)) {
        ERROR_lprintf("KBL: %s cannot be read for its functions\n", path.c_str());
        return {};
    }
    try {
        return KBL::parse_file(text, path).functions;
    } catch (const TRX::Error::Exception& e) {
        ERROR_lprintf("KBL: %s is left out of the function documentation: %s\n", path.c_str(), e.what());
        return {};
    }
}

// The functions of the class files of the user class directories, each
// name once (the first directory in search order wins).
std::map<std::string, DocsEntry> class_dir_functions() {
    std::map<std::string, DocsEntry> out;
    for (const std::string& dir : KBL::class_dirs()) {
        std::vector<std::string> files;
        KBL::class_files(dir, &files);
        for (const std::string& f : files)
            for (KBL::FunctionSyntax& fn : functions_of_file(f)) {
                std::string name = fn.name;
                if (!out.count(name)) out[name] = DocsEntry{f, std::move(fn)};
            }
    }
    return out;
}

// What documents a function: a class file's entry or a built-in.
struct Found {
    std::optional<DocsEntry> entry;
    const Builtin* built_in = nullptr;
};

Found docs_find(const std::string& name) {
    Found f;
    auto it = docs_state().listed.find(name);
    if (it != docs_state().listed.end()) {
        f.entry = it->second;
        return f;
    }
    if (const Builtin* b = builtin(name)) {
        f.built_in = b;
        return f;
    }
    auto all = class_dir_functions();
    auto a = all.find(name);
    if (a != all.end()) f.entry = a->second;
    return f;
}

// --- The doc-comment format -------------------------------------------------------------
enum Section { kDescription, kInputs, kReturns, kSeeAlso, kSections };
const char* const kHeadings[kSections] = {"Description:", "Input Arguments:", "Returns:", "See Also:"};

// The section a line heads (its heading matched in any letter case at the
// line's start), with the rest of the line in *rest; -1 for none.
int heading_of(const std::string& line, std::string* rest) {
    for (int s = 0; s < kSections; ++s) {
        size_t n = std::strlen(kHeadings[s]);
        if (line.size() >= n && strncasecmp(line.c_str(), kHeadings[s], n) == 0) {
            *rest = line.substr(n);
            rest->erase(0, rest->find_first_not_of(" \t"));
            return s;
        }
    }
    return -1;
}

std::string trimmed_lines(const std::vector<std::string>& lines) {
    size_t b = 0, e = lines.size();
    auto blank = [](const std::string& l) { return l.find_first_not_of(" \t\r") == std::string::npos; };
    while (b < e && blank(lines[b])) ++b;
    while (e > b && blank(lines[e - 1])) --e;
    std::string out;
    for (size_t k = b; k < e; ++k) {
        if (k > b) out += "\n";
        out += lines[k];
    }
    return out;
}

struct Parsed {
    bool headed = false;  // a heading was seen
    std::string sections[kSections];
};

Parsed parse_comment(const std::string& doc) {
    Parsed p;
    std::vector<std::string> lines[kSections];
    int current = kDescription;
    std::istringstream in(doc);
    in.imbue(std::locale::classic());
    for (std::string line; std::getline(in, line);) {
        std::string rest;
        int s = heading_of(line, &rest);
        if (s >= 0) {
            p.headed = true;
            current = s;
            if (!rest.empty()) lines[current].push_back(rest);
        } else {
            lines[current].push_back(line);
        }
    }
    for (int s = 0; s < kSections; ++s) p.sections[s] = trimmed_lines(lines[s]);
    return p;
}

std::string declaration(const std::string& type, const std::string& name, const std::string& args) {
    return type + " " + name + "(" + args + ")";
}

std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (size_t k = 0; k < args.size(); ++k) out += (k ? ", " : "") + args[k];
    return out;
}

char* host_copy(const std::string& s) { return s.empty() ? nullptr : SM_string_copy(s.c_str()); }

}  // namespace

void KBL_parse_function_for_docs(TRX::IM::InstanceManager*, const char* function, char** following_text,
                                 char** description, char** input_arguments, char** returns, char** see_also,
                                 bool* flag) {
    char** outs[] = {following_text, description, input_arguments, returns, see_also};
    for (char** o : outs)
        if (o) *o = nullptr;
    if (flag) *flag = false;
    if (!function || !*function) return;
    Found f = docs_find(function);
    std::string decl, sections[kSections];
    bool documented = false;
    if (f.built_in) {
        const Builtin& b = *f.built_in;
        decl = declaration(b.type, b.name, b.args);
        const char* texts[kSections] = {b.description, b.inputs, b.returns, b.see_also};
        for (int s = 0; s < kSections; ++s) sections[s] = texts[s];
        documented = true;
    } else if (f.entry) {
        const KBL::FunctionSyntax& fn = f.entry->syntax;
        decl = declaration(fn.type, fn.name, joined(fn.args));
        Parsed p = parse_comment(fn.doc);
        for (int s = 0; s < kSections; ++s) sections[s] = p.sections[s];
        documented = !fn.doc.empty();
    } else {
        return;
    }
    // Each text is made before any is handed out, so that a failed
    // allocation leaves the caller nothing to free.
    std::vector<char*> made;
    try {
        made.push_back(host_copy(decl));
        for (int s = 0; s < kSections; ++s) made.push_back(host_copy(sections[s]));
    } catch (...) {
        for (char* m : made) SM_free(m);
        throw;
    }
    for (size_t k = 0; k < made.size(); ++k) {
        if (outs[k])
            *outs[k] = made[k];
        else
            SM_free(made[k]);
    }
    if (flag) *flag = documented;
}

void KBL_ask_all_functions(TRX::IM::InstanceManager*, int selector, bool include_external, TEXT_lines_s* lines) {
    if (!lines) ERROR_raise("kbl", __LINE__, ERROR_bad_argument_code, "no list for the functions");
    if (selector < 0 || selector > 2) selector = 2;
    if (selector != 0 && !docs_state().hide_builtins)
        for (const Builtin& b : kBuiltins) TEXT_add_line(lines, b.name);
    if (selector != 1) {
        for (auto& [name, entry] : class_dir_functions()) {
            if (builtin(name) || (entry.syntax.external && !include_external)) continue;
            TEXT_add_line(lines, name.c_str());
            docs_state().listed[name] = entry;
        }
    }
}

TEXT_s* KBL_ask_function_comments(TRX::IM::InstanceManager*, const TEXT_s* function) {
    if (!function) return nullptr;
    char* name = TEXT_to_locale(function);
    std::string n = name ? name : "";
    SM_free(name);
    Found f = docs_find(n);
    if (!f.entry || f.entry->syntax.doc.empty()) return nullptr;
    Parsed p = parse_comment(f.entry->syntax.doc);
    if (p.headed || p.sections[kDescription].empty()) return nullptr;
    return DFK_init_string(p.sections[kDescription].c_str());
}

bool DFK_is_class_file_name(const char* name) {
    if (!name) return false;
    const char* first = std::strstr(name, ".dfa");
    return first && first != name && first[4] == '\0';
}

int DFK_file_ask_functions_in_dir(const char* directory, char*** names) {
    if (!names) return ERROR_bad_argument_code;
    *names = nullptr;
    if (!directory || !*directory) return FM_bad_spec;
    std::vector<std::string> files;
    if (!KBL::class_files(directory, &files)) return FM_no_directory;
    std::vector<std::pair<std::string, DocsEntry>> found;
    for (const std::string& f : files)
        for (KBL::FunctionSyntax& fn : functions_of_file(f)) {
            std::string name = fn.name;
            found.emplace_back(std::move(name), DocsEntry{f, std::move(fn)});
        }
    auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
    size_t made = 0;
    try {
        for (; made < found.size(); ++made) out[made] = SM_string_copy(found[made].first.c_str());
    } catch (...) {
        for (size_t k = 0; k < made; ++k) SM_free(out[k]);
        SM_free(out);
        throw;
    }
    out[made] = nullptr;
    for (auto& [name, entry] : found) docs_state().listed[name] = std::move(entry);
    *names = out;
    return 0;
}

int DFK_file_ask_func_file(const char* function, char** source) {
    if (!source) return ERROR_bad_argument_code;
    *source = nullptr;
    if (!function || !*function) return FM_not_found;
    Found f = docs_find(function);
    if (f.built_in) {
        *source = SM_string_copy(kBuiltinSource);
        return 0;
    }
    if (!f.entry) return FM_not_found;
    *source = SM_string_copy(f.entry->source.c_str());
    return 0;
}

void HOST_TEST_kbl_hide_builtin_docs(int hide) { docs_state().hide_builtins = hide != 0; }
