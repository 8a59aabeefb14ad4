// The module is compiled from the page's own early fetch (index.html), while
// this script is still loading; a page without it fetches the module here.
Module['instantiateWasm'] = function (imports, done) {
  var compiled = self.quiboModule || WebAssembly.compileStreaming(fetch('quibo.wasm'));
  compiled
    .catch(function () {
      // A host that sends the module with another type: compiled from its bytes.
      return fetch('quibo.wasm').then(function (response) { return response.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.compile(bytes); });
    })
    .then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    });
  return {};
};
