/* Export of a part's 3D annotation to VERDEX documents.
 *
 * The document (<verdex_ann3d version="1" part="...">) holds a <view
 * name="..."> for each model view of the part, with a <body pid="..."/> for
 * each solid body visible in it and an <annotation kind="..." pid="...">
 * for each annotation that belongs to it: kind note, label, id_symbol,
 * gdt_symbol, user_symbol, dimension or tolerance; its <origin x y z/>; its
 * <text> lines; what it refers to, <refers kind="object" pid="..."/> or
 * <refers kind="face|edge" body="<body pid>" name="<entity name>"/>.
 * Annotations of no such kind or in no model view are left out and listed
 * in the report.  The document replaces the output file whole; a part file
 * or a document of another kind is never replaced.
 *
 * Not at the earliest interface level. */
#ifndef ZY_QVVERDEX_ANN3D_H
#define ZY_QVVERDEX_ANN3D_H

#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The request of an export: the part and the output file. */
typedef struct ZY_QVVERDEX_ANN3D_request_s {
    zy_tag_t part;
    const char *output_file;
} ZY_QVVERDEX_ANN3D_request_t, *ZY_QVVERDEX_ANN3D_request_p_t;

/* Answers of an export below zero. */
#define ZY_QVVERDEX_ANN3D_BAD_REQUEST (-1) /* no loaded part or no output file */
#define ZY_QVVERDEX_ANN3D_NO_VIEW (-2)     /* no model view of that name */
#define ZY_QVVERDEX_ANN3D_NOT_WRITTEN (-3) /* the file could not (or may not) be written */

/* Exports every model view.  *result: the number of annotations left out,
 * or a negative answer; *report (when report is not NULL): NULL, or the
 * list of what was left out, one line each, the caller's (ZY_free).  A NULL
 * request: 0 and nothing done. */
int ZY_QVVERDEX_ANN3D_export_doc(const ZY_QVVERDEX_ANN3D_request_t *request, char **report, int *result);
/* Exports the model view `view_name` (NULL or "": every model view); the
 * answer and the report are not handed out. */
int ZY_QVVERDEX_ANN3D_export_handler(const ZY_QVVERDEX_ANN3D_request_t *request, const char *view_name);
/* *result 1 when the object has a user attribute of that title, else 0. */
int ZY_QVVERDEX_ANN3D_resolve_attribute(uintptr_t object, const char *title, int *result);
/* *visible: the body is not blanked, lies on a visible layer, and the view
 * is a model view of its part.  No trace frame. */
int ZY_QVVERDEX_ANN3D_is_body_visible_in_view(uintptr_t body, uintptr_t view, uint8_t *visible);
int ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(uintptr_t body, const char *view_name, uint8_t *visible);

ZY_END_C

#endif
