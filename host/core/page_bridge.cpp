#include "page_bridge.h"

namespace velort {

// Kept in plain ES5 so it runs before any page script and in any frame. What it needs from the page's
// globals is captured at injection, before page code runs. Calls and replies cross to the platform's relay
// as strings "<id>\n<text>" in CustomEvent details (a string detail crosses script worlds as it is). A call
// whose `bytes` argument is a Blob or a Uint8Array (a file's contents) crosses instead as a window message,
// which the engine passes between worlds as a structured clone (a Blob without copying its bytes), so the
// relay can hand the contents to the host in a compact form rather than as JSON numbers.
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

}  // namespace velort
