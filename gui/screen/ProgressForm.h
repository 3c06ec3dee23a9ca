#pragma once

#include "foundation/zip/ZipScreen.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class TZip;

// The progress window of an extraction: a label, a bar and the cancel button
// "취 소", which sets the owning component's Cancel and hides the window; the
// library learns of it at its next callback. It stays on top and is centred
// over the main window (in the desktop's work area when there is none).
class TProgressForm final : public QDialog, public ordalo::TZipProgressWindow {
    Q_OBJECT
public:
    TProgressForm(TZip& owner, QWidget* mainWindow);

    void SetText(const std::string& text) override;
    void SetMax(int value) override;
    void SetPosition(int value) override;
    void Show() override;
    void Hide() override;

private slots:
    void CancelClick();

private:
    TZip& m_owner;
    QLabel* m_label;
    QPushButton* m_cancel;
    QProgressBar* m_bar;
};
