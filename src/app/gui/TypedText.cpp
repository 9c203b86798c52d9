/*
 * Checks the texts of a window's boxes before they are saved in Windows-1252. AcceptTypedBoxes
 * walks the boxes in the caller's order and asks RefusedTypedText about each. At the first refusal
 * it shows the message, puts the composed text back in the box and selects the first letter the
 * code page lacks.
 */
#include "app/gui/TypedText.h"

#include "app/gui/QtText.h"
#include "platform/Cp1252.h"
#include "platform/UserInteraction.h"

#include <QLineEdit>

namespace tavrelo {

QString FieldName(const QString& caption)
{
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // For "&&Road" the index skips the first "&" and keeps the second, giving "&Road"; a lone
        // "&" at the very end has no next letter and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" stands for one "&"; a single one marks the next letter
        name += caption[i];
    }
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

std::string RefusedTypedText(const QString& field, const QString& typed)
{
    const QString text = Composed(typed);
    const std::string sentence =
        RefusedTextSentence("The text \"", text.toStdString(), "\" typed as " + field.toStdString() + " holds ",
                            "its settings and writes its files", "UTF-8");
    // An empty sentence means the composed text fits the code page, so nothing is added.
    if (sentence.empty())
        return sentence;
    return sentence + "\r\nIt would be saved and written as \"" + Cp1252ToUtf8(FromQt(text)) +
           "\": change the text, then press OK again.";
}

bool AcceptTypedBoxes(const std::vector<TypedBox>& boxes, UserInteraction& ui, const std::string& title)
{
    for (const TypedBox& typed : boxes) {
        const QString text = typed.box->text();
        const std::string refusal = RefusedTypedText(typed.field, text);
        if (refusal.empty())
            continue;
        ui.unicodeMessage(refusal, MessageButtons::Ok, MessageIcon::Critical, title);
        // The first letter the code page lacks, in the box's own count of characters:
        // the box shows the text composed, as it was judged.
        if (Composed(text) != text)
            typed.box->setText(Composed(text));
        const std::string utf8 = Composed(text).toStdString();
        size_t size = 0;
        const size_t bad = FirstUtf8OutsideCp1252(utf8, &size);
        typed.box->setFocus(Qt::OtherFocusReason);
        // bad and size count UTF-8 bytes, while the box counts QString characters, so the bytes
        // before the letter and the letter's own bytes are turned back into QStrings and their
        // sizes used: a letter of two bytes gives a selection length of 1.
        typed.box->setSelection(QString::fromStdString(utf8.substr(0, bad)).size(),
                                QString::fromStdString(utf8.substr(bad, size)).size());
        return false;
    }
    return true;
}

} // namespace tavrelo
