// The metafile export and import service (cgm_service.h).
#include "host/cgm/cgm_service.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "host/annot/annot.h"
#include "host/annot/text_aid.h"
#include "host/cgm/cgm.h"
#include "host/cgm/cgm_internal.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/color.h"
#include "host/disp/disp.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/log.h"
#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/text/text.h"
#include "host/undo/under_mark.h"

namespace {

constexpr int kCgmsDisplayedPart = 1105042;  // "There is no displayed part ..."
constexpr double kCgmsExportChord = 0.01;        // mm: how far a plotted arc may stray from the curve's points

std::vector<CGME_callbacks_s>& cgms_callbacks() {
    static std::vector<CGME_callbacks_s> sets;
    return sets;
}
const HOST_reset_registration cgms_registration{{"metafile callbacks", HOST_RESET_service, nullptr, [] { cgms_callbacks().clear(); }}};

bool cgms_same_set(const CGME_callbacks_s& a, const CGME_callbacks_s& b) {
    return a.begin == b.begin && a.picture == b.picture && a.end == b.end;
}

bool cgms_is_drawing(tag_t t) {
    return t && TAG_ask_pointer_of_tag(t) && OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(t));
}

}  // namespace

bool CGME_is_filename_valid(const char* name) {
    if (!name || !*name) return false;
    const size_t n = std::strlen(name);
    if (n > CGM_max_name || name[n - 1] == '/') return false;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f) return false;
    return true;
}

std::vector<tag_t> CGME_drawings_of(tag_t object) {
    if (object) {
        if (!cgms_is_drawing(object))
            ERROR_raise("cgm_service", __LINE__, PLOT_ERR_bad_drawing, "tag %u is no drawing", object);
        return {object};
    }
    const tag_t part = CONTEXT_ask_root_part();
    if (!part) ERROR_raise("cgm_service", __LINE__, kCgmsDisplayedPart, "no displayed part");
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::DISPLAY::Drawing::ThisClassId())) out.push_back(t);
    return out;
}

namespace {

// Writes the metafile of the pictures (0: what the display shows) with the
// options' tables and size rule, the callbacks around it.
void cgms_write(const std::vector<tag_t>& drawings, const CGM_options_s& o, const CGM_custom_colors_s& colors,
                const CGME_custom_widths_s& widths, const char* file) {
    const std::vector<CGME_callbacks_s> sets = cgms_callbacks();  // as registered when the export began
    for (const CGME_callbacks_s& s : sets)
        if (s.begin) s.begin(file, static_cast<int>(drawings.size()));
    int status = 0;
    try {
        const PLOT_tables_s tables = PLOT_tables_for(o, colors, widths);
        std::vector<PLOT_display_list_s> pictures;
        for (tag_t d : drawings) {
            pictures.push_back(d ? PLOT_build_display_list(d, kCgmsExportChord)
                                 : PLOT_build_current_display_list(kCgmsExportChord));
            PLOT_apply_tables(pictures.back(), tables);
            PLOT_apply_size_rule(o, pictures.back());
            for (const CGME_callbacks_s& s : sets)
                if (s.picture) s.picture(d, pictures.back().name.c_str());
        }
        std::string base = file;
        const size_t slash = base.find_last_of('/');
        if (slash != std::string::npos) base = base.substr(slash + 1);
        const int rc = FS_replace_file(file, CGM_encode(base, pictures));
        if (rc != 0) ERROR_raise("cgm_service", __LINE__, rc, "%s cannot be written", file);
    } catch (const TRX::Error::Exception& e) {
        status = e.askCode();
        for (const CGME_callbacks_s& s : sets)
            if (s.end) s.end(file, status);
        throw;
    }
    for (const CGME_callbacks_s& s : sets)
        if (s.end) s.end(file, status);
}

}  // namespace

void CGME_export_cgm(int, tag_t object, const CGM_options_s* options, bool, const char* file) {
    HOST__check_fault("CGME_export_cgm");
    CGM_options_s o;
    if (options) o = *options;
    else CGME_ask_session_options(&o);
    const std::vector<tag_t> drawings = CGME_drawings_of(object);
    CGM_custom_colors_s colors;
    CGME_custom_widths_s widths;
    CGME_ask_session_custom_colors(&colors);
    CGME_ask_session_custom_widths(&widths);
    cgms_write(drawings, o, colors, widths, file);
}

void CGME_create_cgm(int, tag_t drawing, const CGM_options_s* options, const CGM_custom_colors_s* colors,
                     const CGME_custom_widths_s* widths, const void*, const void*, bool, const char* file) {
    HOST__check_fault("CGME_create_cgm");
    if (!file || !CGME_is_filename_valid(file))
        ERROR_raise("cgm_service", __LINE__, PLOT_ERR_no_file, "no metafile name");
    if (drawing && !cgms_is_drawing(drawing))
        ERROR_raise("cgm_service", __LINE__, PLOT_ERR_bad_drawing, "tag %u is no drawing", drawing);
    if (!CONTEXT_ask_root_part()) ERROR_raise("cgm_service", __LINE__, kCgmsDisplayedPart, "no displayed part");
    CGM_options_s o;
    if (options) o = *options;
    else CGME_ask_session_options(&o);
    CGM_custom_colors_s c;
    CGME_custom_widths_s w;
    if (colors) c = *colors;
    else CGME_ask_session_custom_colors(&c);
    if (widths) w = *widths;
    else CGME_ask_session_custom_widths(&w);
    cgms_write({drawing}, o, c, w, file);
}

void CGME_register_callbacks(const CGME_callbacks_s& set) {
    for (const CGME_callbacks_s& s : cgms_callbacks())
        if (cgms_same_set(s, set)) return;
    cgms_callbacks().push_back(set);
}

void CGME_unregister_callbacks(const CGME_callbacks_s& set) {
    auto& v = cgms_callbacks();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const CGME_callbacks_s& s) { return cgms_same_set(s, set); }), v.end());
}

// --- Import ------------------------------------------------------------------------

void CGMI_init_options(CGMI_options_s* options) {
    options->picture = 0;
    options->sheet = 0;
    options->scale = 1.0;
}

void CGMI_validate_options(const CGMI_options_s& options) {
    if (options.picture < 0) ERROR_raise("cgm_service", __LINE__, PLOT_ERR_option, "picture %d", options.picture);
    if (!std::isfinite(options.scale)) ERROR_raise("cgm_service", __LINE__, PLOT_ERR_option, "a scale not finite");
    if (!(options.scale > 0)) ERROR_raise("cgm_service", __LINE__, PLOT_ERR_scale, "a scale not above 0");
    if (options.sheet) {
        const tag_t part = CONTEXT_ask_work_part();
        if (!cgms_is_drawing(options.sheet) || TAG_ask_pointer_of_tag(options.sheet)->OwningPart() != part)
            ERROR_raise("cgm_service", __LINE__, PLOT_ERR_bad_drawing, "tag %u is no drawing of the work part",
                        options.sheet);
    }
}

namespace {

struct CgmsImporter {
    tag_t part = 0;
    tag_t sheet_view = 0;  // the target sheet's view, or 0
    tag_t matrix = 0;      // the XY plane's matrix, for arcs
    double scale = 1;
    int made = 0;

    void place(tag_t object, const uint8_t rgb[3]) {
        const double c[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
        BASE_OBJECT_set_color(object, UICO_ask_closest_color(COLOR_model_rgb, c, 0));
        if (sheet_view) VDE_convert_to_view(sheet_view, object);
        ++made;
    }

    void item(const PLOT_item_s& it) {
        switch (it.kind) {
            case PLOT_item_polyline:
                for (size_t i = 0; i + 3 < it.points.size(); i += 2) {
                    const double c[6] = {it.points[i] * scale, it.points[i + 1] * scale, 0,
                                         it.points[i + 2] * scale, it.points[i + 3] * scale, 0};
                    if (std::hypot(c[3] - c[0], c[4] - c[1]) <= 1e-6) continue;
                    const tag_t l = ES_create_line_in_part(part, c);
                    BASE_OBJECT_set_font(l, it.font);
                    place(l, it.rgb);
                }
                return;
            case PLOT_item_arc: {
                if (!matrix) {
                    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
                    matrix = ES_create_matrix_in_part(part, identity, 3);
                }
                const double data[6] = {it.start, it.end, it.center[0] * scale, it.center[1] * scale, 0,
                                        it.radius * scale};
                const tag_t a = ES_create_arc(data, matrix);
                BASE_OBJECT_set_font(a, it.font);
                place(a, it.rgb);
                return;
            }
            case PLOT_item_text: {
                TEXT_s* text = TEXT_create_string(it.text.c_str());
                const double origin[3] = {it.position[0] * scale, it.position[1] * scale, 0};
                tag_t note = 0;
                int rc = HOST__fault_code("CGMI_import note");  // tests make a note fail here
                if (rc == 0) rc = DRF_create_note(1, &text, origin, 0, &note);
                TEXT_free(text);
                if (rc != 0) ERROR_raise("cgm_service", __LINE__, rc, "a note of the metafile was refused");
                if (sheet_view) {
                    TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(note);
                    OM_note_modify(a);
                    a->view = ANN_make_ref(sheet_view);
                }
                ++made;
                return;
            }
            default: return;
        }
    }
};

}  // namespace

int CGMI_import(const char* file, const CGMI_options_s* options, std::string* unread) {
    if (unread) unread->clear();
    HOST__check_fault("CGMI_import");
    CGMI_options_s o;
    if (options) o = *options;
    else CGMI_init_options(&o);
    CGMI_validate_options(o);
    if (!file) ERROR_raise("cgm_service", __LINE__, FM_bad_spec, "no file name");
    CGM_metafile_s m;
    std::string why;
    if (const int rc = CGM_read_file(file, &m, &why)) ERROR_raise("cgm_service", __LINE__, rc, "%s", why.c_str());
    if (o.picture > static_cast<int>(m.pictures.size()))
        ERROR_raise("cgm_service", __LINE__, PLOT_ERR_option, "the file has %zu pictures", m.pictures.size());
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("cgm_service", __LINE__, 1105025, "no work part");
    // Each segment of a polyline becomes a line: count them before making any.
    size_t objects = 0;
    for (size_t p = 0; p < m.pictures.size(); ++p) {
        if (o.picture != 0 && static_cast<size_t>(o.picture) != p + 1) continue;
        for (const PLOT_item_s& it : m.pictures[p].list.items)
            objects += it.kind == PLOT_item_polyline ? std::max<size_t>(it.points.size() / 2, 1) - 1 : 1;
    }
    if (objects > CGMI_max_objects)
        ERROR_raise("cgm_service", __LINE__, CGM_ERR_bad_file, "%s would make %zu objects, more than %zu", file, objects,
                    CGMI_max_objects);
    return UNDO_run_under_invisible_mark([&] {
        CgmsImporter im;
        im.part = part;
        im.sheet_view = o.sheet ? DWG_ask_drawing_view(o.sheet) : 0;
        im.scale = o.scale;
        for (size_t p = 0; p < m.pictures.size(); ++p) {
            if (o.picture != 0 && static_cast<size_t>(o.picture) != p + 1) continue;
            for (const PLOT_item_s& it : m.pictures[p].list.items) im.item(it);
        }
        if (unread) {
            // Pictures (cell arrays) are drawn by plots; the import makes no
            // object of them, and says so.
            size_t pictures = 0;
            for (size_t p = 0; p < m.pictures.size(); ++p)
                if (o.picture == 0 || static_cast<size_t>(o.picture) == p + 1)
                    for (const PLOT_item_s& it : m.pictures[p].list.items) pictures += it.kind == PLOT_item_image;
            if (pictures) {
                CGM_note_skipped(&m, "CELL ARRAY", pictures);
                HOST_log_printf("metafile \"%s\": an import makes no object of its %zu picture(s): %s\n",
                                m.name.c_str(), pictures, CGM_skipped_text(m).c_str());
            }
            *unread = CGM_skipped_text(m);
        }
        return im.made;
    });
}

// --- Splitting a metafile ----------------------------------------------------------

std::string CGM_safe_leaf(const std::string& name, int n) {
    std::string out;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                        ch == '_' || ch == '.';
        out.push_back(ok ? ch : '_');
        if (out.size() == 64) break;
    }
    if (!out.empty() && out[0] == '.') out[0] = '_';
    if (out.empty()) out = "sheet" + std::to_string(n);
    return out;
}

namespace {

// Writes `bytes` to a file made new at `path`: never over a file or a link
// that is there; a file that cannot be written whole is removed.
bool cgms_write_new_file(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FS_new_file_mode());
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (HOST__fault_code("CGM_split_file write") != 0) ok = false;  // tests make a write fail here
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

std::vector<std::string> CGM_split_file(const std::string& metafile, const std::string& dir) {
    CGM_metafile_s m;
    std::string why;
    if (const int rc = CGM_read_file(metafile, &m, &why)) ERROR_raise("cgm_service", __LINE__, rc, "%s", why.c_str());
    std::string base = metafile;
    const size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    std::vector<std::string> names;
    if (m.pictures.empty()) return names;
    // Every sheet file repeats the file's start and descriptor: a large
    // descriptor and many small pictures would write far more than the file.
    const size_t repeated = CGM_begin_metafile(m.name).size() + (m.descriptor_end - m.descriptor_begin) +
                            CGM_end_metafile().size();
    if (repeated > CGM_max_split_repeat / m.pictures.size())
        ERROR_raise("cgm_service", __LINE__, CGM_ERR_bad_file,
                    "%zu sheet files would repeat %zu bytes of descriptor each, more than %zu in all", m.pictures.size(),
                    repeated, CGM_max_split_repeat);
    // The call's own folder: nothing another call or program left can be
    // taken for one of its sheets.
    std::string folder = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + "cgm-sheets-XXXXXX";
    if (!::mkdtemp(&folder[0]))
        ERROR_raise("cgm_service", __LINE__, FM_code_of_errno(errno, FM_write_error), "no folder for the sheets in %s",
                    dir.c_str());
    for (size_t i = 0; i < m.pictures.size(); ++i) {
        const std::string leaf = base + "-" + CGM_safe_leaf(m.pictures[i].list.name, static_cast<int>(i) + 1);
        // A name a picture before took gets a number.
        std::string path = folder + "/" + leaf + ".cgm";
        for (int k = 2; std::find(names.begin(), names.end(), path) != names.end(); ++k)
            path = folder + "/" + leaf + "-" + std::to_string(k) + ".cgm";
        names.push_back(path);
        cgms_write_new_file(path, CGM_picture_file(m, i));
    }
    return names;
}

namespace {

int cgms_import(const char* file, const CGMI_options_s* options, std::string* unread) {
    return CGMI_import(file, options, unread);
}

const CGMI_interface_s cgms_interface{CGMI_init_options, cgms_import, CGMI_validate_options};

}  // namespace

const CGMI_interface_s* CGMI_get_interface() { return &cgms_interface; }
