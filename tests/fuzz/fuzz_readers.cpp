// The readers of outside input driven as a user program drives them
// (fuzz_readers.h).  Each mode reads one input and then uses what was read;
// what it checks besides "no crash, no hang" is that a refusal changed
// nothing and that nothing was written outside the working folder's own
// places.
#include "fuzz_readers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "zy_clsf.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_drf_info.h"
#include "zy_lx.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_plot.h"
#include "zy_qvmgr.h"
#include "zy_sf_solution.h"
#include "zy_std.h"
#include "zy_view.h"
#include "zy_xs.h"

// The host's, for a manufacturing set-up (no export makes one).
unsigned int SETUP_create(unsigned int part, int kind);

namespace fuzz_readers {
namespace {

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void spill(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// At most `max` lines, each cut at `cut` bytes.
std::vector<std::string> lines_of(const std::string& s, size_t max = 2000, size_t cut = 1 << 20) {
    std::vector<std::string> v;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            v.push_back(cur.substr(0, cut));
            cur.clear();
            if (v.size() >= max) return v;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) v.push_back(cur.substr(0, cut));
    return v;
}
int fail(int check, const char* what) {
    std::fprintf(stderr, "check %d failed: %s\n", check, what);
    return check;
}
std::string cwd() {
    char* here = ::getcwd(nullptr, 0);
    std::string s = here ? here : ".";
    std::free(here);
    return s;
}
zy_tag_t new_part(const std::string& name) {
    zy_tag_t p = NULL_TAG;
    ZY_PART_new(name.c_str(), ZY_PART_METRIC, &p);
    return p;
}
size_t objects_of(zy_tag_t part) {
    size_t n = 0;
    for (zy_tag_t o = NULL_TAG; (o = ZY_OBJ_cycle_all(part, o)) != NULL_TAG && n < 1000000;) ++n;
    return n;
}

// Every text inquiry of every note-like annotation of the part: lines,
// substrings, bars and dividers.
void walk_texts(zy_tag_t start) {
    int mask[4] = {1, 1, 1, 1}, cycle = 0, data[10], type = 0, form = 0, segments = 0;
    double origin[2], radius = 0;
    zy_tag_t a = start;
    for (int guard = 0; guard < 1000 &&
                        ZY_DRF_ask_ann_data(&a, mask, &cycle, data, &type, &form, &segments, origin, &radius) == 0 &&
                        cycle;
         ++guard) {
        if (data[1] != 3) continue;
        for (int line = 1; line <= segments && line < 300; ++line) {
            int ln = line, count = 0;
            if (ZY_DRF_count_text_substring(&ln, data, &count) == 0)
                for (int k = 1; k <= count && k < 10000; ++k) {
                    int index = k, kind = 0, length = 0;
                    char text[ZY_DRF_MAX_SUBSTRING + 1];
                    double at[2], params[6];
                    ZY_DRF_get_text_substring(&ln, data, &index, &kind, &length, text, at, params);
                }
            int bars = 0, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
            double points[4 * ZY_DRF_MAX_BARS];
            ZY_DRF_get_text_bars(&ln, data, &bars, types, chars, points);
            for (int d = 1; d < 200; ++d) {
                int divider = d;
                double s[2], e[2];
                if (ZY_DRF_get_symbol_divider(&ln, data, &divider, s, e) != 0) break;
            }
        }
    }
}

int read_part(const std::string& in) {
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s st;
    std::memset(&st, 0, sizeof st);
    const int rc = ZY_PART_open(in.c_str(), &part, &st);
    ZY_PART_free_load_status(&st);
    if (rc == 0 && part) {
        size_t n = 0;
        for (zy_tag_t o = NULL_TAG; (o = ZY_OBJ_cycle_all(part, o)) != NULL_TAG && n < 100000; ++n) {
            int t = 0, s = 0;
            ZY_OBJ_ask_type_and_subtype(o, &t, &s);
            char name[ZY_OBJ_NAME_BUFSIZE + 8] = {0};
            ZY_OBJ_ask_name(o, name);
            double box[6];
            ZY_MODL_ask_bounding_box(o, box);
            char* feature = nullptr;
            if (ZY_MODL_ask_feat_name(o, &feature) == 0) ZY_free(feature);
            int nt = 0;
            ZY_DRF_text_info_s* info = nullptr;
            if (ZY_DRF_ask_draft_aid_text_info(o, &nt, &info) == 0) ZY_DRF_free_text(nt, &info);
            double corner[3], height, length;
            ZY_DRF_ask_annotation_text_box(o, corner, &height, &length);
        }
        walk_texts(NULL_TAG);
        int ne = 0;
        zy_tag_t* exps = nullptr;
        if (ZY_MODL_ask_exps_of_part(part, &ne, &exps) == 0) {
            for (int i = 0; i < ne; ++i) {
                char* s = nullptr;
                if (ZY_MODL_ask_exp_tag_string(exps[i], &s) == 0) ZY_free(s);
            }
            ZY_free(exps);
        }
        zy_tag_t view = NULL_TAG;
        if (ZY_VIEW_ask_work_view(&view) == 0) ZY_DISP_regenerate_view(view);
        ZY_MODL_update();
        ZY_PART_save_as((cwd() + "/resaved.prt").c_str());
    }
    return 0;
}

int read_note(const std::string& in) {
    new_part(cwd() + "/n.prt");
    std::vector<std::string> lines = lines_of(slurp(in), 200);
    if (lines.empty()) lines.push_back("");
    std::vector<char*> texts;
    for (std::string& l : lines) texts.push_back(&l[0]);
    double origin[3] = {10, 20, 0};
    zy_tag_t note = NULL_TAG;
    if (ZY_DRF_create_note(static_cast<int>(texts.size()), texts.data(), origin, 0, &note) == 0 && note) {
        walk_texts(note);
        int nt = 0;
        ZY_DRF_text_info_s* info = nullptr;
        if (ZY_DRF_ask_draft_aid_text_info(note, &nt, &info) == 0) ZY_DRF_free_text(nt, &info);
        double corner[3], height, length;
        ZY_DRF_ask_annotation_text_box(note, corner, &height, &length);
        ZY_PART_save_as((cwd() + "/n2.prt").c_str());
    }
    return 0;
}

int read_exp(const std::string& in) {
    new_part(cwd() + "/e.prt");
    const std::vector<std::string> lines = lines_of(slurp(in), 500, 20000);
    for (const std::string& l : lines) ZY_MODL_create_exp(l.c_str());
    for (const std::string& l : lines) ZY_MODL_edit_exp(l.c_str());
    for (const std::string& l : lines) {
        char *lhs = nullptr, *rhs = nullptr;
        zy_tag_t e = NULL_TAG;
        if (ZY_MODL_dissect_exp_string(l.c_str(), &lhs, &rhs, &e) == 0) {
            ZY_free(lhs);
            ZY_free(rhs);
        }
    }
    ZY_MODL_update();
    ZY_MODL_export_exp((cwd() + "/out.exp").c_str());
    return 0;
}

int read_exp_file(const std::string& in) {
    new_part(cwd() + "/e.prt");
    ZY_MODL_create_exp("p0=10");
    ZY_MODL_create_exp("len=20");
    for (int mode = 0; mode < 3; ++mode) {
        if (ZY_MODL_import_exp(in.c_str(), mode) == 0) continue;
        // A refused file is not read in at all.
        double p0 = 0, len = 0;
        if (ZY_MODL_eval_exp("p0", &p0) != 0 || ZY_MODL_eval_exp("len", &len) != 0) return fail(1, "lost expressions");
        if (mode == 0 && (p0 != 10 || len != 20)) return fail(2, "a refused file changed an expression");
    }
    ZY_MODL_update();
    ZY_MODL_export_exp((cwd() + "/out.exp").c_str());
    return 0;
}

void evaluate_all(const char* chain_prefix) {
    int n = 0;
    char** rules = nullptr;
    if (ZY_LX_ask_rules(chain_prefix, &n, &rules) != 0) return;
    for (int i = 0; i < n; ++i) {
        const std::string chain = std::string(chain_prefix) + rules[i];
        char* text = nullptr;
        if (ZY_LX_evaluate_rule_to_string(chain.c_str(), &text) == 0) ZY_free(text);
    }
    ZY_free_string_array(n, rules);
}

int read_formulas(const std::string& in) {
    zy_tag_t part = new_part(cwd() + "/k.prt");
    ZY_LX_init_part(part);
    int i = 0;
    for (const std::string& l : lines_of(slurp(in), 300, 100000)) {
        std::string type = "number", formula = l;
        const size_t bar = l.find('|');
        if (bar != std::string::npos) {
            type = l.substr(0, bar);
            formula = l.substr(bar + 1);
        }
        const std::string name = "r" + std::to_string(i++);
        ZY_LX_create_rule(nullptr, name.c_str(), type.c_str(), formula.c_str(), nullptr);
    }
    evaluate_all("Root:");
    ZY_MODL_update();
    return 0;
}

// A class file: copied into a class folder under the name it came with (a
// name that is no class name becomes "fz_cls"), and a child of its class
// made and evaluated.
int read_class_file(const std::string& in) {
    const std::string dir = cwd() + "/cls";
    ::mkdir(dir.c_str(), 0755);
    std::string leaf = in.substr(in.rfind('/') + 1);
    std::string cls = leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".dfa") == 0 ? leaf.substr(0, leaf.size() - 4)
                                                                                      : "";
    bool name_ok = !cls.empty() && !std::isdigit(static_cast<unsigned char>(cls[0]));
    for (char c : cls) name_ok = name_ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!name_ok) cls = "fz_cls";
    spill(dir + "/" + cls + ".dfa", slurp(in));
    char* dirs[1] = {const_cast<char*>(dir.c_str())};
    ZY_LX_set_user_class_dir(dirs, 1);
    zy_tag_t part = new_part(cwd() + "/k.prt");
    ZY_LX_init_part(part);
    ZY_LX_create_rule(nullptr, "c", "Child", cls.c_str(), nullptr);
    evaluate_all("Root:c:");
    int nc = 0;
    char** classes = nullptr;
    if (ZY_LX_ask_all_classes(&nc, &classes) == 0) ZY_free_string_array(nc, classes);
    ZY_MODL_update();
    return 0;
}

int read_stl(const std::string& in) {
    zy_tag_t part = new_part(cwd() + "/s.prt");
    const size_t before = objects_of(part);
    char* file = const_cast<char*>(in.c_str());
    int type = 0;
    ZY_STD_ask_stl_file_type(file, &type);
    ZY_STD_stl_params_t params;
    ZY_STD_set_default_stl_params(&params);
    int facets = 0;
    zy_tag_t model = NULL_TAG;
    const int binary = ZY_STD_import_stl_binary_file(file, &params, &facets, &model);
    if (binary != 0 && objects_of(part) != before) return fail(3, "a refused binary STL file made objects");
    long solids = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    const size_t between = objects_of(part);
    if (ZY_STD_import_stl_ascii_file(file, &params, &solids, &facets, &models, &counts) == 0) {
        ZY_free(models);
        ZY_free(counts);
    } else if (objects_of(part) != between) {
        return fail(4, "a refused STL text file made objects");
    }
    return 0;
}

int read_vrml(const std::string& in) {
    zy_tag_t part = new_part(cwd() + "/v.prt");
    const size_t before = objects_of(part);
    ZY_STD_vrml_params_t params;
    ZY_STD_set_default_vrml_params(&params);
    int objects = 0, facets = 0, lines = 0;
    zy_tag_t* tags = nullptr;
    const int rc = ZY_STD_import_vrml_file(const_cast<char*>(in.c_str()), &params, &objects, &facets, &lines, &tags);
    if (rc == 0) {
        ZY_free(tags);
        if (objects <= 0) return fail(5, "a VRML file read with nothing made");
    } else if (objects_of(part) != before) {
        return fail(6, "a refused VRML file made objects");
    }
    return 0;
}

int read_deck(const std::string& in) {
    const std::string fem = cwd() + "/f.prt", sim = cwd() + "/s.prt";
    ZY_SF_solver_import(in.c_str(), fem.c_str(), 1, sim.c_str(), nullptr, nullptr);
    return 0;
}

int read_clsf(const std::string& in) {
    zy_tag_t part = new_part(cwd() + "/c.prt");
    ZY_CLSF_import(SETUP_create(part, 0), in.c_str());
    ZY_CLSF_import(NULL_TAG, in.c_str());
    return 0;
}

int read_sheet(const std::string& in) {
    new_part(cwd() + "/x.prt");
    const std::string bytes = slurp(in);
    const std::string book = cwd() + "/in.xlsx", text = cwd() + "/in.xs";
    spill(book, bytes);
    spill(text, bytes);
    ZY_XS_store_spreadsheet("DEFAULT_SHEET", book.c_str());
    ZY_XS_extract_spreadsheet("DEFAULT_SHEET", (cwd() + "/out.xlsx").c_str());
    ZY_XS_store_spreadsheet("MODELING_SHEET", text.c_str());
    ZY_XS_extract_spreadsheet("MODELING_SHEET", (cwd() + "/out2.xs").c_str());
    return 0;
}

int read_colours(const std::string& in) {
    ZY_CGM_custom_colors_t c;
    std::memset(&c, 0, sizeof c);
    if (ZY_PLOT_read_custom_colors_from_cdf(in.c_str(), &c) == 0) {
        ZY_PLOT_set_session_custom_colors(&c);
        ZY_PLOT_write_custom_colors_to_cdf((cwd() + "/o.cdf").c_str(), &c);
    }
    return 0;
}

int read_widths(const std::string& in) {
    ZY_CGM_custom_widths_t w;
    std::memset(&w, 0, sizeof w);
    if (ZY_PLOT_read_custom_widths_from_wdf(in.c_str(), &w) == 0)
        ZY_PLOT_write_custom_widths_to_wdf((cwd() + "/o.wdf").c_str(), &w);
    return 0;
}

// Files ending in `suffix` anywhere under `dir`.
void find_files(const std::string& dir, const std::string& suffix, std::vector<std::string>* out) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string p = dir + "/" + name;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            find_files(p, suffix, out);
        else if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out->push_back(p);
    }
    ::closedir(d);
}

// A store: the input is its database, copied into a store folder; its
// parts are asked for and opened, and its class files listed and exported
// into the class folder, and nowhere else.
int read_store(const std::string& in) {
    const std::string store = cwd() + "/store", classes = cwd() + "/work/cls";
    ::mkdir(store.c_str(), 0755);
    ::mkdir((cwd() + "/work").c_str(), 0755);
    ::mkdir(classes.c_str(), 0755);
    spill(store + "/pdm.db", slurp(in));
    ::setenv("ZYHOST_PDM_STORE", store.c_str(), 1);
    if (ZY_QVMGR_initialize(0, nullptr) != 0) return 0;
    for (const char* number : {"DEMO-100", "BOLT-7", "1000", ""}) {
        zy_tag_t part = NULL_TAG;
        if (ZY_QVMGR_ask_part_tag(number, &part) != 0 || !part) continue;
        char text[ZY_QVMGR_PART_NUMBER_SIZE + 8], name[1024], description[4096];
        ZY_QVMGR_ask_part_number(part, text);
        ZY_QVMGR_ask_part_name_desc(part, name, description);
        int count = 0;
        zy_tag_t* revisions = nullptr;
        if (ZY_QVMGR_list_part_revisions(part, &count, &revisions) != 0) continue;
        for (int i = 0; i < count; ++i) {
            char id[1024];
            ZY_QVMGR_ask_part_revision_id(revisions[i], id);
            int nf = 0;
            char **types = nullptr, **files = nullptr;
            if (ZY_QVMGR_list_part_rev_files(revisions[i], &nf, &types, &files) == 0) {
                ZY_free_string_array(nf, types);
                ZY_free_string_array(nf, files);
            }
            int nu = 0;
            zy_tag_t* users = nullptr;
            if (ZY_QVMGR_partrev_where_used(revisions[i], &nu, &users) == 0) ZY_free(users);
        }
        ZY_free(revisions);
    }
    for (const char* managed : {"DEMO-100;A", "DEMO-100;B", "BOLT-7;A"}) {
        zy_tag_t p = NULL_TAG;
        ZY_PART_load_status_s st;
        std::memset(&st, 0, sizeof st);
        ZY_PART_open(managed, &p, &st);
        ZY_PART_free_load_status(&st);
    }
    char* dirs[1] = {const_cast<char*>(classes.c_str())};
    ZY_LX_set_user_class_dir(dirs, 1);
    int n = 0;
    char** names = nullptr;
    if (ZY_LX_QVMGR_ask_user_dfa_classes("", &names, &n) == 0) ZY_free_string_array(n, names);
    if (ZY_LX_QVMGR_ask_user_dfa_funcs("", &names, &n) == 0) ZY_free_string_array(n, names);
    ZY_LX_QVMGR_initialize_export(0);
    ZY_PART_close_all();
    ZY_QVMGR_terminate();
    std::vector<std::string> written;
    find_files(cwd(), ".dfa", &written);
    for (const std::string& f : written)
        if (f.compare(0, classes.size() + 1, classes + "/") != 0 || f.find('/', classes.size() + 1) != std::string::npos)
            return fail(7, ("a class file written outside the class folder: " + f).c_str());
    return 0;
}

const std::map<std::string, std::function<int(const std::string&)>>& readers() {
    static const std::map<std::string, std::function<int(const std::string&)>> all = {
        {"part", read_part},   {"note", read_note},        {"exp", read_exp},   {"expf", read_exp_file},
        {"lx", read_formulas}, {"lxc", read_class_file},   {"stl", read_stl},   {"vrml", read_vrml},
        {"deck", read_deck},   {"clsf", read_clsf},        {"xs", read_sheet},  {"cdf", read_colours},
        {"wdf", read_widths},  {"pdm", read_store},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& modes() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto& r : readers()) v.push_back(r.first);
        return v;
    }();
    return all;
}

// One session for the whole process, opened at the first input and never
// closed: a session once closed cannot be opened again by an external
// program, and a fuzzer feeds many inputs to one process.  Each input then
// runs in a session of its own nested inside it, and leaves nothing open
// but that outer session: its parts are closed and its nesting ended.
int run(const std::string& mode, const std::string& input) {
    auto it = readers().find(mode);
    if (it == readers().end()) return fail(100, ("no reader " + mode).c_str());
    static const int outer = ZY_initialize();
    if (outer != 0 || !ZY_is_initialized()) {
        std::fprintf(stderr, "the process's session is not open (ZY_initialize: %d)\n", outer);
        std::abort();  // every later answer would be 1105000: a finding, not a pass
    }
    const int opened = ZY_initialize();
    if (opened != 0) {
        std::fprintf(stderr, "the input's session did not open (ZY_initialize: %d)\n", opened);
        std::abort();
    }
    const int result = it->second(input);
    ZY_PART_close_all();
    ZY_terminate();
    if (!ZY_is_initialized()) {
        std::fprintf(stderr, "the reader %s closed the process's session\n", mode.c_str());
        std::abort();
    }
    return result;
}

}  // namespace fuzz_readers
