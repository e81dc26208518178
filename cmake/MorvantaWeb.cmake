# The browser build of the game (scripts/web.sh): morvanta.js and morvanta.wasm, the assets'
# package morvanta.data, and the page, all in MORVANTA_WEB_OUT. No threads (a page served
# with no special headers has none), exceptions on as on desktop, memory that grows.
set(MORVANTA_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")
file(MAKE_DIRECTORY ${MORVANTA_WEB_OUT})
set(web_platform ${CMAKE_SOURCE_DIR}/src/engine/platform)
target_compile_options(morvanta_flags INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine -mtail-call "SHELL:-include ${web_platform}/WebCompat.h")
target_include_directories(morvanta_flags SYSTEM INTERFACE ${web_platform}/web-include)
target_link_options(morvanta_flags INTERFACE -fexceptions -mtail-call)

# The fonts at the paths the game opens on desktop; the assets where the executable's folder is.
set(web_fonts "" CACHE STRING "Font files to package, each as FILE@PATH-IN-THE-PAGE")
set(web_package
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Resources@/assets/Resources"
  "SHELL:--preload-file ${MORVANTA_ASSETS_OUT}/leveldatafile@/assets/leveldatafile")
foreach(font IN LISTS web_fonts)
  list(APPEND web_package "SHELL:--preload-file ${font}")
endforeach()
set_target_properties(morvanta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MORVANTA_WEB_OUT} SUFFIX ".js")
target_link_options(morvanta PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880 -sENVIRONMENT=web
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/app/web/sdl-deps.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=morvanta_sdl_deps
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_malloc,_morvanta_saves_kept,_morvanta_query"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,lengthBytesUTF8,stringToUTF8,addRunDependency,removeRunDependency"
  ${web_package})
add_custom_command(TARGET morvanta POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/app/web/index.html ${MORVANTA_WEB_OUT}/index.html
  VERBATIM)
