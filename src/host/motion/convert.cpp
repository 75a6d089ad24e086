// Assembly mating conditions of a master part turned into a mechanism.
//
// Every component that a condition positions, or that a condition's
// constraint names as its other side, becomes a link named after its
// instance; a component without a condition of its own is fixed and its
// link grounded.  A constraint whose other side is the assembly itself ties
// its component to ground.  Each constrained pair (component, other side)
// becomes one joint, of a type by its constraints:
//   axis constraints (concentric; align or mate of lines, circles,
//   cylinders or cones) and plane constraints (mate, align or distance of
//   planes), counted as a and p:
//     a >= 1, p >= 1   revolute           a >= 1, p = 0   cylindrical
//     a = 0, p >= 3    fixed              a = 0, p = 2    slider
//     a = 0, p = 1     planar
//     otherwise: spherical when a point or sphere is mated, else fixed
// The joint's origin and direction come from the other side's geometry of
// the first axis constraint (else the first plane constraint), placed in
// the assembly: a cylinder's or cone's axis, a line, a plane's point and
// normal; without usable geometry the component's placement (origin and Z).
// New points and directions are made in the work part; links hold no
// geometry (the components' bodies are the master's).
#include <algorithm>
#include <map>
#include <set>

#include "host/assy/assy.h"
#include "host/assy/mating.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/motion/motion.h"
#include "host/so/so.h"

using namespace TRX::KMC;

namespace {

constexpr int convert_condition_type = 206;

struct ConvertPair {
    std::vector<ASSY_mc_constraint> constraints;
};

bool convert_axis(const ASSY_mc_constraint& c) {
    if (c.type == ASSY_mc_concentric) return true;
    auto axial = [](int g) {
        return g == ASSY_mc_geom_line || g == ASSY_mc_geom_circle || g == ASSY_mc_geom_cylinder ||
               g == ASSY_mc_geom_cone;
    };
    return (c.type == ASSY_mc_align || c.type == ASSY_mc_mate) && (axial(c.from_type) || axial(c.to_type));
}

bool convert_plane(const ASSY_mc_constraint& c) {
    return (c.type == ASSY_mc_mate || c.type == ASSY_mc_align || c.type == ASSY_mc_distance) &&
           c.to_type == ASSY_mc_geom_plane && c.from_type == ASSY_mc_geom_plane;
}

// The public joint type of a pair's constraints.
int convert_joint_type(const std::vector<ASSY_mc_constraint>& cs) {
    int a = 0, p = 0;
    bool point = false;
    for (const ASSY_mc_constraint& c : cs) {
        if (convert_axis(c)) ++a;
        else if (convert_plane(c)) ++p;
        else if (c.to_type == ASSY_mc_geom_point || c.to_type == ASSY_mc_geom_sphere) point = true;
    }
    if (a >= 1) return p >= 1 ? 1 : 3;
    if (p >= 3) return 8;
    if (p == 2) return 2;
    if (p == 1) return 7;
    return point ? 6 : 8;
}

void convert_apply(const double t[16], const double in[3], double out[3], bool vector) {
    for (int i = 0; i < 3; ++i)
        out[i] = t[4 * i] * in[0] + t[4 * i + 1] * in[1] + t[4 * i + 2] * in[2] + (vector ? 0.0 : t[4 * i + 3]);
}

// The other side's geometry of a constraint in assembly coordinates.
bool convert_geometry(tag_t master, const ASSY_mc_constraint& c, double origin[3], double dir[3]) {
    tag_t object = c.tag_b;
    if (!object || !TAG_ask_pointer_of_tag(object)) return false;
    if (OCC_is_occurrence(object)) object = OCC_ask_prototype_of_occ(object);
    double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (!c.to_path.empty())
        if (tag_t occ = ASSY_part_occ_of_instance_path(master, c.to_path)) OCC_ask_transform_of_part_occ(occ, t);
    double o[3], d[3];
    TOPO_entity face;
    if (TOPO_ask_face(object, &face)) {
        KN::SurfaceData s = KN::face_surface(face.topology, face.index);
        if (s.kind == KN::surface_sphere || s.kind == KN::surface_bspline || s.kind == KN::surface_other) return false;
        for (int i = 0; i < 3; ++i) o[i] = s.point[i], d[i] = s.direction[i];
    } else if (CURVE_has_kernel_curve(object)) {
        try {
            double l[6];
            ES_ask_coordinates_of_line(object, l);
            for (int i = 0; i < 3; ++i) o[i] = l[i], d[i] = l[i + 3] - l[i];
        } catch (const std::exception&) {
            return false;
        }
    } else {
        return false;
    }
    convert_apply(t, o, origin, false);
    convert_apply(t, d, dir, true);
    return dir[0] != 0 || dir[1] != 0 || dir[2] != 0;
}

std::string convert_name(tag_t instance) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(instance);
    std::string n = o ? o->Name() : "";
    if (n.size() > 31) n.resize(31);
    return n;
}

}  // namespace

int KMC_convert_mating_conditions(tag_t mech, tag_t master) {
    TRX::OM::Object* m = TAG_ask_pointer_of_tag(mech);
    const tag_t work = m->OwningPart();
    std::vector<tag_t> conditions = KMC_collect_mcs_in_master(master);
    std::map<std::pair<tag_t, tag_t>, ConvertPair> pairs;
    std::vector<tag_t> instances;
    std::set<tag_t> positioned;
    auto note = [&](tag_t inst) {
        if (inst && std::find(instances.begin(), instances.end(), inst) == instances.end()) instances.push_back(inst);
    };
    for (tag_t t : conditions) {
        ASSY_mc_record r = ASSY_ask_mc(t);
        tag_t comp = ASSY_ask_instance_of_mc(t);
        if (!comp) continue;
        note(comp);
        positioned.insert(comp);
        for (const ASSY_mc_constraint& c : r.constraints) {
            tag_t other = c.to_path.empty() ? 0 : c.to_path.front();
            note(other);
            pairs[{comp, other}].constraints.push_back(c);
        }
    }
    std::map<tag_t, tag_t> link_of;
    for (tag_t inst : instances) {
        Link* l = KMC_new<Link>(mech);
        OM_note_modify(l);
        std::string name = convert_name(inst);
        if (name.empty()) {
            char buf[32];
            KMC_create_name(KMC_link_type, buf);
            name = buf;
        }
        l->SetName(name);
        l->grounded = positioned.count(inst) == 0;
        link_of[inst] = l->Tag();
    }
    for (const auto& [key, pair] : pairs) {
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        bool found = false;
        for (int pass = 0; pass < 2 && !found; ++pass)
            for (const ASSY_mc_constraint& c : pair.constraints)
                if ((pass == 0 ? convert_axis(c) : convert_plane(c)) && convert_geometry(master, c, origin, dir)) {
                    found = true;
                    break;
                }
        if (!found)
            if (tag_t occ = ASSY_part_occ_of_instance_path(master, {key.first})) {
                double t[16];
                OCC_ask_transform_of_part_occ(occ, t);
                for (int i = 0; i < 3; ++i) origin[i] = t[4 * i + 3], dir[i] = t[4 * i + 2];
            }
        const int type = convert_joint_type(pair.constraints);
        static const int host_types[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        static const int subtypes[8][2] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {26, 26}};
        Joint* j = KMC_new<Joint>(mech);
        OM_note_modify(j);
        char name[32];
        KMC_create_name(KMC_joint_type, name);
        j->SetName(name);
        j->host_type = host_types[type - 1];
        j->link[0] = link_of[key.first];
        j->link[1] = key.second ? link_of[key.second] : 0;
        j->subtype = subtypes[type - 1][j->link[1] ? 0 : 1];
        tag_t point = ES_create_point(origin);
        tag_t direction = DIRR_create_doubles(work, SO_update_within_modeling, origin, dir);
        j->origin[0] = j->origin[1] = point;
        j->direction[0] = j->direction[1] = direction;
        j->orientation[0] = j->orientation[1] = KMC_matrix_from_direction(direction);
    }
    return static_cast<int>(instances.size());
}

std::vector<tag_t> KMC_collect_mcs_in_master(tag_t master) {
    std::vector<tag_t> out;
    if (!master) return out;
    for (tag_t t : OM_ask_part_objects(master)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->EntityType() == convert_condition_type && !ASSY_is_mc_suppressed(t)) out.push_back(t);
    }
    return out;
}
