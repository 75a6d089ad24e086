// Legacy drafting preference routines: the part's and an annotation's
// preferences through the drafting module's functions (zy5520, zy5521,
// zq5550, zy5550, zq5551, zy5551), six on/off settings and an angle of the
// session's drafting settings (zy5523, zy5524), nine parameter values of an
// annotation (zy5506) and the redisplay of a drafting object (zy5522).
#include <cstring>
#include <string>

#include "host/annot/legacy_drafting.h"
#include "host/display/settings.h"
#include "host/ki/ki.h"
#include "host/rm/rm.h"
#include "host/session/session.h"
#include "host/sm/sm.h"
#include "zy_drf.h"
#include "zy_drf_prefs.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view.h"

namespace {

// Texts the drafting functions give: 27 characters and a terminator.
constexpr int kZw5520TextMax = 27;
// Characters of the texts the zy routines pass.
constexpr int kZw5520FixedMax = 6;
// The annotation's text slots that decide whether a text is passed.
constexpr int kZw5520TextSlot1 = 17;
constexpr int kZw5520TextSlot2 = 18;
constexpr int kZw5520PassText = 3;
constexpr char kZw5520EndMark = '\x03';
// The annotation is not a drafting object or dimension.
constexpr int kZw5520NotDrafting = 1175091;

// The session's drafting settings: the byte of six switches and the angle.
constexpr size_t kZw5520SwitchByte = 4948;
constexpr int kZw5520AngleReal = 132;
constexpr unsigned char kZw5520SwitchBits[6] = {2, 8, 16, 32, 64, 128};
constexpr double kZw5520ToDegrees = 57.29577951308235;
constexpr double kZw5520ToRadians = 0.01745329251994328;

using Zw5520Text = zy::Counted<kZw5520TextMax>;

void zw5520_counted(const char* buffer, Zw5520Text* out) {
    out->count = static_cast<int32_t>(strnlen(buffer, kZw5520TextMax));
    std::memcpy(out->text, buffer, static_cast<size_t>(out->count));
    out->text[out->count] = '\0';
}

void zw5520(int* ipref, double* rpref, Zw5520Text* text1, Zw5520Text* text2) {
    char buf1[kZw5520TextMax + 1] = {}, buf2[kZw5520TextMax + 1] = {};
    ZY_DRF_ask_preferences(ipref, rpref, buf1, buf2);
    zw5520_counted(buf1, text1);
    zw5520_counted(buf2, text2);
}

void zw5550(zy_tag_t object, int* ipref, double* rpref, Zw5520Text* text1, Zw5520Text* text2) {
    char buf1[kZw5520TextMax + 1] = {}, buf2[kZw5520TextMax + 1] = {};
    ZY_DRF_ask_object_preferences(object, ipref, rpref, buf1, buf2);
    zw5520_counted(buf1, text1);
    zw5520_counted(buf2, text2);
}

template <int N>
void zw5521(int* ipref, double* rpref, const zy::Counted<N>& text1, const zy::Counted<N>& text2) {
    std::string s1(text1.view()), s2(text2.view());
    try {
        ZY_DRF_set_preferences(ipref, rpref, s1.data(), s2.data());
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zw5521", 102, 3);
    }
}

// At most `n` characters of a UTF-8 text.
std::string zw5551_first_chars(std::string_view s, int n) {
    size_t end = 0;
    int chars = 0;
    while (end < s.size()) {
        if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80) {
            if (chars == n) break;
            ++chars;
        }
        ++end;
    }
    return std::string(s.substr(0, end));
}

// A text the annotation takes: its first 6 characters, ended by 0x03.
std::string zw5551_text(std::string_view s) {
    std::string t = zw5551_first_chars(s, kZw5520FixedMax);
    if (t.find(kZw5520EndMark) == std::string::npos) t += kZw5520EndMark;
    return t;
}

// Writes an annotation's preferences: 0, 1 when the annotation layer
// refuses the object, or a check's code.
int zw5551_set_object_preferences(zy_tag_t object, int* ipref, double* rpref, const char* text1, const char* text2) {
    const int r = ZY_DRF_set_object_preferences(object, ipref, rpref, const_cast<char*>(text1), const_cast<char*>(text2));
    return r == kZw5520NotDrafting ? 1 : r;
}

template <int N>
int zw5551(zy_tag_t object, int* ipref, double* rpref, const zy::Counted<N>& text1, const zy::Counted<N>& text2) {
    const bool pass1 = ipref[kZw5520TextSlot1] == kZw5520PassText;
    const bool pass2 = ipref[kZw5520TextSlot2] == kZw5520PassText;
    const std::string t1 = pass1 ? zw5551_text(text1.view()) : "";
    const std::string t2 = pass2 ? zw5551_text(text2.view()) : "";
    const int r = zw5551_set_object_preferences(object, ipref, rpref, pass1 ? t1.c_str() : nullptr,
                                                pass2 ? t2.c_str() : nullptr);
    const int status = r == 0 ? 1 : r == 1 ? 2 : r;
    if (status == 1) {
        const int flag = 2;
        zy__regen_object(&flag, &object);
    }
    return status;
}

unsigned char& zw5520_switch_byte() { return reinterpret_cast<unsigned char*>(acom)[kZw5520SwitchByte]; }

}  // namespace

ZY_API(cpe) void zy5520(int int_prefs[100], double real_prefs[70], char* text1, char* text2,
                        zy_hidden_len_t text1_len, zy_hidden_len_t text2_len) {
    ZY_LEGACY_VOID(zy5520, untraced, no_init_test, no_handler, not_retiring) {
        if (!int_prefs || !real_prefs || !text1 || !text2) return;
        Zw5520Text t1, t2;
        zw5520(int_prefs, real_prefs, &t1, &t2);
        t1.copy_to_fixed(text1, text1_len);
        t2.copy_to_fixed(text2, text2_len);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5521(int int_prefs[100], double real_prefs[70], const char* text1, const char* text2,
                        zy_hidden_len_t text1_len, zy_hidden_len_t text2_len) {
    ZY_LEGACY_VOID(zy5521, untraced, no_init_test, no_handler, not_retiring) {
        if (!int_prefs || !real_prefs || !text1 || !text2) return;
        zy::Counted<kZw5520FixedMax> t1, t2;
        t1.assign_fixed(text1, text1_len);
        t2.assign_fixed(text2, text2_len);
        zw5521(int_prefs, real_prefs, t1, t2);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5550(zy_tag_t object, int int_prefs[100], double real_prefs[70], char text1[28], char text2[28]) {
    ZY_LEGACY_VOID(zq5550, traced, no_init_test, no_handler, not_retiring) {
        if (!int_prefs || !real_prefs || !text1 || !text2) return;
        int ints[ANN_SET_int_count] = {};
        double reals[ANN_SET_real_count] = {};
        Zw5520Text t1, t2;
        zw5550(object, ints, reals, &t1, &t2);
        std::memcpy(int_prefs, ints, sizeof ints);
        std::memcpy(real_prefs, reals, sizeof reals);
        t1.copy_to_c(text1);
        t2.copy_to_c(text2);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5550(const zy_tag_t* object, int int_prefs[100], double real_prefs[70], char* text1, char* text2,
                        zy_hidden_len_t text1_len, zy_hidden_len_t text2_len) {
    ZY_LEGACY_VOID(zy5550, untraced, no_init_test, no_handler, not_retiring) {
        if (!object || !int_prefs || !real_prefs || !text1 || !text2) return;
        Zw5520Text t1, t2;
        zw5550(*object, int_prefs, real_prefs, &t1, &t2);
        t1.copy_to_fixed(text1, text1_len);
        t2.copy_to_fixed(text2, text2_len);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5551(zy_tag_t object, int int_prefs[100], double real_prefs[70], const char* text1,
                       const char* text2) {
    ZY_LEGACY_RESULT(zq5551, traced, init_test, handler, not_retiring) {
        if (!int_prefs) return zy::arg_code(2);
        if (!real_prefs) return zy::arg_code(3);
        // Each text whole, or the argument's code: a longer one is refused.
        zy::Counted<ZY_LEGACY_DRF_PREF_TEXT_MAX> t1, t2;
        if (!t1.assign(text1 ? text1 : "")) return zy::arg_code(4);
        if (!t2.assign(text2 ? text2 : "")) return zy::arg_code(5);
        return zw5551(object, int_prefs, real_prefs, t1, t2);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5551(const zy_tag_t* object, int int_prefs[100], double real_prefs[70], const char* text1,
                        const char* text2, int* status, zy_hidden_len_t text1_len, zy_hidden_len_t text2_len) {
    ZY_LEGACY_STATUS(zy5551, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!object) return zy::arg_code(1);
        if (!int_prefs) return zy::arg_code(2);
        if (!real_prefs) return zy::arg_code(3);
        zy::Counted<kZw5520FixedMax> t1, t2;
        if (text1) t1.assign_fixed(text1, text1_len);
        if (text2) t2.assign_fixed(text2, text2_len);
        return zw5551(*object, int_prefs, real_prefs, t1, t2);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5523(int flags[6], double* angle) {
    ZY_LEGACY_VOID(zy5523, traced, no_init_test, no_handler, not_retiring) {
        if (!flags || !angle) return;
        const unsigned char bits = zw5520_switch_byte();
        for (int i = 0; i < 6; ++i) flags[i] = (bits & kZw5520SwitchBits[i]) ? 1 : 2;
        *angle = ACOM_ask_real(kZw5520AngleReal) * kZw5520ToDegrees;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5524(const int flags[6], const double* angle) {
    ZY_LEGACY_VOID(zy5524, traced, no_init_test, no_handler, not_retiring) {
        if (!flags || !angle) return;
        unsigned char& bits = zw5520_switch_byte();
        for (int i = 0; i < 6; ++i) {
            if (flags[i] == 1)
                bits = static_cast<unsigned char>(bits | kZw5520SwitchBits[i]);
            else
                bits = static_cast<unsigned char>(bits & ~kZw5520SwitchBits[i]);
        }
        ACOM_set_real(kZw5520AngleReal, *angle * kZw5520ToRadians);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5506(const zy_tag_t* object, int* int1, int* int2, double* real1, double* real2, double* real3,
                        int* int3, double* real4, double* real5, double* real6) {
    ZY_LEGACY_VOID(zy5506, traced, no_init_test, no_handler, not_retiring) {
        if (!object || !int1 || !int2 || !real1 || !real2 || !real3 || !int3 || !real4 || !real5 || !real6) return;
        es1309(object, int1);
        es1301(object, int2);
        es1303(object, real1);
        es1304(object, real2);
        es1305(object, real3);
        es1302(object, int3);
        es1306(object, real4);
        es1307(object, real5);
        es1308(object, real6);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5522(const zy_tag_t* object, int* status) {
    ZY_LEGACY_STATUS(zy5522, traced, no_init_test, no_handler, not_retiring, status) {
        if (!object) return zy::arg_code(1);
        const int type = es0001(object);
        if (type != ANN_drafting_type && type != ANN_dimension_type) return 1;
        const int mode = 0;
        const double scale = 1.0;
        mb526(object, &mode, &scale);
        return 0;
    } ZY_LEGACY_END;
}
