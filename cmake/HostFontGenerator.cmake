# The font generator built with the machine's own C++ compiler for a cross build (the web
# build), and the rule that writes the font's source with it.
find_program(HIMUR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(HIMUR_HOST_FONTGEN ${CMAKE_BINARY_DIR}/host/psf_glyphs)
add_custom_command(OUTPUT ${HIMUR_HOST_FONTGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${HIMUR_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/tools/content
    -o ${HIMUR_HOST_FONTGEN} ${CMAKE_SOURCE_DIR}/tools/fontgen/psf_glyphs.cpp
    ${CMAKE_SOURCE_DIR}/tools/content/visual/cp862_table.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen/psf_glyphs.cpp
    ${CMAKE_SOURCE_DIR}/tools/content/visual/cp862_table.cpp
    ${CMAKE_SOURCE_DIR}/tools/content/visual/cp862_table.h
  COMMENT "Building the font generator for this machine")
add_custom_command(OUTPUT ${HIMUR_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${HIMUR_HOST_FONTGEN} ${HIMUR_FONT_PSF} ${HIMUR_FONT_CPP}
  DEPENDS ${HIMUR_HOST_FONTGEN} ${HIMUR_FONT_PSF}
  COMMENT "Embedding the 8x8 Hebrew font")
