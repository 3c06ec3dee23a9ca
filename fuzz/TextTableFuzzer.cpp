// A catalogue text file and its schema.ini: the input before its first form
// feed is the schema.ini (none without a form feed), the rest the text file.
// Every row read has one value per column, in UTF-8.

#include "fuzz/FuzzInput.h"
#include "refresh/TextTableReader.h"
#include "unzdll/EntryName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ordalo::fuzz::Require;
    const ordalo::fuzz::SplitInput input = ordalo::fuzz::SplitAtFormFeed(ordalo::fuzz::InputText(data, size));
    const std::filesystem::path folder = ordalo::fuzz::ScratchFolder();
    const std::filesystem::path schemaIni = folder / "schema.ini";
    const std::filesystem::path file = folder / "Goods_Info.txt";
    if (input.first)
        ordalo::fuzz::WriteWholeFile(schemaIni, *input.first);
    else
        std::filesystem::remove(schemaIni);
    ordalo::fuzz::WriteWholeFile(file, input.second);

    ordalo::TextTableReader reader;
    if (!reader.open(file))
        return 0;
    for (const std::string& column : reader.columns())
        Require(unzdll::IsValidUtf8(column), "a column name is not UTF-8");
    std::vector<std::optional<std::string>> row;
    while (reader.next(row)) {
        Require(row.size() == reader.columns().size(), "a row does not fit the columns");
        for (const auto& value : row)
            Require(!value || unzdll::IsValidUtf8(*value), "a value is not UTF-8");
    }
    return 0;
}
