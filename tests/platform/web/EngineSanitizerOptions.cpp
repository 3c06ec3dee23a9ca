// Qt WebEngine's own teardown of a page frees one of the engine's objects
// through a pointer to a smaller type, inside libQt6WebEngineCore (not built
// with the sanitizers). The address sanitizer's check for that mismatch is
// left off in this program, so that the run goes on to check our own code;
// every other check stays on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
