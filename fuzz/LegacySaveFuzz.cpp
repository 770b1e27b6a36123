// The legacy encrypted save: arbitrary bytes decrypted as a stored copy would be, and the same
// bytes encrypted as an older version did, which must decrypt to exactly what went in. Each
// plain result goes on to the save record reader, as at start-up.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/serial/LegacyCipher.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/SaveData.h"

namespace {

constexpr const char* kKeyText = "FuzzingKeyOnlyThirtyTwoBytesLongPlusSome";

std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, std::span<const uint8_t> iv,
                             const uint8_t* key) {
    std::vector<uint8_t> out(iv.begin(), iv.end());
    out.resize(16 + plain.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv.data());
    EVP_EncryptUpdate(ctx, out.data() + 16, &n1, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + 16 + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(16 + static_cast<size_t>(n1 + n2));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::serial;
    static const auto key = LegacySaveKey::FromText(kKeyText);
    const std::span<const uint8_t> input(data, size);

    auto stored = DecryptLegacy(input, key);
    if (stored.ok()) (void)velkor::SaveData::FromBytes(stored.plain);

    const uint8_t iv[16] = {size > 0 ? data[0] : uint8_t(0), 7};
    const auto sealed = Encrypt(input, iv, key->Bytes().data());
    auto opened = DecryptLegacy(sealed, key);
    velkor::fuzz::Check(opened.ok(), "what the old versions encrypted decrypts");
    velkor::fuzz::Check(opened.plain == std::vector<uint8_t>(input.begin(), input.end()),
                        "decryption gives back the plain stream");
    (void)velkor::SaveData::FromBytes(opened.plain);
    return 0;
}
