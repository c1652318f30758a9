// Finding a stored value outside its declared range, and the words that refuse it.
#include "property/PropertyRange.h"

#include <limits>
#include <memory>
#include <vector>

#include "base/Format.h"
#include "property/Property.h"
#include "property/PropertyArrayBase.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloatRange.h"
#include "property/PropertyLayout.h"
#include "property/PropertySubObject.h"

namespace {

WString rangeEnd(double value, bool whole) {
    // Seven digits: the ends of a float member's range are floats (0.01 is 0.00999999978).
    return whole ? formatString(u"%.0f", value) : formatString(u"%.7g", value);
}

// The deepest member object looked at: member objects hold member objects only a few levels
// deep.
constexpr int kDeepestMember = 8;

PropertyRangeFault findBelow(Property* p, PropertyRangeSearch& search, int depth) {
    // Never read from stored data (no packet carries a descriptor kept out of commands or of
    // snapshots), and so never refused there.
    if (p->flags & (Property::NOT_IN_COMMANDS | Property::NOT_IN_SNAPSHOTS | Property::SKIP_READ)) return {};
    if (const PropertyRange* range = p->valueRange()) {
        std::vector<double> values;
        p->numericValues(values);
        for (size_t i = 0; i < values.size(); ++i)
            if (!range->holds(values[i]))
                return {p, values[i], p->isKindOf(&PropertyArrayBase::classRecord) ? static_cast<int32_t>(i) : -1, {}};
    }
    if (auto* member = dynamic_cast<PropertySubObject*>(p); member && member->pData)
        if (PropertyRangeFault fault = findValueOutsideRangeOf(*member->pData, search, depth + 1))
            return inMember(fault, propertyPath(member));
    for (BasicLink* c = p->firstChild; c; c = c->next)
        if (auto* child = dynamic_cast<Property*>(static_cast<QovBase*>(c)))
            if (PropertyRangeFault fault = findBelow(child, search, depth)) return fault;
    return {};
}

} // namespace

PropertyRange asFloats(PropertyRange range) {
    const auto toFloat = [](double end) {
        constexpr double kLargest = std::numeric_limits<float>::max();
        return static_cast<double>(static_cast<float>(end < -kLargest ? -kLargest : end > kLargest ? kLargest : end));
    };
    return {toFloat(range.min), toFloat(range.max)};
}

WString rangeWords(const PropertyRange& range, bool whole) {
    return formatString(u"%s from %s to %s", whole ? u"a whole number" : u"a number", rangeEnd(range.min, whole),
                        rangeEnd(range.max, whole));
}

PropertyRangeSearch::PropertyRangeSearch() = default;
PropertyRangeSearch::~PropertyRangeSearch() = default;

PropertyRangeFault findValueOutsideRange(Property* tree, PropertyRangeSearch& search) {
    return tree ? findBelow(tree, search, 0) : PropertyRangeFault{};
}

PropertyRangeFault findValueOutsideRangeOf(QovBase& object, PropertyRangeSearch& search, int depth) {
    if (depth > kDeepestMember) return {};
    if (const PropertyLayout* layout = object.netLayout()) return layout->findValueOutsideRange(object, search, depth);
    Property* tree = object.netTree();
    if (!tree) {
        search.madeTrees.push_back(object.getProperties());
        tree = search.madeTrees.back().get();
    }
    return findBelow(tree, search, depth);
}

WString propertyPath(const Property* property, int32_t element) {
    WString path = property->name;
    for (const QovBase* up = property->getParent(); up; up = up->getParent()) {
        const auto* group = dynamic_cast<const Property*>(up);
        // The tree's top names the object, not a group.
        if (!group || !dynamic_cast<const Property*>(group->getParent())) break;
        if (!group->name.empty()) path = group->name + u" " + path;
    }
    if (element >= 0) path += formatString(u" %d", element);
    return path;
}

WString propertyPath(const PropertyRangeFault& fault) {
    const WString own = propertyPath(fault.property, fault.element);
    return fault.member.empty() ? own : fault.member + u" " + own;
}

PropertyRangeFault inMember(PropertyRangeFault fault, const WString& memberName) {
    if (!memberName.empty()) fault.member = fault.member.empty() ? memberName : memberName + u" " + fault.member;
    return fault;
}

WString refusedValueLine(const WString& shown, const WString& path, const WString& object, const WString& takes) {
    return formatString(u"\"%s\" is refused: %s of %s takes %s.", shown, path, object, takes);
}
