/* Display services: the display switch and its regeneration, highlighting,
 * the drawing display, the colour table of the displayed part, and the
 * rendering materials and textures of bodies and faces. */
#ifndef ZY_DISP_H
#define ZY_DISP_H

#include "zy_obj.h"
#include "zy_types.h"

ZY_BEGIN_C

/* ---- Display switch, regeneration and highlighting ------------------------ */

/* 1 unless the display is suppressed (the host's suppression state 3). */
int ZY_DISP_ask_display(int *on);
/* 1 shows the display again, 0 suppresses it; any other value is 1105004.
 * An external program (run-time environment 1) changes nothing and gets 0. */
int ZY_DISP_set_display(int on);
/* Rebuilds what the active views show where it is out of date (nothing
 * while the display is suppressed). */
int ZY_DISP_make_display_up_to_date(void);
/* Repaints the screen.  No status, no initialisation check. */
void ZY_DISP_refresh(void);
/* Regenerates one view of the current layout (1105004 for a tag that is no
 * view or a view not shown; 1105012 without a part); its temporary
 * graphics go. */
int ZY_DISP_regenerate_view(zy_tag_t view);
/* Highlights (1) or unhighlights (any other value) an object; a feature
 * highlights with the faces it made.  The highlight is the display's: the
 * object, its part and the undo list do not change.  1105004 for a tag of
 * no live object. */
int ZY_DISP_set_highlight(zy_tag_t object, int highlight);

/* ---- Drawing display ---------------------------------------------------------- */

/* Colours 1 to 216; the system, preselection and background colours also
 * take -1.  The monochrome flag and the four colours are saved with the
 * displayed part; the width display is the session's. */
typedef struct ZY_DISP_drawing_display_s {
    bool drawing_monochrome;
    int drawing_system_color;
    int drawing_preselection_color;
    int drawing_foreground_color;
    int drawing_background_color;
    bool drawing_width_display;
} ZY_DISP_drawing_display_t, *ZY_DISP_drawing_display_p_t;

/* 1105004 for a null record. */
int ZY_DISP_ask_drawing_display(ZY_DISP_drawing_display_p_t settings);
/* 1105004 for a null record or a colour out of its range (nothing is
 * set).  Without a displayed part nothing is stored and the result is 0. */
int ZY_DISP_set_drawing_display(const ZY_DISP_drawing_display_t *settings);

/* ---- Temporary graphics ---------------------------------------------------- */

/* Drawn into the display lists of the current layout's views until a view
 * is next regenerated; nothing is drawn while the display is suppressed.
 * View options: 0 the given view (shown in the current layout), 1 every
 * active view, 2 the active model views, 3 the active drawing views (sheet
 * and member views), 4 the work view; the view tag is read for option 0
 * only.  Colours 0 to 216; fonts 0 (the work part's default) to 7; widths
 * -1 (the work part's default) to 2.  1105012 without a part.  Points,
 * centres and radii that are not finite numbers are refused with their
 * argument's code. */
/* Marker types 1 to 114. */
int ZY_DISP_display_temporary_point(zy_tag_t view, int option, const double point[3],
                                    const ZY_OBJ_display_properties_t *properties, int marker);
int ZY_DISP_display_temporary_line(zy_tag_t view, int option, const double start[3], const double end[3],
                                   const ZY_OBJ_display_properties_t *properties);
/* An arc in the XY plane of the orientation (rows X, Y, Z; orthonormal) at
 * the centre: centre + r (cos a X + sin a Y) for a from the start to the
 * end angle (radians, at most two pi apart: 1480004; start after end:
 * 1480005). */
int ZY_DISP_display_temporary_arc(zy_tag_t view, int option, const double matrix[9], double start_angle,
                                  double end_angle, const double center[3], double radius,
                                  const ZY_OBJ_display_properties_t *properties);
/* Text of lines separated by line feeds; reference position 0 to 9; a size
 * that is not above zero takes the drafting character size.  Mode 1: every
 * line (empty ones kept) of at most 131 characters, longer ones cut.  Any
 * other mode: the legacy text, empty lines left out, at most 80 lines of
 * 132 characters (1105006 for more). */
int ZY_DISP_display_temporary_text(zy_tag_t view, int option, const char *text, const double position[3],
                                   int reference, const ZY_OBJ_display_properties_t *properties, double size,
                                   int mode);

/* ---- Immediate graphics ---------------------------------------------------- */

/* A user-defined object's display method (ZY_UDOBJ_register_display_cb) is
 * called while a view is regenerated, with a display context valid only
 * during that call; what it draws with the routines below goes into the
 * view's display list in the object's colour, font and width.  A context
 * that is not one handed out for a call now running gives 1105004 and is
 * never read.  Points are x, y, z triples; geometry that is not finite
 * gives a non-zero code and is not drawn. */
typedef enum ZY_DISP_poly_marker_e {
    ZY_DISP_POINT = 1,
    ZY_DISP_PLUS = 2,
    ZY_DISP_ASTERISK = 3,
    ZY_DISP_CIRCLE = 4,
    ZY_DISP_CROSS = 5,
    ZY_DISP_SQUARE = 6,
    ZY_DISP_TRIANGLE = 7,
    ZY_DISP_DIAMOND = 8
} ZY_DISP_poly_marker_t;

/* Where the position lies on the text: top, middle or bottom row, each
 * left, centre or right. */
typedef enum ZY_DISP_text_ref_e {
    ZY_DISP_TEXT_TOP_LEFT = 1,
    ZY_DISP_TEXT_TOP_CENTER,
    ZY_DISP_TEXT_TOP_RIGHT,
    ZY_DISP_TEXT_MIDDLE_LEFT,
    ZY_DISP_TEXT_MIDDLE_CENTER,
    ZY_DISP_TEXT_MIDDLE_RIGHT,
    ZY_DISP_TEXT_BOTTOM_LEFT,
    ZY_DISP_TEXT_BOTTOM_CENTER,
    ZY_DISP_TEXT_BOTTOM_RIGHT
} ZY_DISP_text_ref_t;

typedef enum ZY_DISP_facet_type_e {
    ZY_DISP_FACETS = 0,              /* vertices only */
    ZY_DISP_FACETS_WITH_NORMALS = 1  /* vertices and their normals */
} ZY_DISP_facet_type_t;

/* A triangle: its three vertices and, for ZY_DISP_FACETS_WITH_NORMALS,
 * the unit normal at each. */
typedef struct ZY_DISP_facet_s {
    double vertices[3][3];
    double normals[3][3];
} ZY_DISP_facet_t, *ZY_DISP_facet_p_t;

/* What a display context draws for.  context_type 0: a view (view; the
 * view's surface display 1 to 5 when is_view_display, is_drawing_view for
 * a drawing sheet). */
typedef struct ZY_DISP_display_context_s {
    int context_type;
    bool is_view_display;
    int surface_display_mode;
    bool has_context_data;
    int context_data[6];
    bool is_drawing_view;
    zy_tag_t view;
} ZY_DISP_display_context_t, *ZY_DISP_display_context_p_t;

int ZY_DISP_display_arc(const double matrix[9], double start_angle, double end_angle, const double center[3],
                        double radius, void *display_context);
int ZY_DISP_display_circle(const double matrix[9], const double center[3], double radius, bool filled,
                           void *display_context);
int ZY_DISP_display_points(const double *points, int count, ZY_DISP_poly_marker_t marker, void *display_context);
int ZY_DISP_display_polyline(const double *points, int count, void *display_context);
int ZY_DISP_display_polygon(const double *points, int count, bool filled, void *display_context);
int ZY_DISP_display_text(const char *text, const double position[3], ZY_DISP_text_ref_t reference,
                         void *display_context);
/* `count` facets; `with_edges` is kept for the host and not used. */
int ZY_DISP_display_facets(const ZY_DISP_facet_t *facets, int count, int with_edges, ZY_DISP_facet_type_t type,
                           void *display_context);
/* 1105012 without a part; 1105004 for a context that is not live; 1105005
 * for a null record. */
int ZY_DISP_ask_display_context(const void *display_context, ZY_DISP_display_context_p_t context);

/* ---- Display settings ------------------------------------------------------- */

/* The grid of a grid context (0 to 3), session state.  The routines
 * without status ignore a NULL record and an unknown context (asking reads
 * context 2). */
typedef struct ZY_DISP_grid_parameters_s {
    bool show_grid;
    bool snap_to_grid;
    bool show_major_lines;
    int grid_type;
    int non_square; /* 1 when the spacings differ in X and Y, else 0 */
    bool show_labels;
    bool auto_size;
    bool isometric;
    double major_spacing;
    double minor_spacing;
    int color;
    int major_color;
    int line_font;
    int major_line_font;
    bool lock_to_wcs;
    double radial_spacing;
    int radial_divisions;
    int radial_color;
    double angular_spacing;
    int angular_divisions;
    int angular_color;
} ZY_DISP_grid_parameters_t, *ZY_DISP_grid_parameters_p_t;

void ZY_DISP_activate_grid(int context);
void ZY_DISP_deactivate_grid(int context, bool flag);
/* 0 to 3, or 4 when the host's context is another. */
int ZY_DISP_ask_current_grid_context(void);
void ZY_DISP_ask_grid_parameters(int context, ZY_DISP_grid_parameters_p_t grid);
void ZY_DISP_set_grid_parameters(int context, const ZY_DISP_grid_parameters_t *grid);

/* The work plane's emphasis, selection restricted to it (0 or 1) and the
 * colour of what is dimmed (1 to 216). */
int ZY_DISP_ask_work_plane_emphasis(int *emphasis);
int ZY_DISP_set_work_plane_emphasis(int emphasis);
int ZY_DISP_ask_work_plane_sel(int *selection);
int ZY_DISP_set_work_plane_sel(int selection);
int ZY_DISP_ask_work_plane_dim_clr(int *color);
int ZY_DISP_set_work_plane_dim_clr(int color);

/* Whether object names are shown (1) and where: 0 in the work view, 1 in
 * their view of definition.  1105012 without a part. */
int ZY_DISP_ask_name_display_status(int *status);
int ZY_DISP_set_name_display_status(int status);
int ZY_DISP_ask_name_view_status(int *status);
int ZY_DISP_set_name_view_status(int status);

/* System display parameters.  Face edges are read from the work view and
 * set in every modelling view of the displayed part (saved with it). */
typedef struct ZY_DISP_system_parameters_s {
    double curve_tolerance;        /* >= 0; 0 keeps the tolerance */
    double legacy_length_1;        /* used with font_mode 1 */
    double legacy_length_2;
    double legacy_length_3;        /* > 0 */
    double shaded_tolerance_1;     /* >= 0 */
    double shaded_tolerance_2;     /* >= 0 */
    double shaded_angle_tolerance; /* 0 to 360 */
    int system_color;              /* 1 to 216 */
    int preselection_color;
    int handle_color;
    int font_mode;      /* 0 keeps, 1 or 2 */
    int legacy_switch;  /* 0 keeps, 1 on, 2 off */
    int width_display;  /* 0 keeps (reads 2), 1 shown, 2 not shown */
    bool show_face_edges;
    bool use_face_edges_color;
    int face_edges_color;  /* 1 to 216 */
    int hidden_face_edges; /* -2 shown, -1 not shown, or 1 to 216 in the hidden colour */
    int hidden_color;      /* 1 to 216 */
    bool random_color;
    int random_color_object_type; /* 0 or 1 */
} ZY_DISP_system_parameters_t, *ZY_DISP_system_parameters_p_t;

/* 1105012 without a displayed part; 1105004 for a NULL record or a field
 * out of its range (nothing is set). */
int ZY_DISP_ask_system_parameters(ZY_DISP_system_parameters_p_t parameters);
int ZY_DISP_set_system_parameters(const ZY_DISP_system_parameters_t *parameters);

/* ---- Colour table ---------------------------------------------------------- */

/* Each part has a colour table, saved with it; the session's is the
 * displayed part's.  A part starts with 217 colours: 0 the background and
 * 1 to 216 a 6 x 6 x 6 colour cube (colour 1 + 36 r + 6 g + b for levels
 * r, g, b of 0 to 5, each a fifth of full intensity: 1 black, 216 white).
 *
 * Colour models: ZY_DISP_RGB (red, green, blue, each 0 to 1), ZY_DISP_HSV
 * (hue 0 to 360, saturation and value 0 to 1) and ZY_DISP_HLS (hue 0 to
 * 360, lightness and saturation 0 to 1); each bound has a slack of 1e-10.
 *
 * Colour names 0 to 426 are the host's colour dictionary: 0 to 215 the
 * cube's colours in order, 216 to 426 a grey ramp from black to white.
 * Their labels: the cube's corners by name ("Black", "Blue", "Green",
 * "Cyan", "Red", "Magenta", "Yellow", "White"), its other colours
 * "Cube RGB" (the three levels), the greys "Grey NNN" (intensity in
 * thousandths).  A colour's label is the name it was set with, else the
 * label of the dictionary colour nearest to it.
 *
 * Closest colour: of colours 1 to count - 1 (never the background), the
 * nearest in RGB; the lowest number on a tie. */
#define ZY_DISP_RGB 0
#define ZY_DISP_HSV 1
#define ZY_DISP_HLS 2
#define ZY_DISP_COLOR_NAME_MAX 32

/* The number of colours in the table.  1105012 without a part. */
int ZY_DISP_ask_color_count(int *count);
/* A colour's components in the model and its label (allocated; free it
 * with ZY_free).  1105005 for a bad model, 1105004 for a number outside
 * the table. */
int ZY_DISP_ask_color(int color, int model, char **name, double components[3]);
/* Sets a colour of the displayed part's table and its name (at most
 * ZY_DISP_COLOR_NAME_MAX characters; the background's name may be NULL).
 * 1105005 model, 1105006 name, 1105007 components, 1105004 number. */
int ZY_DISP_set_color(int color, int model, const char *name, const double components[3]);
/* The closest colour; method 1 is the only one (1105006 otherwise). */
int ZY_DISP_ask_closest_color(int model, const double components[3], int method, int *color);
/* The colour of the displayed part's table closest to a colour name. */
int ZY_DISP_ask_closest_color_in_displayed_part(int color_name, int *color);
/* The colour of a part's table closest to a colour name. */
int ZY_DISP_ask_closest_color_in_part(zy_tag_t part, int color_name, int *color);

/* ---- Materials and textures ------------------------------------------------ */

/* Rendering materials are objects of the part they were made in (the host
 * makes them from its material library when one is picked in its material
 * palette, or ZY_DISP_copy_material copies one); they are saved with the
 * part and undone like any object.  A material's texture, when it has one,
 * is the object of type 181 of the work part that bears the material's
 * name.  Bodies, faces and faceted models carry a material and a texture;
 * a face keeps them by its persistent name, across updates and reopening.
 * Every routine gives 1105012 without a part.
 *
 * Name buffers take ZY_DISP_MATERIAL_NAME_MAX characters and the
 * terminator; user-area names have at most ZY_DISP_MATERIAL_AREA_NAME_MAX
 * characters. */
#define ZY_DISP_MATERIAL_NAME_MAX 132
#define ZY_DISP_MATERIAL_AREA_NAME_MAX 31

/* Where the material selected in the host's palette comes from. */
typedef enum ZY_DISP_material_source_e {
    ZY_DISP_MATERIAL_FROM_PART = 0,   /* a material of the work part */
    ZY_DISP_MATERIAL_FROM_LIBRARY = 1 /* a library material, brought into the work part */
} ZY_DISP_material_source_t;

/* How a material's texture lies on an object.  texture_space_type: 0
 * planar, 1 cylindrical, 2 spherical, 3 box, 4 UV (the surface's own
 * parameters), 5 planar as the user placed it; on setting, 0 to 11 are
 * taken (5 to 8 and 10 set a planar space, 9 a box, 11 UV).  The fifteen
 * parameters are the host's, in its order, copied unchanged (finite
 * numbers).  texture_space_flag: 0 or 1. */
typedef struct ZY_DISP_texture_space_info_s {
    int texture_space_type;
    double texture_space_parameters[15];
    int texture_space_flag;
} ZY_DISP_texture_space_info_t, *ZY_DISP_texture_space_info_p_t;

/* The material an object carries (0 when none; the name buffer is then
 * left as it was).  *material is 0 before anything is checked.  1105004
 * for an object that is not a body, face or faceted model. */
int ZY_DISP_ask_material(zy_tag_t object, zy_tag_t *material, char *name);
/* Links the object to the material, and to the material's texture when it
 * has one (replacing the object's texture link); without a texture the
 * object's texture link stays.  1105004 material, 1105005 object; the
 * host's 660011 for an object that cannot carry a material, 1390001 for
 * one of another part than the material. */
int ZY_DISP_assign_material(zy_tag_t material, zy_tag_t object);
/* Copies a material under a free name (the name, else the name with "_1",
 * "_2", ...) written into new_name; the copy gets a texture of its own
 * name (the source's texture copied, else a fresh one). */
int ZY_DISP_copy_material(zy_tag_t material, zy_tag_t *new_material, char *new_name);
/* Deletes a material and its texture; the objects that carried them carry
 * none. */
int ZY_DISP_delete_material(zy_tag_t material);
/* The bodies, faceted models and faces linked to a material; free the
 * array with ZY_free (NULL when the count is 0). */
int ZY_DISP_ask_geometry_of_material(zy_tag_t material, int *count, zy_tag_t **objects);
/* Asks the display to show the materials of the objects again (views
 * showing them go out of date); a count below 1 asks nothing; dead tags
 * are passed over.  1105005 for a NULL array. */
int ZY_DISP_update_material_display_of_geometry(int count, zy_tag_t *objects);
/* The material selected in the host's material palette.  name[0] is 0 and
 * *material 0 before anything is checked; 1105004 when nothing is
 * selected. */
int ZY_DISP_ask_currently_selected_material(ZY_DISP_material_source_t *source, zy_tag_t *material, char *name);
/* A user area (named text) of a work-part material, or of a material of
 * the host's material library by its name.  *data points at text the host
 * keeps; do not free it.  1105004 for material 0 or an empty library name;
 * 1105005 area name NULL, 1105006 longer than
 * ZY_DISP_MATERIAL_AREA_NAME_MAX (or data NULL); 1105007 when the material
 * has no such area (or the library cannot be read). */
int ZY_DISP_ask_work_part_material_lwa_user_area_data(zy_tag_t material, const char *area_name, const char **data);
int ZY_DISP_ask_library_material_lwa_user_area_data(const char *library_material_name, const char *area_name,
                                                    const char **data);
/* The texture space of a material's texture: *has_info 1 when the texture
 * is laid out by one, else 0 (also for a material without a texture). */
int ZY_DISP_ask_texture_space_info(zy_tag_t material, ZY_DISP_texture_space_info_t *info, int *has_info);
/* Sets it (nothing changes for a material without a texture).  1105005 for
 * a NULL record, a type outside 0 to 11 or a parameter that is not a finite
 * number. */
int ZY_DISP_set_texture_space_info(zy_tag_t material, const ZY_DISP_texture_space_info_t *info);

/* ---- Model bounds and metafiles ---------------------------------------------- */

/* Model bounds: every part holds one bounds object (type 53, subtype 25)
 * with a box of three (minimum, maximum) pairs, x, y, z; saved with the part
 * and undone like any object.  1105012 without a part. */
int ZY_DISP_ask_model_bounds_tag(zy_tag_t *bounds);
/* 1105004 for a tag that is no bounds object, 1105005 for a NULL box. */
int ZY_DISP_ask_model_bounds(zy_tag_t bounds, double box[6]);
/* The box of what the display shows of the displayed part (points,
 * curves, bodies and faceted models on visible layers, not blanked);
 * *valid false, the box untouched, when it shows nothing. */
int ZY_DISP_compute_model_bounds(bool *valid, double box[6]);
/* 1105004 for tag 0 or a tag that is no bounds object; 1105005 for a NULL
 * box, a value beyond 1e12 (or no number) or a maximum below its minimum. */
int ZY_DISP_set_model_bounds(zy_tag_t bounds, const double box[6]);

/* Writes what the display shows (the current drawing's sheet, else the
 * current layout's views) as an enhanced metafile: output type 1 to the
 * file `file_name` (1 to 256 characters, else 1105005; replaced whole),
 * output type 0 into the current display device's window (1105004 when it
 * has none; the name is not read).  Any other type: 1105004.  The records
 * written are listed in docs/host/plot.md. */
int ZY_DISP_export_windows_metafile(int output_type, const char *file_name);

/* ---- Displayed geometry for outside viewers ------------------------------------
 * Everything the work view shows (bodies, points, lines, arcs, conics,
 * splines, faceted models, in that order of types; not what is hidden in
 * it), one record each, for a viewer of the program's own.  A primitive is
 * one polyline, one point or one facet; `vertices` holds every primitive's
 * points one after another, `vertex_counts` their numbers of points.
 * Bodies come as facets with a normal per vertex, or with `wireframe` as
 * their edges' polylines (spline edges add nothing and print "B-Spline of
 * some sort").  Arcs have trunc(sqrt(r) x sweep / 2 pi x 20) segments (at
 * least 3).  The records and their arrays are released only with
 * ZY_DISP_j3d_free_geometry.  The current and previous levels. */
typedef struct ZY_DISP_j3d_object_s {
    zy_tag_t object;
    int is_wireframe;       /* 1: points and polylines, no normals; 0: facets */
    int is_occurrence;      /* an assembly occurrence */
    double transform[16];   /* an occurrence's transform (4 x 4, row after row), else the identity */
    double *vertices;       /* x, y, z of every vertex; NULL while none */
    double *normals;        /* facets: a normal per vertex; else NULL */
    int *vertex_counts;     /* the number of vertices of each primitive */
    int num_primitives;
    int num_vertices;
    int is_sheet;           /* a sheet body or a faceted model */
    double color[3];        /* red, green, blue of its colour */
    char *rule_text;        /* its one knowledge-language reference rule, else NULL */
} ZY_DISP_j3d_object_t;
#ifndef ZY_DISP_EARLIEST_LEVEL
/* 0, or 967 when the user's abort request stopped it (the records after the
 * stop have no geometry; the array is the caller's all the same).  NULL out
 * pointers: their position codes. */
int ZY_DISP_j3d_geometry(zy_logical_t wireframe, int *count, ZY_DISP_j3d_object_t **objects);
int ZY_DISP_j3d_free_geometry(int count, ZY_DISP_j3d_object_t *objects);
#endif

/* ---- Shaded images and animations --------------------------------------------
 * The work view drawn shaded into a PNG file (replaced whole): every body it
 * shows meshed and lit by the view's lights (docs/host/shade.md).  Methods:
 * 0 flat, 1 smooth; any other draws flat.  Empty names 1105004, sizes below
 * 1 1105005 (x) and 1105006 (y), no part 1105012; names are not checked for
 * NULL (pass strings). */
int ZY_DISP_batch_shade(const char *file_name, int x_size, int y_size, int method);
/* The options, checked after the four above; any field out of range gives
 * 1105007 (fields checked in the order brightness, ambient, specular,
 * supersample, specular_exponent).  Other values of the unchecked fields
 * are changed as their comments say.  Not at the earliest level. */
typedef struct ZY_DISP_batch_shade_options_s {
    int light_set;          /* 0 the view's lights, 1 a headlight, 2 with a fill light,
                               3 with a back light too; any other value 0 */
    int format;             /* 0 to 4, 6, 7; any other value 5: the picture is PNG
                               whatever the number */
    int quality;            /* 0 or less the display's chord, n the chord / n (at most 16) */
    int shading;            /* 0 the method given, 2 smooth, 3 smooth with highlights;
                               any other value 1: flat */
    uint8_t transparent;    /* the background transparent */
    double brightness;      /* 0.01 to 2.0 */
    uint8_t background[3];  /* the background's red, green, blue */
    int supersample;        /* 1 to 5: each pixel the mean of n x n samples */
    int ambient;            /* 0 to 6: the ambient light in tenths */
    int specular_exponent;  /* 4, 8, 16, 32, 64 or 128 */
    int specular;           /* 0 to 15: the highlights' strength in fifteenths */
    uint8_t two_sided;      /* faces seen from behind lit as from the front */
    uint8_t edges;          /* the bodies' edges drawn in black */
} ZY_DISP_batch_shade_options_t;
#ifndef ZY_DISP_EARLIEST_LEVEL
int ZY_DISP_batch_shade_options(const char *file_name, int x_size, int y_size, int method,
                                ZY_DISP_batch_shade_options_t *options);
#endif
/* Frames first..last (1105006 when first is below 0 or above last) of the
 * key cameras of `key_file` (docs/host/shade.md, "Animations") written as
 * PNG files "<frames>_NNNN.png"; 1105004 for an empty key file name or one
 * that cannot be read, 1105005 for an empty frame name. */
int ZY_DISP_create_animation(const char *key_file, const char *frames, int first, int last);

/* ---- Numbered display routines (retiring) ------------------------------------ */

/* Views are named by C strings; the empty name is the work view.  With
 * option 0 a name that names no view draws into the work view; options 1
 * to 4 are those of the temporary graphics and ignore the name.  Positions
 * are in the work coordinate system.  The result is that of the routine
 * each calls (ZY_DISP_regenerate_view, ZY_DISP_display_temporary_*); a
 * NULL name is 1105004.  Each call is counted as the retiring mode asks. */
int zq2703(const char *view_name);
int zq2720(const char *view_name, int option, const double point[3], int color, int marker);
/* points: start, then end. */
int zq2721(const char *view_name, int option, const double points[6], int color, int font, int width);
/* arc: start and end angle in degrees, centre, radius; drawn in the work
 * coordinate system's XY plane.  NULL arc data: 1105006. */
int zq2722(const char *view_name, int option, const double arc[6], int color, int font, int width);
/* Up to 80 lines (more are not drawn) of at most 132 characters each, read
 * within their 133 bytes; the fifth argument is not used.  NULL lines:
 * 1105006. */
int zq2723(const char *view_name, int option, const char lines[][133], int line_count, int unused,
           const double position[3], int reference, int color, double size, int mode);

/* ---- Surface analysis display ---------------------------------------------- */

/* The session's surface analysis display (how faces with the analysis flag
 * are shown).  Ranges accepted by ZY_DISP_set_srfanl_params are given per
 * field; the meaning of the kinds and options is the host's. */
typedef struct ZY_DISP_srfanl_first_group_s {
    int flags[3]; /* 0 or 1, 0 to 2, 0 to 3 */
} ZY_DISP_srfanl_first_group_t;
typedef struct ZY_DISP_srfanl_group_s {
    double values[2]; /* not checked */
    int flags[3];     /* 0 or 1, 0 to 2, 0 to 3 (the last not checked in
                       * the tenth group, where 2 selects the reflection-line form) */
} ZY_DISP_srfanl_group_t;
typedef struct ZY_DISP_srfanl_display_settings_s {
    ZY_DISP_srfanl_first_group_t group_1;
    ZY_DISP_srfanl_group_t groups[9]; /* groups 2 to 10 */
} ZY_DISP_srfanl_display_settings_t;

typedef struct ZY_DISP_srfanl_params_s {
    double base_value;     /* >= 0 */
    double plane[6];       /* a point, then a normal (not zero but in the reflection-line form) */
    double vector[3];      /* not zero but in the reflection-line form */
    double mapping_value_1;
    double mapping_value_2;
    double tolerances[4];  /* tolerance_setting 5: >= 0, >= 0, 0 to 360, >= 0 */
    int analysis_type;     /* 0 to 11 */
    int tolerance_setting; /* 0 to 5 (5: the caller's own tolerances) */
    int option_1;          /* 0 to 15 */
    int option_2;          /* 1 to 256 */
    int option_3;          /* 0 to 2 */
    int option_4;          /* 0 to 2 */
    int option_5;          /* 0 to 100 */
    int option_6;          /* 0 to 2 */
    int option_7;          /* -90 to 90 with option_6 2, else -128 to 128 */
    int option_8;          /* 0 or 1 */
    char text_setting[260]; /* zero-terminated within its 260 bytes */
    int option_9;          /* 0 to 32 */
    int display_type;      /* 0 to 3 */
    ZY_DISP_srfanl_display_settings_t display_settings;
} ZY_DISP_srfanl_params_t, *ZY_DISP_srfanl_params_p_t;

/* Reads the session's record; a plane normal or vector that is all zeros
 * reads as (0, 0, 1).  1105012 without a part, 1105004 for NULL. */
int ZY_DISP_ask_srfanl_params(ZY_DISP_srfanl_params_p_t params);
/* Checks every field (1105004; 1390005 and 1390006 for a display the device
 * cannot show), then stores the record and refreshes only what changed.
 * With tolerance_setting 0 to 4 the setting's tolerances are written into
 * the caller's record once the checks pass.  Nothing changes on a refusal. */
int ZY_DISP_set_srfanl_params(ZY_DISP_srfanl_params_p_t params);

ZY_END_C

#endif
