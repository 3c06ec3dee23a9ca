/*
 * Fills a combo box with one field's value from every row of a list data set, and keeps its
 * selection on that data set's current record. A user's choice moves the record. The shown text is
 * kept apart in m_text and painted in place of the current item. A scroll only moves the
 * selection, edit-state and update notices are ignored, and any other data change rebuilds the
 * list.
 */
#include "platform/widgets/TwDataCombo.h"

#include "platform/db/TADOQuery.h"
#include "platform/widgets/DeferredError.h"

#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TwDataCombo::TwDataCombo(QWidget* parent)
    : TCloseUpCombo(parent)
{
    connect(this, &QComboBox::activated, this, &TwDataCombo::chosen);
}

void TwDataCombo::SetListSource(TDataSource* source)
{
    disconnect(m_sourceConnection);
    m_source = source;
    if (source)
        m_sourceConnection = connect(source, &TDataSource::DataChange, this, &TwDataCombo::listChanged);
    rebuild();
}

void TwDataCombo::SetListField(const std::string& fieldName)
{
    m_listField = fieldName;
    rebuild();
}

void TwDataCombo::SetText(const std::string& text)
{
    m_text = text;
    update();
}

void TwDataCombo::listChanged(const TDataChange& change)
{
    switch (change.Event) {
    case TDataEvent::Scrolled: showCurrentRow(); break;
    case TDataEvent::UpdateData:
    case TDataEvent::StateChanged: break;
    default: rebuild(); break;
    }
}

void TwDataCombo::rebuild()
{
    // Signals are blocked so that clearing and refilling the list raise no index-change signals.
    const QSignalBlocker blocker(this);
    clear();
    TADOQuery* query = m_source ? m_source->DataSet() : nullptr;
    // A closed query or an unknown field name leaves the list empty.
    TField* field = query && query->Active() ? query->FindField(m_listField) : nullptr;
    if (!field)
        return;
    for (int row = 0; row < query->RecordCount(); ++row) {
        TADOQuery::TRowPeek peek(*query, row);
        addItem(QString::fromStdString(field->AsString()));
    }
    showCurrentRow();
}

void TwDataCombo::showCurrentRow()
{
    const QSignalBlocker blocker(this);
    const TADOQuery* query = m_source ? m_source->DataSet() : nullptr;
    // RecNo 1 selects item 0, and a missing or inactive query gives -1, meaning no selection.
    setCurrentIndex(query && query->Active() ? query->RecNo() - 1 : -1);
}

void TwDataCombo::chosen(int index)
{
    // The chosen text is shown even if moving the query fails below.
    m_text = itemText(index).toStdString();
    update();
    TADOQuery* query = m_source ? m_source->DataSet() : nullptr;
    if (!query || !query->Active())
        return;
    try {
        // The move is marked as the user's. A failure is raised later from the event loop, not
        // through Qt's signal code.
        query->SetRecNo(index + 1, TMoveCause::User);
    } catch (...) {
        RaiseLater(this, std::current_exception());
    }
}

void TwDataCombo::closedUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TwDataCombo::paintEvent(QPaintEvent*)
{
    // The box shows Text, which need not be an item.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = QString::fromStdString(m_text);
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
