// Display meshes of user results (see disp_mesh.h).
#include "host/sf/disp_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "host/error/error.h"
#include "host/om/om_gone.h"
#include "host/part/part_codes.h"
#include "host/post/legend.h"
#include "host/reset.h"
#include "host/sf/sf.h"
#include "host/sm/sm.h"

using TRX::CaeFem::INode;
using TRX::CaeFem::TransElement;
using TRX::CaeFem::TransMeshData;
using TRX::CaeFem::TransMeshDisplay;
using TRX::CaeFem::ZyTransMesh;
using TRX::CaeFemDisp::ColorByElNodeDecor;
using TRX::CaeFemDisp::NodeDeformDecor;

namespace {

// The most nodes, and element nodes, a display mesh takes.
constexpr int64_t kDispMeshMaxEntries = int64_t(1) << 26;

// A display mesh of the table and what it made beside itself.
struct disp_mesh_entry_s {
    tag_t mesh = 0, display = 0;
    std::vector<tag_t> nodes, elements;
};
struct disp_mesh_state_s {
    std::map<tag_t, std::vector<disp_mesh_entry_s>> parts;  // by part, in the order made
};
disp_mesh_state_s& disp_mesh_state() {
    static disp_mesh_state_s s;
    return s;
}
const HOST_reset_registration disp_mesh_registration{
    {"display meshes", HOST_RESET_service, nullptr, [] { disp_mesh_state() = disp_mesh_state_s(); }}};
// A part's table goes with the part (what it made was the part's).
const bool disp_mesh_gone_registered = (OM_register_gone_hook("display meshes", [](const tag_t* t, size_t n) {
                                            OM_erase_gone(disp_mesh_state().parts, t, n);
                                        }),
                                        true);

template <class T>
T* disp_mesh_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

void disp_mesh_drop(tag_t tag) {
    if (tag && TAG_ask_pointer_of_tag(tag) && OM_is_transient(tag)) OM_delete_transient_object(tag);
}

// Takes what a deleted mesh made out of the store.
void disp_mesh_drop_pieces(const disp_mesh_entry_s& e) {
    if (const auto* d = disp_mesh_as<TransMeshDisplay>(e.display)) {
        const tag_t element_decorator = d->element_decorator, node_decorator = d->node_decorator;
        disp_mesh_drop(element_decorator);
        disp_mesh_drop(node_decorator);
    }
    disp_mesh_drop(e.display);
    for (tag_t t : e.nodes) disp_mesh_drop(t);
    for (tag_t t : e.elements) disp_mesh_drop(t);
}

void disp_mesh_set_decorator(tag_t& slot, std::unique_ptr<TRX::OM::Object> decorator, tag_t part) {
    const tag_t old = slot;
    slot = OM_add_transient_object(std::move(decorator), part);
    disp_mesh_drop(old);
}

// Copies `count` rows of `npe` values one after the other into `out` and
// folds their smallest and largest into `low` and `high`.  Each row's
// extremes are found apart and folded once, so that a comparison waits on
// the one before it only once a row (a function of its own, so that the
// running pair stays in registers).
[[gnu::noinline]] void disp_mesh_copy_rows(const double* const* rows, int count, int npe, double* out, double* low,
                                           double* high) {
    double lo = *low, hi = *high;
    for (int i = 0; i < count; ++i) {
        const double* row = rows[i];
        double* to = out + size_t(i) * size_t(npe);
        double row_lo = row[0], row_hi = row[0];
        for (int k = 0; k < npe; ++k) {
            const double v = row[k];
            to[k] = v;
            row_lo = v < row_lo ? v : row_lo;
            row_hi = v > row_hi ? v : row_hi;
        }
        lo = row_lo < lo ? row_lo : lo;
        hi = row_hi > hi ? row_hi : hi;
    }
    *low = lo;
    *high = hi;
}

// Copies values in pieces small enough for the copy to leave them in the
// cache (one large copy is written past it), since a caller reads what it
// is handed at once.
template <class T>
void disp_mesh_copy_warm(const T* from, size_t n, T* to) {
    constexpr size_t kPiece = 32768 / sizeof(T);
    for (size_t i = 0; i < n; i += kPiece) std::memcpy(to + i, from + i, std::min(kPiece, n - i) * sizeof(T));
}

}  // namespace

int SFOM_TRANS_element_type(int dimension, int npe) {
    switch (dimension) {
        case 0: return 1;
        case 1: return 2;
        case 2: return npe == 4 ? 9 : npe == 3 ? 10 : npe == 8 ? 11 : 12;
        case 3:
            switch (npe) {
                case 4: return 13;
                case 10: return 14;
                case 8: return 16;
                case 20: return 17;
                case 6: return 18;
                default: return 19;
            }
        default: return 0;
    }
}

ZyTransMesh* SFOM_TRANS_mesh_of(tag_t tag) {
    ZyTransMesh* m = disp_mesh_as<ZyTransMesh>(tag);
    return m && m->data ? m : nullptr;
}

int SFOM_TRANS_create(tag_t part, const ZY_SF_disp_mesh_t& in, tag_t* mesh) {
    const int type = SFOM_TRANS_element_type(in.dimension, in.nodes_per_element);
    if (type == 0) return 1;
    if (!part || !TAG_ask_pointer_of_tag(part))
        ERROR_raise("sf", __LINE__, PART_ERR_no_work_part, "a display mesh needs a work part");
    const int64_t entries = int64_t(in.num_elements) * int64_t(in.nodes_per_element);
    if (in.num_nodes < 1 || in.nodes_per_element < 1 || in.num_elements < 0 || in.num_nodes > kDispMeshMaxEntries ||
        entries > kDispMeshMaxEntries || !in.coordinates || !in.node_labels ||
        (in.num_elements > 0 && (!in.connectivity || !in.element_labels)))
        return SF_ERR_invalid_input;
    auto data = std::make_shared<TransMeshData>();
    data->dimension = in.dimension;
    data->element_type = type;
    data->nodes_per_element = in.nodes_per_element;
    data->coordinates.assign(in.coordinates, in.coordinates + 3 * size_t(in.num_nodes));
    for (double c : data->coordinates)
        if (!std::isfinite(c)) return SF_ERR_invalid_input;
    data->node_labels.assign(in.node_labels, in.node_labels + in.num_nodes);
    std::unordered_map<int, int> index;
    index.reserve(size_t(in.num_nodes));
    for (int i = 0; i < in.num_nodes; ++i)
        if (!index.emplace(in.node_labels[i], i).second) return SF_ERR_invalid_input;
    data->connectivity.resize(size_t(entries));
    for (int64_t i = 0; i < entries; ++i) {
        auto it = index.find(in.connectivity[i]);
        if (it == index.end()) return SF_ERR_invalid_input;
        data->connectivity[size_t(i)] = it->second;
    }
    if (in.num_elements > 0) data->element_labels.assign(in.element_labels, in.element_labels + in.num_elements);

    // Everything is checked: make the mesh and its pieces.
    std::unique_ptr<ZyTransMesh> m(new ZyTransMesh);
    m->SetName("ZyTransMesh");
    m->value = 1.0;
    m->data = data;
    ZyTransMesh* made = m.get();
    const tag_t t = OM_add_transient_object(std::move(m), part);
    disp_mesh_entry_s entry;
    entry.mesh = t;
    made->nodes.reserve(size_t(in.num_nodes));
    for (int i = 0; i < in.num_nodes; ++i) {
        std::unique_ptr<INode> n(new INode);
        n->mesh = t;
        n->index = i;
        made->nodes.push_back(OM_add_transient_object(std::move(n), part));
    }
    data->element_nodes.resize(data->connectivity.size());
    for (size_t i = 0; i < data->connectivity.size(); ++i)
        data->element_nodes[i] = made->nodes[size_t(data->connectivity[i])];
    made->elements.reserve(size_t(in.num_elements));
    for (int i = 0; i < in.num_elements; ++i) {
        std::unique_ptr<TransElement> e(new TransElement);
        e->mesh = t;
        e->index = i;
        made->elements.push_back(OM_add_transient_object(std::move(e), part));
    }
    std::unique_ptr<TransMeshDisplay> d(new TransMeshDisplay);
    d->mesh = t;
    made->display = OM_add_transient_object(std::move(d), part);
    entry.display = made->display;
    entry.nodes = made->nodes;
    entry.elements = made->elements;
    disp_mesh_state().parts[part].push_back(std::move(entry));
    *mesh = t;
    return 0;
}

std::vector<tag_t> SFOM_TRANS_meshes_of_part(tag_t part) {
    std::vector<tag_t> out;
    auto it = disp_mesh_state().parts.find(part);
    if (it == disp_mesh_state().parts.end()) return out;
    std::vector<disp_mesh_entry_s>& all = it->second;
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (SFOM_TRANS_mesh_of(all[i].mesh)) {
            out.push_back(all[i].mesh);
            if (kept != i) all[kept] = std::move(all[i]);
            ++kept;
        } else {
            disp_mesh_drop_pieces(all[i]);
        }
    }
    all.resize(kept);
    return out;
}

void SFOM_TRANS_free_disp_mesh(ZY_SF_disp_mesh_t* data) {
    if (!data) return;
    auto take = [](auto*& p) {
        if (p && SM_is_host_block(p)) {
            SM_free(p);
            p = nullptr;
        }
    };
    take(data->coordinates);
    take(data->node_labels);
    take(data->connectivity);
    take(data->element_labels);
}

TransMeshDisplay* SFOM_TRANS_display_of(const ZyTransMesh& mesh) { return disp_mesh_as<TransMeshDisplay>(mesh.display); }
ColorByElNodeDecor* SFOM_TRANS_color_decor(const TransMeshDisplay& display) {
    return disp_mesh_as<ColorByElNodeDecor>(display.element_decorator);
}
NodeDeformDecor* SFOM_TRANS_deform_decor(const TransMeshDisplay& display) {
    return disp_mesh_as<NodeDeformDecor>(display.node_decorator);
}

int SFOM_TRANS_set_colors(tag_t mesh_tag, const ZY_SF_elem_node_results_t& r) {
    const ZyTransMesh* mesh = SFOM_TRANS_mesh_of(mesh_tag);
    if (!mesh) {
        if (!TAG_ask_pointer_of_tag(mesh_tag)) TRX::OM::ThrowDeletedTagError(mesh_tag, "TRX::CaeFem::ZyTransMesh");
        TRX::OM::ThrowBadObjectError(mesh_tag, "TRX::CaeFem::ZyTransMesh");
    }
    TransMeshDisplay* display = SFOM_TRANS_display_of(*mesh);
    if (!display) return SF_ERR_invalid_input;
    const TransMeshData& data = *mesh->data;
    const int npe = data.nodes_per_element;
    const int count = static_cast<int>(mesh->elements.size());
    if (r.num_elements < 0 || r.num_elements > count) return SF_ERR_invalid_input;
    if (r.num_elements > 0 && (!r.elements || !r.nodes_per_element || !r.nodes || !r.values))
        return SF_ERR_invalid_input;

    // The record's element `i`: at its own place in the mesh's order, else
    // found by its object (-1 when it is none of the mesh's).  The place of
    // a node in an element: the same place as in the record, else searched
    // in the element (-1 when it is none of the element's).
    auto element_at = [&](int i) -> int {
        if (mesh->elements[size_t(i)] == r.elements[i]) return i;
        const auto* el = disp_mesh_as<TransElement>(r.elements[i]);
        return el && el->mesh == mesh_tag ? el->index : -1;
    };
    auto place_of = [&](int e, int k, tag_t node) -> int {
        const tag_t* element_nodes = &data.element_nodes[size_t(e) * size_t(npe)];
        if (k < npe && element_nodes[k] == node) return k;
        for (int j = 0; j < npe; ++j)
            if (element_nodes[j] == node) return j;
        return -1;
    };

    // Everything is checked before anything changes, so a refused record
    // leaves the colours as they were.  `whole`: the record gives every
    // element node of the mesh at its own place, in the mesh's order.
    bool any = false, whole = r.num_elements == count;
    for (int i = 0; i < r.num_elements; ++i) {
        const int n = r.nodes_per_element[i];
        if (n < 0 || n > npe || (n > 0 && (!r.nodes[i] || !r.values[i]))) return SF_ERR_invalid_input;
        const int e = element_at(i);
        if (e < 0) return SF_ERR_invalid_input;
        whole = whole && e == i && n == npe;
        const tag_t* nodes = r.nodes[i];
        const double* given = r.values[i];
        const tag_t* element_nodes = &data.element_nodes[size_t(e) * size_t(npe)];
        for (int k = 0; k < n; ++k) {
            if (element_nodes[k] != nodes[k]) {
                const int place = place_of(e, k, nodes[k]);
                if (place < 0) return SF_ERR_invalid_input;
                whole = whole && place == k;
            }
            if (!std::isfinite(given[k])) return SF_ERR_invalid_input;
        }
        any = any || n > 0;
    }

    // The display's colour decorator is updated in place when it has one
    // of the mesh's layout (ColorByElNodeDecorFactory::Object otherwise):
    // the colours are replaced whole, so what the record does not give is
    // zero, and what it gives all of is written without clearing first.
    const size_t slots = size_t(count) * size_t(npe);
    ColorByElNodeDecor* decor = SFOM_TRANS_color_decor(*display);
    std::unique_ptr<ColorByElNodeDecor> made;
    if (!decor || decor->mesh != mesh_tag || decor->values.size() != slots) {
        made.reset(new ColorByElNodeDecor);
        made->mesh = mesh_tag;
        made->values.assign(slots, 0.0);
        decor = made.get();
    } else if (!whole) {
        std::fill(decor->values.begin(), decor->values.end(), 0.0);
    }
    decor->scale = 1.0;
    double* values = decor->values.data();
    // The values written and their extremes (over what is given only).
    double low = HUGE_VAL, high = -HUGE_VAL;
    if (whole) disp_mesh_copy_rows(r.values, count, npe, values, &low, &high);
    for (int i = 0; i < r.num_elements && !whole; ++i) {
        const int n = r.nodes_per_element[i];
        const double* given = r.values[i];
        const int e = element_at(i);
        for (int k = 0; k < n; ++k) {
            values[size_t(e) * size_t(npe) + size_t(place_of(e, k, r.nodes[i][k]))] = given[k];
            low = std::min(low, given[k]);
            high = std::max(high, given[k]);
        }
    }
    decor->any = any;
    decor->smallest = any ? low : 0.0;
    decor->largest = any ? high : 0.0;
    if (made) disp_mesh_set_decorator(display->element_decorator, std::move(made), mesh->OwningPart());
    return 0;
}

NodeDeformDecor& SFOM_TRANS_new_deform_decor(tag_t mesh_tag) {
    const ZyTransMesh* mesh = SFOM_TRANS_mesh_of(mesh_tag);
    TransMeshDisplay* display = mesh ? SFOM_TRANS_display_of(*mesh) : nullptr;
    if (!display) TRX::OM::ThrowBadObjectError(mesh_tag, "TRX::CaeFem::ZyTransMesh");
    // The display's deformation decorator is emptied in place when it has
    // one (NodeDeformDecorFactory::Empty otherwise), so repeated sets take
    // no new object.
    NodeDeformDecor* decor = SFOM_TRANS_deform_decor(*display);
    std::unique_ptr<NodeDeformDecor> made;
    if (!decor || decor->mesh != mesh_tag) {
        made.reset(new NodeDeformDecor);
        made->mesh = mesh_tag;
        decor = made.get();
    }
    decor->scale = mesh->DeformScale();
    decor->deltas.assign(3 * mesh->nodes.size(), 0.0);
    decor->known.assign(mesh->nodes.size(), 0);
    if (made) disp_mesh_set_decorator(display->node_decorator, std::move(made), mesh->OwningPart());
    return *decor;
}

void ElemDecor_InitResults(tag_t object, ZY_SF_elem_node_results_t* r) {
    const ZyTransMesh* mesh = SFOM_TRANS_mesh_of(object);
    if (!mesh) {
        if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::CaeFem::ZyTransMesh");
        TRX::OM::ThrowBadObjectError(object, "TRX::CaeFem::ZyTransMesh");
    }
    const TransMeshData& data = *mesh->data;
    const size_t n = mesh->elements.size(), npe = size_t(data.nodes_per_element);
    r->object = object;
    r->num_elements = 0;
    r->elements = nullptr;
    r->nodes_per_element = nullptr;
    r->nodes = nullptr;
    r->values = nullptr;
    if (n == 0) return;
    // Every block is taken before any is filled, so a failure frees them all.
    struct Blocks {
        void* p[6] = {};
        ~Blocks() {
            for (void* b : p) SM_free(b);
        }
    } b;
    // Every array but the values is written whole below.
    b.p[0] = SM_alloc(n * sizeof(tag_t));
    b.p[1] = SM_alloc(n * sizeof(int));
    b.p[2] = SM_alloc(n * sizeof(tag_t*));
    b.p[3] = SM_alloc(n * sizeof(double*));
    b.p[4] = SM_alloc(n * npe * sizeof(tag_t));
    b.p[5] = SM_alloc(n * npe * sizeof(double));
    auto* elements = static_cast<tag_t*>(b.p[0]);
    auto* counts = static_cast<int*>(b.p[1]);
    auto** rows = static_cast<tag_t**>(b.p[2]);
    auto** values = static_cast<double**>(b.p[3]);
    auto* all_nodes = static_cast<tag_t*>(b.p[4]);
    auto* all_values = static_cast<double*>(b.p[5]);
    for (size_t i = 0; i < n; ++i) {
        elements[i] = mesh->elements[i];
        counts[i] = static_cast<int>(npe);
        rows[i] = all_nodes + i * npe;
        values[i] = all_values + i * npe;
    }
    disp_mesh_copy_warm(data.element_nodes.data(), data.element_nodes.size(), all_nodes);
    // The values shown now (0 without colours).
    const TransMeshDisplay* display = SFOM_TRANS_display_of(*mesh);
    const ColorByElNodeDecor* decor = display ? SFOM_TRANS_color_decor(*display) : nullptr;
    if (decor && decor->values.size() == n * npe)
        disp_mesh_copy_warm(decor->values.data(), n * npe, all_values);
    else
        std::fill(all_values, all_values + n * npe, 0.0);
    r->num_elements = static_cast<int>(n);
    r->elements = elements;
    r->nodes_per_element = counts;
    r->nodes = rows;
    r->values = values;
    for (void*& p : b.p) p = nullptr;
}

void ElemDecor_FreeResults(ZY_SF_elem_node_results_t* r) {
    if (!r) return;
    auto take = [](auto*& p) {
        if (p && SM_is_host_block(p)) {
            SM_free(p);
            p = nullptr;
        }
    };
    // The rows: each that is a host block of its own.  The host's record
    // has one block for all rows, behind the first: rows inside the first
    // row's block are passed over without a look-up.
    for (auto** rows : {reinterpret_cast<void**>(r->nodes), reinterpret_cast<void**>(r->values)}) {
        size_t bytes = 0;
        if (!rows || !SM_ask_block_size(rows, &bytes)) continue;
        const size_t n = std::min(size_t(r->num_elements > 0 ? r->num_elements : 0), bytes / sizeof(void*));
        const char* first = n > 0 ? static_cast<const char*>(rows[0]) : nullptr;
        size_t first_bytes = 0;
        if (!first || !SM_ask_block_size(first, &first_bytes)) first = nullptr;
        for (size_t i = 1; i < n; ++i) {
            const char* p = static_cast<const char*>(rows[i]);
            if (first && p >= first && p < first + first_bytes) continue;
            take(rows[i]);
        }
        if (first) take(rows[0]);
    }
    take(r->elements);
    take(r->nodes_per_element);
    take(r->nodes);
    take(r->values);
}

int SFOM_TRANS_band_of_value(tag_t part, double value) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::CaeSim::Legend::ThisClassId())) {
        const auto* l = disp_mesh_as<TRX::CaeSim::Legend>(t);
        if (!l || l->colors < 1) continue;
        const double span = l->maximum - l->minimum;
        double f = span > 0 ? (value - l->minimum) / span : 0.0;
        if (!(f > 0)) f = 0;
        int band = static_cast<int>(f * l->colors);
        return band >= l->colors ? l->colors - 1 : band;
    }
    return -1;
}
