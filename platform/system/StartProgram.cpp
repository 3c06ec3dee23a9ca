#include "platform/system/StartProgram.h"

#include "platform/system/HttpAddress.h"

#include <QProcess>

#include <filesystem>
#include <system_error>

namespace ordalo {

namespace {

bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool StartProgram(const std::string& path, const std::vector<std::string>& args, const std::string& workingDir,
                  ExecBit execBit, std::string* error)
{
    if (path.empty())
        return Fail(error, "실행할 프로그램이 없습니다.");
    if (execBit == ExecBit::Add) {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add, ec);
        if (ec)
            return Fail(error, "프로그램에 실행 권한을 줄 수 없습니다: " + path + " (" + ec.message() + ")");
    }
    QStringList arguments;
    arguments.reserve(qsizetype(args.size()));
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);

    QProcess process;
    process.setProgram(QString::fromStdString(path));
    process.setArguments(arguments);
    if (!workingDir.empty())
        process.setWorkingDirectory(QString::fromStdString(workingDir));
    // QProcess executes the detached child itself and reports a failed exec
    // before it returns: no shell ever sees the arguments.
    if (!process.startDetached())
        return Fail(error, "프로그램을 실행할 수 없습니다: " + path + " (" + process.errorString().toStdString() + ")");
    return true;
}

bool OpenOutsidePage(const std::string& browserPath, const std::string& url, std::string* error)
{
    // Only a web page: the desktop's opener would open a local file or hand
    // another scheme to whatever program claims it.
    if (!IsHttpAddress(url))
        return Fail(error, "페이지 주소가 올바르지 않습니다.");
    return StartProgram(browserPath.empty() ? "xdg-open" : browserPath, {url}, {}, ExecBit::Keep, error);
}

} // namespace ordalo
