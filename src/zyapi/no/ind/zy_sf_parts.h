// Helpers the FEM-part and simulation-part exports share.
#pragma once
#include <utility>

#include "host/om/om.h"
#include "host/sf/sf.h"

namespace zy {
namespace sf {

// A host string (SM_free on every way out); null is allowed.
class HostString {
public:
    explicit HostString(char* text) : text_(text) {}
    HostString(HostString&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    HostString& operator=(HostString&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~HostString();
    const char* get() const { return text_; }

private:
    char* text_;
};

// A part name with its typed suffix (199 FEM, 2 idealized, 190 simulation)
// in place of any suffix; unchanged when `keep_when_managed` and the
// product-data-management connection is active.
HostString typed_name(const char* name, int suffix_code, bool keep_when_managed);
// False for NULL_TAG and for objects that are no parts; raises for a
// deleted tag.
bool tag_is_part_of_kind(tag_t tag, bool (*kind)(tag_t));
// Closes a part the call made and could not finish; clears the tag.
void discard_new_part(tag_t* part);

// The FEM-part creation every level's exports share, after their own
// checks of the out tag: `caller_options` null asks the host for options
// with every flag set.
int create_fem(const char* fem_name, tag_t cad, const char* ideal_name, unsigned char use_all_bodies, int n_bodies,
               const tag_t* bodies, const char* text1, const char* text2, int n_texts, const char** texts,
               const SFOM_sync_data_s* caller_options, tag_t* fem_part);
// The host's operations on FEM and simulation parts (automation interfaces
// at the current level, the host's functions at the previous one).
int fem_part_finalize_creation(tag_t fem, tag_t cad, const char* ideal_name, int use_all, int n_bodies,
                               const tag_t* bodies, const SFOM_sync_data_s* options, const char* text1,
                               const char* text2, int n_texts, const char* const* texts);
int fem_part_get_idealized_part(tag_t fem, tag_t* part);
int fem_part_get_master_cad_part(tag_t fem, tag_t* part);
int fem_part_new_synchronize_options(tag_t fem, SFOM_sync_data_s** options);
void sync_options_set_all(SFOM_sync_data_s* options, bool value);
void sync_options_dispose(SFOM_sync_data_s* options);
int sim_part_finalize_creation(tag_t sim, tag_t fem, int reserved, int n_texts, const char* const* texts);
int sim_part_get_fem_part(tag_t sim, tag_t* part);

// The host's form of the caller's geometry options.
SFOM_sync_data_s sync_options_of(const unsigned char flags[7]);

}  // namespace sf
}  // namespace zy
