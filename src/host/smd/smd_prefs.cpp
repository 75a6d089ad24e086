// The part's sheet-metal preferences (smd.h): one object of the part, made
// at the first change, saved with the part and undone with it; a part
// without one answers the defaults of its units.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/om/om.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/smd/smd.h"

namespace TRX {
class SmdPreferences : public OM::Object {
    TRX_OM_CLASS(SmdPreferences, OM::Object)
public:
    SMD_preferences_s prefs;
};
}  // namespace TRX

namespace {

const char* const kSmdPrefsDefaultBaf = "(Radius+0.44*Thickness)*Angle*pi()/180";
constexpr int32_t kSmdPrefsVersion = 1;

TRX::SmdPreferences* smd_prefs_object(tag_t part) {
    return OM_find_in_part<TRX::SmdPreferences>(part, [](const TRX::SmdPreferences&) { return true; });
}

// The payload: every field in the order the record declares them.
template <class Io>
void smd_prefs_fields(SMD_preferences_s& p, Io&& io) {
    io.text(p.baf);
    io.flag(p.use_bat);
    io.real(p.thickness);
    io.real(p.bend_radius);
    for (int* v : {&p.display_seq_labels, &p.use_stds, &p.chk_stds, &p.line_color, &p.enforce_cre_state}) io.integer(*v);
    io.text(p.matl_type);
    io.text(p.mat_margin);
    for (bool* v : {&p.use_global_thickness, &p.use_global_radius, &p.use_global_angle, &p.use_global_baf}) io.flag(*v);
    for (int* v : {&p.thickness_type, &p.radius_type, &p.angle_type, &p.baf_option, &p.forming_method,
                   &p.bat_radius_type, &p.bat_angle_type, &p.pip_sequential})
        io.integer(*v);
    io.text(p.global_radius);
    io.text(p.global_angle);
    for (double* v : {&p.fp_angle_tol, &p.fp_chord_tol, &p.fp_grid_size}) io.real(*v);
    for (int* v : {&p.fp_layer, &p.fp_constraint, &p.fp_location, &p.fp_curve_set}) io.integer(*v);
    for (bool* v : {&p.fp_tangent_lines, &p.fp_center_lines, &p.fp_formblk_lines, &p.fp_contour_lines, &p.fp_mult_fp,
                    &p.fp_auto_update, &p.fp_use_baf})
        io.flag(*v);
    io.text(p.fp_name);
}

struct SmdPrefsOut {
    PART_STORE::Writer& out;
    void text(std::string& s) { out.PutString(s); }
    void flag(bool& b) { out.PutBool(b); }
    void real(double& d) { out.PutF64(d); }
    void integer(int& i) { out.PutI32(i); }
};
struct SmdPrefsIn {
    PART_STORE::Reader& in;
    void text(std::string& s) { s = in.GetString(); }
    void flag(bool& b) { b = in.GetBool(); }
    void real(double& d) { d = in.GetF64(); }
    void integer(int& i) { i = in.GetI32(); }
};

void smd_prefs_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    SMD_preferences_s p = static_cast<const TRX::SmdPreferences&>(o).prefs;
    out.PutI32(kSmdPrefsVersion);
    smd_prefs_fields(p, SmdPrefsOut{out});
}

std::unique_ptr<TRX::OM::Object> smd_prefs_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kSmdPrefsVersion) throw std::runtime_error("sheet-metal preferences of an unknown version");
    std::unique_ptr<TRX::SmdPreferences> o(new TRX::SmdPreferences);
    smd_prefs_fields(o->prefs, SmdPrefsIn{in});
    return o;
}

bool smd_prefs_is_furniture(const TRX::OM::Object& o) { return OM_cast<TRX::SmdPreferences>(&o) != nullptr; }

const bool smd_prefs_registered = [] {
    PART_register_furniture_test(smd_prefs_is_furniture);
    PART_STORE::RegisterClass("SmdPreferences", smd_prefs_write, smd_prefs_read);
    return true;
}();

}  // namespace

SMD_preferences_s SMD_ask_preferences(tag_t part) {
    if (const TRX::SmdPreferences* o = part ? smd_prefs_object(part) : nullptr) return o->prefs;
    SMD_preferences_s p;
    p.baf = kSmdPrefsDefaultBaf;
    const bool mm = part && PART_ask_units(part) == 0;
    p.thickness = mm ? 3.0 : 0.1;
    p.bend_radius = mm ? 3.0 : 0.1;
    return p;
}

void SMD_set_preferences(tag_t part, const SMD_preferences_s& prefs) {
    PART__part_of_tag(part);
    TRX::SmdPreferences* o = smd_prefs_object(part);
    if (!o)
        o = OM_create<TRX::SmdPreferences>(part);
    else
        OM_note_modify(o);
    o->prefs = prefs;
}
