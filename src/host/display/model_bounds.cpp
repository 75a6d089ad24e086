// Model bounds of a part and of what the display shows (model_bounds.h).
#include "host/display/model_bounds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/udobj/udobj.h"

using TRX::DISPLAY::ModelBounds;

namespace {

constexpr int32_t kModelBoundsPayloadVersion = 1;

ModelBounds* mdlbnd_of_part(tag_t part) {
    return OM_find_in_part<ModelBounds>(part, [](const ModelBounds&) { return true; });
}

ModelBounds* mdlbnd_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    auto* b = OM_cast<ModelBounds>(o);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "ModelBounds");
    if (!b) TRX::OM::ThrowBadObjectError(tag, "ModelBounds");
    return b;
}

void mdlbnd_populate(tag_t part, bool) {
    if (!mdlbnd_of_part(part)) OM_add_object(std::make_unique<ModelBounds>(), part);
}

void mdlbnd_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(kModelBoundsPayloadVersion);
    for (double v : static_cast<const ModelBounds&>(o).box.v) out.PutF64(v);
}

std::unique_ptr<TRX::OM::Object> mdlbnd_read(PART_STORE::Reader& in) {
    auto b = std::make_unique<ModelBounds>();
    int32_t version = in.GetI32();
    if (version < 1 || version > kModelBoundsPayloadVersion) throw std::runtime_error("unknown model bounds version");
    for (double& v : b->box.v) v = in.GetF64();
    return b;
}

const bool mdlbnd_registered = [] {
    PART_STORE::RegisterClass("ModelBounds", mdlbnd_write, mdlbnd_read);
    PART_register_populate_fn(mdlbnd_populate);
    PART_register_furniture_test([](const TRX::OM::Object& o) { return OM_cast<ModelBounds>(&o) != nullptr; });
    return true;
}();

// Grows a box of pairs by a kernel box (minima, then maxima).
void mdlbnd_add(const double kn[6], double box[6], bool* any) {
    for (int a = 0; a < 3; ++a) {
        if (!*any || kn[a] < box[2 * a]) box[2 * a] = kn[a];
        if (!*any || kn[a + 3] > box[2 * a + 1]) box[2 * a + 1] = kn[a + 3];
    }
    *any = true;
}

// The kernel box of a shown object; false for what has no geometry to box.
bool mdlbnd_of_object(tag_t t, TRX::OM::Object* o, double kn[6]) {
    if (OM_cast<TRX::CURVE::Point>(o)) {
        ES_ask_coordinates_of_point(t, kn);
        std::memcpy(kn + 3, kn, 3 * sizeof(double));
        return true;
    }
    if (CURVE_has_kernel_curve(t)) {
        KN::Entity e;
        e.kind = KN::entity_curve;
        e.curve = CURVE_ask_kernel_curve(t);
        KN::box(e, nullptr, true, kn);
        return true;
    }
    if (auto* body = OM_cast<TRX::SolidBody>(o)) {
        if (body->shape.IsNull()) return false;
        KN::box(KN::body_entity(body->shape), nullptr, true, kn);
        return true;
    }
    if (auto* facets = OM_cast<TRX::Facet::FacetTopology>(o)) {
        if (!facets->data || facets->data->facet_count == 0) return false;
        std::memcpy(kn, facets->data->box, 6 * sizeof(double));
        return true;
    }
    return false;
}

}  // namespace

tag_t MDL_BND_ask_model_bounds_object() {
    HOST__check_fault("MDL_BND_ask_model_bounds_object");
    ModelBounds* b = mdlbnd_of_part(CONTEXT_ask_root_part());
    return b ? b->Tag() : NULL_TAG;
}

void MDL_BND_ask_model_bounds(tag_t bounds, double box[6]) {
    std::memcpy(box, mdlbnd_of_tag(bounds)->box.v, 6 * sizeof(double));
}

void MDL_BND_set_model_bounds(tag_t bounds, const double box[6]) {
    HOST__check_fault("MDL_BND_set_model_bounds");
    ModelBounds* b = mdlbnd_of_tag(bounds);
    OM_note_modify(b);
    std::memcpy(b->box.v, box, 6 * sizeof(double));
}

bool MDL_BND_compute_model_bounds(bool store, double box[6]) {
    HOST__check_fault("MDL_BND_compute_model_bounds");
    const tag_t root = CONTEXT_ask_root_part();
    if (!root) return false;
    LAYER_mask_s shown{};
    dsp452(&shown);
    double out[6] = {0, 0, 0, 0, 0, 0};
    bool any = false;
    for (tag_t t = OM_ask_next_part_object(root, 0); t; t = OM_ask_next_part_object(root, t)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        DISP_props_s props;
        if (!o || OM_cast<UDOBJ::Udo>(o) || !DSS_LIST_is_shown_object(*o, shown, &props)) continue;
        double kn[6];
        try {
            if (!mdlbnd_of_object(t, o, kn)) continue;
        } catch (const TRX::Error::Exception&) {
            continue;  // geometry the kernel cannot box is not drawn either
        }
        mdlbnd_add(kn, out, &any);
    }
    if (!any) return false;
    std::memcpy(box, out, sizeof out);
    if (store) {
        if (ModelBounds* b = mdlbnd_of_part(root)) MDL_BND_set_model_bounds(b->Tag(), out);
    }
    return true;
}
