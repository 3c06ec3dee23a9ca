/*
 * Builds a watched named pipe with a polling writer thread, texts that make markup load that pipe
 * or /dev/zero, and a reading of resident memory.
 */
#include "support/HostileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordalo::test {

FifoWatch::FifoWatch()
{
    std::string pattern = "/tmp/pXXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern;
    m_path = m_dir / "p";
    if (::mkfifo(m_path.c_str(), 0600) != 0)
        ADD_FAILURE() << "mkfifo " << m_path;
    m_thread = std::thread([this] {
        while (!m_stop) {
            // A non-blocking open for writing succeeds only while some reader has the pipe open,
            // so success marks the open; closing at once gives that reader end of file.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoWatch::~FifoWatch()
{
    // The thread checks the flag between 20 ms sleeps, so join returns within about one round.
    m_stop = true;
    m_thread.join();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::vector<HostileText> PictureTexts(const FifoWatch& fifo)
{
    const std::string pipe = fifo.path().string();
    return {
        {"picture naming a pipe", "<img src=\"" + pipe + "\">"},
        {"picture naming a pipe as a file address", "공지 <b>중요</b><img src=\"file://" + pipe + "\" width=10>"},
        {"picture behind a paragraph", "<p>반품 안내</p><img src='" + pipe + "'>"},
        {"picture of /dev/zero", "<img src=\"/dev/zero\">"},
        {"picture of /dev/zero in a table", "<table><tr><td><img src=/dev/zero></td></tr></table>"},
    };
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // statm holds total pages, then resident pages; 25000 resident pages of 4096 bytes give
    // 102400000.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace ordalo::test
