// The solver files of a mechanism: the analysis file (a text of the
// model), the geometry file (ASCII STL of the links' solid bodies) and the
// results file, and the review of a results file (see solver.h).
//
// The analysis file, one record a line, numbers in SI (%.17g):
//   ZYMOTION MODEL 1
//   MECHANISM <name> UNITS <METRIC|ENGLISH>
//   GRAVITY gx gy gz
//   SOLVER <largest step> <tolerance> <iterations> <statics iterations> <rejections>
//   LINK <name> GROUNDED <0|1> MASS m CENTRE x y z INERTIA ixx iyy izz ixy ixz iyz
//   JOINT <name> TYPE <1..8> FIRST <link|ground> SECOND <link|ground> ORIGIN x y z AXIS x y z
//         DRIVER <0..4> VALUES d v a amplitude frequency phase offset
//   COUPLER <name> FIRST <joint> SECOND <joint> RATIO r
//   SPRING|DAMPER <name> TYPE <host type> VALUES v1 v2 v3
//   FORCE|TORQUE <name> VALUE v
//   GEOMETRY <file name of the geometry file>
//   END
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/kernel/facets.h"
#include "host/masspr/masspr.h"
#include "host/motion/motion.h"
#include "host/motion/solver.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/stl/stl.h"

using namespace TRX::KMC;

namespace {

double solver_files_stl[3] = {0.1, 2.0, 0.1};
const HOST_reset_registration solver_files_registration{{"mechanism solver files", HOST_RESET_service, nullptr, [] {
                                                             solver_files_stl[0] = 0.1, solver_files_stl[1] = 2.0;
                                                             solver_files_stl[2] = 0.1;
                                                         }}};

std::string solver_files_name(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) return "ground";
    std::string n = o->Name().empty() ? "#" + std::to_string(t) : o->Name();
    for (char& c : n)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    return n;
}

std::string solver_files_numbers(std::initializer_list<double> values) {
    std::string out;
    char buf[40];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, " %.17g", v);
        out += buf;
    }
    return out;
}

std::string solver_files_stem(const char* simple_name) {
    std::string s = simple_name ? simple_name : "";
    size_t dot = s.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? s : s.substr(0, dot);
}

}  // namespace

void KMM_set_adams_stl_params(double surface_tolerance, double angle, double edge_tolerance) {
    solver_files_stl[0] = surface_tolerance, solver_files_stl[1] = angle, solver_files_stl[2] = edge_tolerance;
}

int KMM_write_adams_geometry_file(tag_t mech, const char* simple_name, const char* directory, int geometry_type) {
    const std::string stem = solver_files_stem(simple_name);
    const std::string file = std::string(directory && directory[0] ? directory : ".") + "/" + stem + ".stl";
    KN::MeshParameters p;
    p.surface_tolerance = solver_files_stl[0];
    p.surface_angle = solver_files_stl[1] * M_PI / 180.0;
    p.edge_tolerance = solver_files_stl[2];
    const int frames = KMC_ask_num_frames(mech);
    const double scale = KMC_unit_factor(0, PART_ask_units(TAG_ask_pointer_of_tag(mech)->OwningPart()));
    STL_writer stl(false);
    for (tag_t l : KMC_mech_get_objects_of_type(mech, KMC_link_type)) {
        const Link* link = static_cast<const Link*>(TAG_ask_pointer_of_tag(l));
        double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        if (geometry_type == 2 && frames > 0) KMC_link_transform(mech, l, frames - 1, m);
        if (geometry_type == 1) {
            // About the link's reference point, the solver's (part units).
            double mass = 0, c[3], in[6];
            KMC_link_mass(l, scale, &mass, c, in);
            for (int i = 0; i < 3; ++i) m[4 * i + 3] = -c[i] / scale;
        }
        stl.begin_solid(solver_files_name(l));
        for (tag_t g : link->geometry) {
            if (!MASSPR_is_valid_solid(g)) continue;
            KN::Mesh mesh = KN::facets(FEAT_ask_body_shape(g), p);
            for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                double v[3][3];
                for (int k = 0; k < 3; ++k) {
                    const double* n = &mesh.nodes[3 * static_cast<size_t>(mesh.corner_node[static_cast<size_t>(mesh.triangles[t + k])])];
                    for (int i = 0; i < 3; ++i) v[k][i] = m[4 * i] * n[0] + m[4 * i + 1] * n[1] + m[4 * i + 2] * n[2] + m[4 * i + 3];
                }
                stl.facet(v);
            }
        }
        stl.end_solid();
    }
    return FS_replace_file(file, stl.text());
}

int KMM_write_adams_anl_file(tag_t mech, const char* full_name) {
    KMC_mech_settings_s set = KMC_ask_mech_settings(mech);
    TRX::OM::Object* mo = TAG_ask_pointer_of_tag(mech);
    const int units = PART_ask_units(mo->OwningPart());
    const double scale = KMC_unit_factor(0, units);
    std::vector<std::string> lines = {"ZYMOTION MODEL 1",
                                      "MECHANISM " + solver_files_name(mech) + " UNITS " +
                                          (units == 1 ? "ENGLISH" : "METRIC"),
                                      "GRAVITY" + solver_files_numbers({set.gravity[0], set.gravity[1], set.gravity[2]}),
                                      "SOLVER" + solver_files_numbers({set.solver.real_value_1, set.solver.real_value_2,
                                                                       double(set.solver.int_value_1),
                                                                       double(set.solver.int_value_2),
                                                                       double(set.solver.int_value_3)})};
    auto point = [&](tag_t p) {
        double c[3] = {0, 0, 0};
        KMC_point_coords(p, c);
        return solver_files_numbers({c[0] * scale, c[1] * scale, c[2] * scale});
    };
    for (tag_t t : KMC_mech_get_objects_of_type(mech, 0)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        const std::string name = solver_files_name(t);
        if (const Link* l = OM_cast<Link>(o)) {
            double mass = 0, c[3], in[6];
            KMC_link_mass(t, scale, &mass, c, in);
            lines.push_back("LINK " + name + " GROUNDED " + (l->grounded ? "1" : "0") + " MASS" +
                            solver_files_numbers({mass}) + " CENTRE" + solver_files_numbers({c[0], c[1], c[2]}) +
                            " INERTIA" + solver_files_numbers({in[0], in[1], in[2], in[3], in[4], in[5]}));
        } else if (const Joint* j = OM_cast<Joint>(o)) {
            double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            if (j->orientation[0] && TAG_ask_pointer_of_tag(j->orientation[0])) ES_ask_elements_of_matrix(j->orientation[0], m);
            lines.push_back("JOINT " + name + " TYPE " + std::to_string(j->host_type + 1) + " FIRST " +
                            solver_files_name(j->link[0]) + " SECOND " + solver_files_name(j->link[1]) + " ORIGIN" +
                            point(j->origin[0]) + " AXIS" + solver_files_numbers({m[6], m[7], m[8]}) + " DRIVER " +
                            std::to_string(j->driver_type) + " VALUES" +
                            solver_files_numbers({j->driver[0].si, j->driver[1].si, j->driver[2].si, j->driver[3].si,
                                                  j->driver[4].si, j->driver[5].si, j->driver[6].si}));
        } else if (const Coupler* c = OM_cast<Coupler>(o)) {
            lines.push_back("COUPLER " + name + " FIRST " + solver_files_name(c->joint[0]) + " SECOND " +
                            solver_files_name(c->joint[1]) + " RATIO" + solver_files_numbers({c->ratio.si}));
        } else if (const Spring* s = OM_cast<Spring>(o)) {
            lines.push_back(std::string(s->damper ? "DAMPER " : "SPRING ") + name + " TYPE " +
                            std::to_string(s->host_type) + " VALUES" +
                            solver_files_numbers({s->value[0].si, s->value[1].si, s->value[2].si}));
        } else if (const Force* f = OM_cast<Force>(o)) {
            lines.push_back(std::string(f->torque ? "TORQUE " : "FORCE ") + name + " VALUE" +
                            solver_files_numbers({f->value.si}));
        }
    }
    std::string full = full_name ? full_name : "";
    size_t slash = full.find_last_of('/');
    lines.push_back("GEOMETRY " + solver_files_stem(full.substr(slash == std::string::npos ? 0 : slash + 1).c_str()) +
                    ".stl");
    lines.push_back("END");
    return KMC_write_lines(full, lines);
}

int KMP_write_res_file(tag_t mech, const char* file_name) {
    std::vector<std::string> lines;
    std::istringstream in(KMC_results_text(mech));
    in.imbue(std::locale::classic());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return KMC_write_lines(file_name, lines);
}

int KMP_review_results(tag_t mech, const char* file_name) {
    int id = 0;
    if (int rc = CFI_open_file(file_name, 0, 0, 1, &id)) return rc;
    std::string text;
    int rc = 0;
    for (;;) {
        char* line = nullptr;
        rc = CFI_read_line(id, &line);
        if (rc != 0) break;
        text += line;
        text += '\n';
        SM_free(line);
    }
    int disposition = 0, status = 0;
    fm1400(&id, &disposition, &status);
    if (rc != FM_end_of_file) return rc;
    std::string why;
    if (!KMC_read_results_text(mech, text, &why))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_results_file, "Invalid results file: %s", why.c_str());
    return 0;
}
