#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// Checks that a file comes unchanged from the file server's operator: a
// detached signature in minisign's prehashed format (Ed25519 over the file's
// BLAKE2b-512, read in pieces, whatever the file's size), made with the
// secret key that belongs to the public key given. Signatures of minisign's
// legacy form (minisign -S -l, over the file's bytes themselves) are refused
// with kLegacyRefusal: checking one needs the whole file in memory.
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

    // The time a signature says it was made: the "timestamp:<n>" field of its
    // trusted comment (seconds since 1970, as minisign -S writes it); nullopt
    // when there is no such field, more than one, or no whole number in it.
    // It counts only for a signature that Verify accepted, since the trusted
    // comment is signed with the file.
    static std::optional<std::uint64_t> SignedTimestamp(std::string_view signature);

    // The largest signature text Verify accepts (minisign's comments are
    // short; anything larger is not a signature).
    static constexpr std::size_t kMaxSignatureSize = 8192;
    // Why a legacy signature is refused, and what the operator is to do.
    static constexpr const char* kLegacyRefusal = "이전 방식(minisign -l)의 서명은 받지 않습니다. 파일 서버 관리자가 "
                                                  "이 파일을 minisign -S로 다시 서명해야 합니다";
    // The other reasons Verify gives.
    static constexpr const char* kNoKeyRefusal = "사용할 수 있는 파일 서버 공개 키(FilePublicKey)가 없습니다";
    static constexpr const char* kOversizedRefusal = "서명이 너무 큽니다";
    static constexpr const char* kNotMinisignRefusal = "서명이 minisign 형식이 아닙니다";
    static constexpr const char* kUnknownAlgorithmRefusal = "서명의 알고리즘을 알 수 없습니다";
    static constexpr const char* kOtherKeyRefusal = "다른 키로 만든 서명입니다";
    static constexpr const char* kUnreadableFileRefusal = "파일을 읽을 수 없습니다";
    static constexpr const char* kFileMismatchRefusal = "서명이 파일과 맞지 않습니다";
    static constexpr const char* kCommentMismatchRefusal = "서명의 신뢰 주석이 맞지 않습니다";
    static constexpr const char* kOtherNameRefusal = "서명에 적힌 파일 이름이 이 파일의 이름과 다릅니다";

private:
    bool m_hasKey = false;
    std::array<unsigned char, 8> m_keyId{};
    std::array<unsigned char, 32> m_publicKey{};
};

} // namespace ordalo
