#include "bridge_script.h"

namespace velort::linux_host {

// Runs in the bridge's isolated world: `location`, `origin` and `frameElement` here are the engine's
// own, whatever the page does to its globals. The host checks the sender it reports.
const char kBridgeWorldScript[] = R"JS((function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.velort;
  if (!channel) return;
  var post = channel.postMessage.bind(channel);

  function errorText(e) {
    if (typeof e === 'string') return e;
    if (e && typeof e === 'object' && typeof e.message === 'string') return e.message;
    return String(e);
  }

  // The frame this call comes from and the frames around it, up to the window's top.
  function sender() {
    var s = { frameUrl: String(location.href), origin: String(self.origin), sandboxed: false, ancestorsOwn: true };
    try {
      for (var w = window; w !== w.parent; w = w.parent) {
        var element = w.frameElement;  // null when the enclosing document is of another origin
        if (!element) { s.ancestorsOwn = false; break; }
        if (element.hasAttribute('sandbox')) s.sandboxed = true;
        if (String(w.parent.origin) !== s.origin) s.ancestorsOwn = false;
      }
    } catch (e) {
      s.ancestorsOwn = false;
    }
    return s;
  }

  function reply(id, text) {
    window.dispatchEvent(new CustomEvent('velort-host-reply', { detail: id + '\n' + text }));
  }

  window.addEventListener('velort-host-invoke', function (e) {
    var detail = e.detail;
    if (typeof detail !== 'string') return;
    var cut = detail.indexOf('\n');
    if (cut < 1) return;
    var id = detail.slice(0, cut);
    post({ sender: sender(), message: detail.slice(cut + 1) }).then(
      function (value) { reply(id, '1' + JSON.stringify(value === undefined ? null : value)); },
      function (err) { reply(id, '0' + errorText(err)); });
  });
})();
)JS";

}  // namespace velort::linux_host
