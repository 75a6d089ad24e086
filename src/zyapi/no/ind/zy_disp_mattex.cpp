// Materials and textures: which material an object carries, assigning,
// copying and deleting materials, the objects of a material, the palette's
// selection, user areas and the texture space of a material's texture.
// A material's texture is the texture of the work part named like it.
#include <cmath>
#include <cstring>

#include "host/mattex/mattex.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_disp.h"
#include "zy_frame.h"
#include "zy_text_internal.h"

namespace {

static_assert(ZY_DISP_MATERIAL_NAME_MAX == MATTEX_name_max, "the header's longest material name is the host's");
static_assert(ZY_DISP_MATERIAL_AREA_NAME_MAX == MATTEX_area_name_max, "the header's longest area name is the host's");
static_assert(MATTEX_source_part == ZY_DISP_MATERIAL_FROM_PART && MATTEX_source_library == ZY_DISP_MATERIAL_FROM_LIBRARY,
              "palette sources");

constexpr int mattex_kind_texture_space = 18;

// The texture of a material: the first texture of the work part that bears
// the material's name; 0 when there is none.
tag_t mattex_texture_of(tag_t material) {
    std::string name = ES_read_material_name(material);
    TRX::UString host_name;
    ZY_TEXT__to_ustring(host_name, name.c_str());
    return MATTEX_find_texture(CONTEXT_ask_work_part(), host_name);
}

void mattex_copy_name(char* out, const char* name) { std::memcpy(out, name, std::strlen(name) + 1); }

// Whether the texture is laid out by a texture space.
bool mattex_has_space(const SH_material_s& m, const SH_texture_s& t) {
    if (m.kind == mattex_kind_texture_space) return true;
    const int a = t.pattern_a, b = t.pattern_b, c = t.pattern_c;
    if (a == 0 && b == 0 && c == 0) return false;
    const bool by_b = b == 3 || b == 4 || b == 5 || b == 6 || b == 7 || b == 9;
    const bool by_a = a == 2 || a == 3;
    const bool by_c = (c >= 7 && c <= 14) || c == 16 || c == 19 || (c >= 27 && c <= 34);
    return by_a || by_b || by_c;
}

// The host flags as an integer (truncated; a value no integer holds reads 0).
unsigned mattex_flags(double flags) {
    if (!std::isfinite(flags) || flags < 0 || flags > 2147483647.0) return 0;
    return unsigned(flags);
}

// Public texture-space type of the host's code and flags.
int mattex_public_space(int code, unsigned flags) {
    int type = 0;
    if (code >= 0 && code <= 2) type = code;
    else if (code == 9 || code == 10) type = 3;
    else if (code == 11) type = 4;
    if (type == 0 && (flags & 2u)) type = 5;
    return type;
}

// The host's texture-space code of a public type (0 to 11).
int mattex_host_space(int type) {
    switch (type) {
        case 0: case 1: case 2: return type;
        case 3: case 9: return 9;
        case 4: case 11: return 11;
        default: return 0;
    }
}

bool mattex_info_ok(const ZY_DISP_texture_space_info_t* info) {
    if (!info || info->texture_space_type < 0 || info->texture_space_type > 11) return false;
    for (double p : info->texture_space_parameters)
        if (!std::isfinite(p)) return false;
    return true;
}

}  // namespace

ZY_API(cp) int ZY_DISP_ask_material(zy_tag_t object, zy_tag_t* material, char* name) {
    ZY_TRACE("ZY_DISP_ask_material");
    if (material) *material = 0;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(object != 0, 1);
    ZY_TRY {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(object, &type, &subtype);
        ZY_CHECK_ARG(type == 70 || type == 139 || subtype == 2, 1);
        ZY_CHECK_ARG(material != nullptr, 2);
        ZY_CHECK_ARG(name != nullptr, 3);
        tag_t found = SH_ask_base_material_of_geometry(object);
        if (!found) return 0;
        SH_material_s record;
        MATTEX_read_material(found, &record);
        *material = found;
        mattex_copy_name(name, record.name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_assign_material(zy_tag_t material, zy_tag_t object) {
    ZY_TRACE("ZY_DISP_assign_material");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_CHECK_ARG(object != 0, 2);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        if (SH_ask_base_material_of_geometry(object)) ES_clear_material_links(object);
        ES_link_material(object, material);
        tag_t texture = mattex_texture_of(material);
        if (!texture) return 0;
        if (SH_ask_base_texture_of_geometry(object)) ES_clear_texture_links(object);
        ES_link_texture(object, texture);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_copy_material(zy_tag_t material, zy_tag_t* new_material, char* new_name) {
    ZY_TRACE("ZY_DISP_copy_material");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_CHECK_ARG(new_material != nullptr, 2);
    ZY_CHECK_ARG(new_name != nullptr, 3);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        SH_material_s record;
        MATTEX_read_material(material, &record);
        std::string unique = ES_get_unique_material_name(record.name);
        mattex_copy_name(new_name, unique.c_str());
        tag_t source_texture = mattex_texture_of(material);
        mattex_copy_name(record.name, unique.c_str());
        *new_material = MATTEX_create_material(record, MATTEX_read_material_areas(material));
        SH_texture_s texture;
        if (source_texture) {
            MATTEX_read_texture(source_texture, &texture);
            mattex_copy_name(texture.name, unique.c_str());
        } else {
            SH__texture_initialize(&texture, unique.c_str(), 0);
        }
        MATTEX_create_texture(texture);
        SH_update_material_palette_external();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_delete_material(zy_tag_t material) {
    ZY_TRACE("ZY_DISP_delete_material");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        int count = 0;
        tag_t* objects = nullptr;
        ES_read_material_objects(material, 1, &count, &objects);
        for (int i = 0; i < count; ++i) ES_clear_material_links(objects[i]);
        SM_free(objects);
        tag_t texture = mattex_texture_of(material);
        if (texture) {
            ES_read_texture_objects(texture, 1, &count, &objects);
            for (int i = 0; i < count; ++i) ES_clear_texture_links(objects[i]);
            SM_free(objects);
        }
        ES_delete_material(material);
        if (texture) ES_delete_texture(texture);
        SH_update_material_palette_external();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DISP_ask_geometry_of_material(zy_tag_t material, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_DISP_ask_geometry_of_material");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        ES_read_material_objects(material, 1, count, objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DISP_update_material_display_of_geometry(int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_DISP_update_material_display_of_geometry");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        SH_update_hw_mattex_objs_array(count, objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DISP_ask_currently_selected_material(ZY_DISP_material_source_t* source, zy_tag_t* material,
                                                        char* name) {
    ZY_TRACE("ZY_DISP_ask_currently_selected_material");
    if (name) name[0] = '\0';
    if (material) *material = 0;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(source != nullptr, 1);
    ZY_CHECK_ARG(material != nullptr, 2);
    ZY_CHECK_ARG(name != nullptr, 3);
    ZY_TRY {
        int from = 0;
        char* host_name = nullptr;
        tag_t selected = 0;
        if (SH_ask_currently_selected_material(&from, &host_name, &selected) != 1) {
            SM_free(host_name);
            *material = 0;
            name[0] = '\0';
            return ::zy::arg_code(1);
        }
        *source = static_cast<ZY_DISP_material_source_t>(from);
        *material = selected;
        mattex_copy_name(name, host_name);
        SM_free(host_name);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// Both user-area inquiries: the work-part form (a material tag) and the
// library form (tag 0 and the library material's name).
int mattex_user_area(tag_t material, const char* library_name, const char* area, const char** data) {
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    const bool library = library_name != nullptr || material == 0;
    ZY_CHECK_ARG(library ? library_name && *library_name : material != 0, 1);
    ZY_CHECK_ARG(area != nullptr, 2);
    ZY_CHECK_ARG(std::strlen(area) <= size_t(ZY_DISP_MATERIAL_AREA_NAME_MAX), 3);
    ZY_CHECK_ARG(data != nullptr, 3);
    ZY_TRY {
        if (!library) zy::object_of_tag<TRX::Material>(material);
        const char* found = nullptr;
        if (SH_ask_material_lwa_user_area_data(library ? 0 : material, library_name, area, &found) == 0)
            return ::zy::arg_code(4);
        *data = found;
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(c) int ZY_DISP_ask_work_part_material_lwa_user_area_data(zy_tag_t material, const char* area_name,
                                                                  const char** data) {
    ZY_TRACE("ZY_DISP_ask_work_part_material_lwa_user_area_data");
    ZY_CHECK_INIT();
    if (material == 0) {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        return ::zy::arg_code(1);
    }
    return mattex_user_area(material, nullptr, area_name, data);
}

ZY_API(c) int ZY_DISP_ask_library_material_lwa_user_area_data(const char* library_material_name,
                                                                const char* area_name, const char** data) {
    ZY_TRACE("ZY_DISP_ask_library_material_lwa_user_area_data");
    ZY_CHECK_INIT();
    if (!library_material_name) {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        return ::zy::arg_code(1);
    }
    return mattex_user_area(0, library_material_name, area_name, data);
}

ZY_API(cp) int ZY_DISP_ask_texture_space_info(zy_tag_t material, ZY_DISP_texture_space_info_t* info,
                                               int* has_info) {
    ZY_TRACE("ZY_DISP_ask_texture_space_info");
    if (has_info) *has_info = 0;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_CHECK_ARG(has_info != nullptr, 3);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        tag_t texture = mattex_texture_of(material);
        if (!texture) return 0;
        SH_texture_s t;
        MATTEX_read_texture(texture, &t);
        SH_material_s m;
        MATTEX_read_material(material, &m);
        if (!mattex_has_space(m, t)) return 0;
        const unsigned flags = mattex_flags(t.flags);
        *has_info = 1;
        std::memcpy(info->texture_space_parameters, t.space, sizeof t.space);
        info->texture_space_flag = (flags >> 2) & 1u;
        info->texture_space_type = mattex_public_space(t.space_code, flags);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DISP_set_texture_space_info(zy_tag_t material, const ZY_DISP_texture_space_info_t* info) {
    ZY_TRACE("ZY_DISP_set_texture_space_info");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(material != 0, 1);
    ZY_CHECK_ARG(mattex_info_ok(info), 2);
    ZY_TRY {
        zy::object_of_tag<TRX::Material>(material);
        tag_t texture = mattex_texture_of(material);
        if (!texture) return 0;
        SH_texture_s t;
        MATTEX_read_texture(texture, &t);
        t.space_code = mattex_host_space(info->texture_space_type);
        const unsigned old = mattex_flags(t.flags);
        const unsigned flags = (old & 1u) | (info->texture_space_type == 5 ? 2u : 0u) |
                               ((unsigned(info->texture_space_flag) << 2) & 0x7ffffffcu);
        t.flags = double(flags);
        std::memcpy(t.space, info->texture_space_parameters, sizeof t.space);
        MATTEX_update_texture(texture, t);
        return 0;
    }
    ZY_CATCH;
}
