// The host's rendering materials and textures (its shading services).
//
// A material (type MATTEX_material_type) and a texture (type 181) are
// objects of the part they were made in, saved with it and undone like any
// object; each holds its record.  A material's texture is the texture of
// the same name in the work part.  Objects carry their material and
// texture by links: a body or faceted model in its extra "mattex", a face
// in the same extra of its face object, which the topology service stores
// with the body against the face's persistent name (faces are derived and
// never saved themselves).  A link names its material and texture by
// persistent id, so it survives save and open, and a link to a material
// that is gone names nothing.
//
// The material library is an XML file (MATTEX_library_file) in the
// material folders: the host setting ZYHOST_MATERIAL_DIRS (absolute
// folders separated by ':'), else the folder shipped with the host.  Its
// materials carry user areas (named texts), which a material made from the
// library keeps.  See docs/host/display.md, "Materials and textures".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"
#include "host/text/ustring.h"

constexpr int MATTEX_material_type = 190;  // 183 is CAE geometry's
constexpr int MATTEX_texture_type = 181;
// Longest material (and texture) name; records hold one more byte.
constexpr int MATTEX_name_max = 132;
// Longest user-area name.
constexpr int MATTEX_area_name_max = 31;
constexpr int MATTEX_space_params = 15;
constexpr const char* MATTEX_library_file = "materials.xml";

// Codes of the shading services (texts in the host's own table).
constexpr int MATTEX_ERR_no_link = 660011;        // the object cannot carry a material (invalid object type)
constexpr int MATTEX_ERR_other_part = 1390001;    // the object is not in the material's part
constexpr int MATTEX_ERR_bad_name = 660015;       // a material name that is empty or too long

// Material record: its name first.  `kind` is the host's material kind
// (18: a material whose texture is laid out by a texture space).
struct SH_material_s {
    char name[MATTEX_name_max + 1];
    int kind;
    double color[3];  // diffuse colour, 0 to 1
    double ambient, diffuse, specular, shininess, transparency;
};

// Texture record: its name first.  The pattern codes A, B, C say what the
// texture draws; the texture-space code (0 to 11) and its fifteen
// parameters how it lies on an object; the flags are an integer held as a
// double (bit 0 the texture's own, bit 1 a planar space chosen by the
// user, bit 2 and up the space's options).
struct SH_texture_s {
    char name[MATTEX_name_max + 1];
    int pattern_a, pattern_b, pattern_c;
    int space_code;
    double space[MATTEX_space_params];
    double flags;
};

namespace TRX {
class Material : public OM::Object {
    TRX_OM_CLASS(Material, OM::Object)
public:
    int EntityType() const override { return MATTEX_material_type; }
    SH_material_s record{};
    std::vector<std::pair<std::string, std::string>> areas;  // user areas in file order
};
class Texture : public OM::Object {
    TRX_OM_CLASS(Texture, OM::Object)
public:
    int EntityType() const override { return MATTEX_texture_type; }
    SH_texture_s record{};
};
}  // namespace TRX

// --- Materials and textures ------------------------------------------------------

// Makes a material (texture) in the work part from a record; its object
// name is the record's.  Raises MATTEX_ERR_bad_name for an empty name and
// DISP_ERR_no_active_part without a work part.
tag_t MATTEX_create_material(const SH_material_s& record,
                             const std::vector<std::pair<std::string, std::string>>& areas = {});
tag_t MATTEX_create_texture(const SH_texture_s& record);
// Raise the host's deleted-tag or bad-object error for any other tag.
void MATTEX_read_material(tag_t material, SH_material_s* record);
void MATTEX_read_texture(tag_t texture, SH_texture_s* record);
void MATTEX_update_texture(tag_t texture, const SH_texture_s& record);
std::string ES_read_material_name(tag_t material);
// A fresh texture record of that name (`kind` is kept for the host).
void SH__texture_initialize(SH_texture_s* record, const char* name, int kind);
// A material name of the work part not yet taken: the name itself when
// free, else the name with "_1", "_2", ... (the base cut so that the whole
// fits MATTEX_name_max).
std::string ES_get_unique_material_name(const char* name);
// The first texture of a part of that name (the host's name string), in
// creation order; 0 when none.
tag_t MATTEX_find_texture(tag_t part, const TRX::UString& name);
// The user areas of a material.
std::vector<std::pair<std::string, std::string>> MATTEX_read_material_areas(tag_t material);
void ES_delete_material(tag_t material);
void ES_delete_texture(tag_t texture);

// --- Links ------------------------------------------------------------------------

// The material (texture) an object carries now: 0 when none, also for
// objects that cannot carry one and for dead tags.
tag_t SH_ask_base_material_of_geometry(tag_t object);
tag_t SH_ask_base_texture_of_geometry(tag_t object);
// Links an object to a material (texture) of its own part.  Bodies, faces
// and faceted models carry materials (else MATTEX_ERR_no_link); the object
// must lie in the material's part (else MATTEX_ERR_other_part).  Noted for
// undo: a face's link is undone with its body.
void ES_link_material(tag_t object, tag_t material);
void ES_link_texture(tag_t object, tag_t texture);
void ES_clear_material_links(tag_t object);
void ES_clear_texture_links(tag_t object);
// The live objects linked to a material (texture): bodies and faceted
// models in creation order, then the faces of each body.  `mode` is kept
// for the host.  An array of the host's allocator (null for none).
void ES_read_material_objects(tag_t material, int mode, int* count, tag_t** objects);
void ES_read_texture_objects(tag_t texture, int mode, int* count, tag_t** objects);

// --- Palette, display and library ------------------------------------------------

// Where the palette's selection comes from (the interface's
// ZY_DISP_material_source_e): a material of the work part or of the library.
constexpr int MATTEX_source_part = 0;
constexpr int MATTEX_source_library = 1;
// 1 with the selection (its name allocated from the host's allocator, the
// caller frees it; the work-part material it stands for), 0 when nothing is
// selected or the material selected is gone.
int SH_ask_currently_selected_material(int* source, char** name, tag_t* material);
// Selects a material in the palette: one of the work part (by name), or
// one of the library, which the host first brings into the work part (with
// its texture, when it has one; a material of that name already there is
// taken as it is).  The tag of the work-part material; 0 with nothing
// selected when there is no such material or no work part.
tag_t MATTEX_select_palette_material(int source, const char* name);
void SH_update_material_palette_external();
// Asks the hardware display to show the materials of these objects again:
// the views showing them go out of date.  Dead tags are skipped; a count
// below 1 asks nothing.
void SH_update_hw_mattex_objs_array(int count, const tag_t* objects);
// A user area of a material: of the work-part material `material`, or
// (tag 0) of the library material named `library_name`.  1 with `*data`
// pointing at host-owned text (kept until the process is reset), 0 when
// there is no such material or area, or the library cannot be read.
int SH_ask_material_lwa_user_area_data(tag_t material, const char* library_name, const char* area,
                                       const char** data);

// The material folders (ZYHOST_MATERIAL_DIRS, else the shipped folder).
std::vector<std::string> MATTEX_material_folders();
// One material of the library.
struct MATTEX_library_material {
    SH_material_s material{};
    bool has_texture = false;
    SH_texture_s texture{};
    std::vector<std::pair<std::string, std::string>> areas;
};
// Reads the material library; raises MATTEX_ERR_library for a file that
// is missing, outside the folders or malformed.
constexpr int MATTEX_ERR_library = 660014;
std::vector<MATTEX_library_material> MATTEX_read_library();
// Parses the text of a library file (the reader's core).
std::vector<MATTEX_library_material> MATTEX_parse_library(const std::string& text);

// Counters for tests: palette refreshes, hardware-display requests (objects).
long MATTEX_palette_updates();
long MATTEX_hw_updates();
