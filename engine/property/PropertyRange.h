// The ranges of the numbers a level file may hold: each numeric descriptor carries the closed
// range its member must lie in where the value comes from a file or a person (the level reader,
// the level editor's panel, the level generator's texts), declared where the member's property
// is declared, as the calls' argument ranges are. Both refuse a value outside with the same
// words. The wire forms of the descriptors never look at a range: a peer's numbers have checks
// of their own (RpcRange, the receivers' states).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"

class Property;
class PropertyContainer;
class QovBase;

// A value that is not a number lies outside every range.
struct PropertyRange {
    double min;
    double max;
    bool holds(double value) const { return value >= min && value <= max; }
};

// The numbers of places, sizes, times and rates (floats and doubles) unless their property
// declares a narrower range: beyond a million units a float's steps grow past a tenth of a
// unit, and no level reaches so far; infinities and not-a-number lie outside.
inline constexpr PropertyRange kLevelNumberRange{-1.0e6, 1.0e6};
// Whole numbers take every 32-bit value unless their property declares a range.
inline constexpr PropertyRange kWholeNumberRange{-2147483648.0, 2147483647.0};

// What a member of the range takes, in words: "a number from -100 to 100" ("a whole number
// from ..." when `whole`).
WString rangeWords(const PropertyRange& range, bool whole);

// The first value below a descriptor tree that lies outside its descriptor's range: the
// descriptor, the value and, for an array's element, its index (-1 for a plain member). Only
// what stored data holds is looked at: descriptors kept out of commands or snapshots (no packet
// carries those) or skipped when reading are passed over, with everything below them. A member
// object's values are looked at through its own descriptors (below).
struct PropertyRangeFault {
    Property* property = nullptr;
    double value = 0.0;
    int32_t element = -1;
    // The member objects the descriptor lies in, outermost first, by their descriptors' names
    // ("appearRail"); empty for a descriptor of the object itself.
    WString member;
    explicit operator bool() const { return property != nullptr; }
};
// What a search keeps for as long as its fault is wanted: the trees it made for objects that
// had none (a fault may name a descriptor of one).
struct PropertyRangeSearch {
    PropertyRangeSearch();
    ~PropertyRangeSearch();
    PropertyRangeSearch(const PropertyRangeSearch&) = delete;
    PropertyRangeSearch& operator=(const PropertyRangeSearch&) = delete;
    std::vector<std::unique_ptr<PropertyContainer>> madeTrees;
};
PropertyRangeFault findValueOutsideRange(Property* tree, PropertyRangeSearch& search);
// The same for an object, through the descriptors it was last read or written with (its
// class's shared table or its own tree: what a read has just set, without a tree made for
// it); an object never read nor written has its tree made. Member objects lie at depth + 1,
// and none is looked at below depth 8.
PropertyRangeFault findValueOutsideRangeOf(QovBase& object, PropertyRangeSearch& search, int depth = 0);

// The name of a descriptor within its object's tree: the names of the groups it lies in (below
// the tree's top, which names the object) and its own, by spaces ("scale x"); an array's element
// adds its index ("heights[0] 12").
WString propertyPath(const Property* property, int32_t element = -1);
// The same for a fault, behind the names of the member objects it lies in
// ("appearRail activationLength").
WString propertyPath(const PropertyRangeFault& fault);
// A fault found in a member object, as its holder names it: behind the member's descriptor name.
PropertyRangeFault inMember(PropertyRangeFault fault, const WString& memberName);

// The sentence with which a value outside its range, or text that holds none, is refused:
// `shown` the value as typed or read, `object` the object's name:
// "3.4e+38" is refused: scale x of EditorTerrain 3 takes a number from -100 to 100.
WString refusedValueLine(const WString& shown, const WString& path, const WString& object, const WString& takes);
