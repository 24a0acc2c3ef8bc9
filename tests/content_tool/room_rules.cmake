# The rules of the authoring tool's rooms, read from their files: a room includes headers of
# the rooms before it in ROOMS only, and only the rooms in SYSTEM_ROOMS (the file seam, the
# command line) use the system's file interface or Linux-only calls; no room uses <format>
# or iconv, which the browser build's library lacks (for CP862); and every message's English
# stands where the catalog's extraction finds it, as Message("...") (a declaration such as
# Message name("...") hides it from xgettext).
# cmake -DROOT=tools/content "-DROOMS=messages;visual;..." "-DSYSTEM_ROOMS=files;cli" -P ...
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(system_calls "<fcntl.h>|<unistd.h>|<sys/|openat2|O_PATH|flock|renameat2|mkdtemp|/proc/")
set(problems "")
set(index 0)
foreach(room IN LISTS ROOMS)
  file(GLOB files ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
  if(NOT files)
    string(APPEND problems "${ROOT}/${room}: no files\n")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      list(FIND ROOMS ${used} usedIndex)
      if(usedIndex GREATER index)
        string(APPEND problems "${file}: ${line}: ${room} comes before ${used}\n")
      endif()
    endforeach()
    file(STRINGS ${file} forbidden REGEX "#include <(format|iconv.h)>")
    if(NOT room IN_LIST SYSTEM_ROOMS)
      file(STRINGS ${file} calls REGEX "${system_calls}")
      list(APPEND forbidden ${calls})
    endif()
    foreach(line IN LISTS forbidden)
      string(APPEND problems "${file}: ${line}: not in the room ${room}\n")
    endforeach()
    file(STRINGS ${file} hidden REGEX "Message [A-Za-z_]+[({] *\"")
    foreach(line IN LISTS hidden)
      string(APPEND problems "${file}: ${line}: a message xgettext does not see; write "
        "Message(\"...\") or MessageKey(\"...\")\n")
    endforeach()
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
