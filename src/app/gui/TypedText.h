#pragma once
// Texts the user types into a window's boxes go into the settings file and the files
// the program writes, which are Windows-1252: a letter the code page has no place for
// ("Ł", "ź", Cyrillic) would come out as "?". Such a text is refused where it is
// accepted (the window's OK), as a file name is: a critical box names the box, shows
// the text and the letters themselves and what the text would turn into, and the
// window stays open with the text as typed and the focus on its first such letter.
// A letter typed or pasted as a letter and a combining accent is judged as the one
// letter it makes (QtText.h, Composed), and so saved.
#include <QString>

#include <string>
#include <vector>

class QLineEdit;

namespace tavrelo {

class UserInteraction;

// A typed box and the name the user knows it by (its label's caption).
struct TypedBox {
    QLineEdit* box;
    QString field;
};

// The box's name from a caption: without its "&" marks, blanks and closing ":"
// ("&Road:" gives "Road").
QString FieldName(const QString& caption);

// The sentences of the box for a text that cannot be held ("" when it can).
std::string RefusedTypedText(const QString& field, const QString& text);

// True when every box's text can be held. Otherwise the first that cannot is refused
// (a critical box titled title) and given the focus with its first such letter
// selected, and false is returned. The caller names every box whose text it saves,
// disabled or hidden ones too.
bool AcceptTypedBoxes(const std::vector<TypedBox>& boxes, UserInteraction& ui, const std::string& title);

} // namespace tavrelo
