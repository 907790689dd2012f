// Runs in a frame of the bridge test page: the start script is not injected
// here, so the frame posts to the host's handler itself. The host must refuse.
const handler = window.webkit?.messageHandlers?.pantrova;
let posted = false;
if (handler) {
  handler.postMessage({ id: 'frame.1', cmd: 'list_os_printers', args: '{}' });
  posted = true;
}
console.log(`SMOKE frame_probe ${JSON.stringify({ posted, hasBridge: window.__PANTROVA_HOST__ !== undefined })}`);
