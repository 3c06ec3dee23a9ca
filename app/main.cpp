#include "app/Ordalo_pro.h"

int main(int argc, char** argv)
{
    return Ordalo_pro(argc, argv);
}
