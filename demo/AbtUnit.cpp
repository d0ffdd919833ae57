/*
 * Builds a modal about box of fixed size: a raised panel holding a read-only memo, and an OK
 * button that accepts the dialog. The constructor fills the memo once from Text, which takes the
 * effect names from the shared tables, and Face picks the fonts for the dialog and the memo.
 */
#include "demo/AbtUnit.h"

#include <QFontInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"

namespace trelvix {
namespace {

QFont Face(const char* family, int points, QFont::StyleHint fallback, const char* fallbackFamily)
{
    QFont font(family, points);
    // QFontInfo describes the font Qt really resolved, so a silent substitution shows up here. The
    // style hint then steers Qt to a similar face should the fallback family be absent too.
    if (!QFontInfo(font).exactMatch()) {
        font = QFont(fallbackFamily, points);
        font.setStyleHint(fallback);
    }
    return font;
}

} // namespace

QString TAboutForm::Text()
{
    const QString rule(60, '=');
    QString text;
    text += rule + "\n";
    text += "         TTrelvix Component Demonstration\n";
    text += rule + "\n\n";
    text += "Component: TTrelvix\n";
    text += "Version:   3.0\n\n";
    text += "TTrelvix is a control that produces animation effects with a\n";
    text += "picture. It reveals the picture or takes it away with one of\n";
    text += "these effects:\n\n";
    // Names follow EffectListOrder, while Effects is indexed by the operation itself, not by list
    // position.
    for (TAnimationOperation operation : EffectListOrder)
        text += QString("  * %1\n").arg(Effects[operation].Name);
    text += "\n";
    text += "A modifier refines every effect: the direction in which it runs\n";
    text += "(left, right, up or down). The control can use a thread instead\n";
    text += "of a timer to pace its frames: that lets it go beyond\n";
    text += "18 frames per second, and it saves the system's timers.\n\n";
    text += rule + "\n";
    text += "Ordering and contact\n";
    text += rule + "\n\n";
    text += "Orders:   Example Components Ltd. (placeholder)\n";
    text += "          1 Example Street, Exampletown, EX1 2MP\n";
    text += "E-mail:   orders@example.com\n";
    text += "Support:  support@example.com\n";
    text += "Web:      https://www.example.com/trelvix\n";
    return text;
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setFont(Face("MS Sans Serif", 8, QFont::SansSerif, "Sans Serif"));
    setWindowTitle("About Trelvix");
    // CustomizeWindowHint drops the default window decorations, so the title and close button must
    // be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(616, 344);
    setModal(true);

    // Widgets given a parent are deleted by it, so no pointer is kept.
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(536, 312, 73, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    // The panel's right edge, 8 + 601 = 609, lines up with the button's, 536 + 73. Such fixed
    // positions rely on the fixed dialog size.
    panel->setGeometry(8, 8, 601, 297);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);

    auto* memo = new QPlainTextEdit(panel);
    memo->setObjectName("Memo1");
    memo->setGeometry(2, 2, 597, 293);
    memo->setReadOnly(true);
    // Without wrapping, the 60-character rules and the text's own line breaks stay intact.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(Face("Courier New", 10, QFont::Monospace, "Monospace"));
    memo->setPlainText(Text());
}

} // namespace trelvix
