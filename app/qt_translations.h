#pragma once

#include <QTranslator>

// The toolkit's own texts in Russian, as the rest of the interface: the standard buttons of the
// message boxes ("Да", "Нет"), the file and print dialogs, the editing menu of a text box. Qt's
// catalogue of the distribution is in force while this object lives. The interface is Russian
// whatever the workstation's own language, so the catalogue is chosen by name, not by the locale.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // False when the distribution's catalogue is missing: the toolkit's texts stay English.
    bool inForce() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};
