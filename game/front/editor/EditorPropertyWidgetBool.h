// A panel row for a yes/no member: a click turns it over (unless the descriptor is read-only).
#pragma once

#include "editor/EditorPropertyWidget.h"

class EditorPropertyWidgetBool : public EditorPropertyWidget {
public:
    using EditorPropertyWidget::EditorPropertyWidget;
    bool handleEvent(QovEvent* event) override;
};
