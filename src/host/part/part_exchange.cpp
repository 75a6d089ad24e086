// Export of chosen objects to a new part file, import of a part file into the
// work part, and the part search folders.
#include "host/part/part_exchange.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/group/group.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/undo/undo.h"

namespace {

std::vector<std::string>& search_folders() {
    static auto& folders = *new std::vector<std::string>;
    return folders;
}
const HOST_reset_registration part_exchange_registration{
    {"part search folders", HOST_RESET_service, nullptr, [] { search_folders().clear(); }}};

// The listed objects and everything they need, all of the work part.
std::unordered_set<tag_t> objects_to_export(tag_t part, int n, const tag_t* objects, int params_mode) {
    std::unordered_set<tag_t> set;
    std::vector<tag_t> todo;
    auto add = [&](tag_t t) {
        if (set.insert(t).second) todo.push_back(t);
    };
    for (int i = 0; i < n; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!o) ERROR_raise("part", __LINE__, OM_ERR_deleted_tag, "object %u is not alive", objects[i]);
        if (o->OwningPart() != part || objects[i] == part)
            ERROR_raise("part", __LINE__, OM_ERR_bad_object, "object %u is not an object of the work part", objects[i]);
        add(objects[i]);
    }
    for (;;) {
        while (!todo.empty()) {
            tag_t t = todo.back();
            todo.pop_back();
            for (tag_t r : PART_STORE::ReferencesOf(*TAG_ask_pointer_of_tag(t)))
                if (r != part) add(r);
        }
        if (params_mode != 0) break;
        // With their parameters: the features that build an exported body,
        // and the part's history with them.
        for (tag_t t : OM_ask_part_objects(part)) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (auto* f = dynamic_cast<TRX::FEATURE_RECORD*>(o); f && set.count(f->body)) add(t);
        }
        if (todo.empty()) break;
    }
    if (params_mode == 0) {
        bool any_feature = false;
        for (tag_t t : set) any_feature |= dynamic_cast<TRX::FEATURE_RECORD*>(TAG_ask_pointer_of_tag(t)) != nullptr;
        if (any_feature)
            for (tag_t t : OM_ask_part_objects(part))
                if (dynamic_cast<TRX::FeatureHistory*>(TAG_ask_pointer_of_tag(t))) set.insert(t);
    }
    return set;
}

std::string part_exchange_new_uid() {
    static unsigned long long counter = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08x%08x-x%llx", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned>(::time(nullptr)), ++counter);
    return buf;
}

void place(const double m[12], const double in[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * in[0] + m[4 * i + 1] * in[1] + m[4 * i + 2] * in[2] + m[4 * i + 3];
}

}  // namespace

int PART_export_part(const char* name, int n, const tag_t* objects, const PART_export_options_s* options) {
    if (!options || n < 1 || !objects) return ERROR_bad_argument_code;
    tag_t part = CONTEXT_ask_work_part();
    if (!part) return PART_ERR_no_work_part;
    std::string absolute;
    int rc = PART__check_file_name(name, &absolute);
    if (rc != 0) return PART__code_of(rc);
    struct stat st;
    if (::lstat(absolute.c_str(), &st) == 0) return CFI_code_base_part - CFI_exists;
    std::unordered_set<tag_t> set = objects_to_export(part, n, objects, options->params_mode);
    PART_STORE::Properties props;
    props["units"] = std::to_string(PART_ask_units(part));
    props["status"] = "0";
    props["version"] = "1";
    props["uid"] = part_exchange_new_uid();
    props["export_flag"] = options->export_flag ? "1" : "0";
    props["params_mode"] = std::to_string(options->params_mode);
    props["exp_mode"] = std::to_string(options->exp_mode);
    rc = PART_STORE::SaveObjects(part, props, absolute, set);
    return PART__code_of(rc);
}

int base_import_part(const char* name, const PART_import_modes_s* modes, const double matrix[9],
                     const double point[3], double scale, bool, bool, tag_t* group) {
    if (group) *group = 0;
    if (!modes || !matrix || !point || !group || !std::isfinite(scale) || scale <= 0) return ERROR_bad_argument_code;
    tag_t work = CONTEXT_ask_work_part();
    if (!work) return PART_ERR_no_work_part;
    std::string absolute;
    int rc = PART__find_file_name(name, &absolute);
    if (rc != 0) return rc == CFI_bad_spec ? PART_ERR_bad_name : PART__code_of(rc);
    PART_STORE::LoadedPart loaded;
    rc = PART_STORE::Load(absolute, &loaded);
    if (rc != 0) return PART__code_of(rc);
    // A body whose geometry cannot be read has nothing to bring in: the
    // file is refused rather than brought in without it.
    if (!loaded.unread.empty()) return loaded.unread.front().code;
    // The file's matrix objects, for its arcs and conics.
    std::unordered_map<uint64_t, const TRX::CSYS::Matrix*> matrices;
    for (auto& lo : loaded.objects)
        if (auto* mx = dynamic_cast<const TRX::CSYS::Matrix*>(lo.object.get())) matrices[lo.pid] = mx;
    for (auto& lo : loaded.objects) {
        uint64_t pid = 0;
        if (auto* a = dynamic_cast<TRX::CURVE::Arc*>(lo.object.get())) pid = a->matrix_pid;
        else if (auto* c = dynamic_cast<TRX::CURVE::Conic*>(lo.object.get())) pid = c->matrix_pid;
        else continue;
        if (!matrices.count(pid)) return PART_ERR_corrupt;
    }
    double m[12];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[4 * i + j] = scale * matrix[3 * j + i];
        m[4 * i + 3] = point[i];
    }
    // An arc or conic keeps its values in the plane of its matrix: the new
    // matrix holds the old one's axes turned, and a centre c (in the old
    // matrix's coordinates) becomes scale * c plus the destination point
    // in the new matrix's coordinates.  One new matrix per matrix of the file.
    std::unordered_map<const TRX::CSYS::Matrix*, tag_t> new_matrices;
    struct Placed {
        tag_t matrix;
        double centre[3];
    };
    auto placed = [&](const TRX::CSYS::Matrix& old, const double centre[3]) {
        double rows[9];
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                rows[3 * k + i] = matrix[i] * old.m[3 * k] + matrix[3 + i] * old.m[3 * k + 1] +
                                  matrix[6 + i] * old.m[3 * k + 2];
        tag_t& t = new_matrices[&old];
        if (!t) t = ES_create_matrix_in_part(work, rows, 3);
        Placed p{t, {0, 0, 0}};
        for (int k = 0; k < 3; ++k)
            p.centre[k] = scale * centre[k] + rows[3 * k] * point[0] + rows[3 * k + 1] * point[1] +
                          rows[3 * k + 2] * point[2];
        return p;
    };
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        std::vector<tag_t> made;
        for (auto& lo : loaded.objects) {
            TRX::OM::Object* o = lo.object.get();
            if (auto* p = dynamic_cast<TRX::CURVE::Point*>(o)) {
                double xyz[3];
                place(m, p->xyz, xyz);
                made.push_back(ES_create_point(xyz));
            } else if (auto* l = dynamic_cast<TRX::CURVE::Line*>(o)) {
                double ends[6];
                place(m, l->start, ends);
                place(m, l->end, ends + 3);
                made.push_back(ES_create_line_in_part(work, ends));
            } else if (auto* a = dynamic_cast<TRX::CURVE::Arc*>(o)) {
                Placed p = placed(*matrices.at(a->matrix_pid), a->centre);
                double data[6] = {a->start_angle, a->end_angle, p.centre[0], p.centre[1], p.centre[2],
                                  scale * a->radius};
                made.push_back(ES_create_arc(data, p.matrix));
            } else if (auto* c = dynamic_cast<TRX::CURVE::Conic*>(o)) {
                Placed p = placed(*matrices.at(c->matrix_pid), c->data.centre);
                TRX::CURVE::ConicData d = c->data;
                std::memcpy(d.centre, p.centre, sizeof d.centre);
                d.k1 *= scale;
                if (d.type == CURVE_conic_parabola) {
                    // Its parameter is a length along the conic's own Y axis.
                    d.start *= scale;
                    d.end *= scale;
                } else {
                    d.k2 *= scale;
                }
                made.push_back(CONIC_create(d, p.matrix));
            } else if (auto* sp = dynamic_cast<TRX::CURVE::Spline*>(o)) {
                KN::Curve g = KN::transformed(sp->geometry, m);
                TRX::CURVE::Spline* ns = OM_create<TRX::CURVE::Spline>(work);
                ns->geometry = g;
                made.push_back(ns->Tag());
            } else if (auto* b = dynamic_cast<TRX::SolidBody*>(o)) {
                if (b->shape.IsNull()) continue;
                KN::Body shape = KN::transformed(b->shape, m).body;
                made.push_back(ES_create_solid_body(work, shape));
            }
        }
        if (!made.empty()) *group = GROUP_create_with_property(static_cast<int>(made.size()), made.data(), false);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (...) {
        *group = 0;
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
}

int PART__check_input_file(const char* name, std::string* absolute) {
    int rc = PART__find_file_name(name, absolute);
    if (rc != 0) return rc == CFI_bad_spec ? PART_ERR_bad_name : PART__code_of(rc);
    struct stat st;
    if (::stat(absolute->c_str(), &st) != 0) return CFI_code_base_part - CFI_not_found;
    if (!S_ISREG(st.st_mode)) return CFI_code_base_part - CFI_bad_spec;
    if (::faccessat(AT_FDCWD, absolute->c_str(), R_OK, AT_EACCESS) != 0) return CFI_code_base_part - CFI_permission;
    return 0;
}

void PART_locate(const char* name, char* buffer) {
    buffer[0] = '\0';
    if (!name) return;
    const char* leaf = std::strrchr(name, '/');
    leaf = leaf ? leaf + 1 : name;
    if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) return;
    for (const std::string& dir : search_folders()) {
        std::string path = dir + "/" + leaf;
        struct stat st;
        if (path.size() < PATH_MAX && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            std::memcpy(buffer, path.c_str(), path.size() + 1);
            return;
        }
    }
}

void PART_set_search_folders(const std::vector<std::string>& folders) { search_folders() = folders; }
