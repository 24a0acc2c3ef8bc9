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

# The most memory either program may grow to: the largest content file (64 MiB) read a few
# times over, with room to spare; past it an allocation fails instead of the page ending.
set(HIMUR_WEB_MAXIMUM_MEMORY 536870912)

target_compile_options(himur_core PUBLIC -fexceptions)
add_executable(himur_web ${HIMUR_WEB_SOURCES})
set_target_properties(himur_web PROPERTIES OUTPUT_NAME himur SUFFIX .js)
target_link_libraries(himur_web PRIVATE himur_core)
target_link_options(himur_web PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE -sENVIRONMENT=web -sINITIAL_MEMORY=33554432 -sALLOW_MEMORY_GROWTH
  -sMAXIMUM_MEMORY=${HIMUR_WEB_MAXIMUM_MEMORY} -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_himur_web_key -sFORCE_FILESYSTEM
  --pre-js ${HIMUR_WEB_GLUE} --embed-file ${HIMUR_WEB_PACK}@/sample)
set_property(TARGET himur_web APPEND PROPERTY LINK_DEPENDS ${HIMUR_WEB_GLUE}
  ${HIMUR_WEB_PACK_FILES})

# The authoring tool's rooms for the page, over the third-party libraries built with em++:
# himur-author.js, loaded by the page only when a quiz is made.
include(cmake/WebDependencies.cmake)
add_subdirectory(tools/png)
add_subdirectory(tools/po)
add_subdirectory(tools/content)

# The folder a player opens, and its zip.
set(HIMUR_WEB_PAGE_FILES index.html page.js page_texts.js page_language.js israeli_layout.js
  hid_usages.js unzip.js screen_fit.js touch_keys.js file_tree.js quiz_files.js author.js
  page_store.js pack_text.js download.js page_keys.js page_screen.js program_end.js
  quiz_panel.js preview_panel.js class_page.js howto.html)
set(HIMUR_WEB_DIR ${CMAKE_BINARY_DIR}/himur-web)
set(HIMUR_WEB_COPIES)
foreach(file ${HIMUR_WEB_PAGE_FILES})
  list(APPEND HIMUR_WEB_COPIES ${CMAKE_SOURCE_DIR}/web/${file})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/himur-web.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${HIMUR_WEB_COPIES} $<TARGET_FILE:himur_web>
    $<TARGET_FILE:himur_author> ${HIMUR_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${HIMUR_WEB_DIR} -DOUTPUT=${HIMUR_WEB_DIR}/himur-class.js
    -P ${CMAKE_SOURCE_DIR}/cmake/ClassPage.cmake
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/himur-web.zip --format=zip himur-web
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS himur_web himur_author ${HIMUR_WEB_COPIES} ${CMAKE_SOURCE_DIR}/cmake/ClassPage.cmake
  COMMENT "Assembling himur-web/ and himur-web.zip")
add_custom_target(himur_web_folder ALL DEPENDS ${CMAKE_BINARY_DIR}/himur-web.zip)

option(HIMUR_WEB_DEPENDENCY_CHECK "Build the check of the third-party libraries, run with node" OFF)
if(HIMUR_WEB_DEPENDENCY_CHECK)
  add_subdirectory(tests/webdeps)
endif()
