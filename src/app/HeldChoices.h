#pragma once
// What option windows were accepted with but the settings file could not keep (a
// read-only file or folder, a full disk): the keys and values their OK would have
// written. They hold until the program ends: every later read of the file by an
// option window sees them as if the save had gone through, so the next opening of a
// window shows what the user chose, whichever road opens it. A later OK that writes a
// key lets it go, as the file then holds it. Nothing here is ever written by another
// save: the user was told that these choices are not saved.
#include "platform/Profile.h"

#include <string>
#include <vector>

namespace tavrelo {

class HeldChoices {
public:
    // After a refused save: the values held, each replacing what was held for its key.
    void hold(const std::vector<KeyedValue>& values);
    // After a save that wrote values: those keys are the file's again.
    void release(const std::vector<KeyedValue>& values);
    bool empty() const { return m_values.empty(); }
    const std::vector<KeyedValue>& values() const { return m_values; }

    // The file's lines with the held values set in them as the refused saves would
    // have set them.
    void applyTo(std::vector<std::string>& lines) const;

private:
    std::vector<KeyedValue> m_values; // in the order they were first held
};

} // namespace tavrelo
