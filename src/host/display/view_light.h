// Light sources of the shaded display.  A light is an object of its part
// (class VIEW_light, entity type 170) with a name of up to 133 characters, a
// type (0 ambient, 1 distant, 2 eye, 3 point, 4 spot), a flag word (bits 0
// to 3 the mode, bits 4 to 7 the host's own) and eleven real values; model
// views link up to any number of them (View::lights, saved with the view),
// with a two-sided-lighting switch and a shininess.  The light database is
// the session's table of named light attributes, seeded with one light of
// each type.  docs/host/display.md ("Views", "Lights").
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int VIEW_LIGHT_entity_type = 170;
constexpr int VIEW_LIGHT_name_max = 133;

namespace TRX {
class VIEW_light : public OM::Object {
    TRX_OM_CLASS(VIEW_light, OM::Object)
public:
    int EntityType() const override { return VIEW_LIGHT_entity_type; }
    int type = 0;
    int flags = 0;
    double reals[11] = {};
};
}  // namespace TRX

// A light's record as the shading service reads and writes it.
struct HWLIT_light_s {
    std::string name;
    int type;
    int flags;
    double reals[11];
};

// The lights of a view, in link order (the caller frees the array with
// SM_free); its count.
int ES_read_view_light_sources(tag_t view, tag_t** lights);
void ES_read_light_source(tag_t light, HWLIT_light_s* record);
double VIEW_ask_hwlit_shininess(tag_t view);
void VIEW_set_hwlit_shininess(tag_t view, double shininess);
bool VIEW_ask_two_sided_light(tag_t view);
void VIEW_set_two_sided_light(tag_t view, bool on);
// The light of a name (case ignored) in the view's part, with its record.
bool HWLIT_conv_find_light_by_name(tag_t view, const char* name, tag_t* light, HWLIT_light_s* record);
void HWLIT_conv_light_initialize(const char* name, int type, HWLIT_light_s* record);
void ES_update_light_source(tag_t light, const HWLIT_light_s& record);
// A light of the view's part (no owner).
tag_t ES_create_light_source(tag_t view, const HWLIT_light_s& record);
void ES_clear_light_source_links(tag_t view);
void ES_link_light_source(tag_t view, tag_t light);

// The light database.
struct LIGHT_db_attrs_s {
    std::string name;
    int type;
    double color[3];
    double intensity;
    double intensity2;
    int factor;
    int factor_mode;
    double angles[2];
    double spread;
    int flags;
    int map[2];
    double sample;
};
bool LIGHT_ask_db_attrs(const char* name, LIGHT_db_attrs_s* attrs);
void LIGHT_save_light_to_db(const LIGHT_db_attrs_s& attrs, bool create);
