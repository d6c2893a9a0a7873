/*
 * Recognises addresses of the private origin and turns away messages from other senders.
 */
#include "page_policy.h"

namespace velort {

bool is_own_address(std::string_view uri) {
  if (uri.substr(0, kOwnOrigin.size()) != kOwnOrigin) return false;
  return uri.size() == kOwnOrigin.size() ||
         std::string_view("/?#").find(uri[kOwnOrigin.size()]) != std::string_view::npos;
}

std::optional<std::string> refuse_sender(const MessageSender& sender) {
  const bool own =
      is_own_address(sender.frame_url) && sender.origin == kOwnOrigin && !sender.sandboxed && sender.ancestors_own;
  if (own) return std::nullopt;
  return "Команда отклонена: обращение пришло не из документа программы";
}

}  // namespace velort
