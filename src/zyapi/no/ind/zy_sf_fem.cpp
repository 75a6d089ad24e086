// FEM parts: creation from a design part and the inquiries of a FEM part.
#include <cstring>
#include <string>

#include "host/part/part_kind.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"
#include "zy_sf_parts.h"

namespace zy {
namespace sf {

// A host allocation, released on every way out.
HostString::~HostString() { SM_free(text_); }

HostString typed_name(const char* name, int suffix_code, bool keep_when_managed) {
    if (keep_when_managed && RTENV_ask_qvmanager_active()) return HostString(SM_string_copy(name));
    char* stripped = PART_strip_suffix(name);
    HostString typed(PART_add_typed_suffix(stripped, suffix_code));
    SM_free(stripped);
    return typed;
}

bool tag_is_part_of_kind(tag_t tag, bool (*kind)(tag_t)) {
    if (tag == 0) return false;
    TRX::OM::Object* o = checked_object_of_tag(tag, TRX::OM::Object::ThisClassId(), "TRX::OM::Object");
    if (!TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId())) return false;
    return kind(tag);
}

// Closes a part this call made and could not finish: no part is left.
void discard_new_part(tag_t* part) {
    if (*part != 0) base_Part_Close(*part, 0, 0);
    *part = 0;
}

SFOM_sync_data_s sync_options_of(const unsigned char flags[7]) {
    SFOM_sync_data_s options;
    for (int i = 0; i < 7; ++i) options.flags[i] = flags[i] != 0;
    return options;
}

}  // namespace sf
}  // namespace zy

namespace {

// Synchronise options made for one call and disposed on every way out.
class OwnedOptions {
public:
    ~OwnedOptions() {
        if (options_) zy::sf::sync_options_dispose(options_);
    }
    SFOM_sync_data_s** out() { return &options_; }
    SFOM_sync_data_s* get() const { return options_; }

private:
    SFOM_sync_data_s* options_ = nullptr;
};

}  // namespace

// Both creations; `caller_options` null asks for options with every flag set.
int zy::sf::create_fem(const char* fem_name, tag_t cad, const char* ideal_name, unsigned char use_all_bodies,
                       int n_bodies, const tag_t* bodies, const char* text1, const char* text2, int n_texts,
                       const char** texts, const SFOM_sync_data_s* caller_options, tag_t* fem_part) {
    *fem_part = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(fem_name != nullptr && fem_name[0] != '\0', 1);
    ZY_TRY {
        int units = 0;
        if (cad != 0) {
            // A deleted tag, an object that is no part and a part of
            // another kind are all no design part.
            if (!PART_is_design_part(cad)) return SF_ERR_invalid_part;
            units = PART_ask_units(cad);
        }
        ZY_CHECK_ARG(n_bodies >= 0 && (n_bodies == 0 || bodies != nullptr), 6);
        ZY_CHECK_ARG(n_texts >= 0 && (n_texts == 0 || texts != nullptr), 10);
        int use_all = 2;
        if (zy::at_level(zy::Level::Previous)) use_all = 1;
        if (!use_all_bodies) use_all = 0;
        zy::sf::HostString fem_typed = zy::sf::typed_name(fem_name, 199, true);
        zy::sf::HostString ideal_typed(nullptr);
        if (ideal_name) ideal_typed = zy::sf::typed_name(ideal_name, 2, true);
        OwnedOptions owned;
        if (int rc = BASE_new_display_part(fem_typed.get(), units, fem_part)) {
            *fem_part = 0;
            return rc;
        }
        if (*fem_part == 0) return 0;
        const SFOM_sync_data_s* options = caller_options;
        int rc = 0;
        if (!options) {
            rc = zy::sf::fem_part_new_synchronize_options(*fem_part, owned.out());
            if (rc == 0) zy::sf::sync_options_set_all(owned.get(), true);
            options = owned.get();
        }
        if (rc == 0)
            rc = zy::sf::fem_part_finalize_creation(*fem_part, cad, ideal_name ? ideal_typed.get() : nullptr, use_all,
                                            n_bodies, bodies, options, text1, text2, n_texts, texts);
        // A part that could not be made a FEM part is not left behind.
        if (rc != 0) zy::sf::discard_new_part(fem_part);
        return rc;
    }
    catch (const std::exception& e) {
        zy::sf::discard_new_part(fem_part);
        return zy::handle_exception(e, "zy_sf_fem", __LINE__, 3);
    }
}

ZY_API(cp) int ZY_SF_create_fem(const char* fem_part_name, zy_tag_t cad_part, const char* idealized_part_name,
                                unsigned char use_all_bodies, int num_bodies, const zy_tag_t* bodies,
                                const char* text1, const char* text2, int num_texts, const char** texts,
                                zy_tag_t* fem_part) {
    ZY_TRACE("ZY_SF_create_fem");
    ZY_CHECK_ARG(fem_part != nullptr, 11);
    return zy::sf::create_fem(fem_part_name, cad_part, idealized_part_name, use_all_bodies, num_bodies, bodies, text1,
                              text2, num_texts, texts, nullptr, fem_part);
}

// The inquiries have no trace hooks and no handler of the usual kind: a
// failure shows as false or NULL_TAG.
ZY_API(cp) unsigned char ZY_SF_is_fem(zy_tag_t part) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ZY_CLAIM("ZY_SF_is_fem");
    if (!ZY_is_initialized()) return 0;
    try {
        return zy::sf::tag_is_part_of_kind(part, PART_is_fem_part) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

ZY_API(cp) zy_tag_t ZY_SF_fem_ask_cad_part(zy_tag_t fem_part, unsigned char* is_idealized) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ZY_CLAIM("ZY_SF_fem_ask_cad_part");
    if (!ZY_is_initialized()) return 0;
    if (is_idealized) *is_idealized = 0;
    try {
        if (!zy::sf::tag_is_part_of_kind(fem_part, PART_is_fem_part)) return 0;
        tag_t part = 0;
        int rc = zy::sf::fem_part_get_idealized_part(fem_part, &part);
        if (rc == 0 && is_idealized && part != 0) *is_idealized = 1;
        if (part != 0) return part;
        part = 0;
        zy::sf::fem_part_get_master_cad_part(fem_part, &part);
        return part;
    } catch (const std::exception&) {
        return 0;
    }
}
