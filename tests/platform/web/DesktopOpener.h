#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <string>
#include <vector>

namespace ordalo::test {

// Stands in for the desktop's opener of the addresses of some schemes (what
// xdg-open would be handed) while it lives, writing down what it was asked
// to open, in the encoded form the opener is handed.
class DesktopOpener : public QObject {
    Q_OBJECT

public:
    explicit DesktopOpener(QStringList schemes)
        : m_schemes(std::move(schemes))
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopOpener() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }

private:
    QStringList m_schemes;
};

} // namespace ordalo::test
