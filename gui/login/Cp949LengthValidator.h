#pragma once

#include <QValidator>

#include <cstddef>

namespace ordalo {

// Holds an edit to a length in CP949 bytes, the measure the program's
// limits use (a Hangul syllable counts 2, an ASCII character 1). Typed or
// pasted text that would overflow the edit is cut back, from the cursor,
// to what still fits; text after the cursor is kept whole.
class Cp949LengthValidator : public QValidator {
    Q_OBJECT

public:
    Cp949LengthValidator(std::size_t maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    std::size_t m_maxBytes;
};

} // namespace ordalo
