# The Debian source packages of the browser edition's third-party libraries, pinned to the
# versions of Debian 12 (bookworm) as name=version, read by the build and by the fetch.
set(HIMUR_WEB_SOURCE_PACKAGES
  zlib=1:1.2.13.dfsg-1
  expat=2.5.0-1+deb12u2
  libzip=1.7.3-1
  fribidi=1.0.8-2.1)

# The .dsc file of a package=version entry, as apt-get source names it (without the epoch).
function(himur_web_source_dsc entry out)
  string(REGEX REPLACE "^([^=]+)=([0-9]+:)?(.+)$" "\\1_\\3.dsc" dsc "${entry}")
  set(${out} "${dsc}" PARENT_SCOPE)
endfunction()
