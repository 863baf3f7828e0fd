/*
 * Wraps the dlopen calls and error logging behind the LazyLibrary template, so its header needs
 * neither dlfcn.h nor Log.h.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string LastError() {
    // dlerror clears the message it returns, so it is read once, right after the failure.
    const char* e = dlerror();
    return e ? e : "unknown reason";
}

} // namespace

void* LibrarySymbols::Find(const char* name) const { return dlsym(library_, name); }

namespace detail {

void* OpenShared(const char* what, const std::string& file, std::string* error) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && error) *error = std::string("cannot open ") + what + " (" + file + "): " + LastError();
    return library;
}

void CloseShared(void* library) { dlclose(library); }

void LogLibraryError(const std::string& text) { Log::Error(text); }

} // namespace detail
} // namespace engine
