#pragma once

#include <filesystem>
#include <string>

namespace ordalo::test {

// Lays out a file server's folder with the project's content tool
// (build/tools/ordalo-fileserver-content): the catalogue text files of
// `catalog` zipped, listed and signed with the key pair in `keys` (made when
// the folder holds none) into `served`. Returns the public key line for the
// FilePublicKey setting; throws std::runtime_error when the tool fails.
std::string layOutFileServer(const std::filesystem::path& catalog, const std::filesystem::path& served,
                             const std::filesystem::path& keys);

} // namespace ordalo::test
