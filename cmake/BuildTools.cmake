# Programs of ours that run while building (generators of sources), made for this machine
# even in a cross build: the web build compiles everything else with em++, and a program run
# at build time must be one this machine runs.
#
# himur_build_tool(NAME SOURCE... [INCLUDES DIR...]) makes the tool NAME, a target, from the
# sources, with the folders after INCLUDES searched for their headers; the global property
# HIMUR_BUILD_TOOL_<NAME> is the program, for a custom command's COMMAND and, with the
# target, its DEPENDS.
function(himur_build_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "INCLUDES")
  set(sources ${tool_UNPARSED_ARGUMENTS})
  if(CMAKE_CROSSCOMPILING)
    find_program(HIMUR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(program ${CMAKE_BINARY_DIR}/host/${name})
    list(TRANSFORM tool_INCLUDES PREPEND -I OUTPUT_VARIABLE include_flags)
    add_custom_command(OUTPUT ${program}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
      COMMAND ${HIMUR_HOST_CXX} -std=c++20 -O2 ${include_flags} -o ${program} ${sources}
      DEPENDS ${sources}
      COMMENT "Building ${name} for this machine")
    add_custom_target(${name} DEPENDS ${program})
    set_property(GLOBAL PROPERTY HIMUR_BUILD_TOOL_${name} ${program})
  else()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${tool_INCLUDES})
    set_property(GLOBAL PROPERTY HIMUR_BUILD_TOOL_${name} $<TARGET_FILE:${name}>)
  endif()
endfunction()
