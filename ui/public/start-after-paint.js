// Starts the page's code once its document has painted. Every document carries its first view as
// markup (rendered at build time), so the window can show it before any script runs; loading and
// running the application's code first would hold that paint back by the time the code takes. The
// entry module is named by this element's data-entry attribute. A hidden window gets no animation
// frames, so a timer starts the code too; whichever comes first does.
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
  requestAnimationFrame(function () {
    setTimeout(start, 0);
  });
  setTimeout(start, 500);
})();
