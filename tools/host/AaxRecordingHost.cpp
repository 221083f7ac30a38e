/*
 * Implements the host side of plugin registration as a recorder. Three constant function tables
 * give the bundle plain functions that cast each opaque handle back to the host, descriptor or
 * component record it points to. Each call goes through Answer, which logs it as a text line and
 * returns the refusal mapped to that exact line or success, and state is stored only on success.
 * Descriptors are owned by the host and components by the descriptor that made them. Assert and
 * trace callbacks from the services table are logged and kept in their own lists.
 */
#include "tools/host/AaxRecordingHost.h"

#include <cstdio>

namespace aaxhost {

namespace {

// The collection's context is the host itself, set in the constructor below. Assert and trace
// contexts are cast the same way.
AaxRecordingHost& HostOf(TavrelAaxHandle collection) { return *static_cast<AaxRecordingHost*>(collection); }

// Handles are the records themselves; each record knows its host.
RecordedDescriptor& DescriptorOf(TavrelAaxHandle handle) { return *static_cast<RecordedDescriptor*>(handle); }
RecordedComponent& ComponentOf(TavrelAaxHandle handle) { return *static_cast<RecordedComponent*>(handle); }

// A null string becomes "(null)" in both the log and the stored values, so no std::string is ever
// built from a null pointer.
std::string Text(const char* text) { return text ? text : "(null)"; }

TavrelAaxHandle NewDescriptor(TavrelAaxHandle collection)
{
  AaxRecordingHost& host = HostOf(collection);
  host.calls.push_back("NewDescriptor");
  // Logged even when no descriptor is made. NewDescriptor does not go through Answer, so refusals
  // cannot target it; only makesDescriptors can.
  if (!host.makesDescriptors)
    return nullptr;
  // unique_ptr keeps each record at a fixed address as the vector grows, and the raw handles given
  // to the bundle depend on that.
  host.descriptors.push_back(std::make_unique<RecordedDescriptor>());
  host.descriptors.back()->host = &host;
  return host.descriptors.back().get();
}

AAX_Result AddPackageName(TavrelAaxHandle collection, const char* name)
{
  AaxRecordingHost& host = HostOf(collection);
  const AAX_Result result = host.Answer(host.calls, "AddPackageName " + Text(name));
  if (result == AAX_SUCCESS)
    host.packageNames.push_back(Text(name));
  return result;
}

AAX_Result AddEffect(TavrelAaxHandle collection, const char* effectId, TavrelAaxHandle descriptor)
{
  AaxRecordingHost& host = HostOf(collection);
  const AAX_Result result = host.Answer(host.calls, "AddEffect " + Text(effectId));
  if (result == AAX_SUCCESS)
    host.effects.emplace_back(Text(effectId), descriptor ? &DescriptorOf(descriptor) : nullptr);
  return result;
}

AAX_Result SetManufacturerName(TavrelAaxHandle collection, const char* name)
{
  AaxRecordingHost& host = HostOf(collection);
  const AAX_Result result = host.Answer(host.calls, "SetManufacturerName " + Text(name));
  if (result == AAX_SUCCESS)
    host.manufacturerName = Text(name);
  return result;
}

AAX_Result SetPackageVersion(TavrelAaxHandle collection, uint32_t version)
{
  AaxRecordingHost& host = HostOf(collection);
  // Versions are logged in hex, for example 0x10203 for 66051, and a refusal key must use that
  // same text.
  const AAX_Result result = host.Answer(host.calls, "SetPackageVersion " + Hex(version));
  if (result == AAX_SUCCESS)
    host.packageVersion = version;
  return result;
}

// Descriptor calls log into the host's calls list, while component calls log into each component's
// own list. Refusals come from the one host map for both.
AAX_Result AnswerDescriptor(RecordedDescriptor& record, const std::string& call)
{
  return record.host->Answer(record.host->calls, call);
}

AAX_Result AddName(TavrelAaxHandle descriptor, const char* name)
{
  RecordedDescriptor& record = DescriptorOf(descriptor);
  const AAX_Result result = AnswerDescriptor(record, "AddName " + Text(name));
  if (result == AAX_SUCCESS)
    record.names.push_back(Text(name));
  return result;
}

AAX_Result AddCategory(TavrelAaxHandle descriptor, uint32_t category)
{
  RecordedDescriptor& record = DescriptorOf(descriptor);
  const AAX_Result result = AnswerDescriptor(record, "AddCategory " + std::to_string(category));
  if (result == AAX_SUCCESS)
    record.categories.push_back(category);
  return result;
}

TavrelAaxHandle NewComponentDescriptor(TavrelAaxHandle descriptor)
{
  RecordedDescriptor& record = DescriptorOf(descriptor);
  // A refused NewComponentDescriptor returns null and makes no record.
  if (AnswerDescriptor(record, "NewComponentDescriptor") != AAX_SUCCESS)
    return nullptr;
  record.madeComponents.push_back(std::make_unique<RecordedComponent>());
  record.madeComponents.back()->host = record.host;
  // The component is owned by madeComponents. Only AddComponent puts it into components, so a
  // component that is made but never added stays out of that list.
  return record.madeComponents.back().get();
}

AAX_Result AddComponent(TavrelAaxHandle descriptor, TavrelAaxHandle component)
{
  RecordedDescriptor& record = DescriptorOf(descriptor);
  const AAX_Result result = AnswerDescriptor(record, "AddComponent");
  // A null component is logged and answered but never added, even on success.
  if (result == AAX_SUCCESS && component)
    record.components.push_back(&ComponentOf(component));
  return result;
}

AAX_Result AddCreationCallback(TavrelAaxHandle descriptor, int32_t creationId, TavrelAaxCreateFunction create,
                               const void* procedure)
{
  RecordedDescriptor& record = DescriptorOf(descriptor);
  const AAX_Result result =
    AnswerDescriptor(record, "AddCreationCallback " + std::to_string(creationId));
  // Duplicates of one ID are all kept, and CreationCallback below returns the first one added.
  if (result == AAX_SUCCESS)
    record.creationCallbacks.push_back({creationId, create, procedure});
  return result;
}

AAX_Result AnswerComponent(TavrelAaxHandle component, const std::string& call)
{
  RecordedComponent& record = ComponentOf(component);
  return record.host->Answer(record.calls, call);
}

AAX_Result AddAudioInput(TavrelAaxHandle component, uint32_t stemFormat)
{
  const AAX_Result result = AnswerComponent(component, "AddAudioInput " + Hex(stemFormat));
  if (result == AAX_SUCCESS)
    ComponentOf(component).audioInputs.push_back(stemFormat);
  return result;
}

AAX_Result AddAudioOutput(TavrelAaxHandle component, uint32_t stemFormat)
{
  const AAX_Result result = AnswerComponent(component, "AddAudioOutput " + Hex(stemFormat));
  if (result == AAX_SUCCESS)
    ComponentOf(component).audioOutputs.push_back(stemFormat);
  return result;
}

AAX_Result AddAuxOutputStem(TavrelAaxHandle component, const char* name, uint32_t stemFormat)
{
  const AAX_Result result = AnswerComponent(component, "AddAuxOutputStem " + Text(name) + " " + Hex(stemFormat));
  if (result == AAX_SUCCESS)
    ComponentOf(component).auxOutputStems.emplace_back(Text(name), stemFormat);
  return result;
}

AAX_Result AddMidiNode(TavrelAaxHandle component, int32_t kind, const char* name, uint32_t channelMask)
{
  const AAX_Result result = AnswerComponent(component, "AddMidiNode " + std::to_string(kind) + " " + Text(name));
  if (result == AAX_SUCCESS)
    ComponentOf(component).midiNodes.push_back({kind, Text(name), channelMask});
  return result;
}

AAX_Result AddTransportNode(TavrelAaxHandle component, const char* name)
{
  const AAX_Result result = AnswerComponent(component, "AddTransportNode " + Text(name));
  if (result == AAX_SUCCESS)
    ComponentOf(component).transportNodes.push_back(Text(name));
  return result;
}

AAX_Result AddProperty(TavrelAaxHandle component, int32_t property, uint32_t value)
{
  // Both the property and the value appear in the text, for example "AddProperty 3 0x41", so a
  // refusal can target one value. A repeated property overwrites its earlier value.
  const AAX_Result result = AnswerComponent(component, "AddProperty " + std::to_string(property) + " " + Hex(value));
  if (result == AAX_SUCCESS)
    ComponentOf(component).properties[property] = value;
  return result;
}

AAX_Result SetProcessFunction(TavrelAaxHandle component, TavrelAaxProcessFunction process)
{
  const AAX_Result result = AnswerComponent(component, "SetProcessFunction");
  if (result == AAX_SUCCESS)
    ComponentOf(component).process = process;
  return result;
}

void HandleAssertFailure(void* context, const char* file, int32_t line, const char* text, int32_t flags)
{
  AaxRecordingHost& host = HostOf(context);
  // Assert failures and traces bypass Answer, so they cannot be refused.
  host.calls.push_back("HandleAssertFailure " + Text(text));
  host.assertFailures.push_back({Text(file), line, Text(text), flags});
}

void Trace(void* context, int32_t, const char* text)
{
  AaxRecordingHost& host = HostOf(context);
  host.calls.push_back("Trace " + Text(text));
  host.traces.push_back(Text(text));
}

// The order must follow the structs' field order, because these use positional aggregate
// initialisation.
constexpr TavrelAaxCollectionFunctions kCollectionFunctions = {
  NewDescriptor, AddPackageName, AddEffect, SetManufacturerName, SetPackageVersion,
};
constexpr TavrelAaxEffectDescriptorFunctions kDescriptorFunctions = {
  AddName, AddCategory, NewComponentDescriptor, AddComponent, AddCreationCallback,
};
constexpr TavrelAaxComponentDescriptorFunctions kComponentFunctions = {
  AddAudioInput, AddAudioOutput, AddAuxOutputStem, AddMidiNode, AddTransportNode, AddProperty, SetProcessFunction,
};

} // namespace

// Searches the callbacks in the order they were added. It returns null for an ID that was never
// registered, which the effect and editor constructors turn into exceptions.
const RecordedCreationCallback* RecordedDescriptor::CreationCallback(int32_t creationId) const
{
  for (const RecordedCreationCallback& callback : creationCallbacks)
  {
    if (callback.creationId == creationId)
      return &callback;
  }
  return nullptr;
}

// Both tables carry this as their context, so the host has to keep its address for as long as the
// bundle uses them.
AaxRecordingHost::AaxRecordingHost()
  : mCollection{TAVREL_AAX_API_VERSION, this, &kCollectionFunctions, &kDescriptorFunctions, &kComponentFunctions}
  , mServices{TAVREL_AAX_API_VERSION, this, HandleAssertFailure, Trace}
{
}

AAX_Result AaxRecordingHost::Answer(std::vector<std::string>& log, const std::string& call)
{
  // The call is logged before the lookup, so refused calls appear in the log as well. Matching is
  // by exact text.
  log.push_back(call);
  const auto refusal = refusals.find(call);
  return refusal == refusals.end() ? AAX_SUCCESS : refusal->second;
}

std::string Hex(uint32_t value)
{
  // The largest value, 0xFFFFFFFF, needs 11 characters including the terminator, which fits in 16.
  // Digits are uppercase with no padding.
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", value);
  return text;
}

} // namespace aaxhost
