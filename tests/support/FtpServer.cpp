/*
 * Starts a Python FTP server script as a child process, learns its port from the first line the
 * script prints, and steers it with signals: kill to stop it, SIGSTOP and SIGCONT to freeze and
 * thaw it. The script writes each retrieved name to a temporary log file, which retrieved reads
 * back and clearRetrieved empties. closedPort stands apart and only borrows a loopback port from
 * the kernel.
 */
#include "FtpServer.h"

#include "support/Wait.h"

#include <QProcess>
#include <QStringList>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <signal.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ordalo::test {

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartMs = kPatience;

// The state letter of a process as the kernel shows it (T: stopped).
char processState(pid_t pid)
{
    // Procfs stat reads "pid (comm) S ...": the state letter comes one space after the last ')',
    // found with rfind since the name may hold ')'. "812 (python3) T 1" gives 'T', and an
    // unreadable file gives '?'.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
}

} // namespace

FtpServer::FtpServer(const std::filesystem::path& root, const std::string& user, const std::string& password, int port,
                     const Misbehaviour& misbehaviour)
    : m_process(std::make_unique<QProcess>())
{
    // mkstemp fills in the XXXXXX and creates the file, so the log exists empty before the script
    // writes to it; only its path is kept.
    std::string log = (std::filesystem::temp_directory_path() / "ordalo-ftp-log-XXXXXX").string();
    const int fd = mkstemp(log.data());
    if (fd < 0)
        throw std::runtime_error("cannot make the FTP server's log file");
    ::close(fd);
    m_log = log;

    const QString script = QStringLiteral(ORDALO_SOURCE_DIR "/tools/fileserver/ordalo-ftp-server.py");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORDALO_FTP_PASSWORD", QString::fromStdString(password));
    m_process->setProcessEnvironment(environment);
    // Standard error goes straight to the test's own, leaving standard output for the port line
    // read below.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = {script, QString::fromStdString(root.string()), QString::fromStdString(user),
                             QString::number(port), QString::fromStdString(log)};
    for (const std::string& name : misbehaviour.endless)
        arguments << QStringLiteral("--endless") << QString::fromStdString(name);
    for (const std::string& name : misbehaviour.dripping)
        arguments << QStringLiteral("--drip") << QString::fromStdString(name);
    for (const Bursts& bursts : misbehaviour.bursting)
        arguments << QStringLiteral("--bursts")
                  << QString::fromStdString(bursts.name) + '=' + QString::number(bursts.pause);
    m_process->start(QString::fromLatin1(kPython), arguments);
    if (!m_process->waitForStarted(kStartMs))
        throw std::runtime_error("cannot start /usr/bin/python3 for the FTP server");
    // The script prints its port once it listens.
    while (!m_process->canReadLine()) {
        // A script that exits or stays silent for kStartMs fails the start; stop is called here
        // because a throwing constructor runs no destructor.
        if (m_process->state() != QProcess::Running || !m_process->waitForReadyRead(kStartMs)) {
            stop();
            throw std::runtime_error("the FTP server did not start");
        }
    }
    // toInt gives 0 for a line that is not a number, which the check below turns into a failure.
    m_port = QString::fromLatin1(m_process->readLine()).trimmed().toInt();
    if (m_port <= 0) {
        stop();
        throw std::runtime_error("the FTP server did not report its port");
    }
}

FtpServer::~FtpServer()
{
    stop();
    std::error_code ec;
    std::filesystem::remove(m_log, ec);
}

std::vector<std::string> FtpServer::retrieved() const
{
    std::vector<std::string> names;
    std::ifstream in(m_log);
    for (std::string line; std::getline(in, line);)
        names.push_back(line);
    return names;
}

void FtpServer::clearRetrieved()
{
    std::ofstream(m_log, std::ios::trunc);
}

void FtpServer::stop()
{
    // After kill and the wait, the process is NotRunning, so the destructor's call after an
    // explicit stop does nothing.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(kStartMs);
    }
}

void FtpServer::pause()
{
    if (!m_process || m_process->state() != QProcess::Running)
        return;
    const auto pid = static_cast<pid_t>(m_process->processId());
    ::kill(pid, SIGSTOP);
    // The signal takes hold once the kernel next runs the server, which on a
    // loaded machine may first answer a request more. Waited for without
    // the event loop: a transfer's own callbacks call this.
    const auto until = std::chrono::steady_clock::now() + kPatienceTime;
    while (processState(pid) != 'T') {
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("the FTP server did not stop");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FtpServer::resume()
{
    // A frozen process still counts as Running, so this reaches it; when the server has ended
    // nothing is sent.
    if (m_process && m_process->state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_process->processId()), SIGCONT);
}

int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("cannot make a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel pick a free loopback port, which getsockname reads back;
    // closing the socket leaves nothing listening there, though anything may take the port
    // afterwards.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot find a free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace ordalo::test
