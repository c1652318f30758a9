// One process in the system report's process tree: its children are the processes whose
// parent it is. The tree lives only while the engine writes the report.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"
#include "plat/SystemReport.h"

class QovProcessEntry : public QovBase {
public:
    // Stands for no process: process id 0xFFFFFFFF, empty name (the tree's root).
    QovProcessEntry();

    // The first node, this one first and then each child's subtree in child order, whose
    // process id is pid; null when there is none.
    QovProcessEntry* find(uint32_t pid);
    // Logs "<prefix>|_ <name>" for this node, then its children with the prefix extended
    // by "| " when this node has a next sibling and by two blanks when it is the last.
    void dump(const WString& prefix);

    plat::ProcessRow processEntry;
};
