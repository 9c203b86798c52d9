/*
 * Keeps settings values that a refused save could not write, keyed by section and key. hold adds a
 * key or updates it, release drops keys that a later save wrote, and applyTo sets the held values
 * into the file's lines through SetSettingsValues. Keys compare ignoring case and surrounding
 * spaces, so one setting is held once.
 */
#include "app/HeldChoices.h"

#include "app/SettingsFileSaver.h"
#include "platform/TextRules.h"

#include <algorithm>

namespace tavrelo {

namespace {

// Section and key name one setting whatever their letter case, as the file's reader
// takes them.
bool SameKey(const KeyedValue& a, const KeyedValue& b)
{
    // For example, " Default " and "default" name the same section.
    return EqualsNoCase(Trim(a.section), Trim(b.section)) && EqualsNoCase(Trim(a.key), Trim(b.key));
}

} // namespace

void HeldChoices::hold(const std::vector<KeyedValue>& values)
{
    for (const KeyedValue& value : values) {
        // A key repeated within one call is pushed on its first occurrence and then overwritten by
        // the later one, so the last value wins.
        const auto held = std::find_if(m_values.begin(), m_values.end(),
                                       [&](const KeyedValue& h) { return SameKey(h, value); });
        if (held == m_values.end())
            m_values.push_back(value);
        else
            held->value = value.value;
    }
}

void HeldChoices::release(const std::vector<KeyedValue>& values)
{
    // Erase-remove keeps the remaining values in their first-held order.
    m_values.erase(std::remove_if(m_values.begin(), m_values.end(),
                                  [&](const KeyedValue& held) {
                                      return std::any_of(values.begin(), values.end(), [&](const KeyedValue& v) {
                                          return SameKey(held, v);
                                      });
                                  }),
                   m_values.end());
}

void HeldChoices::applyTo(std::vector<std::string>& lines) const
{
    SetSettingsValues(lines, m_values);
}

} // namespace tavrelo
