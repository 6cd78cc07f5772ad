/*
 * Handles null itself and leaves the rest to the plain list codec, so an absent list and an empty
 * one stay distinct in JSON.
 */
#include "ads/OptionalTextListCodec.h"

#include "platform/core/Json.h"

namespace talon {

void FieldCodec<std::optional<std::vector<std::string>>>::read(std::optional<std::vector<std::string>>& out, const Json& j,
                                                               ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Filled separately first, so a read that throws leaves the target unchanged.
    std::vector<std::string> items;
    FieldCodec<std::vector<std::string>>::read(items, j, ctx);
    out = std::move(items);
}

void FieldCodec<std::optional<std::vector<std::string>>>::write(const std::optional<std::vector<std::string>>& v, Json& out) {
    if (v)
        FieldCodec<std::vector<std::string>>::write(*v, out);
    else
        out = nullptr;
}

}  // namespace talon
