// The drafting-comparison service (drfcmp.h).
#include "host/annot/drfcmp.h"

#include <cmath>
#include <map>
#include <string>

#include "host/annot/annot.h"
#include "host/error/error.h"
#include "host/reset.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr float kDefaultTolerance = 0.001f;
constexpr int kErrObject = 1175008;
constexpr int kErrCount = 1175025;

// What one annotation looked like.
struct DrfcmpShape {
    std::vector<ANN_line_block> lines;
    std::vector<ANN_arc_block> arcs;
    std::vector<std::string> texts;
};

struct DrfcmpState {
    std::map<uint64_t, std::map<tag_t, DrfcmpShape>> snapshots;
    uint64_t next = 1;
    float tolerance = kDefaultTolerance;
};
DrfcmpState drfcmp_state;

void drfcmp_reset() { drfcmp_state = DrfcmpState{}; }
void drfcmp_left(std::vector<std::string>* out) {
    for (const auto& s : drfcmp_state.snapshots) out->push_back("drafting comparison snapshot " + std::to_string(s.first));
}
const HOST_reset_registration drfcmp_registration{{"drafting comparison", HOST_RESET_service, drfcmp_left, drfcmp_reset}};

const Annotation* drfcmp_annotation_of(tag_t t) {
    const Annotation* a = t ? OM_cast<Annotation>(TAG_ask_pointer_of_tag(t)) : nullptr;
    return a;
}

DrfcmpShape drfcmp_shape_of(const Annotation& a) { return DrfcmpShape{a.lines, a.arcs, a.texts}; }

bool drfcmp_near(double x, double y, double tol) { return std::fabs(x - y) <= tol; }

bool drfcmp_same_points(const double* a, const double* b, int n, double tol) {
    for (int i = 0; i < n; ++i)
        if (!drfcmp_near(a[i], b[i], tol)) return false;
    return true;
}

bool drfcmp_same(const DrfcmpShape& was, const DrfcmpShape& now, double tol) {
    if (was.lines.size() != now.lines.size() || was.arcs.size() != now.arcs.size() || was.texts != now.texts)
        return false;
    for (size_t i = 0; i < was.lines.size(); ++i) {
        const ANN_line_block &x = was.lines[i], &y = now.lines[i];
        if (x.number != y.number || x.kind != y.kind || !drfcmp_same_points(x.segment, y.segment, 6, tol)) return false;
    }
    for (size_t i = 0; i < was.arcs.size(); ++i) {
        const ANN_arc_block &x = was.arcs[i], &y = now.arcs[i];
        if (x.number != y.number || x.kind != y.kind || !drfcmp_same_points(x.center, y.center, 3, tol) ||
            !drfcmp_near(x.radius, y.radius, tol) || !drfcmp_near(x.start_angle, y.start_angle, tol) ||
            !drfcmp_near(x.end_angle, y.end_angle, tol))
            return false;
    }
    return true;
}

std::map<tag_t, DrfcmpShape>& drfcmp_snapshot_of(uint64_t handle) {
    auto it = drfcmp_state.snapshots.find(handle);
    if (it == drfcmp_state.snapshots.end())
        ERROR_raise("drfcmp", __LINE__, ERROR_bad_argument_code, "no drafting comparison data %llu",
                    static_cast<unsigned long long>(handle));
    return it->second;
}

}  // namespace

uint64_t DRFCMP_record_draft_objects(const std::vector<tag_t>& objects) {
    HOST__check_fault("DRFCMP_record_draft_objects");
    if (objects.empty() || objects.size() > size_t(DRFCMP_max_objects))
        ERROR_raise("drfcmp", __LINE__, kErrCount, "%zu objects to record", objects.size());
    std::map<tag_t, DrfcmpShape> snap;
    for (tag_t t : objects) {
        const Annotation* a = drfcmp_annotation_of(t);
        if (!a) ERROR_raise("drfcmp", __LINE__, kErrObject, "tag %u is no annotation", t);
        snap[t] = drfcmp_shape_of(*a);
    }
    const uint64_t handle = drfcmp_state.next++;
    drfcmp_state.snapshots.emplace(handle, std::move(snap));
    return handle;
}

bool DRFCMP_are_draft_objects_const(uint64_t handle, const std::vector<tag_t>& objects) {
    const std::map<tag_t, DrfcmpShape>& snap = drfcmp_snapshot_of(handle);
    for (tag_t t : objects) {
        auto it = snap.find(t);
        const Annotation* a = drfcmp_annotation_of(t);
        if (it == snap.end() || !a || !drfcmp_same(it->second, drfcmp_shape_of(*a), drfcmp_state.tolerance)) return false;
    }
    return true;
}

void DRFCMP_free_draft_objects(uint64_t handle) {
    drfcmp_snapshot_of(handle);
    drfcmp_state.snapshots.erase(handle);
}

void DRFCMP_set_real_tolerance(float tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        ERROR_raise("drfcmp", __LINE__, 1175001, "comparison tolerance %g", static_cast<double>(tolerance));
    drfcmp_state.tolerance = tolerance;
}

float DRFCMP_ask_real_tolerance() { return drfcmp_state.tolerance; }

int DRFCMP_ask_live_snapshots() { return static_cast<int>(drfcmp_state.snapshots.size()); }
