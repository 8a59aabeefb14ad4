// The module is compiled from the page's own early fetch (index.html), while
// this script is still loading; a page without it fetches the module here.
// Without WebAssembly, or from a file: address (where nothing can be
// fetched), the page keeps the calculator's picture and says what it needs.
var quiboCannotStart = function () {
  document.getElementById('needs').hidden = false;
};
var quiboCanStart = typeof WebAssembly === 'object' && location.protocol !== 'file:';
if (!quiboCanStart) quiboCannotStart();
Module['instantiateWasm'] = function (imports, done) {
  if (!quiboCanStart) return {};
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
