#pragma once

#include <string>
#include <vector>

namespace talon {

/// A family of preference keys numbered from 0 ("storeLink0", "storeLink1", ...) that the game
/// never writes or reads at `count` or past it. A store opened after an older version wrote
/// millions of them (a hostile document did) removes the rows past the bound, so every start
/// costs what the game can still use.
struct NumberedKeys {
    std::string prefix;
    int count = 0;
};

/// The families game libraries registered (once per process, before a store opens).
class NumberedKeyBounds {
public:
    static void add(NumberedKeys family);
    static const std::vector<NumberedKeys>& all();
};

}  // namespace talon
