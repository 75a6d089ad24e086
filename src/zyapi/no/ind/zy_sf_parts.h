// Helpers the FEM-part and simulation-part exports share.
#pragma once
#include <utility>

#include "host/om/om.h"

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

}  // namespace sf
}  // namespace zy
