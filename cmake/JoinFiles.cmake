# Files joined into one, in the order given, each ending with a newline: the page's script made
# of its parts when the page folder is assembled.
#   cmake -DINPUTS=<a.js;b.js;...> -DOUTPUT=<file> -P JoinFiles.cmake
set(joined "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} text)
  string(APPEND joined "${text}")
  if(NOT text MATCHES "\n$")
    string(APPEND joined "\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${joined}")
