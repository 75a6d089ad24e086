// The host's display attributes of objects and parts: what a user sees of
// an object (name, colour, font, width, layer, blank state, shading, face
// analysis, translucency, where its name is shown), the layer settings and
// the creation display table of a part, the current object defaults, layer
// categories and the displayed part's colour palette.
//
// An object's display attributes are kept with the object (its "display"
// extra, see Object::Extra), so undo snapshots and part files carry them.
// A part's layer settings ("layers") and creation display table
// ("creation") are extras of the part object.  Every change notes the
// object for undo first.  New displayable objects get the current object
// defaults, and the work part's creation colour, font and width of their
// type where the table has one, when they enter the store.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

#include "host/om/om.h"
#include "host/rm/rm.h"

// Codes of the display services (texts in the host's own table).
constexpr int DISP_ERR_no_active_part = 630018;
constexpr int DISP_ERR_no_creation_value = 630070;
constexpr int DISP_ERR_invalid_type = 660011;
constexpr int DISP_ERR_invalid_value = 660012;
constexpr int DISP_ERR_bad_category_name = 660013;

// Largest layer number of a part (1 to 256 ordinary, 257 to 271 hidden).
constexpr int DISP_max_layer = 271;
using LAYER_set_t = std::bitset<DISP_max_layer + 1>;
// The host's layer mask: 17 words of 32 bits, layer n is bit n % 32 of word n / 32.
constexpr int LAYER_mask_words = 17;
struct LAYER_mask_s {
    uint32_t w[LAYER_mask_words];
};
LAYER_mask_s LAYER_mask_of(const LAYER_set_t& set);
LAYER_set_t LAYER_set_of(const LAYER_mask_s& mask);

struct DISP_props_s {
    int layer = 1;
    int color = 1;
    int font = 1;
    int width = 0;
    bool blanked = false;
    bool highlighted = false;  // the display's highlight, read from it, never stored
    bool shaded = false;
    bool face_analysis = false;
    int translucency = 0;
    double name_origin[3] = {0, 0, 0};
};

// Display attributes of a live object (raise for a dead tag).
DISP_props_s DISP_ask_props(tag_t tag);
void DISP_set_props(tag_t tag, const DISP_props_s& props);

// Names.  A name is named when non-empty; the name origin goes with it.
bool ES_is_entity_named(tag_t tag);
void ES_set_entity_name(tag_t tag, const std::string& name);
void ES_remove_entity_name(tag_t tag);
bool ES_read_att_display_location(tag_t tag, double origin[3]);
void ES_edit_att_display_location(tag_t tag, const double origin[3]);

// Object display attributes.
int ES_ask_entity_layer(tag_t tag);
int ES_ask_entity_color(tag_t tag);
int ES_ask_line_width(tag_t tag);
int ES_ask_line_font(tag_t tag);
bool ES_is_highlit(tag_t tag);
bool ES_is_blanked(tag_t tag);
bool RM_is_valid_displayable_entity(tag_t tag);
void BASE_OBJECT_set_color(tag_t tag, int color);
void BASE_OBJECT_set_font(tag_t tag, int font);
void BASE_OBJECT_set_line_width(tag_t tag, int width);
void BASE_OBJECT_set_translucency(tag_t tag, int value, bool regen);
void ES_read_translucency(tag_t tag, int* value);
void ES_layer_move_entity(tag_t tag, int layer);
void ES_write_blank_status(tag_t tag, int status);
void ES_read_shaded(tag_t tag, bool* shaded);
void ES_write_shaded(tag_t tag, bool shaded);
void ES_read_srfanl(tag_t tag, bool* flag);
void ES_write_srfanl(tag_t tag, bool flag);
// Swaps blanked and shown objects of the displayed part.
void DSS_ATTR_reverse_blank();
// Regeneration requests go to the view store (defined in
// host/display/display.cpp), which counts them for tests.
void DSS_REGEN_regen_object(tag_t tag);

// Current object defaults: colour, layer, width, font; -1 leaves a value
// and receives the value in force.
void ES_default_settings(int* color, int* layer, int* width, int* font);
// Back to the defaults at load (colour 1, layer 1, width 0, font 1).
void DISP_reset_defaults();

// The work part's creation display table, keyed by type, subtype and
// property; (0, -1, 0) is the default entry.  DISP_use_default
// (2147483647) means the default entry applies, -1 that there is no value.
constexpr int DISP_use_default = 2147483647;
int ES_ask_work_creation_disp_data(int type, int subtype, int property, int* color, int* font, int* width);
int RM_ask_creation_display_data(tag_t part, int type, int subtype, int property, int* color, int* font, int* width);
int ES_set_work_creation_color(int type, int subtype, int property, int value);
int ES_set_work_creation_line_font(int type, int subtype, int property, int value);
int ES_set_work_creation_width(int type, int subtype, int property, int value);

// Layer settings of the work part.  The work layer is always visible and
// selectable.  Raise DISP_ERR_no_active_part without a work part.
int base_Layer_AskWork();
void dsp461(int layer);  // makes the layer the work layer
void LAYER_ask_global_masks(LAYER_mask_s* visible, LAYER_mask_s* selectable);
void dsp464(const LAYER_mask_s* visible);
void dsp466(const LAYER_mask_s* selectable);
// The layers the work view shows (the visible ones and the hidden layers).
void dsp452(LAYER_mask_s* mask);
void DSS_LAYER_update_global_mask(const LAYER_mask_s* before, int suppressed);
int DSS_ask_suppress_display();
// Next object of `part` after `object` (in the part's order) whose layer is
// in the mask; NULL_TAG at the end.
tag_t ES_cycle_entities_by_layer(tag_t part, const LAYER_mask_s* mask, tag_t object);

// Layer categories: objects of type 12 with a name, a set of layers from 1
// to 256 and a description.
namespace DISP {
class LayerCategory : public TRX::OM::Object {
    TRX_OM_CLASS(LayerCategory, TRX::OM::Object)
public:
    int EntityType() const override { return 12; }
    LAYER_set_t layers;
    std::string description;
};
}  // namespace DISP
tag_t LAYER_create_category(tag_t part, const std::string& name, const LAYER_set_t& layers);
// The category of a tag, or null.
DISP::LayerCategory* LAYER_category_of_tag(tag_t tag);
void es1202(tag_t category, LAYER_set_t* layers);
void es1206(tag_t category, const LAYER_set_t& layers);
std::string es1230(tag_t category);
void es1231(tag_t category, const std::string& description);
void es1232(tag_t category);
// The category of `part` with this name (exact comparison), or NULL_TAG.
tag_t LAYER_find_category(tag_t part, const std::string& name);

// The displayed part's palette (colours 1 to 216) and the colour names
// 0 to 426 of the host's colour dictionary.
int COLOR_ask_closest_color_in_displayed_part(int color_name, int* color);

// Deferral of display updates: while deferred, regenerations wait.  Returns
// the state before.  Not deferred at load.
bool DISP_OBJ_defer_display_updates(bool defer);
bool DISP_OBJ_ask_display_updates_deferred();
