// The host's annotation layer: one service for every annotation of a part
// (dimensions, drafting objects and, later, tolerancing objects), the
// drafting points they attach through, the part's drafting settings, the
// temporary data that readies one creation, and the crosshatch definitions.
//
// An annotation (TRX::ANNOT::Annotation) is one object class whatever its
// kind: its entity type (25 drafting object, 26 dimension; later 158, 248,
// 254) and subtype say what it is.  It holds, each field documented below:
// its origin; its matrix object (the plane it lies in); its view; its texts;
// its settings as two parameter arrays (integers, reals) at fixed
// positions; its associations (ANN_ASSOC_object_s, the older links to
// geometry), its associativities (ANNOT_associativity_s, the newer ones);
// its leaders (older ones as counts and types among the parameters, newer
// ones as polyline and extension-line objects); its arrows; and its
// computed shape, line and arc blocks with the records attached to them.
//
// Lasting references.  An association names its object by a reference that
// outlives the session: a saved object by persistent id, a face or edge of
// a body by the topology service's persistent reference (the body's
// persistent id and the entity's name), resolved when it is asked for, so
// that it follows its face or edge across updates and open (found; merged:
// the face it went into; split: its first piece; gone: no object); a
// member view's drafting curve by its view and key (gone when the view's
// projection no longer has a curve of that key).
//
// Every change notes the object first (OM_note_modify): undo rolls it back.
// docs/host/annot.md ("The annotation layer") describes the service.
#pragma once
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

// Entity types of the layer.
constexpr int ANN_drafting_type = 25;  // drafting objects (notes, labels, symbols, crosshatching ...)
constexpr int ANN_dimension_type = 26;
constexpr int ANN_drfpt_type = 37;     // drafting points
constexpr int ANN_margin_type = 29;    // ordinate margins (ordinate_dimension.h)

// Subtypes of drafting objects that the interface tells apart.
constexpr int ANN_subtype_label = 2;
constexpr int ANN_subtype_id_symbol = 3;
constexpr int ANN_subtype_gdt_symbol = 4;
constexpr int ANN_subtype_crosshatch = 6;
constexpr int ANN_subtype_user_symbol = 10;

// Positions in an annotation's integer parameters (the legacy reads du170
// and du171, the label, ID-symbol and GD&T parameter reads and the settings
// share them).  The older leaders: the count at ANN_int_leader_count, their
// types from ANN_int_first_leader_type on.
constexpr int ANN_int_leader_count = 6;       // the seventh integer
constexpr int ANN_int_first_leader_type = 7;  // the eighth and after
constexpr int ANN_int_gdt_leader_type = 5;    // a GD&T symbol's own leader type (1 to 4)
// Positions in the real parameters: the arrowhead length (du170/du171 real 0).
constexpr int ANN_real_arrow_length = 0;

// The most the layer holds of each piece of an annotation (a larger count
// in a file is the store's "corrupt", a maker refuses it).
constexpr int ANN_max_params = 1024;
constexpr int ANN_max_leaders = 256;
constexpr int ANN_max_blocks = 4096;
constexpr int ANN_max_block_records = 64;
constexpr int ANN_max_leader_points = 1024;
constexpr int ANN_max_associations = 1024;
constexpr int ANN_max_texts = 256;
constexpr int ANN_max_embedded_symbols = 512;

// Host association types (what ANN_ASSOC_object_s::type holds).
constexpr int ANN_ASSOC_none = 0;
constexpr int ANN_ASSOC_drawing_position = 1;
constexpr int ANN_ASSOC_end_point = 6;
constexpr int ANN_ASSOC_intersection = 7;
constexpr int ANN_ASSOC_arc_centre = 8;
constexpr int ANN_ASSOC_arc_point = 10;
constexpr int ANN_ASSOC_passed = 11;
// What ANN_ASSOC_init_assoc_object sets.
constexpr int ANN_ASSOC_initial_type = ANN_ASSOC_none;

// Host codes of the layer.
constexpr int ANN_ERR_not_an_annotation = 1175091;  // "The object is not a drafting object."
constexpr int ANN_ERR_hatch_not_found = 1175056;
constexpr int ANN_ERR_hatch_close = 1175057;
constexpr int ANN_ERR_hatch_format = 1175094;
constexpr int ANN_ERR_bad_view = 1175017;

// The host association record: the object, the view it is seen in, the
// host type and modifier (ends: 0 first, 100 last; arc points: a
// percentage), the second object of an intersection, a position on the
// drawing and a third double (0).
struct ANN_ASSOC_object_s {
    tag_t object;
    tag_t view;
    int type;
    int modifier;
    tag_t object2;
    double position[2];
    double position_z;
};
void ANN_ASSOC_init_assoc_object(ANN_ASSOC_object_s* record);

// The newer associativity record: five integer words (word 0 the object)
// and ten doubles.  Their meaning is the host's: word 1 the associativity
// kind, word 2 its modifier, word 3 the view, word 4 the second object;
// reals 0..2 the point it designates, 3..5 a direction, 6 a parameter,
// 7..9 spare.
struct ANNOT_associativity_s {
    int words[5];
    double reals[10];
};
void ANNOT_init_associativity(ANNOT_associativity_s* record);

// A record attached to a block (field for field the public
// ZY_DRF_component_data_s).
struct ANN_component_data_s {
    int data_kind;        // 1 arrowhead at the block's start, 2 at its end, 3 a text box, 0 other
    bool reversed;        // the block runs from its end to its start
    double anchor[3];     // where the record attaches
    double direction[3];  // its direction there
    int color;            // 1 to 216
    int font;
    int width;            // 1 to 3
    bool hidden;
    bool user_modified;
};

// The computed shape.  A line block is one straight segment of line
// `number` (1-based); the blocks of one line that one layout step made
// share a group key.  An arc block is one piece of arc `number`.
struct ANN_line_block {
    int number = 0;
    int group_key = 0;
    int kind = 0;  // the line's role: 1 leader, 2 extension line, 3 dimension line, 4 other
    std::vector<ANN_component_data_s> data;
    double segment[6] = {};  // start x, y, z, end x, y, z
};
struct ANN_arc_block {
    int number = 0;
    int group_key = 0;
    int block_id = 0;  // the piece's place in the annotation's draw order
    int kind = 0;      // 1 dimension arc, 2 extension arc, 4 other
    std::vector<ANN_component_data_s> data;
    double center[3] = {};
    double radius = 0;
    double start_angle = 0;  // radians
    double end_angle = 0;
};

// A lasting reference to an object of the annotation's part: a saved
// object by its tag; a face or edge by name; a member view's drafting curve
// (a transient object, made again as the view recomputes) by its view, in
// `tag`, and its key (body, kind, source, piece), resolved to the curve
// object that the view shows for that key now.
struct ANN_object_ref {
    tag_t tag = 0;           // a saved object, a drafting curve's view (or 0)
    bool by_name = false;    // a face or edge, held by `ref`
    TOPO_reference ref;
    bool by_key = false;     // a drafting curve of the view `tag`, held by `key`
    std::string key;
    uint64_t pid = 0;        // while loading
};
// Whether two references name the same object the same way.
bool ANN_same_ref(const ANN_object_ref& a, const ANN_object_ref& b);

// One association: the record, and lasting references for its objects.
struct ANN_association {
    ANN_ASSOC_object_s data{};
    ANN_object_ref object, object2, view;
};

// A newer leader: a polyline (its points, from the annotation out to the
// arrowhead; its end segment, when it has one, is the stub at the
// annotation: from point 0 to point 1), an extension line (its line
// components, six doubles each), or another kind.
constexpr int ANN_leader_polyline = 1;
constexpr int ANN_leader_extension = 2;
constexpr int ANN_leader_other = 3;
struct ANN_leader {
    int kind = ANN_leader_polyline;
    std::vector<std::array<double, 3>> points;
    bool has_end_segment = false;
    std::vector<std::array<double, 6>> components;
};

// An older arrow record: ints (0 type, 1 sequence, 3 fill: 2 reported as
// 0) and reals (0, 1 origin, 2 angle, 4 included angle, 5 height).
struct ANN_arrow {
    int ints[4] = {};
    double reals[6] = {};
};

// A symbol of a symbol font embedded in a line or arc record of an
// annotation (j2697, symbol_font.h): the record (element 1 a line, 2 an
// arc; its number), the symbol's id, where it lies in the annotation's
// plane and its drawn length and height.
struct ANN_embedded_symbol {
    int element = 1;
    int number = 0;
    int symbol_id = 0;
    double point[3] = {};
    double size[2] = {};
};

// The definition a custom symbol carries (custom_symbol.h): its name (the
// base object's name, or none), the sources it took in (by lasting
// reference: the geometry, the base object, the entries' objects, the
// texts' notes), copies of the geometry as polylines relative to the
// definition's reference point, the text records (texts replaced by
// type), and the instance's placement (angle in degrees, scale) and the
// box positions its first and last leaders leave from.
struct ANN_custom_text {
    ANN_object_ref note;
    int type = 0;  // 0 to 5
    std::string title;
    double values[3] = {};
    std::vector<std::string> strings;
    int current = -1;
    std::string text;
};
struct ANN_custom_symbol {
    std::string name;
    std::vector<ANN_object_ref> objects;
    ANN_object_ref base;
    std::vector<int32_t> entry_words;
    std::vector<ANN_object_ref> entry_objects;
    std::vector<ANN_custom_text> texts;
    std::vector<std::vector<std::array<double, 3>>> polylines;
    double angle = 0.0;
    double scale = 1.0;
    int attach[2] = {0, 0};
};

// How an annotation's origin is associated (origin.h): the host's origin
// type (ANN_ORIGIN_type_*; 0 not associative), the object and view it
// follows, the alignment position, and the offsets of an aligned origin.
struct ANN_origin_assoc {
    int type = 0;
    ANN_object_ref object;
    ANN_object_ref view;
    int position = 0;
    double offset[2] = {0.0, 0.0};
};

struct ANN_settings;  // the drafting settings (below)

// A text block added to an annotation beside its own text
// (ANN_TEXT_create_text_block, text_block.h): its integer settings (the
// text kind, 1 to 44; font, line width, justification, colour), its real
// settings (origin x and y in the annotation's plane, text angle in
// degrees, character size, three zeros, aspect ratio, character gap, line
// spacing) and its lines (UTF-8).  Read after the annotation's own lines.
constexpr int ANN_added_block_ints = 5;
constexpr int ANN_added_block_reals = 10;
struct ANN_added_block {
    int ints[ANN_added_block_ints] = {};
    double reals[ANN_added_block_reals] = {};
    std::vector<std::string> lines;
};

namespace TRX {
namespace ANNOT {

class Annotation : public OM::Object, public CSYS::CarriesMatrix {
    TRX_OM_CLASS(Annotation, OM::Object)
public:
    int EntityType() const override { return type; }
    int EntitySubtype() const override { return subtype; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override { matrix = m; }

    int type = ANN_drafting_type;
    int subtype = 0;
    double origin[3] = {0, 0, 0};
    tag_t matrix = 0;  // the plane (rows X, Y, Z) the annotation lies in
    ANN_object_ref view;  // a model view, a sheet or a member view of the view store
    std::vector<std::string> texts;  // UTF-8, one per text line
    std::vector<int> int_params;
    std::vector<double> real_params;
    std::vector<ANN_association> associations;
    std::vector<ANNOT_associativity_s> associativities;
    std::vector<ANN_object_ref> associativity_objects;  // word 0 of each, as a lasting reference
    bool new_leaders = false;  // leaders are the objects below, not the parameters
    std::vector<ANN_leader> leaders;
    std::vector<ANN_arrow> arrows;
    std::vector<ANN_line_block> lines;
    std::vector<ANN_arc_block> arcs;
    // What the annotation follows (annot_assoc.h): the objects whose change
    // re-measures it, and whether it outlived one of them (kept with its
    // last shape).
    std::vector<ANN_object_ref> dependencies;
    bool retained = false;
    // Symbols of symbol fonts embedded in its line and arc records.
    std::vector<ANN_embedded_symbol> embedded_symbols;
    // Its own drafting settings: null while they are the part's as they are
    // now (as made, and as read from a file); the part's settings before a
    // change of them (ANN_set_settings), so it keeps what it was made with;
    // the first change of one of its settings gives it a copy with the
    // change, which it keeps from then on.  Replaced whole on a change, so
    // undo copies share it.
    std::shared_ptr<const ANN_settings> own_settings;
    // Text blocks added beside its own text (at most ANN_max_texts lines
    // in all), and the object that controls whether it is shown (an
    // expression; the null reference for none): text_block.h.
    std::vector<ANN_added_block> added_blocks;
    ANN_object_ref controlling;
    // A custom symbol's definition and placement (null for any other
    // annotation; replaced whole on a change, so undo copies share it).
    std::shared_ptr<const ANN_custom_symbol> custom;
    // How its origin is associated (type 0: it is not).
    ANN_origin_assoc origin_assoc;
    uint64_t matrix_pid = 0;  // while loading
};

class DraftingPoint : public OM::Object {
    TRX_OM_CLASS(DraftingPoint, OM::Object)
public:
    int EntityType() const override { return ANN_drfpt_type; }
    std::vector<ANN_association> associations;
    ANN_ASSOC_object_s own{};  // its own association record
    double points[2][3] = {};  // a base point and an offset: the point is their sum
};

// The drafting settings of a part (one object, made at the first change).
class DraftingSettings : public OM::Object {
    TRX_OM_CLASS(DraftingSettings, OM::Object)
public:
    std::shared_ptr<const ANN_settings> settings;  // never null once made
};

}  // namespace ANNOT
}  // namespace TRX

// --- Drafting settings -------------------------------------------------------
// One slot layout serves the part's settings and each annotation's own (a
// copy of the part's made with the annotation): 100 integer slots, 70 real
// slots and two texts (the diameter and the radius symbol text, used when
// integer slot 17 or 18 is 3).  The typed preference records of the
// interface are views of these slots (annot_prefs.h holds the checks);
// docs/host/annot.md lists every slot with its default and range.
constexpr int ANN_SET_int_count = 100;
constexpr int ANN_SET_real_count = 70;

// Integer slots.
constexpr int ANN_SLOT_align_position = 0;        // lettering: 1 to 9
constexpr int ANN_SLOT_leader_orientation = 1;    // 1 or 2
constexpr int ANN_SLOT_horizontal_just = 2;       // 1 to 3
constexpr int ANN_SLOT_tolerance_type = 3;        // 1 to 15
constexpr int ANN_SLOT_decimal_places = 4;        // six slots, 0 to 9 each
constexpr int ANN_SLOT_fraction_denom = 10;       // two slots, 1, 2, 4 ... 64
constexpr int ANN_SLOT_text_arrow_placement = 12; // 1 to 4
constexpr int ANN_SLOT_ext_line_display = 13;     // 1 to 4
constexpr int ANN_SLOT_arrow_display = 14;        // 1 to 4
constexpr int ANN_SLOT_dim_extra_flag = 15;       // a logical, not checked
constexpr int ANN_SLOT_dim_orientation = 16;      // 1 to 5
constexpr int ANN_SLOT_diameter_symbol = 17;      // 1 to 4 (3: the first text)
constexpr int ANN_SLOT_radius_symbol = 18;        // 1 to 5 (3: the second text)
constexpr int ANN_SLOT_symbol_placement = 19;     // 1 to 5
constexpr int ANN_SLOT_text_above_leader = 20;    // 0 to 8
constexpr int ANN_SLOT_narrow_display = 21;       // 0 to 4
constexpr int ANN_SLOT_narrow_text_orient = 22;   // 0 or 1
constexpr int ANN_SLOT_dim_arrow_type = 23;       // -1 to 15
constexpr int ANN_SLOT_chamfer_form = 24;         // 1 to 4; then stub 1..4, leader 1..3, symbol 1..3
constexpr int ANN_SLOT_leader_location = 28;      // 1 to 3
constexpr int ANN_SLOT_first_arrow_type = 29;     // -1 to 15
constexpr int ANN_SLOT_id_text_box = 30;          // ID symbols: 0 the box centred on the origin, 1 to 9 aligned
constexpr int ANN_SLOT_inspection_type = 31;      // 0 or 1
constexpr int ANN_SLOT_reference_type = 32;       // 0 or 1
constexpr int ANN_SLOT_trim_dim_line = 33;        // 0 or 1
constexpr int ANN_SLOT_linear_units = 34;         // 1 to 5
constexpr int ANN_SLOT_linear_fraction = 35;      // 1 to 4
constexpr int ANN_SLOT_decimal_point = 36;        // 1 or 2
constexpr int ANN_SLOT_second_arrow_type = 37;    // -1 to 15
constexpr int ANN_SLOT_units_flag_1 = 38;         // a logical, not checked
constexpr int ANN_SLOT_first_arrow_fill = 39;     // 1 or 2
constexpr int ANN_SLOT_tolerance_placement = 40;  // 1 to 3
constexpr int ANN_SLOT_line_triples = 41;         // six colour, font, width triples: 41 T1, 44 T4, 47 T3, 50 T6, 53 T2, 56 T5
constexpr int ANN_SLOT_angular_nominal = 59;      // 1 to 4
constexpr int ANN_SLOT_angular_tolerance = 60;    // 1 to 4
constexpr int ANN_SLOT_angular_zeros = 61;        // 0 to 3 (the interface's 1 to 4 less one)
constexpr int ANN_SLOT_dual_format = 62;          // 1 to 5
constexpr int ANN_SLOT_dual_units = 63;           // 1 to 5
constexpr int ANN_SLOT_dual_fraction = 64;        // 1 to 4
constexpr int ANN_SLOT_units_flag_2 = 65;         // a logical, not checked
constexpr int ANN_SLOT_area_fill_material = 66;   // 1 to 10
constexpr int ANN_SLOT_hatch_color = 67;          // 1 to 216
constexpr int ANN_SLOT_hatch_width = 68;          // 1 to 3
constexpr int ANN_SLOT_symbol_triples = 69;       // six triples in order, 69 to 86
constexpr int ANN_SLOT_text_attributes = 87;      // four colour, font, width triples: dimension, appended, tolerance, general text
constexpr int ANN_SLOT_vertical_note = 99;        // notes: 0 or 1

// Real slots.
constexpr int ANN_RSLOT_dim_text = 0;             // size, character space factor, aspect ratio (line space factor: 10)
constexpr int ANN_RSLOT_id_angle = 3;             // ID symbols: the angle of the shape, degrees
constexpr int ANN_RSLOT_id_margin = 4;            // ID symbols: the border's margin around the text box, >= 0
constexpr int ANN_RSLOT_arrowhead_length = 5;     // > 0
constexpr int ANN_RSLOT_text_to_line = 6;
constexpr int ANN_RSLOT_first_pos_to_ext = 7;
constexpr int ANN_RSLOT_ext_past_arrow = 8;
constexpr int ANN_RSLOT_stub_length = 9;
constexpr int ANN_RSLOT_dim_text_line_space = 10;
constexpr int ANN_RSLOT_gdt_frame_height = 11;    // > 0
constexpr int ANN_RSLOT_lettering_extra = 12;
constexpr int ANN_RSLOT_other_text = 13;          // appended 13-16, tolerance 17-20, general 21-24 (size, csf, aspect, lsf)
constexpr int ANN_RSLOT_extra_value_2 = 25;
constexpr int ANN_RSLOT_second_pos_to_ext = 26;
constexpr int ANN_RSLOT_extra_value_1 = 27;       // the arrowheads' included angle, degrees
constexpr int ANN_RSLOT_dot_diameter = 28;
constexpr int ANN_RSLOT_extra_distance = 29;      // three slots
constexpr int ANN_RSLOT_space_factors = 32;       // dimension-line, appended, tolerance text space factors
constexpr int ANN_RSLOT_dim_values = 35;          // six slots
constexpr int ANN_RSLOT_dim_reals = 41;           // real_1 to real_3
constexpr int ANN_RSLOT_narrow_angle = 44;        // degrees
constexpr int ANN_RSLOT_narrow_value = 45;
constexpr int ANN_RSLOT_chamfer_space = 46;
constexpr int ANN_RSLOT_hatch_distance = 47;      // > 0
constexpr int ANN_RSLOT_hatch_second = 48;        // the hatch angle, degrees
constexpr int ANN_RSLOT_hatch_tolerance = 49;
constexpr int ANN_RSLOT_area_fill_scale = 50;
constexpr int ANN_RSLOT_area_fill_third = 51;
constexpr int ANN_RSLOT_symbol_to_text = 52;
constexpr int ANN_RSLOT_diameter_extra = 53;
constexpr int ANN_RSLOT_id_symbol_size = 54;      // > 0

// The names the layer's readers use.
constexpr int ANN_SET_text_font = ANN_SLOT_text_attributes + 1;  // the dimension text's font
constexpr int ANN_SET_color = ANN_SLOT_text_attributes;          // its colour
constexpr int ANN_SET_width = ANN_SLOT_text_attributes + 2;      // its width
constexpr int ANN_SET_arrow_type = ANN_SLOT_first_arrow_type;
constexpr int ANN_SET_decimal_places = ANN_SLOT_decimal_places;
constexpr int ANN_SET_units = ANN_SLOT_linear_units;
constexpr int ANN_SET_leader_side = ANN_SLOT_leader_location;
constexpr int ANN_SET_char_size = ANN_RSLOT_dim_text;
constexpr int ANN_SET_text_space = ANN_RSLOT_dim_text + 1;
constexpr int ANN_SET_arrow_length = ANN_RSLOT_arrowhead_length;
constexpr int ANN_SET_arrow_angle = ANN_RSLOT_extra_value_1;
constexpr int ANN_SET_hatch_distance = ANN_RSLOT_hatch_distance;
constexpr int ANN_SET_hatch_angle = ANN_RSLOT_hatch_second;

// Fields of the settings outside the slots: the host's own.
struct ANN_hidden_settings {
    // What the units-and-format record always writes with: flags true,
    // true, false; 360, 0, 0; 360.0.
    bool units_flags[3] = {true, true, false};
    int units_ints[3] = {360, 0, 0};
    double units_real = 360.0;
    int stacking[2] = {1, 1};        // stacking of fractions and tolerances, kept by every set
    int ordinate_orientation = 1;    // the ordinate dimensions' copy of the orientation
    double ordinate_real = 0.0;      // and of real_1
    double symbol_extra = 0.0;       // the symbol record's field beyond the public one
};

struct ANN_settings {
    std::vector<int> ints;       // ANN_SET_int_count slots
    std::vector<double> reals;   // ANN_SET_real_count slots
    std::string texts[2];        // the diameter and radius symbol texts, at most 27 bytes
    std::string hatch_file = "xhatch.chx";
    std::string hatch_material = "iron";
    std::string chamfer_symbol;  // the chamfer symbol's name
    int hatch_count = 0;         // materials read from the crosshatch file, 0 all
    // The dimension text settings (host/legacy/text_pack.h, DIM_split_text):
    int dim_text = 1;            // 1 to 4: 3, 4 the own text; 2, 4 the appended lines
    int appended_text = 1;       // 5: the first appended line apart
    ANN_hidden_settings hidden;
};
ANN_settings ANN_default_settings();
// The defaults of a part in its own units: a millimetre part's as above, an
// inch part's with every length in inches (text 0.125, arrowheads 0.125,
// gaps 0.0625, ID symbols 0.375, hatch distance 0.125; the others divided
// by 25.4) and three decimal places.
ANN_settings ANN_default_settings_of_units(int part_units);
// Every length of the settings (text sizes, arrowheads, gaps, extension
// lines, stubs, frame height, dot, narrow value, hatch distance, symbol gap,
// ID symbol size and margin) times `factor`; other slots as they are.
ANN_settings ANN_scaled_settings(const ANN_settings& settings, double factor);
// Lengths of the settings are sizes on the sheet, in the part's units.  The
// model units an annotation seen in `view` lays out per unit of such a
// length: in a member view the units factor over the view's scale (so 3.5
// plots 3.5 on the sheet at any view scale), on a sheet's own view the
// units factor (the part's units to the sheet's), elsewhere 1.
double ANN_ask_size_factor(tag_t view);
// The annotation's settings with their lengths in its layout's units (its
// view's size factor): what its layout and its plot are drawn with.
ANN_settings ANN_ask_layout_settings(tag_t annotation);
double ANN_ask_annotation_size_factor(tag_t annotation);
// The part's settings (the defaults when it has none).
ANN_settings ANN_ask_settings(tag_t part);
// The part's decimal places of dimension values (the first decimal-places slot).
int ANN_GBL_ask_decimal_places(tag_t part);
// Sets the part's settings; every annotation of the part that holds none of
// its own keeps the ones it had (noted for undo).
void ANN_set_settings(tag_t part, const ANN_settings& settings);
// An annotation's settings (the part's while it has none of its own), and
// their change: the annotation keeps its own from then on (noted for undo).
ANN_settings ANN_ask_object_settings(tag_t annotation);
void ANN_set_object_settings(tag_t annotation, const ANN_settings& settings);
// The settings block of a payload: the slots, texts and fields above.
void ANN_put_settings(PART_STORE::Writer& out, const ANN_settings& settings);
ANN_settings ANN_get_settings(PART_STORE::Reader& in);

// --- Temporary data of one creation ---------------------------------------------

struct ANN_hatch_family {
    double angle;    // degrees
    double spacing;  // > 0
    double offset;
};
struct ANN_hatch_material {
    std::string name;  // 1 to 30 characters
    std::vector<ANN_hatch_family> families;
};

struct ANN_TMP_data {
    int type = 0;
    int subtype = 0;
    bool file_open = false;  // the annotation entity file
    ANN_settings settings;   // the session's copy of the part's settings
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<ANN_hatch_material> hatch;  // crosshatch definitions loaded
    tag_t assoc_view = 0;   // the view the next drafting point is seen in
};
// The associated view of the data (`index` 0; others have none).
void ANN_TMP_set_assoc_view(ANN_TMP_data* data, int index, tag_t view);
tag_t ANN_TMP_ask_assoc_view(const ANN_TMP_data* data, int index);
ANN_TMP_data* ANN_TMP_ask_current_temp_data();
void ANN_TMP_set_type(ANN_TMP_data* data, int type, int subtype);
// The annotation entity file: opened, then initialised for the creation.
void ANN_TMP_open_entity_file(ANN_TMP_data* data);
void ANN_TMP_init_entity_file(ANN_TMP_data* data);
// The creation initialiser: the annotation matrix (the work view's
// orientation, the absolute frame without one).
void ANN_TMP_init_creation(ANN_TMP_data* data);
// Copies the work part's drafting settings into the data.
void ANN_TMP_copy_settings(ANN_TMP_data* data);
void ANN_TMP_ask_matrix(const ANN_TMP_data* data, double matrix[9]);
// The mapping of a point into the plane of the current annotation (the
// temporary data's matrix) as seen in `view`.
void ANN_map_point(tag_t view, const double in[3], double out[3]);

// --- Crosshatch definition files -------------------------------------------------
// A text file of named materials, each with its line families:
//
//     # comment
//     material NAME
//     family ANGLE SPACING OFFSET
//     ...
//     end
//
// NAME has 1 to 30 characters (no blanks); ANGLE is in degrees, SPACING is
// above 0, all three finite.  At most ANN_hatch_max_materials materials of
// at most ANN_hatch_max_families families, lines of at most 255
// characters, files of at most 1 MB.

constexpr int ANN_hatch_max_materials = 256;
constexpr int ANN_hatch_max_families = 16;
constexpr int ANN_hatch_name_max = 30;

// The drafting-data folders: the host setting ZYHOST_DRAFTING_DIRS
// (absolute folders separated by ':'), else the folder shipped with the host.
std::vector<std::string> ANN_drafting_data_folders();
// The full name of a file of the drafting-data folders: only a relative
// name of at most 255 characters without ".." and control characters that
// names a regular file there; "" when there is none.
std::string ANN_resolve_data_file(const std::string& name);
// The crosshatch readers: all materials (k25h7b), or the first `count`
// (k25h7p).  Each raises ANN_ERR_hatch_format for a malformed file.
std::vector<ANN_hatch_material> k25h7b(const std::string& path);
std::vector<ANN_hatch_material> k25h7p(const std::string& path, int count);
// Parses the text of a crosshatch file (the readers' core).
std::vector<ANN_hatch_material> ANN_parse_hatch(const std::string& text, int count);

// --- Annotations --------------------------------------------------------------

// The annotation of a tag; raises ANN_ERR_not_an_annotation for any other
// object (the deleted-tag code for a deleted one).
TRX::ANNOT::Annotation* ANN__annotation_of_tag(tag_t tag);
TRX::ANNOT::DraftingPoint* ANN__drfpt_of_tag(tag_t tag);
// Makes an annotation of `part` from the data (checked against the
// layer's counts), with a matrix object of its own.
tag_t ANN_create(tag_t part, const TRX::ANNOT::Annotation& data, const double matrix[9]);
tag_t ANN_DRFPT_create(tag_t part, const TRX::ANNOT::DraftingPoint& data);
// Recomputes what the drafting point's first association designates, as
// its base point: for an intersection ANN_ask_apparent_intersection of its
// two objects, its view and pick position; for an end point the point's
// coordinates or the curve's first (modifier 0) or last end; for an arc
// centre the circle's centre.  A point whose object is gone keeps its
// place; an unchanged one is not noted as modified.
void ANN_DRFPT_update(tag_t point);
// The absolute point an end-point or arc-centre association designates
// (the object resolved); false for another kind or an unfit object.
bool ANN_ask_position_of_assoc(const ANN_ASSOC_object_s& assoc, double point[3]);
// The intersection of two curve sources as seen in a view (rows of its
// orientation; the absolute frame for null): both curves projected along
// the view's Z onto the plane through the origin, intersected, and the
// meeting nearest the pick point (x, y in view coordinates) taken; the point
// of the first curve there.  False when the curves do not meet so.
bool ANN_ask_apparent_intersection(tag_t object1, tag_t object2, const double view_matrix[9], const double pick[2],
                                   double point[3]);

// The object an association names now (lasting references resolved).
tag_t ANN_resolve_ref(tag_t part, const ANN_object_ref& ref);
// A reference to an object of `part` (faces and edges by name, drafting
// curves by view and key).
ANN_object_ref ANN_make_ref(tag_t object);
// A lasting reference in a payload, and the tag of a loaded one.  Stored as
// a form word (0 by tag, 1 by name, 2 by view and key; files of the
// annotation payload versions 1 and 2 hold only the first two, written as
// a boolean of the same word), then the form's data.  A form word of
// another value is a corrupt payload.
void ANN_put_ref(PART_STORE::Writer& out, const ANN_object_ref& ref);
ANN_object_ref ANN_get_ref(PART_STORE::Reader& in);
void ANN_resolve_loaded_ref(ANN_object_ref& ref, const PART_STORE::PidMap& pids);

int ANN_ask_num_assocs(tag_t annotation);
// Association `i` (1-based) with its objects resolved.
void ANN_ASSOC_ask_data(tag_t annotation, int i, ANN_ASSOC_object_s* out);
// The view of association `i` (the annotation's view when the association
// names none).
tag_t ANN_ask_assoc_view(tag_t annotation, int i);
bool ANN_DRFPT_is_draft_point(tag_t object);
int ANN_DRFPT_ask_num_assocs(tag_t point);
void ANN_DRFPT_ask_assoc_data(tag_t point, int j, ANN_ASSOC_object_s* out);
void ANN_DRFPT_ask_drf_point_info(tag_t point, ANN_ASSOC_object_s* own);
void ANN_DRFPT_ask_data(tag_t point, double points[2][3]);

// The newer associativities, with word 0 resolved.
bool ANN_has_associativities(tag_t annotation);
std::vector<ANNOT_associativity_s> ANN_ask_associativities(tag_t annotation);

// Blocks of the shape: the number of line (kind 1) or arc (kind 2) records
// (rm503: the number of distinct block numbers; a visitor skips blocks
// numbered beyond it), the blocks in order, the number of blocks of one line.
constexpr int ANN_element_line = 1;
constexpr int ANN_element_arc = 2;
int ANN_ask_num_records(tag_t annotation, int element_kind);
const std::vector<ANN_line_block>& ANN_ask_line_blocks(tag_t annotation);
const std::vector<ANN_arc_block>& ANN_ask_arc_blocks(tag_t annotation);
int ANN_LINE_ask_segment_count(tag_t annotation, int line);

// Leaders.
bool ANN_has_new_leaders(tag_t annotation);
int ANN_ask_leader_count(tag_t annotation);
const std::vector<ANN_leader>& ANN_ask_leaders(tag_t annotation);
// The parameter reads of labels, ID symbols and GD&T symbols.
void ANN_LABEL_ask_parameters(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals);
void es2678(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals);
void ANN_GDT_ask_parameters(tag_t annotation, std::vector<int>* ints, std::vector<double>* reals);
// The point in the annotation's plane: absolute to the annotation's matrix.
void ANN_map_point_from_abs_to_ann(tag_t annotation, const double in[3], double out[3]);

// The circularity test of a curve source (an edge): 1 when the object's
// kernel curve is a circle or an arc of one, 0 otherwise.
int k26700(tag_t object);
