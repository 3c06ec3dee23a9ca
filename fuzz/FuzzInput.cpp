#include "fuzz/FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ordalo::fuzz {

SplitInput SplitAtFormFeed(std::string_view input)
{
    const std::size_t at = input.find('\f');
    if (at == std::string_view::npos)
        return {std::nullopt, input};
    return {input.substr(0, at), input.substr(at + 1)};
}

const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ordalo-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    Require(static_cast<bool>(out), "cannot write a scratch file");
}

void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace ordalo::fuzz
