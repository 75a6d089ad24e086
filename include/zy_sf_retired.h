/* Finite-element families of the earlier interface levels, kept for old
 * programs: load and boundary-condition cases, loads and boundary
 * conditions by the old type codes, descriptors and properties by neutral
 * name, fatigue load-variation cases, solver runs, beam sections by type
 * code and the section data of beam meshes.  The previous level's library
 * carries them; the current level's has none of them (except
 * ZY_SF_dursol_add_load_kz, which it keeps as a stub).
 *
 * Every array and string handed out is the caller's, freed with ZY_free.
 * The exports marked "retiring" report each use as ZY_set_function_called
 * does (ZY_ask_retiring_flag: 1 a count, 2 the name).  Codes of the
 * 1765000 range have no text in the previous level's library: the host
 * decodes them. */
#ifndef ZY_SF_RETIRED_H
#define ZY_SF_RETIRED_H

#include "zy_types.h"

ZY_BEGIN_C

/* --- Load and boundary-condition cases (retiring) ---------------------------
 * A case is a solution or a step of the work part's simulation.  A tag that
 * is neither is no case: the export does nothing and returns 0.  A solution
 * or step holds loads (boundary conditions) when one of its groups holds
 * any. */

/* Every solution, each followed by its steps, in order.  `reserved` is not
 * read.  None: *count 0 and *cases NULL. */
int ZY_SF_locate_all_lbc_cases(int reserved, int *count, zy_tag_t **cases);
/* The solutions and steps that hold loads (boundary conditions). */
int ZY_SF_locate_all_load_groups(int *count, zy_tag_t **groups);
int ZY_SF_locate_all_bc_groups(int *count, zy_tag_t **groups);
/* The case's loads, then its boundary conditions (*members not written
 * when there are none). */
int ZY_SF_locate_lbc_members(zy_tag_t lbc_case, int *count, zy_tag_t **members);
/* Removes the members from the active solution (the case is a solution)
 * or the active step (the case is a step): the case only chooses which. */
int ZY_SF_remove_from_lbc_case(int count, zy_tag_t *members, zy_tag_t lbc_case);
/* The case's name into the caller's buffer of 134 bytes (at most 133
 * characters and the terminator). */
int ZY_SF_ask_lbc_name(zy_tag_t lbc_case, char name[134]);
/* The case that holds a load or boundary condition: its first step, else
 * the active solution when that holds it; otherwise *lbc_case is left. */
int ZY_SF_ask_lbc_case(zy_tag_t object, zy_tag_t *lbc_case);
/* The step or solution of that name (the active solution's steps, the
 * active solution, every solution's steps, then the solutions); 0 none. */
int ZY_SF_locate_named_lbc_case(const char *name, zy_tag_t *lbc_case);
/* A new step of the active solution, of the first step type that takes
 * loads; without an active solution nothing is made and *lbc_case is 0. */
int ZY_SF_create_load_case(const char *name, zy_tag_t *lbc_case);
/* Suppresses nothing: 1 outside a simulation part, else 0. */
int ZY_SF_suppress_lbc_group(zy_tag_t group, int suppress);
#ifndef ZY_SF_EARLIEST_LEVEL
/* Creates nothing (*step 0): 0 when language 0 (the FEM part's current
 * language) is "ABAQUS", else 1765120; 1 outside a simulation part. */
int ZY_SF_abaqus_create_step(int reserved1, int reserved2, int reserved3, zy_tag_t *step);
/* Analysis languages are no objects at this level: stubs that return 0
 * (no initialisation check, no retiring report). */
int ZY_SF_ask_anl_langs(int *count, int reserved);
int ZY_SF_set_cur_anl_lang(zy_tag_t language);
#endif
int ZY_SF_locate_anl_lang(const char *name, zy_tag_t *language);

/* --- The earliest level's cases, groups and languages -----------------------
 * At the earliest level the exports above keep their argument lists (but
 * those marked ZY_SF_EARLIEST_LEVEL below) and work on one simulation: the
 * work part's, or, when the work part is a FEM part, the loaded simulation
 * part of that FEM part.  Cases and groups are its solutions and steps.
 * Every export but those without an initialisation check (named below)
 * answers 1105000 before initialisation, then 1765054 when no FEM part is
 * loaded (the work-part check), then the export's own code; a tag that is
 * no solution or step is the host's failure code.  No retiring report.
 * - ZY_SF_locate_all_lbc_cases, _load_groups, _bc_groups, _lbc_members,
 *   ZY_SF_ask_lbc_name: as above, over that simulation.
 * - ZY_SF_suppress_lbc_group: suppresses (non-zero) or restores a solution
 *   or step: stored with the part and undone with it; the solver deck
 *   leaves a suppressed one's own loads and constraints out.
 * - ZY_SF_remove_from_lbc_case: takes the members from that case.
 * - ZY_SF_ask_lbc_case: the first step holding the object, else the first
 *   solution; 1765051 (and 0) when none.
 * - ZY_SF_locate_named_lbc_case: 1765051 when no case has the name.
 * - ZY_SF_create_load_case: a step of the active solution (its first step
 *   type that takes loads); 1765011 when nothing was made.
 * - ZY_SF_locate_anl_lang: no initialisation check; the language of that
 *   full name as an object, 0 when none. */
/* Puts the members (loads or constraints of the simulation) into the
 * case's groups; one that is none gives 1765052 with nothing put. */
int ZY_SF_copy_lbc_to_case(zy_tag_t lbc_case, int count, zy_tag_t *members);
/* The same, but 0 (nothing done) when no FEM part is loaded. */
int ZY_SF_add_to_lbc_case(int count, zy_tag_t *members, zy_tag_t lbc_case);
/* Registers the finite-element message table and the module's callbacks;
 * no initialisation check. */
int ZY_SF__init_module(void);
#ifdef ZY_SF_EARLIEST_LEVEL
/* The analysis languages of the solver folders as objects (*languages may
 * be NULL; else the caller's, ZY_free).  No initialisation check. */
int ZY_SF_ask_anl_langs(zy_tag_t **languages, int *count);
/* Makes the language of that full name (blanks at either end taken off)
 * the current language of the FEM part: 1765069 when no registered
 * language has it, and for a NULL name or one longer than 128 characters
 * (nothing loaded or set).  No initialisation check. */
int ZY_SF_set_cur_anl_lang(const char *name);
/* A step `name` of the active solution when the current language is
 * "ABAQUS" (else 1765120), its first step type that takes loads, with the
 * step properties "Increments" and "Nlgeom" set from the two integers.
 * 1765112 when the solution has a step of that name; 1765111 for another
 * refusal (no active solution, a NULL name, characters other than
 * letters, digits, blank, '_' and '-', or more than 200 bytes). */
int ZY_SF_abaqus_create_step(const char *name, int increments, int nlgeom, zy_tag_t *step);
#endif

/* --- Loads and boundary conditions by old type code (retiring) --------------
 * Load types: 1 force ("NormalForce" for direction kind 3, else
 * "ComponentForce"), 2 and 5 pressure, 4 acceleration, 6 moment, 7 edge
 * force (on `face`), 8 heat flux, 9 temperature, 10 rotation, 11 torque,
 * 12 bearing; 3 and others have none (1765137, nothing made).  Boundary-
 * condition types: 1, 2, 3 displacement (six values), 4 fixed temperature,
 * 5 free convection (temperature, coefficient); others 1765138.  Coordinate
 * kinds of a component force: 1 cylindrical (Fr, Ft, Fz), 2 spherical (Fr,
 * Ft, Fp), any other Cartesian (Fx, Fy, Fz).  The target is CAE geometry of
 * the simulation's FEM part or the design face or edge it stands for.
 * A creation that fails after its object exists takes the object back: the
 * code is then 1765137 (1765138) and the tag 0. */
int ZY_SF_create_load_kz(int type, zy_tag_t target, zy_tag_t face, int reserved, int direction_kind,
                         const double values[3], zy_tag_t *load);
int ZY_SF_create_bc_kz(int type, zy_tag_t target, int reserved1, int reserved2, int reserved3, const double values[6],
                       zy_tag_t *bc);
/* Distribution flag 0 keeps distribution type 4, any other 3 (asked back
 * as 0 and 1); the direction is a direction object. */
int ZY_SF_create_bearing_load_kz(zy_tag_t target, double total_force, int distribution_flag, double region_angle,
                                 zy_tag_t direction, zy_tag_t *load);
/* Target kinds: edge 2, face 3, body 5, curve 6, other 4 (loads); edge 2,
 * face 3, curve 4, other -1 (boundary conditions).  *coordinate_kind is 3;
 * *flag is 1 when a solution or step holds the object.  *values (may be
 * NULL when *value_count is 0) is the caller's.  580014 for a tag of the
 * other family. */
int ZY_SF_ask_load(zy_tag_t load, int *type, int *target_kind, int *coordinate_kind, int *direction_kind,
                   unsigned char *flag, int *value_count, double **values);
int ZY_SF_ask_bc(zy_tag_t bc, int *type, int *target_kind, int *reserved, unsigned char *flag, int *value_count,
                 double **values);
int ZY_SF_ask_bearing_load_kz(zy_tag_t load, zy_tag_t *target, zy_tag_t *direction, double *total_force,
                              double *region_angle, int *distribution_flag);
/* Writes the values under the Cartesian names (a load) or all names (a
 * boundary condition). */
int ZY_SF_edit_load(zy_tag_t load, const double values[3]);
int ZY_SF_edit_bc(zy_tag_t bc, const double values[6]);
/* The loads (boundary conditions) of a type on a geometry object. */
int ZY_SF_locate_loads(zy_tag_t geometry, int type, int *count, zy_tag_t **loads);
int ZY_SF_locate_bcs(zy_tag_t geometry, int type, int *count, zy_tag_t **bcs);
/* The geometry a load (boundary condition) stands on. */
int ZY_SF_locate_load_geom(zy_tag_t load, int *count, zy_tag_t **geometry);
int ZY_SF_locate_bc_geom(zy_tag_t bc, int *count, zy_tag_t **geometry);

/* --- The earliest level's loads and boundary conditions --------------------
 * At the earliest level ZY_SF_ask_load, _ask_bc, _edit_load, _edit_bc,
 * _locate_loads, _locate_bcs, _locate_load_geom and _locate_bc_geom are
 * the exports above (edit: every value, the host's "-1"), without the
 * retiring report and without a work-part check; loads and boundary
 * conditions are made by the same types and factory as the _kz exports
 * (no work-part check either: no simulation, nothing made, 1765137 or
 * 1765138). */
/* The coordinate kind chooses the values' names, the direction kind the
 * load (type 1 with direction kind 3: "NormalForce"). */
int ZY_SF_create_load(int type, zy_tag_t target, zy_tag_t face, int reserved, int coordinate_kind,
                      int direction_kind, const double *values, zy_tag_t *load);
int ZY_SF_create_bc(int type, zy_tag_t target, int reserved1, int reserved2, int reserved3, int reserved4,
                    const double values[6], zy_tag_t *bc);
int ZY_SF_create_bearing_load(zy_tag_t target, int reserved, double total_force, int distribution_flag,
                              double region_angle, zy_tag_t direction, zy_tag_t *load);
/* *reserved is 0. */
int ZY_SF_ask_bearing_load(zy_tag_t load, zy_tag_t *target, zy_tag_t *direction, double *total_force,
                           double *region_angle, int *distribution_flag, int *reserved);
/* Retiring forms of ZY_SF_locate_loads and ZY_SF_locate_bcs: the array
 * alone (the caller's, ZY_free; NULL for none).  ZY_SF_locate_bc has no
 * handler of its own: it calls ZY_SF_locate_bcs. */
int ZY_SF_locate_load(zy_tag_t geometry, int type, zy_tag_t **loads);
int ZY_SF_locate_bc(zy_tag_t geometry, int type, zy_tag_t **bcs);

/* --- The earliest level's old meshing calls ----------------------------------
 * The old interface's ANSYS mesh parameters: the fields the meshing calls
 * read, in their places; the reserved ones are the caller's and not read. */
typedef struct ZY_SF_ansys_mesh_parms_s {
    int reserved1[3];
    int tet_element_type; /* the tetrahedral record's element type */
    int reserved2[2];
    double element_size;  /* <= 1e-10: the automatic size */
    double reserved3[9];
    double real_parm_1;   /* the surface record's real_parm_1 */
    double real_parm_3;   /* its real_parm_3; the tetrahedral record's real_parm_1 */
    double real_parm_2;   /* the surface record's real_parm_2 */
    int int_parm_1;
    int reserved4;
    int midnode;          /* 1: midside nodes (midnode_option 2), any other 0 */
    int reserved5;
    int int_parm_3;
    int reserved6[4];
    int int_parm_2;
} ZY_SF_ansys_mesh_parms_t;
/* The VKI toolkit's parameters: the third, fourth and ninth words. */
typedef struct ZY_SF_vki_mesh_parms_s {
    int reserved1[2];
    int element_order; /* 0 four-node, another value ten-node tetrahedra */
    int sizing;        /* kept with the mesh */
    int reserved2[4];
    int quality;       /* kept with the mesh */
} ZY_SF_vki_mesh_parms_t;
/* A surface mesh through ZY_SF_create_trx_2d_mesh from the old record
 * (retiring).  Without a record: Quad4 at the automatic size with midside
 * nodes (the name is not read); with one, the element type from the name
 * ("Tri3", "Tri6", "Quad4", "Quad8" exactly, any other Quad4). */
int ZY_SF_create_2d_ansys_mesh(const ZY_SF_ansys_mesh_parms_t *record, const char *element_name, int face_count,
                               zy_tag_t *faces, zy_tag_t *mesh);
/* A tetrahedral mesh through ZY_SF_create_trx_tet_mesh (retiring). */
int ZY_SF_create_ansys_tet_mesh(int count, zy_tag_t *objects, const ZY_SF_ansys_mesh_parms_t *record,
                                zy_tag_t *mesh);
/* A tetrahedral mesh of the CAE solid bodies through the same mesher at
 * the automatic size, under an undo mark of its own: 1765054 without a FEM
 * part; count 0 or no objects: nothing, 0; no mesh made 1760003, a mesh
 * not brought up to date 1760002 (both rolled back to the mark, *mesh 0);
 * 1760000 when the roll-back fails. */
int ZY_SF_create_vki_tet_mesh(int count, zy_tag_t *objects, const ZY_SF_vki_mesh_parms_t *record, zy_tag_t *mesh);
/* Retiring stubs of the old interface: 1105019 (1105000 before
 * initialisation); they read no argument. */
int ZY_SF_ansys_set_err_msg_opt(void);
int ZY_SF_ansys_ask_err_msg_opt(void);
int ZY_SF_set_mesh_param(void);
int ZY_SF_ask_ansys_params(void);
/* The older analysis loader: a retiring no-op (0). */
int ZY_SF_load_ansys_mesh_lib(void);

/* --- The earliest level's combined load cases -------------------------------
 * The current and previous levels keep the three exports as stubs: they
 * return 0 and touch none of their arguments.  A combined load case is a name and ordered pairs of a load case (a
 * solution or step) and its scale factor, stored with the simulation part
 * (the work part's, or the loaded one of a FEM work part).  1765054 without
 * a FEM part.  Arrays and the name handed out are the caller's (ZY_free). */
/* 1765061 (nothing made) for an empty or NULL name, a count below 1, NULL
 * arrays or a case that is no solution or step; 1765062 without a
 * simulation.  A failure after the case is made removes it. */
int ZY_SF_create_combined_load_case(const char *name, int count, const zy_tag_t *groups, const double *factors,
                                    zy_tag_t *load_case);
/* The combined cases of a simulation part (0: the work part's
 * simulation); `cases` may be NULL (nothing allocated); 1765052 for a
 * part that is no simulation part. */
int ZY_SF_ask_combined_load_cases(zy_tag_t part, int *count, zy_tag_t **cases);
/* Its name, pair count and pairs in order; name, groups and factors may
 * be NULL (nothing allocated for them); 1765052 for a tag that is none. */
int ZY_SF_ask_combined_load_case(zy_tag_t load_case, char **name, int *count, zy_tag_t **groups,
                                 double **factors);

/* --- The earliest level's composite faces -----------------------------------
 * A composite face is several faces of one CAE body taken as one face: it
 * answers area, box, edges and neighbours for their union, and the surface
 * mesher meshes its faces together, the edges between them no longer the
 * body's (no edge control, no edge nodes of their own).  Composites are
 * stored with the FEM part and undone. */
typedef struct ZY_SF_auto_composite_parms_s {
    int unused;               /* not read */
    int restart;              /* non-zero: the body's composites are removed first;
                                 0: they are kept and may grow */
    double min_edge;          /* an edge shorter than this joins its two faces (0: none) */
    double sliver_factor;     /* 0 to 1: a face whose sliver measure, 4 pi area /
                                 perimeter squared, is below it joins the neighbour
                                 across its longest edge (0: none) */
    int min_corner_angle;     /* 0 to 90 degrees: a face with a sharper corner joins
                                 the neighbour across the corner's shorter edge */
    int face_deviation_angle; /* 0 to 180 degrees: two faces join only where their
                                 normals differ across the edge by no more */
} ZY_SF_auto_composite_parms_t;
/* Joins the faces of a CAE body (solid or sheet) that the parameters pick
 * into composite faces.  1765052 for NULL_TAG or a tag that is no CAE
 * body, 1765011 for a parameter out of range (min_edge and sliver_factor
 * within 1e-10 of their bounds pass); the message is on the error stack. */
int ZY_SF_perform_auto_compositing(zy_tag_t body, const ZY_SF_auto_composite_parms_t *auto_parameters);
/* option 0: one composite of all the faces, which must be connected; 1: one
 * composite of each connected group of two or more of them.  A composite
 * given gives its faces to the new one.  The composites made are the
 * caller's array (ZY_free; NULL when none).  1765052 for a tag that is no
 * CAE face; 1765011, nothing made, for a count below 1, NULL arrays,
 * another option, faces of several bodies, a face given twice or one that
 * lies in a composite not given, fewer than two faces or (option 0) faces
 * not connected. */
int ZY_SF_create_composite_faces(int count, const zy_tag_t *faces, int option, int *made_count, zy_tag_t **made);
/* Adds faces (CAE faces or composites of the same body) and takes out
 * faces (the member faces' own tags), in one step: what is left must be
 * two or more connected faces.  1765052 for a composite tag that is none;
 * 1765011, the composite as it was, for anything else refused. */
int ZY_SF_edit_composite_face(zy_tag_t composite, int add_count, const zy_tag_t *add, int remove_count,
                              const zy_tag_t *remove);

/* --- Descriptors and properties by neutral name ------------------------------
 * No trace hooks, no retiring report.  A name nothing has gives tag 0 and
 * 0.  Names handed out are copies, the caller's. */
int ZY_SFL_ask_element_descriptor_by_neutral_name_kz(zy_tag_t language, const char *neutral_name,
                                                     zy_tag_t *descriptor);
int ZY_SFL_ask_load_descriptor_by_neutral_name_kz(zy_tag_t language, const char *neutral_name, zy_tag_t *descriptor);
int ZY_SFL_ask_bc_descriptor_by_neutral_name_kz(zy_tag_t language, const char *neutral_name, zy_tag_t *descriptor);
int ZY_SFL_solution_descriptor_ask_neutral_name_kz(zy_tag_t descriptor, char **neutral_name);
int ZY_SFL_step_descriptor_ask_neutral_name_kz(zy_tag_t descriptor, char **neutral_name);
int ZY_SF_property_ask_neutral_name_kz(zy_tag_t property, char **neutral_name);
int ZY_SF_solution_ask_property_by_neutral_name_kz(zy_tag_t solution, const char *neutral_name, zy_tag_t *property);
int ZY_SF_step_ask_property_by_neutral_name_kz(zy_tag_t step, const char *neutral_name, zy_tag_t *property);

/* --- Fatigue load-variation cases (retiring) ----------------------------------
 * An lv case is a durability solution of the simulation; the lv exports
 * work on the first of them.  An lv is a load variation: a name, a
 * factor, two integers (the pattern type and the number of occurrences)
 * and a load. */
int ZY_SF_create_lv_case(const char *name, zy_tag_t *lv_case);
int ZY_SF_delete_lv_case(zy_tag_t lv_case);
int ZY_SF_edit_lv_case(zy_tag_t lv_case, const char *name);
int ZY_SF_ask_current_lv_case(zy_tag_t *lv_case, char **name);
int ZY_SF_locate_all_members_lv_case(zy_tag_t lv_case, int *count, zy_tag_t **members);
int ZY_SF_delete_all_members_lv_case(zy_tag_t lv_case);
int ZY_SF_create_lv(const char *name, int pattern_type, double factor, int occurrences, zy_tag_t load,
                    zy_tag_t *lv);
int ZY_SF_delete_lv(zy_tag_t lv);
int ZY_SF_ask_lv(zy_tag_t lv, char **name, int *pattern_type, double *factor, int *occurrences, zy_tag_t *load);
/* A NULL name or pointer keeps that field.  Here and in ZY_SF_create_lv a
 * factor that is not finite or negative occurrences give 1765011, nothing
 * made or changed. */
int ZY_SF_edit_lv(zy_tag_t lv, const char *name, int *pattern_type, double *factor, int *occurrences, int option);
/* Adds a load to a durability solution: 1 outside a simulation part.  The
 * current level's library keeps it as a stub that returns 0. */
int ZY_SF_dursol_add_load_kz(zy_tag_t dursol, zy_tag_t load);

/* --- Beam sections by type code ----------------------------------------------
 * No retiring report.  Outside a FEM or simulation work part every export
 * does nothing and returns 0.  Section types (dimension i goes to real i
 * unless said): 0 box (width, height, wall), 1 rod (dimension 0, the
 * diameter, to real 5; dimension 1 to real 2, kept), 2 rectangle (width,
 * height; dimension 2 kept), 3 I (height, flange width, web thickness,
 * flange thickness), 4 channel (height, flange width, web thickness to
 * reals 0 to 2; flange thickness, dimension 3, to real 4), 5 I of unequal
 * flanges (height, top and bottom flange width, web thickness, top and
 * bottom flange thickness), 6 tube (outer, inner diameter), 7 general
 * (eleven dimensions to reals 6 to 16, the properties themselves), 8
 * thin-walled and 9 solid analysis of a planar face (no dimensions).
 * Reals 6 to 16 of the properties: area, second moment about y, about z,
 * product, torsion constant, shear centre from the centroid along y and
 * along z, then reserved (unset).  Unset reals are ZY_SF_SECTION_UNSET. */
#define ZY_SF_SECTION_UNSET (-777777.0)
#ifndef ZY_SF_EARLIEST_LEVEL
#define ZY_SF_SECTION_REALS 17
#define ZY_SF_SECTION_INTEGERS 20
#else
/* The earliest level's record: 12 reals (type 7 takes six dimensions, to
 * reals 6 to 11) and 15 integers (12: the face of a thin-walled analysis,
 * 13 and 14: of a solid one).  The seven exports there answer 1765054
 * without a FEM part, 1765004 for a type outside 0 to 9; the offsets of
 * ZY_SF_create_section go onto the meshes whatever the creation gave (when
 * count > 0); ZY_SF_ask_section_offsets asks a mesh's recipe. */
#define ZY_SF_SECTION_REALS 12
#define ZY_SF_SECTION_INTEGERS 15
#endif
typedef struct ZY_SF_section_properties_s {
    int type;
    double reals[ZY_SF_SECTION_REALS];
    int integers[ZY_SF_SECTION_INTEGERS]; /* 17: the analysed face of type 8;
                                             18, 19: of type 9 (face, kept);
                                             earliest level: 12, 13 and 14 */
} ZY_SF_section_properties_s;
typedef struct ZY_SF_section_src_properties_s {
    double reals[8];
    int integers[8];
} ZY_SF_section_src_properties_s;
/* A section's whole record: its properties, its source properties and the
 * results r0 to r6 of an analysis (r0 the angle of the first principal
 * axis from y, r1 and r2 the principal second moments, r3 and r4 the
 * centroid, r5 and r6 the shear centre, in the face plane's y and z; 0 for
 * a section not analysed). */
typedef struct ZY_SF_section_prop_list_s {
    ZY_SF_section_properties_s properties;
    ZY_SF_section_src_properties_s source;
    double results[7];
    int analysed; /* 1 when the analysis of type 8 or 9 succeeded */
} ZY_SF_section_prop_list_s;
/* The y-offset and z-offset expressions of a section's beam meshes. */
typedef struct ZY_SF_section_offsets_s {
    const char *y;
    const char *z;
} ZY_SF_section_offsets_s;

/* *section 0 creates the section (name and dimensions needed: a NULL name
 * gives 1765022), a section tag updates it (same tag); then the offsets go
 * onto the count meshes (their result is not used; offsets may be NULL
 * only when count is 0).  source NULL: all unset. */
int ZY_SF_create_section(int type, const char *name, const double *dimensions,
                         const ZY_SF_section_offsets_s *offsets, const ZY_SF_section_src_properties_s *source,
                         int count, zy_tag_t *meshes, zy_tag_t *section);
/* New type (its dimensions kept and re-computed) and name. */
int ZY_SF_edit_section(zy_tag_t section, int *type, const char *name);
/* Analyse the planar CAE face whose tag is `face` and store the result in
 * the section of that name (made when the part has none; a NULL name gives
 * 1765022).  Outputs: *area; centroid[3]; shear_centre[3]; *angle (r0);
 * moments[3] (Iy, Iz, Iyz); principal[3]; *torsion; *shear_y (real 11).
 * The double** outputs are the addresses of the caller's arrays of three.
 * 1 when the face cannot be analysed (no planar CAE face). */
int ZY_SF_analyse_solid_section(const char *name, int face, int reserved, zy_tag_t *section, double *area,
                                double **centroid, double **shear_centre, double *angle, double **moments,
                                double **principal, double *torsion, double *shear_y);
int ZY_SF_analyse_thin_section(const char *name, int face, zy_tag_t *section, double *area, double **centroid,
                               double **shear_centre, double *angle, double **moments, double **principal,
                               double *torsion, double *shear_y);
/* The section's record into the caller's list; 1765011 for no section. */
int ZY_SF_ask_section_prop(zy_tag_t section, ZY_SF_section_prop_list_s *list);
/* Sets the offset expressions of each mesh's "section" value in turn,
 * stopping at the first failure (1765004: a mesh without one); 0 for
 * count 0. */
int ZY_SF_apply_offsets(const char *y, const char *z, int count, zy_tag_t *meshes);
/* The values of a beam mesh's offset expressions (0 for none); 1765043
 * for mesh 0. */
int ZY_SF_ask_section_offsets(zy_tag_t mesh, double *y, double *z);

/* --- Solver runs (retiring) -------------------------------------------------
 * Each run checks that the active solution's language is the solver's
 * (ABAQUS: "ABAQUS"; ANSYS: "ANSYS"; NASTRAN: "MSC NASTRAN" or "KZ NASTRAN";
 * thermal and flow: "KZ THERMAL / FLOW"; the host's structural solver:
 * "Structures P.E."; another gives 1765130, no active solution 1765129),
 * writes its parameters into the solution's properties of these names
 * ("Default Temperature", "UpperFreq", "LowerFreq", "NumModes", then
 * "ScratchDir" or "Algorithm"; looked up in the solution's own properties,
 * for ABAQUS next in its solver properties, else set in every step that
 * has them; a name nowhere found is skipped) and solves the active
 * solution: solve option 0 writes the deck and runs the solver, any other
 * value writes the deck only (ZY_SF_solve_active_solution_kz).  A run
 * that fails is rolled back to its undo mark, properties included; the
 * undo button is locked while a run works and left as it was found on
 * every way out.  A NULL scratch directory is the environment variable
 * VRAX_TMP_DIR (unset: an empty text). */

/* The ANSYS algorithms; ZY_SFANS_ALGORITHM_DEFAULT is the host's default
 * (the sparse direct solver). */
typedef enum ZY_SFANS_algorithm_e {
    ZY_SFANS_ALGORITHM_DEFAULT = -1,
    ZY_SFANS_ALGORITHM_SPARSE = 0,
    ZY_SFANS_ALGORITHM_FRONTAL = 1,
    ZY_SFANS_ALGORITHM_PCG = 2,
    ZY_SFANS_ALGORITHM_JCG = 3,
    ZY_SFANS_ALGORITHM_ICCG = 4
} ZY_SFANS_algorithm_t;

typedef struct ZY_SF_ansys_solve_data_s {
    int solve_option;
    int algorithm; /* ZY_SFANS_algorithm_t */
    int num_modes;
    double upper_frequency;
    double lower_frequency;
    double default_temperature;
} ZY_SF_ansys_solve_data_s;

/* Solve option 2 or more gives 1765114 before anything else; the solve's
 * failures 1543204, 1543207 and 1543214 give 1765116, 1765117 and 1765118,
 * any other 1765119.  Not in a FEM or simulation part: 1765054. */
int ZY_SF_analysis_abaqus(const char *scratch_dir, int solve_option, int num_modes, double lower_frequency,
                          double upper_frequency, double default_temperature);
#ifndef ZY_SF_EARLIEST_LEVEL
/* No work-part check; a solve result 2 counts as 0. */
int ZY_SF_analysis_ansys(int reserved, int solve_option, double default_temperature, double upper_frequency,
                         double lower_frequency, int num_modes);
/* The record (NULL: 1105005) also gives the algorithm (written into
 * "Algorithm"); a solve result 2 counts as 0. */
int ZY_SF_format_solve_ansys_analysis(int reserved, const ZY_SF_ansys_solve_data_s *data);
int ZY_SF_analysis_nastran(int reserved, int solve_option, double default_temperature, double upper_frequency,
                           double lower_frequency, int num_modes);
#else
/* The earliest level's runs (ZY_SF_analysis_abaqus and
 * ZY_SF_format_solve_qvfea_analysis keep the argument lists above) write
 * the parameters into the active solution's run properties (the host's
 * solver control definitions) and format and solve it through the host's
 * analysis records: no language check, no retiring report; 1765054 when
 * no FEM part is loaded; 1765129 without an active solution.  The job name
 * is the deck's title, at most 255 bytes (NULL or longer: 1765011, nothing
 * changed); a group name (NULL: none) chooses the step of the active
 * solution (or the solution) of that name: when it holds loads or
 * constraints its subcase alone goes into the deck, else the default (every
 * step).  ABAQUS: 1765114 for solve option 2 or more (before the work-part
 * check), a scratch directory (NULL: VRAX_TMP_DIR) longer than 255 bytes
 * 1765011, one that is no directory 1765113 (no undo mark set), 1765115
 * for a modal solution without a number of modes (after the update), a
 * solve result 1543200 counts as 0.  ANSYS: 2 counts as 0; NASTRAN: 9. */
int ZY_SF_analysis_ansys(const char *job_name, int solve_option, const char *group, double default_temperature,
                         double upper_frequency, double lower_frequency, int num_modes);
int ZY_SF_format_solve_ansys_analysis(const char *job_name, const char *group, const ZY_SF_ansys_solve_data_s *data);
int ZY_SF_analysis_nastran(int reserved, int solve_option, const char *group, double default_temperature,
                           double upper_frequency, double lower_frequency, int num_modes);
#endif
/* Writes no properties. */
int ZY_SF_analysis_thermal_flow(int solve_option);
/* Always writes the deck and solves (solve option 0). */
int ZY_SF_format_solve_qvfea_analysis(const char *scratch_dir, int num_modes, double lower_frequency,
                                      double upper_frequency, double default_temperature);

/* --- Section data of beam meshes --------------------------------------------
 * One record per beam section of a mesh: the section type (0 to 7), the
 * beam's frame at its first node (origin, unit axis to the second node,
 * unit orientation vector of the mesh), the section offsets and the
 * section's dimension expressions.  Records are allocated by the library
 * and released with ZY_SF_free_section_data. */
typedef struct ZY_SF_section_data_s {
    int section_type;
    double origin[3];         /* default 0, 0, 0 */
    double axis[3];           /* default 1, 0, 0 */
    double orientation[3];    /* default 0, 1, 0 */
    unsigned char reserved_flag;  /* always 0 */
    unsigned char y_offset_given; /* 1: the geometry's own "section y offset" */
    unsigned char z_offset_given; /* 1: the geometry's own "section z offset" */
    double reserved;          /* always 0 */
    double y_offset;
    double z_offset;
    zy_tag_t geometry;        /* the geometry asked for */
    zy_tag_t dimensions[10];  /* the section's dimension expressions, at most 10 (0: none) */
} ZY_SF_section_data_s;

/* The section data of `section` on `geometry` (0: none, the default frame)
 * of the beam mesh or recipe `mesh` (0: none).  *data receives a new record
 * once the section's type is known; it stays the caller's also when the
 * call then fails.  1765043 section 0; 1765004 no section type or one
 * outside 0 to 7; 1765006 geometry of a kind that has no frame; 1765007
 * geometry that needs the mesh, without one. */
int ZY_SF_ask_section_data(zy_tag_t section, zy_tag_t geometry, zy_tag_t mesh, ZY_SF_section_data_s **data);
/* The section data of every section of a beam mesh or recipe, one record
 * per geometry that has a section (its own, else the mesh's); a section
 * without offsets of its geometry takes the mesh's.  *data: an array of
 * *count record pointers (NULL for none), released with
 * ZY_SF_free_section_data.  1765043 mesh 0; 1765052 a tag that is no mesh;
 * on a failure nothing is handed out (*count 0, *data NULL). */
int ZY_SF_ask_mesh_sections(zy_tag_t mesh, int *count, ZY_SF_section_data_s ***data);
/* Frees each record and the array (NULL: nothing).  1765054 (nothing
 * freed) when the work part is neither a FEM nor a simulation part. */
int ZY_SF_free_section_data(int count, ZY_SF_section_data_s **data);

/* --- Post-processing of the current result model (retiring) ----------------
 * These work on the post-processor's current model: the one that
 * ZY_SF_POST_initialize_model made current last (zy_sf_post.h).  Blocks
 * made by an initialise function (when the caller's pointer is NULL) are
 * the caller's, released with ZY_free; given a block, it fills that block
 * and allocates nothing.  The meanings of the fields are the host
 * post-processor's (docs/host/post.md, "Display of a model"); fields named
 * reserved are kept as given.  1105000 when the interface is not
 * initialised (not the initialise functions, which need no session). */

/* Clipping by the plane n.p = distance + offset (n the three normal
 * values): while `on`, what lies on the side n points to is kept (the
 * other side with keep_other_side); an element is kept when its centroid
 * is. */
typedef struct ZY_SF_POST_clip_params_s {
    int on;
    int keep_other_side;
    int show_section;
    int cap;
    int reserved5;
    int reserved6;
    double offset;
    int plane_csys;
    double normal_x;
    double normal_y;
    double normal_z;
    double distance;
} ZY_SF_POST_clip_params_s;
/* Deformed display: shown at p + scale_percent/100 times the displacement
 * of the deformation selection (0: true scale). `reserved` is never
 * written; `animation_mode` is stored only when `animate` is set. */
typedef struct ZY_SF_POST_def_disp_params_s {
    int style;
    int scale_mode;
    int scale_percent;
    int frames;
    int reserved;
    int show_undeformed;
    unsigned char animate;
    unsigned char animation_mode;
} ZY_SF_POST_def_disp_params_s;
typedef struct ZY_SF_POST_undef_disp_params_s {
    int show;
    int color;
    int line_font;
    int translucency;
} ZY_SF_POST_undef_disp_params_s;
/* Fringes: `bands` colour bands (below 2: 16; above 64: 64) between the
 * thresholds, first the upper, second the lower.  host_thresholds is read
 * only by the initialise function. */
typedef struct ZY_SF_POST_fringe_params_s {
    int style;
    int bands;
    int spectrum;
    unsigned char whole_model;
    double first_threshold;
    double second_threshold;
    int label_decimals;
    unsigned char show_legend;
    int legend_position;
    unsigned char host_thresholds;
} ZY_SF_POST_fringe_params_s;

int ZY_SF_POST_initialise_clip_params(ZY_SF_POST_clip_params_s **params, int on, int keep_other_side,
                                      int show_section, int cap, int reserved5, int reserved6, double offset,
                                      int plane_csys, double normal_x, double normal_y, double normal_z,
                                      double distance);
/* No current model: 0, nothing done. */
int ZY_SF_POST_set_clipping(const ZY_SF_POST_clip_params_s *params);
/* 1 while the current model clips, else 0; writes nothing. */
int ZY_SF_POST_get_clipping(void);
int ZY_SF_POST_initialise_def_disp_params(ZY_SF_POST_def_disp_params_s **params, int style, int scale_mode,
                                          int scale_percent, int frames, int show_undeformed,
                                          unsigned char animate, unsigned char animation_mode);
int ZY_SF_POST_set_def_disp_params(const ZY_SF_POST_def_disp_params_s *params);
int ZY_SF_POST_get_def_disp_params(ZY_SF_POST_def_disp_params_s *params);
int ZY_SF_POST_initialise_undef_disp_params(ZY_SF_POST_undef_disp_params_s **params, int show, int color,
                                            int line_font, int translucency);
int ZY_SF_POST_set_undef_disp_params(const ZY_SF_POST_undef_disp_params_s *params);
int ZY_SF_POST_get_undef_disp_params(ZY_SF_POST_undef_disp_params_s *params);
/* The thresholds: with whole_model, the selected result's extremes over
 * the whole model; otherwise, when host_thresholds is set or second is not
 * below first, its extremes over what the clipping keeps; otherwise first
 * and second as given. */
int ZY_SF_POST_initialise_fringe_params(ZY_SF_POST_fringe_params_s **params, int style, int bands, int spectrum,
                                        unsigned char whole_model, double first_threshold, double second_threshold,
                                        int label_decimals, unsigned char show_legend, int legend_position,
                                        unsigned char host_thresholds);
int ZY_SF_POST_set_fringe_params(const ZY_SF_POST_fringe_params_s *params);
/* Fills all but host_thresholds. */
int ZY_SF_POST_get_fringe_params(ZY_SF_POST_fringe_params_s *params);

/* Result selection.  A result type is named by its quantity and data type
 * (SFPPR_quantity_t, SFPPR_data_type_t of zy_sf_post.h); its location is
 * looked up in the current model.  The deformation selection names the
 * displacement vectors the deformed display moves the nodes by. */
typedef struct ZY_SF_POST_deformed_result_params_s {
    int load_case;
    int iteration;
    int quantity;
    int data_type;
    int location; /* looked up */
    int reserved6;
    int reserved7;
    double reference;
} ZY_SF_POST_deformed_result_params_s;
typedef struct ZY_SF_POST_result_parms_s {
    int component; /* SFPPR_result_comp_t */
    int coord_sys;
    int load_case;
    int iteration;
    double reference;
    int averaging;
    int quantity;
    int data_type;
    int location; /* looked up */
    int reserved10;
    int reserved11;
    int reserved12; /* 0 */
    int reserved13; /* 0 */
    int reserved14; /* 0 */
    int reserved15; /* 1 */
    int reserved16; /* not set */
    int reserved17; /* 0 */
    int reserved18; /* 0 */
    int reserved19; /* not set */
} ZY_SF_POST_result_parms_s;
/* Identification: kind 11 or 13 elements by id, 12 or 14 the nodes of
 * elements, 15 to 17 nodes; the entities are the ids of `text` (numbers
 * and ranges "a-b", separated by blanks or commas; at most 132 characters
 * are read) when it names any, else `identifier` (below 1: every entity
 * of the selected result).  The block keeps the text pointer, not a copy.
 * `header`: a first line naming the result. */
typedef struct ZY_SF_POST_ident_params_s {
    int kind;
    int identifier;
    const char *text;
    unsigned char header;
} ZY_SF_POST_ident_params_s;

/* Fills the caller's block (NULL: a temporary one) and looks up the
 * location: 0, 1765125 no current model, 1765126 its results cannot be
 * read, 1765127 nor its result types. */
int ZY_SF_POST_initialise_deformed_result_params(ZY_SF_POST_deformed_result_params_s *params, int load_case,
                                                 int iteration, int quantity, int data_type, double reference,
                                                 int reserved6, int reserved7);
/* No current model: 0; a model without results: 1; without displacement
 * vectors: 0, nothing done. */
int ZY_SF_POST_select_deformed_results(const ZY_SF_POST_deformed_result_params_s *params);
int ZY_SF_POST_get_deformed_results(ZY_SF_POST_deformed_result_params_s *params);
/* An iteration the case lacks becomes the case's last; 1 when the
 * iteration has no such result type (location not set). */
int ZY_SF_POST_initialise_result_parms(ZY_SF_POST_result_parms_s **params, int component, int coord_sys,
                                       int load_case, int iteration, double reference, int averaging, int quantity,
                                       int data_type, int reserved10, int reserved11);
/* Selects the block's result in the current model (0 no model, 1 no
 * results). */
int ZY_SF_POST_select_results(const ZY_SF_POST_result_parms_s *params);
int ZY_SF_POST_get_result_params(ZY_SF_POST_result_parms_s *params);
/* The selected result's value of a node (SFPPR_OBJECT_NODE) or element. */
int ZY_SF_POST_get_id_result(int object_type, int id, float *value);
/* The iterations of a case; *iterations is the caller's (ZY_free). */
int ZY_SF_POST_get_result_iters(int load_case, int *count, int **iterations);
/* The tag of a unit of the measure of a result quantity (a unit tag:
 * a transient object of the work part answering its name and measure);
 * 0 for a quantity without a measure, a unit not of that measure, or no
 * work part.  (1105000 when the interface is not initialised.) */
zy_tag_t ZY_SF_POST_get_unit_tag(int quantity, const char *unit_name);
/* The same for a component of the current model's selected result. */
zy_tag_t ZY_SF_POST_get_component_unit_tag(int component, const char *unit_name);
int ZY_SF_POST_initialise_ident_params(ZY_SF_POST_ident_params_s **params, int kind, int identifier,
                                       const char *text, unsigned char header);
/* Lists the identified entities' values of the selected result into the
 * file ("Node 12 3.5" a line); -1 for no results or a kind outside the
 * table. */
int ZY_SF_POST_write_ident_data(const ZY_SF_POST_ident_params_s *params, const char *file_name);
#ifdef ZY_SF_PREVIOUS_LEVEL
/* Looks up the block's location in the current model. */
int ZY_SF_POST_query_loc(ZY_SF_POST_deformed_result_params_s *params);
#endif

/* Display and export of the current model.  Nothing is drawn: a
 * redisplay is a request to the host. */
int ZY_SF_POST_display_results(void);
/* Writes the shown result: format 1 a line per node, 2 per element
 * ("<id> <value>", after a first line "# <type>, <component>, <case>,
 * <iteration>"), 3 VRML97 (as ZY_SF_POST_export_vrml).  0 when the file
 * exists afterwards; the file layer's code when it cannot be written
 * (nothing left behind). */
int ZY_SF_POST_export_display_to_text(const char *file_name, int format);
/* VRML97 of the work part's FEM mesh (its outer faces) at the deformed
 * positions, coloured in the fringe bands between the thresholds, clipped
 * by the clipping plane.  No current model: 0, nothing written; the
 * export's own failures are not reported (0). */
int ZY_SF_POST_export_vrml(const char *file_name);
/* Shows a marker in the current model's post view: 1 without a model, a
 * post view, or a view of it. */
int ZY_SF_marker_display(int marker);
/* Marker options of the current model (field order of the host's record)
 * and the vector components: bits 0 to 3 of component_mask (X, Y, Z,
 * magnitude); the element value goes to its results. */
int ZY_SF_post_mark_setting(int shape, int component_mask, int size, int color, int label, int decimals, int count,
                            double scale, int show_value, int show_id, int arrows, double offset,
                            int element_value);
/* The active solution's imported results file: its "Imported Results
 * File" property (0 and nothing changed when it has none); 1 without an
 * active solution. */
int ZY_SF_set_import_result_filename(const char *file_name);
/* A load case of the current model made of the given cases (their last
 * iterations), each times its factor; the name at most 67 characters
 * (1765061 when longer), no other case's.  The work part must be a
 * simulation part.  *new_load_case is its number. */
int ZY_SF_POST_create_combined_lcase(const char *name, int count, const int *load_cases, const double *factors,
                                     int *new_load_case);
int ZY_SF_POST_delete_combined_lcase(const char *name);

/* Post views (no trace hooks; 1105000 when the interface is not open).
 * A post view shows a solution's results: the file of its "Imported
 * Results File" property, else "<simulation part without .prt>_<solution
 * name>.zyrs" beside the simulation part. */
/* Overlays the named post view (the first of that name): 3 no such post
 * view, 1 already overlaid.  make_selected moves the selection, legend
 * and marker to it. */
int ZY_SF_POST_overlay(const char *post_view_name, unsigned char make_selected, unsigned char only_work);
/* 1 no such post view, 2 not overlaid; overlay mode ends when one
 * overlaid post view is left. */
int ZY_SF_POST_remove_overlay(const char *post_view_name);
int ZY_SF_POST_exit_overlay(void);
#ifdef ZY_SF_PREVIOUS_LEVEL
/* Adds a post view of the active solution: 1540457 when there is none or
 * its results do not exist.  The argument is not read. */
int ZY_SF_POST_add_post_view(int reserved);
int ZY_SF_POST_load_post_view(int post_view);
int ZY_SF_POST_clone_post_view(int post_view);
int ZY_SF_POST_set_post_view_name(int post_view, char **name);
int ZY_SF_POST_delete_post_view(int post_view);
int ZY_SF_POST_set_active_view(int view);
int ZY_SF_POST_add_to_selected_views(int post_view);
int ZY_SF_POST_delete_from_selected_views(int post_view);
int ZY_SF_POST_view_layout(int layout);
/* The current model's target: 1 without a model. */
int ZY_SF_post_set_target(int target);
#endif

ZY_END_C

#endif
