#pragma once

// The catalogue files as the sqlite3 shell's .import takes them without a
// word: "Goods_Info.txt" carries one column fewer than its table (MONO_CASE,
// which the sign-in fills), and the shell warns on every line that lacks a
// column, a cost of its own that the program never pays. Header only.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ordalo::bench {

// The file whose lines lack the column.
inline constexpr const char* kNarrowFile = "Goods_Info.txt";

// Gives every line of `file` one more, empty field, named MONO_CASE in the
// header line; line ends stay as they were.
inline void AddMonoCaseColumn(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string widened;
    widened.reserve(text.size() + text.size() / 16);
    bool header = true;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t content = end;
        if (content > start && text[content - 1] == '\r')
            --content;
        widened.append(text, start, content - start).append(header ? ",MONO_CASE" : ",");
        widened.append(text, content, end - content).append(end < text.size() ? "\n" : "");
        header = false;
        start = end + 1;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << widened;
}

} // namespace ordalo::bench
