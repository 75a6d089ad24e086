// Spreadsheets of the work part: extracting one into a file and storing a
// file into one.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/fam/fam.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/xs/xs.h"
#include "zy_frame.h"
#include "zy_undo_helpers.h"
#include "zy_xs.h"

namespace {

constexpr const char* xs_family_sheet = "PART_FAMILY_SHEET";

bool xs_empty(const char* s) { return !s || !*s; }

bool xs_is_workbook_type(const char* file) {
    int type = CFI_get_file_type(file);
    return type == 254 || type == 255 || type == 260;
}

// Reads an XESS text file whole.  False for a file that cannot be opened or
// read, that is larger than a workbook may be, whose fourth byte is not
// "X", or that holds a NUL byte (the text could not be given back whole).
bool xs_read_xess(const char* file, std::string* text) {
    FILE* f = std::fopen(file, "r");
    if (!f) return false;
    text->clear();
    bool ok = true;
    char buf[4096];
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text->append(buf, n);
        if (text->size() > XS_max_file_bytes) ok = false;
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (ok && text->size() >= 4 && (*text)[3] != 'X') ok = false;
    if (ok && text->find('\0') != std::string::npos) ok = false;
    return ok;
}

}  // namespace

ZY_API(cpe) int ZY_XS_extract_spreadsheet(const char* sheet, const char* file) {
    ZY_TRACE("ZY_XS_extract_spreadsheet");
    ZY_CHECK_INIT();
    tag_t part = CONTEXT_ask_work_part();
    ZY_CHECK_ARG(!xs_empty(sheet), 1);
    ZY_CHECK_ARG(!xs_empty(file), 2);
    if (!part) return ZY_ERR_NO_PART;
    ZY_TRY {
        // A part file is never replaced by a sheet (the work part's own
        // included, links followed); a workbook goes to a workbook's name.
        bool part_file = FS_names_part_file(file);
        if (std::strcmp(sheet, xs_family_sheet) == 0) {
            TRX::Family* family = OM_find_in_part<TRX::Family>(part, [](const TRX::Family&) { return true; });
            if (!family) return ::zy::arg_code(1);
            if (part_file || !xs_is_workbook_type(file)) return ::zy::arg_code(2);
            return XS_write_workbook_file(file, FAM_ask_spreadsheet_of_family(family->Tag()));
        }
        tag_t found = XS_find_spreadsheet(part, sheet);
        if (!found) return ::zy::arg_code(1);
        TRX::Spreadsheet* s = XS_spreadsheet(found);
        if (part_file) return ::zy::arg_code(2);
        if (s->subtype == XS_subtype_text) return FS_replace_file(file, s->text) == 0 ? 0 : ::zy::arg_code(2);
        if (!xs_is_workbook_type(file)) return ::zy::arg_code(2);
        return XS_write_workbook_file(file, s->workbook);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_XS_store_spreadsheet(const char* sheet, const char* file) {
    ZY_TRACE("ZY_XS_store_spreadsheet");
    ZY_CHECK_INIT();
    tag_t part = CONTEXT_ask_work_part();
    ZY_CHECK_ARG(!xs_empty(sheet) && (std::strcmp(sheet, "DEFAULT_SHEET") == 0 || std::strcmp(sheet, "MODELING_SHEET") == 0),
                 1);
    ZY_CHECK_ARG(!xs_empty(file), 2);
    if (!part) return ZY_ERR_NO_PART;
    ZY_UNDO_mark_t mark = 0;
    ZY_TRY {
        // The file is read whole before anything changes, so a refused
        // file leaves the part as it was.  Only a regular file is read (a
        // FIFO or a device would block or never end).
        struct stat st;
        if (::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) return ::zy::arg_code(2);
        bool workbook = xs_is_workbook_type(file) || XS_is_ole2_file(file);
        XS_workbook book;
        std::string text;
        if (workbook) {
            if (XS_is_ole2_file(file) || XS_read_workbook_file(file, &book) != 0) return ::zy::arg_code(2);
        } else if (!xs_read_xess(file, &text)) {
            return ::zy::arg_code(2);
        }
        ::zy::set_undo_mark("ZY_XS_store_spreadsheet", &mark);
        try {
            tag_t found = XS_find_spreadsheet(part, sheet);
            if (!found) found = XS_create_spreadsheet_entity(part, sheet, workbook ? XS_subtype_workbook : XS_subtype_text);
            TRX::Spreadsheet* s = XS_spreadsheet(found);
            OM_note_modify(s);
            s->subtype = workbook ? XS_subtype_workbook : XS_subtype_text;
            s->workbook = std::move(book);
            s->text = std::move(text);
            s->filename.clear();
            PART_set_modified(part);
        } catch (const std::exception& e) {
            int code = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
            ::zy::undo_to_mark(&mark, &code);
            return ZY_SECTION_FAIL(code);
        }
        int status = 0;
        ::zy::delete_undo_mark(&mark, &status);
        return status;
    }
    ZY_CATCH;
}
