/*
 * Expands command_list.h twice: first to declare each command's factory function, then to add its
 * result to the registry.
 */
#include "command_channel.h"

namespace velort {

#define VELORT_COMMAND(name) Command name##_command();
#include "commands/command_list.h"
#undef VELORT_COMMAND

void register_commands(CommandRegistry& registry) {
#define VELORT_COMMAND(name) registry.add(name##_command());
#include "commands/command_list.h"
#undef VELORT_COMMAND
}

}  // namespace velort
