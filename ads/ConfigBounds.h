#pragma once

#include <cstddef>

namespace talon {

/// How much one ad configuration document may hand over, whatever it holds. A real document has
/// one record of some 24 attributes with lists of a few items; a hostile one may hold millions,
/// each of which would become a preference row and a trace record, and hold the frame that
/// applies it. What is past a bound is dropped, and one log line per document says how much.
struct ConfigBounds {
    /// "IDs" records applied; later ones are dropped.
    static constexpr std::size_t kRecords = 16;
    /// Elements kept under one element while parsing (records and any others).
    static constexpr std::size_t kChildren = 64;
    /// Attributes kept per record; a complete record has 24.
    static constexpr std::size_t kAttributes = 64;
    /// Bytes of one attribute value; a longer value is dropped as if the record lacked it.
    static constexpr std::size_t kValueBytes = 16 * 1024;
    /// Items of one list (sequences, promotion links); later items are dropped. Each promotion
    /// item is stored under its index ("storeLink0".."storeLink63").
    static constexpr std::size_t kListItems = 64;
    /// Documents up to this size are parsed in the frame that receives them; larger ones on the
    /// background worker, so that no frame holds for the parse.
    static constexpr std::size_t kParsedInFrameBytes = 64 * 1024;
};

}  // namespace talon
