/*
 * Lays out the common frame of a reference-book editor on the given form and returns pointers to
 * its parts. The editor then adds field rows and connects the save action. Only Отмена is
 * connected here, to reject.
 */
#include "refbooks/editor_frame.h"

#include "ui/form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace refbooks {

EditorFrame layOutEditor(ui::Form& editor, const QString& groupCaption) {
    EditorFrame frame;
    frame.group = new QGroupBox(groupCaption, &editor);
    frame.fields = new QFormLayout(frame.group);
    frame.saveButton = ui::makeButton(&editor, QStringLiteral("saveButton"), QStringLiteral("Записать"));
    frame.cancelButton = ui::makeButton(&editor, QStringLiteral("cancelButton"), QStringLiteral("Отмена"));
    // As the default button, Записать is triggered by Enter in a field.
    frame.saveButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(frame.saveButton);
    buttons->addWidget(frame.cancelButton);

    auto* layout = new QVBoxLayout(&editor);
    layout->addWidget(frame.group);
    layout->addLayout(buttons);
    // The dialog's size follows the rows the editor adds later, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QObject::connect(frame.cancelButton, &QPushButton::clicked, &editor, &QDialog::reject);
    return frame;
}

}  // namespace refbooks
