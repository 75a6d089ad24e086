// Texts of the codes the host owns itself.
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/om/om.h"
#include "host/text/text.h"
#include "host/undo/undo.h"

extern const ERROR_code_text_s HOST_own_error_table[] = {
    {ERROR_severe_code, "Internal error: unexpected exception"},
    {ERROR_no_memory_code, "Insufficient memory"},
    {ERROR_bad_argument_code, "Invalid argument passed to a host service"},
    {OM_ERR_deleted_tag, "The tag refers to a deleted or unknown object"},
    {OM_ERR_bad_object, "The tag refers to an object of the wrong class"},
    {UNDO_ERR_no_such_mark, "The undo mark does not exist"},
    {UNDO_ERR_cannot_set_mark, "The undo mark could not be set"},
    {875005, "The list is empty"},
    {875009, "The list is NULL"},
    {875010, "The list index is negative"},
    {875011, "The list index is beyond the end of the list"},
    {875164, "The object is not in the list"},
    {MTX_ERR_degenerate, "Degenerate data for a transformation"},
    {875387, "Invalid object list"},
    {TEXT_ERR_invalid_locale_string, "The string is not valid in the code set of the current locale"},
    {TEXT_ERR_not_representable, "The text cannot be written in the code set of the current locale"},
    {TEXT_ERR_invalid_utf8, "The string is not valid UTF-8"},
    {TEXT_ERR_no_converter, "No conversion exists for the code set of the current locale"},
    {TEXT_ERR_cannot_open_translation, "The translation file cannot be opened"},
    {TEXT_ERR_bad_translation_file, "The translation file is not valid"},
    {TEXT_ERR_too_long_for_legacy, "The text is too long for a legacy string"},
    {1020001, "File not found"},
    {1020002, "Permission denied"},
    {1020003, "File already exists"},
    {1020004, "Invalid file specification"},
    {1020005, "End of file reached"},
    {1020006, "Error reading file"},
    {1020007, "Error writing file"},
    {1020008, "Too many open files"},
    {1020009, "Invalid file identifier"},
    {1020010, "Directory not found"},
    {0, nullptr},
};
