/*
 * Defines libcurl's functions under their own names and passes calls on to the library found with
 * dlopen. Calls reach it through api(), which on first use loads it, fills a table of function
 * pointers and replays an earlier curl_global_init. Easy handles are the library's own, but a
 * multi handle is a LazyMulti wrapper whose real handle appears with the first
 * curl_multi_add_handle. Until then the other multi functions answer for an empty set without
 * loading anything. A failed load gives a null easy handle from curl_easy_init; other calls that
 * need the library throw.
 */
#include "platform/net/CurlLibrary.h"

// The functions below are the definitions; the type-checking macros would rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <mutex>
#include <stdexcept>
#include <string>

namespace talon {
namespace {

// The entry points of the real library.
struct Api {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU*);
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
    const char* (*url_strerror)(CURLUcode);
};

// Set as the last step of a successful load, so true means that the table in api() is complete.
std::atomic<bool> isLoaded{false};
// -1 means that curl_global_init was not called before the load. The load then makes no such call,
// and libcurl initialises itself in its first curl_easy_init.
std::atomic<long> globalFlags{-1};  // what curl_global_init asked for before the load

template <class F>
void bind(void* library, F& slot, const char* name) {
    // F is deduced from the table field, so the symbol is cast to exactly the signature declared
    // there. A missing symbol fails the whole load instead of leaving a null pointer to be called
    // later.
    void* symbol = ::dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string("libcurl.so.4 has no ") + name);
    slot = reinterpret_cast<F>(symbol);
}

const Api& api() {
    static Api loadedApi;
    static std::once_flag once;
    // If the lambda throws, call_once leaves the flag unset, so the exception reaches the caller
    // and the next call tries the load again.
    std::call_once(once, [] {
        // RTLD_NOW resolves the library's symbols here, so a missing dependency shows up as a
        // failed load and not in the middle of a transfer. RTLD_LOCAL keeps its names, which are
        // the same as those defined below, out of the global scope.
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) throw std::runtime_error(std::string("cannot load libcurl: ") + ::dlerror());
        // Filled locally and copied to the shared table only once every symbol is bound and the
        // initialisation has succeeded.
        Api a{};
        bind(library, a.global_init, "curl_global_init");
        bind(library, a.easy_init, "curl_easy_init");
        bind(library, a.easy_cleanup, "curl_easy_cleanup");
        bind(library, a.easy_setopt, "curl_easy_setopt");
        bind(library, a.easy_getinfo, "curl_easy_getinfo");
        bind(library, a.easy_strerror, "curl_easy_strerror");
        bind(library, a.multi_init, "curl_multi_init");
        bind(library, a.multi_cleanup, "curl_multi_cleanup");
        bind(library, a.multi_add_handle, "curl_multi_add_handle");
        bind(library, a.multi_remove_handle, "curl_multi_remove_handle");
        bind(library, a.multi_perform, "curl_multi_perform");
        bind(library, a.multi_poll, "curl_multi_poll");
        bind(library, a.multi_info_read, "curl_multi_info_read");
        bind(library, a.url, "curl_url");
        bind(library, a.url_cleanup, "curl_url_cleanup");
        bind(library, a.url_set, "curl_url_set");
        bind(library, a.url_strerror, "curl_url_strerror");
        if (const long flags = globalFlags.load(); flags >= 0 && a.global_init(flags) != CURLE_OK)
            throw std::runtime_error("libcurl could not initialise");
        loadedApi = a;
        isLoaded = true;
    });
    return loadedApi;
}

// What curl_multi_init hands out: the real multi handle is made at the first transfer.
struct LazyMulti {
    CURLM* real = nullptr;
};

LazyMulti* lazy(CURLM* multi) { return reinterpret_cast<LazyMulti*>(multi); }

}  // namespace

bool CurlLibrary::loaded() { return isLoaded; }

}  // namespace talon

using talon::api;
using talon::lazy;

extern "C" {

CURLcode curl_global_init(long flags) {
    // After the load the call goes straight through. Before it, the flags are only remembered and
    // CURLE_OK is returned, so an initialisation failure surfaces later, from the call that
    // triggers the load.
    if (talon::isLoaded) return api().global_init(flags);
    talon::globalFlags = flags;
    return CURLE_OK;
}

CURL* curl_easy_init() {
    try {
        return api().easy_init();
    } catch (const std::runtime_error&) {
        return nullptr;  // the caller reports a transfer that could not start
    }
}

// A handle from curl_easy_init implies that the library is loaded, so api() just returns the
// table.
void curl_easy_cleanup(CURL* easy) { api().easy_cleanup(easy); }

CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    // The value's type follows from the option's number range, as libcurl itself reads it.
    va_list args;
    va_start(args, option);
    // A va_list cannot be passed on to a variadic function, so the value is taken out with its
    // exact type and passed again. CURLOPT_URL is 10002, between the object range at 10000 and the
    // function range at 20000, so it is read as a pointer. Number options must be passed as long,
    // for example 1L.
    CURLcode rc;
    // The analyzer loses va_start across curl's option-range macros and reports every va_arg.
    // NOLINTBEGIN(clang-analyzer-valist.Uninitialized)
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = api().easy_setopt(easy, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        rc = api().easy_setopt(easy, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = api().easy_setopt(easy, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        rc = api().easy_setopt(easy, option, va_arg(args, curl_off_t));
    else
        rc = api().easy_setopt(easy, option, va_arg(args, void*));
    // NOLINTEND(clang-analyzer-valist.Uninitialized)
    va_end(args);
    return rc;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    // Every kind of info is read through a pointer.
    va_list args;
    va_start(args, info);
    const CURLcode rc = api().easy_getinfo(easy, info, va_arg(args, void*));
    va_end(args);
    return rc;
}

const char* curl_easy_strerror(CURLcode code) { return api().easy_strerror(code); }

CURLM* curl_multi_init() { return reinterpret_cast<CURLM*>(new talon::LazyMulti); }

CURLMcode curl_multi_cleanup(CURLM* multi) {
    talon::LazyMulti* m = lazy(multi);
    // A null `real` means that no transfer was ever added, so closing an idle multi handle does
    // not load the library.
    const CURLMcode rc = m->real ? api().multi_cleanup(m->real) : CURLM_OK;
    delete m;
    return rc;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    talon::LazyMulti* m = lazy(multi);
    // If the real handle cannot be made, `real` stays null and the next add tries again.
    if (!m->real) m->real = api().multi_init();
    if (!m->real) return CURLM_OUT_OF_MEMORY;
    return api().multi_add_handle(m->real, easy);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    talon::LazyMulti* m = lazy(multi);
    // Without a real handle nothing was added, so `easy` cannot belong to this set.
    return m->real ? api().multi_remove_handle(m->real, easy) : CURLM_BAD_EASY_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    talon::LazyMulti* m = lazy(multi);
    // Before the first add there is nothing to drive, so zero running transfers are reported.
    // `running` must not be null on that path.
    if (m->real) return api().multi_perform(m->real, running);
    *running = 0;
    return CURLM_OK;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int extraCount, int timeoutMs, int* ready) {
    talon::LazyMulti* m = lazy(multi);
    if (m->real) return api().multi_poll(m->real, extra, extraCount, timeoutMs, ready);
    // Nothing was ever added, so nothing can become ready.
    if (ready) *ready = 0;
    // Returns at once on this path, without waiting for timeoutMs.
    return CURLM_OK;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    talon::LazyMulti* m = lazy(multi);
    // The message names the easy handle that was added, so callers can compare it with their own.
    if (m->real) return api().multi_info_read(m->real, queued);
    *queued = 0;
    return nullptr;
}

CURLU* curl_url() {
    try {
        return api().url();
    } catch (const std::runtime_error& e) {
        // Seen by the client as an address it cannot take, so the request fails with the reason.
        throw std::invalid_argument(e.what());
    }
}

void curl_url_cleanup(CURLU* url) {
    // The null test comes before api(), so cleaning up a null URL does not load the library.
    if (url) api().url_cleanup(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) { return api().url_set(url, what, part, flags); }

const char* curl_url_strerror(CURLUcode code) { return api().url_strerror(code); }

}  // extern "C"
