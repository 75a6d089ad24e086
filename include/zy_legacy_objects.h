/* Legacy numbered routines over objects: line fonts by name, the part-file
 * reader, and the numbered attribute routines.
 *
 * Call styles (see zy_legacy.h): a zq routine takes C strings, inputs by
 * value, and returns its status; a zy routine takes every argument by
 * address, character arguments as fixed-length text padded with blanks, and
 * one hidden length per character argument behind the explicit arguments,
 * in the order of the character arguments.  The earliest level exports the
 * zy routines as zyNNNN_.  Status 0 is success; 1105000 means the interface
 * is not initialised (zq routines only); any other value is a host code or
 * a small status listed with the routine.
 *
 * Every output buffer's size is given below as a macro; a zq caller's
 * buffer holds at least that many bytes.  None of these routines hands
 * memory to the caller. */
/* Legacy object routines: layouts and drawing views by name, components,
 * reference sets and patterns, transforms and links.
 *
 * The zq routines take C strings and return the status; the zy routines
 * take every argument by address (the earliest level exports them as
 * zyNNNN_), character arguments as blank-padded fixed-length text with one
 * hidden length each behind the explicit arguments, and report through
 * their status argument (nothing at all when that pointer is null).  A null
 * pointer where a routine needs one gives the code of its position
 * (1105004 for the first argument, ...).  The small statuses of the view,
 * layout and drawing name resolvers are those of zy_legacy_view.h (1 no
 * such object, 2 an invalid name, 9 none current; raised by 10 times the
 * kind: 11, 12, 19 layouts, 21, 22, 29 drawings).
 *
 * Output buffers: each routine says how many bytes its C-string outputs
 * need (the name plus its terminator). */
#ifndef ZY_LEGACY_OBJECTS_H
#define ZY_LEGACY_OBJECTS_H

#include "zy_legacy.h"
#include "zy_legacy_view.h"
#include "zy_types.h"

ZY_BEGIN_C

/* ---- Line fonts ---------------------------------------------------------
 * Line fonts 1 to 7 by name, as the session's line-font definitions name
 * them (names of at most 30 characters, compared exactly).  A name that
 * matches no font counts as font 1 in zq502e and zq502n, and changes
 * nothing in zq502m.  zy forms read at most 30 characters of a name (256
 * of a definition file's name) and write over the whole variable. */

/* Room of a font name in a zq output (30 characters, a terminator, spare). */
#define ZY_LEGACY_FONT_NAME_SIZE 33
/* Room of a definition file's name in zq502r (256 characters and a terminator). */
#define ZY_LEGACY_FONT_FILE_SIZE 257

/* The name of the object's line font. */
int zq502a(zy_tag_t object, char name[ZY_LEGACY_FONT_NAME_SIZE]);
void zy502a(const zy_tag_t *object, char *name, zy_hidden_len_t name_len);
/* The object creation defaults with the font by name (an empty name keeps
 * the current font): option 0 resets them to the values, 1 goes back to the
 * defaults before the last change, 2 changes them (-1 keeps a value). */
int zq502e(int option, int color, int layer, int width, const char *name);
void zy502e(const int *option, const int *color, const int *layer, const int *width, const char *name,
            zy_hidden_len_t name_len);
/* Sets the object's line font by name (tag 0: nothing). */
int zq502m(zy_tag_t object, const char *name);
void zy502m(const zy_tag_t *object, const char *name, zy_hidden_len_t name_len);
/* Sets the current object defaults (-1 keeps a value and receives the value
 * in force) with the font by name (empty: keep), then gives back the
 * default font's name. */
int zq502n(int *color, int *layer, int *width, char name[ZY_LEGACY_FONT_NAME_SIZE]);
void zy502n(int *color, int *layer, int *width, char *name, zy_hidden_len_t name_len);
/* The line-font definition file: option 1 gives the current file's name
 * (empty for the built-in definitions), 2 loads the named file from the
 * drafting-data folders, 3 gives the current name and then makes the
 * installation's default definitions current, 4 makes the built-in
 * definitions current (the name untouched). */
#define ZY_LEGACY_FONT_BAD_OPTION  1 /* option outside 1 to 4 */
#define ZY_LEGACY_FONT_NOT_FOUND   2 /* no such file in the drafting-data folders */
#define ZY_LEGACY_FONT_BAD_FILE    3 /* unreadable or malformed: nothing changed */
int zq502r(int option, char name[ZY_LEGACY_FONT_FILE_SIZE]);
void zy502r(const int *option, char *name, int *status, zy_hidden_len_t name_len);

/* ---- The part-file reader ----------------------------------------------
 * Opens one part file without its components and without making it the
 * work part, then walks its header (the part attribute object) and its
 * objects of one type.  State: the opened part, the header, the current
 * object; all reset by an open or a close.  Attributes walked here are the
 * string attributes; *index starts at 0, each call gives the next one
 * (index + 1), and after the last one the index comes back 0 with empty
 * title and value.  Outputs are cut at a whole character. */

#define ZY_READER_NAME_SIZE  250 /* object names: 249 bytes and a terminator */
#define ZY_READER_TITLE_SIZE 51  /* attribute titles: 50 bytes and a terminator */
#define ZY_READER_VALUE_SIZE 133 /* attribute values: 132 bytes and a terminator */
/* The fixed-length forms' counted names and values hold 136 characters. */
#define ZY_READER_FIXED_MAX  136

/* Opens the part file: 0, or the status of the open (the first failed
 * file's status when it opened with failures).  The component load option
 * is restored whatever happens. */
int zq5090(const char *file_name);
void zy5090(const char *file_name, const int *reserved, int *status, zy_hidden_len_t file_name_len);
/* Closes the opened part. */
void zy5091(int *status);
/* The header's name. */
int zq5092(char name[ZY_READER_NAME_SIZE]);
void zy5092(char *name, int *status, zy_hidden_len_t name_len);
/* The header's next string attribute. */
int zq5093(int *index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]);
/* Earlier levels only: the fixed-length form of zq5093. */
void zy5093(int *index, char *title, char *value, int *status, zy_hidden_len_t title_len,
            zy_hidden_len_t value_len);
/* The next object of the type: *found 0 starts the walk again; *found
 * comes back 1 with a current object, 0 after the last one. */
void zy5094(int *found, const int *type, int *status);
/* The current object's name (empty when there is none). */
int zq5095(char name[ZY_READER_NAME_SIZE]);
void zy5095(char *name, int *status, zy_hidden_len_t name_len);
/* The current object's next string attribute. */
int zq5096(int *index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]);
void zy5096(int *index, char *title, char *value, int *status, zy_hidden_len_t title_len,
            zy_hidden_len_t value_len);

/* ---- Attributes ---------------------------------------------------------
 * An object's attributes of one legacy type, numbered from 1 in the order
 * they were made (an array attribute's elements are attributes titled
 * "TITLE[index]").  A missing attribute is not an error: the title comes
 * back empty (or its length 0) and the value untouched.  Titles are cut to
 * 50 bytes and string values to 132, at a whole character. */

#define ZY_LEGACY_ATTR_INTEGER 0
#define ZY_LEGACY_ATTR_REAL    1
#define ZY_LEGACY_ATTR_DATE    2 /* two integers */
#define ZY_LEGACY_ATTR_NULL    3 /* a title only */
#define ZY_LEGACY_ATTR_STRING  4

#define ZY_LEGACY_ATTR_TITLE_SIZE 51  /* 50 bytes and a terminator */
#define ZY_LEGACY_ATTR_VALUE_SIZE 133 /* 132 bytes and a terminator */

/* Removes the attribute (of any type) of that title: `length` characters
 * of it (below 1: all), cut to 50.  No such attribute: nothing, 0. */
int zq5102(zy_tag_t object, const char *title, int length);
/* The title (value) of string attribute `index` and its length; none:
 * length 0 and the buffer untouched. */
int zq5104(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int *title_length);
int zq5105(zy_tag_t object, int index, char value[ZY_LEGACY_ATTR_VALUE_SIZE], int *value_length);
/* Title and value of integer (real) attribute `index`; none: an empty
 * title and the value untouched. */
int zq5114(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int *value);
int zq5118(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], double *value);
/* Title of null attribute `index` (none: empty). */
int zq5122(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE]);
/* Title and two integers of date attribute `index` (none: an empty title;
 * the value is still asked for and left untouched). */
int zq5126(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int value[2]);
/* Earlier levels only: the number of the attribute of that title among the
 * object's attributes of one type (string, integer, real, null, date), 0
 * when there is none.  zq5109 takes `length` characters of the title
 * (below 1: all) cut to 50; the others the whole title. */
int zq5109(zy_tag_t object, const char *title, int length);
int zq5113(zy_tag_t object, const char *title);
int zq5117(zy_tag_t object, const char *title);
int zq5121(zy_tag_t object, const char *title);
int zq5125(zy_tag_t object, const char *title);
/* Earliest level only: adds a user attribute of one type (string, integer,
 * real, null, date) to the object, or replaces the value of its attribute
 * of that title and type.  Titles are cut to 50 characters (zq5123 passes
 * the whole title: a longer one gives the attribute service's code,
 * 1510001), a string value to 132; `unused` is not read.  Null title or
 * value: the argument's code (1105005 and on). */
int zq5101(zy_tag_t object, const char *title, int unused, const char *value);
int zq5111(zy_tag_t object, const char *title, int value);
int zq5115(zy_tag_t object, const char *title, double value);
int zq5119(zy_tag_t object, const char *title);
int zq5123(zy_tag_t object, const char *title, const int value[2]);

/* ===== Transforms, links, layouts and drawings by fixed-length names ===== */

/* Names of views, layouts and drawings in the fixed-length routines: at most
 * ZY_LEGACY_NAME_MAX characters are read (trailing blanks dropped). */
#define ZY_LEGACY_NAME_MAX 30

/* Transforms objects by a rigid motion: matrix is a 3 x 4 transform by rows
 * (x' = m[0..2].x + m[3], ...; its 3 x 3 part a rotation).  mode1: 1 move,
 * 2 copy; mode2: 1 regenerate each result's display, 0 not; mode3: 1 gather
 * the results in a new group (its tag in *group), 0 none.  copies[i] gets
 * the moved object, its copy (made in the work part), or 0 for a null tag.
 * The objects' part is made the work part for the call and the work part
 * given back after it.  Status: 0; 1 a mode out of range; 2 a matrix that
 * is not a rigid motion; 3 objects of two parts, a partly loaded part or a
 * host failure; 4 an object that cannot be transformed.  Nothing changes
 * when refused.  At the earliest level the transform runs at once (no
 * work-part handling, no status 3 of its own). */
void zy5947(const double matrix[12], const zy_tag_t *objects, const int *count, const int *mode1, const int *mode2,
            const int *mode3, zy_tag_t *copies, zy_tag_t *group, int *status);

/* Logs an object for deletion at the next update. */
void zy6009(const zy_tag_t *object);

/* Links (host type 87).  Item kinds: 1 the link's geometry objects (in the
 * order they were added), 2 its markers (in creation order). */
#define ZY_LINK_GEOMETRY     1
#define ZY_LINK_MARKERS      2
#define ZY_LINK_NOT_A_LINK   1  /* the object is not of host type 87 */
#define ZY_LINK_BAD_KIND     2  /* zy6036: a kind other than 1 or 2 */
#define ZY_LINK_BAD_INDEX    3  /* zy6036: an index outside 1 to the count */
/* The counts of kinds 1 and 2. */
void zy6035(const zy_tag_t *object, int *first, int *second, int *status);
/* The item of a kind at a position from 1. */
void zy6036(const zy_tag_t *object, const int *index, const int *kind, zy_tag_t *item, int *status);
/* Sets the link's mass (the work part's mass unit, above 0), making its
 * mass properties its own. */
void zy6044(const zy_tag_t *object, const double *value, int *status);

/* zq6461 and zq6465 with fixed-length names: add a view to a layout at
 * bounds (four values 0 to 1: two corners), remove one. */
void zy6461(const char *layout, const char *view, const double bounds[4], int *status, zy_hidden_len_t layout_len,
            zy_hidden_len_t view_len);
void zy6465(const char *layout, const char *view, int *status, zy_hidden_len_t layout_len, zy_hidden_len_t view_len);

/* Sets the rectangular boundary of a drawing member view by its name
 * (ZY_DRAW_define_view_manual_rect: x1, y1, x2, y2 on the drawing).
 * Status: the view finder's (1, 2), or the boundary's result mapped: */
#define ZY_VIEW_BOUND_BAD_VIEW   20  /* 1405059 */
#define ZY_VIEW_BOUND_BAD_RECT   23  /* 1405060 */
#define ZY_VIEW_BOUND_NO_DRAWING 29  /* 1405048 */
#define ZY_VIEW_BOUND_EXPANDED   36  /* 1405058 */
#define ZY_VIEW_BOUND_FAILED      2  /* any other code above 2 */
void zy6486(const char *view, const double boundary[4], int *status, zy_hidden_len_t view_len);

/* Deletes a drawing by its name: the resolver's status (21, 22, 29), or the
 * deletion's refusal plus 22 (23: the drawing is the one shown). */
void zy6495(const char *drawing, int *status, zy_hidden_len_t drawing_len);

/* ===== Layouts and drawing views by C-string names =====================
 *
 * Names are C strings of at most 30 characters (a longer one, or a null
 * one, is an invalid name: 2 for views, 12 for layouts); names handed out
 * have at most 31 characters: name outputs need ZY_LEGACY_NAME_SIZE bytes.
 * Bounds of a view in a layout are four fractions 0 to 1 of the layout: x
 * minimum, y minimum, x maximum, y maximum (the corners may come in any
 * order on input).  Layout names beginning with "!" are hidden: never
 * handed out.
 *
 * Canned layouts (zq6460), their views in slot order and where they lie:
 *   1  TOP (the whole layout)
 *   2  FRONT, RIGHT (left and right halves)
 *   3  TOP, FRONT (upper and lower halves)
 *   4  TOP, FRONT, RIGHT, TFR-ISO (upper left, lower left, lower right,
 *      upper right quarters)
 *   5  TFR-TRI, LEFT, TOP (upper row, left to right), FRONT, TFR-ISO,
 *      RIGHT (lower row)
 * The part's standard layouts L1 to L6 are canned too: they can be neither
 * deleted nor renamed.
 *
 * Scale options of opening a layout: 1 the views keep their scales, 2 every
 * view takes the scale of the layout's work view, 3 every view takes the
 * given scale (above 0). */
#define ZY_LEGACY_NAME_SIZE       32
#define ZY_LEGACY_VIEW_NAME_FIELD 31  /* zq6460's view-name fields: char[31] */

#define ZY_LAYOUT_ACTIVE_MEMBER   3   /* reserved: the view is the active member view */
#define ZY_LAYOUT_INVALID_NAME   12
#define ZY_LAYOUT_EXISTS         14   /* a layout of that name exists; the layout is on the screen (zq6469) */
#define ZY_LAYOUT_BAD_SCALE      31   /* option 3 with a scale not above 0 */
#define ZY_LAYOUT_BAD_OPTION     32   /* a scale option outside 1 to 3, or a mode other than 0 */
#define ZY_LAYOUT_BAD_CANNED     33   /* a canned layout outside 1 to 5 */
#define ZY_LAYOUT_VIEW_TWICE     34   /* one model view in two slots */
#define ZY_LAYOUT_DRAFTING       35   /* a drawing is shown */
/* ZY_LAYOUT_NO_PLACE (13): a layout without views (zq6468), a canned layout
 * (zq6469, zq6470); ZY_LAYOUT_NOT_IN_LAYOUT (10): the view is not in the
 * layout (or not active in the layout on the screen); ZY_LAYOUT_BAD_BOUNDS
 * (31): a bound outside 0 to 1. */

/* Creates the layout `layout` from a canned layout (1 to 5) with the model
 * views named in view_names (one field per slot; an empty field keeps the
 * slot's default view; a field without a terminator in its 31 bytes is an
 * invalid name, 2) and opens it on the screen with the scale option.
 * Statuses: 33, 12, 14, 32, 31, 35, the view finder's (1, 2), 34. */
int zq6460(const char *layout, int canned, const char view_names[][ZY_LEGACY_VIEW_NAME_FIELD], int option,
           double scale);
/* The bounds of a view in a layout; 10 when the layout does not show it. */
int zq6462(const char *layout, const char *view, double bounds[4]);
/* Sets them (mode 0 only: 32); 31 for a value outside 0 to 1. */
int zq6463(const char *layout, const char *view, int mode, const double bounds[4]);
/* The names of the current layout and of the work view (1105000 before
 * ZY_initialize). */
int zq6466(char layout[ZY_LEGACY_NAME_SIZE], char view[ZY_LEGACY_NAME_SIZE]);
/* Saves the current layout: an empty name (or its own) under its own name,
 * another as a new layout of that name, which becomes current: 12 an invalid
 * name or a hidden current layout, 14 the name is taken. */
int zq6467(const char *layout);
/* Opens a layout on the screen: its status, 32, 31, 13 no views, 35. */
int zq6468(const char *layout, int option, double scale);
/* Deletes a layout: 12 an empty name, its status, 13 canned, 14 on the
 * screen. */
int zq6469(const char *layout);
/* Renames a layout (an empty old name: the current layout): 12 an empty or
 * invalid new name, 14 the new name is taken, the old name's status, 13
 * canned. */
int zq6470(const char *old_name, const char *new_name);
/* The next layout (zq6471) or drawing (zq6497) after the one named, in
 * place (empty: the first; empty after the last); a non-zero status leaves
 * the name as it was (1105000 before ZY_initialize). */
int zq6471(char layout[ZY_LEGACY_NAME_SIZE]);
int zq6497(char drawing[ZY_LEGACY_NAME_SIZE]);
/* The number of views of a layout (0 on failure). */
int zq6472(const char *layout, int *count);
/* The next view of a layout after the one named, in place (empty: the
 * first; empty after the last): the name returned last continues from the
 * position it was returned at; 10 a view the layout does not show. */
int zq6473(const char *layout, char view[ZY_LEGACY_NAME_SIZE]);
/* The next member view of a drawing (an empty drawing name: the current
 * drawing; 1 no drawing of that name, 9 none current) after the one named,
 * in place; a view name that names no member view gives 1 and the empty
 * name. */
int zq6499(const char *drawing, char view[ZY_LEGACY_NAME_SIZE]);

/* ===== Components and reference sets ====================================
 *
 * Placement arrays: elements 0 to 8 the 3 x 3 orientation matrix (row
 * after row), 9 to 11 the origin.  The routines adapt the ZY_ASSEM_*
 * functions (zy_assem.h) and return their statuses. */

/* Adds a part to the work part (layer_flag 0: the original layer, else
 * layer 0) and gives its part occurrence under the work occurrence; 0 with
 * occurrence 0 when a file failed to load (the load status is released). */
int zq5800(const char *instance_name, const char *part_name, const char *refset_name, const double placement[12],
           int layer_flag, zy_tag_t *occurrence);
/* Reads a component (a part occurrence, or an older component object):
 * its instance name (an older component's object name), the simple name of
 * its part, its reference-set name, its placement (0 to 11) with a
 * thirteenth value (its scale: 1 for a part occurrence) and its words:
 * data[0] its layer, data[2] 1 for a non-geometric component, data[3] the
 * number of its members (data[1] is not written).  Names are empty and
 * nothing else is written when the component cannot be read. */
#define ZY_COMPONENT_REALS 13
#define ZY_COMPONENT_DATA_SIZE 4
#define ZY_COMPONENT_INSTANCE_NAME_SIZE 250
#define ZY_COMPONENT_PART_NAME_SIZE 261
void zq5801(zy_tag_t component, char instance_name[ZY_COMPONENT_INSTANCE_NAME_SIZE],
            char part_name[ZY_COMPONENT_PART_NAME_SIZE], char refset_name[ZY_MAX_NAME_LEN + 1],
            double placement[ZY_COMPONENT_REALS], int data[ZY_COMPONENT_DATA_SIZE]);
/* Edits a component.  A part occurrence: another part (by its simple name)
 * substitutes the component, else another reference-set name replaces
 * its reference set; then a placement value that differs by more than
 * 1e-5 from the one read first repositions the instance.  An older
 * component takes the part's simple name, the reference-set name, the
 * placement and the thirteenth value (its scale), all or nothing: a name
 * too long, an orientation that is no rotation, a value not finite or a
 * scale not above 0 changes nothing.  The statuses of the functions
 * called are not passed on. */
void zq5802(zy_tag_t component, const char *part_name, const char *refset_name,
            const double placement[ZY_COMPONENT_REALS]);
/* Creates a reference set of the work part (1105000 before ZY_initialize). */
int zq5810(const char *name, const double placement[12], const zy_tag_t *members, int count, zy_tag_t *refset);
/* A reference set's name (ZY_MAX_NAME_LEN + 1 bytes) and placement; the
 * member list is not handed out. */
int zq5811(zy_tag_t refset, char name[ZY_MAX_NAME_LEN + 1], double placement[12]);
/* Renames a reference set (that status is not kept) and sets its
 * placement: the placement's status. */
int zq5812(zy_tag_t refset, const char *name, const double placement[12]);
/* Creates a component part of the work part's units from objects and
 * gives its part occurrence; *occurrence must be 0 on entry, else
 * ZY_COMPONENT_OCCURRENCE_GIVEN and *occurrence set to 0. */
#define ZY_COMPONENT_OCCURRENCE_GIVEN 1
int zq5816(const char *instance_name, const char *part_name, const char *refset_name, const double placement[12],
           const zy_tag_t *objects, int count, zy_tag_t *occurrence);
/* Where a part is used: the code of the first part file found using it
 * (1 directly, 2 through a subassembly), 0 when none does; the second name
 * is the folder searched.  zq5818 refuses a part name over
 * ZY_WHERE_USED_PART_MAX or a folder over ZY_WHERE_USED_SECOND_MAX
 * characters (1105004, 1105005); zy5818 reads at most those many. */
#define ZY_WHERE_USED_PART_MAX   248
#define ZY_WHERE_USED_SECOND_MAX 256
int zq5818(const char *part_name, const char *second_name);
void zy5818(const char *part_name, const char *second_name, int *result, zy_hidden_len_t part_len,
            zy_hidden_len_t second_len);
/* The member of an older component object at a position from 1 (0 past
 * the last). */
void zy5804(const zy_tag_t *component, const int *position, zy_tag_t *member);


/* ===== Patterns ==========================================================
 *
 * A pattern (type 10, subtype 0) places a pattern part in the work part by
 * name.  Its 13 values: the 3 x 3 orientation (rows), the origin and the
 * scale (above 0).  It keeps a mode (zq5823's mode 1 or 0) and three display
 * flags; the work part keeps the three defaults new patterns take.  All of it
 * is stored with the part and undone. */
#define ZY_PATTERN_REALS 13
/* A pattern's name: at most 30 printable characters without blanks. */
#define ZY_PATTERN_NAME_SIZE 31
/* zq5823 refuses a longer pattern name argument (1105005) before checking it. */
#define ZY_PATTERN_NAME_ARG_MAX 256
/* A pattern's part name: a file name of at most 256 characters or, with the
 * product data manager active, the part's full managed (encoded) name. */
#define ZY_PATTERN_PART_NAME_SIZE 1546
/* zq5824's entry names. */
#define ZY_PATTERN_ENTRY_NAME_SIZE 261
#define ZY_PATTERN_NOT_PATTERN 1
#define ZY_PATTERN_BAD_NAME    20
#define ZY_PATTERN_BAD_MATRIX  21
#define ZY_PATTERN_BAD_SCALE   22
/* A pattern's data: its name, its part's name, *flag 1 when it was made with
 * mode 1, *value its flag word (bits 0 to 2: the display flags), *status2 1
 * when its part cannot be found (no such file; with the product data manager
 * active, no such managed part: the part name is then empty), and its 13
 * values.  ZY_PATTERN_NOT_PATTERN for any other object. */
int zq5822(zy_tag_t pattern, char text[ZY_PATTERN_NAME_SIZE], char part_name[ZY_PATTERN_PART_NAME_SIZE],
           int *flag, int *value, int *status2, double reals[ZY_PATTERN_REALS]);
/* Creates a pattern of the work part (*pattern 0 on entry) or redefines
 * *pattern (its flags kept).  An empty pattern name takes the part name's
 * simple name.  ZY_PATTERN_BAD_NAME, _BAD_MATRIX (not a rotation) and
 * _BAD_SCALE are checked in that order; a mode other than 0 or 1 gives
 * 3000003, a part name of more than 256 characters 1105004, a *pattern that
 * is no pattern 3525002; nothing changes on a failure. */
int zq5823(const char *part_name, const char *pattern_name, int mode, const double placement[ZY_PATTERN_REALS],
           zy_tag_t *pattern);
/* The work part's patterns in creation order: a cursor of 0 starts a cycle
 * and gives the first pattern's name and a cursor above 0; after the last
 * the cursor is 0 and the name empty.  Interleaved cycles share one count of
 * the patterns left. */
int zq5824(int *cursor, char name[ZY_PATTERN_ENTRY_NAME_SIZE]);
/* Asks (option 1) or sets (any other option) a pattern's three display
 * flags, or the work part's defaults when no pattern is given (a null
 * address or 0).  An object that is not a pattern: nothing happens.  Setting
 * replaces all three flags (non-zero sets one). */
void zy5891(const zy_tag_t *pattern, const int *option, int flags[3]);

ZY_END_C

#endif
