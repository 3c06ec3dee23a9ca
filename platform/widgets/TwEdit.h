#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>
#include <string>

// A one-line edit with the events the program's handlers bind: the focus
// coming in, the focus going to another control of the same window (not to
// another window), and keys.
class TwEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TwEdit(QWidget* parent = nullptr);

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text) { setText(QString::fromStdString(text)); }
    QColor Color() const;
    void SetColor(const QColor& color);

    std::function<void(TwEdit* sender)> OnEnter;
    std::function<void(TwEdit* sender)> OnExit;
    // key: see VirtualKeyOf; a handler that sets it to 0 takes the key.
    std::function<void(TwEdit* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_entered = false; // OnEnter told, OnExit not yet
};
