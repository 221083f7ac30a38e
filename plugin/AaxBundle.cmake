# Tavrel.aaxplugin: the plug-in class over the AAX base, the effect
# description and the bundle's library.
add_library(tavrel_plugin_aax STATIC
  ${TAVREL_CLASS_SOURCES}
  ${CMAKE_CURRENT_SOURCE_DIR}/AaxEffectDescription.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AaxInstanceCreation.cpp
)
target_compile_definitions(tavrel_plugin_aax PUBLIC TAVREL_AAX)
target_link_libraries(tavrel_plugin_aax PUBLIC tavrel_plugin_core tavrel_aax_wrapper tavrel_editor tavrel_os)

set(TAVREL_AAX_BUNDLE_DIR ${PROJECT_BINARY_DIR}/Tavrel.aaxplugin CACHE INTERNAL "")
add_library(tavrel_aax_bundle SHARED $<TARGET_OBJECTS:tavrel_aax_module_entry>)
target_link_libraries(tavrel_aax_bundle PRIVATE tavrel_plugin_aax tavrel_resources)
target_link_options(tavrel_aax_bundle PRIVATE
  -Wl,--version-script=${TAVREL_AAX_EXPORTS_MAP}
  -Wl,--no-undefined
)
set_target_properties(tavrel_aax_bundle PROPERTIES
  OUTPUT_NAME Tavrel
  PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${TAVREL_AAX_BUNDLE_DIR}/Contents/x86_64-linux
  LINK_DEPENDS ${TAVREL_AAX_EXPORTS_MAP}
)

# Installed into a folder of its own, <prefix>/lib/aax unless given, with its notices.
set(TAVREL_AAX_INSTALL_DIR "lib/aax" CACHE STRING
    "Folder that receives Tavrel.aaxplugin: relative to the install prefix, or absolute")
install(TARGETS tavrel_aax_bundle
  LIBRARY DESTINATION ${TAVREL_AAX_INSTALL_DIR}/Tavrel.aaxplugin/Contents/x86_64-linux
  COMPONENT aax)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
  DESTINATION ${TAVREL_AAX_INSTALL_DIR}/Tavrel.aaxplugin/Contents/Resources
  COMPONENT aax)
