/*
 * Counts the text in CP949 bytes; when a change overflows the limit, the characters just before
 * the cursor are cut until it fits.
 */
#include "gui/login/Cp949LengthValidator.h"

#include "foundation/Cp949.h"

namespace ordalo {

namespace {

std::size_t BytesOf(const QString& text)
{
    return Cp949Length(text.toStdString());
}

} // namespace

Cp949LengthValidator::Cp949LengthValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

QValidator::State Cp949LengthValidator::validate(QString& input, int& pos) const
{
    if (BytesOf(input) <= m_maxBytes)
        return Acceptable;
    pos = qBound(0, pos, int(input.size()));
    // Text after the cursor is kept, so it counts first; if it alone is too long, the edit is
    // refused.
    std::size_t used = BytesOf(input.mid(pos));
    if (used > m_maxBytes)
        return Invalid;
    // Keep the longest run before the cursor that fits, whole characters only.
    int keep = 0;
    // Example: limit 4, "abcdef" with the cursor at 6: keep reaches 4, "ef" is removed and the
    // cursor moves to 4.
    while (keep < pos) {
        const int step = input.at(keep).isHighSurrogate() && keep + 1 < pos ? 2 : 1;
        const std::size_t bytes = BytesOf(input.mid(keep, step));
        if (used + bytes > m_maxBytes)
            break;
        used += bytes;
        keep += step;
    }
    input.remove(keep, pos - keep);
    pos = keep;
    return Acceptable;
}

} // namespace ordalo
