#pragma once

#include <QLabel>

#include <string>

// A label showing a number through a display format ("#,##0" unless told
// otherwise), right-aligned.
class TwNumLabel : public QLabel {
    Q_OBJECT

public:
    explicit TwNumLabel(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    void SetValue(double value);
    const std::string& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const std::string& format);

private:
    void showValue();

    double m_value = 0;
    std::string m_displayFormat = "#,##0";
};
