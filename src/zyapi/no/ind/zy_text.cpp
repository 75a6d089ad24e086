// Text conversion between the caller's C strings and host texts, the code-set
// inquiry, translations, and the host name strings the interface passes on.
#include <cstring>

#include "host/mach/mach.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "zy_frame.h"
#include "zy_text_internal.h"

namespace {

// Frees a host block or text when the scope ends, unless released.
template <class T, void (*Free)(T*)>
class Owned {
public:
    explicit Owned(T* p) : p_(p) {}
    ~Owned() {
        if (p_) Free(p_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* get() const { return p_; }

private:
    T* p_;
};

// The locale copy goes back the way the level's host expects it.
void free_locale_copy(char* p) {
    if (zy::at_level(zy::Level::Current))
        SM_free(p);
    else
        TEXT_free_locale_string(p);
}

using OwnedText = Owned<TEXT_s, TEXT_free>;
using OwnedLocaleCopy = Owned<char, free_locale_copy>;

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_TEXT_convert_to_textpt(TEXT_s** text, const char* string) {
    ::zy::TraceScope zy_claim_("ZY_TEXT_convert_to_textpt", false);
    if (!text) return zy::arg_code(1);
    *text = nullptr;
    ZY_TRY {
        if (!string)
            *text = TEXT_init_string("");
        else
            *text = zy::text_mode() == 1 ? TEXT_create_string(string) : TEXT_init_string(string);
        return 0;
    }
    catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_text", __LINE__, 3);
        try {
            *text = TEXT_init_string("");
        } catch (const std::exception&) {
            *text = nullptr;
        }
        return code;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_TEXT_convert_to_user(const TEXT_s* text, char** string, int size) {
    ::zy::TraceScope zy_claim_("ZY_TEXT_convert_to_user", false);
    if (!string) return zy::arg_code(2);
    *string = nullptr;
    if (!text) return 0;
    ZY_TRY {
        if (zy::text_mode() != 1) {
            OwnedLocaleCopy copy(TEXT_to_locale_sized(text, size));
            *string = SM_string_copy(copy.get());
        } else if (size == -1) {
            int n = TEXT_strlen(text);
            char* s = static_cast<char*>(SM_alloc(static_cast<size_t>(n) + 1));
            try {
                TEXT_strcpy(s, text);
            } catch (...) {
                SM_free(s);
                throw;
            }
            *string = s;
        } else {
            if (MACH__checking_level >= 1 && size < 1)
                ERROR_assertion_failed("zy_text", __LINE__, "%s", "max_size > 0");
            OwnedText cut(TEXT_truncate(text, size));
            int n = TEXT_strlen(cut.get());
            char* s = static_cast<char*>(SM_alloc(static_cast<size_t>(n) + 1));
            std::memcpy(s, TEXT_ask_utf8(cut.get()), static_cast<size_t>(n) + 1);
            *string = s;
        }
        return 0;
    }
    catch (const std::exception& e) {
        SM_free(*string);
        *string = nullptr;
        return zy::handle_exception(e, "zy_text", __LINE__, 3);
    }
}

// The host's status comes back unchanged.  A string that does not convert
// ends the call with the conversion's code and nothing written, rather than
// writing an empty legacy string in its place.  A host exception (the array
// of texts cannot be allocated) is stopped here and its code returned.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_TEXT_cstring_to_qvstring(char* strings[], int* legacy, int n) {
    ::zy::TraceScope zy_claim_("ZY_TEXT_cstring_to_qvstring", false);
    if (n <= 0 || !strings) return DRF_textpt_to_qvstring(nullptr, legacy, n);
    TEXT_s** texts = nullptr;
    try {
        texts = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * static_cast<size_t>(n)));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    } catch (const std::exception&) {
        return ERROR_severe_code;
    }
    int made = 0, status = 0;
    for (; made < n; ++made) {
        status = ZY_TEXT_convert_to_textpt(&texts[made], strings[made]);
        if (status != 0) {
            TEXT_free(texts[made]);
            break;
        }
    }
    if (status == 0) status = DRF_textpt_to_qvstring(texts, legacy, n);
    for (int i = 0; i < made; ++i) TEXT_free(texts[i]);
    SM_free(texts);
    return status;
}

ZY_API(cpe) int ZY_TEXT_load_translation_file(const char* file) {
    ZY_TRACE("ZY_TEXT_load_translation_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file != nullptr, 1);
    ZY_TRY { return NLM_load_translation_file(file); }
    ZY_CATCH;
}

// The buffer is cut on a character boundary when the translation is UTF-8.
ZY_API(cpe) int ZY_TEXT_translate_string(const char* string, int size, char* buffer) {
    ZY_TRACE("ZY_TEXT_translate_string");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(string != nullptr, 1);
    ZY_CHECK_ARG(size >= 1, 2);
    ZY_CHECK_ARG(buffer != nullptr, 3);
    ZY_TRY {
        buffer[0] = '\0';
        if (string[0] == '\0') return 0;
        const char* translated = nat110(string);
        int n = static_cast<int>(std::strlen(translated));
        int cut = n < size ? n : size - 1;
        if (cut < n && TEXT::utf8_valid(translated, n)) cut = TEXT::utf8_cut(translated, n, size - 1);
        std::memcpy(buffer, translated, static_cast<size_t>(cut));
        buffer[cut] = '\0';
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_TEXT_translate_string_2(const char* string, char** result) {
    ZY_TRACE("ZY_TEXT_translate_string_2");
    if (result) *result = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(string != nullptr, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    ZY_TRY {
        if (string[0] == '\0') return 0;
        *result = SM_sprintf("%s", nat110(string));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ask_codeset(int* codeset) {
    ZY_TRACE("ZY_ask_codeset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(codeset != nullptr, 1);
    ZY_TRY {
        *codeset = static_cast<int>(TEXT_cs_get_codeset());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_TEXT_init_native_lang_support(void) {
    ZY_TRACE("ZY_TEXT_init_native_lang_support");
    ZY_CHECK_INIT();
    ZY_TRY {
        nat000("vrax");
        return 0;
    }
    ZY_CATCH;
}

TRX::UString& ZY_TEXT__to_ustring(TRX::UString& storage, const char* name) {
    if (!name || zy::text_mode() == 1 || TEXT_cs_get_codeset() == TEXT_cs_utf8) {
        storage = TRX::TemporaryNameUString(name);
    } else {
        OwnedText text(TEXT_init_string(name));
        storage = TRX::TemporaryNameUString(TEXT_ask_utf8(text.get()));
    }
    return storage;
}
