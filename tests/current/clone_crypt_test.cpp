// Deciphering stored values: the crypto library bound from the host's library
// directories, the key, base64 decoding and AES-128-ECB deciphering, checked
// against values enciphered here with libcrypto directly.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "host/ldr/ldr.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_clone_crypt.h"
#include "test_paths.h"

namespace zyt_clone_crypt_test {

namespace {

constexpr int kFail = 1105032;
const char* const kDefaultPhrase = "Archivar-ArCrypto-Key-v01";

std::vector<unsigned char> key_of(const std::string& phrase) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(phrase.data()), phrase.size(), digest);
    return std::vector<unsigned char>(digest, digest + 16);
}

std::vector<unsigned char> encipher(const std::vector<unsigned char>& key, const std::string& plain) {
    std::vector<unsigned char> out(plain.size() + 32);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    EXPECT_EQ(1, EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr));
    EXPECT_EQ(1, EVP_EncryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                                   static_cast<int>(plain.size())));
    EXPECT_EQ(1, EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2));
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// Base64 of the bytes as the data manager stores it: no padding characters.
std::string base64(const std::vector<unsigned char>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

// Decodes stored text and deciphers it with the key, as a caller does.
int decode_stored(const unsigned char* key, const std::string& stored, std::string* text) {
    std::vector<unsigned char> bytes(stored.size());
    int count = -1;
    int rc = ZY_CLONE_base_64_to_bytes(bytes.data(), &count, stored.c_str(), 0, static_cast<int>(stored.size()));
    if (rc != 0) return rc;
    std::vector<char> out(ZY_CLONE_TEXT_SIZE, 'x');
    rc = ZY_CLONE_decode(key, bytes.data(), count, out.data());
    *text = out.data();
    return rc;
}

std::string hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) s += {digits[p[i] >> 4], digits[p[i] & 15]};
    return s;
}

}  // namespace

TEST(CloneBase64, DecodesTheStandardAlphabetWithoutPadding) {
    struct Case {
        const char* text;
        int start, length, rc;
        std::string bytes;
    } cases[] = {
        {"Zg", 0, 2, 0, "f"},
        {"Zm8", 0, 3, 0, "fo"},
        {"Zm9v", 0, 4, 0, "foo"},
        {"Zm9vYmFy", 0, 8, 0, "foobar"},
        {"Zm9vYmE", 0, 7, 0, "fooba"},
        {"..Zm9v", 2, 4, 0, "foo"},          // the start index skips characters
        {"Zm9vYmFy", 4, 4, 0, "bar"},
        {"Zm9v", 0, 0, 0, ""},
        {"+/+/", 0, 4, 0, "\xfb\xff\xbf"},   // the last two characters of the alphabet
        {"Zm9vY", 0, 5, -1, ""},
        {"Zm9v", 0, -4, -1, ""},
        {"Zm9=", 0, 4, -2, ""},              // '=' in a full group
        {"Zm\x80v", 0, 4, -2, ""},           // a byte of 128 and above
        {"Zm9vYm!y", 0, 8, -2, "foo"},       // earlier groups stay written
        {"Zm9vZ!", 0, 6, kFail, "foo"},      // bad among the last two
        {"Zm9vZm=", 0, 7, kFail, "foo"},     // bad among the last three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start) + " for " + std::to_string(c.length));
        unsigned char out[16];
        std::memset(out, 0xAA, sizeof out);
        int count = -7;
        EXPECT_EQ(c.rc, ZY_CLONE_base_64_to_bytes(out, &count, c.text, c.start, c.length));
        if (c.rc == 0) {
            EXPECT_EQ(static_cast<int>(c.bytes.size()), count);
        }
        EXPECT_EQ(c.bytes, std::string(reinterpret_cast<char*>(out), c.bytes.size()));
        // Nothing beyond the bytes the length stands for.
        int most = c.length > 0 ? c.length / 4 * 3 + 2 : 0;
        for (int i = most; i < 16; ++i) EXPECT_EQ(0xAA, out[i]) << "byte " << i;
    }
}

TEST(CloneBase64, RefusesMissingTextAndReadsNoFurtherThanItsEnd) {
    unsigned char out[8];
    int count = 0;
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(nullptr, &count, "Zm9v", 0, 4));
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, nullptr, "Zm9v", 0, 4));
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, &count, nullptr, 0, 4));
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, &count, "Zm9v", -1, 4));
    // A text that ends before start + length: the terminator stops the
    // reading (under the address sanitizer a read past it would show).
    std::vector<char> heap{'Z', 'm', '9', 'v', '\0'};
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, &count, heap.data(), 0, 8));
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, &count, heap.data(), 2, 4));
    EXPECT_EQ(kFail, ZY_CLONE_base_64_to_bytes(out, &count, heap.data(), 0x7ffffff0, 0x7ffffff0));
}

class CloneCrypt : public ::testing::Test {
protected:
    void SetUp() override { HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_ARCRYPTO_DIR); }
};

TEST_F(CloneCrypt, KeyIsTheSha1OfThePassPhraseAndTheSameAtEveryCall) {
    ASSERT_EQ(0, ZY_CLONE_load_crypt());
    unsigned char key[16], again[16];
    ASSERT_EQ(0, ZY_CLONE_get_key(key));
    ASSERT_EQ(0, ZY_CLONE_get_key(again));
    EXPECT_EQ(hex(key_of(kDefaultPhrase).data(), 16), hex(key, 16));
    EXPECT_EQ(0, std::memcmp(key, again, 16));

    const char* set = "a set phrase of 25 chars!";
    HOST_TEST_setenv("ZYHOST_PDM_PASS_PHRASE", set);
    ASSERT_EQ(0, ZY_CLONE_get_key(key));
    EXPECT_EQ(hex(key_of(set).data(), 16), hex(key, 16));
}

TEST_F(CloneCrypt, APassPhraseOfOtherThan25PrintableCharactersGivesNoKey) {
    ASSERT_EQ(0, ZY_CLONE_load_crypt());
    for (const char* bad : {"", "twenty-four characters!!", "twenty-six characters here", "tab\tin a phrase of 25 ch",
                            "\xc3\xa9 two bytes in 25 chars"}) {
        SCOPED_TRACE(bad);
        HOST_TEST_setenv("ZYHOST_PDM_PASS_PHRASE", bad);
        unsigned char key[16];
        std::memset(key, 0x5A, sizeof key);
        EXPECT_EQ(kFail, ZY_CLONE_get_key(key));
        for (unsigned char b : key) EXPECT_EQ(0x5A, b);
    }
    EXPECT_EQ(kFail, ZY_CLONE_get_key(nullptr));
}

TEST_F(CloneCrypt, DeciphersValuesEncipheredWithTheSameKey) {
    ASSERT_EQ(0, ZY_CLONE_load_crypt());
    unsigned char key[16];
    ASSERT_EQ(0, ZY_CLONE_get_key(key));
    std::vector<unsigned char> k(key, key + 16);
    for (size_t size : {1u, 15u, 16u, 17u, 1000u, 1983u}) {
        SCOPED_TRACE(size);
        std::string plain;
        for (size_t i = 0; i < size; ++i) plain += static_cast<char>('!' + i % 90);
        std::string text;
        EXPECT_EQ(0, decode_stored(key, base64(encipher(k, plain)), &text));
        EXPECT_EQ(plain, text);
    }
    std::string text = "x";
    EXPECT_EQ(0, decode_stored(key, base64(encipher(k, std::string("user\0secret", 11))), &text));
    EXPECT_EQ("user", text);
}

TEST_F(CloneCrypt, AWrongKeyADamagedValueOrAnOverlongOneGiveAnEmptyText) {
    ASSERT_EQ(0, ZY_CLONE_load_crypt());
    unsigned char key[16];
    ASSERT_EQ(0, ZY_CLONE_get_key(key));
    std::vector<unsigned char> k(key, key + 16);
    std::vector<unsigned char> value = encipher(k, "the stored password");
    std::string text = "x";

    std::vector<unsigned char> wrong = key_of("another phrase of 25 char");
    EXPECT_EQ(kFail, decode_stored(wrong.data(), base64(value), &text));
    EXPECT_EQ("", text);

    std::vector<unsigned char> cut(value.begin(), value.end() - 3);  // not whole blocks
    EXPECT_EQ(kFail, decode_stored(key, base64(cut), &text));
    EXPECT_EQ("", text);

    // 1,990 characters encipher to 2,000 bytes: more than the working buffer
    // takes with the block the cipher may add.
    for (size_t size : {1990u, 2100u}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char> big = encipher(k, std::string(size, 'v'));
        std::vector<char> out(ZY_CLONE_TEXT_SIZE + 16, 'x');
        EXPECT_EQ(kFail, ZY_CLONE_decode(key, big.data(), static_cast<int>(big.size()), out.data()));
        EXPECT_EQ('\0', out[0]);
        for (size_t i = ZY_CLONE_TEXT_SIZE; i < out.size(); ++i) ASSERT_EQ('x', out[i]);
    }

    char out[4] = "abc";
    EXPECT_EQ(kFail, ZY_CLONE_decode(nullptr, value.data(), 16, out));
    EXPECT_EQ('\0', out[0]);
    EXPECT_EQ(kFail, ZY_CLONE_decode(key, nullptr, 16, out));
    EXPECT_EQ(kFail, ZY_CLONE_decode(key, value.data(), -16, out));
    EXPECT_EQ(kFail, ZY_CLONE_decode(key, value.data(), 16, nullptr));
}

TEST_F(CloneCrypt, NothingIsCalledWhileTheLibraryIsNotBound) {
    unsigned char key[16] = {};
    unsigned char data[16] = {};
    char text[ZY_CLONE_TEXT_SIZE] = "x";
    EXPECT_EQ(kFail, ZY_CLONE_get_key(key));
    EXPECT_EQ(kFail, ZY_CLONE_decode(key, data, 16, text));
    EXPECT_EQ('\0', text[0]);
}

TEST_F(CloneCrypt, TheLibraryIsFoundOnlyInTheConfiguredDirectories) {
    zytest::TempDir empty("zy_crypt");
    ASSERT_TRUE(empty.ok());
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", empty.path().c_str());
    EXPECT_EQ(kFail, ZY_CLONE_load_crypt());
    unsigned char key[16];
    EXPECT_EQ(kFail, ZY_CLONE_get_key(key));

    // Not from the current directory, not even when the setting names it.
    char was[4096];
    ASSERT_NE(nullptr, getcwd(was, sizeof was));
    ASSERT_EQ(0, chdir(ZY_ARCRYPTO_DIR));
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ".:");
    EXPECT_EQ(kFail, ZY_CLONE_load_crypt());
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", (empty.path() + ":" + ZY_ARCRYPTO_DIR).c_str());
    EXPECT_EQ(0, ZY_CLONE_load_crypt());  // the second directory holds it
    ASSERT_EQ(0, chdir(was));

    // Names are file names only.
    EXPECT_EQ(nullptr, LDR_load_image("../host/ArCrypto", 0));
    EXPECT_EQ(nullptr, LDR_load_image((std::string(ZY_ARCRYPTO_DIR) + "/libArCrypto.so").c_str(), 0));
    EXPECT_EQ(nullptr, LDR_find_symbol(nullptr, "ArCrypto_System_Initialize"));
}

TEST_F(CloneCrypt, ByDefaultTheLibraryIsFoundNextToTheHost) {
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", nullptr);
    EXPECT_EQ(0, ZY_CLONE_load_crypt());
}

TEST_F(CloneCrypt, ALibraryLackingAnEntryPointIsNotUsed) {
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_ARCRYPTO_PARTIAL_DIR);
    EXPECT_EQ(kFail, ZY_CLONE_load_crypt());
    unsigned char key[16];
    EXPECT_EQ(kFail, ZY_CLONE_get_key(key));
    unsigned char data[16] = {};
    char text[ZY_CLONE_TEXT_SIZE];
    EXPECT_EQ(kFail, ZY_CLONE_decode(key, data, 16, text));
    // A complete library bound again after it serves.
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_ARCRYPTO_DIR);
    EXPECT_EQ(0, ZY_CLONE_load_crypt());
    EXPECT_EQ(0, ZY_CLONE_get_key(key));
}

// Binding again releases the library bound before: a program that binds
// before every decipher holds one library, not one per call.
TEST_F(CloneCrypt, BindingAgainHoldsOneLibrary) {
    const int before = LDR_ask_module_count();
    unsigned char key[16];
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(0, ZY_CLONE_load_crypt());
        ASSERT_EQ(0, ZY_CLONE_get_key(key));
        EXPECT_EQ(before + 1, LDR_ask_module_count()) << "bind " << i;
    }
    std::string text;
    EXPECT_EQ(0, decode_stored(key, base64(encipher(std::vector<unsigned char>(key, key + 16), "v")), &text));
    EXPECT_EQ("v", text);
    // A bind that fails leaves nothing bound.
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_ARCRYPTO_PARTIAL_DIR);
    EXPECT_EQ(kFail, ZY_CLONE_load_crypt());
    EXPECT_EQ(kFail, ZY_CLONE_get_key(key));
    EXPECT_EQ(before, LDR_ask_module_count());
}

TEST_F(CloneCrypt, TheLogHoldsNeitherThePassPhraseNorTheKey) {
    HOST_TEST_capture_log(1);
    const char* set = "a set phrase of 25 chars!";
    std::string keys;
    for (const char* phrase : {static_cast<const char*>(nullptr), set}) {
        HOST_TEST_setenv("ZYHOST_PDM_PASS_PHRASE", phrase);
        ASSERT_EQ(0, ZY_CLONE_load_crypt());
        unsigned char key[16];
        ASSERT_EQ(0, ZY_CLONE_get_key(key));
        keys += hex(key, 16) + std::string(reinterpret_cast<char*>(key), 16);
        std::string text;
        EXPECT_EQ(0, decode_stored(key, base64(encipher(std::vector<unsigned char>(key, key + 16), "v")), &text));
        EXPECT_EQ(kFail, decode_stored(key, "Zm9vYmFy", &text));
    }
    HOST_TEST_setenv("ZYHOST_PDM_PASS_PHRASE", "too short");
    unsigned char key[16];
    EXPECT_EQ(kFail, ZY_CLONE_get_key(key));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    for (const std::string& secret : {std::string(kDefaultPhrase), std::string(set), std::string("too short"),
                                      keys.substr(0, 32), keys.substr(32, 16), keys.substr(48, 32),
                                      keys.substr(80, 16)})
        EXPECT_EQ(std::string::npos, log.find(secret)) << "the log holds a secret";
}
}  // namespace zyt_clone_crypt_test
