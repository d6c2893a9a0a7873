#include "bridge_script.h"

namespace velort::linux_host {

// Kept in plain ES5 so it runs before any page script and in any frame. The message handler is
// captured at injection, before page code runs. Uint8Array arguments travel as arrays of numbers.
const char kBridgeScript[] = R"JS((function () {
  'use strict';
  if (window.velortHost) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.velort;
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  var listeners = new Map();

  function replacer(key, value) {
    return value instanceof Uint8Array ? Array.from(value) : value;
  }

  function errorText(e) {
    if (typeof e === 'string') return e;
    if (e && typeof e === 'object' && typeof e.message === 'string') return e.message;
    return String(e);
  }

  function invoke(command, args) {
    var message;
    try {
      message = JSON.stringify({ command: String(command), args: args === undefined ? {} : args }, replacer);
    } catch (e) {
      return Promise.reject('Команда «' + String(command) + '»: аргументы не удалось передать (' + errorText(e) + ')');
    }
    return post(message).then(
      function (value) { return value === undefined ? null : value; },
      function (e) { throw errorText(e); });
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

}  // namespace velort::linux_host
