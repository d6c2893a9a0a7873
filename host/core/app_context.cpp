/*
 * Builds the application context at start-up: it parses the linked content, refuses a store
 * without its landing page, then registers the commands.
 */
#include "app_context.h"

#include <stdexcept>

extern "C" {
extern const unsigned char velort_content_start[];
extern const unsigned char velort_content_end[];
}

namespace velort {

std::unique_ptr<AppContext> build_app_context() {
  // The span copies nothing; its length is the distance between the two linked symbols.
  const std::span<const std::uint8_t> bytes(velort_content_start,
                                            static_cast<std::size_t>(velort_content_end - velort_content_start));
  auto store = ContentStore::parse(bytes);
  if (!store) throw std::runtime_error("the content store is damaged");
  if (!store->contains("/index.html")) throw std::runtime_error("the content store has no /index.html");
  // This empties the local store, so later steps must use ctx->store.
  auto ctx = std::make_unique<AppContext>(AppContext{WindowConfig{}, std::move(*store), CommandRegistry{}, {}});
  register_commands(ctx->commands);
#if VELORT_KEEP_DECOMPRESSED
  ctx->decompressed = decompress_all(ctx->store);
#endif
  return ctx;
}

}  // namespace velort
