#pragma once

#include <string>
#include <vector>

namespace ordalo::test {

// Every record that a reader of repeated groups gives for `bytes`.
template <class Reader>
auto readAll(const std::string& bytes)
{
    Reader reader(bytes);
    std::vector<typename decltype(reader.next())::value_type> records;
    while (auto record = reader.next())
        records.push_back(std::move(*record));
    return records;
}

} // namespace ordalo::test
