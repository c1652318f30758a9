// Property rows: drawing, layout and the change announcement.
#include "editor/EditorPropertyWidget.h"

#include "font/FontQuad.h"
#include "property/Property.h"
#include "property/PropertyClass.h"
#include "property/PropertyRPCBase.h"

EditorPropertyWidget::EditorPropertyWidget(Property* property, GUItheme* theme)
    : GUIitem(theme, 8), property(property) {}

bool EditorPropertyWidget::isReadOnly() const {
    if (!property) return false;
    if (property->flags & Property::EDITOR_MARK) return true;
    // A value that no level file keeps (a descriptor, or a group above it, kept out of every
    // packet, or skipped when written or read back) would take what is typed and lose it at the
    // save: it is shown, never typed. An action's or a class entry's arguments are the user's
    // own to fill in, whatever is above them.
    constexpr uint32_t kNeverKept =
        Property::NOT_IN_COMMANDS | Property::NOT_IN_SNAPSHOTS | Property::SKIP_READ | Property::SKIP_WRITE;
    for (const BasicLink* link = property; link; link = link->parent) {
        const auto* p = dynamic_cast<const Property*>(static_cast<const QovBase*>(link));
        if (!p || dynamic_cast<const PropertyRPCBase*>(p) || dynamic_cast<const PropertyClass*>(p)) break;
        if (p->flags & kNeverKept) return true;
    }
    return false;
}

WString EditorPropertyWidget::valueText() const { return property ? property->toString() : WString(); }

void EditorPropertyWidget::announceChange() { sendOwnEvent(kWidgetChanged); }

void EditorPropertyWidget::render() {
    // The rows' frames let the level show through: the panel hides no object outright.
    color = (color & 0x00FFFFFFu) | 0xB0000000u;
    GUIitem::render();
    if (!font || !bVisible) return;
    V3 anchor;
    local2world(&anchor, 0.0f, float(rowHeight / 2 - kLineHeight / 2), 0.0f);
    const float half = float(width / 2);
    const WString value = valueText();
    // The value is read whole; a name too long for the rest of the row is cut short.
    WString name = label + (property ? property->name : WString());
    int32_t fits = int32_t(float(width) - font->measureText(false, nullptr, 0, value).width - 8.0f);
    if (fits <= 0) {
        name.clear();
    } else {
        font->measureText(false, &fits, 0, name);
        if (fits >= 0 && size_t(fits) < name.size()) name.resize(size_t(fits));
    }
    font->drawTextAt(anchor.x + 2.0f - half, anchor.y, anchor.z, 0xFFFFFFFFu, 0x12, name);
    font->drawTextAt(anchor.x + half - 2.0f, anchor.y, anchor.z, 0xFFFFFFFFu, 0x18, value);
}

void EditorPropertyWidget::layout(V3* cursor, float width) {
    setSize(int32_t(width), rowHeight);
    setPosition(cursor->x, cursor->y - float(rowHeight / 2), cursor->z);
    updateVisuals();
    cursor->y -= float(rowHeight);
}
