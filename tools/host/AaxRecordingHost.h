#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/aax/AaxPluginApi.h"

namespace aaxhost {

struct RecordedMidiNode
{
  int32_t kind;
  std::string name;
  uint32_t channelMask;
};

class AaxRecordingHost;

struct RecordedComponent
{
  AaxRecordingHost* host = nullptr;
  std::vector<std::string> calls;
  std::vector<uint32_t> audioInputs;
  std::vector<uint32_t> audioOutputs;
  std::vector<std::pair<std::string, uint32_t>> auxOutputStems;
  std::vector<RecordedMidiNode> midiNodes;
  std::vector<std::string> transportNodes;
  std::map<int32_t, uint32_t> properties;
  TavrelAaxProcessFunction process = nullptr;
};

struct RecordedCreationCallback
{
  int32_t creationId;
  TavrelAaxCreateFunction create;
  const void* procedure;

  void* Create() const { return create(procedure); }
};

struct RecordedDescriptor
{
  AaxRecordingHost* host = nullptr;
  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  std::vector<std::unique_ptr<RecordedComponent>> madeComponents;
  std::vector<const RecordedComponent*> components;
  std::vector<RecordedCreationCallback> creationCallbacks;

  // Null when no callback of that ID was registered.
  const RecordedCreationCallback* CreationCallback(int32_t creationId) const;
};

struct RecordedAssertFailure
{
  std::string file;
  int32_t line;
  std::string text;
  int32_t flags;
};

// An AAX host's side of registration that records every call the plug-in
// makes: the collection, descriptor and component tables, and the host
// services. Any call can be refused: a call whose text is a key of
// `refusals` returns that result.
class AaxRecordingHost
{
public:
  AaxRecordingHost();
  AaxRecordingHost(const AaxRecordingHost&) = delete;
  AaxRecordingHost& operator=(const AaxRecordingHost&) = delete;

  const TavrelAaxHostCollection& Collection() const { return mCollection; }
  const TavrelAaxHostServices& Services() const { return mServices; }

  // Settings of the host's answers.
  std::map<std::string, AAX_Result> refusals;
  bool makesDescriptors = true;

  // The collection's and descriptors' calls in order, e.g. "AddName Tavrel",
  // with the host services' calls among them ("HandleAssertFailure <text>",
  // "Trace <text>"). A component's own calls go to its record.
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<RecordedDescriptor>> descriptors;
  std::vector<std::pair<std::string, const RecordedDescriptor*>> effects;
  std::vector<std::string> packageNames;
  std::optional<std::string> manufacturerName;
  std::optional<uint32_t> packageVersion;
  std::vector<RecordedAssertFailure> assertFailures;
  std::vector<std::string> traces;

  // Records a call and gives the host's answer to it.
  AAX_Result Answer(std::vector<std::string>& log, const std::string& call);

private:
  TavrelAaxHostCollection mCollection;
  TavrelAaxHostServices mServices;
};

std::string Hex(uint32_t value);

} // namespace aaxhost
