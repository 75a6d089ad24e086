// Relative datum planes, the plane flip and its inquiry.
#include <cstring>
#include <string>
#include <vector>

#include "host/undo/undo.h"
#include "zy_modl_datum.h"
#include "zy_modl_datum_internal.h"

using namespace zy_datum;

namespace {

// The solutions asked for a plane-table value and the given solution.
std::vector<int> plane_solutions(int value, int given) {
    switch (value) {
        case 15: return {1, 2};
        case 16:
            if (given == 1) return {1, 2};
            if (given == 2) return {3, 4};
            if (given == 3) return {5};
            return {given};
        case 103:
            if (given >= 1 && given <= 3) return {2 * given - 1};
            return {given};
        default: return {given};
    }
}

// The squared distance from `point` to the plane of a datum plane feature.
double plane_distance(zy_tag_t feature, const double point[3]) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    KN::Frame fr;
    if (!f || !DATUM_ask_plane_frame(f->body, &fr)) return 0.0;
    double d[3], foot[3], e = 0;
    for (int i = 0; i < 3; ++i) d[i] = point[i] - fr.origin[i];
    const double dx = d[0] * fr.x[0] + d[1] * fr.x[1] + d[2] * fr.x[2];
    const double dy = d[0] * fr.y[0] + d[1] * fr.y[1] + d[2] * fr.y[2];
    for (int i = 0; i < 3; ++i) {
        foot[i] = fr.origin[i] + dx * fr.x[i] + dy * fr.y[i];
        e += (point[i] - foot[i]) * (point[i] - foot[i]);
    }
    return e;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_relative_dplane(int count, zy_tag_t references[], int modes[], int solution,
                                               double point[3], char* expression1, char* expression2, int* made,
                                               zy_tag_t planes[2]) {
    ZY_TRACE("ZY_MODL_create_relative_dplane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(made != nullptr, 8);
    ZY_CHECK_ARG(planes != nullptr, 9);
    // The working arrays hold three references: more are refused before any query.
    if (count < 1 || count > 3) return kRefsLost;
    ZY_CHECK_ARG(references != nullptr, 2);
    ZY_CHECK_ARG(modes != nullptr, 3);
    int error = 0;
    int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status = 0;
    ZY_TRY {
        References r;
        for (int i = 0; i < count; ++i) {
            int point_flag = modes[i] > 0 ? 1 : 0;  // reset for every reference
            status = get_datum_reference(references[i], &r, modes[i] > 2 ? 2 : modes[i], &point_flag);
            if (status != 0) break;
            if (modes[i] > 2 && i < r.collected) r.types[i] = modes[i];
        }
        if (status == 0) {
            if (r.collected != count) status = kRefsLost;
            planes[0] = planes[1] = NULL_TAG;
            if (status == 0) {
                const int value = plane_table_value(r);
                const std::vector<int> solutions = plane_solutions(value, solution);
                const std::string first = expression1 ? expression1 : "";
                const std::string second = expression2 ? expression2 : "";
                *made = 0;
                int nearest = 0;
                double nearest_distance = 0.0;
                for (size_t j = 0; j < solutions.size(); ++j) {
                    tag_t feature = 0, plane = 0;
                    status = DATUM_create_relative_datum(true, std::vector<tag_t>(r.tags, r.tags + count),
                                                         std::vector<int>(modes, modes + count), value, solutions[j],
                                                         first, second, &feature, &plane);
                    if (status != 0) {
                        // The first failure takes back what the call made so far.
                        if (mark) {
                            UNDO_QV_undo_to_mark(mark, nullptr);
                            UNDO_QV_delete_mark(mark, nullptr);
                            mark = 0;
                        }
                        planes[j] = NULL_TAG;
                        continue;
                    }
                    ++*made;
                    planes[j] = feature;
                    if (solutions.size() == 2 && point) {
                        const double d = plane_distance(feature, point);
                        if (j == 0) nearest_distance = d;
                        if (j == 1 && d < nearest_distance) nearest = 1;
                    }
                }
                if (nearest == 1) std::swap(planes[0], planes[1]);
            }
        }
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

ZY_API(cpe) int ZY_MODL_reverse_datum_plane(zy_tag_t datum_plane) {
    ZY_TRACE("ZY_MODL_reverse_datum_plane");
    ZY_CHECK_INIT();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status = 0;
    ZY_TRY {
        FEAT_record* f = nullptr;
        status = check_datum_feature(datum_plane, false, &f);
        if (status == 0) {
            if (DATUM_is_an_absolute_dplane(*f)) {
                DATUM_reverse_absolute_dplane(f);  // the state stays as it is
            } else {
                DATUM_set_state(f, DATUM_reversed_state(DATUM_ask_state(*f)));
            }
            UPDATE_log_object_to_update(f);
        }
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

// A host exception is caught at the edge (no exception may reach a C
// caller) and returned as its code.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_is_datum_plane_reversed(zy_tag_t datum_plane, bool* reversed) {
    ZY_TRACE("ZY_MODL_is_datum_plane_reversed");
    if (reversed) *reversed = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(reversed != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (int rc = check_datum_feature(datum_plane, false, &f)) return rc;
        if (DATUM_ask_state(*f) == 2) *reversed = true;
        return 0;
    }
    ZY_CATCH;
}
