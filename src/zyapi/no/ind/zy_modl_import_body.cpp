// Import-body features and interop parts: tell them, and update, redefine
// or remove their links to their source files.  Interop parts are updated
// by the interface's own update of the part (below), which checks the
// source with the migration layer first; import-body features of ordinary
// parts go to the host's import-body service.
#include <string>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "host/zenta/interop.h"
#include "host/zenta/zenta.h"
#include "zy_frame.h"
#include "zy_modl_import.h"
#include "zy_obj.h"

namespace {

constexpr const char* kSource = "zy_modl_import_body";
constexpr int kTypePart = 65537;

bool previous_level() { return zy::at_level(zy::Level::Previous); }

// The previous level's codes and texts of the option and file rules.
[[noreturn]] void import_refuse(int line, int code, int previous_code, const std::string& text,
                                const std::string& previous_text) {
    if (previous_level()) ERROR_raise(kSource, line, previous_code, "%s", previous_text.c_str());
    ERROR_raise(kSource, line, code, "%s", text.c_str());
}

// The interop update of a part: reads the source again (option 0), reads
// another file and links to it (1), or removes the link (2).  Raises the
// code of a refusal or failure; a failed migration leaves the part as it
// was (the migration runs under its own mark).
void interop_update(tag_t part, int option, const char* filespec) {
    const std::string linked = INTEROP_ask_attribute(part, 3);
    const std::string system = INTEROP_ask_attribute(part, 1);  // read, not used
    (void)system;
    std::string file;
    switch (option) {
        case 0:
            if (filespec)
                import_refuse(__LINE__, 1105044, 1105006,
                              std::string("Unexpected filespec ") + filespec +
                                  " for the IMPORT_body_frec_update_link option",
                              std::string("Unexpected filespec for this option - ") + filespec);
            file = linked;
            break;
        case 1:
            if (!filespec)
                import_refuse(__LINE__, 1105045, 1105006,
                              "NULL filespec not allowed for the IMPORT_body_frec_redefine_link option",
                              "NULL filespec not allowed for this option");
            file = filespec;
            break;
        case 2:
            if (previous_level())
                ERROR_raise(kSource, __LINE__, 1105005, "Cannot delete the interop link at this time.");
            INTEROP_remove_link(part);
            return;
        default:
            import_refuse(__LINE__, 1105046, 1105005, "Invalid input option - " + std::to_string(option),
                          "Invalid input option - " + std::to_string(option));
    }
    // The file: '\' read as '/', an existing regular file of bounded size.
    std::string checked;
    try {
        checked = INTEROP_checked_file(file.c_str());
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != INTEROP_ERR_no_file) throw;
        import_refuse(__LINE__, 1105047, 1105006, "Part file " + file + " does not exist",
                      "Part file " + file + " does not exist");
    }
    ZENTA_init();
    PART_interop_update_closure_s settings;
    settings.update_identical = !JAX_KZPORTICO_PREFS_get_ignore_update_of_identical_versions();
    const int status = INTEROP_check_part(part, checked.c_str());
    switch (status) {
        case 0: settings.replace = false; break;
        case 1: settings.replace = option == 1 || ASSY_ask_substitute_action() == 1; break;
        case 2: ERROR_raise(kSource, __LINE__, INTEROP_ERR_unreadable, "%s", "");
        case 3:
            ERROR_raise(kSource, __LINE__, 1105022, "The part %s is a native KZ part and cannot be used to update.",
                        checked.c_str());
        case 4: ERROR_raise(kSource, __LINE__, 1105022, "There was a problem loading the part %s", checked.c_str());
        default:
            ERROR_raise(kSource, __LINE__, 1105022, "There was an unexpected status %d when checking %s", status,
                        checked.c_str());
    }
    // A redefinition always points the link at the file it read.
    if (option == 1) settings.replace = true;
    if (int rc = PART_interop_update_part(part, checked.c_str(), &settings))
        ERROR_raise(kSource, __LINE__, rc, "PART_interop_update_part returned failure code");
}

// The previous level's option and file rules, checked before the host's
// import-body service sees the edit.
void previous_rules(int option, const char* filespec) {
    if (option == 2) ERROR_raise(kSource, __LINE__, 1105005, "Cannot delete the interop link at this time.");
    if (option != 0 && option != 1) ERROR_raise(kSource, __LINE__, 1105005, "Invalid input option - %d", option);
    if (option == 1 && !filespec) ERROR_raise(kSource, __LINE__, 1105006, "NULL filespec not allowed for this option");
    if (option == 0 && filespec)
        ERROR_raise(kSource, __LINE__, 1105006, "Unexpected filespec for this option - %s", filespec);
    if (option == 1) {
        try {
            INTEROP_checked_file(filespec);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != INTEROP_ERR_no_file) throw;
            ERROR_raise(kSource, __LINE__, 1105006, "Part file %s does not exist", filespec);
        }
    }
}

// The host's edit of an import-body feature, and the update that rebuilds
// it, all or nothing.
void import_edit_feature(FEAT_record* f, int option, const char* filespec) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        IMPORT_body_edit_import_body_frec(f, option, filespec);
        UPDATE_do_update();
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_is_import_body_feature(zy_tag_t object, bool* result) {
    ZY_TRACE("ZY_MODL_is_import_body_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 2);
    *result = false;
    ZY_TRY {
        if (previous_level()) {
            FEAT_record* f = TAG_ask_pointer_of_tag(object) ? CM_ask_object_of_eid(object) : nullptr;
            *result = f && (IMPORT_body_is_import_body_frec(f) || INTEROP_is_interop_part(f->OwningPart()));
            return 0;
        }
        if (object == NULL_TAG) {
            *result = INTEROP_is_interop_part(CONTEXT_ask_work_part());
            return 0;
        }
        if (INTEROP_is_interop_part(object)) {
            *result = true;
            return 0;
        }
        int type = 0, subtype = 0;
        if (ZY_OBJ_ask_type_and_subtype(object, &type, &subtype) != 0 || type != FEAT_feature_type) return 0;
        *result = IMPORT_body_is_import_body_frec(zy_ask_feature_of_eid(object));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_import_body_feature(zy_tag_t object, int option, const char* filespec) {
    ZY_TRACE("ZY_MODL_edit_import_body_feature");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (previous_level()) {
            FEAT_record* f = TAG_ask_pointer_of_tag(object) ? CM_ask_object_of_eid(object) : nullptr;
            if (!f) return zy::arg_code(1);
            if (INTEROP_is_interop_part(f->OwningPart())) {
                interop_update(f->OwningPart(), option, filespec);
            } else {
                previous_rules(option, filespec);
                import_edit_feature(f, option, filespec);
            }
            return 0;
        }
        if (object == NULL_TAG) {
            const tag_t work = CONTEXT_ask_work_part();
            if (INTEROP_is_interop_part(work)) interop_update(work, option, filespec);
            return 0;
        }
        if (INTEROP_is_interop_part(object)) {
            interop_update(PART_ask_part_of_object(object), option, filespec);
            return 0;
        }
        int type = 0, subtype = 0;
        if (int rc = ZY_OBJ_ask_type_and_subtype(object, &type, &subtype)) return rc;
        if (type == FEAT_feature_type) {
            import_edit_feature(zy_ask_feature_of_eid(object), option, filespec);
            return 0;
        }
        if (type == kTypePart) return 0;
        return zy::arg_code(1);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_import_body_features(int option) {
    ZY_TRACE("ZY_MODL_edit_import_body_features");
    ZY_CHECK_INIT();
    if (previous_level() && option != 0 && option != 2) return zy::arg_code(1);
    if (!previous_level() && option == 1) return 1105046;
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        if (INTEROP_is_interop_part(work)) {
            interop_update(work, option, nullptr);
            return 0;
        }
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            IMPORT_body_edit_import_body_frecs(option);
            UPDATE_do_update();
        } catch (...) {
            if (mark) UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    }
    ZY_CATCH;
}
