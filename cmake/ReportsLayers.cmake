# Each layer's headers are named from the repository root ("frame/main_frame.h"),
# but a layer's target offers only its own folder on the include path: the
# folder is linked into a directory of its own in the build tree and that
# directory is the include path. A target then sees the folders of exactly the
# layers it links, so an include that points up or sideways does not compile.
include_guard(GLOBAL)

get_filename_component(REPORTS_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# reports_layer_headers(<target> <PUBLIC|INTERFACE|PRIVATE> <folder>)
# Puts <folder> (relative to the repository root, e.g. "control/data") on the
# include path of <target> and, unless PRIVATE, of everything that links it.
function(reports_layer_headers target visibility folder)
  string(REPLACE "/" "_" stage ${folder})
  set(stage_dir ${CMAKE_BINARY_DIR}/layers/${stage})
  get_filename_component(link_parent ${stage_dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT IS_SYMLINK ${stage_dir}/${folder})
    file(CREATE_LINK ${REPORTS_SOURCE_ROOT}/${folder} ${stage_dir}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${visibility} ${stage_dir})
endfunction()
