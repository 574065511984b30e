#pragma once
// The maker of every tool window, each of its own class, handed down to the
// tool windows' registry (zu/core/ToolWindows.h) at the start of the program.

namespace zu {

// Hands the maker down (SetToolWindowMaker).
void InstallToolWindowMaker();

}  // namespace zu
