#include "platform/window/ProgramCache.h"

#include "platform/core/Log.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace talon {
namespace {

ProgramCache* open = nullptr;

// Header of a file: magic, the key's second hash, the binary's format and length.
constexpr std::array<char, 8> kMagic{'T', 'L', 'N', 'P', 'R', 'O', 'G', '1'};
constexpr std::size_t kHeader = kMagic.size() + 8 + 4 + 4;
// Far above any program of the game (about 12 kB each under Mesa): a larger file is not ours.
constexpr std::uintmax_t kMaxFile = 4u << 20;

// FNV-1a over the key, from two bases: the first names the file, the second is kept inside it,
// so that two keys of the same file name are still told apart.
std::uint64_t hashOf(std::string_view key, std::uint64_t basis) {
    std::uint64_t h = basis;
    for (const char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}
constexpr std::uint64_t kNameBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kCheckBasis = 0x84222325cbf29ce4ull;

template <typename T>
void put(std::vector<std::uint8_t>& out, T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(T));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

template <typename T>
T take(const std::vector<std::uint8_t>& in, std::size_t at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof(T));
    return value;
}

std::string hex(std::uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xf];
    return s;
}

}  // namespace

std::filesystem::path ProgramCache::defaultFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache && std::filesystem::path(cache).is_absolute()) return std::filesystem::path(cache) / "talon" / "programs";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "talon" / "programs";
    return {};
}

ProgramCache* ProgramCache::current() { return open; }

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)), previous_(open) { open = this; }

ProgramCache::~ProgramCache() { open = previous_; }

std::filesystem::path ProgramCache::fileOf(std::string_view key) const { return folder_ / (hex(hashOf(key, kNameBasis)) + ".bin"); }

std::optional<ProgramBinary> ProgramCache::find(std::string_view key) const {
    const std::filesystem::path file = fileOf(key);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;  // not stored yet
    const auto passOver = [&](const char* why) -> std::optional<ProgramBinary> {
        Log::info("Program cache: " + file.string() + " " + why + "; the program is compiled again");
        return std::nullopt;
    };
    if (!std::filesystem::is_regular_file(file, ec) || size > kMaxFile) return passOver("is not a cached program");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return passOver("cannot be read");
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) return passOver("is not a cached program");
    if (take<std::uint64_t>(bytes, kMagic.size()) != hashOf(key, kCheckBasis)) return passOver("holds another program");
    const auto length = take<std::uint32_t>(bytes, kMagic.size() + 12);
    if (length != bytes.size() - kHeader) return passOver("is cut short or has bytes past its end");
    ProgramBinary binary;
    binary.format = take<std::uint32_t>(bytes, kMagic.size() + 8);
    binary.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kHeader), bytes.end());
    return binary;
}

void ProgramCache::store(std::string_view key, const ProgramBinary& binary) const {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.reserve(kHeader + binary.bytes.size());
    put(bytes, hashOf(key, kCheckBasis));
    put(bytes, binary.format);
    put(bytes, static_cast<std::uint32_t>(binary.bytes.size()));
    bytes.insert(bytes.end(), binary.bytes.begin(), binary.bytes.end());
    // Written aside and renamed over the old file, so a reader meets a whole file or none. A
    // cache may be lost to a crash, so nothing is synced to disk.
    const std::filesystem::path file = fileOf(key);
    const std::filesystem::path aside = file.string() + "." + std::to_string(::getpid()) + ".part";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!ec) {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(aside, file, ec);
    if (!ec) return;
    std::filesystem::remove(aside, ec);
    Log::info("Program cache: " + file.string() + " cannot be written; programs are compiled at each start");
}

}  // namespace talon
