/*
 * Tests the AAX editor built in this process against the recording host. The fixture describes the
 * effect into the host's collection, initialises one effect at 48 kHz and attaches an editor to
 * it. Tests reach the editor's IGraphics through its GUI handle and drive it with mouse events,
 * chunk restores, host updates and raw function-table calls. The last test instead loads the
 * bundle and registers for a first-version host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/aax/AAX_CEffectGUI_IPLUG.h"
#include "platform/aax/AaxHostCollection.h"
#include "platform/aax/IPlugAAX.h"
#include "platform/graphics/IGraphics.h"
#include "plugin/AaxEffectDescription.h"
#include "tools/host/AaxBundle.h"
#include "tools/host/AaxEditor.h"

using namespace iplug;
using Sizes = std::vector<std::pair<int32_t, int32_t>>;

namespace {

const uint32_t kChunkId = AaxFourCharCode("Tvr1");

// The AAX class described and created in this process, so that a test can
// reach the editor's controls; the host's side is the harness's, as with the
// bundle.
class AaxEditorFixture : public ::testing::Test
{
protected:
  // The order is required: Descriptor() reads host.descriptors.front(), which DescribeAaxEffect
  // fills, and the editor takes the already created effect.
  AaxEditorFixture()
  {
    AaxHostCollection collection(host.Collection());
    EXPECT_EQ(DescribeAaxEffect(&collection, kTavrelAaxEffect), AAX_SUCCESS);
    effect = std::make_unique<aaxhost::AaxEffect>(Descriptor(), 1);
    EXPECT_EQ(effect->Initialize(48000.0), AAX_SUCCESS);
    editor = std::make_unique<aaxhost::AaxEditor>(Descriptor(), *effect);
  }

  const aaxhost::RecordedDescriptor& Descriptor() const { return *host.descriptors.front(); }

  IGraphics* Graphics() const
  {
    // Yields null while the editor is closed or its GUI has no plug, which tests check after Close
    // or a refused container.
    auto* gui = dynamic_cast<AAX_CEffectGUI_IPLUG*>(AAX_IEffectGUI::FromHostHandle(editor->Handle()));
    return gui && gui->GetPlug() ? gui->GetPlug()->GetUI() : nullptr;
  }

  void Drag(float x, float y, float dx, float dy)
  {
    Graphics()->OnMouseDown(x, y, {});
    Graphics()->OnMouseDrag(x + dx, y + dy, dx, dy, {});
    Graphics()->OnMouseUp(x + dx, y + dy, {});
  }

  // Members are destroyed in reverse order, so the editor goes before the effect it refers to, and
  // the host outlives both.
  aaxhost::AaxRecordingHost host;
  std::unique_ptr<aaxhost::AaxEffect> effect;
  std::unique_ptr<aaxhost::AaxEditor> editor;
};

} // namespace

TEST_F(AaxEditorFixture, OpensInTheContainerAndTellsItItsSize)
{
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  ASSERT_NE(Graphics(), nullptr);
  EXPECT_EQ(Graphics()->NControls(), 26);
  // A single request, at the default 1024 × 638 and scale 1.
  EXPECT_EQ(editor->SizeRequests(), (Sizes{{1024, 638}}));
  EXPECT_EQ(editor->ViewSize(), std::make_pair(1024, 638));
  int32_t fd = 0;
  EXPECT_EQ(editor->Functions().getEventDescriptor(editor->Handle(), &fd), AAX_SUCCESS);
  EXPECT_EQ(fd, -1) << "no window, nothing to watch";
  EXPECT_EQ(editor->Close(), AAX_SUCCESS);
  EXPECT_EQ(Graphics(), nullptr);
}

TEST_F(AaxEditorFixture, TheHandlesScaleReachesTheContainerAndTheNextOpening)
{
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  // Drags the corner handle from (1014, 628) by (512, 319), half of 1024 × 638, giving scale 1.5
  // and 1536 × 957 pixels.
  Drag(1014, 628, 512, 319);
  EXPECT_EQ(editor->SizeRequests().back(), std::make_pair(1536, 957));
  editor->Close();
  // After closing, ViewSize reports the remembered size that the next opening uses.
  EXPECT_EQ(editor->ViewSize(), std::make_pair(1536, 957)) << "the size it opens at next";
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  EXPECT_EQ(editor->SizeRequests().back(), std::make_pair(1536, 957));
  EXPECT_EQ(Graphics()->GetDrawScale(), 1.5f);
}

TEST_F(AaxEditorFixture, EditsReachTheHostThroughTheEffectsController)
{
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  // A quarter of the L/M Low Boost knob's travel: 94 points at gearing 4.
  Drag(291, 74, 0, -94);
  // A click at (512, 302) hits the control of parameter "23", which the expectations show going to
  // 1.0.
  Graphics()->OnMouseDown(512, 302, {});
  Graphics()->OnMouseUp(512, 302, {});
  const aaxhost::ControllerRecord& record = effect->Controller();
  // Each gesture is bracketed by begin and end, and each value is sent once.
  EXPECT_EQ(record.edits, (std::vector<std::string>{"begin 1", "end 1", "begin 23", "end 23"}));
  ASSERT_EQ(record.parameterValues.size(), 2u);
  EXPECT_EQ(record.parameterValues[0], std::make_pair(std::string("1"), 0.25));
  EXPECT_EQ(record.parameterValues[1], std::make_pair(std::string("23"), 1.0));
  EXPECT_EQ(effect->Normalized("1"), 0.25);
  EXPECT_EQ(effect->Normalized("23"), 1.0);
}

TEST_F(AaxEditorFixture, HostUpdatesAndChunksMoveTheOpenEditorWithoutTheBubble)
{
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  std::vector<unsigned char> chunk = effect->GetChunk(kChunkId);
  ASSERT_EQ(effect->Update("5", 0.8), AAX_SUCCESS);
  editor->RunLoopOnce(0);
  EXPECT_EQ(Graphics()->GetControl(5)->GetValue(), 0.8);

  // The chunk of before, at scale 2.
  const float two = 2.0f;
  // The scale is the float at byte 8, after the width and height.
  std::memcpy(chunk.data() + 8, &two, sizeof(two));
  ASSERT_EQ(effect->SetChunk(kChunkId, chunk), AAX_SUCCESS);
  // An initialised effect may be rendering: the restore takes effect with the next render call.
  std::vector<std::vector<float>> in(2, std::vector<float>(64)), out = in;
  ASSERT_EQ(effect->Render(in, out), AAX_SUCCESS);
  editor->RunLoopOnce(0);
  // The chunk was taken before the update, so control 5 returns to its earlier value. Without the
  // render call above, it would still show 0.8.
  EXPECT_EQ(Graphics()->GetControl(5)->GetValue(), 0.0);
  // 1024 × 638 at scale 2 gives 2048 × 1276.
  EXPECT_EQ(editor->SizeRequests().back(), std::make_pair(2048, 1276));
  EXPECT_FALSE(Graphics()->GetBubbleControl()->IsShown());
}

// A chunk's editor size reaches the container only when the editor can have it.
TEST_F(AaxEditorFixture, OnlyAChunksSizeTheEditorCanHaveReachesTheContainer)
{
  struct Case
  {
    int32_t width, height;
    float scale;
    std::pair<int32_t, int32_t> pixels;
  };
  // Only the first case is usable: 1024 × 638 at 1.5 gives 1536 × 957. Oversized, INT32_MAX,
  // negative, NaN and 1e30 cases all fall back to the default 1024 × 638.
  const Case cases[] = {{1024, 638, 1.5f, {1536, 957}},          {100000, 100000, 1.0f, {1024, 638}},
                        {2147483647, 2147483647, 1.0f, {1024, 638}}, {-5000, -3000, 1.0f, {1024, 638}},
                        {1024, 638, std::nanf(""), {1024, 638}},    {1024, 638, 1e30f, {1024, 638}}};
  const std::vector<unsigned char> fresh = effect->GetChunk(kChunkId);
  ASSERT_GE(fresh.size(), 12u);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.width);
    std::vector<unsigned char> chunk = fresh;
    std::memcpy(chunk.data(), &c.width, 4);
    std::memcpy(chunk.data() + 4, &c.height, 4);
    std::memcpy(chunk.data() + 8, &c.scale, 4);
    ASSERT_EQ(effect->SetChunk(kChunkId, chunk), AAX_SUCCESS);
    // The restore happens with the editor closed, yet it already sets the size that the next
    // opening requests.
    EXPECT_EQ(editor->ViewSize(), c.pixels);
    ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
    EXPECT_EQ(editor->SizeRequests().back(), c.pixels);
    editor->Close();
    // Restores the fresh chunk so that the next case starts from the default size.
    ASSERT_EQ(effect->SetChunk(kChunkId, fresh), AAX_SUCCESS);
  }
}

TEST_F(AaxEditorFixture, RefusesWhatItCannotShow)
{
  const TavrelAaxEffectGuiFunctions& functions = editor->Functions();
  TavrelAaxEffectGui* gui = editor->Handle();
  // Both a null parameters object and one whose function table is not this module's are refused.
  EXPECT_EQ(functions.initialize(gui, nullptr), AAX_ERROR_NULL_OBJECT);
  const TavrelAaxEffectParametersFunctions otherTable{};
  TavrelAaxEffectParameters foreign{&otherTable};
  EXPECT_EQ(functions.initialize(gui, &foreign), AAX_ERROR_NULL_OBJECT) << "not an effect of this module";

  struct Case
  {
    uint32_t apiVersion;
    int32_t type;
    uint64_t nativeView;
    AAX_Result result;
  };
  // No X server answers at this display, so an X11 parent cannot be used.
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  setenv("DISPLAY", ":65000", 1);
  // API version 1 and one above the current version are incompatible. An unknown type 7, an X11
  // container with view 0, and an X11 container with a nonzero view on the unreachable display
  // each return NULL_OBJECT.
  const Case cases[] = {
    {TAVREL_AAX_API_VERSION_1, AAX_eViewContainer_Type_NULL, 0, AAX_ERROR_INCOMPATIBLE_VERSION},
    {TAVREL_AAX_API_VERSION + 1, AAX_eViewContainer_Type_NULL, 0, AAX_ERROR_INCOMPATIBLE_VERSION},
    {TAVREL_AAX_API_VERSION, 7, 0, AAX_ERROR_NULL_OBJECT},
    {TAVREL_AAX_API_VERSION, AAX_eViewContainer_Type_X11Window, 0, AAX_ERROR_NULL_OBJECT},
    {TAVREL_AAX_API_VERSION, AAX_eViewContainer_Type_X11Window, 0x400001, AAX_ERROR_NULL_OBJECT},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.type);
    const TavrelAaxViewContainer container{c.apiVersion, nullptr, c.type, c.nativeView, nullptr};
    EXPECT_EQ(functions.setViewContainer(gui, &container), c.result);
    // No refused container leaves a graphics behind.
    EXPECT_EQ(Graphics(), nullptr);
  }
  // Restores DISPLAY, or unsets it if it was absent, so later tests see the environment they
  // started with.
  if (display)
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  else
    unsetenv("DISPLAY");

  // A GUI created straight from the descriptor's callback and never tied to an effect; no
  // AaxEditor owns it, so the test releases it itself.
  auto* fresh = static_cast<TavrelAaxEffectGui*>(Descriptor().CreationCallback(AAX_eProcPtrID_Create_EffectGUI)->Create());
  const TavrelAaxViewContainer none{TAVREL_AAX_API_VERSION, nullptr, AAX_eViewContainer_Type_NULL, 0, nullptr};
  EXPECT_EQ(functions.setViewContainer(fresh, &none), AAX_ERROR_NULL_OBJECT) << "tied to no effect";
  int32_t width = 0, height = 0;
  EXPECT_EQ(functions.getViewSize(fresh, &width, &height), AAX_ERROR_NULL_OBJECT);
  functions.release(fresh);
}

TEST_F(AaxEditorFixture, TheEditorKeepsItsEffectUntilItIsReleased)
{
  ASSERT_EQ(editor->Open(0), AAX_SUCCESS);
  const int32_t live = CACFUnknown::LiveObjectCount();
  effect->Functions().addRef(effect->Handle());
  // The count returned after addRef and release is 2: the host's reference and the editor's.
  const uint32_t afterHost = effect->Functions().release(effect->Handle());
  EXPECT_EQ(afterHost, 2u) << "the host's reference and the editor's";
  editor.reset();
  // Resetting the editor removes one object and its reference to the effect. The effect lives on
  // through the reference still held by `effect`.
  EXPECT_EQ(CACFUnknown::LiveObjectCount(), live - 1) << "the editor object went, the effect stays";
  effect.reset();
  EXPECT_EQ(CACFUnknown::LiveObjectCount(), live - 2);
}

TEST(AaxEditorBundle, OpensThroughTheBundleForAHostOfTheFirstVersionToo)
{
  const aaxhost::AaxBundle bundle(TAVREL_AAX_BUNDLE_PATH);
  aaxhost::AaxRecordingHost host;
  ASSERT_EQ(bundle.Startup(&host.Services()), AAX_SUCCESS);
  TavrelAaxHostCollection firstVersion = host.Collection();
  // Registers with a copy of the host collection that claims API version 1.
  firstVersion.apiVersion = TAVREL_AAX_API_VERSION_1;
  ASSERT_EQ(bundle.RegisterPlugin(&firstVersion), AAX_SUCCESS);
  {
    aaxhost::AaxEffect effect(*host.descriptors.front(), 1);
    ASSERT_EQ(effect.Initialize(48000.0), AAX_SUCCESS);
    aaxhost::AaxEditor editor(*host.descriptors.front(), effect);
    // The editor's function table still reports the current API version to a first-version host.
    EXPECT_EQ(editor.Functions().apiVersion, TAVREL_AAX_API_VERSION);
    ASSERT_EQ(editor.Open(0), AAX_SUCCESS);
    EXPECT_EQ(editor.SizeRequests(), (Sizes{{1024, 638}}));
    editor.RunLoopOnce(0);
    EXPECT_EQ(editor.Close(), AAX_SUCCESS);
  }
  EXPECT_EQ(bundle.CanUnloadNow(), AAX_SUCCESS);
  bundle.Shutdown();
}
