#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// Icon cross-promotion: small pictures of other games shown in icon slots (`Show_IconPromo`),
/// each opening its store page. Pictures are cached like the full-size ones; an icon the player
/// has opened is skipped from then on.
class Icon_CrossPromo : public Behaviour {
public:
    /// Store links of the current hand-over; absent until the first one of this run.
    std::optional<std::vector<std::string>> store_Ids;
    /// Picture links of the current hand-over, parallel to `store_Ids`.
    std::optional<std::vector<std::string>> img_Links;
    /// The icon last chosen.
    int random_No = 0;
    /// How many already-clicked icons the choices met; never reset during a run.
    int clicked = 0;

    /// The icon shown last, shared by every slot; 0 at the start of a run.
    static int current_No;
    /// The live icon promotion; set when it begins.
    static Ref<Icon_CrossPromo> ins;

    /// Publishes `ins`.
    void OnBegin() override;

    /// Takes the parallel lists of a hand-over, records and logs each pair under
    /// "IconStoreLink" + i and "IconImgLink" + i, and starts a download pass. Throws
    /// std::invalid_argument at the first store link without a picture link: the pairs before it
    /// stay recorded and nothing is downloaded.
    void PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
    /// The download pass over `img_Links`, caching under "IconImageName_" + i.
    Routine GetTexture();
    /// The cached picture `name`, or nothing.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    /// Chooses an icon at random, never the one shown last when there are two or more, skipping
    /// clicked ones while fewer clicked icons than icon links were met; records the choice on the
    /// slot created last and shows its cached picture in `IconImage`. Any failure stops silently.
    void showPopUp(const Ref<UiImage>& IconImage);
    /// Does nothing.
    void destroyPopUp();
    /// Opens store link `no` and marks icon `no` clicked ("IconImageclick_" + no = 1).
    void playLink(int no);

    static void Register();
};

}  // namespace talon
