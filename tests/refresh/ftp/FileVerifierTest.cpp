#include "MinisignKeys.h"
#include "foundation/Base64.h"
#include "refresh/FileVerifier.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>

using ordalo::FileVerifier;
using ordalo::test::MinisignKeys;
using ordalo::test::readFile;
using ordalo::test::TempDir;
using ordalo::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Line `index` of a text, replaced by `line`.
std::string withLine(const std::string& text, std::size_t index, const std::string& line)
{
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; start <= text.size(); ++i) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out += i == index ? line : text.substr(start, end - start);
        if (end < text.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

std::string lineOf(const std::string& text, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The signature line with its raw bytes changed by `change`.
std::string changedSignatureLine(const std::string& signature, const std::function<void(std::string&)>& change)
{
    std::string raw = *ordalo::Base64Decode(lineOf(signature, 1));
    change(raw);
    return withLine(signature, 1, ordalo::Base64Encode(raw));
}

// The operator's signature of `file` with the trusted comment given.
std::string signedWithComment(const MinisignKeys& keys, const fs::path& file, const std::string& comment)
{
    const fs::path signature = file.string() + ".commented.minisig";
    keys.sign(file, signature, false, comment);
    return readFile(signature);
}

// The operator's signature of a file with these bytes named `name`.
std::string signedAs(const MinisignKeys& keys, const fs::path& file, const std::string& name)
{
    TempDir other;
    fs::copy_file(file, other / name);
    keys.sign(other / name);
    return readFile(other / (name + ".minisig"));
}

class FileVerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        keys = new MinisignKeys;
        otherKeys = new MinisignKeys;
    }
    static void TearDownTestSuite()
    {
        delete keys;
        delete otherKeys;
    }

    static MinisignKeys* keys;
    static MinisignKeys* otherKeys;
    TempDir dir;
};

MinisignKeys* FileVerifierTest::keys = nullptr;
MinisignKeys* FileVerifierTest::otherKeys = nullptr;

TEST_F(FileVerifierTest, AcceptsWhatMinisignSignsAndWithEitherKeyText)
{
    struct Case {
        const char* what;
        std::string contents;
        bool wholeKeyFile;
    };
    const std::vector<Case> cases = {
        {"prehashed", std::string("catalogue\r\n\0\xff", 13), false},
        {"key file text", "x", true},
        {"empty file", "", false},
        {"several packets", std::string(300000, 'z'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "f.bin", c.contents);
        keys->sign(dir / "f.bin");
        const FileVerifier verifier(c.wholeKeyFile ? keys->publicKeyFile() : keys->publicKeyLine());
        std::string reason;
        EXPECT_TRUE(verifier.Verify(dir / "f.bin", readFile(dir / "f.bin.minisig"), "f.bin", &reason)) << reason;
    }
    // A trusted comment of the file's name alone will do.
    const std::string signature = signedWithComment(*keys, dir / "f.bin", "file:f.bin");
    EXPECT_TRUE(FileVerifier(keys->publicKeyLine()).Verify(dir / "f.bin", signature, "f.bin"));
}

// Every way a signature, a file or a key can be wrong, with the reason given.
TEST_F(FileVerifierTest, RefusesWhatDoesNotProveTheOperatorsSignature)
{
    struct Case {
        const char* what;
        bool legacy;
        // Changes the signature text, the file (path) or the key text.
        std::function<void(std::string& signature, const fs::path& file, std::string& key)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"file changed after signing", false,
         [](std::string&, const fs::path& f, std::string&) { writeFile(f, "other catalogue"); },
         FileVerifier::kFileMismatchRefusal},
        // What minisign -S -l writes: good, but only to be checked over the
        // whole file held in memory.
        {"legacy signature", true, [](std::string&, const fs::path&, std::string&) {}, FileVerifier::kLegacyRefusal},
        {"file missing", false, [](std::string&, const fs::path& f, std::string&) { fs::remove(f); },
         FileVerifier::kUnreadableFileRefusal},
        {"signed by another key", false,
         [](std::string& s, const fs::path& f, std::string&) {
             otherKeys->sign(f);
             s = readFile(f.string() + ".minisig");
         },
         FileVerifier::kOtherKeyRefusal},
        {"signature of a file of another name", false,
         [](std::string& s, const fs::path& f, std::string&) { s = signedAs(*keys, f, "Ordalo_pro.zip"); },
         FileVerifier::kOtherNameRefusal},
        {"name in another letter case", false,
         [](std::string& s, const fs::path& f, std::string&) { s = signedAs(*keys, f, "Catalogue.zip"); },
         FileVerifier::kOtherNameRefusal},
        {"trusted comment naming no file", false,
         [](std::string& s, const fs::path& f, std::string&) { s = signedWithComment(*keys, f, "timestamp:1"); },
         FileVerifier::kOtherNameRefusal},
        {"trusted comment naming two files", false,
         [](std::string& s, const fs::path& f, std::string&) {
             s = signedWithComment(*keys, f, "file:catalogue.zip\tfile:other.zip");
         },
         FileVerifier::kOtherNameRefusal},
        {"file name as a part of another field", false,
         [](std::string& s, const fs::path& f, std::string&) {
             s = signedWithComment(*keys, f, "note file:catalogue.zip");
         },
         FileVerifier::kOtherNameRefusal},
        {"another key's signature under our key id", false,
         [](std::string& s, const fs::path& f, std::string&) {
             const std::string ours = s;
             otherKeys->sign(f);
             s = changedSignatureLine(readFile(f.string() + ".minisig"), [&](std::string& raw) {
                 raw.replace(2, 8, ordalo::Base64Decode(lineOf(ours, 1))->substr(2, 8));
             });
         },
         FileVerifier::kFileMismatchRefusal},
        {"prehashed signature marked legacy", false,
         [](std::string& s, const fs::path&, std::string&) {
             s = changedSignatureLine(s, [](std::string& raw) { raw[1] = 'd'; });
         },
         FileVerifier::kLegacyRefusal},
        {"unknown algorithm", false,
         [](std::string& s, const fs::path&, std::string&) {
             s = changedSignatureLine(s, [](std::string& raw) { raw[1] = 'X'; });
         },
         FileVerifier::kUnknownAlgorithmRefusal},
        {"signature bit flipped", false,
         [](std::string& s, const fs::path&, std::string&) {
             s = changedSignatureLine(s, [](std::string& raw) { raw[40] ^= 1; });
         },
         FileVerifier::kFileMismatchRefusal},
        {"trusted comment changed to name this file", false,
         [](std::string& s, const fs::path& f, std::string&) {
             s = signedAs(*keys, f, "other.zip");
             s = withLine(s, 2, "trusted comment: timestamp:1\tfile:catalogue.zip\thashed");
         },
         FileVerifier::kCommentMismatchRefusal},
        {"global signature of another comment", false,
         [](std::string& s, const fs::path&, std::string&) {
             std::string raw = *ordalo::Base64Decode(lineOf(s, 3));
             raw[0] ^= 1;
             s = withLine(s, 3, ordalo::Base64Encode(raw));
         },
         FileVerifier::kCommentMismatchRefusal},
        {"empty signature", false, [](std::string& s, const fs::path&, std::string&) { s.clear(); },
         FileVerifier::kNotMinisignRefusal},
        {"not a signature", false,
         [](std::string& s, const fs::path&, std::string&) { s = "<html>404 Not Found</html>\n"; },
         FileVerifier::kNotMinisignRefusal},
        {"trusted comment missing", false,
         [](std::string& s, const fs::path&, std::string&) { s = s.substr(0, s.find("trusted comment: ")); },
         FileVerifier::kNotMinisignRefusal},
        {"extra line", false, [](std::string& s, const fs::path&, std::string&) { s += "more\n"; },
         FileVerifier::kNotMinisignRefusal},
        {"signature line not base64", false,
         [](std::string& s, const fs::path&, std::string&) { s = withLine(s, 1, "RWQ!!!!"); },
         FileVerifier::kNotMinisignRefusal},
        {"signature line cut short", false,
         [](std::string& s, const fs::path&, std::string&) { s = withLine(s, 1, lineOf(s, 1).substr(0, 40)); },
         FileVerifier::kNotMinisignRefusal},
        {"oversized signature", false,
         [](std::string& s, const fs::path&, std::string&) {
             s = withLine(s, 2, "trusted comment: " + std::string(FileVerifier::kMaxSignatureSize, 'x'));
         },
         FileVerifier::kOversizedRefusal},
        {"no key", false, [](std::string&, const fs::path&, std::string& k) { k.clear(); },
         FileVerifier::kNoKeyRefusal},
        {"key not base64", false, [](std::string&, const fs::path&, std::string& k) { k = "not a key"; },
         FileVerifier::kNoKeyRefusal},
        {"key of the wrong length", false,
         [](std::string&, const fs::path&, std::string& k) { k = ordalo::Base64Encode("Ed12345678short"); },
         FileVerifier::kNoKeyRefusal},
        {"two key lines", false,
         [](std::string&, const fs::path&, std::string& k) { k = k + "\n" + otherKeys->publicKeyLine(); },
         FileVerifier::kNoKeyRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "catalogue.zip";
        writeFile(file, "catalogue");
        keys->sign(file, c.legacy);
        std::string signature = readFile(file.string() + ".minisig");
        std::string key = keys->publicKeyLine();
        c.spoil(signature, file, key);
        std::string reason;
        EXPECT_FALSE(FileVerifier(key).Verify(file, signature, "catalogue.zip", &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

// The signed time orders the files fetched anew at every update: the
// trusted comment's one "timestamp:" field, a whole number, wherever it
// stands among the fields.
TEST_F(FileVerifierTest, TheSignedTimeIsTheTrustedCommentsTimestamp)
{
    struct Case {
        std::string comment;
        std::optional<std::uint64_t> time;
    };
    const Case cases[] = {
        {"timestamp:1765800000\tfile:f.bin\thashed", 1765800000},
        {"file:f.bin\ttimestamp:7", 7},
        {"timestamp:0\tfile:f.bin", 0},
        {"timestamp:18446744073709551615\tfile:f.bin", 18446744073709551615u},
        {"file:f.bin", std::nullopt},
        {"timestamp:\tfile:f.bin", std::nullopt},
        {"timestamp:12a\tfile:f.bin", std::nullopt},
        {"timestamp:-5\tfile:f.bin", std::nullopt},
        {"timestamp:18446744073709551616\tfile:f.bin", std::nullopt},
        {"timestamp:1\ttimestamp:2\tfile:f.bin", std::nullopt},
        {"Timestamp:1\tfile:f.bin", std::nullopt},
    };
    writeFile(dir / "f.bin", "catalogue");
    const FileVerifier verifier(keys->publicKeyLine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        const std::string signature = signedWithComment(*keys, dir / "f.bin", c.comment);
        ASSERT_TRUE(verifier.Verify(dir / "f.bin", signature, "f.bin"));
        EXPECT_EQ(FileVerifier::SignedTimestamp(signature), c.time);
    }
    // What minisign writes by itself: the time of the signing.
    const auto before = static_cast<std::uint64_t>(std::time(nullptr));
    keys->sign(dir / "f.bin");
    const std::optional<std::uint64_t> now = FileVerifier::SignedTimestamp(readFile(dir / "f.bin.minisig"));
    ASSERT_TRUE(now.has_value());
    EXPECT_GE(*now, before);
    EXPECT_LE(*now, static_cast<std::uint64_t>(std::time(nullptr)));
}

TEST_F(FileVerifierTest, ToleratesCrLfLineEndsInTheSignature)
{
    writeFile(dir / "f.txt", "a");
    keys->sign(dir / "f.txt");
    std::string signature;
    for (const char c : readFile(dir / "f.txt.minisig"))
        signature += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(FileVerifier(keys->publicKeyLine()).Verify(dir / "f.txt", signature, "f.txt"));
}

} // namespace
