#include "quest/UI_Enabler.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void UI_Enabler::Register() {
    TypeRegistry::instance().add<UI_Enabler>("UI_Enabler").field("canvas", &UI_Enabler::canvas).field("m_Camera", &UI_Enabler::m_Camera);
}

}  // namespace talon
