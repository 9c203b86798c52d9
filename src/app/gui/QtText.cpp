/*
 * Moves texts between Qt's Unicode and the core's Windows-1252, composing accents first so that a
 * letter plus a combining accent counts as one letter. File names take the strict way: PathFromQt
 * refuses a name the code page cannot hold exactly, and AcceptPathFromQt adds a critical message
 * for names the user chose.
 */
#include "app/gui/QtText.h"

#include "platform/Cp1252.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"

#include <QDir>
#include <QFileInfo>

namespace tavrelo {

QString ToQt(const std::string& cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString Composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

std::string FromQt(const QString& text)
{
    return Utf8ToCp1252(Composed(text).toStdString());
}

bool PathFromQt(const QString& name, std::string& path)
{
    const QString composed = Composed(name);
    if (!Utf8ToCp1252Exactly(composed.toStdString(), path))
        return false;
    // On disk the name is its bytes: one that stands there as given, or whose folder
    // does, is not the composed name's file.
    const QFileInfo given(name);
    // A name that composition changes is refused when its own spelling exists on disk, or when its
    // folder exists and the composed folder does not, since the composed bytes would reach another
    // file.
    if (composed != name && (given.exists() || (given.dir().exists() && !QFileInfo(composed).dir().exists()))) {
        path.clear();
        return false;
    }
    return true;
}

bool AcceptPathFromQt(const QString& name, std::string& path, UserInteraction& ui, const std::string& title)
{
    if (PathFromQt(name, path))
        return true;
    ui.unicodeMessage(RefusedFileNameText(name.toStdString()) +
                          "\r\nThe program cannot open or create a file under this name: rename the file or folder,"
                          " or choose another name.",
                      MessageButtons::Ok, MessageIcon::Critical, title);
    return false;
}

} // namespace tavrelo
