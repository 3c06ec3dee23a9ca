#pragma once

#include "platform/db/TDataChange.h"
#include "platform/db/TDataSource.h"
#include "platform/widgets/TCloseUpCombo.h"

#include <functional>
#include <string>

// A combo box listing one field of a query's rows. Choosing an item makes
// its row the query's current row and shows its text; the program may show
// any other text (Text is free of the rows).
class TwDataCombo : public TCloseUpCombo {
    Q_OBJECT

public:
    explicit TwDataCombo(QWidget* parent = nullptr);

    void SetListSource(TDataSource* source);
    TDataSource* ListSource() const { return m_source; }
    void SetListField(const std::string& fieldName);
    const std::string& ListField() const { return m_listField; }

    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);

    // The drop-down list closed (chosen or not).
    std::function<void(TwDataCombo* sender)> OnCloseUp;

protected:
    void closedUp() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void listChanged(const TDataChange& change);
    void rebuild();
    void showCurrentRow();
    void chosen(int index);

    QPointer<TDataSource> m_source;
    QMetaObject::Connection m_sourceConnection;
    std::string m_listField;
    std::string m_text;
};
