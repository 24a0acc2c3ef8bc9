# Fetches the pinned Debian source packages (versions.cmake) into DOWNLOADS with apt, through
# a private configuration in APT_DIR: the system's own package sources as deb-src, and lists
# and caches of its own, so that the system's apt configuration and lists are never touched.
# apt checks each file against the signed index; packages already complete are not fetched.
# Run as: cmake -DAPT_DIR=... -DDOWNLOADS=... -P fetch_sources.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/versions.cmake)

# The files a .dsc lists (its "Files:" section), with the .dsc itself.
function(dsc_files dsc out)
  file(STRINGS ${dsc} lines)
  set(files ${dsc})
  set(in_files FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Files:")
      set(in_files TRUE)
    elseif(in_files AND line MATCHES "^ [0-9a-f]+ [0-9]+ (.+)$")
      get_filename_component(dir ${dsc} DIRECTORY)
      list(APPEND files ${dir}/${CMAKE_MATCH_1})
    else()
      set(in_files FALSE)
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# True when the package's .dsc and every file it lists are in the folder.
function(is_fetched entry folder out)
  himur_web_source_dsc(${entry} dsc)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT EXISTS ${folder}/${dsc})
    return()
  endif()
  dsc_files(${folder}/${dsc} files)
  foreach(file IN LISTS files)
    if(NOT EXISTS ${file})
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# A system source list as deb-src: each deb822 stanza's Types, each one-line entry's "deb"
# (the list's own deb-src lines set aside, since they repeat its deb lines).
function(as_deb_src file out)
  file(READ ${file} text)
  if(file MATCHES "\\.sources$")
    set(entry "(^|\n)Types:[^\n]*")
    set(as_source "\\1Types: deb-src")
  else()
    string(REGEX REPLACE "(^|\n)([ \t]*)deb-src([ \t])" "\\1\\2# deb-src\\3" text "${text}")
    set(entry "(^|\n)([ \t]*)deb([ \t])")
    set(as_source "\\1\\2deb-src\\3")
  endif()
  string(REGEX MATCHALL "${entry}" entries "${text}")
  list(LENGTH entries count)
  string(REGEX REPLACE "${entry}" "${as_source}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
  set(${out}_ENTRIES ${count} PARENT_SCOPE)
endfunction()

# Writes the private sources (APT_DIR/sources.list and APT_DIR/sources.list.d/) and returns
# apt's options that use them.
function(private_apt_options out)
  execute_process(COMMAND apt-config shell list Dir::Etc::SourceList/f parts
    Dir::Etc::SourceParts/d OUTPUT_VARIABLE shell RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "apt-config failed: is this a Debian system with apt?")
  endif()
  string(REGEX MATCH "list='([^']*)'" _ "${shell}")
  set(system_list "${CMAKE_MATCH_1}")
  string(REGEX MATCH "parts='([^']*)'" _ "${shell}")
  set(system_parts "${CMAKE_MATCH_1}")

  file(REMOVE_RECURSE ${APT_DIR}/sources.list.d)
  file(MAKE_DIRECTORY ${APT_DIR}/sources.list.d ${APT_DIR}/lists/partial
    ${APT_DIR}/cache/archives/partial)
  set(entries 0)
  set(main "")
  if(EXISTS "${system_list}")
    as_deb_src(${system_list} main)
    math(EXPR entries "${entries} + ${main_ENTRIES}")
  endif()
  file(WRITE ${APT_DIR}/sources.list "${main}")
  file(GLOB parts "${system_parts}/*.list" "${system_parts}/*.sources")
  foreach(part IN LISTS parts)
    as_deb_src(${part} text)
    get_filename_component(name ${part} NAME)
    file(WRITE ${APT_DIR}/sources.list.d/${name} "${text}")
    math(EXPR entries "${entries} + ${text_ENTRIES}")
  endforeach()
  if(entries EQUAL 0)
    message(FATAL_ERROR "No package sources in ${system_list} or ${system_parts} to fetch "
      "Debian source packages from.")
  endif()
  set(${out}
    -o Dir::Etc::SourceList=${APT_DIR}/sources.list
    -o Dir::Etc::SourceParts=${APT_DIR}/sources.list.d
    -o Dir::State::Lists=${APT_DIR}/lists
    -o Dir::Cache=${APT_DIR}/cache
    PARENT_SCOPE)
endfunction()

# A folder for apt-get source to download into: as root, apt downloads as its own _apt user,
# who must be able to write there.
function(download_folder folder)
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND id -u _apt RESULT_VARIABLE no_apt_user OUTPUT_QUIET ERROR_QUIET)
  if(uid STREQUAL "0" AND no_apt_user EQUAL 0)
    execute_process(COMMAND chown _apt ${folder})
  endif()
endfunction()

# Runs apt with its output in APT_DIR/<step>.log; a failure shows it with what the update
# step said (apt's update reports mirrors it could not reach, and goes on).
function(run_apt step)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${APT_DIR}/download
    OUTPUT_FILE ${APT_DIR}/${step}.log ERROR_FILE ${APT_DIR}/${step}.err
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    set(said "")
    foreach(file update.err ${step}.log ${step}.err)
      if(EXISTS ${APT_DIR}/${file})
        file(READ ${APT_DIR}/${file} text)
        string(APPEND said "${text}")
      endif()
    endforeach()
    message(FATAL_ERROR "Could not fetch the Debian source packages of the browser edition's "
      "libraries (pinned in cmake/webdeps/versions.cmake); apt needs the Debian mirrors.\n"
      "${said}")
  endif()
endfunction()

foreach(name APT_DIR DOWNLOADS)
  if(NOT ${name})
    message(FATAL_ERROR "${name} must be given")
  endif()
endforeach()

# One fetch at a time into the folder, which several builds may share.
file(MAKE_DIRECTORY ${APT_DIR} ${DOWNLOADS})
file(LOCK ${DOWNLOADS} DIRECTORY)
set(missing)
foreach(entry IN LISTS HIMUR_WEB_SOURCE_PACKAGES)
  is_fetched(${entry} ${DOWNLOADS} fetched)
  if(NOT fetched)
    list(APPEND missing ${entry})
  endif()
endforeach()
if(NOT missing)
  return()
endif()

private_apt_options(options)
download_folder(${APT_DIR}/download)
list(JOIN missing " " names)
message(STATUS "Fetching the Debian sources ${names}")
file(REMOVE ${APT_DIR}/update.err)
run_apt(update apt-get ${options} -q update)
run_apt(source apt-get ${options} -q source --download-only --only-source ${missing})

# Each file is copied under a temporary name and then renamed, the .dsc last, so that an
# interrupted fetch never leaves a package that looks complete.
foreach(entry IN LISTS missing)
  himur_web_source_dsc(${entry} dsc)
  dsc_files(${APT_DIR}/download/${dsc} files)
  list(REMOVE_AT files 0)
  foreach(file IN LISTS files ITEMS ${APT_DIR}/download/${dsc})
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${DOWNLOADS}/${name}.part)
    file(RENAME ${DOWNLOADS}/${name}.part ${DOWNLOADS}/${name})
  endforeach()
  is_fetched(${entry} ${DOWNLOADS} fetched)
  if(NOT fetched)
    message(FATAL_ERROR "apt-get source left ${entry} incomplete in ${DOWNLOADS}")
  endif()
endforeach()
file(REMOVE_RECURSE ${APT_DIR}/download)
