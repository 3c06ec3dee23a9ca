#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ordalo::test {

// A key pair made by the minisign tool itself, so that signatures in the
// tests come from the operator's real tool and not from our own code.
class MinisignKeys {
public:
    MinisignKeys();

    // The key's base64 line and the whole public key file.
    std::string publicKeyLine() const;
    std::string publicKeyFile() const;
    const std::filesystem::path& secretKey() const { return m_secret; }

    // Writes `file`.minisig beside the file (or into `signature`), with the
    // trusted comment minisign writes itself unless one is given.
    void sign(const std::filesystem::path& file, bool legacy = false) const;
    void sign(const std::filesystem::path& file, const std::filesystem::path& signature, bool legacy = false,
              const std::string& trustedComment = {}) const;

private:
    TempDir m_dir;
    std::filesystem::path m_public;
    std::filesystem::path m_secret;
};

// Runs a program (no shell); its output (standard output and errors). Throws
// when it does not exit with 0.
std::string runTool(const std::string& program, const std::vector<std::string>& arguments);

} // namespace ordalo::test
