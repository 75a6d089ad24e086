// Adaptivity set-ups and measured data of a simulation (see adapt.h).
#include "host/sfsol/adapt.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/plot/bounded_read.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sfsol/sfsol.h"
#include "zy_part.h"

using TRX::CaeSim::AdaptivitySetup;
using TRX::CaeSim::AdaptMgr;
using TRX::CaeSim::MeasuredData;

namespace {

constexpr size_t kAdaptMaxName = 132;    // measured-data names and labels
constexpr size_t kAdaptMaxSetupName = 4096;  // set-up names (handed back cut to 132)
constexpr size_t kCmmMaxBytes = size_t(16) << 20;
constexpr size_t kCmmMaxPoints = 1000000;

const bool adapt_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "AdaptMgr", [](const TRX::OM::Object& o, Writer& out) { SFSOL_put_tags(out, static_cast<const AdaptMgr&>(o).setups); },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<AdaptMgr> m(new AdaptMgr);
            m->setups = SFSOL_get_tags(in);
            return m;
        },
        [](TRX::OM::Object& o, const PidMap& pids) { SFSOL_resolve_tags(static_cast<AdaptMgr&>(o).setups, pids); });
    RegisterClass(
        "AdaptivitySetup",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& s = static_cast<const AdaptivitySetup&>(o);
            out.PutRef(s.solution);
            out.PutF64(s.error_target);
            out.PutF64(s.min_element_size);
            out.PutI32(s.max_iterations);
            out.PutF64(s.size_factor);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<AdaptivitySetup> s(new AdaptivitySetup);
            s->solution = static_cast<tag_t>(in.GetRef());
            s->error_target = in.GetF64();
            s->min_element_size = in.GetF64();
            s->max_iterations = in.GetI32();
            s->size_factor = in.GetF64();
            return s;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& s = static_cast<AdaptivitySetup&>(o);
            s.solution = pids.TagOf(s.solution);
        });
    RegisterClass(
        "MeasuredData",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& d = static_cast<const MeasuredData&>(o);
            out.PutI32(static_cast<int32_t>(d.labels.size()));
            for (size_t i = 0; i < d.labels.size(); ++i) {
                out.PutString(d.labels[i]);
                for (int k = 0; k < 3; ++k) out.PutF64(d.points[3 * i + size_t(k)]);
            }
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<MeasuredData> d(new MeasuredData);
            const int32_t n = in.GetI32();
            // Each point takes at least 28 bytes: a count beyond what is
            // left is a damaged file.
            if (n < 0 || size_t(n) > in.Remaining() / 28)
                ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "damaged measured data");
            for (int32_t i = 0; i < n; ++i) {
                d->labels.push_back(in.GetString());
                for (int k = 0; k < 3; ++k) d->points.push_back(in.GetF64());
            }
            return d;
        },
        nullptr);
    return true;
}();

void adapt_check_name(const char* name) {
    if (!name || !*name || std::strlen(name) > kAdaptMaxSetupName)
        ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "an adaptivity set-up needs a name of 1 to 4096 bytes");
}

AdaptivitySetup& adapt_required(AdaptivitySetup* setup) {
    if (!setup) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "no adaptivity set-up");
    return *setup;
}

AdaptMgr* adapt_manager_holding(const AdaptivitySetup& s) {
    AdaptMgr* m = SFOM_ADAPT_manager_of_part(s.OwningPart(), false);
    return m && std::find(m->setups.begin(), m->setups.end(), s.Tag()) != m->setups.end() ? m : nullptr;
}

// Millimetres per unit of the import's unit names.
bool cmm_unit_scale(const char* unit, tag_t part, double* scale) {
    const double part_mm = PART_ask_units(part) == ZY_PART_ENGLISH ? 25.4 : 1.0;
    struct Unit {
        const char* name;
        double mm;
    };
    static const Unit units[] = {{"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"in", 25.4}, {"ft", 304.8}};
    if (!unit || !*unit) {
        *scale = 1.0;
        return true;
    }
    for (const Unit& u : units)
        if (std::strcmp(u.name, unit) == 0) {
            *scale = u.mm / part_mm;
            return true;
        }
    return false;
}

[[noreturn]] void cmm_refuse(const char* why, size_t line) {
    ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "measured data, line %zu: %s", line, why);
}

}  // namespace

tag_t AdaptMgr::locate_adaptivity_setup(const char* name) const {
    if (!name) return 0;
    for (tag_t t : setups)
        if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && o->Name() == name) return t;
    return 0;
}

int AdaptMgr::ask_num_adaptivity_setups() const {
    return static_cast<int>(
        std::count_if(setups.begin(), setups.end(), [](tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; }));
}

AdaptMgr* SFOM_ADAPT_manager_of_part(tag_t part, bool make) {
    if (!part || !PART_is_simulation_part(part)) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(part, AdaptMgr::ThisClassId()))
        if (auto* m = OM_cast<AdaptMgr>(TAG_ask_pointer_of_tag(t))) return m;
    return make ? OM_create<AdaptMgr>(part) : nullptr;
}

AdaptivitySetup* SFOM_ADAPT_create(const char* name, TRX::CaeSim::Solution* solution, double error_target,
                                   double min_element_size, int max_iterations, double size_factor) {
    adapt_check_name(name);
    if (!solution) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "no solution");
    AdaptMgr* m = SFOM_ADAPT_manager_of_part(solution->OwningPart(), true);
    if (!m) ERROR_raise("sfsol", __LINE__, SF_ERR_not_scenario, "the solution is of no simulation part");
    auto* s = OM_create<AdaptivitySetup>(m->OwningPart());
    s->SetName(name);
    s->solution = solution->Tag();
    s->error_target = error_target;
    s->min_element_size = min_element_size;
    s->max_iterations = max_iterations;
    s->size_factor = size_factor;
    OM_note_modify(m);
    m->setups.push_back(s->Tag());
    return s;
}

void SFOM_ADAPT_update(AdaptivitySetup* setup, const char* name, double error_target, double min_element_size,
                       int max_iterations, double size_factor) {
    AdaptivitySetup& s = adapt_required(setup);
    adapt_check_name(name);
    OM_note_modify(&s);
    s.SetName(name);
    s.error_target = error_target;
    s.min_element_size = min_element_size;
    s.max_iterations = max_iterations;
    s.size_factor = size_factor;
}

void SFOM_ADAPT_ask_attributes(AdaptivitySetup* setup, const std::string** name, TRX::CaeSim::Solution** solution,
                               double* error_target, double* min_element_size, int* max_iterations,
                               double* size_factor) {
    AdaptivitySetup& s = adapt_required(setup);
    if (name) *name = &s.Name();
    if (solution) *solution = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(s.solution));
    if (error_target) *error_target = s.error_target;
    if (min_element_size) *min_element_size = s.min_element_size;
    if (max_iterations) *max_iterations = s.max_iterations;
    if (size_factor) *size_factor = s.size_factor;
}

void SFOM_ADAPT_delete(AdaptivitySetup* setup) {
    AdaptivitySetup& s = adapt_required(setup);
    if (AdaptMgr* m = adapt_manager_holding(s)) {
        OM_note_modify(m);
        m->setups.erase(std::remove(m->setups.begin(), m->setups.end(), s.Tag()), m->setups.end());
    }
    OM_delete_object(s.Tag());
}

tag_t SFOM_CMM_locate(const char* name) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!name || !part || !PART_is_simulation_part(part)) return 0;
    for (tag_t t : OM_ask_part_objects_of_class(part, MeasuredData::ThisClassId()))
        if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && o->Name() == name) return t;
    return 0;
}

tag_t SFOM_import_cmm(int option, const char* file, const char* name, const char* unit, const char* csys,
                      const char*, const char*) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || !PART_is_simulation_part(part))
        ERROR_raise("sfsol", __LINE__, SF_ERR_not_scenario, "measured data goes into a simulation part");
    if (option != 0) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "import option %d", option);
    if (!file || !*file) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "no measured-data file");
    if (!name || !*name || std::strlen(name) > kAdaptMaxName)
        ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "measured data needs a name of 1 to 132 bytes");
    if (SFOM_CMM_locate(name)) ERROR_raise("sfsol", __LINE__, SF_ERR_duplicate_name, "measured data %s exists", name);
    double scale = 1.0;
    if (!cmm_unit_scale(unit, part, &scale)) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "unknown unit");
    // The frame: the named coordinate system of the work part, or absolute.
    double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (csys && *csys) {
        const auto* c = OM_find_in_part<TRX::CSYS::CoordinateSystem>(
            part, [&](const TRX::CSYS::CoordinateSystem& o) { return o.Name() == csys; });
        if (!c) ERROR_raise("sfsol", __LINE__, SF_ERR_invalid_input, "no coordinate system %s", csys);
        std::copy(c->origin, c->origin + 3, origin);
        if (c->matrix) ES_ask_elements_of_matrix(c->matrix, rows);
    }

    std::string bytes;
    switch (PLOT_read_bounded_file(file, kCmmMaxBytes, &bytes)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: ERROR_raise("sfsol", __LINE__, FM_not_found, "no file %s", file);
        case PLOT_read_not_regular: ERROR_raise("sfsol", __LINE__, FM_not_readable, "%s is no readable file", file);
        default: ERROR_raise("sfsol", __LINE__, FM_too_long, "%s is over 16 MiB", file);
    }
    if (!bytes.empty() && bytes.back() != '\n') cmm_refuse("the last line has no line feed (truncated)", 0);
    std::unique_ptr<MeasuredData> data(new MeasuredData);
    size_t line_no = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\n', at);
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) cmm_refuse("a NUL byte", line_no);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t label_end = line.find_first_of(" \t", first);
        if (label_end == std::string::npos) cmm_refuse("a label without coordinates", line_no);
        const std::string label = line.substr(first, label_end - first);
        if (label.size() > kAdaptMaxName) cmm_refuse("a label over 132 bytes", line_no);
        const char* p = line.c_str() + label_end;
        double xyz[3];
        for (double& v : xyz) {
            char* stop = nullptr;
            errno = 0;
            v = std::strtod(p, &stop);
            if (stop == p || errno == ERANGE || !std::isfinite(v)) cmm_refuse("not a finite number", line_no);
            p = stop;
        }
        if (p[std::strspn(p, " \t")] != '\0') cmm_refuse("more than a label and three numbers", line_no);
        if (data->labels.size() == kCmmMaxPoints) cmm_refuse("more than 1,000,000 points", line_no);
        data->labels.push_back(label);
        for (int i = 0; i < 3; ++i)
            data->points.push_back(origin[i] + scale * (xyz[0] * rows[i] + xyz[1] * rows[3 + i] + xyz[2] * rows[6 + i]));
    }
    if (data->labels.empty()) cmm_refuse("no point", line_no);
    data->SetName(name);
    return OM_add_object(std::move(data), part);
}
