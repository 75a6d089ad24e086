// Older component objects (type 63): the part and reference-set names, the
// placement, the scale, the layer and the words the numbered component
// routines read and set.  They are kept as the object's extra "old
// component", so they are saved with the part and covered by undo, and a
// setter marks the part changed.  A part occurrence answers the readers
// that the numbered routines also ask of it (scale, layer, words).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

const char kOldCompExtra[] = "old component";

struct OldCompData {
    std::string part_name;
    std::string ref_set;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double origin[3] = {0, 0, 0};
    double scale = 1.0;
    int layer = 1;
};

// The object of a live older component (raises OM_ERR_bad_object for any
// other tag, part occurrences included).
TRX::OM::Object* oldcomp_object(tag_t component) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(component);
    if (!o || OCC_is_occurrence(component) || RM_ask_entity_type(component) != ASSY_legacy_component_type)
        ERROR_raise("assy", __LINE__, OM_ERR_bad_object, "tag %u is not an older component", component);
    return o;
}

OldCompData oldcomp_read(const TRX::OM::Object& o) {
    OldCompData d;
    const std::string* bytes = o.Extra(kOldCompExtra);
    if (!bytes) return d;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    d.part_name = in.GetString();
    d.ref_set = in.GetString();
    for (double& v : d.matrix) v = in.GetF64();
    for (double& v : d.origin) v = in.GetF64();
    d.scale = in.GetF64();
    d.layer = in.GetI32();
    return d;
}

// Stores the data (the part is marked changed; undo takes it back).
void oldcomp_write(TRX::OM::Object* o, const OldCompData& d) {
    PART_STORE::Writer out(0);
    out.PutString(d.part_name);
    out.PutString(d.ref_set);
    for (double v : d.matrix) out.PutF64(v);
    for (double v : d.origin) out.PutF64(v);
    out.PutF64(d.scale);
    out.PutI32(d.layer);
    OM_note_modify(o);
    o->SetExtra(kOldCompExtra, out.Bytes());
}

// The characters of a name given with its length: refused when negative,
// longer than `max` or holding a NUL.
std::string oldcomp_name(const char* name, const int* length, size_t max) {
    if (!length || *length < 0 || (*length > 0 && !name))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "no name");
    const size_t n = static_cast<size_t>(*length);
    if (n > max) ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "a name of %zu characters", n);
    std::string s(name, n);
    if (s.find('\0') != std::string::npos) ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "a NUL in a name");
    return s;
}

void oldcomp_put(const std::string& s, char* buffer, int* length) {
    if (buffer) std::memcpy(buffer, s.data(), s.size());
    if (length) *length = static_cast<int>(s.size());
}

bool oldcomp_finite(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

}  // namespace

bool OLDCOMP_is_old_component(tag_t tag) {
    return TAG_ask_pointer_of_tag(tag) && !OCC_is_occurrence(tag) &&
           RM_ask_entity_type(tag) == ASSY_legacy_component_type;
}

bool OLDCOMP_has_source(tag_t component) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(component);
    return o && o->Extra(kOldCompExtra) && !oldcomp_read(*o).part_name.empty();
}

void OLDCOMP_ask_source(tag_t component, std::string* part_name, double transform[16]) {
    const OldCompData d = oldcomp_read(*oldcomp_object(component));
    *part_name = d.part_name;
    for (int i = 0; i < 16; ++i) transform[i] = i == 15 ? 1.0 : 0.0;
    for (int i = 0; i < 3; ++i) {
        transform[i * 4 + 3] = d.origin[i];
        for (int j = 0; j < 3; ++j) transform[j * 4 + i] = d.matrix[i * 3 + j];
    }
}

void es0181(tag_t component, double placement[12]) {
    const OldCompData d = oldcomp_read(*oldcomp_object(component));
    std::copy(d.matrix, d.matrix + 9, placement);
    std::copy(d.origin, d.origin + 3, placement + 9);
}

void es6306(tag_t component, char* buffer, int* length) {
    oldcomp_put(oldcomp_read(*oldcomp_object(component)).part_name, buffer, length);
}

void es6307(tag_t component, char* buffer, int* length) {
    oldcomp_put(oldcomp_read(*oldcomp_object(component)).ref_set, buffer, length);
}

void es6308(tag_t component, int words[OLDCOMP_words]) {
    if (OCC_is_part_occurrence(component)) {
        const TRX::Instance* i = OM_cast<TRX::Instance>(TAG_ask_pointer_of_tag(OCC_ask_instance_of_part_occ(component)));
        int n = 0;
        SM_free(OCC_ask_children_of_part_occ(component, 0, &n));
        words[0] = i && i->ngc ? 1 : 0;
        words[1] = n;
        return;
    }
    oldcomp_object(component);
    // Members are known for the components the session made (a part read
    // back keeps the component's own data, not its members).
    auto it = assy::state().legacy.find(component);
    words[0] = 0;
    words[1] = it == assy::state().legacy.end() ? 0 : static_cast<int>(it->second.members.size());
}

void es6309(tag_t component, int* layer) {
    if (OCC_is_part_occurrence(component)) {
        const TRX::Instance* i = OM_cast<TRX::Instance>(TAG_ask_pointer_of_tag(OCC_ask_instance_of_part_occ(component)));
        *layer = i ? i->layer : 0;
        return;
    }
    *layer = oldcomp_read(*oldcomp_object(component)).layer;
}

void es6316(tag_t component, double* scale) {
    if (OCC_is_part_occurrence(component)) {
        *scale = 1.0;  // an instance places its part rigidly
        return;
    }
    *scale = oldcomp_read(*oldcomp_object(component)).scale;
}

void es6317(tag_t component, const double* scale) {
    TRX::OM::Object* o = oldcomp_object(component);
    if (!scale || !std::isfinite(*scale) || !(*scale > 0))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "a scale that is not above 0");
    OldCompData d = oldcomp_read(*o);
    d.scale = *scale;
    oldcomp_write(o, d);
}

void es6318(tag_t component, const char* name, const int* length) {
    TRX::OM::Object* o = oldcomp_object(component);
    OldCompData d = oldcomp_read(*o);
    d.ref_set = oldcomp_name(name, length, OLDCOMP_ref_set_max);
    oldcomp_write(o, d);
}

void es6323(tag_t component, const char* name, const int* length) {
    TRX::OM::Object* o = oldcomp_object(component);
    OldCompData d = oldcomp_read(*o);
    std::string part = oldcomp_name(name, length, OLDCOMP_part_name_max);
    if (part.empty()) ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "an empty part name");
    d.part_name = part;
    oldcomp_write(o, d);
}

void es6324(tag_t component, const double placement[12]) {
    TRX::OM::Object* o = oldcomp_object(component);
    if (!placement || !oldcomp_finite(placement, 12) || !MTX3_is_rotation(placement))
        ERROR_raise("assy", __LINE__, ASSY_ERR_bad_placement, "the placement is no rotation and point");
    OldCompData d = oldcomp_read(*o);
    std::copy(placement, placement + 9, d.matrix);
    std::copy(placement + 9, placement + 12, d.origin);
    oldcomp_write(o, d);
}

// --- Testing surface -----------------------------------------------------------------

void HOST_TEST_set_legacy_component_source(uint32_t component, const char* file, const double transform[16]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(component);
    if (!o) return;
    OldCompData d = oldcomp_read(*o);
    d.part_name = file ? file : "";
    for (int i = 0; i < 3; ++i) {
        d.origin[i] = transform[i * 4 + 3];
        for (int j = 0; j < 3; ++j) d.matrix[i * 3 + j] = transform[j * 4 + i];
    }
    oldcomp_write(o, d);
}
