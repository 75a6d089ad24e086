// Parts lists: creation from templates, update, the list of parts lists;
// members, manual and attached rows, row locks, traversal settings, the
// nested-assembly parent, listings; the older field and mode calls
// (retiring).  The exports that take the preference records are per level
// (levels/*/zy_plist_prefs_*.cpp) over the templates of zy_plist_internal.h.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/fs/replace_file.h"
#include "host/display/view_store.h"
#include "host/listing/listing.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/table/plist.h"
#include "host/update/update.h"
#include "zy_plist.h"
#include "zy_plist_internal.h"
#include "zy_retiring_internal.h"

namespace zy {
namespace plist {

void raise(int line, int code, const char* message) { ERROR_raise("zy_plist", line, code, "%s", message); }

tag_t work_part() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) raise(__LINE__, 1105012, "A part must be loaded to use this function");
    return part;
}

// The notes owed a layout are laid out in the same update (the frame of
// ZY_PLIST_update leaves them to it), so the list's rows are made once.
void log_and_update(tag_t plist) {
    TABNOT_log_for_edit_operation(plist);
    TABNOT_log_owed_notes();
    UPDATE_do_update();
    PLIST_note_current(plist);
}

PLIST_prefs_t zeroed_prefs(bool hidden) {
    PLIST_prefs_t h;
    h.callout_mode = 0;
    h.ldr_method = 0;
    h.display_mode = 0;
    h.start_callout.clear();
    h.hidden_text = hidden ? PLIST_ask_default_prefs().hidden_text : std::string();
    return h;
}

int refuse_second_plist(tag_t part) {
    return PLIST_update_symbols_with_plist_state_is_on() && PLIST_get_single_plist(part) ? PLIST_ERR_one_per_part : 0;
}

}  // namespace plist
}  // namespace zy

namespace {
namespace pl = zy::plist;
namespace tn = zy::tabnot;

// A tag array for the caller (host allocation; NULL for none).
zy_tag_t* pl_tags_for_caller(const std::vector<tag_t>& tags, bool even_empty = false) {
    if (tags.empty() && !even_empty) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(std::max<size_t>(tags.size(), 1) * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// Each older call reports its use first.
#define PL_RETIRING(name) zy::note_retiring_call(name)

TRX::PLIST* pl_checked(tag_t plist) { return PLIST_of_tag(plist); }

// The listing's text: the parts list as the update leaves it.
std::string pl_listing(tag_t plist) {
    tn::in_mark([&] { pl::log_and_update(plist); });
    return TABNOT_list(plist);
}

// Reads what a file holds now, for an append (a file that is not there is
// empty).  Only a regular file of at most 64 MiB is read: any other is
// refused with the file layer's code of a name it cannot write.
constexpr off_t kPlMaxAppendTo = off_t{64} << 20;
int pl_read_existing(const char* name, std::string* out) {
    struct stat st {};
    if (::stat(name, &st) != 0) return errno == ENOENT ? 0 : 1020004;
    if (!S_ISREG(st.st_mode)) return 1020004;
    if (st.st_size > kPlMaxAppendTo) return 1020007;
    std::ifstream in(name, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) return 1020002;
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << in.rdbuf();
    *out = s.str();
    if (static_cast<off_t>(out->size()) > kPlMaxAppendTo) return 1020007;
    return 0;
}

void pl_print(const std::string& text) {
    constexpr size_t kPiece = 1000;
    for (size_t at = 0; at < text.size(); at += kPiece) listUIprintf("%s", text.substr(at, kPiece).c_str());
}

}  // namespace

// --- Parts lists -------------------------------------------------------------------

ZY_API(cpe) int ZY_PLIST_create_from_template(const char* template_name, const double origin[3], zy_tag_t* plist) {
    ZY_TRACE("ZY_PLIST_create_from_template");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(template_name != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(plist != nullptr, 3);
    ZY_TRY {
        const tag_t part = pl::work_part();
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(origin[i])) return zy::arg_code(2);
        // The template is loaded through the part layer's door and closed
        // again on every way out (one loaded already is used and left open).
        tag_t loaded = PART_ask_part_of_filename(template_name);
        const bool was_loaded = loaded != 0;
        if (!was_loaded) {
            ZY_PART_load_status_s status;
            PART_init_load_status(&status);
            const int rc = PART__load_component_file(template_name, &loaded, &status);
            PART_free_load_status(&status);
            if (rc != 0 || !loaded) return 0;
        }
        tag_t made = 0;
        try {
            const PLIST_prefs_t defaults = PLIST_ask_default_prefs();
            tn::in_mark([&] {
                made = PLIST_create_from_template(loaded, part, defaults, origin);
                if (made) pl::log_and_update(made);
            });
        } catch (...) {
            if (!was_loaded) base_Part_Close(loaded, 0, 0);
            throw;
        }
        if (!was_loaded) base_Part_Close(loaded, 0, 0);
        if (made) *plist = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLIST_update(zy_tag_t plist) {
    ZY_TRACE("ZY_PLIST_update");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        pl_checked(plist);
        tn::in_mark([&] { pl::log_and_update(plist); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_PLIST_update_all_plists(void) {
    ZY_TRACE("ZY_PLIST_update_all_plists");
    ZY_CHECK_INIT();
    ZY_TRY {
        tn::in_mark([] { PLIST_update_all_plists(); });
        return 0;
    }
    ZY_CATCH;
}

// The array is the caller's (ZY_free).  Null out pointers are refused with
// their position codes.
ZY_API(c) ZY_NO_INIT_CHECK int ZY_PLIST_ask_tags(zy_tag_t** plists, int* count) {
    ZY_TRACE("ZY_PLIST_ask_tags");
    ZY_CHECK_ARG(plists != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    *plists = nullptr;
    *count = 0;
    ZY_TRY {
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, nullptr, &error);
        const std::vector<tag_t> all = PLIST_ask_all_plists();
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *plists = pl_tags_for_caller(all);
        *count = static_cast<int>(all.size());
        return error;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_FIXED_CODE zy_tag_t ZY_PLIST_ask_tag_of_note(zy_tag_t note) {
    ::zy::TraceScope zy_claim_("ZY_PLIST_ask_tag_of_note", false);
    PL_RETIRING("ZY_PLIST_ask_tag_of_note");
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    return note;
}

// --- Members --------------------------------------------------------------------------

namespace {
int pl_member_call(tag_t plist, unsigned char component, tag_t object, bool add) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(object != 0, 3);
    ZY_TRY {
        if (!PLIST_is_valid_member(object)) return zy::arg_code(3);
        pl_checked(plist);
        int kind = PLIST_member_object;
        if (component) {
            if (!OCC_is_part_occurrence(object)) return 0;
            kind = PLIST_member_component;
        } else if (OCC_is_part_occurrence(object)) {
            kind = PLIST_member_component;
        } else if (OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(object))) {
            kind = PLIST_member_view;
        }
        if (add)
            PLIST_add_member(plist, kind, object);
        else
            PLIST_remove_member(plist, kind, object);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_PLIST_add_object(zy_tag_t plist, unsigned char component, zy_tag_t object) {
    ZY_TRACE("ZY_PLIST_add_object");
    return pl_member_call(plist, component, object, true);
}
ZY_API(cpe) int ZY_PLIST_remove_object(zy_tag_t plist, unsigned char component, zy_tag_t object) {
    ZY_TRACE("ZY_PLIST_remove_object");
    return pl_member_call(plist, component, object, false);
}

ZY_API(cpe) int ZY_PLIST_ask_objects(zy_tag_t plist, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_PLIST_ask_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *objects = nullptr;
    ZY_TRY {
        const std::vector<tag_t> members = PLIST_ask_members(plist);
        *objects = pl_tags_for_caller(members);
        *count = static_cast<int>(members.size());
        return 0;
    }
    ZY_CATCH;
}

// --- Rows -------------------------------------------------------------------------------

ZY_API(cpe) int ZY_PLIST_create_manual_row(double height, zy_tag_t* row) {
    ZY_TRACE("ZY_PLIST_create_manual_row");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(pl::size_ok(height), 1);
    ZY_CHECK_ARG(row != nullptr, 2);
    ZY_TRY {
        *row = PLIST_create_manual_row(pl::work_part(), height);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_attach_rows(zy_tag_t row, int count, const zy_tag_t* rows) {
    ZY_TRACE("ZY_PLIST_attach_rows");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(count != 0, 2);
    ZY_CHECK_ARG(rows != nullptr, 3);
    ZY_TRY {
        PLIST_row_of_tag(row);
        const tag_t plist = PLIST_of(row);
        tn::in_mark([&] {
            for (int i = 0; i < count; ++i) PLIST_attach_row(rows[i], row);
            if (plist) TABNOT_log_for_edit_operation(plist);
            UPDATE_do_update();
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLIST_ask_attached_rows(zy_tag_t row_or_plist, int* count, zy_tag_t** rows) {
    ZY_TRACE("ZY_PLIST_ask_attached_rows");
    if (count) *count = 0;
    if (rows) *rows = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row_or_plist != 0, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(rows != nullptr, 3);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(row_or_plist);
        std::vector<tag_t> list;
        if (OM_cast<TRX::PLIST_row>(o)) {
            list = PLIST_ask_attached_rows(row_or_plist);
        } else if (auto* n = OM_cast<TRX::PLIST>(o)) {
            list = n->header_rows;
            list.insert(list.end(), n->rows.begin(), n->rows.end());
        } else {
            return 0;
        }
        *rows = pl_tags_for_caller(list, true);
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_ask_row_lock(zy_tag_t row, unsigned char* locked) {
    ZY_TRACE("ZY_PLIST_ask_row_lock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_CHECK_ARG(locked != nullptr, 2);
    ZY_TRY {
        *locked = PLIST_row_of_tag(row)->locked ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_row_lock(zy_tag_t row, int lock) {
    ZY_TRACE("ZY_PLIST_set_row_lock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(row != 0, 1);
    ZY_TRY {
        PLIST_set_row_lock(row, lock != 0);
        return 0;
    }
    ZY_CATCH;
}

// --- Traversal, nested-assembly parent, ldr method -----------------------------------------

ZY_API(cpe) int ZY_PLIST_ask_traversal_settings(zy_tag_t plist, ZY_PLIST_traversal_settings_t* settings) {
    ZY_TRACE("ZY_PLIST_ask_traversal_settings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY {
        const PLIST_traversal_t t = PLIST_ask_traversal(plist);
        settings->flag_1 = t[1] != 0;
        settings->flag_2 = t[2] != 0;
        settings->flag_3 = t[3] != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLIST_set_traversal_settings(zy_tag_t plist, const ZY_PLIST_traversal_settings_t* settings) {
    ZY_TRACE("ZY_PLIST_set_traversal_settings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY {
        PLIST_set_traversal(plist, {0, settings->flag_1 != 0, settings->flag_2 != 0, settings->flag_3 != 0});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLIST_ask_nested_assy_parent_comp(zy_tag_t column, zy_tag_t* component) {
    ZY_TRACE("ZY_PLIST_ask_nested_assy_parent_comp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_CHECK_ARG(component != nullptr, 2);
    *component = NULL_TAG;
    ZY_TRY {
        *component = PLIST_ask_nested_parent(column);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLIST_set_nested_assy_parent_comp(zy_tag_t column, zy_tag_t component) {
    ZY_TRACE("ZY_PLIST_set_nested_assy_parent_comp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(column != 0, 1);
    ZY_TRY {
        PLIST_set_nested_parent(column, component);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_PLIST_ask_ldr_method(zy_tag_t plist, int* method) {
    ZY_TRACE("ZY_PLIST_ask_ldr_method");
    ZY_CHECK_ARG(method != nullptr, 2);
    *method = -1;
    ZY_TRY {
        const int m = PLIST_of_tag(plist)->prefs.ldr_method;
        if (m >= 1 && m <= 4) *method = m;
        return 0;
    }
    ZY_CATCH;
}

// --- Listings ----------------------------------------------------------------------------

ZY_API(cpe) int ZY_PLIST_list(zy_tag_t plist) {
    ZY_TRACE("ZY_PLIST_list");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_TRY {
        const bool empty = pl_checked(plist)->rows.empty();
        BASE_LISTWIN_open_device_no_header();
        const std::string text = pl_listing(plist);
        pl_print(text);
        return empty || pl_checked(plist)->rows.empty() ? 1 : 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_PLIST_list_to_file(zy_tag_t plist, const char* file_name, int overwrite, const char* level) {
    ZY_TRACE("ZY_PLIST_list_to_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plist != 0, 1);
    ZY_CHECK_ARG(file_name != nullptr, 2);
    ZY_TRY {
        pl_checked(plist);
        std::string listing = std::string(60, '=') + "\n";
        listing += "Part list level: " + std::string(level ? level : "") + " \n";
        listing += pl_listing(plist);
        // An append reads what is there and writes it back with the listing
        // after it; the folder stays locked from the read to the replace, so
        // another program's append to the same file is never lost.
        std::string text;
        FS_folder_lock lock(file_name);
        if (lock.code() != 0) return lock.code();
        if (!overwrite)
            if (int code = pl_read_existing(file_name, &text)) return code;
        text += listing;
        if (int code = FS_replace_file(file_name, text)) return code;
        return pl_checked(plist)->rows.empty() ? 1 : 0;
    }
    ZY_CATCH;
}
