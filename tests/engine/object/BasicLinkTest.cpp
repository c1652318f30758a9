// The intrusive child list and its walk cursor.
#include <gtest/gtest.h>

#include <string>

#include "object/BasicLink.h"

namespace {

// A node that notes its name into a shared log when deleted.
struct LinkNode : BasicLink {
    LinkNode(char n, std::string* log) : name(n), log(log) {}
    ~LinkNode() override {
        if (log) *log += name;
    }
    char name;
    std::string* log;
};

std::string order(BasicLink& list, bool backward = false) {
    std::string s;
    if (!backward) {
        for (BasicLink* c = list.firstChild; c; c = c->next) s += static_cast<LinkNode*>(c)->name;
    } else {
        for (BasicLink* c = list.lastChild; c; c = c->prev) s += static_cast<LinkNode*>(c)->name;
    }
    return s;
}

std::string walk(BasicLink& list, uint32_t flags) {
    std::string s;
    for (ChildIterator it(&list, flags); !it.done; it.advance()) s += static_cast<LinkNode*>(it.current)->name;
    return s;
}

} // namespace

TEST(BasicLink, InsertionsKeepBothDirectionsConsistent) {
    std::string deleted;
    BasicLink list;
    auto* b = new LinkNode('b', &deleted);
    auto* d = new LinkNode('d', &deleted);
    list.insertChildBefore(b, nullptr); // into an empty list: append
    list.addChild(d);
    list.prependChild(new LinkNode('a', &deleted));
    list.insertChildAfter(new LinkNode('c', &deleted), b);
    list.insertChildAfter(new LinkNode('e', &deleted), d);                // after the last: append
    list.insertChildBefore(new LinkNode('0', &deleted), list.firstChild); // before the first: prepend
    EXPECT_EQ(order(list), "0abcde");
    EXPECT_EQ(order(list, true), "edcba0");
    EXPECT_EQ(b->parent, &list);

    BasicLink* a = list.firstChild->next;
    BasicLink* e = list.lastChild;
    list.removeChild(a);
    list.removeChild(e);
    EXPECT_EQ(order(list), "0bcd");
    EXPECT_EQ(order(list, true), "dcb0");

    list.deleteChildren();
    EXPECT_EQ(deleted, "dcb0"); // last to first
    EXPECT_EQ(list.firstChild, nullptr);
    EXPECT_EQ(list.lastChild, nullptr);
    // 'a' and 'e' were unlinked, not deleted.
    EXPECT_EQ(a->parent, nullptr);
    delete a;
    delete e;
    EXPECT_EQ(deleted, "dcb0ae");
}

TEST(BasicLink, RemovingTheOnlyChildEmptiesTheList) {
    BasicLink list;
    LinkNode only('x', nullptr);
    list.addChild(&only);
    list.removeChild(&only);
    EXPECT_EQ(list.firstChild, nullptr);
    EXPECT_EQ(list.lastChild, nullptr);
    EXPECT_EQ(only.parent, nullptr);
}

TEST(BasicLink, DestructorUnlinksAndDeletesChildren) {
    std::string deleted;
    BasicLink root;
    auto* parent = new LinkNode('p', &deleted);
    root.addChild(parent);
    parent->addChild(new LinkNode('1', &deleted));
    parent->addChild(new LinkNode('2', &deleted));
    root.addChild(new LinkNode('q', &deleted));
    delete parent;
    EXPECT_EQ(deleted, "p21");
    EXPECT_EQ(order(root), "q");
}

TEST(ChildIterator, FlagsSelectDirectionDisabledAndDeleted) {
    std::string deleted;
    BasicLink list;
    LinkNode* nodes[5];
    for (int i = 0; i < 5; ++i) {
        nodes[i] = new LinkNode(static_cast<char>('a' + i), &deleted);
        list.addChild(nodes[i]);
    }
    nodes[1]->bDisabled = true;
    nodes[3]->bDeleted = true;

    struct Case {
        uint32_t flags;
        const char* visits;
    } cases[] = {
        {0, "ace"},
        {ChildIterator::BACKWARD, "eca"},
        {ChildIterator::INCLUDE_DISABLED, "abce"},
        {ChildIterator::BACKWARD | ChildIterator::INCLUDE_DISABLED, "ecba"},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(list, c.flags), c.visits) << c.flags;
    EXPECT_EQ(deleted, "");

    // With DESTROY_DELETED the deleted node is destroyed as the cursor passes it.
    EXPECT_EQ(walk(list, ChildIterator::DESTROY_DELETED), "ace");
    EXPECT_EQ(deleted, "d");
    EXPECT_EQ(order(list), "abce");
}

TEST(ChildIterator, VisitMayDestroyTheCurrentChild) {
    std::string deleted;
    BasicLink list;
    for (char n : std::string("abc")) list.addChild(new LinkNode(n, &deleted));
    std::string visited;
    for (ChildIterator it(&list, 0); !it.done; it.advance()) {
        visited += static_cast<LinkNode*>(it.current)->name;
        it.current->destroy();
    }
    EXPECT_EQ(visited, "abc");
    EXPECT_EQ(deleted, "abc");
    EXPECT_EQ(list.firstChild, nullptr);

    // A child marked deleted during its visit is destroyed when the cursor moves on, the last
    // one included.
    for (char n : std::string("xy")) list.addChild(new LinkNode(n, &deleted));
    for (ChildIterator it(&list, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) it.current->bDeleted = true;
    EXPECT_EQ(deleted, "abcxy");
    EXPECT_EQ(list.firstChild, nullptr);
}
