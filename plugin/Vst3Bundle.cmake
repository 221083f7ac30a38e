# Tavrel.vst3: the bundle layout Linux hosts look for, with the library that exports the
# module entry and exit and the factory, and nothing else.
set(TAVREL_VST3_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Tavrel.vst3)
set(TAVREL_VST3_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR}-linux)

# What the bundle carries besides the factory and the module entry: the plug-in class, the
# editor's graphics, and the resource table linked in directly.
set(TAVREL_VST3_BUNDLE_LIBRARIES tavrel_plugin_vst3 tavrel_graphics tavrel_resources)

add_library(tavrel_vst3_bundle MODULE
  ${CMAKE_CURRENT_SOURCE_DIR}/Vst3Factory.cpp
  $<TARGET_OBJECTS:tavrel_vst3_module>
)
target_link_libraries(tavrel_vst3_bundle PRIVATE ${TAVREL_VST3_BUNDLE_LIBRARIES})
target_link_options(tavrel_vst3_bundle PRIVATE
  -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/Vst3Exports.map
  -Wl,--no-undefined
)
set_target_properties(tavrel_vst3_bundle PROPERTIES
  OUTPUT_NAME Tavrel
  PREFIX ""
  SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${TAVREL_VST3_BUNDLE_DIR}/Contents/${TAVREL_VST3_ARCHITECTURE}
  LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Vst3Exports.map
  # Where the tests and the demo find the bundle.
  TAVREL_BUNDLE_DIR ${TAVREL_VST3_BUNDLE_DIR}
)

# Installed where Linux hosts look: <prefix>/lib/vst3, or an absolute folder such as the
# user's $HOME/.vst3. The notices of what the library embeds go with it.
set(TAVREL_VST3_INSTALL_DIR "lib/vst3" CACHE STRING
    "Folder that receives Tavrel.vst3: relative to the install prefix, or absolute")
install(TARGETS tavrel_vst3_bundle
  LIBRARY DESTINATION ${TAVREL_VST3_INSTALL_DIR}/Tavrel.vst3/Contents/${TAVREL_VST3_ARCHITECTURE}
  COMPONENT vst3)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
  DESTINATION ${TAVREL_VST3_INSTALL_DIR}/Tavrel.vst3/Contents/Resources
  COMPONENT vst3)
