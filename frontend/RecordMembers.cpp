/*
 * Rejects a JSON record that is not an object or has an unexpected key, so a misspelt member is
 * reported instead of being passed over by readMember.
 */
#include "frontend/RecordMembers.h"

#include <algorithm>

namespace talon::frontend {

// Stops at the first unknown key; absent members are accepted.
void expectRecord(const Json& j, std::initializer_list<std::string_view> known, std::string_view recordName) {
    if (!j.is_object()) throw FieldError("expected " + std::string(recordName) + " as an object, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) throw FieldError("unknown member of " + std::string(recordName), "/" + it.key());
}

}  // namespace talon::frontend
