# The browser edition with em++: the game and the web platform as one himur.js holding the
# program and the sample pack (nothing fetched, so the page opens from file://), assembled
# with the hand-written page into himur-web/ and himur-web.zip.
set(HIMUR_WEB_PACK "" CACHE PATH "The folder of .dat files embedded as the sample pack")
if(NOT IS_DIRECTORY "${HIMUR_WEB_PACK}" OR NOT EXISTS "${HIMUR_WEB_PACK}/subject.dat")
  message(FATAL_ERROR "HIMUR_WEB_PACK must name a built content pack (a folder with subject.dat); scripts/web builds one.")
endif()

set(HIMUR_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/web_main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/web_page.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/web_platform.cpp)
set(HIMUR_WEB_GLUE ${CMAKE_SOURCE_DIR}/web/platform_glue.js)
file(GLOB HIMUR_WEB_PACK_FILES CONFIGURE_DEPENDS ${HIMUR_WEB_PACK}/*.dat)

target_compile_options(himur_core PUBLIC -fexceptions)
add_executable(himur_web ${HIMUR_WEB_SOURCES})
set_target_properties(himur_web PROPERTIES OUTPUT_NAME himur SUFFIX .js)
target_link_libraries(himur_web PRIVATE himur_core)
target_link_options(himur_web PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE -sENVIRONMENT=web -sINITIAL_MEMORY=33554432 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_himur_web_key -sFORCE_FILESYSTEM
  --pre-js ${HIMUR_WEB_GLUE} --embed-file ${HIMUR_WEB_PACK}@/sample)
set_property(TARGET himur_web APPEND PROPERTY LINK_DEPENDS ${HIMUR_WEB_GLUE}
  ${HIMUR_WEB_PACK_FILES})

# The folder a player opens, and its zip.
set(HIMUR_WEB_PAGE_FILES index.html page.js page_texts.js page_language.js israeli_layout.js
  hid_usages.js unzip.js screen_fit.js touch_keys.js howto.html)
set(HIMUR_WEB_DIR ${CMAKE_BINARY_DIR}/himur-web)
set(HIMUR_WEB_COPIES)
foreach(file ${HIMUR_WEB_PAGE_FILES})
  list(APPEND HIMUR_WEB_COPIES ${CMAKE_SOURCE_DIR}/web/${file})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/himur-web.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${HIMUR_WEB_COPIES} $<TARGET_FILE:himur_web> ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/himur-web.zip --format=zip himur-web
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS himur_web ${HIMUR_WEB_COPIES}
  COMMENT "Assembling himur-web/ and himur-web.zip")
add_custom_target(himur_web_folder ALL DEPENDS ${CMAKE_BINARY_DIR}/himur-web.zip)

# The authoring libraries' third-party dependencies, built when something links them.
include(cmake/WebDependencies.cmake)
option(HIMUR_WEB_DEPENDENCY_CHECK "Build the check of the third-party libraries, run with node" OFF)
if(HIMUR_WEB_DEPENDENCY_CHECK)
  add_subdirectory(tests/webdeps)
endif()
