// Texts of the codes the host owns itself.
#include "host/error/error.h"
#include "host/om/om.h"
#include "host/undo/undo.h"

extern const ERROR_code_text_s HOST_own_error_table[] = {
    {ERROR_severe_code, "Internal error: unexpected exception"},
    {ERROR_no_memory_code, "Insufficient memory"},
    {ERROR_bad_argument_code, "Invalid argument passed to a host service"},
    {OM_ERR_deleted_tag, "The tag refers to a deleted or unknown object"},
    {OM_ERR_bad_object, "The tag refers to an object of the wrong class"},
    {UNDO_ERR_no_such_mark, "The undo mark does not exist"},
    {UNDO_ERR_cannot_set_mark, "The undo mark could not be set"},
    {875387, "Invalid object list"},
    // Part files.
    {641010, "The part file is truncated"},
    {641011, "The file is not a part file database"},
    {641012, "The part file is corrupt"},
    {641013, "The database is not a part file"},
    {641014, "The part file was written by a newer version"},
    {641015, "The part file holds objects of an unknown class"},
    {641016, "A part of that file is already loaded"},
    {641017, "The part holds an object that cannot be stored"},
    {641018, "Invalid part tag"},
    {641021, "The part is read-only"},
    {641022, "Invalid units for a part"},
    {641023, "The part is modified and was not closed"},
    {641034, "Invalid part file name"},
    {641050, "No current work part"},
    {641112, "Component part file not found"},
    {1405058, "A view is expanded."},
    {641113, "Component part could not be loaded"},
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
