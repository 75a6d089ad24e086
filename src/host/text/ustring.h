// The host's wide string, in which it takes names: UTF-32 code points.
#pragma once
#include <string>

namespace TRX {

class UString {
public:
    UString() = default;
    explicit UString(std::u32string chars) : chars_(std::move(chars)) {}
    // From UTF-8; a malformed byte becomes U+FFFD.
    static UString FromUtf8(const char* utf8);
    std::string ToUtf8() const;
    const std::u32string& chars() const { return chars_; }
    size_t length() const { return chars_.size(); }
    bool empty() const { return chars_.empty(); }
    bool operator==(const UString& o) const { return chars_ == o.chars_; }
    bool operator!=(const UString& o) const { return chars_ != o.chars_; }

private:
    std::u32string chars_;
};

// The wide string of a name in the host's own encoding (null: empty), for
// the time of one call into the host.
class TemporaryNameUString : public UString {
public:
    explicit TemporaryNameUString(const char* name) : UString(FromUtf8(name)) {}
};

}  // namespace TRX
