// The bundle under a host's threads: an audio thread processing without pause while other threads
// restore, automate and restart as hosts do. Run alone with `ctest -L threads`, and under the
// sanitizers in their own trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/XvfbServer.h"
#include "tests/vst3/Vst3BundleFixture.h"
#include "tools/host/Vst3EditorHost.h"
#include "tools/host/Vst3RunLoop.h"

#include <X11/Xlib.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::Vst3ComponentHandler;
using vst3host::Vst3ParameterChanges;
using vst3host::Vst3PluginInstance;
using Bytes = std::vector<unsigned char>;
using Plain = std::map<ParamID, double>;

constexpr ParamID kRsLowBoost = 1, kRsHighBoost = 5, kRsOutput = 11;
constexpr std::chrono::seconds kPatience{10};

// The host's audio thread: one block after another until stopped, each with the changes queued
// for it. The host may park it between blocks to restart the processor.
class AudioThread
{
public:
  explicit AudioThread(Vst3PluginInstance& instance, int blockSize) : mInstance(instance), mBlockSize(blockSize) {}
  ~AudioThread() { Stop(); }

  void Start() { mThread = std::thread([this] { Run(); }); }
  void Stop()
  {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mStopping = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
      mThread.join();
  }

  // Out of process() once it returns, until Resume.
  void Park()
  {
    std::unique_lock<std::mutex> lock(mMutex);
    mParkRequested = true;
    mChanged.wait(lock, [&] { return mParked || mStopping; });
  }
  void Resume(int blockSize)
  {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mBlockSize = blockSize;
      mParkRequested = false;
    }
    mChanged.notify_all();
  }

  // Goes with the next block.
  void Queue(const std::vector<Vst3ParameterChanges::Setting>& settings)
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mQueued.insert(mQueued.end(), settings.begin(), settings.end());
  }

  bool WaitForBlocks(long count)
  {
    const long target = mBlocks.load() + count;
    return WaitUntil([&] { return mBlocks.load() >= target; }, kPatience);
  }

  std::thread::id Id() const { return mThread.get_id(); }
  int MaxBlockSeen() const { return mMaxBlockSeen.load(); }
  bool AllBlocksProcessed() const { return mAllOk.load(); }

private:
  void Run()
  {
    std::vector<Vst3ParameterChanges::Setting> settings;
    int blockSize = 0;
    while (true)
    {
      {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mParkRequested)
        {
          mParked = true;
          mChanged.notify_all();
          mChanged.wait(lock, [&] { return !mParkRequested || mStopping; });
          mParked = false;
        }
        if (mStopping)
          return;
        settings.swap(mQueued);
        mQueued.clear();
        blockSize = mBlockSize;
      }
      Vst3ParameterChanges changes(settings);
      settings.clear();
      vst3host::Vst3Channels<double> input(2, std::vector<double>(static_cast<size_t>(blockSize), 0.125));
      vst3host::Vst3Channels<double> output = input;
      if (mInstance.Process(input, output, blockSize, &changes) != kResultOk)
        mAllOk = false;
      mMaxBlockSeen = std::max(mMaxBlockSeen.load(), blockSize);
      ++mBlocks;
    }
  }

  Vst3PluginInstance& mInstance;
  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mStopping = false;
  bool mParkRequested = false;
  bool mParked = false;
  int mBlockSize;
  std::vector<Vst3ParameterChanges::Setting> mQueued;
  std::atomic<long> mBlocks{0};
  std::atomic<int> mMaxBlockSeen{0};
  std::atomic<bool> mAllOk{true};
};

// A host context that lends its run loop, served by a user-interface thread of the test's.
class RunLoopHost final : public vst3host::Vst3HostObject<IHostApplication, Linux::IRunLoop>
{
public:
  ~RunLoopHost() override { StopServing(); }

  tresult getName(String128 name) override
  {
    name[0] = 0;
    return kResultOk;
  }
  tresult createInstance(TUID, TUID, void** obj) override
  {
    if (obj)
      *obj = nullptr;
    return kResultFalse;
  }
  tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
  {
    return mLoop.registerEventHandler(handler, fd);
  }
  tresult unregisterEventHandler(Linux::IEventHandler* handler) override { return mLoop.unregisterEventHandler(handler); }
  tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
  {
    return mLoop.registerTimer(handler, milliseconds);
  }
  tresult unregisterTimer(Linux::ITimerHandler* handler) override { return mLoop.unregisterTimer(handler); }

  // Registration happens before and after, on the test's thread; only serving runs here.
  void StartServing()
  {
    mServing = true;
    mThread = std::thread([this] {
      while (mServing)
        mLoop.RunOnce(std::chrono::milliseconds(5));
    });
  }
  void StopServing()
  {
    mServing = false;
    if (mThread.joinable())
      mThread.join();
  }
  std::thread::id Id() const { return mThread.get_id(); }
  size_t TimerCount() const { return mLoop.TimerCount(); }

private:
  vst3host::Vst3RunLoop mLoop;
  std::thread mThread;
  std::atomic<bool> mServing{false};
};

class Vst3Threads : public Vst3Bundle
{
protected:
  static constexpr int kThreadBlock = 64;

  std::unique_ptr<Vst3PluginInstance> StartOn(FUnknown& context)
  {
    auto instance = std::make_unique<Vst3PluginInstance>(module.Factory(), classId, context, &handler);
    EXPECT_EQ(instance->SetArrangement(SpeakerArr::kStereo), kResultOk);
    EXPECT_EQ(instance->Setup(48000.0, kThreadBlock, kSample64), kResultOk);
    instance->Start();
    return instance;
  }

  // A fresh instance's state with some plain values replaced.
  Bytes StateWith(const Plain& plain)
  {
    Bytes state = MakeInstance()->SaveState();
    for (const auto& [id, value] : plain)
      std::memcpy(state.data() + 12 + 8 * id, &value, sizeof value);
    return state;
  }

  // The host's restart as hosts may answer it: on the calling thread, processing off, set up
  // again with a larger block, processing on. Refused, and counted, on the audio thread.
  void AnswerRestartsByRestarting(Vst3PluginInstance& instance, AudioThread& audio)
  {
    handler.onRestart = [&](int32) {
      if (std::this_thread::get_id() == audio.Id())
      {
        ++restartsOnTheAudioThread;
        return;
      }
      audio.Park();
      instance.processor->setProcessing(0);
      instance.component->setActive(0);
      block = std::min(block * 2, 4096);
      EXPECT_EQ(instance.Setup(48000.0, block, kSample64), kResultOk);
      instance.component->setActive(1);
      instance.processor->setProcessing(1);
      latenciesRead.push_back(instance.processor->getLatencySamples());
      audio.Resume(block);
    };
  }

  std::vector<Vst3ComponentHandler::Call> RestartCalls() const
  {
    std::vector<Vst3ComponentHandler::Call> restarts;
    for (const Vst3ComponentHandler::Call& call : handler.Calls())
    {
      if (call.kind == Vst3ComponentHandler::Kind::kRestart)
        restarts.push_back(call);
    }
    return restarts;
  }

  // Linked without oversampling, and unlinked with R/S values of their own and oversampling
  // on: each restore changes the latency and, into a linked instance, brings R/S values that a
  // stray link step would overwrite with the L/M ones.
  const Plain kLinked = {{kLmLowBoost, 2.0}, {kRsLowBoost, 2.0}, {kLmHighBoost, 3.0}, {kRsHighBoost, 3.0},
                         {kLink, kLinkOn},       {kOversampling, kOversamplingOff}};
  const Plain kUnlinked = {{kLmLowBoost, 4.0}, {kRsLowBoost, 7.0}, {kRsHighBoost, 9.0}, {kRsOutput, -3.0},
                           {kLink, kLinkOff},       {kOversampling, kOversamplingOn}};

  size_t EndEdits() const
  {
    const std::vector<Vst3ComponentHandler::Call> calls = handler.Calls();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [](const Vst3ComponentHandler::Call& call) {
      return call.kind == Vst3ComponentHandler::Kind::kEndEdit;
    }));
  }

  std::atomic<int> restartsOnTheAudioThread{0};
  int block = kThreadBlock;
  std::vector<uint32> latenciesRead;
};

TEST_F(Vst3Threads, RestoresWhileAudioRunsLoseNothingAndRestartsComeFromTheRestoringThread)
{
  for (const bool restartsProcessing : {false, true})
  {
    SCOPED_TRACE(restartsProcessing ? "host restarts the processor in restartComponent" : "host only notes restarts");
    handler.Clear();
    handler.onRestart = nullptr;
    latenciesRead.clear();
    block = kThreadBlock;
    const Bytes states[] = {StateWith(kLinked), StateWith(kUnlinked)};
    const uint32 latencies[] = {16, 80};

    auto instance = StartOn(host);
    AudioThread audio(*instance, kThreadBlock);
    if (restartsProcessing)
      AnswerRestartsByRestarting(*instance, audio);
    audio.Start();
    constexpr int kRestores = 24;
    for (int i = 0; i < kRestores; ++i)
    {
      const Bytes& state = states[i % 2];
      ASSERT_EQ(instance->RestoreState(state), kResultOk) << i;
      EXPECT_EQ(SavedValues(instance->SaveState()), SavedValues(state)) << "right after restore " << i;
      ASSERT_TRUE(audio.WaitForBlocks(3));
      EXPECT_EQ(SavedValues(instance->SaveState()), SavedValues(state)) << "blocks after restore " << i;
      EXPECT_EQ(instance->processor->getLatencySamples(), latencies[i % 2]) << i;
    }
    ASSERT_TRUE(audio.WaitForBlocks(3));
    audio.Stop();
    instance.reset();
    handler.onRestart = nullptr;

    // The first restore keeps the latency of the defaults; every later one changes it, once.
    const std::vector<Vst3ComponentHandler::Call> restarts = RestartCalls();
    ASSERT_EQ(restarts.size(), static_cast<size_t>(kRestores - 1));
    for (const Vst3ComponentHandler::Call& restart : restarts)
    {
      EXPECT_EQ(restart.flags, kLatencyChanged);
      EXPECT_EQ(restart.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(restartsOnTheAudioThread.load(), 0);
    EXPECT_TRUE(audio.AllBlocksProcessed());
    if (restartsProcessing)
    {
      ASSERT_EQ(latenciesRead.size(), restarts.size());
      for (size_t i = 0; i < latenciesRead.size(); ++i)
        EXPECT_EQ(latenciesRead[i], latencies[(i + 1) % 2]) << i;
      EXPECT_GT(audio.MaxBlockSeen(), kThreadBlock);
    }
  }
}

// Automation of the switches that set the latency, step by step: each new latency reaches the
// host once and in order, from the host's run loop where it lent one, else from the plug-in's
// own notifier, and never from the audio thread.
TEST_F(Vst3Threads, AutomatedLatencyChangesAreToldOnceInOrderAndNeverFromTheAudioThread)
{
  struct Step
  {
    std::vector<Vst3ParameterChanges::Setting> settings;
    uint32 latency;
  };
  const Step steps[] = {
    {{{kOversampling, kOversamplingOn}}, 80},
    {{{kOversampling, kOversamplingOff}}, 16},
    {{{kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, 0},
    // Linked, R/S follows L/M in.
    {{{kLmBypass, kChannelIn}}, 16},
    // Mid/side, unlinked, R/S in but following L/M out.
    {{{kMidSide, kMidSideOn}, {kLink, kLinkOff}, {kLmBypass, kChannelOut}, {kRsBypass, kChannelIn}}, 0},
    {{{kMidSide, kMidSideOff}, {kRsBypass, kChannelIn}}, 16},
    {{{kOversampling, kOversamplingOn}}, 80},
  };
  for (const bool lendsRunLoop : {false, true})
  {
    SCOPED_TRACE(lendsRunLoop ? "run loop lent" : "no run loop");
    handler.Clear();
    RunLoopHost runLoopHost;
    FUnknown& context = lendsRunLoop ? static_cast<FUnknown&>(static_cast<IHostApplication&>(runLoopHost))
                                     : static_cast<FUnknown&>(host);
    auto instance = StartOn(context);
    if (lendsRunLoop)
    {
      ASSERT_EQ(runLoopHost.TimerCount(), 1u);
      runLoopHost.StartServing();
    }
    // What the host reads in each restart, from whichever thread asks.
    std::mutex heardMutex;
    std::vector<uint32> heard;
    handler.onRestart = [&](int32) {
      const uint32 latency = instance->processor->getLatencySamples();
      std::lock_guard<std::mutex> lock(heardMutex);
      heard.push_back(latency);
    };
    AudioThread audio(*instance, kThreadBlock);
    audio.Start();
    for (size_t i = 0; i < std::size(steps); ++i)
    {
      audio.Queue(steps[i].settings);
      EXPECT_TRUE(WaitUntil([&] { return RestartCalls().size() > i; }, kPatience)) << "step " << i;
      EXPECT_EQ(instance->processor->getLatencySamples(), steps[i].latency) << "step " << i;
    }
    ASSERT_TRUE(audio.WaitForBlocks(3));
    audio.Stop();
    const std::thread::id uiThread = runLoopHost.Id();
    runLoopHost.StopServing();
    // Gone, so nothing calls the handler any more.
    instance.reset();
    handler.onRestart = nullptr;
    EXPECT_EQ(runLoopHost.TimerCount(), 0u);

    const std::vector<Vst3ComponentHandler::Call> restarts = RestartCalls();
    ASSERT_EQ(restarts.size(), std::size(steps));
    std::vector<uint32> heardSoFar;
    {
      std::lock_guard<std::mutex> lock(heardMutex);
      heardSoFar = heard;
    }
    ASSERT_EQ(heardSoFar.size(), std::size(steps));
    for (size_t i = 0; i < restarts.size(); ++i)
    {
      EXPECT_EQ(heardSoFar[i], steps[i].latency) << "step " << i;
      EXPECT_NE(restarts[i].thread, audio.Id()) << "step " << i;
      if (lendsRunLoop)
      {
        EXPECT_EQ(restarts[i].thread, uiThread) << "step " << i;
      }
    }
  }
}

// A host may answer the notifier's restart by waiting for its own thread, which is just then
// switching the instance off: that must not wait for the answer in turn.
TEST_F(Vst3Threads, SwitchingOffWhileTheHostsRestartAnswerWaitsForThatThreadGoesThrough)
{
  auto instance = StartOn(host);
  std::atomic<bool> entered{false};
  std::atomic<bool> switchedOff{false};
  std::atomic<bool> answeredInTime{false};
  handler.onRestart = [&](int32) {
    if (entered.exchange(true))
      return;
    answeredInTime = WaitUntil([&] { return switchedOff.load(); }, kPatience);
  };
  AudioThread audio(*instance, kThreadBlock);
  audio.Start();
  audio.Queue({{kOversampling, kOversamplingOn}});
  ASSERT_TRUE(WaitUntil([&] { return entered.load(); }, kPatience));
  audio.Stop();
  instance->processor->setProcessing(0);
  instance->component->setActive(0);
  switchedOff = true;
  // Gone only once the answer is over.
  instance.reset();
  handler.onRestart = nullptr;
  EXPECT_TRUE(answeredInTime);
}

// The editor on the host's run loop, used as a user would while the audio runs and the host
// restores now and then: every edit reaches the processor, the link step's copies follow, and
// the oversampling switch's latency reaches the host from the editor's own thread.
TEST_F(Vst3Threads, EditorEditsWhileAudioRunsReachTheProcessorAndTheirLatencyIsToldFromTheEditorsThread)
{
  if (!XvfbServer::Installed())
    GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.Display().c_str(), 1);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  auto instance = StartOn(host);
  auto editor = std::make_unique<vst3host::Vst3EditorHost>(*instance->controller);
  editor->Open();
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, editor->Window()->Id(), &root, &parent, &children, &count);
  ASSERT_EQ(count, 1u);
  const Window child = children[0];
  XFree(children);

  auto send = [&](int type, int x, int y, unsigned int state) {
    XEvent event{};
    event.type = type;
    if (type == MotionNotify)
      event.xmotion = {MotionNotify, 0, True, display, child, DefaultRootWindow(display), 0, CurrentTime,
                       x, y, x, y, state, NotifyNormal, True};
    else
      event.xbutton = {type, 0, True, display, child, DefaultRootWindow(display), 0, CurrentTime,
                       x, y, x, y, state, Button1, True};
    XSendEvent(display, child, False, type == MotionNotify ? PointerMotionMask
                                      : type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
  };
  auto gesture = [&](int x, int y, int dy) {
    const size_t ends = EndEdits();
    send(ButtonPress, x, y, 0);
    for (int step = 1; step <= 8 && dy != 0; ++step)
      send(MotionNotify, x, y + dy * step / 8, Button1Mask);
    send(ButtonRelease, x, y + dy, Button1Mask);
    XSync(display, False);
    return editor->RunLoop().RunUntil([&] { return EndEdits() > ends; }, kPatience);
  };
  // The "L/M Low Boost" knob's centre and height, and the oversampling switch's centre.
  constexpr int kKnobX = 291, kKnobY = 74, kKnobHeight = 94, kOverX = 512, kOverY = 302;

  AudioThread audio(*instance, kThreadBlock);
  audio.Start();
  const Bytes unlinked = StateWith(kUnlinked);
  int toggles = 0;
  for (int round = 0; round < 4; ++round)
  {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_TRUE(gesture(kKnobX, kKnobY, round % 2 == 0 ? -kKnobHeight : kKnobHeight / 2));
    const double lowBoost = SavedValues(instance->SaveState())[kLmLowBoost];
    ASSERT_TRUE(gesture(kOverX, kOverY, 0));
    ++toggles;
    ASSERT_TRUE(editor->RunLoop().RunUntil([&] { return RestartCalls().size() == static_cast<size_t>(toggles); },
                                           kPatience));
    ASSERT_TRUE(audio.WaitForBlocks(3));
    const std::vector<double> values = SavedValues(instance->SaveState());
    EXPECT_EQ(values[kLmLowBoost], lowBoost);
    EXPECT_EQ(values[kRsLowBoost], lowBoost);
    EXPECT_EQ(values[kOversampling], toggles % 2);
    EXPECT_EQ(instance->processor->getLatencySamples(), toggles % 2 ? 80u : 16u);
  }
  // A restore between edits keeps its own R/S values; the next edit goes on from it.
  const bool oversampled = toggles % 2 == 1;
  ASSERT_EQ(instance->RestoreState(unlinked), kResultOk);
  if (!oversampled)
    ++toggles;
  ASSERT_TRUE(gesture(kKnobX, kKnobY, -kKnobHeight / 4));
  ASSERT_TRUE(audio.WaitForBlocks(3));
  const std::vector<double> values = SavedValues(instance->SaveState());
  EXPECT_EQ(values[kRsLowBoost], 7.0);
  EXPECT_NE(values[kLmLowBoost], 4.0);
  audio.Stop();
  editor.reset();
  instance.reset();
  XCloseDisplay(display);

  const std::vector<Vst3ComponentHandler::Call> restarts = RestartCalls();
  EXPECT_EQ(restarts.size(), static_cast<size_t>(toggles));
  for (const Vst3ComponentHandler::Call& restart : restarts)
    EXPECT_EQ(restart.thread, std::this_thread::get_id());
}

} // namespace
