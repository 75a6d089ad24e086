/* The demo's sections. */
#ifndef ZY_DEMO_H
#define ZY_DEMO_H

#include "zy_types.h"

/* Prints the text of a failed call's status to standard error; returns the status. */
int demo_check(const char *what, int status);
void demo_math(void);
int demo_part(const char *dir);
int demo_assem(const char *dir);
int demo_datum(const char *dir);
/* Prints a part occurrence and those below it, indented by depth. */
void demo_assem_print(zy_tag_t occurrence, int depth);
/* Clones the assembly `top` of folder `dir` under a prefix rule: a dry run
 * into a log, the log executed, the clone reopened and printed. */
int demo_clone(const char *dir, const char *top);
int demo_events(const char *dir);
int demo_objects(const char *dir);
int demo_csys(const char *dir);
/* Highlighting, temporary graphics and the colour table. */
int demo_disp(const char *dir);
int demo_curve(const char *dir);
int demo_modl(const char *dir);
/* A block with a hole faceted; the block edited and the model updated. */
int demo_facet(const char *dir);
/* The block with its hole written as binary STL and read back as a faceted model. */
int demo_stl(const char *dir);
int demo_brep(const char *dir);
/* A block with a hole on an A3 sheet: front, top, right and 2:1 detail
 * views before and after a length change, saved and reopened. */
int demo_draw(const char *dir);
int demo_tabnot(const char *dir);
/* A new drawing `sheet` of the work part: A3, metric, full scale, third-angle
 * projection. */
int demo_a3_drawing(char *sheet, zy_tag_t *drawing);
/* The drawing demos' block, 100 (or the expression `length`) by 50 by 20 at
 * the origin, with a hole of 10 through its middle (50, 25). */
int demo_holed_block(char *length, zy_tag_t *block, zy_tag_t *hole);
/* A parts list of an assembly of two A and three B (one in a subassembly),
 * listed before and after a B is removed. */
int demo_plist(const char *dir);
/* A section view through the block's hole; its line before and after the
 * cut is moved. */
int demo_section(const char *dir);
/* Break regions of a shaft's view, a silhouette's face and a breakout into
 * the holed block with the volume it takes. */
int demo_break(const char *dir);
/* Plotting: a drawing sheet to a metafile, PDF and SVG, split by sheet. */
int demo_plot(const char *dir);
/* Sets the feature's expression of value `from` to `to`, then updates the
 * model; 0 or the failed call's status. */
int demo_edit_feature_value(zy_tag_t feature, double from, double to);
/* A block's section feature before and after its height is edited; a
 * cylinder's silhouette in the front view. */
int demo_shadow(const char *dir);
/* A container of a hole's faces before and after the hole is drilled
 * through; a sphere subdivided at 45 degrees. */
int demo_sc(const char *dir);
/* Prints the volume of a body (mass properties of a solid, density 1). */
int demo_print_volume(const char *when, zy_tag_t body);
/* Export of two curves and a block to a new part file, imported again at
 * an offset with scale 2. */
int demo_exchange(const char *dir);
/* A pendulum and a four-bar linkage in a scenario part: mass properties,
 * degree-of-freedom counts and the connection listing. */
int demo_motion(const char *dir);
/* FEM and simulation parts of a design part. */
int demo_sf(const char *dir);
/* A FEM part of a block with a hole: its CAE geometry and a surface mesh. */
int demo_sf_mesh(const char *dir);
/* A library material linked to a mesh, and a result file read. */
int demo_sf_mat(const char *dir);
/* A solution of a meshed block's simulation and its NASTRAN deck. */
int demo_sf_solution(const char *dir);
int demo_sf_contact(const char *dir);
/* The number of lines of a solver deck that start with `card` and a comma
 * (-1 when the deck cannot be read). */
int demo_deck_count(const char *deck, const char *card);
/* A weight minimisation over a block's height. */
int demo_sf_opt(const char *dir);
/* A display mesh coloured and deformed by user results; a durability
 * solution with two load variations. */
int demo_sf_results(const char *dir);
/* The demo block's hole removed by an idealise feature of its idealized part. */
int demo_sf_idealize(const char *dir);
/* User-defined objects and a batch run of the model-quality checker. */
int demo_udobj(const char *dir);
/* Assembly structure: explosions, suppression, families, where-used. */
int demo_struct(const char *dir);
/* A structured storage file written and read; the folder walked for parts. */
int demo_files(const char *dir);
/* A knowledge model: class files, rules evaluated, an expression driven by a rule. */
int demo_lx(const char *dir);
/* Writes the class file <folder>/<name>.dfa; 0, or 1 when it cannot be written. */
int demo_lx_write_class(const char *folder, const char *name, const char *text);
/* Ends a knowledge section: every part closed, the part file and the class
 * file <folder>/<name>.dfa removed, no class directories left. */
void demo_lx_end(const char *part_file, const char *folder, const char *name);
/* A rule calling a C function of a user library. */
int demo_lx_extern(const char *dir);
/* Managed mode: a part created, saved and reopened by number and revision. */
int demo_pdm(const char *dir);
/* Clearance analysis of two blocks and a component across them. */
int demo_clear(const char *dir);
int demo_zones(const char *dir);
/* An arc's curvature, a block's checks, interference and a ray through blocks. */
int demo_measure(const char *dir);
/* A steel block weighed, then a weight asserted for its part. */
int demo_weight(const char *dir);
/* A routed path of two segments with a port at each end. */
int demo_route(const char *dir);
/* A tube from the part library laid on an L, its volume and bend report. */
int demo_stock(const char *dir);
/* Routing views and parts (demo_route_views.c). */
int demo_route_views(const char *dir);
/* Port placement, a connection to a placed elbow and a lock (demo_route_ports.c). */
int demo_route_ports(const char *dir);
/* A bend at a routed L's corner and the path between its end ports
 * (demo_route_bend.c). */
int demo_route_bend(const char *dir);
int demo_rule(const char *dir);
/* A pin's hole cut through two plates of an assembly; a block mated onto
 * another. */
int demo_asmcut(const char *dir);
int demo_prom(const char *dir);
/* The volume of a body or body occurrence (-1 when it cannot be measured). */
double demo_body_volume(zy_tag_t body);
/* A block deformed to another length in an assembly, its part unchanged. */
int demo_deform(const char *dir);
/* A face evaluated at its centre; a rectangle offset as a feature that
 * follows its distance; a circle projected onto a cylinder; two blocks
 * intersected, the curves following an edited block. */
int demo_faceval(const char *dir);
/* Family instance parts, a part's history, the family sheet as a workbook,
 * a shipped ZENTA model migrated and its 3D annotation exported. */
int demo_part_data(const char *dir);
/* A ZYAPI_ environment variable read through the numbered routine zy4630. */
void demo_legacy(void);
/* A point turned and raised by 3 x 4 matrices of the numbered routines. */
void demo_legacy_transform(void);
int demo_legacy_split(const char *dir);
int demo_legacy_reader(const char *dir);
int demo_legacy_surface(const char *dir);

/* A sketch on the XY frame: a rectangle and a tangent arc, constrained,
 * updated; an extracted line with a point on it, a sloped and scaled
 * spline, a mirrored point; saved and reopened. */
int demo_sket(const char *dir);

/* Form features: a plate with a counterbored hole, a boss and a through
 * slot, the hole's diameter edited, saved and reopened. */
int demo_forms(const char *dir);
/* Placement: a plate with a hole and a linear instance set of it; the
 * hole's direction and location, the instances' locations, the volume. */
int demo_placement(const char *dir);
/* A tapered extrusion of a sketch, a revolution and a tube; the
 * revolution's angle edited; saved and reopened. */
int demo_sweeps(const char *dir);

/* Edge blends: a block edge rounded at radius 5, another from 2 to 8 by a
 * registered routine, the first radius edited and updated; saved and
 * reopened. */
int demo_blend(const char *dir);
/* Chamfers: a block's top edges chamfered by 2, its height edited and
 * updated; the volume printed both times. */
int demo_chamfer(const char *dir);
/* Direct face operations: a plate's hole resized, its pocket's floor
 * offset, the resize edited; the volume printed after each update. */
int demo_dfo(const char *dir);
int demo_so(const char *dir);
/* A transformation from three smart points and an arc through them, before
 * and after one point moves. */
int demo_so_xform(const char *dir);

/* Views: the work view copied and renamed, a view set on it with its views,
 * the mapping of a point to a drawing sheet and back. */
int demo_view(const char *dir);

int demo_post(const char *dir);

/* Process aids: the feature-set types by name, a block's planar faces as
 * selected geometry, the process-aid manager started and ended. */
int demo_process_aid(const char *dir);
/* Welds: a fillet between two plates and a spot set along an edge, their
 * counts and volumes before and after a plate is lengthened; a weld symbol
 * with a compound second half on a drawing, read back. */
int demo_weld(const char *dir);

/* Free-form edits on a shipped B-surface sheet: thickened, trimmed to a
 * parameter window and by a projected circle, its area printed after each. */
int demo_freeform(const char *dir);
/* B-surfaces: through 5 x 5 points, read back; a patch trimmed by a circle. */
int demo_bsurf(const char *dir);
int demo_skin(const char *dir);
/* A bead on a plate: its volume, then after its radius becomes a law. */
int demo_bead(const char *dir);
/* Extrusions: a plate cut through by a ring, a thin wall beside it, the
 * plate's thickness edited, saved and reopened. */
int demo_extrude(const char *dir);
/* Saves the work part, closes it, opens `file` again and prints the volume
 * of its first solid body as "saved and reopened". */
int demo_save_reopen_print_volume(const char *file);
/* Product definitions: a company-data definition over a block with a
 * business modifier from a class file and an instance with one leader,
 * saved, reopened and printed. */
int demo_pd(const char *dir);
int demo_vemo(const char *dir);
/* Feature parameters: a plate with a counterbored hole, its parameter texts
 * and descriptors, the diameter edited through the expression its
 * descriptor names, updated and printed again. */
int demo_parms(const char *dir);
/* Booleans of bodies: two blocks united, a cylinder subtracted keeping it,
 * the tool replaced; volumes printed after each update. */
int demo_boolean(const char *dir);
/* Suppression and mirror sets: a hole suppressed and restored, a boss
 * mirrored; volumes printed after each update. */
int demo_suppress(const char *dir);
/* The planar face of `body` facing +Z at height z, or NULL_TAG (shared by
 * the sections that place features on a top face). */
zy_tag_t demo_up_face(zy_tag_t body, double z);
/* The kernel bridge: a block's top face's kernel tag and back. */
int demo_bk(const char *dir);
/* Copy and paste of a boss, and a plate's history flattened. */
int demo_paste(const char *dir);
/* Update failures, the trial update and the replacement of a feature. */
int demo_redef(const char *dir);
/* Sweep edits: an extrusion's square profile swapped for a circle, the
 * volume printed before and after the update. */
int demo_sweep_edit(const char *dir);
/* Positioning constraints: a hole placed 15 and 20 from two edges of a
 * block's top, the 15 edited to 25; its location before and after. */
int demo_position(const char *dir);
/* Laws: a linear law evaluated, a law extension's sheet made, saved and
 * reopened with its laws read back. */
int demo_law(const char *dir);
/* Face blends: a round between two faces of a block by a linear law, its
 * law values read and replaced, saved and reopened. */
int demo_face_blend(const char *dir);
/* Simplify, scale and imprint (demo_spf1.c). */
int demo_spf1(const char *dir);
/* Midsurfaces and planes (demo_midsrf.c). */
int demo_midsrf(const char *dir);

/* Special features: a block tapered by 5 degrees, a square sheet
 * thickened, two blocks wrapped (volumes), the part checked for
 * compliance (result and file printed). */
int demo_special2(const char *dir);
/* Patches and quilts: a block patched by a flat sheet, either side kept,
 * and a quilt over a cylinder's side; volumes and areas beside their
 * analytic values. */
int demo_spf3(const char *dir);
/* General pockets: a tapered pocket cut, edited, saved and reopened with
 * its records read back. */
int demo_pktpad(const char *dir);
int demo_sheet_metal(const char *dir);
/* Older sheet metal: a plate bent along a line ("30*3" degrees), a hole at
 * offsets from two edges and a cut-out, each asked back; the bend unformed
 * and formed again. */
int demo_smd(const char *dir);
int demo_smd_app(const char *dir);
/* Flanges: a plate with a 30 mm flange at 90 degrees, its volume beside the
 * analytic one; then tapered ends. */
int demo_flange(const char *dir);
int demo_udf(const char *dir);
int demo_udf_part(const char *dir);
/* Notes and GD&T symbols: a note, and a tolerance frame with a leader on a
 * line; the part saved. */
int demo_note(const char *dir);
/* Dimensions: a parallel dimension of a line and a radius dimension of an
 * arc; the line edited, the model updated, saved and reopened. */
int demo_dimension(const char *dir);
int demo_dimension_set(const char *dir);
int demo_tolerance(const char *dir);
/* Pulled tolerances: the tolerancing demo's part placed in an assembly, its
 * hole's position tolerance pulled in, the child's callout strings and
 * tolerance indexes printed. */
int demo_tolerance_pull(const char *dir);
/* Centerlines and annotation text: a bolt circle on four arcs that follows
 * a moved arc; a framed note's substrings with their positions. */
int demo_centerline(const char *dir);
/* Crosshatching: a plate outline with a hole hatched, its hatch length
 * before and after the hole grows (the update hatches it again). */
int demo_hatch(const char *dir);
/* Drawing images: a PNG placed on a sheet, turned and flipped, its data
 * printed. */
int demo_image(const char *dir);
/* Drafting settings: the dimension text size and places set, a parallel
 * dimension made with them and given its own reference display; the part's
 * font table with a system font's styles. */
int demo_drafting_prefs(const char *dir);
#endif
