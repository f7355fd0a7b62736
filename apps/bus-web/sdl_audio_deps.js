// SDL2's audio back-end calls emscripten's autoResumeAudioContext and dynCall from its inline
// JavaScript, which cannot pull library functions in: this entry brings both.
mergeInto(LibraryManager.library, {
  bus_keep_sdl_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  bus_keep_sdl_audio: function () {},
});
