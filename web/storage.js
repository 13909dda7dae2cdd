// The game's data folder — SDL's preference path, /libsdl/Tarvello/Ridgefire/,
// where the preference store keeps prefs.sqlite — lives in the browser's
// IndexedDB through Emscripten's IDBFS. It is read in before main() starts;
// the game's page host asks for it to be written back after every transaction
// the store made durable and when the page is hidden
// (Module.ridgefireStorage.save, platform/host/web_host.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  Module.addRunDependency('ridgefire-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('storage: the saved progress could not be read: ' + error);
    Module.removeRunDependency('ridgefire-storage');
  });
});

Module.ridgefireStorage = {
  saving: false,
  again: false,
  saved: 0,  // completed saves, for the tests
  idle: [],  // callbacks waiting for the saves to finish
  // One save at a time; a save asked for meanwhile runs after it, so the
  // last committed write always reaches IndexedDB.
  save: function () {
    var storage = Module.ridgefireStorage;
    if (storage.saving) {
      storage.again = true;
      return;
    }
    storage.saving = true;
    FS.syncfs(false, function (error) {
      storage.saving = false;
      if (error) console.error('storage: progress could not be saved: ' + error);
      else storage.saved++;
      if (storage.again) {
        storage.again = false;
        storage.save();
        return;
      }
      storage.idle.splice(0).forEach(function (callback) { callback(); });
    });
  },
  // Calls back once no save runs or waits (before the page reloads itself).
  whenSaved: function (callback) {
    var storage = Module.ridgefireStorage;
    if (storage.saving) storage.idle.push(callback);
    else callback();
  },
};
