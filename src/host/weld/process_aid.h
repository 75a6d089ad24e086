// The process-aid side of the weld layer: feature sets (datums with their
// sections, weld features, locators, fixture elements), the process-aid
// manager and the helpers that classify sets and inspect their geometry.
//
// A feature set is a feature of its part whose kind is the set's type name
// ("CIRCULAR_DLF", "WELD", ...; 27 kinds, one per type bit, registered
// here).  It builds nothing; its kind data holds the type, the weld type,
// the parent and child sets, the source object and name, the link objects,
// the datum objects (four outputs), the section curves and the DCS
// identifier (101 and up within its part).  Faces, edges and bodies are
// held by their persistent references (a split face answers its first
// piece, a gone one drops out), other objects by persistent id, so a set is
// saved, opened and undone with its part.  Sets are made by the host's
// applications (here the testing surface), never through the interface.
//
// Every function returns 0 or a code; tags that name nothing or an object
// of another class raise the object model's errors.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int PROCESS_AID_ERR_not_a_set = 2420001;       // the object is no feature set
constexpr int PROCESS_AID_ERR_bad_type = 2420002;        // not a type (or mask) of feature sets
constexpr int PROCESS_AID_ERR_unknown_name = 2420003;    // no type of that name
constexpr int PROCESS_AID_ERR_not_running = 2420004;     // the manager is not running
constexpr int PROCESS_AID_ERR_running = 2420005;         // the manager runs already
constexpr int PROCESS_AID_ERR_bad_count = 2420006;       // a negative count
constexpr int PROCESS_AID_ERR_no_set = 2420007;          // no collected set is or holds the object
constexpr int PROCESS_AID_ERR_bad_index = 2420008;       // a string index outside the array
constexpr int PROCESS_AID_ERR_unknown_dcs = 2420009;     // no collected set has the identifier

constexpr int PROCESS_AID_all_types = 0x7ffffff;
constexpr int PROCESS_AID_all_weld_types = 63;
constexpr int PROCESS_AID_type_weld = 0x800;
constexpr int PROCESS_AID_first_dcs_id = 101;

// What a feature set holds, as the host's applications give it.
struct PROCESS_AID_set_s {
    int type = 0;        // one type bit
    int weld_type = 0;   // one weld type bit for a WELD set, else 0
    tag_t parent = 0;    // a feature set of the same part, or 0
    tag_t source = 0;
    std::string name;
    std::vector<tag_t> links;
    std::vector<tag_t> datum_objects[2];  // outputs 1 and 2
    std::vector<int> roles;               // output 3
    std::vector<tag_t> role_objects;      // output 4, one per role
    std::vector<tag_t> sections;
};

// Makes a feature set in `part` (after its current feature); 0 or a code
// (PROCESS_AID_ERR_bad_type for a type or weld type that is not one bit of
// its range, PROCESS_AID_ERR_not_a_set for a parent that is no set of the
// part; the object model's code for an object of another part).
int PROCESS_AID_create_set(tag_t part, const PROCESS_AID_set_s& spec, tag_t* set);

// --- Classification -------------------------------------------------------------

// True for a feature set.
bool PROCESS_AID_is_set(tag_t object);
int PROCESS_AID__ask_feat_type_of_set(tag_t set, int* type);
int PROCESS_AID__ask_weld_feat_type_of_set(tag_t set, int* weld_type);
int PROCESS_AID__ask_feat_type_num_of_set(tag_t set, int* number, bool* is_weld);
int PROCESS_AID__ask_feat_set_type(const char* name, int* type);
int PROCESS_AID__ask_weld_feat_set_type(const char* name, int* weld_type);
int PROCESS_AID__ask_feat_set_string(int type, std::string* name);
bool PROCESS_AID__is_feat_mlf_dlf_type(tag_t feature);
// The set that is `object` or holds it among its link, datum, role and
// section objects (the first of the part's sets, in history order); 0 when
// none.  `weld`: WELD sets only; else the others only.
tag_t PROCESS_AID_ask_set_of_object(tag_t object, bool weld);

// --- Queries --------------------------------------------------------------------

int PROCESS_AID_ask_link_objects(tag_t set, std::vector<tag_t>* links);
int PROCESS_AID_ask_source_object(tag_t set, bool source_name, tag_t* source, std::string* name);
int PROCESS_AID_ask_datums_in_part(tag_t part, int types, std::vector<tag_t>* sets);
int PROCESS_AID_ask_section_of_datum(tag_t set, std::vector<tag_t>* sections);
int PROCESS_AID_ask_datum_objects(tag_t set, std::vector<tag_t>* objects1, std::vector<tag_t>* objects2,
                                  std::vector<int>* roles, std::vector<tag_t>* role_objects);
int PROCESS_AID_populate_attr_list(tag_t set, std::vector<std::string>* names);
int PROCESS_AID_ask_parent_feature(tag_t set, tag_t* parent);
int PROCESS_AID_ask_children_features(tag_t set, std::vector<tag_t>* children);
// The bodies of a set's link objects (bodies, and the bodies of faces and
// edges), each once.
std::vector<tag_t> PROCESS_AID_ask_bodies(tag_t set);

// --- The manager ----------------------------------------------------------------
// Process-wide; see include/zy_process_aid.h.  Reset with the host; a case
// that leaves it running is named ("process-aid manager running").

int PROCESS_AID__mgr_initialise(int types, int weld_types);
int PROCESS_AID__mgr_delete();
int PROCESS_AID__mgr_add_info(tag_t object, int types, const std::vector<tag_t>& datum_objects,
                              const std::vector<tag_t>& weld_objects);
int PROCESS_AID__mgr_ask_datum_weld_objs(int types, int weld_types, bool datums, bool welds, std::vector<tag_t>* out);
int PROCESS_AID__mgr_link_point_dir_info(tag_t object, bool deep, std::vector<tag_t>* out);
int PROCESS_AID__mgr_link_relation_info(tag_t object, bool deep, std::vector<tag_t>* out);
int PROCESS_AID__mgr_ask_feat_set_from_obj(tag_t object, tag_t* set);
int PROCESS_AID__mgr_ask_dcs_id(tag_t object, int* id);
int PROCESS_AID__mgr_ask_point_dir_info(int id, std::vector<tag_t>* out);
bool PROCESS_AID__mgr_is_initialised();

// --- Helpers --------------------------------------------------------------------

// With `string` given: its index in `strings` (-1 when absent).  Without:
// the string at `*index` (PROCESS_AID_ERR_bad_index outside the array).
int PROCESS_AID__search_string(const std::vector<std::string>& strings, int* index, const char* string,
                               std::string* found);
// Appends to `list` (each once) what stands in the relation (0 parent,
// 1 children, 2 links, 3 source) to each object's set; objects in no set
// add nothing.  A negative count: PROCESS_AID_ERR_bad_count.
int PROCESS_AID__update_relation_info(std::vector<tag_t>* list, int relation, const tag_t* objects, int count);
int PROCESS_AID__ask_dlf_daxis(tag_t object, tag_t* axis);
// Geometry of a selected object, as include/zy_process_aid.h describes
// ZY_PROCESS_AID_sel_data_u: kind, then up to seven numbers in its order.
struct PROCESS_AID_geometry_s {
    int kind = 0;
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
};
int PROCESS_AID__ask_selected_geometry(tag_t object, tag_t second, PROCESS_AID_geometry_s* out);
int PROCESS_AID__ask_surfdlf_geom_r_feats(bool geometry, tag_t object, std::vector<std::vector<tag_t>>* lists);
int PROCESS_AID__create_list_and_put_objs(const tag_t* objects, int count, std::vector<tag_t>* out);
int PROCESS_AID__check_if_jcrv_is_frm_scrv(tag_t curve, tag_t section_curve, bool* result);
int PROCESS_AID__is_solid_body_edge(tag_t edge, bool* result);
int PROCESS_AID__ask_parent_datum_info(tag_t object, bool root, tag_t second, tag_t* parent, tag_t* parent_source);
int PROCESS_AID__ask_so_parent_face(tag_t object, bool* on_face, tag_t* face);
int PROCESS_AID__ask_all_parts_in_assem(std::vector<tag_t>* parts);
int PROCESS_AID__ask_cpt_parent_curve(tag_t object, bool* on_curve, tag_t* curve);
int PROCESS_AID__is_edge_hole_r_slot_edge(tag_t edge, int option, bool* result);
