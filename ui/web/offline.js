// After the first visit the service worker serves every file of the page.
// It is registered once the page has loaded and drawn its next frame: its
// start, its script and its copying of every file would otherwise compete
// with the calculator's first frame (and, on later visits, its update check).
// A hidden page draws no frames, so it registers at once.
if ('serviceWorker' in navigator) {
  addEventListener('load', function () {
    // The page works without it: a registration cut short by leaving the
    // page, or refused by the host, is tried again on the next visit.
    var register = function () { navigator.serviceWorker.register('sw.js').catch(function () {}); };
    if (document.hidden) register();
    else requestAnimationFrame(function () { setTimeout(register, 0); });
  });
}
