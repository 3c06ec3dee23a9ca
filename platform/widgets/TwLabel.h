#pragma once

#include <QLabel>

#include <string>

// A label whose caption is UTF-8 plain text.
class TwLabel : public QLabel {
    Q_OBJECT

public:
    explicit TwLabel(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
};
