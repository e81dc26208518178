// SDL2 built from its own sources (not emscripten's port) calls these runtime helpers from its
// JavaScript; naming them as dependencies makes the link include them.
mergeInto(LibraryManager.library, {
  morvanta_sdl_deps: function () {},
  morvanta_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
});
