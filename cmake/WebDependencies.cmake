# The authoring libraries' third-party dependencies for the browser edition: zlib, expat,
# libzip and FriBidi from Debian's source packages, built with em++ at build time into a
# prefix in the build tree, as the imported targets web::zlib, web::expat, web::libzip and
# web::fribidi. Nothing is fetched or built until a target links one of them.
include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/webdeps/versions.cmake)

set(HIMUR_WEB_DEPS_DIR ${CMAKE_BINARY_DIR}/web-deps)
set(HIMUR_WEB_DEPS_DOWNLOADS ${HIMUR_WEB_DEPS_DIR}/downloads CACHE PATH
  "Where the Debian source packages of the browser edition's libraries are kept")
set(HIMUR_WEB_DEPS_PREFIX ${HIMUR_WEB_DEPS_DIR}/prefix)
set(HIMUR_WEB_DEPS_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/webdeps)

# emcc runs node for its JavaScript optimizer, which needs Debian's node modules, and the
# configure checks run their test programs with node, whose built-in fetch would otherwise
# take the place of emscripten's own loading of the .wasm file.
set(HIMUR_WEB_NODE_PATH "$ENV{NODE_PATH}")
if(HIMUR_WEB_NODE_PATH STREQUAL "")
  set(HIMUR_WEB_NODE_PATH /usr/share/nodejs)
endif()
set(HIMUR_WEB_DEPS_ENV ${CMAKE_COMMAND} -E env NODE_PATH=${HIMUR_WEB_NODE_PATH}
  NODE_OPTIONS=--no-experimental-fetch)
set(HIMUR_WEB_DEPS_CMAKE ${HIMUR_WEB_DEPS_ENV} ${CMAKE_COMMAND} -G ${CMAKE_GENERATOR}
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF)
# The build steps run make as make's own children, so that they share its job slots.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(HIMUR_WEB_DEPS_MAKE "$(MAKE)")
  set(HIMUR_WEB_DEPS_BUILD "$(MAKE)")
  set(HIMUR_WEB_DEPS_INSTALL "$(MAKE)" install)
else()
  set(HIMUR_WEB_DEPS_MAKE make)
  set(HIMUR_WEB_DEPS_BUILD ${CMAKE_COMMAND} --build <BINARY_DIR>)
  set(HIMUR_WEB_DEPS_INSTALL ${CMAKE_COMMAND} --install <BINARY_DIR>)
endif()

# One download of every source package, kept in HIMUR_WEB_DEPS_DOWNLOADS; the names of the
# .dsc files hold the pinned versions, so a new pin fetches again.
set(HIMUR_WEB_DEPS_DSCS)
foreach(entry IN LISTS HIMUR_WEB_SOURCE_PACKAGES)
  himur_web_source_dsc(${entry} dsc)
  string(REGEX MATCH "^[^=]+" name ${entry})
  set(HIMUR_WEB_DSC_${name} ${HIMUR_WEB_DEPS_DOWNLOADS}/${dsc})
  list(APPEND HIMUR_WEB_DEPS_DSCS ${HIMUR_WEB_DEPS_DOWNLOADS}/${dsc})
endforeach()
add_custom_command(OUTPUT ${HIMUR_WEB_DEPS_DSCS}
  COMMAND ${CMAKE_COMMAND} -DAPT_DIR=${HIMUR_WEB_DEPS_DIR}/apt
    -DDOWNLOADS=${HIMUR_WEB_DEPS_DOWNLOADS} -P ${HIMUR_WEB_DEPS_SCRIPTS}/fetch_sources.cmake
  COMMENT "Fetching the Debian sources of the browser edition's libraries"
  VERBATIM)
add_custom_target(himur_web_sources DEPENDS ${HIMUR_WEB_DEPS_DSCS})

# One library: its source package unpacked, configured for em++ by the given command, built
# and installed into the prefix (by the configured build's make unless told otherwise),
# quietly unless a step fails; LIBRARY is the archive it installs and INCLUDE the folder
# under include/ that its headers are used from.
function(himur_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "IN_SOURCE" "LIBRARY;INCLUDE"
    "CONFIGURE;BUILD;INSTALL;PATCH;DEPENDS;LINK")
  if(NOT arg_BUILD)
    set(arg_BUILD ${HIMUR_WEB_DEPS_BUILD})
    set(arg_INSTALL ${HIMUR_WEB_DEPS_INSTALL})
  endif()
  ExternalProject_Add(himur_web_${name}
    PREFIX ${HIMUR_WEB_DEPS_DIR}/${name}
    INSTALL_DIR ${HIMUR_WEB_DEPS_PREFIX}
    DOWNLOAD_COMMAND ${CMAKE_COMMAND} -DDSC=${HIMUR_WEB_DSC_${name}} -DSOURCE_DIR=<SOURCE_DIR>
      -P ${HIMUR_WEB_DEPS_SCRIPTS}/unpack_source.cmake
    UPDATE_COMMAND ""
    PATCH_COMMAND ${arg_PATCH}
    CONFIGURE_COMMAND ${arg_CONFIGURE}
    BUILD_COMMAND ${arg_BUILD}
    INSTALL_COMMAND ${arg_INSTALL}
    BUILD_IN_SOURCE ${arg_IN_SOURCE}
    DEPENDS himur_web_sources ${arg_DEPENDS}
    BUILD_BYPRODUCTS ${HIMUR_WEB_DEPS_PREFIX}/lib/${arg_LIBRARY}
    LOG_DOWNLOAD ON LOG_PATCH ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON
    LOG_OUTPUT_ON_FAILURE ON
    EXCLUDE_FROM_ALL ON)
  # A new pin unpacks the new package.
  ExternalProject_Add_StepDependencies(himur_web_${name} download ${HIMUR_WEB_DSC_${name}})

  cmake_path(APPEND HIMUR_WEB_DEPS_PREFIX include ${arg_INCLUDE} OUTPUT_VARIABLE include)
  file(MAKE_DIRECTORY ${include})
  add_library(web::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(web::${name} PROPERTIES
    IMPORTED_LOCATION ${HIMUR_WEB_DEPS_PREFIX}/lib/${arg_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${include}
    INTERFACE_LINK_LIBRARIES "${arg_LINK}")
  add_dependencies(web::${name} himur_web_${name})
endfunction()

# zlib with its own configure script (the CMake list of its Debian source wants the Windows
# resources that the source package leaves out), the library alone.
himur_web_library(zlib LIBRARY libz.a IN_SOURCE
  CONFIGURE ${HIMUR_WEB_DEPS_ENV} emconfigure ./configure --static --prefix=<INSTALL_DIR>
  BUILD ${HIMUR_WEB_DEPS_MAKE} libz.a
  INSTALL ${HIMUR_WEB_DEPS_MAKE} install)

# expat's library alone. Debian's patches test XML_DTD as the autotools build defines it (1),
# which its CMake template leaves empty.
himur_web_library(expat LIBRARY libexpat.a
  PATCH ${CMAKE_COMMAND} -DFILE=<SOURCE_DIR>/expat/expat_config.h.cmake
    -P ${HIMUR_WEB_DEPS_SCRIPTS}/expat_dtd_defined.cmake
  CONFIGURE ${HIMUR_WEB_DEPS_CMAKE} -S <SOURCE_DIR>/expat -B <BINARY_DIR>
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
    -DEXPAT_SHARED_LIBS=OFF)

# libzip with deflate through the zlib above, without bzip2, lzma or encryption.
himur_web_library(libzip LIBRARY libzip.a DEPENDS himur_web_zlib LINK web::zlib
  CONFIGURE ${HIMUR_WEB_DEPS_CMAKE} -S <SOURCE_DIR> -B <BINARY_DIR>
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    -DZLIB_INCLUDE_DIR=<INSTALL_DIR>/include -DZLIB_LIBRARY=<INSTALL_DIR>/lib/libz.a)

# FriBidi with a CMake list of ours over its library sources and the tables it carries.
himur_web_library(fribidi LIBRARY libfribidi.a INCLUDE fribidi
  CONFIGURE ${HIMUR_WEB_DEPS_CMAKE} -S ${HIMUR_WEB_DEPS_SCRIPTS}/fribidi -B <BINARY_DIR>
    -DFRIBIDI_SOURCE_DIR=<SOURCE_DIR>)
ExternalProject_Add_StepDependencies(himur_web_fribidi configure
  ${HIMUR_WEB_DEPS_SCRIPTS}/fribidi/CMakeLists.txt)
