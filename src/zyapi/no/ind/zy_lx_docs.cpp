// The function documentation generator: one text file per knowledge-language
// function, written from its documentation, and the outside documentation
// program started on the output directory.
//
// Output directory O: VRAX_FUNCTION_OUTPUT_DIR, or VRAX_TMP_DIR when that is
// unset, with a '/' at its end; computed on first use and kept for the
// process (preparing a page tree drops it).  A function's text file is
// O/func_dir/<its class file's name>/<function>.txt; a name already taken
// gives <function>1.txt ... <function>100.txt in O itself, and a function
// whose 100 names are all taken is skipped (logged), never written over.
// The documentation program (VRAX_LX_FUNCTION_DOCS_PROGRAM, read until
// known, then kept for the process) is started without a shell, its command
// line split at blanks into an argument list, in its output directory W and
// with W as its last argument; the run waits for it.
//
// The three exports have the trace hooks but no initialisation check and no
// handler of the usual kind (ZY_NO_INIT_CHECK, ZY_NO_HANDLER): a host
// failure ends the run at the export's edge, the scratch part closed and
// what the run made cleaned up, and becomes its code.

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/walk.h"
#include "host/part/part.h"
#include "host/proc/proc.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_lx_internal.h"
#include "zy_part.h"

namespace {

constexpr const char* kAllFuncs = "ZY_LX_parse_all_funcs_for_docs";
constexpr const char* kFuncsInDir = "ZY_LX_parse_funcs_in_dir_for_docs";
// Directory levels a path may have, and suffixes a taken name may try.
constexpr int kMaxLevels = 100;
constexpr int kMaxSuffix = 100;
// Words of the host's library folders, removed from output paths as whole
// folder names.
constexpr const char* kLibraryWords[] = {"/baselib", "/hostlib", "/odbclib", "/kernlib", "/funclib"};

// Kept for the process: the program's command line and O.
struct Kept {
    std::optional<std::string> program;
    std::optional<std::string> output;
};
Kept& kept() {
    static auto& k = *new Kept;
    return k;
}
void reset_kept() { kept() = Kept{}; }
const HOST_reset_registration zy_lx_docs_registration{{"function documentation runs", HOST_RESET_interface, nullptr, reset_kept}};

// A host string released at the end of the scope.
struct HostString {
    char* s = nullptr;
    ~HostString() { SM_free(s); }
    std::string str() const { return s ? s : ""; }
};

void read_program() {
    if (kept().program) return;
    const char* v = ENV_translate_variable("VRAX_LX_FUNCTION_DOCS_PROGRAM");
    if (v && *v) kept().program = v;
}

// The output directory variable's value (the fallback taken), or null.
const char* output_setting() {
    const char* v = ENV_translate_variable("VRAX_FUNCTION_OUTPUT_DIR");
    if (!v || !*v) v = ENV_translate_variable("VRAX_TMP_DIR");
    return v && *v ? v : nullptr;
}

// O, computed when not kept; null when neither variable is set.  O is
// absolute (a relative setting is taken from the current directory): the
// program runs in a folder of O and gets it as its argument, where a
// relative name would mean another place.
const std::string* output_dir() {
    if (!kept().output) {
        const char* v = output_setting();
        if (!v) return nullptr;
        std::error_code ec;
        std::string absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(v, ec), ec).string();
        HostString o;
        if (CFI_append_delimiter(ec || absolute.empty() ? v : absolute.c_str(), &o.s) != 0) return nullptr;
        kept().output = o.str();
    }
    return &*kept().output;
}

// A path without the library folder words, ending in '/'.  A word goes
// only as a whole folder name: "hostlibs" or "funclibrary" stay.
std::string cleaned(std::string path) {
    for (const char* word : kLibraryWords) {
        const size_t n = std::strlen(word);
        for (size_t at = 0; (at = path.find(word, at)) != std::string::npos;) {
            if (at + n == path.size() || path[at + n] == '/')
                path.erase(at, n);
            else
                at += n;
        }
    }
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Whether a path names a parent folder ("..") anywhere: the run would make
// page folders outside its output setting.
bool climbs(const std::string& path) {
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (path.compare(at, end - at, "..") == 0) return true;
        at = end + 1;
    }
    return false;
}

// One generator run: the export that runs it, whether its progress lines
// are written, the scratch part's model, and the files and folders it
// made that the run removes at its end (null: none are removed).
struct Run {
    const char* who;
    bool progress_lines;
    TRX::IM::InstanceManager* manager = nullptr;
    std::vector<std::string>* made = nullptr;
};

// Makes every missing directory along `path`; false (logged) when the path
// is deeper than the table of levels, or a level cannot be made.  The
// directories made go on `made` when given.
bool make_directories(const Run& run, std::string path, std::vector<std::string>* made) {
    if (path.empty() || path.back() != '/') path += '/';
    std::vector<std::string> levels;
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        levels.push_back(path.substr(0, at));
    if (static_cast<int>(levels.size()) > kMaxLevels) {
        ERROR_lprintf("%s: [ %s ] is deeper than %d levels: skipped\n", run.who, path.c_str(), kMaxLevels);
        return false;
    }
    for (const std::string& level : levels) {
        if (CFI_validate_directory_specification(level.c_str(), 0) == 0) continue;
        if (int rc = CFI_create_directory(level.c_str())) {
            ERROR_lprintf("%s: directory [ %s ] cannot be made (%d): skipped\n", run.who, level.c_str(), rc);
            return false;
        }
        if (made) made->push_back(level);
    }
    return true;
}

// The simple name of a file without its extension.
std::string folder_name_of(std::string s) {
    size_t slash = s.rfind('/');
    if (slash != std::string::npos) s.erase(0, slash + 1);
    size_t dot = s.rfind('.');
    if (dot != std::string::npos && dot > 0) s.erase(dot);
    return s;
}

// A function's file name: "%" becomes "X", "?" becomes "_", then its simple
// name without an extension.
std::string file_name_of(std::string function) {
    for (char& c : function) {
        if (c == '%') c = 'X';
        if (c == '?') c = '_';
    }
    return folder_name_of(function);
}

bool file_exists(const std::string& path) { return CFI_ask_file_exist(path.c_str()) == 0; }

// An open file or directory of the file layer, closed (and kept) at the
// end of the scope.
struct Closing {
    int id;
    ~Closing() {
        int disposition = 0, status = 0;
        fm1400(&id, &disposition, &status);
    }
};

// Writes the text file of function F with its comment text C (may be null).
void write_function_file(const Run& run, const char* function, const char* comment) {
    HostString source;
    if (DFK_file_ask_func_file(function, &source.s) != 0) {
        ERROR_lprintf("%s: no class file defines [ %s ]: skipped\n", run.who, function);
        return;
    }
    const std::string* o = output_dir();
    if (!o) return;
    std::string out = *o;
    std::string name = file_name_of(function);
    std::string folder = folder_name_of(source.str());
    if (name.empty() || folder.empty()) {
        ERROR_lprintf("%s: [ %s ] gives no file name: skipped\n", run.who, function);
        return;
    }
    std::string directory = cleaned(out) + "func_dir/" + folder + "/";
    if (!make_directories(run, directory, run.made)) return;
    std::string path = directory + name + ".txt";
    for (int suffix = 1; file_exists(path); ++suffix) {
        if (suffix > kMaxSuffix) {
            ERROR_lprintf("%s: [ %s ]: the names up to [ %s%d.txt ] are taken: skipped\n", run.who, function,
                          name.c_str(), kMaxSuffix);
            return;
        }
        path = out + name + std::to_string(suffix) + ".txt";
    }
    // A new file only (value 1): a file made since the test above is never
    // written over.
    int id = 0;
    if (int rc = CFI_open_file(path.c_str(), 0, 1, 2, &id)) {
        ERROR_lprintf("%s: [ %s ] cannot be written (%d): skipped\n", run.who, path.c_str(), rc);
        return;
    }
    Closing closing{id};
    if (run.made) run.made->push_back(path);

    struct Parsed {
        char* texts[5] = {};
        ~Parsed() {
            for (char* t : texts) SM_free(t);
        }
    } parsed;
    bool flag = false;
    KBL_parse_function_for_docs(run.manager, function, &parsed.texts[0], &parsed.texts[1], &parsed.texts[2],
                                &parsed.texts[3], &parsed.texts[4], &flag);
    const char* following = parsed.texts[0];
    const char* description = parsed.texts[1];
    auto or_blank = [](const char* t) { return t ? t : " "; };
    std::vector<const char*> lines{"#+"};
    if (comment) {
        if (!std::strstr(comment, "Description")) lines.push_back("\nDescription:");
        lines.push_back(comment);
    } else {
        lines.push_back("\nDescription:");
        lines.push_back(or_blank(description));
    }
    lines.insert(lines.end(), {"\nInput Arguments:", or_blank(parsed.texts[2]), "\nReturns:",
                               or_blank(parsed.texts[3]), "\nSee Also:", or_blank(parsed.texts[4]), "#-"});
    if (following) lines.push_back(following);
    for (const char* line : lines)
        if (int rc = CFI_write_line(id, line))
            ERROR_raise(zy::lx::kSource, __LINE__, rc, "%s cannot be written", path.c_str());
}

// Writes the text file of a function named by a host text.
void document_function(const Run& run, const TEXT_s* function) {
    HostString name, comment;
    name.s = TEXT_to_locale(function);
    auto c = zy::lx::Text::adopt(KBL_ask_function_comments(run.manager, function));
    comment.s = zy::lx::locale_copy(c.get());
    write_function_file(run, name.s, comment.s);
}

// The program's command line split at blanks (runs of blanks give no empty
// words); quotes, ';' and "$(...)" are only characters of the words.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t begin = line.find_first_not_of(' ', at);
        if (begin == std::string::npos) break;
        size_t end = line.find(' ', begin);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// Runs the documentation program on directory W: 0, the program's exit
// status, or a start failure as a negative file status (-1 to -188).
int run_program(const std::string& w) {
    if (!kept().program) return 0;
    const std::string& line = *kept().program;
    std::vector<std::string> words = words_of(line);
    std::string program = words.empty() ? line : words[0];
    int status = 0;
    fm2310(&status);
    for (size_t k = 1; k < words.size(); ++k) CFI_add_argument(words[k].c_str());
    CFI_add_argument(w.c_str());
    HostString name;
    status = CFI_spawn_format_program_name(program.c_str(), 3, false, &name.s);
    // The program starts in W: a name relative to the host's directory is
    // made absolute first.
    if (status == 0 && name.s[0] != '/') {
        HostString full;
        status = CFI_form_global_filespec(name.s, 0, &full.s);
        std::swap(name.s, full.s);
    }
    if (status == 0) {
        CFI_spawn_options_s options;
        CFI_spawn_initialize_options(&options);
        options.bytes[1] = 1;  // wait for it
        int child = 0, detail = 0;
        status = CFI_spawn_in_directory(name.s, &options, w.c_str(), &child, &detail);
        if (status == 0) status = detail;
    } else {
        fm2310(nullptr);  // the arguments are not left for another program
    }
    if (status >= FM_not_found && status < FM_not_found + 188) status = FM_status(status);
    return status;
}

// The scratch part of a run: made with a knowledge model, closed on every
// way out.
class ScratchPart {
public:
    int make() {
        if (int rc = ZY_PART_new("empty", 2, &part_)) {
            part_ = 0;
            return rc;
        }
        return ZY_LX_init_part(part_);
    }
    TRX::IM::InstanceManager* manager() const { return part_ ? IM_ask_im(TAG_ask_pointer_of_tag(part_)) : nullptr; }
    int close() {
        if (!part_) return 0;
        zy_tag_t p = part_;
        part_ = 0;
        return ZY_PART_close(p, 0, 2);
    }
    ~ScratchPart() { close(); }

private:
    zy_tag_t part_ = 0;
};

bool progress_lines() { return !zy::at_level(zy::Level::Previous); }

int no_output(const char* who) {
    ERROR_lprintf("%s: neither VRAX_FUNCTION_OUTPUT_DIR nor VRAX_TMP_DIR is set: nothing written\n", who);
    return FM_no_directory;
}

int all_funcs(std::optional<zy::TraceScope>& trace) {
    read_program();
    if (!output_dir()) return no_output(kAllFuncs);
    ScratchPart scratch;
    if (int rc = scratch.make()) return rc;
    Run run{kAllFuncs, progress_lines()};
    run.manager = scratch.manager();
    zy::lx::Lines lines;
    KBL_ask_all_functions(run.manager, 2, true, &lines.l);
    int n = lines.l.count;
    for (int i = 0; i < n; ++i) {
        if (run.progress_lines)
            ERROR_lprintf("ZY_LX_parse_all_funcs_for_docs: processing  %d of %d [ %d percent ]\n", i, n,
                          static_cast<int>(static_cast<long long>(i) * 100 / n));
        document_function(run, lines.l.lines[i]);
    }
    TEXT_free_lines(&lines.l);
    if (run.progress_lines && kept().program) {
        std::string w = *output_dir() + "func_dir";
        ERROR_lprintf("ZY_LX_parse_all_funcs_for_docs: executing [ %s ] of output directory [ %s ]\n",
                      kept().program->c_str(), w.c_str());
        run_program(w);
    }
    int closed = scratch.close();
    trace.reset();
    if (run.progress_lines) {
        ERROR_lprintf("\nZY_LX_parse_all_funcs_for_docs: completed\n");
        return 0;
    }
    return closed;
}

// A run over a directory tree.
struct Tree {
    Run run{kFuncsInDir, true};
    std::string root_dir;                 // the root's directory part
    std::optional<std::string> pages;     // the page subdirectory
    std::vector<std::string> made;
    std::set<std::string> walked;         // real paths of the directories walked
};

// The names of the entries of a directory and whether each is a directory;
// false when it cannot be opened.
bool entries_of(const std::string& directory, std::vector<std::pair<std::string, bool>>* out) {
    int id = 0;
    if (CFI_open_directory(directory.c_str(), 0, nullptr, &id) != 0) return false;
    Closing closing{id};
    CFI_header_s header{};
    while (CFI_read_next_directory_entry(id, nullptr, &header) == 0) {
        if (header.h_nam) out->emplace_back(header.h_nam, header.value_c == 1);
        CFI_free_file_header(&header);
    }
    CFI_free_file_header(&header);
    return true;
}

void document_directory(Tree& tree, const std::string& x) {
    size_t cut = tree.root_dir.size() + (tree.root_dir.back() == '/' ? 0 : 1);
    std::string relative = cleaned(x.size() > cut ? x.substr(cut) : std::string());
    const char* setting = output_setting();
    if (!setting) return;
    std::string base = std::string(setting) + "/";
    if (tree.pages) base += *tree.pages + "/htmldir/";
    make_directories(tree.run, base + relative, nullptr);
    kept().output.reset();

    struct Names {
        char** n = nullptr;
        ~Names() {
            if (!n) return;
            for (char** p = n; *p; ++p) SM_free(*p);
            SM_free(n);
        }
    } names;
    if (DFK_file_ask_functions_in_dir(x.c_str(), &names.n) != 0) return;
    for (char** p = names.n; p && *p; ++p) {
        zy::lx::Text name(*p);
        document_function(tree.run, name.get());
    }
    if (const std::string* o = output_dir()) run_program(*o);
}

// Whether a directory is met for the first time: a link back up the tree,
// or a second way to one folder, is walked once.
bool first_visit(Tree& tree, const std::string& x) {
    std::error_code ec;
    std::string real = std::filesystem::canonical(x, ec).string();
    return tree.walked.insert(ec ? x : real).second;
}

// Documents directory X when it holds a class file, then walks its
// folders in turn; a directory below the table of levels is documented but
// not walked.
void walk(Tree& tree, const std::string& x, int depth) {
    std::vector<std::pair<std::string, bool>> entries;
    if (!entries_of(x, &entries)) return;
    for (const auto& e : entries)
        if (DFK_is_class_file_name(e.first.c_str())) {
            document_directory(tree, x);
            break;
        }
    if (depth > kMaxLevels) {
        ERROR_lprintf("%s: [ %s ] is deeper than %d levels: skipped\n", tree.run.who, x.c_str(), kMaxLevels);
        return;
    }
    for (const auto& e : entries) {
        if (!e.second) continue;
        std::string sub = x + (x.back() == '/' ? "" : "/") + e.first;
        if (first_visit(tree, sub)) walk(tree, sub, depth + 1);
    }
}

// Removes what the run made, deepest first: 0 or the first failure.
int remove_made(std::vector<std::string>& made) {
    int first = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        bool directory = CFI_validate_directory_specification(it->c_str(), 0) == 0;
        int rc = directory ? CFI_delete_directory(it->c_str()) : CFI_delete_file(it->c_str(), 0);
        if (rc != 0 && first == 0) first = rc;
    }
    made.clear();
    return first;
}

int funcs_in_dir(const char* directory, const char* pages, std::optional<zy::TraceScope>& trace) {
    if (!directory || !*directory) return zy::arg_code(1);
    if (strnlen(directory, FSPEC_max_chars) >= static_cast<size_t>(FSPEC_max_chars) ||
        (pages && strnlen(pages, FSPEC_max_chars) >= static_cast<size_t>(FSPEC_max_chars))) {
        ERROR_lprintf("%s: a directory name of %d characters or more is refused\n", kFuncsInDir, FSPEC_max_chars);
        return FM_too_long;
    }
    if (pages && climbs(pages)) {
        ERROR_lprintf("%s: a page subdirectory naming a parent folder (\"..\") is refused\n", kFuncsInDir);
        return zy::arg_code(2);
    }
    read_program();
    if (!output_setting()) return no_output(kFuncsInDir);
    Tree tree;
    tree.run = Run{kFuncsInDir, progress_lines()};
    tree.run.made = &tree.made;
    // What the run made goes on every way out, a failure's included.
    struct Cleanup {
        std::vector<std::string>& made;
        ~Cleanup() { remove_made(made); }
    } cleanup{tree.made};
    ScratchPart scratch;
    if (int rc = scratch.make()) return rc;
    tree.run.manager = scratch.manager();
    std::string d = directory;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    HostString full, root_dir, root_name;
    if (int rc = CFI_form_global_filespec(d.c_str(), 0, &full.s)) return rc;
    if (int rc = CFI_split_filespec(full.s, 0, &root_dir.s, &root_name.s)) return rc;
    tree.root_dir = root_dir.str();
    if (pages) tree.pages = pages;
    std::string root = full.str();
    if (CFI_validate_directory_specification(root.c_str(), 0) == 0) {
        first_visit(tree, root);
        walk(tree, root, 1);
    }
    scratch.close();
    int removed = remove_made(tree.made);
    trace.reset();
    return zy::at_level(zy::Level::Previous) ? removed : 0;
}

// The edge of a generator export: a host failure becomes its code.
template <class F>
int at_edge(int line, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::lx::kSource, line, 3);
    } catch (...) {
        return ERROR_severe_code;
    }
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_LX_parse_function_for_docs(const char* function,
                                                                            char** following_text,
                                                                            char** description,
                                                                            char** input_arguments, char** returns,
                                                                            char** see_also, bool* flag) {
    zy::TraceScope trace("ZY_LX_parse_function_for_docs", progress_lines());
    char** outs[] = {following_text, description, input_arguments, returns, see_also};
    for (char** o : outs)
        if (o) *o = nullptr;
    if (flag) *flag = false;
    at_edge(__LINE__, [&]() -> int {
        TRX::IM::InstanceManager* manager = IM_ask_im(TAG_ask_pointer_of_tag(CONTEXT_ask_work_part()));
        KBL_parse_function_for_docs(manager, function, following_text, description, input_arguments, returns,
                                    see_also, flag);
        return 0;
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_LX_parse_all_funcs_for_docs(void) {
    std::optional<zy::TraceScope> trace;
    trace.emplace(kAllFuncs, progress_lines());
    return at_edge(__LINE__, [&]() -> int { return all_funcs(trace); });
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_LX_parse_funcs_in_dir_for_docs(const char* directory,
                                                                             const char* page_subdirectory) {
    std::optional<zy::TraceScope> trace;
    trace.emplace(kFuncsInDir, progress_lines());
    return at_edge(__LINE__, [&]() -> int { return funcs_in_dir(directory, page_subdirectory, trace); });
}
