/*
 * Checks detached minisign signatures of files against one Ed25519 public key, using libsodium.
 * The constructor parses the key text once and keeps its 8-byte key id and 32-byte key, setting
 * m_hasKey only when all of it is usable. Verify then splits the four-line signature text and
 * decodes the file signature and the global signature. It hashes the file in 64 KiB pieces with
 * BLAKE2b-512 and checks the file signature over that hash. It then checks the global signature
 * over the file signature's 64 bytes followed by the trusted comment, and last matches the
 * comment's file: field against the given name. SignedTimestamp reads the same comment line but
 * verifies no signature.
 */
#include "refresh/FileVerifier.h"

#include "foundation/Base64.h"
#include "foundation/Numbers.h"
#include "foundation/Strings.h"
#include "refresh/TextLines.h"

#include <sodium.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace ordalo {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
// The trailing space is part of the prefix, so the text taken after it, the part that is signed,
// does not start with a space.
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// Field keys within the trusted comment; commentField returns what follows the key, so
// 'file:a.txt' yields 'a.txt'.
constexpr std::string_view kFileField = "file:";
constexpr std::string_view kTimestampField = "timestamp:";
// A decoded file signature is 2 algorithm bytes, then this 8-byte key id, then kSignatureSize
// bytes: 74 bytes in all.
constexpr std::size_t kKeyIdSize = 8;
constexpr std::size_t kSignatureSize = crypto_sign_BYTES; // 64
// The signature's first two bytes: Ed25519 over the file's BLAKE2b-512, or
// over the file itself.
constexpr std::string_view kPrehashedAlgorithm = "ED";
constexpr std::string_view kLegacyAlgorithm = "Ed";

// The lines of a text, trailing empty lines dropped.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines = SplitLines(text);
    // Trailing empty lines are dropped so that a signature text ending in extra newlines still
    // counts as exactly four lines.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Stores the reason only when the caller asked for one, so each refusal in Verify is a single
// return.
bool fail(std::string* reason, const char* why)
{
    if (reason)
        *reason = why;
    return false;
}

// BLAKE2b-512 of the file, streamed; nullopt when it cannot be read.
std::optional<std::array<unsigned char, crypto_generichash_BYTES_MAX>> fileHash(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    crypto_generichash_state state;
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    // No key and the full 64-byte output: an unkeyed BLAKE2b-512, the value the prehashed
    // signature covers.
    crypto_generichash_init(&state, nullptr, 0, hash.size());
    std::vector<char> buffer(1 << 16);
    // The last read reaches end of file and sets failbit, yet gcount still reports the partial
    // chunk, which is hashed before the loop ends.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got > 0)
            crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(got));
    }
    // Only bad() marks a read error; the eof and fail state the loop ends on is expected.
    if (in.bad())
        return std::nullopt;
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

// The value of the one field of a trusted comment ("timestamp:<n>\tfile:<name>\thashed")
// that begins with `key`; nullopt when no field, or more than one, does.
std::optional<std::string_view> commentField(std::string_view comment, std::string_view key)
{
    std::optional<std::string_view> value;
    // With '<=', an empty field after a final tab is still seen; for 'timestamp:5\tfile:a' the
    // fields are 'timestamp:5' and 'file:a', and start = size + 1 ends the loop.
    for (std::size_t start = 0; start <= comment.size();) {
        std::size_t end = comment.find('\t', start);
        if (end == std::string_view::npos)
            end = comment.size();
        const std::string_view field = comment.substr(start, end - start);
        if (startsWith(field, key)) {
            // A repeated key makes the field ambiguous, so the whole lookup yields nothing.
            if (value)
                return std::nullopt;
            value = field.substr(key.size());
        }
        start = end + 1;
    }
    return value;
}

bool verifyDetached(std::string_view signature, const unsigned char* message, std::size_t size,
                    const std::array<unsigned char, 32>& publicKey)
{
    // libsodium returns 0 only when the 64 signature bytes match message and key; both callers
    // pass views of exactly that length.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()), message, size,
                                       publicKey.data())
        == 0;
}

} // namespace

FileVerifier::FileVerifier(std::string_view publicKey)
{
    // sodium_init must succeed before any libsodium call; on failure m_hasKey stays false and
    // Verify refuses everything.
    if (sodium_init() < 0)
        return;
    std::optional<std::string> keyLine;
    for (const std::string_view line : linesOf(publicKey)) {
        // Empty lines and comment lines are skipped, so a bare base64 line and a two-line key file
        // both leave exactly one key line.
        if (line.empty() || startsWith(line, kUntrustedPrefix))
            continue;
        if (keyLine)
            return; // more than one key line: not a key file
        keyLine = Trim(line);
    }
    if (!keyLine)
        return;
    const std::optional<std::string> key = Base64Decode(*keyLine);
    // The decoded key is 2 algorithm bytes 'Ed', the 8-byte key id and the 32-byte Ed25519 key: 42
    // bytes.
    if (!key || key->size() != 2 + kKeyIdSize + m_publicKey.size() || key->compare(0, 2, "Ed") != 0)
        return;
    std::memcpy(m_keyId.data(), key->data() + 2, kKeyIdSize);
    std::memcpy(m_publicKey.data(), key->data() + 2 + kKeyIdSize, m_publicKey.size());
    m_hasKey = true;
}

bool FileVerifier::Verify(const std::filesystem::path& file, std::string_view signature, std::string_view fileName,
                          std::string* reason) const
{
    if (!m_hasKey)
        return fail(reason, kNoKeyRefusal);
    // The size is checked before the text is split, so an oversized text costs no parsing.
    if (signature.size() > kMaxSignatureSize)
        return fail(reason, kOversizedRefusal);
    const std::vector<std::string_view> lines = linesOf(signature);
    // The four lines are: untrusted comment, file signature, trusted comment, global signature.
    if (lines.size() != 4 || !startsWith(lines[0], kUntrustedPrefix) || !startsWith(lines[2], kTrustedPrefix))
        return fail(reason, kNotMinisignRefusal);
    const std::optional<std::string> fileSignature = Base64Decode(Trim(lines[1]));
    const std::optional<std::string> globalSignature = Base64Decode(Trim(lines[3]));
    // The global signature carries no algorithm or key id, only its 64 signature bytes.
    if (!fileSignature || fileSignature->size() != 2 + kKeyIdSize + kSignatureSize || !globalSignature
        || globalSignature->size() != kSignatureSize)
        return fail(reason, kNotMinisignRefusal);

    // The legacy form signs the file's bytes themselves, which cannot be
    // checked piece by piece: the file would have to be held in memory whole.
    // minisign -S writes the prehashed form unless told -l.
    const std::string_view algorithm = std::string_view(*fileSignature).substr(0, 2);
    if (algorithm == kLegacyAlgorithm)
        return fail(reason, kLegacyRefusal);
    if (algorithm != kPrehashedAlgorithm)
        return fail(reason, kUnknownAlgorithmRefusal);
    // A foreign key id is reported on its own, before the file is read at all.
    if (std::memcmp(fileSignature->data() + 2, m_keyId.data(), kKeyIdSize) != 0)
        return fail(reason, kOtherKeyRefusal);
    const std::string_view signatureBytes = std::string_view(*fileSignature).substr(2 + kKeyIdSize);

    const auto hash = fileHash(file);
    if (!hash)
        return fail(reason, kUnreadableFileRefusal);
    const bool fileOk = verifyDetached(signatureBytes, hash->data(), hash->size(), m_publicKey);
    if (!fileOk)
        return fail(reason, kFileMismatchRefusal);

    // The trusted comment is signed together with the file's signature.
    const std::string_view comment = lines[2].substr(kTrustedPrefix.size());
    // The global signature covers the 64 file-signature bytes followed by the comment without its
    // prefix; the algorithm and key id bytes are not part of it.
    std::string signedComment(signatureBytes);
    signedComment += comment;
    if (!verifyDetached(*globalSignature, reinterpret_cast<const unsigned char*>(signedComment.data()),
                        signedComment.size(), m_publicKey))
        return fail(reason, kCommentMismatchRefusal);
    // A nullopt from commentField compares unequal to any name, so a missing or repeated file:
    // field is refused too.
    if (commentField(comment, kFileField) != fileName)
        return fail(reason, kOtherNameRefusal);
    return true;
}

std::optional<std::uint64_t> FileVerifier::SignedTimestamp(std::string_view signature)
{
    const std::vector<std::string_view> lines = linesOf(signature);
    // Only the shape of the text is checked here; no signature is verified.
    if (signature.size() > kMaxSignatureSize || lines.size() != 4 || !startsWith(lines[2], kTrustedPrefix))
        return std::nullopt;
    const std::optional<std::string_view> timestamp =
        commentField(lines[2].substr(kTrustedPrefix.size()), kTimestampField);
    // The text after 'timestamp:' goes to ReadWholeNumber, and its result is returned as it is.
    return timestamp ? ReadWholeNumber<std::uint64_t>(*timestamp) : std::nullopt;
}

} // namespace ordalo
