// After the first visit the service worker serves every file of the page.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
