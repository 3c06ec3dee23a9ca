#pragma once

// A scratch folder for the benchmarks, removed with everything in it when the
// object goes. Header only; the benchmark defines ORDALO_PROGRAM_DIR, the
// program folder that holds the delivered empty database.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ordalo::bench {

// The catalogue text files the import reads.
inline constexpr const char* kCatalogueFiles[] = {"ctg_disp.txt",      "Disp_Goods_Group.txt", "Goods_Info.txt",
                                                  "Goods_Master.txt",  "Seller_Info.txt",      "Seller_Info_Area.txt",
                                                  "Spc_Goods_Info.txt"};

class Workspace {
public:
    Workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ordalo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        m_root = pattern;
    }
    ~Workspace()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    // A fresh folder `name` with the empty database and the files of `catalog`.
    std::filesystem::path prepare(const std::string& name, const std::filesystem::path& catalog) const
    {
        namespace fs = std::filesystem;
        const fs::path folder = m_root / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb", folder / "Ordalo.mdb");
        for (const char* file : kCatalogueFiles)
            fs::copy_file(catalog / file, folder / file);
        return folder;
    }

private:
    std::filesystem::path m_root;
};

} // namespace ordalo::bench
