#include "platform/net/HttpUrl.h"

#include "platform/core/Excerpt.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace talon {
namespace {

[[noreturn]] void refuse(std::string_view url, std::string_view why) {
    throw std::invalid_argument("bad URL '" + excerpt(url, kExcerptAddressBytes) + "': " + std::string(why));
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower() is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Escapes a local path for use in a file: URL, keeping its slashes.
std::string escapePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // A space, byte 0x20, has the halves 2 and 0 and becomes "%20".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

}  // namespace

std::string prepareUrl(std::string_view url, const std::filesystem::path& workingFolder, AddressOrigin origin) {
    if (url.empty()) refuse(url, "it is empty");
    const std::size_t colon = url.find(':');
    const std::string_view schemePart = colon == std::string_view::npos ? url : url.substr(0, colon);
    // "host/x" has no colon and is refused here. "host:80/x" has the shape of a scheme, so it
    // passes and is refused below as protocol 'host'.
    const bool schemeShape = colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0])) &&
        std::all_of(schemePart.begin(), schemePart.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; });
    if (!schemeShape) refuse(url, "no scheme; expected http:, https: or file:");
    const std::string scheme = lower(schemePart);
    // Compared in lower case, so "FILE:" from a download is caught too.
    if (origin == AddressOrigin::Download && scheme == "file")
        refuse(url, "a downloaded address may not read local files; expected http or https");
    if (scheme != "http" && scheme != "https" && scheme != "file")
        refuse(url, "protocol '" + scheme + "' is not allowed; expected http, https or file");

    std::string prepared(url);
    if (scheme == "file") {
        const std::string_view rest = url.substr(colon + 1);
        if (rest.empty()) refuse(url, "no file path");
        if (rest.substr(0, 2) == "//")
            prepared = "file:" + std::string(rest);
        else if (rest.front() == '/')
            prepared = "file://" + std::string(rest);
        else
            prepared = "file://" + escapePath(workingFolder.generic_string()) + "/" + std::string(rest);
    }

    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed) throw std::bad_alloc();
    // Used as a check: the prepared text is returned, not the parser's own form of it.
    const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, prepared.c_str(), 0);
    if (rc != CURLUE_OK) refuse(url, curl_url_strerror(rc));
    return prepared;
}

bool isFileUrl(std::string_view preparedUrl) { return lower(preparedUrl.substr(0, 5)) == "file:"; }

std::filesystem::path localPathOf(const std::string& preparedFileUrl) {
    // Parsed here, without libcurl: a prepared file address is "file://" [host] "/" path.
    std::string_view rest(preparedFileUrl);
    if (!isFileUrl(rest)) refuse(preparedFileUrl, "not a file address");
    rest.remove_prefix(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string host = lower(rest.substr(0, slash));
        if (!host.empty() && host != "localhost") refuse(preparedFileUrl, "a file on another host");
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (rest.empty()) refuse(preparedFileUrl, "no file path");
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Decodes once: "%2520" gives "%20", not a space. A percent sign without two hex digits
        // after it, as in "50%", is kept as it is.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace talon
