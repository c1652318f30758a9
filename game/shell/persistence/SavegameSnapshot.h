// The snapshots that saved games are made of. A saved game holds a persistent object
// snapshot (classes by their 32-bit IDs); what it may contain is limited to the classes of one
// explicit list, so a damaged or hand-made file whose digest still matches can neither
// create other objects nor end the program: every read of it is bounds-checked and an error
// only sets the snapshot's error flag, after which the caller discards it.
//
// Both functions make an ObjectSnapshot (object references by per-snapshot index) and hand
// it out as the packet the callers read and write.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

class Packet;
class RuntimeClass;

// An empty snapshot to write a saved game into.
std::unique_ptr<Packet> newSavegameSnapshot();
// A snapshot holding n bytes of a saved game, ready for reading from its start, that reads
// only saved-game classes.
std::unique_ptr<Packet> openSavegameSnapshot(const uint8_t* bytes, int32_t n);

// The classes saved games may hold (the game controller, the player's record, the ship), as
// one explicit list that the program's wiring sets, replacing any earlier list; nothing is
// registered from static initialisation, so the set never depends on the order of files.
void setSavegameClasses(std::initializer_list<const RuntimeClass*> classes);
// True for the classes of the list; false for null.
bool isSavegameClass(const RuntimeClass* cls);
