#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace ordalo::test {

// A named pipe, at a path short enough to stay whole wherever a text naming
// it is wrapped, that tells whether anything in the process opened it for
// reading. Such an open blocks until a writer comes: a helper thread keeps
// trying to come as the writer, and when it can, writes that down and goes
// away again, so the reader sees an empty file and carries on instead of
// freezing the test.
class FifoWatch {
public:
    FifoWatch();
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    bool opened() const { return m_opened; }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A text from outside that markup would turn into a load of a local file.
struct HostileText {
    const char* name;
    std::string text;
};

// Pictures naming /dev/zero (endless) and the watched pipe (never answers),
// in the forms markup takes them.
std::vector<HostileText> PictureTexts(const FifoWatch& fifo);

// The process's resident memory, in bytes.
std::size_t ResidentBytes();

} // namespace ordalo::test
