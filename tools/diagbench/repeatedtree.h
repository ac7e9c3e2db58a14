#pragma once
// A module tree made of another one repeated: for measuring how the work grows with the
// number of modules while the module library is small.

#include "shell/moduletree.h"

namespace corvanta::bench {

// tree's nodes times times, one copy after another. Copy r > 0 gets node ids
// r * 10^digits + id (digits: the longest id's), so every id stays unique and module nodes keep
// their captions, that is their module files.
ModuleTree RepeatedTree(const ModuleTree &tree, int times);

// The number of module nodes of tree.
int ModuleCount(const ModuleTree &tree);

}  // namespace corvanta::bench
