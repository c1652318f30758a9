// The property panel's rows over each kind of descriptor: the value shown, an edit written
// back through the descriptor, a read-only descriptor refused; and the rows' layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorGuiFixture.h"
#include "base/Text.h"
#include "editor/ContextEditor.h"
#include "editor/EditorPropertyWidget.h"
#include "editor/EditorPropertyWidgetBitflag.h"
#include "editor/EditorPropertyWidgetChoiceList.h"
#include "editor/EditorPropertyWidgetGroup.h"
#include "editor/EditorPropertyWidgetText.h"
#include "gui/GUIbutton.h"
#include "gui/GUIeditField.h"
#include "levels/LevelEnumProperty.h"
#include "object/QovEvent.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyUString.h"

namespace {

// The members the descriptors of one case describe.
struct DescribedWidgets {
    bool flag = false;
    int32_t number = 7;
    float real = 1.5f;
    WString text = u"old";
    int32_t choice = 0;
    int32_t bits = 1;
    QovBase* target = nullptr;
};

const char16_t* const kBitNames[] = {u"first", u"second", u"third", nullptr};

// One row of the table: how to make the descriptor, what its row shows, how to edit it
// through the row, and the member value afterwards.
struct WidgetCase {
    const char* name;
    std::function<Property*(DescribedWidgets&, uint32_t flags)> make;
    std::string shownBefore;
    std::function<void(EditorPropertyWidget*)> edit;
    std::function<std::string(const DescribedWidgets&)> member;
    std::string memberBefore;
    std::string memberAfter;
};

void click(QovBase* row) {
    QovEvent event;
    event.kind = QovEvent::CLICK;
    event.source = event.target = row;
    event.manager = QovEvent::eventManager();
    deliverEvent(&event);
}

void typeInto(EditorPropertyWidget* row, const WString& text) {
    auto* textRow = static_cast<EditorPropertyWidgetText*>(row);
    textRow->open();
    textRow->typed = text;
    textRow->close();
}

void pressChoice(EditorPropertyWidget* row, int k) {
    auto* list = static_cast<EditorPropertyWidgetChoiceList*>(row);
    list->open();
    if (size_t(k) < list->buttons.size()) list->buttons[size_t(k)]->sendOwnEvent(GUIbutton::kButtonPressed);
}

std::vector<WidgetCase> widgetCases() {
    return {
        {"bool", [](DescribedWidgets& d, uint32_t f) -> Property* { return new PropertyBool(u"flag", f, &d.flag); }, "false",
         [](EditorPropertyWidget* w) { click(w); }, [](const DescribedWidgets& d) { return std::string(d.flag ? "1" : "0"); },
         "0", "1"},
        {"int", [](DescribedWidgets& d, uint32_t f) -> Property* { return new PropertyInt(u"number", f, &d.number); }, "7",
         [](EditorPropertyWidget* w) { typeInto(w, u"42"); },
         [](const DescribedWidgets& d) { return std::to_string(d.number); }, "7", "42"},
        {"float", [](DescribedWidgets& d, uint32_t f) -> Property* { return new PropertyFloat(u"real", f, &d.real); }, "",
         [](EditorPropertyWidget* w) { typeInto(w, u"-2.25"); },
         [](const DescribedWidgets& d) { return std::to_string(d.real); }, std::to_string(1.5f), std::to_string(-2.25f)},
        {"string", [](DescribedWidgets& d, uint32_t f) -> Property* { return new PropertyUString(u"text", f, &d.text); }, "old",
         [](EditorPropertyWidget* w) { typeInto(w, u"new name"); },
         [](const DescribedWidgets& d) { return wstringToUtf8(d.text); }, "old", "new name"},
        {"enum", [](DescribedWidgets& d, uint32_t f) -> Property* { return new LevelEnumProperty(u"choice", f, &d.choice, 3); },
         "0", [](EditorPropertyWidget* w) { pressChoice(w, 2); },
         [](const DescribedWidgets& d) { return std::to_string(d.choice); }, "0", "2"},
        {"bitflag",
         [](DescribedWidgets& d, uint32_t f) -> Property* { return new PropertyBitflag(u"bits", f, &d.bits, kBitNames); }, "1",
         [](EditorPropertyWidget* w) { pressChoice(w, 2); }, [](const DescribedWidgets& d) { return std::to_string(d.bits); },
         "1", "5"},
        {"pointer",
         [](DescribedWidgets& d, uint32_t f) -> Property* {
             return new PropertyPointer(u"target", f, &d.target, &QovBase::classRecord);
         },
         "QovBase", [](EditorPropertyWidget* w) { typeInto(w, u"NULL"); },
         [](const DescribedWidgets& d) { return std::string(d.target ? "set" : "null"); }, "set", "null"},
    };
}

class EditorPropertyWidgetTest : public EditorGuiFixture {
protected:
    // The row of a fresh descriptor, under the screen like a panel's.
    EditorPropertyWidget* row(Property* p) {
        descriptors.emplace_back(p);
        EditorPropertyWidget* widget = ContextEditor::makeGUI(p, theme.get());
        screen->addChild(widget);
        V3 cursor(0.0f, 0.0f, 0.0f);
        widget->layout(&cursor, 200.0f);
        return widget;
    }
    std::vector<std::unique_ptr<Property>> descriptors;
    QovBase pointee;
};

} // namespace

TEST_F(EditorPropertyWidgetTest, EachKindShowsItsValueWritesAnEditBackAndRefusesItWhenReadOnly) {
    // A row shows its descriptor's text; a pointer row names its object as the editor does
    // (its class, and its editor UID for a level object), never by its address.
    auto shown = [](EditorPropertyWidget* w) {
        auto* pointer = dynamic_cast<PropertyPointer*>(w->property);
        return pointer ? ContextEditor::objectName(pointer->getValue()) : w->property->toString();
    };
    for (const WidgetCase& c : widgetCases()) {
        SCOPED_TRACE(c.name);
        for (const bool readOnly : {false, true}) {
            DescribedWidgets d;
            d.target = &pointee;
            EditorPropertyWidget* widget = row(c.make(d, readOnly ? 8u : 0u));
            EXPECT_EQ(widget->isReadOnly(), readOnly);
            if (!c.shownBefore.empty() && c.shownBefore != "false") {
                EXPECT_EQ(wstringToUtf8(widget->valueText()), c.shownBefore);
            }
            EXPECT_EQ(widget->valueText(), shown(widget));
            EXPECT_EQ(c.member(d), c.memberBefore);
            c.edit(widget);
            EXPECT_EQ(c.member(d), readOnly ? c.memberBefore : c.memberAfter) << (readOnly ? "read-only" : "editable");
            EXPECT_EQ(widget->valueText(), shown(widget));
            widget->destroy();
        }
    }
}

TEST_F(EditorPropertyWidgetTest, OpenRowsGrowAndShrinkBack) {
    DescribedWidgets d;
    auto* text = static_cast<EditorPropertyWidgetText*>(row(new PropertyInt(u"number", 0, &d.number)));
    EXPECT_EQ(text->rowHeight, 10);
    text->open();
    EXPECT_EQ(text->rowHeight, 20);
    EXPECT_FALSE(text->editBox->bDisabled);
    text->close(); // an empty box keeps the value
    EXPECT_EQ(text->rowHeight, 10);
    EXPECT_EQ(d.number, 7);
    auto* name = static_cast<EditorPropertyWidgetText*>(row(new PropertyUString(u"text", 0, &d.text)));
    name->open();
    name->typed = WString(1, u'\x0008'); // what the Delete key leaves: the empty value
    name->close();
    EXPECT_EQ(d.text, u"");

    auto* choices = static_cast<EditorPropertyWidgetChoiceList*>(row(new LevelEnumProperty(u"choice", 0, &d.choice, 3)));
    ASSERT_EQ(choices->buttons.size(), 3u);
    EXPECT_EQ(choices->buttons[1]->caption, u"1"); // no name table: the numbers
    choices->open();
    EXPECT_EQ(choices->rowHeight, 40);
    choices->buttons[1]->sendOwnEvent(GUIbutton::kButtonPressed);
    EXPECT_EQ(d.choice, 1);
    EXPECT_FALSE(choices->bOpen); // a choice closes the list
    EXPECT_EQ(choices->rowHeight, 10);

    auto* bits = static_cast<EditorPropertyWidgetBitflag*>(row(new PropertyBitflag(u"bits", 0, &d.bits, kBitNames)));
    EXPECT_EQ(bits->buttons[0]->caption, u"\x000E" u"first");
    EXPECT_EQ(bits->buttons[1]->caption, u"\x000D" u"second");
    bits->open();
    bits->buttons[1]->sendOwnEvent(GUIbutton::kButtonPressed);
    EXPECT_EQ(d.bits, 3);
    EXPECT_EQ(bits->buttons[1]->caption, u"\x000E" u"second");
    EXPECT_TRUE(bits->bOpen); // the list stays open
}

TEST_F(EditorPropertyWidgetTest, GroupChildrenAreTenNarrowerIndentedAndFlushRightAndFoldAway) {
    DescribedWidgets d;
    auto* container = new PropertyContainer(u"group", 0);
    container->addChild(new PropertyInt(u"number", 0, &d.number));
    container->addChild(new PropertyBool(u"flag", 0, &d.flag));
    auto* group = static_cast<EditorPropertyWidgetGroup*>(row(container));
    V3 cursor(100.0f, 50.0f, 0.0f);
    group->layout(&cursor, 200.0f);
    EXPECT_FLOAT_EQ(cursor.y, 20.0f); // three rows of 10
    auto* first = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(group->firstChild));
    EXPECT_EQ(first->width, 190);
    EXPECT_FLOAT_EQ(first->position.x, 5.0f); // left edge 10 in, right edge flush
    EXPECT_FLOAT_EQ(first->position.y, -10.0f);

    click(group);
    EXPECT_FALSE(group->bExpanded);
    cursor = V3(100.0f, 50.0f, 0.0f);
    group->layout(&cursor, 200.0f);
    EXPECT_FLOAT_EQ(cursor.y, 40.0f);
    EXPECT_TRUE(first->bDisabled);
}
