#ifndef TAVREL_AAX_PLUGIN_API_H
#define TAVREL_AAX_PLUGIN_API_H

/*
 * The binary interface between an AAX host and Tavrel.aaxplugin: plain C, so a
 * host in any language can drive the plug-in through its seven exports.
 *
 * Every structure either side hands over begins with `apiVersion`: the version
 * of this interface its maker was built against. ACFGetSDKVersion reports the
 * version the plug-in speaks, TAVREL_AAX_API_VERSION. Versions only ever append:
 * a later version adds members at the end of a structure and functions at the
 * end of a function table, and never changes what is there. So the plug-in
 * takes a host's structure of any version from TAVREL_AAX_API_VERSION_1 up to
 * its own, and a host reads a function table of the plug-in's only as far as
 * the table's own apiVersion says (the entries each version adds are marked
 * below). Anything else is refused with AAX_ERROR_INCOMPATIBLE_VERSION.
 *
 * Version 1: registration, effects, parameters, chunks, latency; an editor
 * object that can only be created and released.
 * Version 2: the editor object shows the effect's editor inside a view
 * container of the host's (an X11 window), reports and asks for its size, and
 * runs on the host's user-interface run loop.
 *
 * Every call returns an AAX result: AAX_SUCCESS (0) or one of
 * the negative codes below. Texts are zero-terminated UTF-8. The plug-in keeps
 * no pointer to a host structure past the call that received it: it copies the
 * host services (kept until ACFShutdown) and an effect's controller (kept for
 * the effect's life), whose contexts must live that long.
 *
 * A host's session:
 *   1. ACFStartup(&services): assertion reports and traces go to the host.
 *   2. ACFRegisterPlugin(&collection): the plug-in describes its effect by
 *      calling the host's collection, descriptor and component functions.
 *   3. For each instance: call a registered creation callback
 *      (`create(procedure)`), ID 0 giving a TavrelAaxEffectParameters and ID 1
 *      an editor object; initialise the effect with a controller, render
 *      through the process function of the component whose stem formats are
 *      in use, update parameters, get and set chunks; `release` when done.
 *      Parameters go by identifier: the plug-in's own as "1" to "N" (index
 *      plus one), then "Master Bypass", on while its value is above 0.5.
 *   4. ACFShutdown(); ACFCanUnloadNow() reports whether objects remain.
 *
 * An editor (version 2), all on the host's user-interface thread:
 *   1. Create the editor object (creation ID 1) and `initialize` it with the
 *      effect it shows; the editor holds a reference to the effect until it
 *      is released.
 *   2. `setViewContainer` with the host's container: the editor opens as a
 *      child of the container's X11 window and tells the container its size
 *      in pixels through `setViewSize`, now and whenever the user rescales it
 *      with the corner handle. `getViewSize` gives the same size on request.
 *   3. Watch the descriptor of `getEventDescriptor` and call `processEvents`
 *      when it is readable; call `timerWakeup` regularly (at least 60 times a
 *      second for smooth drawing): it applies what other threads asked for
 *      (a restored size, values that changed) and draws when anything did.
 *   4. The controls' edits reach the host through the effect's controller:
 *      beginParameterEdit, setParameterNormalized for each value, and
 *      endParameterEdit, under the parameter's identifier.
 *   5. `setViewContainer(null)` closes the view; the editor remembers its size
 *      and scale for the next opening. `release` closes it too.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TAVREL_AAX_API_VERSION_1 1u
#define TAVREL_AAX_API_VERSION_2 2u
#define TAVREL_AAX_API_VERSION TAVREL_AAX_API_VERSION_2

/* Whether the plug-in takes a host structure of this version. */
#define TAVREL_AAX_TAKES_API_VERSION(version)                                                              \
  ((version) >= TAVREL_AAX_API_VERSION_1 && (version) <= TAVREL_AAX_API_VERSION)

typedef int32_t AAX_Result;

enum
{
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  /* The host's chunk buffer cannot hold the chunk. */
  AAX_ERROR_CHUNK_BUFFER_TOO_SMALL = -20008,
  /* A structure's apiVersion is not one the plug-in takes. */
  AAX_ERROR_INCOMPATIBLE_VERSION = -20030,
  /* Something other than an AAX result error failed inside the plug-in. */
  AAX_ERROR_UNKNOWN_EXCEPTION = -20031
};

/* A four-character code, first character in the most significant byte. */
#define TAVREL_AAX_FOUR_CHAR_CODE(a, b, c, d)                                                              \
  ((uint32_t)(((uint32_t)(unsigned char)(a) << 24) | ((uint32_t)(unsigned char)(b) << 16) |              \
              ((uint32_t)(unsigned char)(c) << 8) | (uint32_t)(unsigned char)(d)))

/* Stem formats: a running number in the upper half, the channel count in the lower. */
enum
{
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_3Channel = 0x00020003,
  AAX_eStemFormat_4Channel = 0x00030004,
  AAX_eStemFormat_5Channel = 0x00040005,
  AAX_eStemFormat_6Channel = 0x00050006,
  AAX_eStemFormat_7Channel = 0x00060007,
  AAX_eStemFormat_8Channel = 0x00070008,
  AAX_eStemFormat_9Channel = 0x00080009,
  AAX_eStemFormat_10Channel = 0x0009000A,
  AAX_eStemFormat_16Channel = 0x000A0010
};
#define AAX_eStemFormat_None 0xFF9C0000u
#define TAVREL_AAX_STEM_CHANNEL_COUNT(format) ((int32_t)((uint32_t)(format) & 0xFFFFu))

enum
{
  AAX_ePlugInCategory_EQ = 1
};

/* Creation IDs of the two creation callbacks. */
enum
{
  AAX_eProcPtrID_Create_EffectParameters = 0,
  AAX_eProcPtrID_Create_EffectGUI = 1
};

/* Component properties. */
enum
{
  AAX_eProperty_ManufacturerID = 1,
  AAX_eProperty_ProductID = 2,
  AAX_eProperty_PlugInID_Native = 3,
  AAX_eProperty_PlugInID_AudioSuite = 4
};

/* MIDI node kinds. */
enum
{
  AAX_eMIDINode_Input = 0,
  AAX_eMIDINode_Output = 1,
  AAX_eMIDINode_Global = 2
};

/* The flags value of the plug-in's assertion reports. */
enum
{
  AAX_eAssertFlags_Log = 1
};

/* An object of the host's (collection, descriptor, component), opaque to the plug-in. */
typedef void* TavrelAaxHandle;

/* ---- Host services, given to ACFStartup ---- */

typedef struct TavrelAaxHostServices
{
  uint32_t apiVersion;
  void* context;
  void (*handleAssertFailure)(void* context, const char* file, int32_t line, const char* text, int32_t flags);
  void (*trace)(void* context, int32_t priority, const char* text);
} TavrelAaxHostServices;

/* ---- Effects ---- */

typedef struct TavrelAaxEffectParameters TavrelAaxEffectParameters;
typedef struct TavrelAaxEffectGui TavrelAaxEffectGui;

/* A creation callback: the host calls create(procedure). For creation ID 0 the
 * result is a TavrelAaxEffectParameters*, for ID 1 a TavrelAaxEffectGui*; null
 * when no object could be made. Each object starts with one reference. */
typedef void* (*TavrelAaxCreateFunction)(const void* procedure);

/* A component's process function: one block of 32-bit samples, one buffer per
 * channel (inputs and outputs may be the same memory). Null buffers and 0
 * frames are safe. */
typedef AAX_Result (*TavrelAaxProcessFunction)(TavrelAaxEffectParameters* effect, float** inputs, float** outputs,
                                               int32_t nChannels, int32_t nFrames);

/* What an effect may ask of its host, given to `initialize`. */
typedef struct TavrelAaxController
{
  uint32_t apiVersion;
  void* context;
  AAX_Result (*getSampleRate)(void* context, double* sampleRate);
  AAX_Result (*setSignalLatency)(void* context, int32_t samples);
  /* The effect's own change of a parameter, for the host's automation. */
  AAX_Result (*setParameterNormalized)(void* context, const char* identifier, double normalized);
  AAX_Result (*beginParameterEdit)(void* context, const char* identifier);
  AAX_Result (*endParameterEdit)(void* context, const char* identifier);
} TavrelAaxController;

/* A chunk of saved state. `size` states how many bytes of `data` hold the
 * chunk; `capacity` is how many bytes `data` can hold. */
typedef struct TavrelAaxChunk
{
  uint32_t chunkId;
  int32_t size;
  int32_t capacity;
  unsigned char* data;
} TavrelAaxChunk;

typedef struct TavrelAaxEffectParametersFunctions
{
  uint32_t apiVersion;
  uint32_t (*addRef)(TavrelAaxEffectParameters* effect);
  /* The last release deletes the effect. */
  uint32_t (*release)(TavrelAaxEffectParameters* effect);
  AAX_Result (*initialize)(TavrelAaxEffectParameters* effect, const TavrelAaxController* controller);

  AAX_Result (*getNumberOfParameters)(TavrelAaxEffectParameters* effect, int32_t* count);
  /* Writes the identifier text of the parameter at an index, cut to the buffer. */
  AAX_Result (*getParameterIdentifier)(TavrelAaxEffectParameters* effect, int32_t index, char* buffer,
                                       int32_t bufferSize);
  AAX_Result (*getParameterName)(TavrelAaxEffectParameters* effect, const char* identifier, char* buffer,
                                 int32_t bufferSize);
  AAX_Result (*getParameterNormalized)(TavrelAaxEffectParameters* effect, const char* identifier,
                                       double* normalized);
  /* The host's update of one parameter, outside the process function. */
  AAX_Result (*updateParameterNormalized)(TavrelAaxEffectParameters* effect, const char* identifier,
                                          double normalized);

  AAX_Result (*getNumberOfChunks)(TavrelAaxEffectParameters* effect, int32_t* count);
  AAX_Result (*getChunkIdFromIndex)(TavrelAaxEffectParameters* effect, int32_t index, uint32_t* chunkId);
  AAX_Result (*getChunkSize)(TavrelAaxEffectParameters* effect, uint32_t chunkId, uint32_t* size);
  AAX_Result (*getChunk)(TavrelAaxEffectParameters* effect, uint32_t chunkId, TavrelAaxChunk* chunk);
  AAX_Result (*setChunk)(TavrelAaxEffectParameters* effect, uint32_t chunkId, const TavrelAaxChunk* chunk);
  /* Raised by one for every change the effect made to itself (a chunk set, say). */
  AAX_Result (*getNumberOfChanges)(TavrelAaxEffectParameters* effect, int32_t* changes);

  AAX_Result (*getLatency)(TavrelAaxEffectParameters* effect, int32_t* samples);
} TavrelAaxEffectParametersFunctions;

struct TavrelAaxEffectParameters
{
  const TavrelAaxEffectParametersFunctions* functions;
};

/* ---- Editors (version 2) ---- */

/* What a view container's native view is. */
enum
{
  AAX_eViewContainer_Type_NULL = 0,
  /* `nativeView` is the X11 window ID of the parent window, on the display
   * that DISPLAY names. */
  AAX_eViewContainer_Type_X11Window = 1
};

/* The host's place for an editor's view. The editor copies the structure; the
 * context must live until the view is closed. */
typedef struct TavrelAaxViewContainer
{
  uint32_t apiVersion;
  void* context;
  int32_t type;
  uint64_t nativeView;
  /* The editor asks for this size of its view, in pixels. Null when the host
   * wants no such requests. */
  AAX_Result (*setViewSize)(void* context, int32_t width, int32_t height);
} TavrelAaxViewContainer;

typedef struct TavrelAaxEffectGuiFunctions
{
  uint32_t apiVersion;
  uint32_t (*addRef)(TavrelAaxEffectGui* gui);
  /* The last release closes an open view and lets go of the effect. */
  uint32_t (*release)(TavrelAaxEffectGui* gui);

  /* From version 2 on. */
  /* Ties the editor to an effect of the same bundle, once. */
  AAX_Result (*initialize)(TavrelAaxEffectGui* gui, TavrelAaxEffectParameters* effect);
  /* Opens the view in the container, after closing one that is open; null
   * closes it. A container of type AAX_eViewContainer_Type_NULL opens the
   * editor without a window. */
  AAX_Result (*setViewContainer)(TavrelAaxEffectGui* gui, const TavrelAaxViewContainer* container);
  /* The open view's size in pixels, or the size it will open at. */
  AAX_Result (*getViewSize)(TavrelAaxEffectGui* gui, int32_t* width, int32_t* height);
  /* The descriptor the run loop watches for the view; -1 while there is none. */
  AAX_Result (*getEventDescriptor)(TavrelAaxEffectGui* gui, int32_t* fd);
  AAX_Result (*processEvents)(TavrelAaxEffectGui* gui);
  AAX_Result (*timerWakeup)(TavrelAaxEffectGui* gui);
} TavrelAaxEffectGuiFunctions;

struct TavrelAaxEffectGui
{
  const TavrelAaxEffectGuiFunctions* functions;
};

/* ---- The host's collection, given to ACFRegisterPlugin ---- */

typedef struct TavrelAaxCollectionFunctions
{
  /* Null when the collection makes no descriptor. The collection owns it. */
  TavrelAaxHandle (*newDescriptor)(TavrelAaxHandle collection);
  AAX_Result (*addPackageName)(TavrelAaxHandle collection, const char* name);
  AAX_Result (*addEffect)(TavrelAaxHandle collection, const char* effectId, TavrelAaxHandle descriptor);
  AAX_Result (*setManufacturerName)(TavrelAaxHandle collection, const char* name);
  AAX_Result (*setPackageVersion)(TavrelAaxHandle collection, uint32_t version);
} TavrelAaxCollectionFunctions;

typedef struct TavrelAaxEffectDescriptorFunctions
{
  AAX_Result (*addName)(TavrelAaxHandle descriptor, const char* name);
  AAX_Result (*addCategory)(TavrelAaxHandle descriptor, uint32_t category);
  /* Null when no component can be made. The descriptor owns it. */
  TavrelAaxHandle (*newComponentDescriptor)(TavrelAaxHandle descriptor);
  AAX_Result (*addComponent)(TavrelAaxHandle descriptor, TavrelAaxHandle component);
  AAX_Result (*addCreationCallback)(TavrelAaxHandle descriptor, int32_t creationId, TavrelAaxCreateFunction create,
                                    const void* procedure);
} TavrelAaxEffectDescriptorFunctions;

typedef struct TavrelAaxComponentDescriptorFunctions
{
  AAX_Result (*addAudioInput)(TavrelAaxHandle component, uint32_t stemFormat);
  AAX_Result (*addAudioOutput)(TavrelAaxHandle component, uint32_t stemFormat);
  AAX_Result (*addAuxOutputStem)(TavrelAaxHandle component, const char* name, uint32_t stemFormat);
  AAX_Result (*addMidiNode)(TavrelAaxHandle component, int32_t kind, const char* name, uint32_t channelMask);
  AAX_Result (*addTransportNode)(TavrelAaxHandle component, const char* name);
  AAX_Result (*addProperty)(TavrelAaxHandle component, int32_t property, uint32_t value);
  AAX_Result (*setProcessFunction)(TavrelAaxHandle component, TavrelAaxProcessFunction process);
} TavrelAaxComponentDescriptorFunctions;

typedef struct TavrelAaxHostCollection
{
  uint32_t apiVersion;
  TavrelAaxHandle collection;
  const TavrelAaxCollectionFunctions* collectionFunctions;
  const TavrelAaxEffectDescriptorFunctions* descriptorFunctions;
  const TavrelAaxComponentDescriptorFunctions* componentFunctions;
} TavrelAaxHostCollection;

/* ---- The exports ---- */

/* Describes the plug-in's effect to the host's collection. */
AAX_Result ACFRegisterPlugin(const TavrelAaxHostCollection* collection);
/* The plug-in registers no ACF components beyond its effect: *count becomes 0. */
AAX_Result ACFRegisterComponent(int32_t* count);
/* The plug-in offers no class factory: *factory becomes null and the result is AAX_ERROR_NULL_OBJECT. */
AAX_Result ACFGetClassFactory(const char* classId, void** factory);
/* AAX_SUCCESS (0) when no effect or editor object of the plug-in remains, else 1. */
AAX_Result ACFCanUnloadNow(void);
/* Stores the host services (null for none) until ACFShutdown. */
AAX_Result ACFStartup(const TavrelAaxHostServices* services);
AAX_Result ACFShutdown(void);
/* Writes TAVREL_AAX_API_VERSION. */
AAX_Result ACFGetSDKVersion(uint64_t* version);

typedef AAX_Result (*TavrelAaxRegisterPluginFunction)(const TavrelAaxHostCollection*);
typedef AAX_Result (*TavrelAaxRegisterComponentFunction)(int32_t*);
typedef AAX_Result (*TavrelAaxGetClassFactoryFunction)(const char*, void**);
typedef AAX_Result (*TavrelAaxCanUnloadNowFunction)(void);
typedef AAX_Result (*TavrelAaxStartupFunction)(const TavrelAaxHostServices*);
typedef AAX_Result (*TavrelAaxShutdownFunction)(void);
typedef AAX_Result (*TavrelAaxGetSDKVersionFunction)(uint64_t*);

#ifdef __cplusplus
}
#endif

#endif
