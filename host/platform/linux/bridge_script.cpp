#include "bridge_script.h"

namespace velort::linux_host {

// Kept in plain ES5 so it runs before any page script and in any frame. What it needs from the page's
// globals is captured at injection, before page code runs. Calls and replies cross to the bridge's world
// as strings "<id>\n<text>" in CustomEvent details (a string detail crosses worlds as it is). A call whose
// `bytes` argument is a Blob or a Uint8Array (a file's contents) crosses instead as a window message, which
// the engine passes between worlds as a structured clone (a Blob without copying its bytes): the contents
// reach the host as one character per byte rather than as JSON text several times their size.
// Uint8Arrays anywhere else travel as arrays of numbers.
const char kBridgeScript[] = R"JS((function () {
  'use strict';
  if (window.velortHost) return;
  var target = window;
  var addListener = EventTarget.prototype.addEventListener;
  var dispatch = EventTarget.prototype.dispatchEvent;
  var CustomEventCtor = CustomEvent;
  var stringify = JSON.stringify;
  var parse = JSON.parse;
  var postToWindow = window.postMessage;
  var keys = Object.keys;
  var Bytes = Uint8Array;
  var BlobCtor = Blob;
  var pending = new Map();
  var listeners = new Map();
  var nextId = 1;

  function replacer(key, value) {
    return value instanceof Uint8Array ? Array.from(value) : value;
  }

  function errorText(e) {
    if (typeof e === 'string') return e;
    if (e && typeof e === 'object' && typeof e.message === 'string') return e.message;
    return String(e);
  }

  addListener.call(target, 'velort-host-reply', function (e) {
    var detail = e.detail;
    if (typeof detail !== 'string') return;
    var cut = detail.indexOf('\n');
    var id = Number(detail.slice(0, cut));
    var call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    var kind = detail.charAt(cut + 1);
    var text = detail.slice(cut + 2);
    if (kind === '1') {
      var value;
      try { value = parse(text); } catch (err) { call.reject(errorText(err)); return; }
      call.resolve(value === undefined ? null : value);
    } else {
      call.reject(text);
    }
  });

  function invoke(command, args) {
    var message;
    var contents = args && typeof args === 'object' ? args.bytes : null;
    var bytes = contents instanceof Bytes || contents instanceof BlobCtor ? contents : null;
    var rest = args === undefined ? {} : args;
    if (bytes) {
      rest = {};
      keys(args).forEach(function (key) { if (key !== 'bytes') rest[key] = args[key]; });
    }
    try {
      message = stringify({ command: String(command), args: rest }, replacer);
    } catch (e) {
      return Promise.reject('Команда «' + String(command) + '»: аргументы не удалось передать (' + errorText(e) + ')');
    }
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      pending.set(id, { resolve: resolve, reject: reject });
      if (bytes) {
        postToWindow.call(target, { velortHostCall: id, message: message, bytes: bytes }, '*');
      } else {
        dispatch.call(target, new CustomEventCtor('velort-host-invoke', { detail: id + '\n' + message }));
      }
    });
  }

  function listen(event, handler) {
    if (typeof handler !== 'function') throw new TypeError('velortHost.listen: handler is not a function');
    var name = String(event);
    var set = listeners.get(name);
    if (!set) { set = new Set(); listeners.set(name, set); }
    var entry = function (payload) { handler(payload); };
    set.add(entry);
    return function () { set.delete(entry); };
  }

  function emit(name, payload) {
    var set = listeners.get(name);
    if (!set) return;
    Array.from(set).forEach(function (entry) {
      try { entry(payload); } catch (e) { setTimeout(function () { throw e; }); }
    });
  }

  Object.defineProperty(window, '__velortHostEmit', { value: emit });
  Object.defineProperty(window, 'velortHost', {
    value: Object.freeze({ invoke: invoke, listen: listen }),
    enumerable: true,
  });
})();
)JS";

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
