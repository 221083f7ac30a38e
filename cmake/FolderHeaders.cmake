# Includes name their folder from the top of the tree: "engine/StateVariableFilter.h". A
# target reaches a folder's headers only through that folder's include root: a folder of
# the build tree holding one link, to that folder (or to one header) under its own path.
# A target's include roots are its own folder's and those of the targets it links, so an
# include across the arrows of ARCHITECTURE.md finds no file and fails to build.
function(tavrel_include_root variable path)
  string(MAKE_C_IDENTIFIER "${path}" name)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# Gives the target the include root of its folder (or of the one header named), PUBLIC or
# INTERFACE as the target's kind allows.
function(tavrel_folder_headers target path)
  tavrel_include_root(root ${path})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
