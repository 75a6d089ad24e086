// Plot jobs, printers and the plot layout (plot_jobs.h).
#include "host/plot/plot_jobs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_service.h"
#include "host/display/display.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/plot/bounded_read.h"
#include "host/plot/page_bounds.h"
#include "host/plot/plot_settings.h"
#include "host/plot/qvhpgl.h"
#include "host/plot/render_cairo.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

namespace {

constexpr double kJobsPi = 3.14159265358979323846;
constexpr int kJobsMaxCopies = 99;
constexpr int kJobsMaxSpoolCounter = 100000;
constexpr size_t kJobsMaxGroupFolder = 256;
constexpr size_t kJobsMaxProfileBytes = 64 * 1024;
// The chord of a work view's circles where only its page size is asked.
constexpr double kJobsViewChord = 0.01;

ZY_PLOT_job_options_t jobs_default_options() {
    ZY_PLOT_job_options_t o{};
    o.colors_widths.reason = ZY_CGM_EXPORT_REASON_PLOT;
    o.colors_widths.color_mode = 1;
    o.colors_widths.width_mode = 1;
    o.scale = 1.0;
    o.rotation = ZY_PLOT_ROTATION_0;
    o.chord_tolerance = 0.01;
    return o;
}

struct JobsLayoutJob {
    PLOT_display_list_s page;  // drawn, placed on the layout (millimetres)
    PLOT_vdc_box_s placed;
};

struct JobsSession {
    ZY_PLOT_job_options_t options = jobs_default_options();
    std::string banner_message;
    int banner_mode = 0;  // option 6
    bool group_set = false;
    PLOT_printer_group_s group;
    std::vector<JobsLayoutJob> layout;
};
JobsSession& jobs_session() {
    static JobsSession s;
    return s;
}
const HOST_reset_registration jobs_registration{{"plot jobs", HOST_RESET_service, nullptr, [] { jobs_session() = JobsSession(); }}};

[[noreturn]] void job_refuse(int line, int code, const std::string& why) {
    ERROR_raise("plot_jobs", line, code, "%s", why.c_str());
}

// --- Transforms of display lists -----------------------------------------------------

struct JobsPlacement {
    double scale = 1;
    int quarter = 0;  // counter-clockwise quarter turns
    double dx = 0, dy = 0;
    void point(double& x, double& y) const {
        double u = x * scale, v = y * scale;
        for (int i = 0; i < quarter; ++i) {
            const double t = u;
            u = -v;
            v = t;
        }
        x = u + dx;
        y = v + dy;
    }
};

void jobs_place(PLOT_display_list_s& l, const JobsPlacement& p) {
    for (PLOT_item_s& it : l.items) {
        for (size_t i = 0; i + 1 < it.points.size(); i += 2) p.point(it.points[i], it.points[i + 1]);
        p.point(it.center[0], it.center[1]);
        p.point(it.position[0], it.position[1]);
        it.radius *= p.scale;
        it.height *= p.scale;
        it.line_width *= 1.0;  // pens keep their widths at any scale
        const double turn = p.quarter * kJobsPi / 2;
        it.start += turn;
        it.end += turn;
        it.angle += turn;
    }
}

// The placement that rotates and scales a sheet of w x h about its lower
// left corner and moves it back into the positive quadrant.
JobsPlacement jobs_sheet_placement(double w, double h, int quarter, double scale) {
    JobsPlacement p;
    p.scale = scale;
    p.quarter = quarter;
    const double sw = w * scale, sh = h * scale;
    switch (quarter) {
        case 1: p.dx = sh; break;
        case 2: p.dx = sw, p.dy = sh; break;
        case 3: p.dy = sw; break;
        default: break;
    }
    return p;
}

void jobs_add_banner(PLOT_display_list_s& l, const PLOT_banner_options_s* banner) {
    if (!banner || !banner->show) return;
    const double band = 10;
    JobsPlacement up;
    up.dy = band;
    jobs_place(l, up);
    l.height += band;
    PLOT_item_s t;
    t.kind = PLOT_item_text;
    t.position[0] = 5;
    t.position[1] = 3.5;
    t.height = 3.5;
    t.text = banner->message ? banner->message : "";
    if (!t.text.empty()) l.items.push_back(t);
}

// What a job plots: the sheet, or for none the displayed part's current
// drawing, else its work view (a modelling view, see jobs_page).
tag_t job_sheet(tag_t sheet) {
    if (sheet == 0) {
        sheet = DWG_ask_current_drawing();
        if (!sheet) sheet = DSS_VIEW_ask_work_view();
        if (!sheet) job_refuse(__LINE__, PLOT_ERR_bad_drawing, "no current drawing nor work view to plot");
        if (!OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(sheet))) return sheet;
    }
    if (!OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(sheet)))
        job_refuse(__LINE__, PLOT_ERR_bad_drawing, "the sheet is no drawing");
    return sheet;
}

// The page of a drawing sheet, or of the work view job_sheet gave.
PLOT_display_list_s jobs_page(tag_t sheet, double chord) {
    return OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(sheet)) ? PLOT_build_display_list(sheet, chord)
                                                                        : PLOT_build_view_display_list(sheet, chord);
}

CGM_options_s jobs_cgm_options_of(const ZY_PLOT_job_options_t* o) {
    return {static_cast<int>(o->colors_widths.reason), o->colors_widths.color_mode, o->colors_widths.width_mode};
}

// --- Printer files -------------------------------------------------------------------

bool jobs_is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names of the regular files "<name><suffix>" of a folder, sorted.
std::vector<std::string> jobs_names_with_suffix(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> out;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return out;
    while (struct dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        struct stat st {};
        if (::stat((folder + "/" + n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back(n.substr(0, n.size() - suffix.size()));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

const PLOT_printer_group_s* jobs_current_group() {
    JobsSession& s = jobs_session();
    if (s.group_set) return &s.group;
    static PLOT_printer_group_s from_setting;
    const std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_PLOT_GROUP");
    if (dirs.size() != 3) return nullptr;
    from_setting = {dirs[0], dirs[1], dirs[2], "the host setting ZYHOST_PLOT_GROUP"};
    return &from_setting;
}

struct JobsProfile {
    int format = PLOT_format_pdf;
    double paper[2] = {0, 0};
    bool color = true;
};

JobsProfile jobs_read_profile(const PLOT_printer_group_s& g, const std::string& name) {
    std::string text;
    if (name.empty() || name.find('/') != std::string::npos ||
        PLOT_read_bounded_file(g.profiles + "/" + name + ".profile", kJobsMaxProfileBytes, &text) != PLOT_read_ok)
        job_refuse(__LINE__, PLOT_ERR_bad_printer, "no profile " + name);
    JobsProfile p;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    bool header = false;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        std::string key;
        if (!(s >> key)) continue;
        if (!header) {
            std::string v;
            if (key != "PROFILE" || !(s >> v) || v != "1") job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + " has no header");
            header = true;
        } else if (key == "format") {
            std::string f;
            s >> f;
            if (f == "pdf") p.format = PLOT_format_pdf;
            else if (f == "svg") p.format = PLOT_format_svg;
            else if (f == "cgm") p.format = PLOT_format_cgm;
            else if (f == "qvhpgl") p.format = PLOT_format_qvhpgl;
            else job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + ": an unknown format");
        } else if (key == "paper") {
            if (!(s >> p.paper[0] >> p.paper[1]) || !std::isfinite(p.paper[0]) || !std::isfinite(p.paper[1]) ||
                !(p.paper[0] > 0) || !(p.paper[1] > 0))
                job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + ": a bad paper size");
        } else if (key == "color") {
            int c = 1;
            if (!(s >> c) || (c != 0 && c != 1)) job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + ": colour 0 or 1");
            p.color = c == 1;
        } else {
            job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + ": unknown line " + key);
        }
    }
    if (!header) job_refuse(__LINE__, PLOT_ERR_bad_printer, "profile " + name + " is empty");
    return p;
}

const char* jobs_extension_of(int format) {
    switch (format) {
        case PLOT_format_cgm: return ".cgm";
        case PLOT_format_qvhpgl: return ".plt";
        case PLOT_format_svg: return ".svg";
        default: return ".pdf";
    }
}

// Writes `copies` spool files, each made new.
std::vector<std::string> jobs_spool(const PLOT_printer_group_s& g, const std::string& job, const std::string& ext,
                               const std::string& bytes, int copies) {
    std::vector<std::string> out;
    const std::string leaf = CGM_safe_leaf(job, 1);
    int n = 1;
    for (int c = 0; c < copies; ++c) {
        for (;; ++n) {
            if (n > kJobsMaxSpoolCounter) job_refuse(__LINE__, PLOT_ERR_create_file, "no free spool name for " + leaf);
            const std::string path = g.spool + "/" + leaf + "-" + std::to_string(n) + ext;
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FS_new_file_mode());
            if (fd < 0) {
                if (errno == EEXIST) continue;
                job_refuse(__LINE__, PLOT_ERR_create_file, "cannot create " + path);
            }
            size_t done = 0;
            bool ok = HOST__fault_code("PLOT spool write") == 0;
            while (ok && done < bytes.size()) {
                const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (w <= 0) ok = false;
                else done += static_cast<size_t>(w);
            }
            if (::close(fd) != 0) ok = false;
            if (!ok) {
                ::unlink(path.c_str());
                job_refuse(__LINE__, PLOT_ERR_create_file, "cannot write " + path);
            }
            out.push_back(path);
            ++n;
            break;
        }
    }
    return out;
}

}  // namespace

// --- Job options and banners --------------------------------------------------------

void PLOT_ask_default_job_options(ZY_PLOT_job_options_t* options) { *options = jobs_default_options(); }
void PLOT_ask_current_job_options(ZY_PLOT_job_options_t* options) { *options = jobs_session().options; }
void PLOT_set_current_job_options(const ZY_PLOT_job_options_t* options) {
    PLOT_validate_job_options(options);
    jobs_session().options = *options;
}

void PLOT_validate_job_options(const ZY_PLOT_job_options_t* o) {
    CGM_options_s c = jobs_cgm_options_of(o);
    c.reason = 1;  // a job's reason is its own
    CGME_validate_options(c);
    if (!std::isfinite(o->scale)) job_refuse(__LINE__, PLOT_ERR_option, "a scale not finite");
    if (!(o->scale > 0)) job_refuse(__LINE__, PLOT_ERR_scale, "a scale not above 0");
    if (o->rotation < ZY_PLOT_ROTATION_0 || o->rotation > ZY_PLOT_ROTATION_270)
        job_refuse(__LINE__, PLOT_ERR_rotation, "a rotation outside 0 to 3");
    if (!std::isfinite(o->chord_tolerance)) job_refuse(__LINE__, PLOT_ERR_option, "a chord tolerance not finite");
    if (!(o->chord_tolerance > 0)) job_refuse(__LINE__, PLOT_ERR_tolerance, "a chord tolerance not above 0");
}

char* PLOT_ask_default_job_name_with_sheet(tag_t sheet) {
    if (!sheet) return SM_string_copy("plot");
    double size[2], scale[2];
    int units = 0, projection = 0;
    std::string name;
    DWG_ask_parms(job_sheet(sheet), size, scale, &units, &projection, &name);
    return SM_string_copy(name.c_str());
}

char* PLOT_ask_default_banner_message() { return SM_string_copy(""); }
bool PLOT_ask_default_banner_mode() { return false; }
char* PLOT_ask_current_banner_message() { return SM_string_copy(jobs_session().banner_message.c_str()); }
bool PLOT_ask_current_banner_mode() { return jobs_session().banner_mode != 0; }
void PLOT_set_current_banner_message(const char* message) {
    if (message && std::strlen(message) > 1000) job_refuse(__LINE__, 1130012, "a banner message longer than 1000 bytes");
    jobs_session().banner_message = message ? message : "";
}
void PLOT_set_current_banner_mode(bool on) { jobs_session().banner_mode = on ? 1 : 0; }
int PLOT_OPT_ask_int_current_value(int option) {
    if (option != 6) job_refuse(__LINE__, PLOT_ERR_option, "no option " + std::to_string(option));
    return jobs_session().banner_mode;
}
void PLOT_OPT_set_int_current_value(int option, int value) {
    if (option != 6) job_refuse(__LINE__, PLOT_ERR_option, "no option " + std::to_string(option));
    jobs_session().banner_mode = value != 0 ? 1 : 0;
}
void PLOT_ask_current_banner_options(PLOT_banner_options_s* banner) {
    banner->show = jobs_session().banner_mode != 0;
    banner->message = SM_string_copy(jobs_session().banner_message.c_str());
}

// --- What a job plots --------------------------------------------------------------

PLOT_display_list_s PLOT_job_display_list(tag_t sheet, const ZY_PLOT_job_options_t* options,
                                          const PLOT_banner_options_s* banner) {
    PLOT_validate_job_options(options);
    PLOT_display_list_s l = jobs_page(job_sheet(sheet), options->chord_tolerance);
    CGM_custom_colors_s colors;
    CGME_custom_widths_s widths;
    CGME_ask_session_custom_colors(&colors);
    CGME_ask_session_custom_widths(&widths);
    const double w = l.width * options->scale, h = l.height * options->scale;
    if (!PLOT_page_size_ok(w, h))
        job_refuse(__LINE__, PLOT_ERR_scale, "the scale makes a page of " + std::to_string(w) + " x " + std::to_string(h) + " mm");
    PLOT_apply_tables(l, PLOT_tables_for(jobs_cgm_options_of(options), colors, widths));
    const int q = static_cast<int>(options->rotation);
    jobs_place(l, jobs_sheet_placement(l.width, l.height, q, options->scale));
    l.width = q % 2 ? h : w;
    l.height = q % 2 ? w : h;
    jobs_add_banner(l, banner);
    return l;
}

std::string PLOT_render(const std::vector<PLOT_display_list_s>& pages, int format, const std::string& name) {
    switch (format) {
        case PLOT_format_cgm: return CGM_encode(name, pages);
        case PLOT_format_qvhpgl: {
            std::string out;
            for (const PLOT_display_list_s& p : pages) {
                if (!PLOT_page_size_ok(p.width, p.height))
                    job_refuse(__LINE__, PLOT_ERR_create_file, "a page too large or without size");
                PLOT_display_list_s room;
                out += QVHPGL_encode(PLOT_bounded_page(p, &room));
            }
            return out;
        }
        case PLOT_format_pdf:
        case PLOT_format_svg: return PLOT_render_cairo(pages, format == PLOT_format_pdf);
        default: job_refuse(__LINE__, PLOT_ERR_option, "no format " + std::to_string(format));
    }
}

std::string PLOT_convert_file(const char* input, int format, const char* output) {
    if (format < PLOT_format_cgm || format > PLOT_format_svg) job_refuse(__LINE__, PLOT_ERR_option, "no such format");
    if (!input || !*input) job_refuse(__LINE__, PLOT_ERR_no_file, "no input file");
    if (!output || !*output) job_refuse(__LINE__, PLOT_ERR_create_file, "no output file");
    std::string bytes;
    switch (PLOT_read_bounded_file(input, CGM_max_file_bytes, &bytes)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: job_refuse(__LINE__, PLOT_ERR_no_file, std::string(input) + " does not exist");
        default: job_refuse(__LINE__, PLOT_ERR_open_file, std::string(input) + " cannot be read");
    }
    std::vector<PLOT_display_list_s> pages;
    std::string why, unread;
    if (bytes.compare(0, 6, "QVHPGL") == 0) {
        PLOT_display_list_s p;
        if (QVHPGL_decode(bytes, &p, &why) != 0) job_refuse(__LINE__, PLOT_ERR_open_file, why);
        if (!PLOT_page_size_ok(p.width, p.height))
            job_refuse(__LINE__, PLOT_ERR_open_file, std::string(input) + " gives no sheet a plot can have (SZ)");
        pages.push_back(std::move(p));
    } else {
        CGM_metafile_s m;
        if (CGM_decode(std::move(bytes), &m, &why) != 0) job_refuse(__LINE__, PLOT_ERR_open_file, why);
        for (CGM_picture_s& p : m.pictures) pages.push_back(std::move(p.list));
        unread = CGM_skipped_text(m);
    }
    std::string base = input;
    if (const size_t slash = base.find_last_of('/'); slash != std::string::npos) base = base.substr(slash + 1);
    const int rc = FS_replace_file(output, PLOT_render(pages, format, base));
    if (rc != 0) job_refuse(__LINE__, rc, std::string(output) + " cannot be written");
    return unread;
}

// --- Printers ------------------------------------------------------------------------

std::vector<PLOT_printer_group_s> PLOT_ask_printer_groups() {
    const PLOT_printer_group_s* g = jobs_current_group();
    if (!g) return {};
    return {*g};
}

int SDI_validate_config_dirs(const char* definitions, const char* profiles, const char* spool_dir) {
    const char* dirs[3] = {definitions, profiles, spool_dir};
    for (int i = 0; i < 3; ++i) {
        const std::string d = dirs[i] ? dirs[i] : "";
        if (d.empty() || d[0] != '/' || d.size() > kJobsMaxGroupFolder) return 1105004 + i;  // the position's code
    }
    for (int i = 0; i < 3; ++i)
        if (!jobs_is_folder(dirs[i])) return PLOT_ERR_no_file;
    if (::access(spool_dir, W_OK | X_OK) != 0) return PLOT_ERR_create_file;
    return 0;
}

int PLOT_set_printer_group(const char* definitions, const char* profiles, const char* spool_dir) {
    if (const int rc = SDI_validate_config_dirs(definitions, profiles, spool_dir)) return rc;
    JobsSession& s = jobs_session();
    s.group = {definitions, profiles, spool_dir, std::string("printers of ") + definitions};
    if (s.group.description.size() > 999) s.group.description.resize(999);
    s.group_set = true;
    return 0;
}

std::vector<std::string> SDI_printer_names() {
    const PLOT_printer_group_s* g = jobs_current_group();
    return g ? jobs_names_with_suffix(g->definitions, ".printer") : std::vector<std::string>{};
}

std::vector<std::string> SDI_profile_names(const char* printer) {
    const PLOT_printer_group_s* g = jobs_current_group();
    if (!g) return {};
    const std::vector<std::string> printers = SDI_printer_names();
    if (printer && std::find(printers.begin(), printers.end(), printer) == printers.end())
        job_refuse(__LINE__, PLOT_ERR_bad_printer, std::string("no printer ") + printer);
    return jobs_names_with_suffix(g->profiles, ".profile");
}

int PLOT_ask_profile_format(const char* profile) {
    const PLOT_printer_group_s* g = jobs_current_group();
    if (!g) job_refuse(__LINE__, PLOT_ERR_bad_printer, "no printer group");
    return jobs_read_profile(*g, profile ? profile : "").format;
}

const char* PLOT_format_extension(int format) { return jobs_extension_of(format); }

void SDI_default_printer_and_profile(std::string* printer, std::string* profile) {
    const std::vector<std::string> printers = SDI_printer_names();
    *printer = printers.empty() ? "" : printers.front();
    const std::vector<std::string> profiles = SDI_profile_names(nullptr);
    *profile = profiles.empty() ? "" : profiles.front();
}

std::vector<std::string> PLOT_print_pages(const std::vector<PLOT_display_list_s>& pages, const char* job_name,
                                          const char* printer, const char* profile, int copies) {
    const PLOT_printer_group_s* g = jobs_current_group();
    if (!g) job_refuse(__LINE__, PLOT_ERR_bad_printer, "no printer group");
    const std::vector<std::string> printers = SDI_printer_names();
    if (!printer || std::find(printers.begin(), printers.end(), printer) == printers.end())
        job_refuse(__LINE__, PLOT_ERR_bad_printer, std::string("no printer ") + (printer ? printer : "(none)"));
    const JobsProfile p = jobs_read_profile(*g, profile ? profile : "");
    if (copies < 1 || copies > kJobsMaxCopies) job_refuse(__LINE__, PLOT_ERR_option, "copies outside 1 to 99");
    if (!jobs_is_folder(g->spool)) job_refuse(__LINE__, PLOT_ERR_no_file, "the spool folder is missing");
    std::vector<PLOT_display_list_s> out = pages;
    for (PLOT_display_list_s& page : out) {
        if (!p.color)
            for (PLOT_item_s& it : page.items) std::memset(it.rgb, 0, 3);
        if (p.paper[0] > 0) {
            page.width = p.paper[0];
            page.height = p.paper[1];
        }
    }
    const std::string job = job_name ? job_name : "";
    return jobs_spool(*g, job, jobs_extension_of(p.format), PLOT_render(out, p.format, job), copies);
}

std::vector<std::string> PLOT_print_file(const char* file, const char* printer, const char* profile, int copies) {
    const PLOT_printer_group_s* g = jobs_current_group();
    if (!g) job_refuse(__LINE__, PLOT_ERR_bad_printer, "no printer group");
    const std::vector<std::string> printers = SDI_printer_names();
    if (!printer || std::find(printers.begin(), printers.end(), printer) == printers.end())
        job_refuse(__LINE__, PLOT_ERR_bad_printer, std::string("no printer ") + (printer ? printer : "(none)"));
    jobs_read_profile(*g, profile ? profile : "");
    if (copies < 1 || copies > kJobsMaxCopies) job_refuse(__LINE__, PLOT_ERR_option, "copies outside 1 to 99");
    if (!file || !*file) job_refuse(__LINE__, PLOT_ERR_no_file, "no file");
    std::string bytes;
    switch (PLOT_read_bounded_file(file, CGM_max_file_bytes, &bytes)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: job_refuse(__LINE__, PLOT_ERR_no_file, std::string(file) + " does not exist");
        default: job_refuse(__LINE__, PLOT_ERR_open_file, std::string(file) + " cannot be read");
    }
    std::string leaf = file;
    if (const size_t slash = leaf.find_last_of('/'); slash != std::string::npos) leaf = leaf.substr(slash + 1);
    std::string ext;
    if (const size_t dot = leaf.find_last_of('.'); dot != std::string::npos && dot > 0) {
        ext = CGM_safe_leaf(leaf.substr(dot), 1);
        if (!ext.empty()) ext[0] = '.';
        leaf = leaf.substr(0, dot);
    }
    return jobs_spool(*g, leaf, ext, bytes, copies);
}

// --- The layout -------------------------------------------------------------------------

PLOT_vdc_box_s PLOT_ask_plot_area(tag_t sheet) {
    const tag_t d = job_sheet(sheet);
    if (!OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(d))) {
        const PLOT_display_list_s l = PLOT_build_view_display_list(d, kJobsViewChord);
        return {{0, 0, 1}, {l.width, l.height, 1}, 1};
    }
    double size[2], scale[2];
    int units = 0, projection = 0;
    std::string name;
    DWG_ask_parms(d, size, scale, &units, &projection, &name);
    const double mm = units == DRAW_units_english ? 25.4 : 1.0;
    return {{0, 0, 1}, {size[1] * mm, size[0] * mm, 1}, 1};
}

int PLOT_add_to_plot_layout(tag_t sheet, const ZY_PLOT_job_options_t* options, const char* job_name,
                            const PLOT_vdc_box_s& area, int units, const double point[3], int rotation, double scale,
                            PLOT_vdc_box_s* placed) {
    (void)job_name;
    (void)area;
    if (!std::isfinite(point[0]) || !std::isfinite(point[1])) job_refuse(__LINE__, PLOT_ERR_option, "a position not finite");
    const double reach = PLOT_max_page_mm / (units == 2 ? 25.4 : 1.0);
    if (std::fabs(point[0]) > reach || std::fabs(point[1]) > reach)
        job_refuse(__LINE__, PLOT_ERR_option, "a position past any page");
    if (!std::isfinite(scale)) job_refuse(__LINE__, PLOT_ERR_option, "a scale not finite");
    if (!(scale > 0)) job_refuse(__LINE__, PLOT_ERR_scale, "a scale not above 0");
    if (rotation < 0 || rotation > 3) job_refuse(__LINE__, PLOT_ERR_rotation, "a rotation outside 0 to 3");
    ZY_PLOT_job_options_t o = *options;
    o.rotation = static_cast<ZY_PLOT_rotation_t>(rotation);
    o.scale = options->scale * scale;
    JobsLayoutJob job;
    job.page = PLOT_job_display_list(sheet, &o, nullptr);
    const double mm = units == 2 ? 25.4 : 1.0;
    JobsPlacement at;
    at.dx = point[0] * mm;
    at.dy = point[1] * mm;
    jobs_place(job.page, at);
    job.placed = {{at.dx, at.dy, 1}, {at.dx + job.page.width, at.dy + job.page.height, 1}, units == 2 ? 2 : 1};
    if (units == 2)
        for (double* c : {job.placed.corner1, job.placed.corner2}) c[0] /= 25.4, c[1] /= 25.4;
    *placed = job.placed;
    jobs_session().layout.push_back(std::move(job));
    return 0;
}

int PLOT_ask_plot_layout_extents(int units, ZY_PLOT_extents_t* extents) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (const JobsLayoutJob& j : jobs_session().layout) {
        const double f = j.placed.units == 2 ? 25.4 : 1.0;
        const double a[4] = {j.placed.corner1[0] * f, j.placed.corner2[0] * f, j.placed.corner1[1] * f,
                             j.placed.corner2[1] * f};
        if (first) {
            x0 = a[0], x1 = a[1], y0 = a[2], y1 = a[3];
            first = false;
        } else {
            x0 = std::min(x0, a[0]), x1 = std::max(x1, a[1]), y0 = std::min(y0, a[2]), y1 = std::max(y1, a[3]);
        }
    }
    const double g = units == 2 ? 1.0 / 25.4 : 1.0;
    *extents = {x0 * g, x1 * g, y0 * g, y1 * g};
    return 0;
}

bool PLOT_layout_ask_has_plots() { return !jobs_session().layout.empty(); }
void PLOT_layout_clear() { jobs_session().layout.clear(); }

PLOT_display_list_s PLOT_layout_page(const PLOT_banner_options_s* banner) {
    PLOT_display_list_s page;
    page.name = "layout";
    for (const JobsLayoutJob& j : jobs_session().layout) {
        page.width = std::max(page.width, std::max(j.placed.corner1[0], j.placed.corner2[0]) * (j.placed.units == 2 ? 25.4 : 1));
        page.height = std::max(page.height, std::max(j.placed.corner1[1], j.placed.corner2[1]) * (j.placed.units == 2 ? 25.4 : 1));
        page.items.insert(page.items.end(), j.page.items.begin(), j.page.items.end());
    }
    jobs_add_banner(page, banner);
    return page;
}
