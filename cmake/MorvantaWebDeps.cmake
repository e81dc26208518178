# The browser build's libraries: built for wasm by scripts/web.sh from Debian's source
# packages into MORVANTA_WEB_PREFIX, under the same target names as the desktop's packages.
# RE2, libcurl and OpenSSL are not used there (std::regex, fetch and our own MD5 stand in).
if(NOT MORVANTA_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DMORVANTA_WEB_PREFIX=DIR (scripts/web.sh gives it)")
endif()
set(web_lib ${MORVANTA_WEB_PREFIX}/lib)
set(web_include ${MORVANTA_WEB_PREFIX}/include)

function(morvanta_web_target name)
  cmake_parse_arguments(arg "" "" "LIBS;DEFINES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

morvanta_web_target(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
morvanta_web_target(ZLIB::ZLIB LIBS ${web_lib}/libz.a)
morvanta_web_target(morvanta_web_freetype INCLUDES ${web_include}/freetype2
  LIBS "${web_lib}/libfreetype.a;${web_lib}/libpng16.a;${web_lib}/libz.a")
morvanta_web_target(PkgConfig::SDL2_IMAGE INCLUDES ${web_include}/SDL2
  LIBS "${web_lib}/libSDL2_image.a;${web_lib}/libpng16.a;${web_lib}/libz.a;${web_lib}/libSDL2.a")
morvanta_web_target(PkgConfig::SDL2_TTF INCLUDES ${web_include}/SDL2
  LIBS "${web_lib}/libSDL2_ttf.a;morvanta_web_freetype;${web_lib}/libSDL2.a")
morvanta_web_target(PkgConfig::SDL2_MIXER INCLUDES ${web_include}/SDL2
  LIBS "${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a")
morvanta_web_target(PkgConfig::PHYSFS LIBS ${web_lib}/libphysfs.a)
morvanta_web_target(nlohmann_json::nlohmann_json)
morvanta_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY)
morvanta_web_target(spdlog::spdlog DEFINES "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
morvanta_web_target(CLI11::CLI11)
morvanta_web_target(Threads::Threads)
morvanta_web_target(PkgConfig::RE2)
morvanta_web_target(OpenSSL::Crypto)
morvanta_web_target(CURL::libcurl LIBS "-sFETCH=1")
