// The calculator is painted from the page's markup. The module is fetched
// and compiled once the page's stylesheet is in, but the program starts
// only once that picture is on the screen, so that it does not hold the
// first frame back on a small machine. A hidden page draws no frames; it
// starts at once.
// Without WebAssembly, or from a file: address (where nothing can be
// fetched), the page keeps the calculator's picture and says what it needs.
var quiboCannotStart = function () {
  document.getElementById('needs').hidden = false;
};
var quiboCanStart = typeof WebAssembly === 'object' && location.protocol !== 'file:';
if (!quiboCanStart) quiboCannotStart();
var quiboPainted = new Promise(function (resolve) {
  if (document.hidden) resolve();
  else requestAnimationFrame(function () { setTimeout(resolve, 0); });
});
Module['instantiateWasm'] = function (imports, done) {
  if (!quiboCanStart) return {};
  // The page's compiled module, as self.quiboModule (where it has always been),
  // compiled by the page's own script (quiboWasm); failing that (a host that
  // sends the module with another type), compiled from its bytes.
  self.quiboModule = Promise.resolve(self.quiboWasm).then(function (compiled) {
    return compiled || fetch('quibo.wasm').then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  Promise.all([self.quiboModule, quiboPainted])
    .then(function (ready) {
      return WebAssembly.instantiate(ready[0], imports).then(function (instance) { done(instance, ready[0]); });
    });
  return {};
};
