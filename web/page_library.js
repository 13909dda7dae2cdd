// Functions the page gives the game's runtime in place of Emscripten's own.
mergeInto(LibraryManager.library, {
  // The ratio of canvas pixels to CSS pixels: the device's, up to the page's
  // cap, which the web host lowers while frames are slow (web_host.cpp). SDL
  // sizes the canvas by it. SDL's JavaScript also calls two runtime functions
  // that emscripten's own SDL port would ask for: they come in with this one.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = (Module.ridgefire && Module.ridgefire.maxPixelRatio) || device;
    return Math.min(device, cap);
  },
});
