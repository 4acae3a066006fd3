#pragma once

#include <QString>

class QFormLayout;
class QGroupBox;
class QPushButton;
namespace ui { class Form; }

namespace refbooks {

// The frame every reference-book editor has: its fields in a captioned group, and under them
// "Записать" (saveButton, the default button) and "Отмена" (cancelButton, which closes without saving).
// The editor adds its rows to `fields` and connects saveButton to its save.
struct EditorFrame {
    QGroupBox* group;
    QFormLayout* fields;
    QPushButton* saveButton;
    QPushButton* cancelButton;
};

EditorFrame layOutEditor(ui::Form& editor, const QString& groupCaption);

}  // namespace refbooks
