// Signatures: the input before its first form feed is the text of a
// ".minisig", the rest the file it signs, checked against a fixed public
// key (made with minisign for the corpus, whose prehashed seeds pass and
// whose legacy seed is refused). The first part is read as a public key as
// well, and for its signed time.

#include "fuzz/FuzzInput.h"
#include "refresh/FileVerifier.h"

namespace {

constexpr char kPublicKey[] = "untrusted comment: minisign public key D768D48823C56902\n"
                              "RWQCacUjiNRo1yQHbsmsb7STkx28AfNe4EYXSnkCFb5LdWpxgyCjM9Gc\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ordalo::FileVerifier verifier(kPublicKey);
    ordalo::fuzz::Require(verifier.hasKey(), "the fixed public key is not read");
    const ordalo::fuzz::SplitInput input = ordalo::fuzz::SplitAtFormFeed(ordalo::fuzz::InputText(data, size));
    const std::string_view signature = input.first.value_or(std::string_view());
    const std::filesystem::path file = ordalo::fuzz::ScratchFolder() / "Goods_Info.zip";
    ordalo::fuzz::WriteWholeFile(file, input.second);
    std::string reason;
    verifier.Verify(file, signature, "Goods_Info.zip", &reason);
    ordalo::FileVerifier(signature).Verify(file, signature, "Goods_Info.zip");
    ordalo::FileVerifier::SignedTimestamp(signature);
    return 0;
}
