#pragma once

namespace talon {

/// libcurl, loaded on first use instead of at process start. libcurl brings some thirty shared
/// libraries (TLS, Kerberos, LDAP, SSH) whose loading and start-up code took most of a headless
/// run's start; a run that never fetches anything now never loads them. CurlLibrary.cpp defines
/// the libcurl functions the project calls, so the HTTP code is written against libcurl's own
/// API as usual; each definition loads the library (once, thread-safe) and calls through. A
/// multi handle made before the library is needed is a stand-in that makes the real one at its
/// first transfer, so an idle HttpClient costs no load either.
namespace CurlLibrary {

/// Whether libcurl has been loaded into the process; for tests and benchmarks.
bool loaded();

}  // namespace CurlLibrary

}  // namespace talon
