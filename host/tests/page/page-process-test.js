// Says on the console each time the page has loaded and the bridge answered
// (with the printers or with a failure: either is an answer), so the smoke
// script can see the page come back after its process ended.
const ready = () => console.log('SMOKE page_ready');
window.__PANTROVA_HOST__.invoke('list_os_printers').then(ready, ready);
