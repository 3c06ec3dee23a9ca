#pragma once

#include <cstddef>
#include <string>

namespace ordalo::test {

// `piece` written `times` times over: the bulk of a hostile input.
inline std::string RepeatedText(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace ordalo::test
