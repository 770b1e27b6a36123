/*
 * Loads the legacy save key and decrypts save data with it through OpenSSL. Load takes text from
 * the environment or the key file, trims it and passes it to FromText, which keeps the first 32
 * bytes. DecryptLegacy reports failure through the result's error and then leaves no plaintext in
 * it. Key bytes and rejected plaintext are wiped from their buffers.
 */
#include "engine/serial/LegacyCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine::serial {

namespace {
constexpr size_t kBlock = 16;

// For " ab\n" the first kept index is 1 and the last is 2, so the length is 2. Text that is all
// whitespace gives an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
}  // namespace

// Runs for every copy, including the local one in FromText, so each wipes its own bytes.
// OPENSSL_cleanse is used because a plain memset before destruction may be optimised away.
LegacySaveKey::~LegacySaveKey() {
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

std::optional<LegacySaveKey> LegacySaveKey::FromText(std::string_view text) {
    if (text.size() < kSize) return std::nullopt;
    LegacySaveKey key;
    for (size_t i = 0; i < kSize; ++i) key.bytes_[i] = static_cast<uint8_t>(text[i]);
    return key;
}

std::optional<LegacySaveKey> LegacySaveKey::Load() {
    std::string text;
    // An empty variable counts as unset and falls through to the file. A set but too short one
    // does not: it ends in the warning below.
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) {
        text = env;
    } else {
        auto file = Files::ReadFile(Files::PersistentDataPath() + "/" + kFileName);
        if (!file) return std::nullopt;
        text = std::move(*file);
    }
    auto key = FromText(Trim(text));
    // The key has its own copy by now, so the source text can be wiped.
    OPENSSL_cleanse(text.data(), text.size());
    // Never the key itself in the log.
    if (!key) Log::Warning("Legacy save key is shorter than 32 bytes; ignored");
    return key;
}

LegacyDecryptResult DecryptLegacy(std::span<const uint8_t> data, const LegacySaveKey& key) {
    LegacyDecryptResult result;
    // An IV and at least one whole block.
    if (data.size() < 2 * kBlock || (data.size() - kBlock) % kBlock != 0) {
        result.error = LegacyDecryptError::Truncated;
        return result;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // The first 16 bytes of the data serve as the IV.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.Bytes().data(),
                                   data.data()) != 1) {
        result.error = LegacyDecryptError::Internal;
        return result;
    }
    const auto body = data.subspan(kBlock);
    // One spare block, as OpenSSL asks for when decrypting with padding.
    result.plain.resize(body.size() + kBlock);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), result.plain.data(), &written, body.data(),
                          static_cast<int>(body.size())) != 1) {
        result.error = LegacyDecryptError::Internal;
    } else if (EVP_DecryptFinal_ex(ctx.get(), result.plain.data() + written, &last) != 1) {
        // The final call checks and strips the padding, so a wrong key usually shows up here.
        result.error = LegacyDecryptError::BadPadding;
    }
    if (!result.ok()) {
        // Output from a failed run is wiped before clear(), which would only drop the size.
        OPENSSL_cleanse(result.plain.data(), result.plain.size());
        result.plain.clear();
        return result;
    }
    // A 32-byte body with 5 bytes of padding yields 16 from the update and 11 from the final call,
    // so 27 remain.
    result.plain.resize(static_cast<size_t>(written + last));
    return result;
}

LegacyDecryptResult DecryptLegacy(std::span<const uint8_t> data,
                                  const std::optional<LegacySaveKey>& key) {
    if (!key) {
        LegacyDecryptResult result;
        result.error = LegacyDecryptError::NoKey;
        return result;
    }
    // Dereferencing picks the overload taking a plain key, so this does not call itself.
    return DecryptLegacy(data, *key);
}

const char* ToString(LegacyDecryptError error) {
    switch (error) {
        case LegacyDecryptError::None:
            return "none";
        case LegacyDecryptError::NoKey:
            return "no legacy save key configured";
        case LegacyDecryptError::Truncated:
            return "truncated";
        case LegacyDecryptError::BadPadding:
            return "bad padding or wrong key";
        case LegacyDecryptError::Internal:
            return "cipher failure";
    }
    return "?";
}

}  // namespace engine::serial
