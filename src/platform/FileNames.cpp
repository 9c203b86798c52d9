/*
 * Turns the program's Windows-1252 paths into the bytes the system takes and back again: on
 * Windows they pass unchanged, elsewhere they go through UTF-8.
 */
#include "platform/FileNames.h"

#include "platform/Cp1252.h"

namespace tavrelo {

#ifdef _WIN32
// The system's ANSI code page is Windows-1252 itself.
std::string SystemFileName(const std::string& path)
{
    return path;
}

bool FileNameFromSystem(const std::string& systemName, std::string& path)
{
    path = systemName;
    return true;
}
#else
std::string SystemFileName(const std::string& path)
{
    return Cp1252ToUtf8(path);
}

// The way back fails when the system's name has no exact Windows-1252 spelling; fromSystem in
// FileSystem.cpp then keeps the system's own bytes.
bool FileNameFromSystem(const std::string& systemName, std::string& path)
{
    return Utf8ToCp1252Exactly(systemName, path);
}
#endif

std::string RefusedFileNameText(const std::string& name)
{
    return RefusedTextSentence("The name \"", name, "\" holds ", "file names", "the system's file-name encoding");
}

} // namespace tavrelo
