// Instance sets and their instances as feature kinds (iset.h).
#include "host/feat/iset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/placement.h"
#include "host/feat/update_report.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/topo/topo_lookup.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

constexpr double iset_pi = 3.14159265358979323846;

void iset_put3(PART_STORE::Writer& out, const double v[3]) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void iset_get3(PART_STORE::Reader& in, double v[3]) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}

// --- The set kinds ------------------------------------------------------------

void iset_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_iset_data&>(data);
    out.PutBool(d.circular);
    iset_put3(out, d.dir1);
    iset_put3(out, d.dir2);
    iset_put3(out, d.point);
    out.PutI32(static_cast<int32_t>(d.instances.size()));
    for (tag_t t : d.instances) out.PutRef(t);
    out.PutRef(d.leading);
    out.PutRef(d.initial_master);
    out.PutBool(d.deleted);
    // Version 2: the method and every master.
    out.PutI32(d.method);
    out.PutI32(static_cast<int32_t>(d.masters.size()));
    for (tag_t t : d.masters) out.PutRef(t);
    // Version 3: whether the masters build (the leading members idle).
    out.PutBool(d.masters_build);
    // Version 4: the positions whose instance was deleted.
    out.PutI32(static_cast<int32_t>(d.removed.size()));
    for (const FEAT_iset_data::Removed& r : d.removed) {
        out.PutRef(r.master);
        out.PutI32(r.i);
        out.PutI32(r.j);
    }
}
TRX::FeatureDataPtr iset_read(PART_STORE::Reader& in, int version) {
    if (version < 1 || version > 4) return nullptr;
    auto d = std::make_shared<FEAT_iset_data>();
    d->circular = in.GetBool();
    iset_get3(in, d->dir1);
    iset_get3(in, d->dir2);
    iset_get3(in, d->point);
    const int32_t n = in.GetI32();
    if (n < 0 || n > 1000000) throw std::runtime_error("instance set of a bad count");
    for (int32_t i = 0; i < n; ++i) d->instance_pids.push_back(in.GetRef());
    d->leading_pid = in.GetRef();
    d->master_pid = in.GetRef();
    d->deleted = in.GetBool();
    if (version >= 2) {
        d->method = in.GetI32();
        const int32_t m = in.GetI32();
        if (m < 0 || m > 1000000) throw std::runtime_error("instance set of a bad count of masters");
        for (int32_t i = 0; i < m; ++i) d->master_pids.push_back(in.GetRef());
    }
    // A set stored before builds its masters through its leading members.
    if (version >= 3) d->masters_build = in.GetBool();
    if (version >= 4) {
        const int32_t r = in.GetI32();
        if (r < 0 || r > 1000000) throw std::runtime_error("instance set of a bad count of deleted positions");
        for (int32_t k = 0; k < r; ++k) {
            FEAT_iset_data::Removed gap;
            gap.master_pid = in.GetRef();
            gap.i = in.GetI32();
            gap.j = in.GetI32();
            d->removed.push_back(gap);
        }
    }
    return d;
}
void iset_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<FEAT_iset_data&>(data);
    d.instances.clear();
    for (uint64_t p : d.instance_pids) d.instances.push_back(pids.TagOf(p));
    d.instance_pids.clear();
    d.leading = pids.TagOf(d.leading_pid);
    d.initial_master = pids.TagOf(d.master_pid);
    d.masters.clear();
    for (uint64_t p : d.master_pids) d.masters.push_back(pids.TagOf(p));
    d.master_pids.clear();
    for (FEAT_iset_data::Removed& r : d.removed) r.master = pids.TagOf(r.master_pid);
    // A set written before sets had several masters: its one master.
    if (d.masters.empty() && d.initial_master) d.masters.push_back(d.initial_master);
}
void iset_check_sizes(const FEAT_record& set, const std::vector<double>& v);
// The set's sizes are checked at its place in the walk as its creation
// checks them: a count or spacing edited to what a creation refuses fails
// the set, and the instances that read it wait.
// (A set being made is solved once before it has its sizes.)
bool iset_laid_out(const FEAT_record& set);
void iset_fail_unless_laid_out(const FEAT_record& set, const std::vector<double>& sizes);
void iset_solve(FEAT_record& f) {
    if (f.sizes.empty()) return;
    const std::vector<double> v = FEAT__size_values(f);
    iset_check_sizes(f, v);
    iset_fail_unless_laid_out(f, v);
}
// Its sizes' values: an edit of one solves the set again (and checks it).
std::string iset_fingerprint(const FEAT_record& f) {
    std::string key = "iset";
    char buf[40];
    for (double v : FEAT__size_values(f)) {
        std::snprintf(buf, sizeof buf, " %.17g", v);
        key += buf;
    }
    return key;
}
// The set goes: the masters of a set of the stored layout build on their
// own again (a set's masters that build stay as the user left them).
void iset_erase(FEAT_record& f) {
    if (ISET_masters_build(f)) return;
    for (FEAT_record* m : ISET_ask_masters(f))
        if (m->suppressed) {
            OM_note_modify(m);
            m->suppressed = false;
            FEAT__note_changed(m->OwningPart());
        }
}

FEAT_record* iset_input_feature(const FEAT_record& f, size_t index);

// A set of several masters keeps those that stay (the instances of a
// master that goes go with it): its masters, its initial master and its
// leading member follow.
bool iset_lose_masters(FEAT_record& f, const std::vector<size_t>& gone, bool apply) {
    const FEAT_iset_data* d = ISET_ask_iset_data(f);
    if (!d || !FEAT_lose_listed_inputs(f, gone, false, TRX::feature_input_feature)) return false;
    if (!apply) return true;
    std::vector<tag_t> lost;
    for (size_t i : gone) lost.push_back(f.inputs[i].object);
    auto is_lost = [&](tag_t t) { return std::find(lost.begin(), lost.end(), t) != lost.end(); };
    auto next = std::make_shared<FEAT_iset_data>(*d);
    next->masters.erase(std::remove_if(next->masters.begin(), next->masters.end(), is_lost), next->masters.end());
    next->removed.erase(std::remove_if(next->removed.begin(), next->removed.end(),
                                       [&](const FEAT_iset_data::Removed& r) { return is_lost(r.master); }),
                        next->removed.end());
    next->instances.clear();
    for (tag_t t : d->instances) {
        const FEAT_record* g = CM_ask_object_of_eid(t);
        const FEAT_record* m = g ? iset_input_feature(*g, 0) : nullptr;
        if (m && !is_lost(m->Tag())) next->instances.push_back(t);
    }
    if (is_lost(next->initial_master) && !next->masters.empty()) next->initial_master = next->masters.front();
    const FEAT_record* lead = CM_ask_object_of_eid(d->leading);
    const FEAT_record* lead_master = lead ? iset_input_feature(*lead, 0) : nullptr;
    if (!lead_master || is_lost(lead_master->Tag())) {
        // The first master that stays leads: its instance at (0, 0).
        next->leading = 0;
        for (auto it = next->instances.begin(); it != next->instances.end(); ++it) {
            const FEAT_record* g = CM_ask_object_of_eid(*it);
            if (g && ISET_is_leading_member(*g) && iset_input_feature(*g, 0) &&
                iset_input_feature(*g, 0)->Tag() == next->initial_master) {
                next->leading = *it;
                next->instances.erase(it);
                break;
            }
        }
    }
    FEAT_drop_inputs(f, gone);
    FEAT_set_feature_data(&f, next);
    return true;
}

// --- The instance kind ----------------------------------------------------------

void iset_write_instance(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_instance_data&>(data);
    for (double v : d.motion) out.PutF64(v);
    out.PutI32(d.i);
    out.PutI32(d.j);
}
TRX::FeatureDataPtr iset_read_instance(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<FEAT_instance_data>();
    for (double& v : d->motion) v = in.GetF64();
    d->i = in.GetI32();
    d->j = in.GetI32();
    return d;
}

FEAT_record* iset_input_feature(const FEAT_record& f, size_t index) {
    size_t n = 0;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_feature && n++ == index) return CM_ask_object_of_eid(in.object);
    return nullptr;
}

void iset_rotation(const double p[3], const double a[3], double degrees, double m[16]);

// The motion of position (i, j) of the set's layout as its sizes stand now:
// false when the set's sizes do not give one.
bool iset_layout_motion(const FEAT_record& set, int i, int j, double m[16]) {
    const FEAT_iset_data* sd = ISET_ask_iset_data(set);
    if (!sd) return false;
    const std::vector<double> v = FEAT__size_values(set);
    for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1 : 0;
    if (sd->circular) {
        const size_t first = v.size() == 3 ? 1 : 0;
        if (v.size() < first + 2 || !std::isfinite(v[first + 1])) return false;
        iset_rotation(sd->point, sd->dir1, i * v[first + 1], m);
        return true;
    }
    if (v.size() != 4 || !std::isfinite(v[1]) || !std::isfinite(v[3])) return false;
    for (int r = 0; r < 3; ++r) m[4 * r + 3] = i * v[1] * sd->dir1[r] + j * v[3] * sd->dir2[r];
    return true;
}

// The composite motion with the offsets given (clock values, or none): the
// instance's place in its set's layout as the set's sizes stand now (its
// stored motion when the set is gone).
void iset_motion_with(const FEAT_record& f, const std::vector<double>& offsets, double m[16]) {
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const auto* d = dynamic_cast<const FEAT_instance_data*>(f.data.get());
    std::memcpy(m, d ? d->motion : identity, sizeof identity);
    const FEAT_record* set = iset_input_feature(f, 1);
    const FEAT_iset_data* sd = set ? ISET_ask_iset_data(*set) : nullptr;
    if (d && set) iset_layout_motion(*set, d->i, d->j, m);
    if (offsets.size() == 2 && sd)
        for (int r = 0; r < 3; ++r) m[4 * r + 3] += offsets[0] * sd->dir1[r] + offsets[1] * sd->dir2[r];
}

KN::Result iset_build_instance(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    FEAT_record* master = iset_input_feature(f, 0);
    const FeatureKind* mk = master ? FEAT_find_kind(master->type) : nullptr;
    if (!mk || !mk->build || mk->output != feature_output_tool || !master->data)
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: its master cannot be built",
                    FREC_ask_proper_name(f).c_str());
    // Built once per update for all the instances, each placing it.
    KN::Result made = FEAT_build_shared_tool(*master);
    double m[16];
    iset_motion_with(f, values, m);
    KN::Result moved = KN::transformed(made.body, m, options);
    // Each moved face keeps the master's label of the face it came from.
    moved.labels.assign(KN::face_count(moved.body), std::string("face"));
    if (!moved.inputs.empty())
        for (size_t i = 0; i < moved.inputs[0].faces.size() && i < made.labels.size(); ++i)
            for (int k : moved.inputs[0].faces[i].modified)
                if (k >= 0 && static_cast<size_t>(k) < moved.labels.size()) moved.labels[k] = made.labels[i];
    return moved;
}

// What an instance is built from beyond its own record: its master's.
std::string iset_instance_fingerprint(const FEAT_record& f) {
    const FEAT_record* master = iset_input_feature(f, 0);
    const FeatureKind* mk = master ? FEAT_find_kind(master->type) : nullptr;
    if (!mk || !master->data) return "none";
    PART_STORE::Writer w(0);
    w.PutString(master->type);
    for (double v : FEAT__size_values(*master)) w.PutF64(v);
    for (const TRX::FeatureInput& in : master->inputs) {
        w.PutI32(in.kind);
        w.PutI64(in.object);
        w.PutString(in.entity);
    }
    w.PutF64(master->has_tolerance ? master->tolerance : 0);
    if (mk->write) mk->write(*master->data, w);
    // The set's layout places the instance, its directions move a clocked one.
    if (const FEAT_record* set = iset_input_feature(f, 1))
        if (const FEAT_iset_data* sd = ISET_ask_iset_data(*set)) {
            iset_put3(w, sd->dir1);
            iset_put3(w, sd->dir2);
            iset_put3(w, sd->point);
            for (double v : FEAT__size_values(*set)) w.PutF64(v);
        }
    return w.Bytes();
}

const bool iset_registered = [] {
    for (const char* type : {ISET_linear_type, ISET_circular_type}) {
        FeatureKind k;
        k.type = type;
        k.data_version = 4;
        k.output = feature_output_assembly;  // no object of its own
        k.write = iset_write;
        k.read = iset_read;
        k.solve = iset_solve;
        k.fingerprint = iset_fingerprint;
        k.resolve = iset_resolve;
        k.erase = iset_erase;
        k.lose_inputs = iset_lose_masters;
        FEAT_register_kind(k);
    }
    FeatureKind k;
    k.type = ISET_instance_type;
    k.data_version = 1;
    k.output = feature_output_tool;
    k.build = iset_build_instance;
    k.write = iset_write_instance;
    k.read = iset_read_instance;
    k.fingerprint = iset_instance_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

bool iset_unit(const double in[3], double out[3]) {
    const double n = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    if (!(n > 1e-10) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
    return true;
}

// The number a count size holds, at least 1.
int iset_count(double v) {
    if (!(v >= 0.5) || v > 10000)
        ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "an instance set needs at least one position");
    return static_cast<int>(std::lround(v));
}

// The layout's sizes as a creation takes them (raises FEAT_ERR_bad_size):
// each count a number of positions from one to 10000; each spacing and
// angle finite, and not zero (every position on the first) where its count
// gives more than one position.
void iset_check_sizes(bool circular, const std::vector<double>& v) {
    auto bad = [](const char* what) {
        ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "an instance set's %s puts its positions on one another", what);
    };
    if (circular) {
        const size_t first = v.size() == 3 ? 1 : 0;
        if (v.size() < first + 2) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "an instance set without its sizes");
        const int n = iset_count(v[first]);
        const double angle = v[first + 1];
        if (!std::isfinite(angle)) bad("angle");
        const double turn = std::fmod(std::fabs(angle), 360.0);
        if (n > 1 && (turn < 1e-9 || 360 - turn < 1e-9)) bad("angle");
        return;
    }
    if (v.size() != 4) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "an instance set without its sizes");
    const int nx = iset_count(v[0]), ny = iset_count(v[2]);
    if (!std::isfinite(v[1]) || (nx > 1 && std::fabs(v[1]) < 1e-9)) bad("spacing along X");
    if (!std::isfinite(v[3]) || (ny > 1 && std::fabs(v[3]) < 1e-9)) bad("spacing along Y");
}
void iset_check_sizes(const FEAT_record& set, const std::vector<double>& v) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    if (d) iset_check_sizes(d->circular, v);
}

// A rotation of `degrees` about the axis through `p` along the unit `a`
// (row by row, the translation in the last column).
void iset_rotation(const double p[3], const double a[3], double degrees, double m[16]) {
    const double t = degrees * iset_pi / 180, c = std::cos(t), s = std::sin(t), v = 1 - c;
    const double r[3][3] = {{c + a[0] * a[0] * v, a[0] * a[1] * v - a[2] * s, a[0] * a[2] * v + a[1] * s},
                            {a[1] * a[0] * v + a[2] * s, c + a[1] * a[1] * v, a[1] * a[2] * v - a[0] * s},
                            {a[2] * a[0] * v - a[1] * s, a[2] * a[1] * v + a[0] * s, c + a[2] * a[2] * v}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[4 * i + j] = r[i][j];
        m[4 * i + 3] = p[i] - (r[i][0] * p[0] + r[i][1] * p[1] + r[i][2] * p[2]);
    }
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

// A new instance of `master` at `place` of `set`: its record, which the
// replay that follows builds (a leading member of a set whose masters
// build stays idle).
FEAT_record* iset_add_instance(FEAT_record* master, const FEAT_record& set, bool masters_build,
                               std::shared_ptr<FEAT_instance_data> place) {
    const TRX::FeatureInput by_master{TRX::feature_input_feature, master->Tag(), std::string(), 0};
    const TRX::FeatureInput by_set{TRX::feature_input_feature, set.Tag(), std::string(), 0};
    const bool idle = masters_build && place->i == 0 && place->j == 0;
    return FEAT_add_tool_feature(ISET_instance_type, master->sign, master->body, std::move(place),
                                 {by_master, by_set}, idle);
}

// Builds the part with its new instances in one replay (a run of them on a
// body is one combined operation): the first that could not be built
// raises its code.
void iset_build_new(tag_t part, const std::vector<FEAT_record*>& made) {
    if (made.empty()) return;
    FEAT__replay(part);
    for (const FEAT_record* f : made)
        if (!f->suppressed && f->status != TRX::feature_built)
            ERROR_raise("feat", __LINE__, f->status_code ? f->status_code : FEAT_ERR_no_kernel_body,
                        "%s of the set cannot be built: %s", FREC_ask_proper_name(*f).c_str(),
                        f->failure_message.c_str());
}

// Makes a set of the masters: the set record with its sizes, then, for
// each master in order, one instance per motion (the first at the layout's
// first position, the master's leading member, idle: the master goes on
// building at its own place).
template <class Motions>
int iset_create(const std::vector<tag_t>& master_tags, const char* type, std::shared_ptr<FEAT_iset_data> data,
                const std::vector<std::string>& sizes, Motions motions, tag_t* out) {
    *out = 0;
    tag_t made = 0;
    try {
        UNDO_run_under_invisible_mark([&] {
            HOST__check_fault("feature builder");
            std::vector<FEAT_record*> masters;
            for (tag_t t : master_tags) {
                FEAT_record* master = CM_ask_object_of_eid(t);
                if (!master || !FMA_can_be_instanced(*master) || !FEAT_is_active(*master) ||
                    master->status != TRX::feature_built ||
                    (!masters.empty() && master->OwningPart() != masters[0]->OwningPart()))
                    ERROR_raise("feat", __LINE__, ISET_ERR_wrong_kind, "feature %u cannot be patterned", t);
                if (std::find(masters.begin(), masters.end(), master) == masters.end()) masters.push_back(master);
            }
            if (masters.empty()) ERROR_raise("feat", __LINE__, ISET_ERR_wrong_kind, "an instance set of nothing");
            const tag_t part = masters[0]->OwningPart();
            std::vector<TRX::FeatureInput> by_masters;
            for (FEAT_record* m : masters)
                by_masters.push_back(TRX::FeatureInput{TRX::feature_input_feature, m->Tag(), std::string(), 0});
            FEAT_record* set = FEAT_create_curve_feature(part, type, data, by_masters, 0);
            OM_note_modify(set);
            for (const std::string& s : sizes)
                set->sizes.push_back(FEAT__size_expression(part, set->Tag(), TRX::UString::FromUtf8(s.c_str())));
            std::vector<double> values = FEAT__size_values(*set);
            iset_check_sizes(data->circular, values);
            set->built = values;
            std::vector<std::shared_ptr<FEAT_instance_data>> places = motions(values);
            auto next = std::make_shared<FEAT_iset_data>(*data);
            next->initial_master = masters[0]->Tag();
            next->masters_build = true;
            for (FEAT_record* m : masters) next->masters.push_back(m->Tag());
            std::vector<FEAT_record*> added;
            for (FEAT_record* master : masters)
                for (size_t k = 0; k < places.size(); ++k) {
                    FEAT_record* inst =
                        iset_add_instance(master, *set, true, std::make_shared<FEAT_instance_data>(*places[k]));
                    added.push_back(inst);
                    if (k == 0 && master == masters[0])
                        next->leading = inst->Tag();
                    else
                        next->instances.push_back(inst->Tag());
                }
            FEAT_set_feature_data(set, next);
            iset_build_new(part, added);
            made = set->Tag();
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    *out = made;
    return 0;
}

}  // namespace

int ISET_create_linear_set(const std::vector<tag_t>& masters, const double xdir[3], const double ydir[3],
                           const std::vector<std::string>& sizes, int method, tag_t* set) {
    *set = 0;
    auto d = std::make_shared<FEAT_iset_data>();
    d->method = method;
    if (sizes.size() != 4 || !iset_unit(xdir, d->dir1) || !iset_unit(ydir, d->dir2)) return FEAT_ERR_bad_size;
    const FEAT_iset_data layout = *d;
    return iset_create(masters, ISET_linear_type, d, sizes,
                       [&](const std::vector<double>& v) {
                           std::vector<std::shared_ptr<FEAT_instance_data>> out;
                           const int nx = iset_count(v[0]), ny = iset_count(v[2]);
                           for (int j = 0; j < ny; ++j)
                               for (int i = 0; i < nx; ++i) {
                                   auto p = std::make_shared<FEAT_instance_data>();
                                   p->i = i;
                                   p->j = j;
                                   for (int r = 0; r < 3; ++r)
                                       p->motion[4 * r + 3] = i * v[1] * layout.dir1[r] + j * v[3] * layout.dir2[r];
                                   out.push_back(p);
                               }
                           return out;
                       },
                       set);
}

int ISET_create_circular_set(const std::vector<tag_t>& masters, const double point[3], const double axis[3],
                             const std::vector<std::string>& sizes, int method, tag_t* set) {
    *set = 0;
    auto d = std::make_shared<FEAT_iset_data>();
    d->circular = true;
    d->method = method;
    if ((sizes.size() != 2 && sizes.size() != 3) || !iset_unit(axis, d->dir1)) return FEAT_ERR_bad_size;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(point[i])) return FEAT_ERR_bad_size;
    std::memcpy(d->point, point, sizeof d->point);
    const FEAT_iset_data layout = *d;
    // Without a radius the number and the angle are the first two sizes.
    const size_t first = sizes.size() == 3 ? 1 : 0;
    return iset_create(masters, ISET_circular_type, d, sizes,
                       [&](const std::vector<double>& v) {
                           std::vector<std::shared_ptr<FEAT_instance_data>> out;
                           const int n = iset_count(v[first]);
                           for (int i = 0; i < n; ++i) {
                               auto p = std::make_shared<FEAT_instance_data>();
                               p->i = i;
                               iset_rotation(layout.point, layout.dir1, i * v[first + 1], p->motion);
                               out.push_back(p);
                           }
                           return out;
                       },
                       set);
}

int ISET_create_linear(tag_t master, const double xdir[3], const double ydir[3], const char* const sizes[4],
                       tag_t* set) {
    return ISET_create_linear_set({master}, xdir, ydir, {sizes[0], sizes[1], sizes[2], sizes[3]}, 0, set);
}

int ISET_create_circular(tag_t master, const double point[3], const double axis[3], const char* const sizes[3],
                         tag_t* set) {
    return ISET_create_circular_set({master}, point, axis, {sizes[0], sizes[1], sizes[2]}, 0, set);
}

bool FMA_can_be_instanced(const FEAT_record& f) {
    const FeatureKind* k = FEAT_find_kind(f.type);
    return k && k->output == feature_output_tool && k->build && f.sign >= 1 && f.sign <= 3 && f.data &&
           !ISET_is_an_instance_frec(f) && !CF_is_a_control_frec(f);
}

void ISET_move_axis_point(FEAT_record* set, const double point[3]) {
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    if (!d || !d->circular) ERROR_raise("feat", __LINE__, ISET_ERR_wrong_kind, "not a circular instance set");
    auto next = std::make_shared<FEAT_iset_data>(*d);
    std::memcpy(next->point, point, sizeof next->point);
    FEAT_set_feature_data(set, next);
}

namespace {
bool iset_is_removed(const FEAT_iset_data& d, tag_t master, int i, int j) {
    FEAT_iset_data::Removed r;
    r.master = master;
    r.i = i;
    r.j = j;
    return std::find(d.removed.begin(), d.removed.end(), r) != d.removed.end();
}
}  // namespace

void ISET_note_instance_deleted(const FEAT_record& instance) {
    FEAT_record* set = ui_get_iset_feature(instance);
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    const auto* place = dynamic_cast<const FEAT_instance_data*>(instance.data.get());
    const FEAT_record* master = ui_get_master_feature(instance);
    if (!d || !place || !master) return;
    auto next = std::make_shared<FEAT_iset_data>(*d);
    next->instances.erase(std::remove(next->instances.begin(), next->instances.end(), instance.Tag()),
                          next->instances.end());
    if (next->leading == instance.Tag()) next->leading = 0;
    if (!iset_is_removed(*d, master->Tag(), place->i, place->j)) {
        FEAT_iset_data::Removed r;
        r.master = master->Tag();
        r.i = place->i;
        r.j = place->j;
        next->removed.push_back(r);
    }
    FEAT_set_feature_data(set, next);
}

int ISET_lay_out(FEAT_record* set, std::string* message) {
    if (message) message->clear();
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    if (!d) return ISET_ERR_wrong_kind;
    try {
        UNDO_run_under_invisible_mark([&] {
            const std::vector<double> v = FEAT__size_values(*set);
            iset_check_sizes(d->circular, v);
            const size_t first = d->circular && v.size() == 3 ? 1 : 0;
            const int nx = iset_count(d->circular ? v.at(first) : v.at(0));
            const int ny = d->circular ? 1 : iset_count(v.at(2));
            auto next = std::make_shared<FEAT_iset_data>(*d);
            next->instances.clear();
            std::vector<tag_t> doomed;
            std::vector<FEAT_record*> added;
            for (FEAT_record* master : ISET_ask_masters(*set)) {
                // The master's instances by position; those past the layout go.
                std::map<std::pair<int, int>, tag_t> at;
                for (tag_t t : DM_ask_all_instances_of_master(*master)) {
                    const FEAT_record* g = CM_ask_object_of_eid(t);
                    const auto* gd = g ? dynamic_cast<const FEAT_instance_data*>(g->data.get()) : nullptr;
                    if (!gd || ui_get_iset_feature(*g) != set) continue;
                    if (gd->i < nx && gd->j < ny && !at.count({gd->i, gd->j}))
                        at[{gd->i, gd->j}] = t;
                    else
                        doomed.push_back(t);
                }
                for (int j = 0; j < ny; ++j)
                    for (int i = 0; i < nx; ++i) {
                        tag_t t = at.count({i, j}) ? at[{i, j}] : 0;
                        if (!t && iset_is_removed(*d, master->Tag(), i, j)) continue;
                        if (!t) {
                            auto p = std::make_shared<FEAT_instance_data>();
                            p->i = i;
                            p->j = j;
                            iset_layout_motion(*set, i, j, p->motion);
                            FEAT_record* inst = iset_add_instance(master, *set, d->masters_build, p);
                            added.push_back(inst);
                            t = inst->Tag();
                        }
                        if (t != next->leading) next->instances.push_back(t);
                    }
            }
            FEAT_delete_plan plan;
            if (!doomed.empty()) {
                // What reads an instance the count drops would be lost
                // with it: the count is refused, as a delete is not.
                plan = FEAT_plan_delete(doomed);
                const auto loses = std::find_if(plan.trims.begin(), plan.trims.end(),
                                                [](const FEAT_delete_plan::Trim& t) { return !t.gone.empty(); });
                if (plan.taken.size() > doomed.size() || loses != plan.trims.end()) {
                    const FEAT_record* reader = CM_ask_object_of_eid(
                        plan.taken.size() > doomed.size() ? plan.taken[doomed.size()] : loses->feature);
                    ERROR_raise("feat", __LINE__, ISET_ERR_dropped_readers,
                                "%s reads an instance that the new count of %s drops",
                                reader ? FREC_ask_proper_name(*reader).c_str() : "a feature",
                                FREC_ask_proper_name(*set).c_str());
                }
            }
            FEAT_set_feature_data(set, next);
            if (!doomed.empty()) {
                int error = 0;
                FEAT_delete_as_planned(plan, &error, false);
                if (error) ERROR_raise("feat", __LINE__, error, "the instances past the layout cannot go");
            }
            iset_build_new(set->OwningPart(), added);
        });
    } catch (const TRX::Error::Exception& e) {
        // (The mark took back what the layout began: `set` may name a
        // record that is no more; the caller finds the set by its tag.)
        if (message) *message = e.what();
        return e.askCode();
    } catch (const std::out_of_range&) {
        return FEAT_ERR_bad_size;
    }
    return 0;
}

namespace {

// Whether the set's instances stand at the positions its counts give now:
// each master one instance per position (true too when the counts give
// none, which the set's solve refuses).
bool iset_laid_out(const FEAT_record& set) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    if (!d) return true;
    int nx = 1, ny = 1;
    try {
        const std::vector<double> v = FEAT__size_values(set);
        iset_check_sizes(d->circular, v);
        const size_t first = d->circular && v.size() == 3 ? 1 : 0;
        nx = iset_count(d->circular ? v.at(first) : v.at(0));
        ny = d->circular ? 1 : iset_count(v.at(2));
    } catch (const TRX::Error::Exception&) {
        return true;
    } catch (const std::out_of_range&) {
        return true;
    }
    size_t count = 0;
    for (tag_t t : d->instances) {
        const FEAT_record* g = CM_ask_object_of_eid(t);
        const auto* gd = g ? dynamic_cast<const FEAT_instance_data*>(g->data.get()) : nullptr;
        if (!gd || gd->i >= nx || gd->j >= ny) return false;
        ++count;
    }
    if (CM_ask_object_of_eid(d->leading)) ++count;
    // The positions whose instance was deleted stay empty.
    const std::vector<FEAT_record*> masters = ISET_ask_masters(set);
    size_t removed = 0;
    for (const FEAT_iset_data::Removed& r : d->removed)
        if (r.i < nx && r.j < ny && std::find_if(masters.begin(), masters.end(), [&](const FEAT_record* m) {
                                        return m->Tag() == r.master;
                                    }) != masters.end())
            ++removed;
    return count + removed == masters.size() * size_t(nx) * size_t(ny);
}

// A set whose layout failed at this update's stage under an option that
// goes on: its code and message, and the sizes they hold for; the set's
// solve fails with them while it is not laid out (its instances wait).
struct IsetLayoutFailure {
    int code = 0;
    std::string message;
    std::vector<double> sizes;
};
std::map<tag_t, IsetLayoutFailure>& iset_layout_failures() {
    static auto* m = new std::map<tag_t, IsetLayoutFailure>;
    return *m;
}

bool iset_goes_on(int option) {
    return option == UPDATE_edu_suppress || option == UPDATE_edu_keep || option == UPDATE_edu_stop ||
           option == UPDATE_edu_continue || option == UPDATE_edu_continue_mark;
}

void iset_fail_unless_laid_out(const FEAT_record& set, const std::vector<double>& sizes) {
    const auto it = iset_layout_failures().find(set.Tag());
    if (it == iset_layout_failures().end() || it->second.sizes != sizes || iset_laid_out(set)) return;
    if (!iset_goes_on(FEAT_ask_update_fail_option())) return;
    ERROR_raise("feat", __LINE__, it->second.code, "%s", it->second.message.c_str());
}

// Before the replay: a set whose count expression was edited (directly or
// through the formulas it names) is laid out again, so that the walk
// builds one instance per position.  A layout that cannot be built leaves
// the model as it was (its own mark takes back what it began, records
// included, so the set is found again by its tag) and is the update's
// failure under the update option: raised with its code, or, under an
// option that goes on, the set's failure at its place in the walk.
void iset_lay_out_stage() {
    iset_layout_failures().clear();
    for (tag_t part : PART__loaded_parts_holding({TRX::FEATURE_RECORD::ThisClassId()})) {
        std::vector<tag_t> sets;
        for (FEAT_record* f : FEAT_ask_features(part))
            if (ISET_is_an_iset_frec(*f) && !ISET_is_iset_deleted(*f) && !iset_laid_out(*f)) sets.push_back(f->Tag());
        for (tag_t t : sets) {
            FEAT_record* f = CM_ask_object_of_eid(t);
            if (!f) continue;
            const std::string name = FREC_ask_proper_name(*f);
            const std::vector<double> sizes = FEAT__size_values(*f);
            std::string why;
            const int rc = ISET_lay_out(f, &why);
            if (!rc) continue;
            const std::string message = name + " cannot be laid out again" + (why.empty() ? "" : ": " + why);
            if (!iset_goes_on(FEAT_ask_update_fail_option()))
                ERROR_raise("feat", __LINE__, rc, "%s", message.c_str());
            iset_layout_failures()[t] = IsetLayoutFailure{rc, message, sizes};
        }
    }
}
const bool iset_stage_registered = (UPDATE_register_stage("instance set layouts", UPDATE_stage_before_model + 1,
                                                          iset_lay_out_stage),
                                    true);

}  // namespace

bool ISET_is_an_iset_frec(const FEAT_record& f) { return ISET_is_a_linear_iset_frec(f) || ISET_is_a_circular_iset_frec(f); }
bool ISET_is_a_linear_iset_frec(const FEAT_record& f) { return f.type == ISET_linear_type; }
bool ISET_is_a_circular_iset_frec(const FEAT_record& f) { return f.type == ISET_circular_type; }
bool ISET_is_an_instance_frec(const FEAT_record& f) { return f.type == ISET_instance_type; }

const FEAT_iset_data* ISET_ask_iset_data(const FEAT_record& f) {
    return ISET_is_an_iset_frec(f) ? dynamic_cast<const FEAT_iset_data*>(f.data.get()) : nullptr;
}

std::vector<tag_t> ISET_ask_instance_list(const FEAT_record& set) {
    std::vector<tag_t> out;
    if (const FEAT_iset_data* d = ISET_ask_iset_data(set))
        for (tag_t t : d->instances)
            if (const FEAT_record* f = CM_ask_object_of_eid(t); f && ISET_is_an_instance_frec(*f)) out.push_back(t);
    return out;
}

bool ISET_is_iset_deleted(const FEAT_record& set) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    return d && d->deleted;
}

void ISET_set_iset_deleted(FEAT_record* set, bool deleted) {
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    if (!d) ERROR_raise("feat", __LINE__, ISET_ERR_wrong_kind, "not an instance set");
    auto next = std::make_shared<FEAT_iset_data>(*d);
    next->deleted = deleted;
    OM_note_modify(set);
    set->data = next;
}

FEAT_record* ui_get_master_feature(const FEAT_record& instance) {
    return ISET_is_an_instance_frec(instance) ? iset_input_feature(instance, 0) : nullptr;
}
FEAT_record* ui_get_iset_feature(const FEAT_record& instance) {
    return ISET_is_an_instance_frec(instance) ? iset_input_feature(instance, 1) : nullptr;
}
std::vector<tag_t> DM_ask_all_instances_of_master(const FEAT_record& master) {
    std::vector<tag_t> out;
    for (FEAT_record* f : FEAT_ask_features(master.OwningPart()))
        if (ISET_is_an_instance_frec(*f) && ui_get_master_feature(*f) == &master) out.push_back(f->Tag());
    return out;
}

tag_t DM_ask_matching_face_in_instance(tag_t face, tag_t instance) {
    FEAT_record* inst = CM_ask_object_of_eid(instance);
    const FEAT_record* source = CM_ask_object_of_eid(TOPO_ask_face_feature(face));
    if (!inst || !source || !ISET_is_an_instance_frec(*inst)) return 0;
    const FEAT_record* master = ui_get_master_feature(*inst);
    if (!master || (source != master && ui_get_master_feature(*source) != master)) return 0;
    // An idle leading member's faces are its master's.
    const FEAT_record* at = ISET_builder_in_place_of(inst);
    // Faces are named by their feature's prefix and their label.
    const std::string name = TOPO_ask_name(face), from = FEAT_name_prefix(*source);
    if (name.compare(0, from.size(), from) != 0) return 0;
    const std::string want = FEAT_name_prefix(*at) + name.substr(from.size());
    return TOPO_ask_feature_face_of_name(at->Tag(), want);
}

FEAT_record* get_initial_master(const FEAT_record& set) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    return d ? CM_ask_object_of_eid(d->initial_master) : nullptr;
}

std::vector<FEAT_record*> ISET_ask_masters(const FEAT_record& set) {
    std::vector<FEAT_record*> out;
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    if (!d) return out;
    for (tag_t t : d->masters)
        if (FEAT_record* m = CM_ask_object_of_eid(t)) out.push_back(m);
    if (out.empty())
        if (FEAT_record* m = CM_ask_object_of_eid(d->initial_master)) out.push_back(m);
    return out;
}

FEAT_record* ISET_ask_initial_master_of_ins(const FEAT_record& instance) {
    if (!ISET_is_an_instance_frec(instance)) return nullptr;
    const FEAT_record* set = ui_get_iset_feature(instance);
    if (!set) return nullptr;
    FEAT_record* own = ui_get_master_feature(instance);
    const std::vector<FEAT_record*> masters = ISET_ask_masters(*set);
    if (own && std::find(masters.begin(), masters.end(), own) != masters.end()) return own;
    return get_initial_master(*set);
}

bool ISET_is_leading_member(const FEAT_record& instance) {
    const auto* d = ISET_is_an_instance_frec(instance) ? dynamic_cast<const FEAT_instance_data*>(instance.data.get())
                                                        : nullptr;
    return d && d->i == 0 && d->j == 0;
}

bool ISET_masters_build(const FEAT_record& set) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    return d && d->masters_build;
}

bool ISET_is_idle_leading_member(const FEAT_record& f) {
    if (!ISET_is_leading_member(f)) return false;
    const FEAT_record* set = ui_get_iset_feature(f);
    return set && ISET_masters_build(*set);
}

FEAT_record* ISET_builder_in_place_of(FEAT_record* f) {
    if (!f) return f;
    if (ISET_is_idle_leading_member(*f)) {
        FEAT_record* master = ui_get_master_feature(*f);
        return master ? master : f;
    }
    // A master of a set of the stored layout builds through its leading member.
    if (f->suppressed && FMA_can_be_instanced(*f))
        for (tag_t t : DM_ask_all_instances_of_master(*f))
            if (FEAT_record* g = CM_ask_object_of_eid(t); g && ISET_is_leading_member(*g) && !g->suppressed)
                if (const FEAT_record* set = ui_get_iset_feature(*g); set && !ISET_masters_build(*set)) return g;
    return f;
}

int ISET_ask_method(const FEAT_record& set) {
    const FEAT_iset_data* d = ISET_ask_iset_data(set);
    return d ? d->method : 0;
}

void get_composite_motion(const FEAT_record& instance, double motion[16]) {
    iset_motion_with(instance, FEAT__size_values(instance), motion);
}

bool ISET_is_instance_clocked(const FEAT_record& instance) {
    return ISET_is_an_instance_frec(instance) && instance.sizes.size() == 2;
}

bool ISET_is_instance_clockable(const FEAT_record& instance) {
    if (!ISET_is_an_instance_frec(instance) || ISET_is_instance_clocked(instance)) return false;
    const FEAT_record* set = ui_get_iset_feature(instance);
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    return d && !d->circular && d->leading != instance.Tag() && !ISET_is_leading_member(instance);
}

bool ISET_is_iset_clocked(const FEAT_record& set) {
    for (tag_t t : ISET_ask_instance_list(set))
        if (ISET_is_instance_clocked(*CM_ask_object_of_eid(t))) return true;
    return false;
}

void clock_instance(FEAT_record* instance, const TRX::UString& first, const TRX::UString& second) {
    if (!instance || !ISET_is_instance_clockable(*instance))
        ERROR_raise("feat", __LINE__, FEAT_ERR_not_clockable, "the instance cannot be clocked");
    const tag_t part = instance->OwningPart();
    std::vector<tag_t> sizes;
    sizes.push_back(FEAT__size_expression(part, instance->Tag(), first));
    sizes.push_back(FEAT__size_expression(part, instance->Tag(), second));
    OM_note_modify(instance);
    instance->sizes = sizes;
    FEAT__note_changed(part);
}

void unclock_instance(FEAT_record* instance) {
    if (!instance || !ISET_is_instance_clocked(*instance))
        ERROR_raise("feat", __LINE__, FEAT_ERR_not_clocked, "the instance is not clocked");
    const std::vector<tag_t> sizes = instance->sizes;
    OM_note_modify(instance);
    instance->sizes.clear();
    for (tag_t e : sizes) {
        EXP::remove_feature(e, instance->Tag());
        // Its own offsets go with the clocking; a named one another user keeps stays.
        if (EXP::ask_owner(e) == instance->Tag() && EXP::ask_features_using(e).empty()) {
            try {
                EXP::remove(e);
            } catch (const TRX::Error::Exception&) {
            }
        }
    }
    FEAT__note_changed(instance->OwningPart());
}

void unclock_iset(FEAT_record* set) {
    if (!set || !ISET_is_iset_clocked(*set))
        ERROR_raise("feat", __LINE__, FEAT_ERR_iset_not_clocked, "the instance set is not clocked");
    for (tag_t t : ISET_ask_instance_list(*set))
        if (FEAT_record* f = CM_ask_object_of_eid(t); f && ISET_is_instance_clocked(*f)) unclock_instance(f);
}

// --- The test-control surface ------------------------------------------------------

int HOST_TEST_create_linear_iset(unsigned master, const double xdir[3], const double ydir[3], const char* nx,
                                 const char* dx, const char* ny, const char* dy, unsigned* set) {
    const char* const sizes[4] = {nx, dx, ny, dy};
    tag_t made = 0;
    const int rc = ISET_create_linear(master, xdir, ydir, sizes, &made);
    *set = made;
    return rc;
}

int HOST_TEST_create_circular_iset(unsigned master, const double point[3], const double axis[3], const char* radius,
                                   const char* number, const char* angle, unsigned* set) {
    const char* const sizes[3] = {radius, number, angle};
    tag_t made = 0;
    const int rc = ISET_create_circular(master, point, axis, sizes, &made);
    *set = made;
    return rc;
}

bool HOST_TEST_set_iset_deleted(unsigned set, bool deleted) {
    FEAT_record* f = CM_ask_object_of_eid(set);
    if (!f || !ISET_is_an_iset_frec(*f)) return false;
    ISET_set_iset_deleted(f, deleted);
    return true;
}

bool HOST_TEST_set_iset_stored_layout(unsigned set) {
    FEAT_record* f = CM_ask_object_of_eid(set);
    const FEAT_iset_data* d = f ? ISET_ask_iset_data(*f) : nullptr;
    if (!d) return false;
    auto next = std::make_shared<FEAT_iset_data>(*d);
    next->masters_build = false;
    for (FEAT_record* m : ISET_ask_masters(*f))
        for (tag_t t : DM_ask_all_instances_of_master(*m))
            if (FEAT_record* g = CM_ask_object_of_eid(t); g && ISET_is_leading_member(*g) && ui_get_iset_feature(*g) == f) {
                OM_note_modify(g);
                g->suppressed = false;
                OM_note_modify(m);
                m->suppressed = true;
            }
    FEAT_set_feature_data(f, next);
    FEAT__note_changed(f->OwningPart());
    return true;
}

bool HOST_TEST_set_feature_boolean_type(unsigned feature, int value) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return false;
    FREC_set_resultant_override(f, value);
    return true;
}

extern "C" __attribute__((visibility("default"))) int HOST_TEST_create_linear_iset_c(
    unsigned master, const double xdir[3], const double ydir[3], const char* nx, const char* dx, const char* ny,
    const char* dy, unsigned* set) {
    return HOST_TEST_create_linear_iset(master, xdir, ydir, nx, dx, ny, dy, set);
}
