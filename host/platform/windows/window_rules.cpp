#include "window_rules.h"

#include <algorithm>

#include "events.h"
#include "page_bridge.h"
#include "page_policy.h"

namespace velort::windows_host {
namespace {

std::string not_found_text(std::string_view uri) { return "Не удалось прочитать " + std::string(uri); }

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

WebResourceAnswer answer_web_resource(const AppContext& ctx, std::string_view uri) {
  WebResourceAnswer answer;
  std::optional<Response> resp;
  if (is_own_address(uri)) resp = ctx.serve(uri);
  if (!resp) {
    const std::string text = not_found_text(uri);
    answer.status = 404;
    answer.reason = "Not Found";
    answer.headers = "Content-Type: text/plain; charset=utf-8";
    answer.body.assign(text.begin(), text.end());
    return answer;
  }
  answer.reason = "OK";
  // The same policy as the Linux window's, with the production calendar's origin of the build.
  static const std::string policy = content_security_policy(kCalendarServiceOrigin);
  answer.headers = "Content-Type: " + resp->content_type + "\r\nContent-Security-Policy: " + policy;
  answer.body = std::move(resp->body);
  return answer;
}

std::optional<std::string> refuse_message_source(std::string_view source) {
  // The runtime reports the document's address; the top-level document of the private origin has
  // that origin and is neither sandboxed nor enclosed, so the core's rule decides on the address.
  return refuse_sender({std::string(source), std::string(kOwnOrigin), false, true});
}

std::string answer_web_message(const CommandRegistry& commands, HostPlatform& platform, std::string_view source,
                               std::string_view message) {
  const std::size_t cut = message.find('\n');
  const std::string_view id = cut == std::string_view::npos ? std::string_view() : message.substr(0, cut);
  // Without a call id the page has no promise to settle: nothing is run and nothing is answered.
  if (!all_digits(id)) return {};
  CommandResult result;
  if (auto refusal = refuse_message_source(source)) {
    result = CommandResult::failure(*refusal);
  } else {
    result = dispatch(commands, platform, message.substr(cut + 1));
  }
  std::string reply(id);
  reply += '\n';
  if (result.ok) {
    reply += '1';
    reply += result.value.dump(-1, ' ', false, Json::error_handler_t::replace);
  } else {
    reply += '0';
    reply += result.error;
  }
  return reply;
}

std::string bridge_script() {
  return "(function(){'use strict';"
         "if (String(location.origin) !== 'velort://app' || window !== window.top) return;"
         "var webview = window.chrome && window.chrome.webview; if (!webview) return;" +
         std::string(kBridgeScript) +
         "var post = webview.postMessage.bind(webview);"
         "window.addEventListener('velort-host-invoke', function (e) {"
         "  if (typeof e.detail === 'string') post(e.detail); });"
         // A call with a file's contents (a Blob or bytes, as a window message from the page's half): the
         // runtime's channel carries text only, so the contents go as the command's `base64` argument,
         // which the reader encodes natively.
         "window.addEventListener('message', function (e) {"
         "  var data = e.source === window ? e.data : null;"
         "  if (!data || typeof data !== 'object' || typeof data.velortHostCall !== 'number' ||"
         "      typeof data.message !== 'string') return;"
         "  var contents = data.bytes instanceof Uint8Array ? new Blob([data.bytes]) : data.bytes;"
         "  if (!(contents instanceof Blob)) return;"
         "  e.stopImmediatePropagation();"
         "  var id = String(data.velortHostCall);"
         "  var reader = new FileReader();"
         "  reader.onload = function () {"
         "    var url = String(reader.result); var call = JSON.parse(data.message);"
         "    call.args.base64 = url.slice(url.indexOf(',') + 1);"
         "    post(id + '\\n' + JSON.stringify(call)); };"
         "  reader.onerror = function () {"
         "    window.dispatchEvent(new CustomEvent('velort-host-reply',"
         "      { detail: id + '\\n0Не удалось прочитать данные файла: ' + String(reader.error) })); };"
         "  reader.readAsDataURL(contents); });"
         "webview.addEventListener('message', function (e) {"
         "  if (typeof e.data === 'string')"
         "    window.dispatchEvent(new CustomEvent('velort-host-reply', { detail: e.data })); });"
         "})();";
}

CloseDecision decide_close(bool exit_requested) {
  if (exit_requested) return {true, {}};
  // The page decides: it asks the user and calls exit_app. The window stays as it is.
  return {false, event_dispatch_script(kExitConfirmEvent, nullptr)};
}

bool keep_context_menu_item(std::wstring_view name) {
  static constexpr std::wstring_view kKept[] = {
      L"undo",      L"redo",  L"cut",       L"copy",       L"paste", L"pasteAndMatchStyle",
      L"selectAll", L"emoji", L"copyImage", L"spellCheck",
      L"other",  // entries the runtime has no name for, such as its spelling suggestions
  };
  return std::find(std::begin(kKept), std::end(kKept), name) != std::end(kKept);
}

int scale_for_dpi(int logical, unsigned dpi) {
  // MulDiv's rounding: halves away from zero.
  return static_cast<int>((static_cast<long long>(logical) * dpi + 48) / 96);
}

Rect centred_window(const Rect& work_area, const Rect& frame, int inner_width, int inner_height, unsigned dpi) {
  const int width = std::min(scale_for_dpi(inner_width, dpi) + frame.width(), work_area.width());
  const int height = std::min(scale_for_dpi(inner_height, dpi) + frame.height(), work_area.height());
  Rect r;
  r.left = work_area.left + (work_area.width() - width) / 2;
  r.top = work_area.top + (work_area.height() - height) / 2;
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}

}  // namespace velort::windows_host
