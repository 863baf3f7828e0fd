#pragma once
// libcurl's functions, opened (dlopen) when the first web request is sent: libcurl and the two dozen
// libraries it pulls in (TLS, Kerberos, LDAP...) cost a start about ten milliseconds to map and link, and
// most runs send nothing.
#include <curl/curl.h>

#include <string>

#include "engine/platform/LazyLibrary.h"

namespace engine {

struct CurlLibrary {
    decltype(&::curl_global_init) GlobalInit;
    decltype(&::curl_multi_init) MultiInit;
    decltype(&::curl_multi_cleanup) MultiCleanup;
    decltype(&::curl_multi_add_handle) MultiAddHandle;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&::curl_multi_perform) MultiPerform;
    decltype(&::curl_multi_info_read) MultiInfoRead;
    decltype(&::curl_easy_init) EasyInit;
    decltype(&::curl_easy_cleanup) EasyCleanup;
    decltype(&::curl_easy_setopt) EasySetopt;
    decltype(&::curl_easy_getinfo) EasyGetinfo;
    decltype(&::curl_easy_strerror) EasyStrerror;
    decltype(&::curl_slist_append) SlistAppend;
    decltype(&::curl_slist_free_all) SlistFreeAll;

    static constexpr const char* what = "libcurl";
    static void Bind(LibrarySymbols& s, CurlLibrary& t);
    /// libcurl's own set-up, which wants to run once before any other call and before other threads use it.
    static void Opened(const CurlLibrary& t);
    /// libcurl, opened at the first call and kept (transfers may still be cleaned up during static
    /// destruction); null when it cannot be opened, logged once with the file and the reason (requests then
    /// fail with Failure, and the game goes on offline).
    static const CurlLibrary* Get();
    /// Why Get found no library, naming the file and the reason; empty when it did.
    static std::string Failure();
    /// The file Get opens (tests name a missing one); no effect once the library has been opened.
    static void SetFile(std::string file);
    static const char* const defaultFile;
};

} // namespace engine
