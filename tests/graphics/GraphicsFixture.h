#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/IGraphics.h"
#include "platform/os/ModuleHandle.h"
#include "tests/graphics/TestPlugin.h"

// A graphics object of the editor's size that finds the images and the font
// in this program's own resource table.
class GraphicsFixture : public ::testing::Test
{
protected:
  GraphicsFixture() { graphics->SetModuleHandle(iplug::GetPluginModuleHandle()); }

  TestPlugin plugin;
  std::unique_ptr<iplug::IGraphics> graphics = std::make_unique<iplug::IGraphics>(plugin, 1024, 638, 60, 1.0f);
};
