# The AAX host harness: loads Tavrel.aaxplugin with dlopen and drives it
# through its exports, recording every call the plug-in makes of the host.
# Paths are absolute: the file may be included from another folder.
add_library(tavrel_aax_host STATIC
  ${PROJECT_SOURCE_DIR}/tools/host/AaxBundle.cpp
  ${PROJECT_SOURCE_DIR}/tools/host/AaxEditor.cpp
  ${PROJECT_SOURCE_DIR}/tools/host/AaxEffect.cpp
  ${PROJECT_SOURCE_DIR}/tools/host/AaxRecordingHost.cpp
)
target_include_directories(tavrel_aax_host PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tavrel_aax_host PUBLIC ${CMAKE_DL_LIBS})
# Where the bundle is, for the harness's users.
target_compile_definitions(tavrel_aax_host PUBLIC
  TAVREL_AAX_BUNDLE_PATH="${PROJECT_BINARY_DIR}/Tavrel.aaxplugin")
