#pragma once
// Decryption of the legacy save format: a 16-byte IV, then AES-256-CBC with PKCS#7 padding.
// We only ever read this format. The key is configuration, never part of the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::serial {

class LegacySaveKey {
  public:
    static constexpr size_t kSize = 32;
    static constexpr const char* kEnvironmentVariable = "VELKOR_LEGACY_SAVE_KEY";
    static constexpr const char* kFileName = "legacy_save.key";

    // The key is the first 32 bytes of the key text's UTF-8; shorter text gives no key.
    static std::optional<LegacySaveKey> FromText(std::string_view text);
    // From the environment variable, else the key file in the persistent data folder.
    // Surrounding whitespace (a trailing newline) is not part of the key.
    static std::optional<LegacySaveKey> Load();

    LegacySaveKey(const LegacySaveKey&) = default;
    LegacySaveKey& operator=(const LegacySaveKey&) = default;
    ~LegacySaveKey();

    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

  private:
    LegacySaveKey() = default;
    std::array<uint8_t, kSize> bytes_{};
};

enum class LegacyDecryptError { None, NoKey, Truncated, BadPadding, Internal };

struct LegacyDecryptResult {
    std::vector<uint8_t> plain;
    LegacyDecryptError error = LegacyDecryptError::None;
    bool ok() const { return error == LegacyDecryptError::None; }
};

// Good padding does not prove the key was right: the caller must still parse the result.
LegacyDecryptResult DecryptLegacy(std::span<const uint8_t> data, const LegacySaveKey& key);
// Without a key the copy is unreadable.
LegacyDecryptResult DecryptLegacy(std::span<const uint8_t> data,
                                  const std::optional<LegacySaveKey>& key);

const char* ToString(LegacyDecryptError error);

}  // namespace engine::serial
