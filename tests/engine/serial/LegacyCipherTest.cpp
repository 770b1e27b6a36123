/*
 * Tests decryption of legacy saves and the loading of their key. A published AES-256-CBC example
 * gives a known answer, and damaged variants of it must each give a specific error and no
 * plaintext. The key loading tests encrypt a short text with OpenSSL and decrypt it with a key
 * taken from a file or the environment. Encrypted data has one layout throughout: the 16-byte IV,
 * then the cipher blocks.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/serial/LegacyCipher.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::serial::DecryptLegacy;
using engine::serial::LegacyDecryptError;
using engine::serial::LegacySaveKey;

// Reads two digits per byte, so "0f10" gives 15 and 16. An odd last digit is dropped, and stoi
// throws if a pair does not start with a hex digit.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// Keeps zero bytes and the full length, so raw key bytes can pass through a string unchanged.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The CBC-AES256 example of NIST SP 800-38A (F.2.6), with the PKCS#7 block that padding the
// 64-byte message adds.
const std::vector<uint8_t> kKey =
    Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<uint8_t> kIv = Hex("000102030405060708090a0b0c0d0e0f");
const std::vector<uint8_t> kCipher =
    Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
        "3f461796d6b0d6b2e0c2a72b4d80e644");
const std::vector<uint8_t> kPlain =
    Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

// With the example data this gives 16 + 80 = 96 bytes.
std::vector<uint8_t> Sealed(const std::vector<uint8_t>& iv, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out = iv;
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// What the legacy game did: a random IV in front of AES-256-CBC with PKCS#7 padding.
std::vector<uint8_t> Encrypt(const uint8_t* key, const std::vector<uint8_t>& iv,
                             std::string_view plain) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // PKCS#7 adds 1 to 16 bytes, so 16 spare bytes are enough. The 20-byte text used below becomes
    // 32: Update writes one whole block, Final writes the padded rest behind it, and resize cuts
    // the buffer to n + last. Exactly 32 bytes are read from key, so the caller must supply that
    // many.
    std::vector<uint8_t> out(plain.size() + 16);
    int n = 0, last = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv.data());
    EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const uint8_t*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + last));
    return Sealed(iv, out);
}

TEST(LegacyCipher, DecryptsTheKnownAnswer) {
    auto key = LegacySaveKey::FromText(AsText(kKey));
    ASSERT_TRUE(key);
    auto result = DecryptLegacy(Sealed(kIv, kCipher), *key);
    ASSERT_TRUE(result.ok()) << ToString(result.error);
    EXPECT_EQ(result.plain, kPlain);
}

TEST(LegacyCipher, FailsCleanly) {
    auto key = LegacySaveKey::FromText(AsText(kKey));
    ASSERT_TRUE(key);
    auto wrongKeyBytes = kKey;
    // One flipped bit is enough to scramble each decrypted block, the padding block included.
    wrongKeyBytes[0] ^= 0x01;
    auto wrongKey = LegacySaveKey::FromText(AsText(wrongKeyBytes));
    ASSERT_TRUE(wrongKey);
    auto wrongIv = kIv;
    wrongIv[15] ^= 0x01;  // flips the last byte of the first block only

    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        const LegacySaveKey* key;
        LegacyDecryptError expected;
    };
    const auto sealed = Sealed(kIv, kCipher);
    // Drops the padding block, so the data ends with the last message block. Its final byte is
    // 0x10, which reads as a padding length of 16, but the 15 bytes before it are not all 0x10. A
    // check of the last byte alone would accept this case.
    const std::vector<uint8_t> unpadded(kCipher.begin(), kCipher.end() - 16);
    // The keys are held by pointer into the optionals above, which outlive the table. The
    // truncated cases are 0, 16, 15 and 95 bytes long: either no cipher block follows the IV, or
    // the 79 bytes after it are not a multiple of 16.
    const Case cases[] = {
        {"wrong key", Sealed(kIv, kCipher), &*wrongKey, LegacyDecryptError::BadPadding},
        // The message's last block does not end in valid padding.
        {"padding block missing", Sealed(kIv, unpadded), &*key, LegacyDecryptError::BadPadding},
        {"empty", {}, &*key, LegacyDecryptError::Truncated},
        {"IV only", kIv, &*key, LegacyDecryptError::Truncated},
        {"short IV", std::vector<uint8_t>(kIv.begin(), kIv.end() - 1), &*key,
         LegacyDecryptError::Truncated},
        {"cut block", std::vector<uint8_t>(sealed.begin(), sealed.end() - 1), &*key,
         LegacyDecryptError::Truncated},
    };
    for (const auto& c : cases) {
        auto result = DecryptLegacy(c.data, *c.key);
        EXPECT_EQ(result.error, c.expected) << c.name;
        // A failed decryption must not hand back partly decrypted bytes.
        EXPECT_TRUE(result.plain.empty()) << c.name;
    }
    // A wrong IV garbles only the first block; the padding still checks out, which is why
    // callers must parse what comes back.
    auto garbled = DecryptLegacy(Sealed(wrongIv, kCipher), *key);
    // CBC mixes the IV into the first block alone, and the padding sits in the fifth.
    ASSERT_TRUE(garbled.ok());
    EXPECT_NE(garbled.plain, kPlain);

    EXPECT_EQ(DecryptLegacy(Sealed(kIv, kCipher), std::optional<LegacySaveKey>{}).error,
              LegacyDecryptError::NoKey);
}

class LegacySaveKeyLoad : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A variable set in the developer's shell would otherwise decide the result. It is cleared
        // again in TearDown because the test below sets it for the whole process.
        unsetenv(LegacySaveKey::kEnvironmentVariable);
    }
    void TearDown() override {
        unsetenv(LegacySaveKey::kEnvironmentVariable);
        HeadlessTest::TearDown();
    }
    void WriteKeyFile(const std::string& text) {
        // Opening the stream truncates the file, so a second call replaces the earlier key.
        std::ofstream(dataDir() + "/" + LegacySaveKey::kFileName) << text;
    }
};

// A key text as the legacy build configured it: 39 letters, of which the first 32 are used.
constexpr const char* kKeyText = "ProvidedOnlyForTestsNeverShippedKeyText";

TEST_F(LegacySaveKeyLoad, TakesTheFirst32BytesOfTheKeyText) {
    const auto iv = Hex("0f0e0d0c0b0a09080706050403020100");
    const auto sealed =
        Encrypt(reinterpret_cast<const uint8_t*>(kKeyText), iv, "a legacy save stream");

    // Has to run before the key file is written: with neither source present, Load must return
    // nothing.
    EXPECT_FALSE(LegacySaveKey::Load()) << "no key configured";

    // The newline is byte 40, well past the 32 that count, as an editor would leave it.
    WriteKeyFile(std::string(kKeyText) + "\n");
    auto fromFile = LegacySaveKey::Load();
    ASSERT_TRUE(fromFile);
    auto result = DecryptLegacy(sealed, *fromFile);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(AsText(result.plain), "a legacy save stream");

    // The environment wins over the file.
    WriteKeyFile("SomethingElseEntirelyOfFortyLettersLongX");
    // The file now holds a different, long enough key, so decrypting the stream depends on the
    // variable being used. The last argument lets setenv overwrite an existing value.
    setenv(LegacySaveKey::kEnvironmentVariable, kKeyText, 1);
    auto fromEnv = LegacySaveKey::Load();
    ASSERT_TRUE(fromEnv);
    EXPECT_TRUE(DecryptLegacy(sealed, *fromEnv).ok());
}

TEST_F(LegacySaveKeyLoad, TooShortAKeyIsNoKey) {
    // Eight bytes, where 32 are needed.
    WriteKeyFile("ShortKey");
    EXPECT_FALSE(LegacySaveKey::Load());
    EXPECT_TRUE(log().Contains("shorter than 32 bytes"));
    // The log must never carry the key text.
    EXPECT_EQ(log().Count("ShortKey"), 0);
}

}  // namespace
