#include "MinisignKeys.h"

#include <QProcess>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace ordalo::test {

std::string runTool(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), list);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program + " failed: " + process.readAll().toStdString());
    return process.readAll().toStdString();
}

MinisignKeys::MinisignKeys()
    : m_public(m_dir / "test.pub")
    , m_secret(m_dir / "test.key")
{
    runTool("minisign", {"-G", "-W", "-p", m_public.string(), "-s", m_secret.string()});
}

std::string MinisignKeys::publicKeyFile() const
{
    return readFile(m_public);
}

std::string MinisignKeys::publicKeyLine() const
{
    const std::string text = publicKeyFile();
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

void MinisignKeys::sign(const std::filesystem::path& file, bool legacy) const
{
    sign(file, file.string() + ".minisig", legacy);
}

void MinisignKeys::sign(const std::filesystem::path& file, const std::filesystem::path& signature, bool legacy,
                        const std::string& trustedComment) const
{
    std::vector<std::string> arguments = {"-S", "-s", m_secret.string(), "-x", signature.string(), "-m", file.string()};
    if (legacy)
        arguments.insert(arguments.begin() + 1, "-l");
    if (!trustedComment.empty())
        arguments.insert(arguments.end(), {"-t", trustedComment});
    runTool("minisign", arguments);
}

} // namespace ordalo::test
