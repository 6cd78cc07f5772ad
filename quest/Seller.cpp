#include "quest/Seller.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void Seller::Register() {
    TypeRegistry::instance()
        .add<Seller>("Seller")
        .field("TalkBtn", &Seller::TalkBtn)
        .field("Player", &Seller::Player)
        .field("price", &Seller::price)
        .state("Sold", &Seller::Sold);
}

}  // namespace talon
