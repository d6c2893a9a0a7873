// Starts the page's code once its document has painted. Every document carries its first view as
// markup (rendered at build time), so the window can show it before any script runs; loading and
// running the application's code first would hold that paint back by the time the code takes. The
// entry module is named by this element's data-entry attribute. A hidden window gets no animation
// frames, so a timer starts the code too; whichever comes first does.
//
// A click on one of the program's own links before the code has taken the page over would load a whole
// new document and start everything again (about 400 ms more before the clicked page). Such a click is
// kept instead (window.__velortEarlyPath), the code is started at once, and the application opens that
// address as it starts (src/app/earlyNavigation.ts), which also ends this interception.
(function () {
  var entry = document.currentScript && document.currentScript.getAttribute('data-entry');
  if (!entry) return;
  var started = false;
  function start() {
    if (started) return;
    started = true;
    var script = document.createElement('script');
    script.type = 'module';
    script.crossOrigin = '';
    script.src = entry;
    document.head.appendChild(script);
  }
  function onEarlyClick(event) {
    if (window.__velortAppStarted) {
      document.removeEventListener('click', onEarlyClick, true);
      return;
    }
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return;
    var link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link || link.origin !== location.origin || (link.target && link.target !== '_self') || link.hasAttribute('download')) return;
    event.preventDefault();
    window.__velortEarlyPath = link.pathname + link.search + link.hash;
    start();
  }
  document.addEventListener('click', onEarlyClick, true);
  requestAnimationFrame(function () {
    setTimeout(start, 0);
  });
  setTimeout(start, 500);
})();
