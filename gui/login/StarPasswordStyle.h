#pragma once

#include <QProxyStyle>

namespace ordalo {

// Shows every character of a password edit as "*" at once, whatever the
// desktop's own password sign.
class StarPasswordStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace ordalo
