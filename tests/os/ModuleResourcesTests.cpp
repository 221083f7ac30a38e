/*
 * Tests that a resource lookup only searches the table of the module whose handle it is given. Two
 * test libraries are loaded with dlopen, and each exports OwnHandle and FindIn that run the lookup
 * from inside that library. The TestModule helper resolves both symbols after loading and closes
 * the library when it is destroyed, so a test must check the library and both pointers before
 * calling through them. A last test checks how a stored name is compared with a query.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/os/ModuleResources.h"

using namespace iplug;

namespace {

struct TestModule
{
  using OwnHandleFunction = ModuleHandle (*)();
  using FindInFunction = const char* (*)(ModuleHandle, const char*, const char*);

  // RTLD_LOCAL keeps each library's symbols out of the global namespace, so the two loaded
  // libraries do not bind to each other's definitions.
  explicit TestModule(const char* path) : library(dlopen(path, RTLD_NOW | RTLD_LOCAL))
  {
    // If dlopen fails, both function pointers stay null; the tests assert on them and print
    // dlerror() instead of calling through null.
    if (!library)
      return;
    ownHandle = reinterpret_cast<OwnHandleFunction>(dlsym(library, "OwnHandle"));
    findIn = reinterpret_cast<FindInFunction>(dlsym(library, "FindIn"));
  }
  ~TestModule()
  {
    if (library)
      dlclose(library);
  }

  // Always searches type "PNG" and turns a null result into an empty string, so a missing entry
  // compares equal to "".
  std::string Find(ModuleHandle module, const char* name) const
  {
    const char* data = findIn(module, "PNG", name);
    return data ? data : "";
  }

  void* library;
  OwnHandleFunction ownHandle = nullptr;
  FindInFunction findIn = nullptr;
};

} // namespace

TEST(ModuleResources, EveryLibraryFindsItsOwnTableThroughItsHandle)
{
  TestModule a(TAVREL_TEST_MODULE_A);
  TestModule b(TAVREL_TEST_MODULE_B);
  ASSERT_TRUE(a.library && a.ownHandle && a.findIn) << dlerror();
  ASSERT_TRUE(b.library && b.ownHandle && b.findIn) << dlerror();
  const ModuleHandle handleA = a.ownHandle();
  const ModuleHandle handleB = b.ownHandle();
  // The handles must differ, or the cross-handle lookup below would prove nothing.
  EXPECT_NE(handleA, handleB);

  EXPECT_EQ(a.Find(handleA, "a@2x.png"), "alpha");
  EXPECT_EQ(b.Find(handleB, "B@2x.PNG"), "beta");
  EXPECT_EQ(a.Find(handleA, "B@2x.png"), "");
  EXPECT_EQ(b.Find(handleB, "A@2x.png"), "");
  // Library a's own lookup code is given b's handle and must still find nothing.
  EXPECT_EQ(a.Find(handleB, "B@2x.png"), "") << "a library reads no other library's table";
}

TEST(ModuleResources, LibraryWithoutATableFindsNothing)
{
  // The test binary's own handle is expected to yield no entry at all, not an empty one.
  EXPECT_EQ(FindModuleResource(GetPluginModuleHandle(), "PNG", "KNOB@2x.png"), nullptr);
}

TEST(ModuleResources, NamesCompareWithoutTheStoredQuotesInAnyCase)
{
  // The stored names are upper case and wrapped in double quotes; the queries are neither, and
  // still match.
  EXPECT_TRUE(ResourceNameMatches("\"KNOB@2X.PNG\"", "knob@2x.png"));
  EXPECT_TRUE(ResourceNameMatches("\"ROBOTO-REGULAR.TTF\"", "Roboto-Regular.ttf"));
  EXPECT_FALSE(ResourceNameMatches("\"KNOB@2X.PNG\"", "KNOB.png"));
  // A query that keeps the quotes does not match, and neither does a missing "@2x" part or a
  // cut-off prefix.
  EXPECT_FALSE(ResourceNameMatches("\"KNOB@2X.PNG\"", "\"KNOB@2X.PNG\""));
  EXPECT_FALSE(ResourceNameMatches("\"KNOB@2X.PNG\"", "KNOB@2X.PN"));
}
