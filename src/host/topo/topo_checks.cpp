// The checks of bodies that the topology service offers the model-quality
// checker: invalid bodies (the kernel's check of geometry and topology),
// small edges and interfering pairs of bodies.
#include <cmath>
#include <utility>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/measure.h"
#include "host/kernel/topology.h"
#include "host/ki/ki.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/vdac/vdac.h"

namespace {

// The part's bodies that have a solid, in creation order.
std::vector<std::pair<tag_t, KN::Body>> bodies_of(tag_t part) {
    std::vector<std::pair<tag_t, KN::Body>> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)))
            if (!b->shape.IsNull()) out.emplace_back(t, b->shape);
    return out;
}

// A body the kernel refuses, or cannot even check, is invalid; so is one
// whose geometry could not be read from the part file.
std::vector<VDAC_body_error_s> invalid_bodies(tag_t part) {
    std::vector<VDAC_body_error_s> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        if (!b || (b->shape.IsNull() && !FEAT_body_unread(*b))) continue;
        bool valid = false;
        try {
            valid = !b->shape.IsNull() && KN::is_valid(b->shape);
        } catch (const TRX::Error::Exception&) {
        }
        if (!valid) out.push_back({t, 0, 0});
    }
    return out;
}

// One error per edge shorter than `min_edge`: the body and the edge's
// length (edges are derived anew in each session, so the result file names
// the body that holds them).
std::vector<VDAC_body_error_s> small_edges(tag_t part, double min_edge) {
    std::vector<VDAC_body_error_s> out;
    for (const auto& [tag, shape] : bodies_of(part)) {
        try {
            const KN::Topology t = TOPO_ask_body(tag).topology;
            for (int e = 0, n = KN::edge_count(t); e < n; ++e) {
                KN::Curve c = KN::edge_curve(t, e);
                const KN::Range r = KN::ask_range(c);
                const double length = std::fabs(KN::length(c, r.start, r.end));
                if (length < min_edge) out.push_back({tag, 0, length});
            }
        } catch (const TRX::Error::Exception& x) {
            ERROR_note(__FILE__, __LINE__, "body %u: edges not measured: %s", tag, x.what());
        }
    }
    return out;
}

// One error per pair of bodies that share volume: both bodies and the
// volume they share.
std::vector<VDAC_body_error_s> interfering_bodies(tag_t part) {
    std::vector<VDAC_body_error_s> out;
    const auto bodies = bodies_of(part);
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            try {
                const double v = KN::common_volume(bodies[i].second, bodies[j].second);
                if (v > 0) out.push_back({bodies[i].first, bodies[j].first, v});
            } catch (const TRX::Error::Exception& x) {
                ERROR_note(__FILE__, __LINE__, "bodies %u and %u: not compared: %s", bodies[i].first, bodies[j].first, x.what());
            }
        }
    return out;
}

const VDAC_body_checks_s checks{invalid_bodies, small_edges, interfering_bodies};
struct TopoChecksRegister {
    TopoChecksRegister() { VDAC_register_body_checks(&checks); }
} topo_checks_registered;

}  // namespace

int HOST_TEST_reverse_body_face(unsigned body, int face) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull()) return FEAT_ERR_no_kernel_body;
    try {
        KN::Body spoiled = KN::with_face_reversed(b->shape, face);
        OM_note_modify(b);
        b->shape = spoiled;
        return 0;
    } catch (const TRX::Error::Exception& x) {
        return x.askCode();
    }
}

unsigned HOST_TEST_create_sheet_body(unsigned part, const std::vector<double>& corners) {
    try {
        return ES_create_solid_body(part, KN::sheet_of_quads(corners));
    } catch (const TRX::Error::Exception&) {
        return 0;
    }
}
