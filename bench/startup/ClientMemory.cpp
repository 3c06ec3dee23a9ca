#include "bench/startup/ClientMemory.h"

#include "bench/startup/ChildProcess.h"
#include "bench/startup/FileServer.h"
#include "bench/startup/ProcessTreeMemory.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kUser = "pharm01";
constexpr const char* kPassword = "secret";
constexpr const char* kLoginTitle = "사용자 로그인";
constexpr auto kSampleEvery = 50ms;
// After the cart list: the first list, the HOME pane and the banner load.
constexpr auto kSettle = 8s;

std::optional<std::string> missingTool()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        bool found = false;
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "";
        for (std::size_t start = 0; start <= folders.size() && !found;) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            found = ::access((fs::path(folders.substr(start, end - start)) / tool).c_str(), X_OK) == 0;
            start = end + 1;
        }
        if (!found)
            return tool;
    }
    return std::nullopt;
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writePrivate(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// The site settings naming the stand-in mall and the file server.
void writeSettings(const fs::path& config, int mallPort, const FileServer& server)
{
    fs::create_directories(config / "Ordalo");
    for (const fs::path& folder : {config, config / "Ordalo"})
        fs::permissions(folder, fs::perms::owner_all);
    const std::string mall = "http://127.0.0.1:" + std::to_string(mallPort);
    writePrivate(config / "Ordalo/ordalo.conf",
                 "[Site]\nMallUrl=" + mall + "\nImageUrl=" + mall + "\nAgentUrl=" + mall + "\nLegalUrl=" + mall
                     + "\nHelpPhone=080-000-0000\nFtpHost=127.0.0.1\nFtpPort=" + std::to_string(server.port())
                     + "\nFtpUser=" + FileServer::kUser + "\nFtpPassword=" + server.password()
                     + "\nFilePublicKey=" + server.publicKey() + "\n");
}

// The window id of the first visible window titled `title`, once there is one.
std::string waitForWindow(const std::string& display, const std::string& title, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        ChildProcess search(
            {{"xdotool", "search", "--onlyvisible", "--name", title}, {{"DISPLAY", display}}, {}, true, false});
        std::string found = search.readAll();
        search.wait();
        if (!found.empty())
            return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(200ms);
    }
    throw std::runtime_error("the login window did not show");
}

void xdotool(const std::string& display, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    runProgram({arguments, {{"DISPLAY", display}}, {}});
}

} // namespace

ClientMemory MeasureClientMemory(const FileServer& server, const fs::path& catalog, const fs::path& workspace)
{
    ClientMemory result;
    if (const auto tool = missingTool()) {
        result.problem = *tool + " is not installed";
        return result;
    }
    const fs::path root = workspace / "client";
    const fs::path program = root / "program";
    fs::remove_all(root);
    fs::create_directories(root / "home/Desktop");
    fs::copy(ORDALO_PROGRAM_DIR, program, fs::copy_options::recursive);
    const fs::path mallLog = root / "mall.log";

    try {
        ChildProcess mall({{ORDALO_BINARY_DIR "/tools/ordalo-mall", "--port", "0", "--data", catalog.string(), "--user",
                            kUser, "--password", kPassword, "--log", mallLog.string()},
                           {},
                           {},
                           true});
        const std::string listening = mall.readLine(30s);
        writeSettings(root / "config", std::stoi(listening.substr(listening.rfind(':') + 1)), server);

        ChildProcess xserver(
            {{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, {}, true, false});
        const std::string display = ":" + xserver.readLine(30s);
        ChildProcess windowManager({{"openbox"}, {{"DISPLAY", display}}, {}, false, false});

        std::map<std::string, std::string> environment = {{"DISPLAY", display},
                                                          {"QT_QPA_PLATFORM", "xcb"},
                                                          {"XDG_CONFIG_HOME", (root / "config").string()},
                                                          {"HOME", (root / "home").string()}};
        if (::geteuid() == 0)
            environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1";
        ChildProcess client({{(program / "Ordalo_pro.exe").string()}, environment, program, false, false});

        ProcessTreeMemory memory(client.pid());
        std::atomic<bool> sampling{true};
        std::thread sampler([&] {
            while (sampling) {
                memory.sample();
                std::this_thread::sleep_for(kSampleEvery);
            }
        });
        struct StopSampling {
            std::atomic<bool>& flag;
            std::thread& thread;
            void now()
            {
                flag = false;
                if (thread.joinable())
                    thread.join();
            }
            ~StopSampling() { now(); }
        } stopSampling{sampling, sampler};

        const std::string login = waitForWindow(display, kLoginTitle, 60s);
        // One call each: "type" takes every word after it as text. Enter
        // in the ID box moves to the password box; in that box it signs in.
        xdotool(display, {"windowactivate", "--sync", login});
        for (const char* text : {kUser, kPassword}) {
            xdotool(display, {"type", "--delay", "5", text});
            xdotool(display, {"key", "Return"});
        }

        std::optional<Clock::time_point> signIn, cartList;
        const auto deadline = Clock::now() + 120s;
        while (!cartList && Clock::now() < deadline) {
            const std::string log = readText(mallLog);
            if (!signIn && log.find("/cs/loginCkCs.do") != std::string::npos)
                signIn = Clock::now();
            if (log.find("/cs/cart/cartList.do") != std::string::npos)
                cartList = Clock::now();
            std::this_thread::sleep_for(10ms);
        }
        if (!signIn || !cartList)
            throw std::runtime_error("the program did not reach its cart list after the sign-in");
        std::this_thread::sleep_for(kSettle);
        // The settled sample is the last one: none of the sampler's follows it.
        stopSampling.now();
        memory.sample();

        result.measured = true;
        result.peakRssMb = memory.peakRssMb();
        result.peakPssMb = memory.peakPssMb();
        result.programPssMb = memory.peakRootPssMb();
        result.processes = memory.peakProcesses();
        result.settledPssMb = memory.lastPssMb();
        result.settledProgramPssMb = memory.lastRootPssMb();
        result.settledProcesses = memory.lastProcesses();
        result.engineSharersOutside = memory.outsideSharers("libQt6WebEngineCore");
        result.signInToCartListMs = std::chrono::duration<double, std::milli>(*cartList - *signIn).count();
        client.stop(SIGTERM);
    } catch (const std::exception& e) {
        result.problem = e.what();
    }
    return result;
}

} // namespace ordalo::bench
