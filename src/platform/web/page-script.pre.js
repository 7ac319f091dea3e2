// The scripted mode in a page: index.html?script=NAME fetches the script NAME beside the page and
// runs it as `pictile --script` does on a desktop, printing to the console what it prints there.
(function () {
  var name = new URLSearchParams(location.search).get('script');
  if (name === null) return;
  // A plain file name beside the page: no folder, no way up, no scheme, query or fragment.
  if (!/^[A-Za-z0-9_][A-Za-z0-9_.-]{0,127}$/.test(name) || name.indexOf('..') >= 0) {
    console.error('pictile: ?script= takes the name of a file beside the page, such as demo.txt; ' +
                  JSON.stringify(name) + ' is not one');
    console.log('pictile: ended with status 2');
    Module['noInitialRun'] = true;
    if (Module['pictilePage']) Module['pictilePage'].gameEnded();
    return;
  }
  var path = '/page/' + name;
  Module['arguments'] = ['--script', path];
  // The game's reader refuses a script longer than its cap (as on a desktop); reading stops a
  // little beyond it, so that a huge answer is not held whole.
  var cap = 16 << 20;
  var fetched = fetch(name, { cache: 'no-store' }).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    var reader = response.body.getReader();
    var parts = [];
    var size = 0;
    var more = function () {
      return reader.read().then(function (chunk) {
        if (chunk.done) return parts;
        parts.push(chunk.value);
        size += chunk.value.length;
        if (size > cap) {
          reader.cancel();
          return parts;
        }
        return more();
      });
    };
    return more();
  }).then(function (chunks) {
    var bytes = new Uint8Array(chunks.reduce(function (n, c) { return n + c.length; }, 0));
    var at = 0;
    chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
    return bytes;
  });
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('pictile-script');
    fetched.then(function (bytes) {
      FS.mkdirTree('/page');
      FS.writeFile(path, bytes);
    }, function (error) {
      // The game then says that it cannot read the script, and ends.
      console.error('pictile: cannot fetch the script ' + name + ': ' + error.message);
    }).then(function () { removeRunDependency('pictile-script'); });
  });
})();
