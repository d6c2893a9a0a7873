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

  // The host's message channel carries strings but not typed arrays: the bytes go as a string of the
  // characters U+0000..U+00FF, one per byte, which the engine keeps (and sends) at one byte a character.
  function byteString(bytes) {
    var pieces = [];
    for (var i = 0; i < bytes.length; i += 32768) {
      pieces.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 32768)));
    }
    return pieces.join('');
  }

  function forward(id, call) {
    call.sender = sender();
    post(call).then(
      function (value) { reply(id, '1' + JSON.stringify(value === undefined ? null : value)); },
      function (err) { reply(id, '0' + errorText(err)); });
  }

  window.addEventListener('velort-host-invoke', function (e) {
    var detail = e.detail;
    if (typeof detail !== 'string') return;
    var cut = detail.indexOf('\n');
    if (cut < 1) return;
    forward(detail.slice(0, cut), { message: detail.slice(cut + 1) });
  });

  // A call with a file's contents. Only this frame's own messages count: another frame posting here is
  // not the sender that sender() describes.
  window.addEventListener('message', function (e) {
    var data = e.source === window ? e.data : null;
    if (!data || typeof data !== 'object' || typeof data.velortHostCall !== 'number') return;
    if (typeof data.message !== 'string') return;
    var id = String(data.velortHostCall);
    var contents = data.bytes;
    if (contents instanceof Uint8Array) {
      e.stopImmediatePropagation();
      forward(id, { message: data.message, bytes: byteString(contents) });
    } else if (contents instanceof Blob) {
      e.stopImmediatePropagation();
      contents.arrayBuffer().then(
        function (buffer) { forward(id, { message: data.message, bytes: byteString(new Uint8Array(buffer)) }); },
        function (err) { reply(id, '0' + 'Не удалось прочитать данные файла: ' + errorText(err)); });
    }
  });
})();
)JS";

}  // namespace velort::linux_host
