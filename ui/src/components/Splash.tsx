// The start-up splash, drawn by React while a view's code loads. index.html
// paints the same markup (and holds its styles) before any script runs.

// 1.1 s to the right and 1.1 s back, as the page's animation runs.
const SLIDE_CYCLE_MS = 2200;

// Picks the segment up where the page's own splash had it, so that the swap
// from the static markup to this one does not make it jump.
function slidePhaseDelay(): string {
  const now = Number(document.timeline?.currentTime ?? performance.now());
  return `-${Math.round(now % SLIDE_CYCLE_MS)}ms`;
}

export function Splash() {
  return (
    <div className="boot-splash" role="status" aria-label="Pantrova is starting">
      <img className="boot-splash__logo" src="/brand/pantrova-logo-white-348.png" alt="" height={210} />
      <div className="boot-splash__bar">
        <div className="boot-splash__segment" style={{ animationDelay: slidePhaseDelay() }} />
      </div>
    </div>
  );
}
