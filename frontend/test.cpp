/*
 * Two handlers that content can bind to controls, each loading a scene by its number instead of
 * its name.
 */
#include "frontend/test.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void test::Scene() { Engine::current().loadScene(0); }
void test::Scene1() { Engine::current().loadScene(1); }

void test::Register() { TypeRegistry::instance().add<test>("test").handler("Scene", &test::Scene).handler("Scene1", &test::Scene1); }

}  // namespace talon
