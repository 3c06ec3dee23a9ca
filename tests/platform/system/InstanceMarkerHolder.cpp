// Holds an instance marker for another test process: takes the marker of
// argv[1] and argv[2], says "held" or "not-held" on stdout, and keeps it
// until its stdin closes.
#include "platform/system/InstanceMarker.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    ordalo::InstanceMarker marker(argv[1], argv[2]);
    std::puts(marker.held() ? "held" : "not-held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
