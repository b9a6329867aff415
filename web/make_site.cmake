# Makes the page's two forms from the generated page (cmake -P):
#   PAGE     the page form_generator wrote from the form and index.html.in
#   SITE     the folder, which holds the stylesheet newton.css form_generator
#            wrote: writes SITE/index.html and SITE/sw.js, the service worker
#            with the folder's files FILES, each with the hash of its bytes
#   SW_IN    the service worker's template
#   SINGLE   (optional) the single-file page, with SINGLE_SCRIPT and the
#            stylesheet inline and without the folder's manifest, icon and
#            service worker
# Each form carries its own content policy: the folder's allows only its own
# files; the single file's only its inline script and style, by their hashes.
foreach(variable PAGE SITE SW_IN FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_site.cmake needs ${variable}")
  endif()
endforeach()

# A hash in hexadecimal as base64, as a policy names it.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(base64 "")
  foreach(at RANGE 0 ${length} 6)
    if(at EQUAL length)
      break()
    endif()
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" bytes)
    math(EXPR bytes "${bytes} / 2")
    math(EXPR pad "3 - ${bytes}")
    string(REPEAT "00" ${pad} zeros)
    math(EXPR value "0x${group}${zeros}")
    math(EXPR chars "${bytes} + 1")
    foreach(shift 18 12 6 0)
      if(chars EQUAL 0)
        string(APPEND base64 "=")
      else()
        math(EXPR index "(${value} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND base64 "${char}")
        math(EXPR chars "${chars} - 1")
      endif()
    endforeach()
  endforeach()
  set(${out} "${base64}" PARENT_SCOPE)
endfunction()

function(policy_hash text out)
  string(SHA256 hex "${text}")
  hex_to_base64(${hex} base64)
  set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

set(common_policy "object-src 'none'; base-uri 'none'; form-action 'none'")
file(READ ${PAGE} page)
string(REGEX REPLACE "<!--/?folder-->\n" "" folder_page "${page}")
string(REGEX REPLACE "<!--/?(script|style)-->" "" folder_page "${folder_page}")
string(REPLACE "@PAGE_POLICY@"
       "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; ${common_policy}"
       folder_page "${folder_page}")
file(WRITE ${SITE}/index.html "${folder_page}")

# The folder's files as the page asks for them, with the hashes of their
# bytes, and the hash of them all, which names the build's cache.
set(list "")
set(hashes "")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} hash)
  if(name STREQUAL "index.html")
    string(APPEND list "\n  './': '${hash}',")
  endif()
  string(APPEND list "\n  '${name}': '${hash}',")
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 files_hash "${hashes}")
string(SUBSTRING "${files_hash}" 0 16 NEWTON_FILES_HASH)
set(NEWTON_FILES "${list}\n")
configure_file(${SW_IN} ${SITE}/sw.js @ONLY)

if(NOT DEFINED SINGLE)
  return()
endif()
# The single file: no manifest, icon file or service worker, which a page
# from disk cannot use; the stylesheet and the script, with the module
# inside, inline. Its module is decoded from a data: URL.
string(REGEX REPLACE "<!--folder-->.*<!--/folder-->\n" "" single "${page}")
file(READ ${SINGLE_SCRIPT} script)
file(READ ${SITE}/newton.css style)
foreach(closing "</script" "</style")
  string(FIND "${script}${style}" "${closing}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SINGLE_SCRIPT} or the stylesheet holds ${closing} and cannot go inline")
  endif()
endforeach()
policy_hash("\n${script}" script_hash)
policy_hash("\n${style}" style_hash)
string(REPLACE "@PAGE_POLICY@"
       "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; connect-src data:; img-src 'none'; ${common_policy}"
       single "${single}")
string(REGEX MATCH "<!--script-->.*<!--/script-->" tag "${single}")
string(REPLACE "${tag}" "<script>\n${script}</script>" single "${single}")
string(REGEX MATCH "<!--style-->.*<!--/style-->" tag "${single}")
string(REPLACE "${tag}" "<style>\n${style}</style>" single "${single}")
file(WRITE ${SINGLE} "${single}")
