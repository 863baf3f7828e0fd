/*
 * Looks up libcurl's functions by name and keeps them in one table that the rest of the engine
 * calls through. The static functions pass to a single loader shared by the whole process.
 */
#include "engine/platform/CurlLibrary.h"

namespace engine {
namespace {

// Allocated and never deleted, so the table still works for objects destroyed at the very end of
// the process.
LazyLibrary<CurlLibrary>& Loader() {
    static auto* loader = new LazyLibrary<CurlLibrary>(CurlLibrary::defaultFile);
    return *loader;
}

} // namespace

// An Android package carries the library under its link name (see docs/android.md).
#ifdef __ANDROID__
const char* const CurlLibrary::defaultFile = "libcurl.so";
#else
const char* const CurlLibrary::defaultFile = "libcurl.so.4";
#endif

// Each name must be the exact exported C symbol and match the field beside it, whose type comes
// from curl's header.
void CurlLibrary::Bind(LibrarySymbols& s, CurlLibrary& t) {
    s("curl_global_init", t.GlobalInit);
    s("curl_multi_init", t.MultiInit);
    s("curl_multi_cleanup", t.MultiCleanup);
    s("curl_multi_add_handle", t.MultiAddHandle);
    s("curl_multi_remove_handle", t.MultiRemoveHandle);
    s("curl_multi_perform", t.MultiPerform);
    s("curl_multi_info_read", t.MultiInfoRead);
    s("curl_easy_init", t.EasyInit);
    s("curl_easy_cleanup", t.EasyCleanup);
    s("curl_easy_setopt", t.EasySetopt);
    s("curl_easy_getinfo", t.EasyGetinfo);
    s("curl_easy_strerror", t.EasyStrerror);
    s("curl_slist_append", t.SlistAppend);
    s("curl_slist_free_all", t.SlistFreeAll);
}

void CurlLibrary::Opened(const CurlLibrary& t) { t.GlobalInit(CURL_GLOBAL_DEFAULT); }

const CurlLibrary* CurlLibrary::Get() { return Loader().Get(); }
std::string CurlLibrary::Failure() { return Loader().Failure(); }
void CurlLibrary::SetFile(std::string file) { Loader().SetFile(std::move(file)); }

} // namespace engine
