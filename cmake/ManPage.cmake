# Writes a program's manual page from its own usage: `PROGRAM --help` is the synopsis,
# `PROGRAM --version` the version in the footer; DESCRIPTION is the paragraph below them.
# cmake -DPROGRAM=... [-DINTERPRETER=sh] -DNAME=... -DSECTION=1 -DSUMMARY=... -DDESCRIPTION=...
#   -DOUTPUT=NAME.SECTION -P ManPage.cmake
foreach(variable PROGRAM NAME SECTION SUMMARY DESCRIPTION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ManPage.cmake needs -D${variable}=...")
  endif()
endforeach()

# The usage in English, whatever language the machine speaks.
set(ENV{LANGUAGE} en)
set(ENV{LC_ALL} C)

function(run_program option result)
  execute_process(COMMAND ${INTERPRETER} ${PROGRAM} ${option} OUTPUT_VARIABLE output
    RESULT_VARIABLE status ENCODING UTF-8)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${option} ended with status ${status}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

# Text set as it stands: backslashes and minus signs escaped, a line never begun as a request.
function(roff_text text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

run_program(--help usage)
run_program(--version version)
string(STRIP "${usage}" usage)
string(STRIP "${version}" version)
# "usage: " starts the first line, and the others stand under its end: the synopsis is the
# lines without that margin.
string(REGEX REPLACE "^usage: " "" usage "${usage}")
string(REPLACE "\n       " "\n" usage "${usage}")
roff_text("${usage}" usage)
roff_text("${DESCRIPTION}" description)
roff_text("${SUMMARY}" summary)
string(TOUPPER "${NAME}" title)

file(WRITE ${OUTPUT} ".TH \"${title}\" \"${SECTION}\" \"\" \"${version}\"\n"
  ".SH NAME\n${NAME} \\- ${summary}\n"
  ".SH SYNOPSIS\n.nf\n${usage}\n.fi\n"
  ".SH DESCRIPTION\n${description}\n")
