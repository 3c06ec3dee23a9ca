/*
 * Runs the project's content tool as a child process and returns the last line of its output as
 * the public key line.
 */
#include "FileServerContent.h"

#include <QProcess>

#include <stdexcept>

namespace ordalo::test {

std::string layOutFileServer(const std::filesystem::path& catalog, const std::filesystem::path& served,
                             const std::filesystem::path& keys)
{
    QProcess tool;
    tool.start(QStringLiteral(ORDALO_BINARY_DIR "/tools/ordalo-fileserver-content"),
               {"--catalog", QString::fromStdString(catalog.string()), "--out", QString::fromStdString(served.string()),
                "--key", QString::fromStdString(keys.string())});
    // Waits up to 60 seconds; a timeout or a non-zero exit throws with whatever the tool wrote to
    // its error channel.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        throw std::runtime_error("the file-server content generator failed: "
                                 + tool.readAllStandardError().toStdString());
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).trimmed().split('\n');
    return lines.back().trimmed().toStdString();
}

} // namespace ordalo::test
