// A program of the previous interface level (linked to its library): a
// modal NASTRAN run of a meshed block formatted only (option 1), its deck's
// EIGRL card printed; then a rectangular section of 10 x 20 on a beam mesh
// along one of the block's edges, its area and second moments and the
// mesh's section data printed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/sflang/sflang.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_mat.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace {

bool check(const char* call, int rc) {
    if (rc != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE];
        ZY_get_fail_message(rc, message);
        std::fprintf(stderr, "%s failed: %d %s\n", call, rc, message);
    }
    return rc == 0;
}

int run(const std::string& dir) {
    double corner[3] = {0, 0, 0};
    char x[] = "10", y[] = "20", z[] = "30";
    char* edges[3] = {x, y, z};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG;
    zy_tag_t lang = NULL_TAG, modes = NULL_TAG, solution = NULL_TAG, step = NULL_TAG;
    const std::string fem_name = dir + "/block";
    if (!check("ZY_PART_new", ZY_PART_new((dir + "/block.prt").c_str(), ZY_PART_METRIC, &part)) ||
        !check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) ||
        !check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) ||
        !check("ZY_SF_create_fem",
               ZY_SF_create_fem(fem_name.c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem)) ||
        !check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) ||
        !check("ZY_SFL_set_default_env_kz", ZY_SFL_set_default_env_kz("MSC NASTRAN")))
        return 1;
    int n_bodies = 0, n_faces = 0;
    zy_tag_t *bodies = nullptr, *faces = nullptr;
    if (!check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) || n_bodies != 1)
        return 1;
    const zy_tag_t cae_body = bodies[0];
    ZY_free(bodies);
    ZY_SF_trx_2d_mesh_parms_t parms{};
    parms.element_type = 2;
    parms.element_size = 10;
    parms.midnode_option = 2;
    // Shell elements need their thickness before a deck can be written.
    char thickness[] = "2";
    const bool meshed = check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(cae_body, &n_faces, &faces)) &&
                        check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh)) &&
                        check("ZY_SF_set_shell_thickness", ZY_SF_set_shell_thickness(thickness, 1, &mesh));
    ZY_free(faces);
    if (!meshed) return 1;

    // The modal run: a solution of real eigenvalues and its step.
    if (!check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name.c_str(), fem, 0, nullptr, &sim)) ||
        !check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) ||
        !check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) ||
        !check("ZY_SFL_ask_solution_descriptor_kz",
               ZY_SFL_ask_solution_descriptor_kz(lang, "SEMODES 103 - Real Eigenvalues", &modes)) ||
        !check("ZY_SF_create_solution_kz", ZY_SF_create_solution_kz(modes, lang, "Modes", &solution)))
        return 1;
    // (The host's lookup of a step descriptor: no export of this level has it.)
    const zy_tag_t step_desc = SFOM_LANG_find_step_descriptor(modes, "Subcase - Eigenvalue Method");
    if (!check("ZY_SF_create_step_kz", ZY_SF_create_step_kz(step_desc, "Free", solution, &step)) ||
        !check("ZY_SF_set_active_solution_and_step_kz", ZY_SF_set_active_solution_and_step_kz(solution, step)) ||
        !check("ZY_SF_analysis_nastran", ZY_SF_analysis_nastran(0, 1, 20, 500, 1, 6)))
        return 1;
    std::ifstream deck(dir + "/block_sim1-Modes.dat");
    std::string eigrl;
    for (std::string line; std::getline(deck, line);)
        if (line.compare(0, 6, "EIGRL,") == 0) eigrl = line;
    std::printf("modal NASTRAN run formatted; its deck's card: %s\n", eigrl.c_str());
    if (eigrl != "EIGRL,1,1.,500.,6") return 1;

    // A rectangular section of 10 x 20 on a beam mesh along an edge.
    if (!check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem))) return 1;
    int n_edges = 0;
    zy_tag_t* edge_tags = nullptr;
    CAEAPP_body_ask_cae_edges(cae_body, &n_edges, &edge_tags);
    const zy_tag_t edge = n_edges > 0 ? edge_tags[0] : NULL_TAG;
    ZY_free(edge_tags);
    ZY_SF_1d_mesh_parms_t beam_parms{};
    beam_parms.element_type = 2;  // a beam
    beam_parms.density_type = 1;  // four elements
    beam_parms.num_elements = 4;
    zy_tag_t along[1] = {edge}, beam = NULL_TAG;
    if (!check("ZY_SF_create_1d_mesh", ZY_SF_create_1d_mesh(&beam_parms, nullptr, 1, along, 0, nullptr, &beam)))
        return 1;
    // A rectangle reads three dimensions: width, height and a third it keeps.
    const double dims[3] = {10, 20, 0};
    zy_tag_t section = NULL_TAG;
    ZY_SF_section_prop_list_s props{};
    if (!check("ZY_SF_create_section", ZY_SF_create_section(2, "Rect", dims, nullptr, nullptr, 0, nullptr, &section)) ||
        !check("ZY_SF_link_section", ZY_SF_link_section(section, beam)) ||
        !check("ZY_SF_ask_section_prop", ZY_SF_ask_section_prop(section, &props)))
        return 1;
    std::printf("rectangular section 10 x 20: area %g, second moments %g (about y) and %g (about z)\n",
                props.properties.reals[6], props.properties.reals[7], props.properties.reals[8]);
    int count = 0;
    ZY_SF_section_data_s** data = nullptr;
    if (!check("ZY_SF_ask_mesh_sections", ZY_SF_ask_mesh_sections(beam, &count, &data)) || count != 1) return 1;
    std::printf("the beam mesh's section: type %d at (%g, %g, %g) along (%g, %g, %g)\n", data[0]->section_type,
                data[0]->origin[0], data[0]->origin[1], data[0]->origin[2], data[0]->axis[0], data[0]->axis[1],
                data[0]->axis[2]);
    ZY_SF_free_section_data(count, data);
    return std::fabs(props.properties.reals[6] - 200) < 1e-9 ? 0 : 1;
}

}  // namespace

int main() {
    char dir[] = "/tmp/zy_prev_runs_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    if (!check("ZY_initialize", ZY_initialize())) return 1;
    const int status = run(dir);
    ZY_PART_close_all();
    ZY_terminate();
    const std::string rm = std::string(dir);
    for (const char* leaf : {"block.prt", "block_fem1.prt", "block_sim1.prt", "block_sim1-Modes.dat"})
        std::remove((rm + "/" + leaf).c_str());
    rmdir(dir);
    return status;
}
