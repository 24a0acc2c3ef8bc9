# The page saved for a class, made when the page folder is assembled: index.html and
# howto.html with every script they load written into them, as two JavaScript strings in
# himur-class.js, which the page loads only when it saves a quiz (from file:// a page may not
# read its own files, so it must carry them).
#   cmake -DPAGE_DIR=<himur-web> -DOUTPUT=<himur-class.js> -P ClassPage.cmake

# `html` with each <script src="NAME"></script> replaced by the script itself; a "</script"
# inside it is written "<\/script", which means the same to JavaScript.
function(inline_scripts html out)
  string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" tags "${html}")
  foreach(tag IN LISTS tags)
    string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" name "${tag}")
    file(READ ${PAGE_DIR}/${name} script)
    string(REPLACE "</script" "<\\/script" script "${script}")
    string(REPLACE "${tag}" "<script>\n${script}</script>" html "${html}")
  endforeach()
  set(${out} "${html}" PARENT_SCOPE)
endfunction()

# `text` as a JavaScript string literal.
function(js_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "</" "<\\/" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

file(READ ${PAGE_DIR}/index.html page)
file(READ ${PAGE_DIR}/howto.html howto)
inline_scripts("${page}" page)
inline_scripts("${howto}" howto)
js_string("${page}" page)
js_string("${howto}" howto)
file(WRITE ${OUTPUT}
  "// The page and how to play, each one file with its scripts, for a page saved for a class.\n"
  "var HIMUR_CLASS_PAGE = ${page};\nvar HIMUR_CLASS_HOWTO = ${howto};\n")
