#include "host/sf/mesh_vis.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/fs/path_text.h"
#include "host/matl/matl.h"
#include "host/matl/section.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/sf.h"

namespace {

using TRX::CaeFem::ElemCollector;

// The settings in their order, with their ranges and defaults.
struct vis_setting {
    int lo, hi, dflt;
};
const vis_setting vis_settings[7] = {{1, 216, 108}, {0, 216, 0}, {0, 100, 100}, {0, 1, 0},
                                     {1, 216, 186}, {0, 1, 1},   {0, 1, 0}};

ElemCollector* vis_collector(tag_t vis) {
    ElemCollector* c = vis ? OM_cast<ElemCollector>(TAG_ask_pointer_of_tag(vis)) : nullptr;
    if (!c) ERROR_raise(__FILE__, __LINE__, 1105004, "object %u is no mesh display", vis);
    return c;
}
std::vector<int> vis_read(const ElemCollector& c) {
    std::vector<int> v;
    for (const vis_setting& s : vis_settings) v.push_back(s.dflt);
    if (const std::string* bytes = c.Extra("visuals"); bytes && bytes->size() == sizeof(int) * 7)
        std::memcpy(v.data(), bytes->data(), bytes->size());
    return v;
}
int vis_ask(tag_t vis, int which, int* out) {
    *out = vis_read(*vis_collector(vis))[static_cast<size_t>(which)];
    return 0;
}
int vis_set(tag_t vis, int which, int value) {
    ElemCollector* c = vis_collector(vis);
    const vis_setting& s = vis_settings[which];
    if (value < s.lo || value > s.hi) return SF_ERR_invalid_input;
    std::vector<int> v = vis_read(*c);
    if (v[static_cast<size_t>(which)] == value) return 0;
    v[static_cast<size_t>(which)] = value;
    OM_note_modify(c);
    c->SetExtra("visuals", std::string(reinterpret_cast<const char*>(v.data()), sizeof(int) * 7));
    return 0;
}

std::string vis_leaf(tag_t part) {
    if (!part) return "none";
    const std::string& f = PART__part_of_tag(part)->file_name;
    return f.substr(f.rfind('/') + 1);
}
std::string vis_fmt(const char* format, double v) {
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return b;
}
const std::string vis_separator(80, '-');

// The meshes of a listing: each object's first mesh, or all of the work
// part's FEM part.
std::vector<tag_t> vis_meshes(const std::vector<tag_t>& objects) {
    std::vector<tag_t> out;
    if (objects.empty()) {
        tag_t fem = CONTEXT_ask_work_part();
        if (PART_is_simulation_part(fem)) fem = PART__ask_cae_link_part(fem, "fem");
        return PART_is_fem_part(fem) ? SFOM_ask_mesh_recipes(fem) : out;
    }
    for (tag_t o : objects) {
        tag_t r = SFOM_recipe_of(o);
        if (!r) {
            const std::vector<tag_t> found = SFOM_locate_mesh(o, 4);
            r = found.empty() ? 0 : found.front();
        }
        if (r) out.push_back(r);
    }
    return out;
}

std::string vis_name(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o && !o->Name().empty() ? o->Name() : "unnamed";
}

}  // namespace

tag_t SF_TEST_create_trans_mesh(tag_t mesh, bool interface_kind) {
    const tag_t recipe = SFOM_recipe_of(mesh);
    if (!recipe) return 0;
    TRX::CaeFem::TransMesh* t = interface_kind
                                    ? OM_create<TRX::CaeFem::ZyTransMesh>(TAG_ask_pointer_of_tag(recipe)->OwningPart())
                                    : OM_create<TRX::CaeFem::TransMesh>(TAG_ask_pointer_of_tag(recipe)->OwningPart());
    t->mesh = recipe;
    return t->Tag();
}

tag_t SFMESH_VIS_rendering_mesh(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return 0;
    if (const auto* t = OM_cast<TRX::CaeFem::TransMesh>(o)) object = t->mesh;
    if (const ElemCollector* c = SFOM_collector_of(object)) return c->Tag();
    const std::vector<tag_t> found = SFOM_locate_mesh(object, 4);
    const ElemCollector* c = found.empty() ? nullptr : SFOM_collector_of(found.front());
    return c ? c->Tag() : 0;
}

int SFMESH_VIS_ask_mesh_vis_obj(tag_t rendering, tag_t* vis) {
    *vis = 0;
    if (!rendering || !OM_cast<ElemCollector>(TAG_ask_pointer_of_tag(rendering))) return 1105004;
    *vis = rendering;
    return 0;
}

int SFMESH_VIS_ask_color(tag_t vis, int* v) { return vis_ask(vis, 0, v); }
int SFMESH_VIS_ask_shade_edge_color(tag_t vis, int* v) { return vis_ask(vis, 1, v); }
int SFMESH_VIS_ask_shrink_percent(tag_t vis, int* v) { return vis_ask(vis, 2, v); }
int SFMESH_VIS_ask_normals(tag_t vis, int* v) { return vis_ask(vis, 3, v); }
int SFMESH_VIS_ask_normals_color(tag_t vis, int* v) { return vis_ask(vis, 4, v); }
int SFMESH_VIS_ask_edge_visibility(tag_t vis, int* v) { return vis_ask(vis, 5, v); }
int SFMESH_VIS_ask_disp_text(tag_t vis, int* v) { return vis_ask(vis, 6, v); }
int SFMESH_VIS_set_color(tag_t vis, int v) { return vis_set(vis, 0, v); }
int SFMESH_VIS_set_shade_edge_color(tag_t vis, int v) { return vis_set(vis, 1, v); }
int SFMESH_VIS_set_shrink_percent(tag_t vis, int v) { return vis_set(vis, 2, v); }
int SFMESH_VIS_set_normals(tag_t vis, int v) { return vis_set(vis, 3, v); }
int SFMESH_VIS_set_normals_color(tag_t vis, int v) { return vis_set(vis, 4, v); }
int SFMESH_VIS_set_edge_visibility(tag_t vis, int v) { return vis_set(vis, 5, v); }
int SFMESH_VIS_set_disp_text(tag_t vis, int v) { return vis_set(vis, 6, v); }

void SFSEC_preprocess_buffer(std::string* text) {
    *text = FS_trim(*text, " \t");
}

bool SFEM_set_shell_thickness(tag_t recipe, const std::string& text, double value) {
    const auto* r = recipe ? OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(recipe)) : nullptr;
    if (!r || SFOM_dimension_of_type(r->element_type) != 2) return false;
    SF_prop_entry e;
    e.display = "Thickness";
    e.neutral = "element thickness";
    const tag_t exp = EXP::find(CONTEXT_ask_work_part(), text);
    if (exp && TAG_ask_pointer_of_tag(exp)->OwningPart() == r->OwningPart()) {
        e.value.kind = SF_PROP_scalar_exp;
        e.value.expression = exp;
    } else {
        e.value.kind = SF_PROP_scalar;
        e.value.text = text;
    }
    e.value.empty = false;
    e.value.scalar = value;
    SF_PROPS_set(recipe, e);
    return true;
}

bool SF_info_listing(int type, const std::vector<tag_t>& objects, std::string* text) {
    std::string& t = *text;
    switch (type) {
        case 0: {
            t += vis_separator + "\n                MESH INFORMATION\n" + vis_separator + "\n";
            for (tag_t m : vis_meshes(objects)) {
                const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(m));
                const ElemCollector* c = SFOM_collector_of(m);
                const size_t nodes = c && c->mesh ? c->mesh->node_count() : 0;
                const size_t elements = c && c->mesh ? c->mesh->element_count() : 0;
                t += "Mesh " + std::to_string(m) + "\n";
                t += "  Element type: " + std::to_string(r->element_type) + " (" +
                     (r->descriptor.empty() ? std::string("no descriptor") : r->descriptor) + ")\n";
                t += "  Element size: " + vis_fmt("%.6g", r->element_size) + "\n";
                t += "  Nodes: " + std::to_string(nodes) + "\n  Elements: " + std::to_string(elements) + "\n";
                double thickness = 0;
                t += "  Thickness: " +
                     (SF_PROPS_ask_scalar(m, "Thickness", &thickness) ? vis_fmt("%.6g", thickness) : std::string("none")) +
                     "\n";
            }
            t += vis_separator + "\n";
            return true;
        }
        case 1: t += "                LOAD INFORMATION\nLoads: 0\n"; return true;
        case 2: t += "                SOLUTION INFORMATION\nSolutions: 0\n"; return true;
        case 3: t += "                STEP INFORMATION\nSteps: 0\n"; return true;
        case 4: t += "                CONSTRAINT INFORMATION\nConstraints: 0\n"; return true;
        case 5:
        case 6: {
            t += type == 5 ? "                MATERIAL INFORMATION\n" : "                SECTION INFORMATION\n";
            for (tag_t m : vis_meshes(objects)) {
                const tag_t found = type == 5 ? MATL_ask_material(m) : SFSEC_locate_section(m);
                t += "Mesh " + std::to_string(m) + ": " + (found ? vis_name(found) : std::string("none")) + "\n";
            }
            return true;
        }
        case 7:
            t += std::string(80, '=') + "\n MESH MATING CONDITION INFORMATION\nConditions: 0\n";
            return true;
        case 8: {
            tag_t fem = CONTEXT_ask_work_part();
            if (PART_is_simulation_part(fem)) fem = PART__ask_cae_link_part(fem, "fem");
            const std::vector<tag_t> meshes = PART_is_fem_part(fem) ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>();
            size_t nodes = 0, elements = 0;
            std::map<int, size_t> by_type;
            for (tag_t m : meshes) {
                const ElemCollector* c = SFOM_collector_of(m);
                if (!c || !c->mesh) continue;
                nodes += c->mesh->node_count();
                elements += c->mesh->element_count();
                by_type[c->mesh->element_type] += c->mesh->element_count();
            }
            t += "                MODEL SUMMARY\nPart: " + vis_leaf(PART_is_fem_part(fem) ? fem : 0) + "\n";
            t += "Meshes: " + std::to_string(meshes.size()) + "\nNodes: " + std::to_string(nodes) +
                 "\nElements: " + std::to_string(elements) + "\n";
            for (const auto& [ty, n] : by_type) t += "  Element type " + std::to_string(ty) + ": " + std::to_string(n) + "\n";
            return true;
        }
        case 10: t += "                SOLUTION AND STEP INFORMATION\n"; return true;
        case 11: {
            const tag_t work = CONTEXT_ask_work_part();
            const tag_t fem = PART_is_simulation_part(work) ? PART__ask_cae_link_part(work, "fem") : 0;
            t += "                SIMULATION SUMMARY\nPart: " + vis_leaf(work) + "\nFEM part: " + vis_leaf(fem) +
                 "\nSolutions: 0\n";
            return true;
        }
        default: return false;
    }
}
