# Makes expat's CMake configuration template define XML_DTD as 1, as its autotools build
# does, since Debian's patches test "#if XML_DTD == 1".
# Run as: cmake -DFILE=.../expat_config.h.cmake -P expat_dtd_defined.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${FILE} text)
string(REGEX REPLACE "#cmakedefine XML_DTD\n" "#cmakedefine XML_DTD 1\n" text "${text}")
if(NOT text MATCHES "#cmakedefine XML_DTD 1\n")
  message(FATAL_ERROR "No XML_DTD definition in ${FILE}")
endif()
file(WRITE ${FILE} "${text}")
