// Test-control surface of the stand-in host: what a real host would set
// (environment, checking level, debug flags, environment variables), the
// host log, fault injection and counters.  Used by tests and benchmarks only.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/feat/freeform_record.h"

// --- Between cases -------------------------------------------------------
// Brings the host, and the interface loaded with it, back to their state at
// load: objects and tags, parts, undo marks and the journal, settings and
// environment overrides, log capture, injected faults, registered error
// tables and trace tokens, the interface's own flags and tables.  Returns
// what was left behind, one line each ("interface open", "part loaded:
// /tmp/a.prt", "undo mark set: Edit", "2 host blocks alive"); empty when
// nothing was.  The block count is compared with the count after the
// previous reset.
std::vector<std::string> HOST_TEST_reset();

// Host log capture: while on, log writes go to a buffer instead of the file.
void HOST_TEST_capture_log(int on);
std::string HOST_TEST_take_log();

// Checking level and debug flags.
void HOST_TEST_set_checking_level(int level);
void HOST_TEST_set_debug_flag(const char* name, int on);
// Tokens registered with RDEBUG_register_token, in order.
std::vector<std::string> HOST_TEST_registered_tokens();

// Run-time environment and session facts.
void HOST_TEST_set_env(int env);
void HOST_TEST_set_access_granted(int on);
void HOST_TEST_set_session_initialising(int on);
void HOST_TEST_set_replaying(int on);
void HOST_TEST_set_qvmanager_active(int on);
void HOST_TEST_set_program_name(const char* name);
// Steps the host's session services were asked to take, in order
// ("preacs", "postacs", "fm1901", ...); cleared by reset.
std::vector<std::string> HOST_TEST_session_events();
int HOST_TEST_acom_word(int index);

// Environment variables as the host's environment service sees them; a null
// value unsets the variable.
void HOST_TEST_setenv(const char* name, const char* value);

// Makes the named host service raise `code` on its next `count` calls
// (count < 0: every call until cleared); code 0 clears it.
void HOST_TEST_fail_service(const char* service, int code, int count = -1);
// The same after the service's next `calls` calls succeeded: to fail one
// allocation of several.
void HOST_TEST_fail_service_after(const char* service, int calls, int code, int count = 1);
void HOST_TEST_clear_faults();

// Allocator: live blocks handed out and not freed.
long HOST_TEST_live_blocks();
// Number of SM_free calls given a block the allocator did not hand out.
long HOST_TEST_foreign_frees();


// Text service: the code set the host takes as the locale's (null: follow
// the process locale); the number of locale copies freed through
// TEXT_free_locale_string; the translation catalogue emptied.
void HOST_TEST_set_locale_codeset(const char* name);
long HOST_TEST_locale_frees();
void HOST_TEST_clear_translations();

// Faceted objects: one of subtype 4 that holds a solid face (0: none; in
// `part` then), and a model's facet slot emptied, as an edit that deletes a
// facet leaves it.
unsigned HOST_TEST_make_faceted_face(unsigned face, unsigned part = 0);
void HOST_TEST_empty_facet_slot(unsigned model, int facet);

// Surface evaluators: how the host's evsrfu_map maps a face's parameters
// (kind 0 as they are, 1 u' = (u - u_offset) / u_scale and likewise v,
// 2 through the legacy routine enpops); reset to 0.
void HOST_TEST_set_surface_map(int kind, double u_offset, double u_scale, double v_offset, double v_scale);

// Entities: a host entity of the given type and subtype in `part` (0: it
// belongs to itself), an object of a class without a type, and deletion.
unsigned HOST_TEST_create_object(int type, int subtype, unsigned part = 0);
unsigned HOST_TEST_create_untyped_object(unsigned part = 0);
int HOST_TEST_delete_object(unsigned tag);  // 1 when the tag names no live object
// What the host knows of an entity beyond its type: its own subtype inquiry,
// the entity that displays it (a reference), whether it is a promotion, and
// the part versions it was created and last modified in.
struct HOST_TEST_object_facts_s {
    int own_subtype;
    unsigned display_entity;
    int promotion;
    int creation_version;
    int modification_version;
};
int HOST_TEST_set_object_facts(unsigned tag, const HOST_TEST_object_facts_s* facts);

// System services: the bundles the session has in use (null or empty: none),
// memory pools beside the host's own (a null name ends the pool walk there;
// `status` is what the pool's statistics inquiry answers, 104 for none),
// occurrences the host classes as non-geometric components.
void HOST_TEST_set_bundles(const std::vector<std::string>& bundles);
void HOST_TEST_add_memory_pool(const char* name, long long in_use, long long reserved, int status = 0);
void HOST_TEST_clear_memory_pools();
void HOST_TEST_set_ngc_occurrence(unsigned tag, int on);
// --- Parts ---------------------------------------------------------------
// A test object (a host class stored in part files like any other) in a
// loaded part, with a name, a few values and a reference to another object
// of the part (0 for none).  Returns its tag; raises for a bad part.
uint32_t HOST_TEST_create_test_object(uint32_t part, const char* name, int count, double value, const char* text,
                                      uint32_t ref);
struct HOST_TEST_object_s {
    std::string name;
    int count;
    double value;
    std::string text;
    uint32_t ref;
    uint32_t part;
    uint64_t persistent_id;
};
// False when the tag names no live test object.
bool HOST_TEST_ask_test_object(uint32_t tag, HOST_TEST_object_s* out);
// Changes a test object as any host change does (noted for undo and for
// the part's modified state and versions); false for no live test object.
bool HOST_TEST_set_test_object_count(uint32_t tag, int count);
// The objects of a part (the part itself and its furniture, such as its
// views and work coordinate system, left out), in creation order.
std::vector<uint32_t> HOST_TEST_part_objects(uint32_t part);
// Makes the next successful part open report these loaded parts as
// components that were not found (the loader lists them in the record) and
// that failed to load, through the registered load-failure routine.
void HOST_TEST_set_component_failures(std::vector<uint32_t> not_found, std::vector<uint32_t> failed);
// Number of drawing upgrades the part layer was asked for.
int HOST_TEST_drawing_upgrades();
// 1 while a load-failure routine is registered with the part layer.
int HOST_TEST_load_fail_routine_registered();
// Names of the undo marks that exist, oldest first.
std::vector<std::string> HOST_TEST_undo_mark_names();
// --- Events, user libraries, listing window, abort --------------------------
// Routines the host's callback service holds for a reason, by the reason's
// name ("PART_save_part", "CONTEXT_change_work_part", ...).
int HOST_TEST_callback_count(const char* reason);
// The listing window's text, the number of prints that made it, and the
// calls the listing service was asked for ("open", "clear", "g512 <line>",
// "g520 9 4", ...).
std::string HOST_TEST_listing_text();
int HOST_TEST_listing_prints();
std::vector<std::string> HOST_TEST_listing_events();
// Whether the host has a display (off: what is printed to the listing
// window is echoed to standard output).
void HOST_TEST_set_display(int on);
// The legacy listing device (0, 4 or 8) and its file, as the legacy
// listing-device routines would set them; the status g510 answers.
void HOST_TEST_set_listing_device(int device, const char* file);
void HOST_TEST_set_listing_open_status(int status);
// The interactive user asks to abort; the lock level holding it off.
void HOST_TEST_request_abort();
int HOST_TEST_abort_lock_level();
// --- Assemblies ----------------------------------------------------------
// A type-63 entity (HOST_TEST_create_object(63, 0, part)) as a component of
// the older assembly model, with its members and its parent (0 for none).
void HOST_TEST_set_legacy_component(uint32_t component, std::vector<uint32_t> members, uint32_t parent);
// The host option that leaves non-geometric components out of the
// navigation answers (on at load).
void HOST_TEST_set_exclude_ngc(int on);
void HOST_TEST_set_partially_loaded(uint32_t part, int on);
// Plants an alignment of the older format in a part (kind 0 align, 1 mate),
// as a part written by an older host holds them, for the mating service's
// search and conversion.
void HOST_TEST_plant_prev16_align(uint32_t part, uint32_t component, uint32_t from_object, uint32_t to_object,
                                  int kind, double offset);
// Writes an instance's transform as given (no rigidity check); false when
// the tag names no instance.
bool HOST_TEST_set_instance_transform(uint32_t instance, const double transform[16]);
bool HOST_TEST_set_instance_ngc(uint32_t instance, int on);
// A field (1 to 16) of the host's assembly load options.
void HOST_TEST_set_assy_option(int field, int value);
// Component-set edit notifications sent so far: (set, starting).
std::vector<std::pair<uint32_t, int>> HOST_TEST_cset_edit_events();
// Open-as notifications sent so far ("pre <file>", "post <file>").
std::vector<std::string> HOST_TEST_open_as_events();
// Assembly structure: an instance set (feature pattern) of placements; a
// general (0) or instance (1) component array; an arrangement of an
// assembly part (the first is its default and active one) and its own
// position of an instance; a view's sequence-view flag; where an old-style
// component's part file is and how it is placed.  0 / false when refused.
uint32_t HOST_TEST_create_instance_set(uint32_t part, const std::vector<std::vector<double>>& placements);
uint32_t HOST_TEST_create_plain_array(uint32_t part, int instance_array);
uint32_t HOST_TEST_create_arrangement(uint32_t part, const char* name);
bool HOST_TEST_set_arrangement_position(uint32_t arrangement, uint32_t instance, const double transform[16]);
bool HOST_TEST_set_sequence_view(uint32_t view, int on);
void HOST_TEST_set_legacy_component_source(uint32_t component, const char* file, const double transform[16]);
// The assembly service's process-wide state back to what it was at load.
void HOST_TEST_reset_assemblies();
// Sequencing: a step's kind as stored (the newer layer's other motions,
// kinds 0, 1 and 4 to 7, or kinds without a public value) and a sequence's
// type.  False when the tag names no step or sequence.
bool HOST_TEST_set_step_kind(uint32_t step, int kind);
bool HOST_TEST_set_sequence_type(uint32_t sequence, int type);

// --- Object services ----------------------------------------------------
// Display attributes written as stored, without the checks of the display
// service (for values out of range); 1 when the tag names no live object.
int HOST_TEST_set_raw_display(unsigned tag, int layer, int color, int width, int font);
int HOST_TEST_set_highlight(unsigned tag, int on);
// Regeneration requests of objects and layer masks the display received.
long HOST_TEST_display_regenerations();
// Window banner refreshes the host was asked for.
int HOST_TEST_banner_updates();
// Attribute facts the interface cannot set: ownership by the system, a
// description based on product data management, access by the object,
// use in annotation (the host then refuses to remove it).  1 when there is
// no such attribute.
int HOST_TEST_set_attribute_flags(unsigned tag, const char* title, int system_owned, int pdm_based, int accessible,
                                  int in_annotation);
// A description without a value, as a template gives one (host types: 1
// integer, 2 real, 3 pair, 4 null, 5 string).
int HOST_TEST_add_attribute_description(unsigned tag, const char* title, int host_type, int array);
// --- Legacy records --------------------------------------------------------
// The last solid-operation status, as the legacy solid routines set it.
void HOST_TEST_set_last_solid_status(int status);
// Makes `object` the modelling object behind the type-70 entity `tag`
// (es7034); 0 removes it.
void HOST_TEST_set_modelling_object(unsigned tag, unsigned object);

// --- Coordinate systems, views, layouts and drawings -----------------------
// Makers for what no export makes yet; each returns the new tag, 0 when the
// host refused (bad name, name in use, no such part, drawing or view).
unsigned HOST_TEST_create_model_view(unsigned part, const char* name, const double rows[9]);
struct HOST_TEST_layout_view_s {
    unsigned view;
    double bounds[4];  // u min, u max, v min, v max in layout units (-32000 to 32000)
};
unsigned HOST_TEST_create_layout(unsigned part, const char* name, const std::vector<HOST_TEST_layout_view_s>& views);
unsigned HOST_TEST_create_drawing(unsigned part, const char* name);
unsigned HOST_TEST_add_member_view(unsigned drawing, const char* name, unsigned like_model_view);
// What the display shows: 0 done, 1 refused.  A drawing of 0 shows the
// layout again.
int HOST_TEST_open_layout(unsigned layout);
int HOST_TEST_open_drawing(unsigned drawing);
int HOST_TEST_set_work_view(unsigned view);
int HOST_TEST_set_expanded(int on);
// Whether the user works inside an expanded drawing member view of the
// displayed part (no export expands member views); 1 with no displayed part.
int HOST_TEST_set_view_expanded(int on);
// Drawings and member views: the drafting calls the display-state changes made, in order
// ("DWG_set_display 1", "DC_enter_draft_env", ...), a member view's scale
// made associative to its drawing's (0 done, 1 no member view), and smart
// points and directions of the work part (0 when the host refused).
std::vector<std::string> HOST_TEST_drafting_calls();
int HOST_TEST_set_view_associative_scale(unsigned view, int on);
unsigned HOST_TEST_create_smart_point(const double xyz[3]);
// Section lines: the redisplay mode and flag of the last display call of
// a line (-1, -1 for none this session); the section faces' areas of a
// section view, one per region.
void HOST_TEST_sx_last_display(unsigned line, int* mode, int* flag);
std::vector<double> HOST_TEST_sx_section_areas(unsigned view);
// Makes a section line a breakout section line (subtype 6) as it stands,
// without a breakout's definition: 0 done, 1 not a section line.
int HOST_TEST_sx_make_breakout(unsigned line);
// The volume a breakout took from its view's bodies at the view's last
// cut (0 for a line no view holds; -1 for a tag that is no breakout).
extern "C" double HOST_TEST_breakout_removed(unsigned line);
// Makes a curve of the view's part a view-dependent curve of a member view
// (what the drafting tools draw in a view; no export makes one yet): 0
// done, 1 not a member view, 2 no curve of its part, or a curve of
// another view.
extern "C" int HOST_TEST_make_view_curve(unsigned view, unsigned curve);
unsigned HOST_TEST_create_smart_direction(const double origin[3], const double vector[3]);
// Makes a component (a part occurrence whose instance is of the view's
// part) an object of a member view only, as drafting adds a component to
// one view: 0 done, 1 not a member view or not such a component.
int HOST_TEST_make_drafting_component(unsigned view, unsigned part_occ);
// A layout's views with their bounds, its work view, its display cache.
std::vector<HOST_TEST_layout_view_s> HOST_TEST_layout_views(unsigned layout);
unsigned HOST_TEST_layout_work_view(unsigned layout);
int HOST_TEST_layout_cached(unsigned layout);
// The display-suppression state (DSS_ask_suppress_display).
void HOST_TEST_set_suppress_display(int state);
// Counters of display work: regenerations per object and in all, view
// graphics erased, refreshes of the work coordinate system and of the
// work-plane emphasis.
long HOST_TEST_regen_count(unsigned object);
long HOST_TEST_regen_total();
long HOST_TEST_view_erases();
long HOST_TEST_wcs_updates();
long HOST_TEST_work_plane_emphasis_updates();
// The display list of a view (host/display/display_list.h): its number of
// items (-1 while the view has none), one item (0, or 1 for no such item;
// `points` and `text` stay valid until the list changes), one line of a
// text item (null for none), whether it is out of date, how often it was
// built; screen repaints from the lists.
struct HOST_TEST_display_item_s {
    int kind;  // 1 polyline, 2 markers, 3 text, 4 polygon, 5 facets
    unsigned object, entity;
    int color, font, width, marker;
    bool highlighted, temporary, filled;
    int n_points;
    const double* points;
    int n_lines;
    const char* text;  // the first line
    int reference;
    double height;
};
int HOST_TEST_display_list_count(unsigned view);
int HOST_TEST_display_list_item(unsigned view, int index, HOST_TEST_display_item_s* out);
const char* HOST_TEST_display_list_line(unsigned view, int index, int line);
int HOST_TEST_display_list_out_of_date(unsigned view);
long HOST_TEST_display_list_builds(unsigned view);
long HOST_TEST_display_repaints();
// Regenerations for a change of the width display.
long HOST_TEST_width_regenerations();
// Name-display change records the display received; the grid context the
// host reports; the de-emphasis colour as the host holds it.
long HOST_TEST_name_display_updates();
void HOST_TEST_set_grid_context(int context);
void HOST_TEST_set_de_emphasis_color(int color);

// --- Materials and textures (host/mattex/mattex.h) ------------------------
// Selects a material in the host's material palette as a user would: one of
// the work part (source 0) or of the material library (source 1), which the
// host brings into the work part first.  The work-part material's tag; 0
// with nothing selected when there is none of that name.
unsigned HOST_TEST_select_palette_material(int source, const char* name);
// Refreshes of the material palette; objects whose material display the
// hardware display was asked to refresh.
long HOST_TEST_material_palette_updates();
long HOST_TEST_material_display_updates();
// The texture record of a texture as the host holds it: texture-space code,
// flags, pattern codes A, B, C (0, or 1 for a tag of no texture).
int HOST_TEST_texture_record(unsigned texture, int* space_code, double* flags, int pattern[3]);
// Sets the pattern codes of a texture (0, or 1 for a tag of no texture).
int HOST_TEST_set_texture_patterns(unsigned texture, int a, int b, int c);

// --- Error handlers (host/error/handler.h) ---------------------------------
struct HOST_TEST_error_handlers_s {
    int live;             // registrations now
    int registered;       // ERROR_set_handler calls since the reset
    int cancelled;        // registrations removed by ERROR_cancel_handler
    int dropped;          // registrations a failure came back through (or left)
    int unknown_cancels;  // ERROR_cancel_handler with no such registration
    int acknowledged;     // ERROR_acknowledge_handled calls
    int last_code;        // ERROR_ask_failure_code()
    int pending;          // 1 while the latest failure is not acknowledged
};
void HOST_TEST_ask_error_handlers(HOST_TEST_error_handlers_s* out);
// --- The model-quality checker ------------------------------------------------
// A host run of the checker over a loaded part (the batch command's run):
// writes the result file and gives 0 and its full name, or a code.
int HOST_TEST_run_checker(unsigned part, const char* config, const char* result, std::string* written);

// Knowledge language: evaluations the rule engine has made since load
// (cached answers do not count; uncached rules count each time), and how
// often the analysis model was told of a change of a knowledge model.
long HOST_TEST_kbl_evaluation_count();
long HOST_TEST_kbl_lx_extern_updates();
// Damages a body as a faulty writer of part files would: its face `face`
// (in the kernel's order) turned the wrong way round, until the next
// update builds the body again.  0, or a host code.
int HOST_TEST_reverse_body_face(unsigned body, int face);
// A sheet body of `part` made of planar quadrilaterals (4 corners, 12
// doubles each) sewn where they share sides, built by no feature (as an
// imported body is); 0 when the corners make no sheet.
unsigned HOST_TEST_create_sheet_body(unsigned part, const std::vector<double>& corners);
// A die operation of `part`: a box from `origin` of `size` (host/die/prttip.h).
unsigned HOST_TEST_create_die_operation(unsigned part, const double origin[3], const double size[3]);
// A die tip in the part of `body` over the die operation, its tip feature
// another die tip (0: itself), with its reals, strings and entries; a flag
// makes it one of the older body kind.  0 when `body` names no object.
struct HOST_TEST_die_tip_entry_s {
    int number;
    double value;
    std::vector<std::string> names;
};
struct HOST_TEST_die_tip_s {
    unsigned body = 0;
    unsigned operation = 0;
    unsigned tip_feature = 0;
    double values[3] = {0, 0, 0};
    std::vector<std::string> strings;
    std::vector<HOST_TEST_die_tip_entry_s> entries;
    bool old_body_kind = false;
};
unsigned HOST_TEST_create_die_tip(const HOST_TEST_die_tip_s& tip);
// A sheet body of one B-surface face in `part`: with 12 values the bilinear
// patch through four corners (u and v start, u end, v end, both ends; equal
// corners collapse a side), with 2 a tube about Z closed in u (radius,
// height).  As a feature: the body of a stored-shape ("BREP") feature, else
// built by no feature.  0 when the data make no sheet.
unsigned HOST_TEST_create_bsurface_sheet(unsigned part, const std::vector<double>& data, bool as_feature);
// A free-form feature of `type` ("SWEEP", "THRU_CURVE_MESH", "THRU_CURVE",
// "SKIN", "RULED", "BPLANE", "THICKEN_SHEET" or "SUBDIV_FACE") in `part`
// holding `record`, building a flat 10 x 10 B-surface sheet as its stored
// shape.  The feature's tag, or 0 for an unknown type.
unsigned HOST_TEST_create_freeform_feature(unsigned part, const char* type, const FREEFORM_record& record);
// An offset surface ("SS") in the work part: a sheet of the face offset
// along its normal by `distance` (an expression text).  The feature's tag,
// or 0 when it cannot be made (nothing left then).
unsigned HOST_TEST_create_offset_surface(unsigned face, const char* distance);

// --- The simulation report (host/sf/report.h) ---------------------------------
// Sets the report settings of a simulation part: the template and the report
// file, leaves beside the part (null or "": none).  0, 1765056 for a tag that
// is no simulation part, 1765011 for a name that is no leaf.
int HOST_TEST_set_report_settings(unsigned part, const char* template_leaf, const char* report_leaf);

// --- Library functions of the knowledge language (host/ldr/user_function.h) ---
// File lookups of user libraries made since load (a name found in the
// library path cache makes none), and functions run, since the reset.  (The
// interface's path cache itself lives for the process.)
long HOST_TEST_user_library_lookups();
long HOST_TEST_user_function_calls();
// The host state the latest library function ran in.
struct HOST_TEST_user_function_call_s {
    int exit_type;  // ZYEXIT_ask_user_exit_type
    int env;        // RTENV_ask_env
    int suppress;   // DSS_ask_suppress_display
};
HOST_TEST_user_function_call_s HOST_TEST_last_user_function_call();
// The engine calls library functions through the dialog entry while the
// host's rule dialog is open (host state, reset to closed).
void HOST_TEST_kbl_set_rule_dialog(int open);
// The current rule application (null: none), the prefix of library names
// of classes whose files give no application folder.
void HOST_TEST_kbl_set_rule_app(const char* app);
// Whole-display regenerations (DSS_REGEN_regenerate_display) since the reset.
long HOST_TEST_display_full_regenerations();

// --- Annotations (host/annot/) ------------------------------------------------------
// Makers of annotations, drafting points and drafting settings for what no
// export makes yet; each returns the new tag (0 when the host refused: no
// such part, counts beyond the layer's).
struct HOST_TEST_assoc_s {
    unsigned object = 0;  // faces and edges are held by their persistent names
    unsigned object2 = 0;
    unsigned view = 0;
    int type = 0;      // host association type (6 end point, 7 intersection, 8 arc centre, 10 arc point)
    int modifier = 0;  // host modifier
    double position[2] = {0, 0};
};
// A block of the shape; `records` gives one attached record per entry, its
// data_kind the entry, its colour the entry + 10.
struct HOST_TEST_line_block_s {
    int number = 1;
    int group_key = 0;
    int kind = 0;
    double segment[6] = {};
    std::vector<int> records;
};
struct HOST_TEST_arc_block_s {
    int number = 1;
    int group_key = 0;
    int block_id = 0;
    int kind = 0;
    double center[3] = {};
    double radius = 0;
    double start_angle = 0;
    double end_angle = 0;
    std::vector<int> records;
};
// A newer leader: kind 1 polyline (points), 2 extension line (components of
// six doubles), 3 other.
struct HOST_TEST_leader_s {
    int kind = 1;
    std::vector<double> points;  // three per point
    bool end_segment = false;
    std::vector<double> components;  // six per component
};
struct HOST_TEST_annotation_s {
    int type = 25;
    int subtype = 0;
    double origin[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    unsigned view = 0;
    std::vector<std::string> texts;
    std::vector<int> ints;
    std::vector<double> reals;
    std::vector<HOST_TEST_assoc_s> assocs;
    std::vector<unsigned> associativity_objects;  // word 0 of each newer associativity
    bool new_leaders = false;
    std::vector<HOST_TEST_leader_s> leaders;
    std::vector<HOST_TEST_line_block_s> lines;
    std::vector<HOST_TEST_arc_block_s> arcs;
};
unsigned HOST_TEST_create_annotation(unsigned part, const HOST_TEST_annotation_s& spec);
// A drafting point with its associations, its own record's modifier and its
// point.
unsigned HOST_TEST_create_drafting_point(unsigned part, const std::vector<HOST_TEST_assoc_s>& assocs, int own_modifier,
                                         const double point[3]);
// The drafting settings of a part: the crosshatch file's name and the count
// of materials to read (0 all); 0 done, 1 refused.
int HOST_TEST_set_drafting_settings(unsigned part, const char* hatch_file, int hatch_count);
// A symbol font of the part (annot/symbol_font.h) until symbol-font files
// are read: its name (1 to 15 bytes), stroke words, the stroke count it
// declares, its two integers and its double; 0 when refused.
unsigned HOST_TEST_create_symbol_font(unsigned part, const char* name, const std::vector<unsigned>& words,
                                      int stroke_count, int value0, int value1, double value);
// The materials the last crosshatching creation loaded, in file order, with
// their number of families.
std::vector<std::pair<std::string, int>> HOST_TEST_loaded_hatch_materials();
// The current temporary annotation data: type and subtype.
std::pair<int, int> HOST_TEST_annotation_temp_type();

// --- Design rules ----------------------------------------------------------
// The rule layer's clock (seconds since 1970; 0: the system clock); reset
// to the system clock.
void HOST_TEST_set_rule_clock(long seconds);
// Registers a check function under `name` for rule functions with an empty
// library (a null function removes it); the type is ZY_RULE_check_fn_t.
void HOST_TEST_register_rule_function(const char* name, int (*function)(uint32_t rule, void* data, int* count,
                                                                          uint32_t** violations));

// --- Electrical routing ----------------------------------------------------
// Harnesses, wires and routes of a loaded part, as the host's electrical
// routing makes them; each returns the new object's tag (0 when refused: a
// bad part or an object not of the part).  A wire is added to the wires of
// each of its harnesses.
uint32_t HOST_TEST_create_route_harness(uint32_t part, const std::vector<uint32_t>& components);
uint32_t HOST_TEST_create_route_wire(uint32_t part, const std::vector<uint32_t>& harnesses,
                                     const std::vector<uint32_t>& segments, const std::vector<uint32_t>& stocks);
uint32_t HOST_TEST_create_route_route(uint32_t part, uint32_t source, uint32_t target,
                                      const std::vector<uint32_t>& segments);
// A run of a loaded part with its identifier, type and items (0 when
// refused: a bad part or an item not of the part).
uint32_t HOST_TEST_create_route_run(uint32_t part, const char* run_id, const char* run_type,
                                    const std::vector<uint32_t>& from, const std::vector<uint32_t>& to,
                                    const std::vector<uint32_t>& members);
// --- Visualisation files -----------------------------------------------------
// Writes the visualisation file of a saved part from its solid bodies (those
// not extracted from such a file), with their exact shapes when `exact` is
// nonzero.  0, or the file layer's code (1020004 for a part without a file).
int HOST_TEST_write_lvf(unsigned part, int exact);

// --- Spreadsheets ------------------------------------------------------------
// Writes a zip file of the members given (path inside the archive, bytes),
// deflated: workbooks made by hand, damaged or oversized.  True when written.
bool HOST_TEST_write_zip(const char* path, const std::vector<std::pair<std::string, std::string>>& members);

// --- 3D annotation export ------------------------------------------------------
// How many times the translator's initialisation ran since the last reset.
int HOST_TEST_ann3d_init_count();

// --- Views -------------------------------------------------------------------
// Pans (dx, dy) and zooms (factor about the middle) the display's current
// camera of a displayed view; a member view's break-line boundary (x, y
// pairs in view coordinates, empty for none); a legacy sketch's reference
// to a view.  Each 0 done, 1 refused.
int HOST_TEST_pan_zoom_view(unsigned view, double dx, double dy, double factor);
int HOST_TEST_set_view_boundary(unsigned view, const std::vector<double>& points);
int HOST_TEST_set_sketch_view(unsigned view, int on);
// The display's camera routines that only refresh (gt091, gt092, gt596,
// gt631, dsp473, DSS_VIEW_update_vdc_gsc_mappings, DSS_FIT_count_operations,
// DSS_FIT_update_view_params): how often each ran since the reset; and the
// depth of the work-view bracket (gt091 less gt092: 0 when paired).
long HOST_TEST_display_calls(const char* routine);
int HOST_TEST_display_bracket_depth();

// --- Process aids ------------------------------------------------------------
// A feature set of a loaded part, as the host's weld and datum applications
// make them (include/zy_process_aid.h): its type (one bit), weld type (one
// bit of a WELD set, else 0), parent set, source object and name, link
// objects, datum objects (outputs 1 and 2, roles with their objects) and
// section curves.  The new set's tag, 0 when refused.
struct HOST_TEST_process_aid_s {
    int type = 0;
    int weld_type = 0;
    uint32_t parent = 0;
    uint32_t source = 0;
    std::string name;
    std::vector<uint32_t> links;
    std::vector<uint32_t> objects1, objects2;
    std::vector<int> roles;
    std::vector<uint32_t> role_objects;
    std::vector<uint32_t> sections;
};
uint32_t HOST_TEST_create_process_aid(uint32_t part, const HOST_TEST_process_aid_s& spec);

// --- Weld features --------------------------------------------------------------
// A weld in the work part, as the host's weld application makes them
// (include/zy_weld.h): its kind (the modelling type name: "SPOT_WELD",
// "SEAM_WELD", "FILLET_WELD" and the others of host/weld/weld_feature.h),
// set type (one of the 25 bits), feature type (0 to 66), feature-set type
// name ("" none), frozen mark, guides (curves or edges; none for a fillet
// weld), the joined faces of each side, and its sizes as expression texts
// (spot: diameter and spacing; seam: diameter; fillet: leg).  The new
// weld's tag, 0 when refused (nothing made).
struct HOST_TEST_weld_s {
    std::string kind;
    int set_type = 0;
    int feature_type = 0;
    std::string set_type_name;
    bool frozen = false;
    std::vector<uint32_t> guides;
    std::vector<uint32_t> faces1, faces2;
    std::string size;
    std::string spacing;
};
uint32_t HOST_TEST_create_weld(const HOST_TEST_weld_s& spec);

// --- Sketches -------------------------------------------------------------------
// A legacy sketch (as older part files bring them: no feature) named
// `name` in `part`, its frame at `origin` with axes X and Y (unit,
// perpendicular); 0 refused.
unsigned HOST_TEST_create_legacy_sketch(unsigned part, const char* name, const double origin[3], const double x[3],
                                        const double y[3]);
// The display device's capabilities: hardware shading, hidden-surface
// removal (0 unable) and fog (0 none, 1 full, other values fixed fog).
// All able after a reset.
void HOST_TEST_set_display_device(int shading, int hidden_surface, int fog);
// The display device's texture mapping (0 unable; able after a reset).
void HOST_TEST_set_display_texture_mapping(int on);
// Gives the display device a window (on 1) or takes it away (0; none after
// a reset).  What the display draws into it as a metafile: its bytes (null
// without a window; valid until the next drawing or reset), their number
// and how often it was drawn.
void HOST_TEST_set_display_window(int on);
const unsigned char* HOST_TEST_display_window_metafile(size_t* size, long* drawn);
// Refreshes of the surface analysis display since the reset: 0 the
// regenerations of analysis faces, 1 attribute updates, 2 mapping updates.
long HOST_TEST_srfanl_refreshes(int which);
// Makes a light of the view's part (any name of up to 133 characters) and
// links it to the view; its tag, 0 when refused.
unsigned HOST_TEST_add_view_light(unsigned view, const char* name, int type);
// A light of the light database by name: its type, 0 found, 1 not.
struct HOST_TEST_light_db_s {
    int type;
    double color[3];
    double intensity, intensity2;
    int factor, factor_mode;
    double angles[2];
    double spread;
    int flags;
    int map[2];
    double sample;
};
int HOST_TEST_light_db_entry(const char* name, HOST_TEST_light_db_s* out);
// --- The routing Tcl translator ---------------------------------------------
// Whether the master interpreter has the global variable (scripts from data
// never run there), and whether `interp` is the safe child.
bool HOST_TEST_route_tcl_master_has_var(const char* name);
bool HOST_TEST_route_tcl_is_child(const void* interp);
// Sets a port's clock angle (degrees); false for a tag that is no port.
bool HOST_TEST_set_port_clock(uint32_t port, double degrees);

// --- Parameter records ----------------------------------------------------------
// A feature of a kind this host does not create yet (TORUS, PRISM, CHAMFER,
// HOLLOW, OFFSET, TAPER, HOLE_PACKAGE, THREAD, SEW, POINT_SET, UDF,
// LINEAR_ISET, CIRCULAR_ISET, or any type) as a suppressed record after the
// part's latest feature (inactive in the update), with its size
// expressions (texts as the creations take them; "" a placeholder "0" for
// a slot of form 'N' or 'c') and a parameter record of its own: `cls`
// (null: the kind's class), slot forms ('E' an expression, 'C' a
// constraint holding it, 'c' an empty constraint, 'N' nothing), a hole
// package's hole record class, the feature record's kind number.  Its tag,
// 0 refused.
struct HOST_TEST_parms_feature_s {
    const char* type = nullptr;
    std::vector<std::string> sizes;
    const char* cls = nullptr;
    const char* forms = nullptr;
    const char* hole_cls = nullptr;
    int kind_number = 0;
};
uint32_t HOST_TEST_create_parms_feature(uint32_t part, const HOST_TEST_parms_feature_s& spec);
// Registers a parameter-record class under a registered one (records of
// other hosts' subclasses); false when the parent is unknown.
bool HOST_TEST_register_parms_class(const char* name, const char* parent);
// --- Instance sets -------------------------------------------------------------
// A linear instance set of `master` (a built feature with a sign, not an
// instance): the four texts are the number along X, the offset along X, the
// number along Y and the offset along Y.  0 and the set's tag, or the code.
int HOST_TEST_create_linear_iset(unsigned master, const double xdir[3], const double ydir[3], const char* nx,
                                 const char* dx, const char* ny, const char* dy, unsigned* set);
// A circular one: `number` positions turned by `angle` degrees about the
// axis through `point`; `radius` is kept as the set's first size.
int HOST_TEST_create_circular_iset(unsigned master, const double point[3], const double axis[3], const char* radius,
                                   const char* number, const char* angle, unsigned* set);
// Marks an instance set deleted (its instances stay); false for another tag.
bool HOST_TEST_set_iset_deleted(unsigned set, bool deleted);
// Gives an instance set the layout sets were stored with before their
// masters built: its masters suppressed, its leading members building in
// their places (as a part of that layout opens); false for another tag.
bool HOST_TEST_set_iset_stored_layout(unsigned set);
// The boolean type the host reports for a feature from now on (< 0: its
// sign again); false for a tag that is no feature.
bool HOST_TEST_set_feature_boolean_type(unsigned feature, int value);
// A record of a feature kind this host has no creation for (see
// host/feat/feat_records.h for the layout by type), suppressed; `sizes`
// become its expressions.  Its tag, 0 when refused.
struct HOST_TEST_record_s {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> texts;
    std::vector<std::vector<unsigned>> tags;
    std::vector<std::string> sizes;
};
unsigned HOST_TEST_create_feature_record(unsigned part, const char* type, const HOST_TEST_record_s& r);
// The linear instance set maker for C programs (the demo): as
// HOST_TEST_create_linear_iset.
extern "C" int HOST_TEST_create_linear_iset_c(unsigned master, const double xdir[3], const double ydir[3],
                                              const char* nx, const char* dx, const char* ny, const char* dy,
                                              unsigned* set);
// --- Positioning dimensions (host/feat/position.h) --------------------------
// One association of a dimension: a face or edge object and its side (0 the
// target, 1 the tool).
struct HOST_TEST_association {
    uint32_t object;
    int side;
};
// Adds a positioning dimension of `kind` (1 perpendicular, 2 parallel, 3
// horizontal, 4 vertical, 5 angle, 6 parallel edge) to a form feature, with
// its expression text and associations in order; the next update places the
// feature by it.  0 and the constraint, or a host code with nothing changed.
int HOST_TEST_add_positioning_dimension(uint32_t feature, int kind, const char* expression,
                                        const std::vector<HOST_TEST_association>& associations,
                                        uint32_t* constraint);
// A constraint of the feature whose parameter object is `parms` (any object;
// 0 none), for the parameters the host cannot name.  0 for no feature.
uint32_t HOST_TEST_add_bare_constraint(uint32_t feature, uint32_t parms);
// The same for C programs that stand in for the host's interactive
// positioning (the demo): a perpendicular distance of the expression text
// from the target edge.  0 and the constraint, or a host code.
extern "C" int HOST_TEST_add_perpendicular_distance(uint32_t feature, const char* expression, uint32_t target_edge,
                                                    uint32_t* constraint);
// --- Laws -----------------------------------------------------------------------
// The value of a law handle at t: 0, or the code of a failure (a pointer
// that is no live law: 671129).
int HOST_TEST_evaluate_law(const void* law, double t, double* value);
// The number of live laws.
long HOST_TEST_live_laws();
// The surface area of a body's kernel body; -1 for a tag that is no body
// with one.
double HOST_TEST_body_area(uint32_t body);

// Older sheet metal: a formable feature of a kind whose family has no
// exports yet (10 bridges; any other kind is refused), built as a
// bend along `line` on `face` by `angle` degrees with inner radius
// `radius`, its bend allowance formula and forming factor; its tag, or 0
// when it cannot be made (nothing made then).
unsigned HOST_TEST_make_formable_feature(int kind, unsigned face, unsigned line, double angle, double radius,
                                         const char* formula, double factor);
// Whether the part's sheet-metal default is a bend allowance table.
void HOST_TEST_set_use_bend_table(unsigned part, int on);
// Flat patterns the older sheet-metal application has built or rebuilt
// since the host was reset.
int HOST_TEST_flat_pattern_updates();
// Calls of the application's update of all flat patterns since reset.
int HOST_TEST_flat_update_all_calls();

// Tabular notes: the content and format locks of a note (host state that
// no export sets).
void HOST_TEST_set_tabnot_locks(unsigned note, int content, int format);

// --- Tolerancing (host/tol/) ----------------------------------------------------
// A tolerance feature of the faces' part, of the feature type given, on
// `count` faces (reference identifiers 0, or `ref_ids`), with a description;
// its tag, or 0 when the layer refused it (nothing made; the code in
// `*code` when given).
unsigned HOST_TEST_tol_create_feature(int feature_type, int count, const unsigned* faces, const int* ref_ids,
                                      const char* description, int* code);
// Other objects of the layer in the work part: 1 a datum reference frame,
// 2 a datum (of `kind`), 3 a datum identifier instance of `feature` with
// the host association type `kind`, 4 a feature control frame; 0 when it
// cannot be made.
unsigned HOST_TEST_tol_create_object(int what, unsigned feature, int kind);
// The process-wide settings the exports do not set yet: the region, the
// edge selection, load for update and unrestricted transfer; and all of
// them as they stand.
void HOST_TEST_tol_set_settings(int region, int edge_selection, int load_for_update, int unrestricted_transfer);
void HOST_TEST_tol_ask_settings(int* standard, int* show_feature_information, int* index_display, int* region,
                                int* edge_selection, int* load_for_update, int* unrestricted_transfer);
// The size a feature holds (last measured) and the rows of its tables.
double HOST_TEST_tol_feature_size(unsigned feature);
int HOST_TEST_tol_is_retained(unsigned feature);
// The annotation an instance owns (its dimension, its table's note).
unsigned HOST_TEST_tol_instance_annotation(unsigned instance);
// Links two tolerance features (each names the other; undone and kept with
// the part); 0, or the layer's code.
int HOST_TEST_tol_link_features(unsigned a, unsigned b);
// The region settings: thickness, crosshatch on (1) or off, its angle and distance.
void HOST_TEST_tol_ask_region_settings(double* thickness, int* xhatch, double* angle, double* distance);
