// Section data of beam meshes (the previous level): per section of a mesh,
// the section type, the beam's frame at its first node, the offsets and
// the section's dimension expressions.  The earliest level has the same
// three exports, without the finite-element bracket (they work in the work
// part as it is) and with its own number of dimension expressions per
// type (SFSEC_early_dimension_count).
//
// The kinds of geometry (the host's object types): a point (a point curve,
// type 2, or a CAE vertex) takes the frame from the mesh's nodes at it; a
// line (type 3, subtype 0), arc (5), conic (6), spline (9), design edge
// (type 70, subtype 3) or CAE edge from the mesh's nodes on it, in mesh
// order; a mesh or recipe (the host's type 232) from its recipe's first
// geometry; other design topology (type 70), CAE faces and bodies keep the
// default frame; anything else has none (1765006).
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/curve/curve.h"
#include "host/kernel/topology.h"
#include "host/math/math.h"
#include "host/matl/section.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/mesh_control.h"
#include "host/sf/recipe.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {

constexpr int kDataNoType = 1765004;
constexpr int kDataBadGeometry = 1765006;
constexpr int kDataNoRecipe = 1765007;
constexpr int kDataNullTag = 1765043;

enum class geometry_kind { none, point, edge, mesh, plain };

geometry_kind sd_kind_of(tag_t geometry) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
    if (!o) return geometry_kind::none;
    if (SFOM_collector_of(geometry)) return geometry_kind::mesh;
    if (auto* e = OM_cast<TRX::CAEGEOM_entity>(o))
        return e->EntitySubtype() == CAEGEOM_vertex_subtype ? geometry_kind::point
               : e->EntitySubtype() == CAEGEOM_edge_subtype ? geometry_kind::edge
                                                              : geometry_kind::plain;
    if (OM_cast<TRX::CAEGEOM_body>(o)) return geometry_kind::plain;
    switch (o->EntityType()) {
        case CURVE_point_type: return geometry_kind::point;
        case CURVE_line_type: return o->EntitySubtype() == 0 ? geometry_kind::edge : geometry_kind::plain;
        case CURVE_arc_type: case CURVE_conic_type: case CURVE_spline_type: return geometry_kind::edge;
        case 70: return o->EntitySubtype() == TOPO_edge_subtype ? geometry_kind::edge : geometry_kind::plain;
        default: return geometry_kind::none;
    }
}

// The coordinates of a point geometry.
void sd_point_of(tag_t geometry, double p[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
    if (auto* point = OM_cast<TRX::CURVE::Point>(o)) {
        std::memcpy(p, point->xyz, sizeof point->xyz);
        return;
    }
    const CAEGEOM_ref r = CAEGEOM_ask_ref(geometry);
    KN::vertex_point(r.topology, r.index, p);
}

// The frame from the nodes of the recipe's mesh at the geometry.
void sd_frame(tag_t geometry, geometry_kind kind, tag_t recipe, ZY_SF_section_data_s* d) {
    const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(recipe);
    const TRX::CaeFem::MeshData* m = c && c->mesh ? c->mesh.get() : nullptr;
    int first = -1, second = -1;
    if (m && kind == geometry_kind::point) {
        double p[3];
        sd_point_of(geometry, p);
        const int n = static_cast<int>(m->node_count());
        for (int i = 0; i < n && first < 0; ++i) {
            const double* q = &m->xyz[3 * static_cast<size_t>(i)];
            const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
            if (dx * dx + dy * dy + dz * dz > 1e-8) continue;
            // The node and the next; at the last node the previous and it.
            if (i + 1 < n) {
                first = i, second = i + 1;
            } else {
                first = i > 0 ? i - 1 : i, second = i > 0 ? i : -1;
            }
        }
    } else if (m) {
        SF1D_first_element_along(recipe, geometry, &first, &second);
    }
    if (first >= 0) std::memcpy(d->origin, &m->xyz[3 * static_cast<size_t>(first)], 3 * sizeof(double));
    if (second >= 0) {
        const double* a = &m->xyz[3 * static_cast<size_t>(first)];
        const double* b = &m->xyz[3 * static_cast<size_t>(second)];
        const double v[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        double length = 0;
        VEC3_unitize(v, MTX_length_tolerance, &length, d->axis);
    }
    if (const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(recipe)))) {
        double length = 0;
        VEC3_unitize(v->v, MTX_length_tolerance, &length, d->orientation);
    }
}

// A named offset of a geometry's mesh geometry, unset read as 0; false
// when the geometry has none.
bool sd_geometry_offset(tag_t geometry, const char* name, double* value) {
    const tag_t mg = geometry ? SFOM_locate_mesh_geometry(geometry) : 0;
    double v = 0;
    if (!mg || !SFOM_ask_real_property(mg, name, &v)) return false;
    *value = v + 777777.0 < 1e-13 ? 0.0 : v;
    return true;
}

// A mesh's own offset: its named scalar, else the expression of its
// "section" value; false when it has neither.
bool sd_mesh_offset(tag_t mesh, int axis, double* value) {
    double v = 0;
    if (SF_PROPS_ask_scalar(mesh, axis == 0 ? "section y offset" : "section z offset", &v)) {
        *value = v + 777777.0 < 1e-13 ? 0.0 : v;
        return true;
    }
    SF_prop_entry e;
    if (!SF_PROPS_find(mesh, "section", &e) || e.value.kind != SF_PROP_section) return false;
    if (!(axis == 0 ? e.value.offset_y : e.value.offset_z)) return false;
    double y = 0, z = 0;
    SFSEC_get_yz_offsets(mesh, &y, &z);
    *value = axis == 0 ? y : z;
    return true;
}

ZY_SF_section_data_s* sd_new_record() {
    auto* d = static_cast<ZY_SF_section_data_s*>(SM_alloc(sizeof(ZY_SF_section_data_s)));
    std::memset(d, 0, sizeof *d);
    d->axis[0] = 1;
    d->orientation[1] = 1;
    return d;
}

}  // namespace

ZY_API(pe) int ZY_SF_ask_section_data(zy_tag_t section, zy_tag_t geometry, zy_tag_t mesh, ZY_SF_section_data_s** data) {
    ZY_TRACE("ZY_SF_ask_section_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 4);
    *data = nullptr;
    if (section == NULL_TAG) return kDataNullTag;
    ZY_TRY {
        // The earliest level works in the work part as it is.
        std::optional<zy::sf::FemEnvironment> env;
        if (!zy::at_level(zy::Level::Earliest)) env.emplace();
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        double type = 0;
        if (!SFSEC_ask_real_property(section, "section type", &type)) return kDataNoType;
        ZY_SF_section_data_s* d = *data = sd_new_record();
        if (!(type >= 0 && type < 8)) return kDataNoType;
        d->section_type = static_cast<int>(type);
        const tag_t recipe = mesh ? SFOM_recipe_of(mesh) : NULL_TAG;
        if (geometry != NULL_TAG) {
            geometry_kind kind = sd_kind_of(geometry);
            tag_t g = geometry, r = recipe;
            if (kind == geometry_kind::mesh) {
                // A mesh: the first geometry of its own recipe.
                r = SFOM_recipe_of(geometry);
                const auto* own = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(r));
                g = own && !own->geometry.empty() ? own->geometry[0] : NULL_TAG;
                kind = g ? sd_kind_of(g) : geometry_kind::plain;
            }
            if (kind == geometry_kind::none) return kDataBadGeometry;
            if (kind == geometry_kind::point || kind == geometry_kind::edge) {
                if (!r) return kDataNoRecipe;
                sd_frame(g, kind, r, d);
            }
        }
        d->geometry = geometry;
        double v = 0;
        if (sd_geometry_offset(geometry, "section y offset", &v)) d->y_offset = v, d->y_offset_given = 1;
        if (sd_geometry_offset(geometry, "section z offset", &v)) d->z_offset = v, d->z_offset_given = 1;
        const std::vector<tag_t> dims = SFSEC_get_section_dim_properties(section);
        // The earliest level's types have at most six (its table of ids).
        const size_t room = zy::at_level(zy::Level::Earliest)
                                ? static_cast<size_t>(std::max(0, SFSEC_early_dimension_count(d->section_type)))
                                : 10;
        for (size_t i = 0; i < dims.size() && i < room; ++i) d->dimensions[i] = dims[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_mesh_sections(zy_tag_t mesh, int* count, ZY_SF_section_data_s*** data) {
    ZY_TRACE("ZY_SF_ask_mesh_sections");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(data != nullptr, 3);
    *count = 0;
    *data = nullptr;
    if (mesh == NULL_TAG) return kDataNullTag;
    ZY_SF_section_data_s** out = nullptr;
    int made = 0;
    auto release = [&] {
        for (int i = 0; i < made; ++i) SM_free(out[i]);
        SM_free(out);
    };
    ZY_TRY {
        // The earliest level works in the work part as it is.
        std::optional<zy::sf::FemEnvironment> env;
        if (!zy::at_level(zy::Level::Earliest)) env.emplace();
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (!SF_PROPS_owner_of(mesh)) return CAEGEOM_ERR_not_cae;
        const tag_t recipe = SFOM_recipe_of(mesh);
        std::vector<tag_t> holders, geometries;
        SFOM_locate_sections(mesh, &holders, &geometries);
        double mesh_offset[2] = {0, 0};
        bool mesh_has[2];
        for (int axis = 0; axis < 2; ++axis) mesh_has[axis] = sd_mesh_offset(mesh, axis, &mesh_offset[axis]);
        const int n = static_cast<int>(holders.size());
        if (n > 0) {
            out = static_cast<ZY_SF_section_data_s**>(SM_alloc(static_cast<size_t>(n) * sizeof(*out)));
            std::memset(out, 0, static_cast<size_t>(n) * sizeof(*out));
        }
        for (int i = 0; i < n; ++i) {
            const int rc = ZY_SF_ask_section_data(holders[static_cast<size_t>(i)], geometries[static_cast<size_t>(i)],
                                                  recipe, &out[i]);
            if (out[i]) made = i + 1;
            if (rc != 0) {
                release();
                return rc;
            }
            if (!out[i]->y_offset_given && mesh_has[0]) out[i]->y_offset = mesh_offset[0];
            if (!out[i]->z_offset_given && mesh_has[1]) out[i]->z_offset = mesh_offset[1];
        }
        *count = n;
        *data = out;
        return 0;
    }
    catch (const std::exception& e) {
        release();
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(pe) int ZY_SF_free_section_data(int count, ZY_SF_section_data_s** data) {
    ZY_TRACE("ZY_SF_free_section_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (!data) return 0;
        ZY_CHECK_ARG(count >= 0, 1);
        for (int i = 0; i < count; ++i) SM_free(data[i]);
        SM_free(data);
        return 0;
    }
    ZY_CATCH;
}
