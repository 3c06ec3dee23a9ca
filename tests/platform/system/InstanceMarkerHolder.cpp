// Holds an instance marker for another test process: takes the marker of
// argv[1] (the program), argv[2] (the class) and argv[3] (the title), says "held" or "not-held" on stdout, and keeps it
// until its stdin closes. With a fourth argument "fork" it first forks a
// child that keeps every descriptor it inherited, as a helper does between
// its fork and its exec, and lives on until stdin closes, even when this
// process is killed.
#include "platform/system/InstanceMarker.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "fork") == 0))
        return 2;
    ordalo::InstanceMarker marker(argv[1], argv[2], argv[3]);
    if (argc == 5 && marker.held()) {
        const pid_t child = ::fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            while (std::getchar() != EOF) {}
            ::_exit(0);
        }
    }
    std::puts(marker.held() ? "held" : "not-held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
