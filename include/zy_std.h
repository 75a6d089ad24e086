/* STL files: bodies written into STL files (ASCII or binary, as published)
 * through the host's STL writer, STL files read in as faceted models
 * (type 139), the type of an STL file, and the default import parameters.
 *
 * A program of an earlier interface level defines ZY_STD_EARLIER_LEVEL
 * before including this header: its STL parameter record has no `units`. */
#ifndef ZY_STD_H
#define ZY_STD_H

#include "zy_types.h"

ZY_BEGIN_C

/* STL import parameters (caller-owned; ZY_STD_set_default_stl_params fills
 * the defaults shown).  Refused (1105005): a negative or non-finite merge
 * tolerance, an angle outside 0 to 180, a switch other than 0 or 1, units
 * outside 0 to 2. */
typedef struct ZY_STD_stl_params_s {
    double merge_tolerance;  /* vertices nearer than this are one vertex (file
                                units); 0.0: only equal ones */
    float smooth_angle;      /* degrees: edges between facets that turn less
                                are hidden; 0.0: none */
    uint8_t drop_degenerate; /* 1: facets whose vertices merged are left out */
    uint8_t file_normals;    /* 1: a facet whose vertices run against the
                                normal the file states is turned; 0 */
#ifndef ZY_STD_EARLIER_LEVEL
    int32_t units;           /* the file's unit: 0 the part's, 1 millimetres,
                                2 inches; 0 */
#endif
} ZY_STD_stl_params_t, *ZY_STD_stl_params_p_t;
typedef ZY_STD_stl_params_t ZY_STD_stl_params_s;

/* One problem the writer found while putting a body. */
typedef struct ZY_STD_stl_error_s {
    int error_code; /* 1570101 to 1570105 */
    int value_1;    /* the edge, face or sheet (its place in the list), or the
                       number of vertices with a negative coordinate */
    int value_2;    /* the edge's face count, the sheet's or body's tag */
    double values[6]; /* an edge's two ends, or a box (low corner, high
                         corner) in the file's coordinates */
} ZY_STD_stl_error_t, *ZY_STD_stl_error_p_t;
typedef ZY_STD_stl_error_t ZY_STD_stl_error_s;

/* File types of ZY_STD_ask_stl_file_type. */
enum {
    ZY_STD_STL_NOT_STL = 0,
    ZY_STD_STL_ASCII = 1,
    ZY_STD_STL_BINARY = 2,
    ZY_STD_STL_BINARY_SOLID_HEADER = 3, /* binary, its header begins "solid" */
    ZY_STD_STL_ASCII_SEVERAL = 4        /* ASCII of more than one solid */
};

/* Imports a binary STL file into the work part as one faceted model without
 * a solid: *facets its facet count, *model the model.  1105012 without a
 * part, 1105004 for a NULL or empty name, 1105005 for parameters refused;
 * a file that cannot be read or is out of form gives its code (1020001,
 * 1020011, 1165040 to 1165045) and nothing is made. */
int ZY_STD_import_stl_binary_file(char *file_name, ZY_STD_stl_params_p_t params, int *facets, zy_tag_t *model);
/* Imports an ASCII STL file: one model per solid.  *solids their number,
 * *facets their facets in all, *models and *facet_counts (per model) the
 * caller's (ZY_free). */
int ZY_STD_import_stl_ascii_file(char *file_name, ZY_STD_stl_params_p_t params, long *solids, int *facets,
                                 zy_tag_t **models, int **facet_counts);
/* The type of the file (ZY_STD_STL_...); a file that cannot be read is 0.
 * 1105004 for a NULL name.  No part is needed. */
int ZY_STD_ask_stl_file_type(char *file_name, int *type);
int ZY_STD_set_default_stl_params(ZY_STD_stl_params_p_t params);

/* VRML import parameters (caller-owned; ZY_STD_set_default_vrml_params
 * fills the defaults shown); the same at every level.  Refused (1105005): a
 * negative or non-finite tolerance, an angle outside 0 to 180, a switch
 * other than 0 or 1. */
typedef struct ZY_STD_vrml_params_s {
    double merge_tolerance;  /* vertices nearer than this are one (file units); 0.0 */
    float smooth_angle;      /* degrees: edges between facets that turn less are hidden; 0.0 */
    uint8_t read_lines;      /* 1: IndexedLineSets become lines; 1 */
    uint8_t drop_degenerate; /* 1: facets whose vertices merged are left out; 1 */
    uint8_t one_model;       /* 1: all faces of the file in one model; 0 */
    uint8_t in_metres;       /* 1: the file's numbers are metres (VRML's unit),
                                made part units; 0: part units already */
    uint8_t apply_colours;   /* 1: each model gets the part colour nearest its
                                material's diffuse colour; 1 */
    uint8_t shallow;         /* 1: nesting of at most 16 levels (else 64); 0 */
} ZY_STD_vrml_params_t, *ZY_STD_vrml_params_p_t;
typedef ZY_STD_vrml_params_t ZY_STD_vrml_params_s;

/* Imports a VRML97 file (a subset: Transform, Group, Shape, Appearance,
 * Material, IndexedFaceSet, IndexedLineSet, Coordinate, Normal, DEF and
 * USE; other nodes skipped; Inline, PROTO and EXTERNPROTO refused with
 * 1165046) into the work part: a faceted model per Shape with faces (or
 * one in all), a line per segment of the line sets.  *objects their number,
 * *facets the models' facets, *lines the lines, *tags the objects (models
 * first; ZY_free).  1105012 without a part, 1105004 a NULL or empty name,
 * 1105005 parameters refused, then the reader's code (1165040 to 1165049,
 * 1020001, 1020011) with nothing made.  An invisible undo mark "Import VRML"
 * is set before the import and left in the undo list. */
int ZY_STD_import_vrml_file(char *file_name, ZY_STD_vrml_params_p_t params, int *objects, int *facets, int *lines,
                            zy_tag_t **tags);
int ZY_STD_set_default_vrml_params(ZY_STD_vrml_params_p_t params);

/* Writing.  Open gives a handle; put adds bodies; close writes the file
 * whole (through a temporary and a rename) and ends the handle.  `flag`
 * non-zero: facets with a negative coordinate are reported (1570105).
 * The open and close results are the writer's: 0, 1570004 for a handle
 * that is not open, or the file layer's code (1020004 a NULL or empty name,
 * 1020038 a part file's type; at close 1020002, 1020007, 1020010). */
int ZY_STD_open_text_stl_file(char *file_name, zy_logical_t flag, void **handle);
/* `header`: the 80-byte header's text (cut at 80, padded with blanks). */
int ZY_STD_open_binary_stl_file(char *file_name, zy_logical_t flag, char *header, void **handle);
int ZY_STD_close_stl_file(void *handle);
/* A solid body meshed with a chord tolerance, an angle (degrees) and a
 * largest facet side (part units; 0: the host's own), its facets relative to
 * the coordinate system `csys` (NULL_TAG: absolute).  *errors (ZY_free)
 * holds *error_count problems; it is NULL when there are none.  Results:
 * 0; 1570001 the body could not be meshed; 1570002 a sheet given as a
 * solid (its open edges reported as 1570102) or no body; 1570003 the user
 * asked to abort; 1570004 a handle not open; 1570005 `csys` is no
 * coordinate system; a negative or non-finite number its place's code;
 * NULL pointers their place's code.  Nothing of a body refused is written. */
int ZY_STD_put_solid_in_stl_file(void *handle, zy_tag_t csys, zy_tag_t body, double chord, double angle,
                                 double largest, int *error_count, ZY_STD_stl_error_p_t *errors);
/* Sheet bodies as one solid of the file: the sheets that meet the first
 * (the normal indicator) within `join` (part units; 0: the modelling
 * tolerance), directly or through others, are written; the rest are
 * reported (1570103) and left out.  *written and *tags (ZY_free): the
 * sheets written.  A solid among them gives 1570002. */
int ZY_STD_put_sheets_in_stl_file(void *handle, zy_tag_t csys, int sheet_count, zy_tag_t *sheets, double chord,
                                  double angle, double largest, double join, int *written, zy_tag_t **tags,
                                  int *error_count, ZY_STD_stl_error_p_t *errors);

/* The bodies the work view shows as a VRML97 file (replaced whole), meshed
 * to `tolerance` (above 0, else 1105005); `option` is not read.
 * The current drawing, if any, is shown again afterwards.  1105004 for an
 * empty name, 1105012 without a part; the writer's failure is returned. */
int ZY_STD_create_vrml_file(const char *file_name, double tolerance, int option);
/* A web page of the work part: the ten strings are, in order, the page's
 * file, its title, the picture's file (drawn when given), the VRML file
 * (written when given), the page template (empty: the host's own page),
 * the author, the description, the keywords, the background and the style
 * sheet; the template reads the title and the next seven as variables 1
 * to 8 (docs/host/shade.md, "Web pages").  `tolerance` meshes the VRML
 * file, `width` sizes the picture.  1105012 without a part; the writer's
 * failure is returned. */
int ZY_STD_create_livepage_file(const char *page, const char *title, const char *image, const char *vrml,
                                const char *template_file, const char *author, const char *description,
                                const char *keywords, const char *background, const char *stylesheet,
                                double tolerance, int width);

/* Not supported on this platform: print a line and return 0. */
int ZY_STD_export_icad_geometry(int count, zy_tag_t *objects, char *file_name);
int ZY_STD_import_icad_geometry(int count, zy_tag_t *objects, char *file_name);

ZY_END_C

#endif
