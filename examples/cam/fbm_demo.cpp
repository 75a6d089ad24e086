// Feature-based machining: a plate with three holes of 10, one of 12 and a
// counterbore; the holes recognised, classified by their diameter and the
// sets printed; the counterbore recognised as a stepped hole; one hole's
// depth overridden; a feature set recognising the holes and stepped holes
// of the plate, dumped.  The program enters the manufacturing application
// through the host's session services (a user program would run inside the
// host's manufacturing application); everything else goes through the
// interface.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/cam/cam_session.h"
#include "zy_core.h"
#include "zy_fbm.h"
#include "zy_ftr_def.h"
#include "zy_mfm.h"
#include "zy_modl.h"
#include "zy_modl_form.h"
#include "zy_part.h"

namespace {

int check(const char* what, int status) {
    if (status != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE + 1] = "";
        ZY_get_fail_message(status, message);
        std::fprintf(stderr, "%s failed: %d %s\n", what, status, message);
    }
    return status;
}

char* text(const char* t) { return const_cast<char*>(t); }

zy_tag_t top_face(zy_tag_t body) {
    zy_list_p_t faces = nullptr;
    zy_tag_t top = NULL_TAG;
    ZY_MODL_ask_body_faces(body, &faces);
    for (zy_list_p_t f = faces; f; f = f->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
            d[2] * norm > 0.5 && box[2] > 19.999)
            top = f->item;
    }
    ZY_MODL_delete_list(&faces);
    return top;
}

int run(const char* dir) {
    const std::string file = std::string(dir) + "/fbm_plate.prt";
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG;
    if (check("ZY_PART_new", ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part))) return 1;
    CAM_session_enter();
    SETUP_create(part, TRX::SETUP::machining);

    double corner[3] = {0, 0, 0}, down[3] = {0, 0, -1};
    char* sizes[3] = {text("120"), text("60"), text("20")};
    if (check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &plate)) ||
        check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)))
        return 1;
    const struct {
        double x;
        const char* diameter;
    } holes[] = {{15, "10"}, {35, "10"}, {55, "10"}, {75, "12"}};
    for (const auto& h : holes) {
        double at[3] = {h.x, 30, 20};
        zy_tag_t f = NULL_TAG;
        if (check("ZY_MODL_create_simple_hole", ZY_MODL_create_simple_hole(at, down, text(h.diameter), text("30"),
                                                                         text("0"), top_face(body), NULL_TAG, &f)))
            return 1;
    }
    double at[3] = {100, 30, 20};
    zy_tag_t cb = NULL_TAG;
    if (check("ZY_MODL_create_c_bore_hole",
              ZY_MODL_create_c_bore_hole(at, down, text("10"), text("30"), text("16"), text("5"), text("0"),
                                         top_face(body), NULL_TAG, &cb)))
        return 1;

    zy_tag_t geometry = NULL_TAG;
    if (check("ZY_FBM_GEOM_create", ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &geometry)) ||
        check("ZY_FBM_GEOM_set_feature_name", ZY_FBM_GEOM_set_feature_name(geometry, "HOLE")))
        return 1;
    int n = 0;
    ZY_FBM_GEOM_feature_p_t* features = nullptr;
    check("ZY_FBM_GEOM_ask_features", ZY_FBM_GEOM_ask_features(geometry, &n, &features));
    std::printf("a plate of 120 x 60 x 20 with four holes and a counterbore: %d holes recognised\n", n);

    char* criteria[] = {text("DIAMETER")};
    int sets = 0;
    ZY_FBM_GEOM_classified_crit_t classes = nullptr;
    if (check("ZY_FBM_GEOM_classify_by_criteria",
              ZY_FBM_GEOM_classify_by_criteria(geometry, 1, criteria, &sets, &classes)))
        return 1;
    for (int s = 1; s <= sets; ++s) {
        double d = 0;
        ZY_FBM_GEOM_ask_double_value_of_classified_crit(geometry, "DIAMETER", classes, s, &d);
        ZY_FBM_GEOM_set_classified_features(geometry, classes, s);
        int k = 0;
        ZY_FBM_GEOM_feature_p_t* in_set = nullptr;
        ZY_FBM_GEOM_ask_features(geometry, &k, &in_set);
        ZY_free(in_set);
        std::printf("  set %d: DIAMETER %g, %d hole%s\n", s, d, k, k == 1 ? "" : "s");
    }
    ZY_FBM_GEOM_free_classified_set_list(geometry, classes);

    // The counterbore is a stepped hole.
    zy_tag_t steps = NULL_TAG;
    ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &steps);
    ZY_FBM_GEOM_set_feature_name(steps, "STEP_HOLE");
    int k = 0;
    ZY_FBM_GEOM_feature_p_t* stepped = nullptr;
    ZY_FBM_GEOM_ask_features(steps, &k, &stepped);
    for (int i = 0; i < k; ++i) {
        int count = 0;
        double d1 = 0, d2 = 0, depth = 0;
        ZY_FBM_GEOM_ask_integer_of_criteria(steps, stepped[i], "STEPS", &count);
        ZY_FBM_GEOM_ask_double_of_criteria(steps, stepped[i], "DIAMETER_1", &d1);
        ZY_FBM_GEOM_ask_double_of_criteria(steps, stepped[i], "DIAMETER_2", &d2);
        ZY_FBM_GEOM_ask_double_of_criteria(steps, stepped[i], "DEPTH", &depth);
        std::printf("stepped hole: %d steps, diameters %g and %g, depth %g\n", count, d1, d2, depth);
    }
    ZY_free(stepped);

    // One hole's depth overridden: its own value stays beside it.
    ZY_FBM_GEOM_set_feature_name(geometry, "HOLE");
    ZY_free(features);
    ZY_FBM_GEOM_ask_features(geometry, &n, &features);
    if (n > 0) {
        double own = 0, in_effect = 0;
        check("ZY_MFM_set_double_value_of_attribute", ZY_MFM_set_double_value_of_attribute(features[0], "DEPTH", 18));
        ZY_MFM_ask_double_value_of_attribute(features[0], "DEPTH", &own, &in_effect);
        bool overridden = false;
        ZY_MFM_ask_overridden_status(features[0], &overridden);
        std::printf("first hole's depth: own %g, in effect %g (overridden: %s)\n", own, in_effect,
                    overridden ? "yes" : "no");
    }
    ZY_free(features);

    // A feature set of the part recognising holes and stepped holes on the
    // plate's body, listed to the listing window (echoed to the output).
    ZY_FTR_DEF_init_module();
    zy_tag_t set = NULL_TAG, *members = nullptr;
    int made = 0;
    if (check("ZY_FTR_DEF_create_feature_set", ZY_FTR_DEF_create_feature_set("drilling", "HOLE,STEP_HOLE", part, &set)) ||
        check("ZY_FTR_DEF_recognize_feature", ZY_FTR_DEF_recognize_feature(set, &body, 1, &made, &members)))
        return 1;
    std::printf("feature set 'drilling': %d machining features made\n", made);
    ZY_free(members);
    check("ZY_FTR_DEF_dump", ZY_FTR_DEF_dump(set));
    check("ZY_PART_save", ZY_PART_save());
    CAM_session_exit();
    return 0;
}

}  // namespace

int main() {
    char dir[] = "/tmp/zy_fbm_demo_XXXXXX";
    if (!mkdtemp(dir) || ZY_initialize() != 0) return 1;
    const int status = run(dir);
    ZY_PART_close_all();
    ZY_terminate();
    const std::string rm = std::string("rm -rf ") + dir;
    if (std::system(rm.c_str()) != 0) return 1;
    return status;
}
