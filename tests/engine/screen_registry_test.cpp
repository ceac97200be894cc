/*
 * Checks one name's life in the screen registry: unknown at first, made as the registered type
 * once a maker is registered, then gone from lookup, making and listing after a null maker is
 * registered.
 */
#include "engine/screen_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "support/headless.h"

namespace {

struct Stand : PComponent {
  void event(const void*) override {}
};

// A component flushes the platform's input as it comes and goes.
using ScreenRegistryTest = HeadlessTest;

TEST_F(ScreenRegistryTest, AScreenIsMadeByItsMakerUntilANullMakerTakesItOut) {
  const std::string name = "RegistryTestScreen";
  EXPECT_FALSE(ScreenExists(name));
  EXPECT_EQ(MakeScreen(name), nullptr);

  RegisterScreen(name, MakeScreenOf<Stand>);
  ASSERT_TRUE(ScreenExists(name));
  PComponent* made = MakeScreen(name);
  EXPECT_NE(dynamic_cast<Stand*>(made), nullptr);
  // The caller owns the made component and deletes it.
  delete made;

  RegisterScreen(name, nullptr);
  EXPECT_FALSE(ScreenExists(name));
  EXPECT_EQ(MakeScreen(name), nullptr);
  for (const std::string& listed : ScreenNames()) EXPECT_NE(listed, name);
}

}  // namespace
