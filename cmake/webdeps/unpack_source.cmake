# Unpacks a fetched Debian source package (DSC) into SOURCE_DIR with dpkg-source, which checks
# each file against the .dsc and applies Debian's patches.
# Run as: cmake -DDSC=... -DSOURCE_DIR=... -P unpack_source.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${DSC}" OR NOT SOURCE_DIR)
  message(FATAL_ERROR "DSC must name a fetched .dsc file and SOURCE_DIR the folder to unpack into")
endif()
file(REMOVE_RECURSE ${SOURCE_DIR})
get_filename_component(parent ${SOURCE_DIR} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
# The .dsc's own signature is not checked here (apt checked the .dsc against the signed
# index when it fetched it), so dpkg-source's word on it is left out unless it fails.
execute_process(COMMAND dpkg-source --no-copy -x ${DSC} ${SOURCE_DIR}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-source could not unpack ${DSC} (delete the fetched files of a "
    "damaged package to fetch it again):\n${output}")
endif()
