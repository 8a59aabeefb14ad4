# Writes the service worker of the page in PAGE from TEMPLATE: the list of
# every file of the page, and the release it keeps them as: the manifest's
# version and a digest of the files' contents, so that any change of a file
# is a new release.
#
# The page asks for its style sheet and script at addresses that name their
# contents: a browser's own caches of parsed sheets and scripts (Firefox's
# outlive a page) then never lend a new release's page the files of the one
# before. The worker keeps them under their plain names.
file(READ ${PAGE}/index.html page)
set(before "${page}")
foreach(name page.css quibo.js)
    file(SHA256 ${PAGE}/${name} sum)
    string(SUBSTRING ${sum} 0 16 sum)
    string(REPLACE "." "\\." pattern ${name})
    string(REGEX REPLACE "\"${pattern}(\\?[0-9a-f]*)?\"" "\"${name}?${sum}\"" page "${page}")
endforeach()
if(NOT page STREQUAL before)
    file(WRITE ${PAGE}/index.html "${page}")
endif()

file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(listed [["./"]])
foreach(name IN LISTS files)
    file(SHA256 ${PAGE}/${name} sum)
    string(APPEND digest "${name} ${sum}\n")
    string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 hash "${digest}")
string(SUBSTRING ${hash} 0 16 hash)
file(READ ${PAGE}/manifest.webmanifest manifest)
string(JSON version GET "${manifest}" version)
set(QUIBO_RELEASE "${version} ${hash}")
set(QUIBO_PAGE_FILES "${listed}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
