#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ordalo {

// Checks that a file comes unchanged from the file server's operator: a
// detached signature in minisign's format (Ed25519; the prehashed "ED" form,
// over the file's BLAKE2b-512, and the legacy "Ed" form, over the file
// itself), made with the secret key that belongs to the public key given.
// The signature's key id must be that key's, and the signature over its
// trusted comment must hold as well. A signature belongs to one file: its
// trusted comment names that file in a "file:<name>" field (as minisign -S
// writes it), so a signed file offered under another name is refused.
class FileVerifier {
public:
    // The public key as minisign writes it: its base64 line, or the whole
    // key file (comment line and key line). An unusable key verifies nothing.
    explicit FileVerifier(std::string_view publicKey);

    bool hasKey() const { return m_hasKey; }

    // True when `signature` (the text of the file's ".minisig") is a valid
    // signature of the file, made for a file of the name `fileName` (the
    // bytes as the file server names it); otherwise false with the reason
    // (Korean) in *reason.
    bool Verify(const std::filesystem::path& file, std::string_view signature, std::string_view fileName,
                std::string* reason = nullptr) const;

    // The largest signature text Verify accepts (minisign's comments are
    // short; anything larger is not a signature).
    static constexpr std::size_t kMaxSignatureSize = 8192;
    // Legacy signatures cover the whole file, which must then be read into
    // memory: larger files must use the prehashed form.
    static constexpr std::uintmax_t kMaxLegacyFileSize = 256u << 20;

private:
    bool m_hasKey = false;
    std::array<unsigned char, 8> m_keyId{};
    std::array<unsigned char, 32> m_publicKey{};
};

} // namespace ordalo
