/*
 * Registers the text element and its one field for content.
 */
#include "platform/ui/Text.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void Text::Register() { TypeRegistry::instance().add<Text>("Text").base<UiElement>().field("text", &Text::text); }

}  // namespace talon
