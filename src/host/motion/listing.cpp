// Listings of mechanism objects and connections, and the animation export.
//
// Object information: per object a head line "<kind> <name>" and indented
// lines of its data (numbers in the part's default units, names of the
// objects it refers to, "ground" for a missing link).  Connections: one line
// per joint, coupler, constraint, contact, bushing, force, torque, spring
// and damper: "<name> (<kind>): <first> - <second>".
//
// The animation file <dir>/<name>.anim is text:
//   ANIMATION 1
//   MECHANISM <name> LINKS <n> STEPS <s>
//   LINK <name> BODIES <b>       one per link, in creation order
//   STEP <i> <link> <12 numbers> the link's transform at step i (rotation
//                                rows and translation); none before a solve
//   END
// With bodies, each solid body of each link is written beside it as a
// transmit file <dir>/<name>_<link>_<k>.brep (k from 1; bytes of the link's
// name other than letters, digits, '-' and '_' become '_').
#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/kernel/storage.h"
#include "host/masspr/masspr.h"
#include "host/motion/motion.h"

using namespace TRX::KMC;

namespace {

std::string listing_name(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) return "ground";
    return o->Name().empty() ? "#" + std::to_string(t) : o->Name();
}

std::string listing_number(const Value& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", KMC_get_number_value_with_default_unit(&v));
    return buf;
}

const char* listing_joint_kind(const Joint& j) {
    static const char* const names[8] = {"revolute", "slider", "cylindrical", "screw",
                                         "universal", "spherical", "planar", "fixed"};
    if (j.subtype == KMC_crv_crv_subtype) return "curve-curve constraint";
    if (j.subtype == KMC_pt_surf_subtype) return "point-on-surface constraint";
    if (j.subtype >= KMC_pt_crv_subtypes[0] && j.subtype <= KMC_pt_crv_subtypes[2]) return "point-curve constraint";
    return j.host_type >= 0 && j.host_type < 8 ? names[j.host_type] : "joint";
}

const char* listing_kind(const TRX::OM::Object& o) {
    if (auto* j = OM_cast<Joint>(&o)) return listing_joint_kind(*j);
    if (auto* c = OM_cast<Coupler>(&o)) return c->kind == 17 ? "gear" : c->kind == 19 ? "rack and pinion" : "cable";
    if (OM_cast<Link>(&o)) return "link";
    if (OM_cast<Marker>(&o)) return "marker";
    if (auto* s = OM_cast<Spring>(&o)) return s->damper ? "damper" : "spring";
    if (auto* f = OM_cast<Force>(&o)) return f->torque ? "scalar torque" : "scalar force";
    if (auto* b = OM_cast<Bushing>(&o))
        return b->subtype == 1 ? "vector force" : b->subtype == 2 ? "vector torque" : b->cylindrical ? "cylindrical bushing" : "general bushing";
    if (auto* c = OM_cast<Contact>(&o)) return c->planar ? "2D contact" : "3D contact";
    if (OM_cast<Function>(&o)) return "function";
    if (OM_cast<Mechanism>(&o)) return "mechanism";
    return "object";
}

// The two sides a connection joins; false for objects that join none.
bool listing_sides(const TRX::OM::Object& o, tag_t* a, tag_t* b) {
    if (auto* j = OM_cast<Joint>(&o)) return *a = j->link[0], *b = j->link[1], true;
    if (auto* c = OM_cast<Coupler>(&o)) return *a = c->joint[0], *b = c->joint[1], true;
    if (auto* s = OM_cast<Spring>(&o)) return *a = s->attach[0], *b = s->attach[1], true;
    if (auto* f = OM_cast<Force>(&o)) return *a = f->link[0], *b = f->torque ? 0 : f->link[1], true;
    if (auto* u = OM_cast<Bushing>(&o)) return *a = u->link[0], *b = u->link[1], true;
    if (auto* c = OM_cast<Contact>(&o)) return *a = c->link[0], *b = c->link[1], true;
    return false;
}

void listing_object(tag_t t, std::vector<std::string>* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o || !OM_cast<MotionObject>(o)) {
        out->push_back("object " + std::to_string(t) + ": not a mechanism object");
        return;
    }
    out->push_back(std::string(listing_kind(*o)) + " " + listing_name(t));
    if (auto* l = OM_cast<Link>(o)) {
        out->push_back("  geometry objects " + std::to_string(l->geometry.size()));
        out->push_back(std::string("  grounded ") + (l->grounded ? "yes" : "no"));
        if (l->has_mass) {
            std::string in = "  inertia";
            for (const Value& v : l->inertia) in += " " + listing_number(v);
            out->push_back("  mass " + listing_number(l->mass));
            out->push_back(in);
        }
    } else if (auto* m = OM_cast<Marker>(o)) {
        out->push_back("  link " + listing_name(m->link));
    } else if (auto* f = OM_cast<Function>(o)) {
        for (const std::string& line : f->lines) out->push_back("  " + line);
    } else if (auto* j = OM_cast<Joint>(o)) {
        out->push_back("  links " + listing_name(j->link[0]) + " - " + listing_name(j->link[1]));
        if (j->driver_type) out->push_back("  motion input type " + std::to_string(j->driver_type));
        if (j->limit[0].si != 0 || j->limit[1].si != 0)
            out->push_back("  limits " + listing_number(j->limit[0]) + " " + listing_number(j->limit[1]));
    } else {
        tag_t a = 0, b = 0;
        if (listing_sides(*o, &a, &b)) out->push_back("  between " + listing_name(a) + " - " + listing_name(b));
    }
}

// A link's name as a word of a file name: letters, digits, '-' and '_'
// kept, every other byte '_' (a name never reaches outside the folder).
std::string listing_file_word(tag_t link) {
    std::string w = listing_name(link);
    for (char& c : w)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    return w;
}

}  // namespace

std::vector<std::string> KMC__list_ents(const std::vector<tag_t>& objects) {
    std::vector<std::string> out;
    for (tag_t t : objects) listing_object(t, &out);
    return out;
}

std::vector<std::string> KMC_list_motion_connections(tag_t mech) {
    std::vector<std::string> out;
    out.push_back("Connections of mechanism " + listing_name(mech));
    for (tag_t t : KMC_mech_get_objects_of_type(mech, 0)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        tag_t a = 0, b = 0;
        if (!listing_sides(*o, &a, &b)) continue;
        out.push_back(listing_name(t) + " (" + listing_kind(*o) + "): " + listing_name(a) + " - " + listing_name(b));
    }
    return out;
}

int KMC_export_animation(tag_t mech, const std::string& dir, const std::string& name, bool bodies) {
    std::vector<tag_t> links = KMC_mech_get_objects_of_type(mech, KMC_link_type);
    std::vector<std::string> lines = {"ANIMATION 1", "MECHANISM " + listing_name(mech) + " LINKS " +
                                                         std::to_string(links.size()) + " STEPS 0"};
    for (tag_t l : links) {
        const Link* link = static_cast<const Link*>(TAG_ask_pointer_of_tag(l));
        int solids = 0;
        for (tag_t g : link->geometry) solids += MASSPR_is_valid_solid(g) ? 1 : 0;
        lines.push_back("LINK " + listing_name(l) + " BODIES " + std::to_string(solids));
    }
    lines.push_back("END");
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    int rc = KMC_write_lines(base + ".anim", lines);
    if (rc || !bodies) return rc;
    for (tag_t l : links) {
        const Link* link = static_cast<const Link*>(TAG_ask_pointer_of_tag(l));
        int k = 0;
        for (tag_t g : link->geometry) {
            if (!MASSPR_is_valid_solid(g)) continue;
            const std::string file = base + "_" + listing_file_word(l) + "_" + std::to_string(++k) + ".brep";
            if (int rc = FS_replace_file(file, KN::transmit_text(FEAT_ask_body_shape(g)))) return rc;
        }
    }
    return 0;
}

int KMC_write_lines(const std::string& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return FS_replace_file(file, text);
}
