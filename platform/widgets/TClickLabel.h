#pragma once

#include "platform/widgets/TwLabel.h"

#include <functional>

// A label (caption or picture) that the user can click: OnClick runs when
// the left button is released over it.
class TClickLabel : public TwLabel {
    Q_OBJECT

public:
    explicit TClickLabel(QWidget* parent = nullptr);

    std::function<void(QObject* Sender)> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
