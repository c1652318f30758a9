// The process tree's nodes and their indented dump.
#include "core/QovProcessEntry.h"

#include "base/Log.h"
#include "base/Text.h"

QovProcessEntry::QovProcessEntry() { processEntry.pid = 0xFFFFFFFFu; }

QovProcessEntry* QovProcessEntry::find(uint32_t pid) {
    if (processEntry.pid == pid) return this;
    for (BasicLink* child = firstChild; child; child = child->next)
        if (QovProcessEntry* found = static_cast<QovProcessEntry*>(child)->find(pid)) return found;
    return nullptr;
}

void QovProcessEntry::dump(const WString& prefix) {
    QOV_LOG(u"%s%s %s", prefix, WString(u"|_"), utf8ToWString(processEntry.name));
    const WString childPrefix = prefix + (next ? u"| " : u"  ");
    for (BasicLink* child = firstChild; child; child = child->next)
        static_cast<QovProcessEntry*>(child)->dump(childPrefix);
}
