#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace trelvix {

// The About box: a fixed, read-only text about the component, shown modally and reused.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The memo's text, laid out for a monospaced font.
    static QString Text();

    // Escape and the window's close button end the box as "OK" does.
    void reject() override { accept(); }
};

} // namespace trelvix
