// Stands in for the configuration reader in tests: hands its ids to the controller in its first
// frame, as the reader does once its document has arrived.
#pragma once

#include "ads/AdsSequence.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace talon::test {

struct AdIdsHandOver : Behaviour {
    /// The 20 entries; an empty text is an absent entry.
    std::vector<std::string> ids;
    bool handedOver = false;

    void OnFrame() override {
        if (handedOver || !AdsSequence::instance) return;
        handedOver = true;
        AdIdList20 list;
        for (const auto& id : ids) list.push_back(id.empty() ? std::nullopt : std::optional<std::string>(id));
        AdsSequence::instance->AdsIdsInit(list);
    }

    static void Register() { TypeRegistry::instance().add<AdIdsHandOver>("AdIdsHandOver").field("ids", &AdIdsHandOver::ids); }
};

}  // namespace talon::test
