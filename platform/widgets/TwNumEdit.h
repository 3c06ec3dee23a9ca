#pragma once

#include "platform/widgets/TwEdit.h"

// An edit that takes only a number (an optional sign, digits, a point and
// digits), right-aligned.
class TwNumEdit : public TwEdit {
    Q_OBJECT

public:
    explicit TwNumEdit(QWidget* parent = nullptr);

    // The number typed; 0 when the text is empty or only a sign.
    double Value() const;
};
