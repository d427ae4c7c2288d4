/*
 * Constructs the run's command memory with the demo transport registered, and deletes it here
 * where its type is complete.
 */
#include "ui/command_memory.h"

#include "sim/sim_link.h"

namespace veltrix::ui {

CommandMemory::CommandMemory() { sim::addSimTransport(links); }

void CommandMemoryDeleter::operator()(CommandMemory* m) const { delete m; }
CommandMemoryPtr makeCommandMemory() { return CommandMemoryPtr(new CommandMemory); }

}  // namespace veltrix::ui
