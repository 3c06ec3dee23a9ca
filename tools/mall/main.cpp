// ordalo-mall --port P --data DIR --user ID --password PW [--log FILE]
//             [--image-host URL] [--scenario NAME]... [--reply PATH=FILE]...
// The stand-in mall on 127.0.0.1:P (0: any free port). Prints a line with
// "listening" once it accepts connections; stops on SIGTERM or SIGINT. Each
// --reply answers the POST of PATH (or the sign-in, when PATH is its path and
// the ID and the password sign in) with the bytes of FILE, read at each request.

#include "tools/mall/StandInMall.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <time.h>

namespace {

int usage(const std::string& problem)
{
    std::cerr << "ordalo-mall: " << problem << "\n"
              << "usage: ordalo-mall --port P --data DIR --user ID --password PW [--log FILE] [--image-host URL]"
                 " [--scenario NAME]... [--reply PATH=FILE]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    ordalo::StandInMall::Options options;
    int port = -1;
    bool haveUser = false, havePassword = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return usage(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--port") {
            try {
                std::size_t used = 0;
                port = std::stoi(value, &used);
                if (used != value.size() || port < 0 || port > 65535)
                    port = -1;
            } catch (const std::exception&) {
                port = -1;
            }
            if (port < 0)
                return usage("bad port " + value);
        } else if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--user") {
            options.user = value;
            haveUser = true;
        } else if (flag == "--password") {
            options.password = value;
            havePassword = true;
        } else if (flag == "--log") {
            options.logFile = value;
        } else if (flag == "--image-host") {
            options.imageHost = value;
        } else if (flag == "--reply") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || !value.starts_with('/'))
                return usage("--reply needs PATH=FILE, not " + value);
            options.replies[value.substr(0, equals)] = value.substr(equals + 1);
        } else if (flag == "--scenario") {
            if (!ordalo::StandInMall::KnownScenarios().count(value))
                return usage("unknown scenario " + value);
            options.scenarios.insert(value);
        } else {
            return usage("unknown option " + flag);
        }
    }
    if (port < 0 || options.dataDir.empty() || !haveUser || !havePassword)
        return usage("--port, --data, --user and --password are required");

    // The signals are taken by one thread of our own, never by the server's.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ordalo::StandInMall mall(options);
    std::string error;
    if (!mall.load(error)) {
        std::cerr << "ordalo-mall: " << error << "\n";
        return 1;
    }
    const int bound = mall.bind(port);
    if (bound < 0) {
        std::cerr << "ordalo-mall: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    std::atomic<bool> done{false};
    std::thread signals([&] {
        const timespec tick{0, 200 * 1000 * 1000};
        while (!done) {
            if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
                mall.stop();
                return;
            }
        }
    });
    std::cout << "ordalo-mall listening on http://127.0.0.1:" << bound << std::endl;
    const bool served = mall.serve();
    done = true;
    signals.join();
    return served ? 0 : 1;
}
