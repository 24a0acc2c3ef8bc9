# The script of the page's authoring worker: himur-author.js and the worker's own scripts
# joined, as one JavaScript string in himur-author-worker.js, which the page loads with a
# <script> element and starts as a worker from a Blob (a page opened from file:// may not start
# a worker from a file).
#   cmake -DAUTHOR=<himur-author.js> -DSCRIPTS=<a.js,b.js> -DOUTPUT=<himur-author-worker.js>
#     -P AuthorWorker.cmake
file(READ ${AUTHOR} source)
string(REPLACE "," ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  file(READ ${script} text)
  string(APPEND source "\n${text}")
endforeach()
string(REPLACE "\\" "\\\\" source "${source}")
string(REPLACE "\"" "\\\"" source "${source}")
string(REPLACE "\r" "\\r" source "${source}")
string(REPLACE "\n" "\\n" source "${source}")
string(REPLACE "</" "<\\/" source "${source}")
file(WRITE ${OUTPUT}
  "// The page's authoring worker: the tool's code and its side of the requests.\n"
  "var HIMUR_AUTHOR_WORKER = \"${source}\";\n")
