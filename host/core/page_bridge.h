// The page's half of the bridge, the same on every platform: injected at document start into the
// program's own documents, it defines window.velortHost with invoke(command, args) -> Promise and
// listen(event, handler) -> unlisten, and window.__velortHostEmit for event_dispatch_script (events.h).
// It cannot reach the host itself: each call leaves as a "velort-host-invoke" CustomEvent on the
// window with the detail "<id>\n<message JSON>", and the platform's relay answers with a
// "velort-host-reply" CustomEvent, detail "<id>\n1<result JSON>" or "<id>\n0<error text>". A call whose
// `bytes` is a Blob or a Uint8Array leaves instead as a window message {velortHostCall: id, message: the JSON
// without `bytes`, bytes}, which the relay answers the same way.
#pragma once

namespace velort {

extern const char kBridgeScript[];

}  // namespace velort
