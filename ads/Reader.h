#pragma once

#include "ads/AdidsLayout.h"
#include "platform/core/Behaviour.h"
#include "platform/net/HttpRequest.h"
#include "platform/xml/XmlElement.h"

#include <memory>
#include <string>

namespace talon {

/// Reads the game's ad configuration document when it begins: the configuration base address
/// (setting "/ads_config_base_url") + the package identifier + ".xml". Hands the network
/// sequences, ids, test switch, API-level limit and banner layout to the mediation controller and
/// the promotion links to the two cross-promotions; after a failed download the controller takes
/// its fallback configuration. Offline at start, nothing is fetched or configured for the run.
///
/// Every direct child of the root named "IDs" is one record, applied in document order. A list
/// attribute is cut at every "," with nothing trimmed. Each record runs six groups (test switch;
/// sequences and ids; full-size promotions; icon promotions; API-level limit; banner layout),
/// each protected on its own: a missing required attribute or a failing step abandons the rest of
/// its group only (an error line names the record, the group and why; the player sees nothing).
/// What a document may hand over is bounded (ConfigBounds); one error line says what was dropped.
class Reader : public Behaviour {
public:
    /// The address of the configuration document, built in `OnBegin`.
    std::string url;
    /// The id list handed to the controller: 20 entries by index, absent until a record sets one.
    AdIdList20 Adids;

    /// The root element of the last document parsed; kept for the rest of the run.
    static std::shared_ptr<const XmlElement> xmlObj;

    /// `seturl`, then a fresh id list of 20 absent entries.
    void OnBegin() override;
    /// Builds `url` and, when the device is online, starts the request; publishes the
    /// reachability in `AdsSequence::Internet_Available`.
    void seturl();
    /// Starts the GET of `url` (no time limit of its own) and `WaitForRequest` on it.
    void SendRequest();
    /// Waits for the response: an error (no connection, HTTP 400 or above) gives the fallback
    /// configuration; a document is logged, parsed into `xmlObj` and read by `getIDs`. A document
    /// that is not well-formed XML 1.0 configures nothing.
    Routine WaitForRequest(std::shared_ptr<HttpRequest> request);
    /// Applies the "IDs" records of `xmlObj` in order, the first ConfigBounds::kRecords of them.
    void getIDs();

    static void Register();
};

}  // namespace talon
