// A stand-in unzip library that the program must refuse: built once with a
// version below the one required and once without UnzDllExec.
#include <cstdint>

extern "C" std::uint32_t GetUnzDllVersion()
{
    return FAKE_VERSION;
}

#if FAKE_WITH_EXEC
extern "C" std::int32_t UnzDllExec(const void*)
{
    return 1;
}
#endif
