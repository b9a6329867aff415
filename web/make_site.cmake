# Makes the page's two forms from the generated page (cmake -P):
#   PAGE     the page form_generator wrote from the form and index.html.in
#   SITE     the folder: writes SITE/index.html and SITE/sw.js, the service
#            worker with the list of the folder's files FILES and their hash
#   SW_IN    the service worker's template
#   SINGLE   the single-file page, with SINGLE_SCRIPT inline and without the
#            folder's manifest, icon and service worker
foreach(variable PAGE SITE SW_IN FILES SINGLE SINGLE_SCRIPT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_site.cmake needs ${variable}")
  endif()
endforeach()

file(READ ${PAGE} page)
string(REGEX REPLACE "<!--/?folder-->\n" "" folder_page "${page}")
string(REGEX REPLACE "<!--/?script-->" "" folder_page "${folder_page}")
file(WRITE ${SITE}/index.html "${folder_page}")

# The folder's files as the page asks for them, and the hash of their bytes.
set(list "'./'")
set(hashes "")
foreach(name IN LISTS FILES)
  string(APPEND list ", '${name}'")
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 files_hash "${hashes}")
string(SUBSTRING "${files_hash}" 0 16 NEWTON_FILES_HASH)
set(NEWTON_FILES "${list}")
configure_file(${SW_IN} ${SITE}/sw.js @ONLY)

# The single file: no manifest, icon file or service worker, which a page
# from disk cannot use, and the script, with the module inside, inline.
string(REGEX REPLACE "<!--folder-->.*<!--/folder-->\n" "" single "${page}")
file(READ ${SINGLE_SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SINGLE_SCRIPT} holds </script and cannot go inline")
endif()
string(REGEX MATCH "<!--script-->.*<!--/script-->" tag "${page}")
string(REPLACE "${tag}" "<script>\n${script}</script>" single "${single}")
file(WRITE ${SINGLE} "${single}")
