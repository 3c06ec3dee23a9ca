/*
 * Binds a QTableView to the query behind a TDataSource and keeps the table's current row and the
 * query's current record in step, both ways. Data-set notices arrive in dataSetChanged, which
 * resets or refreshes the model and moves the table's current index through showCurrentRow. While
 * showCurrentRow runs, m_showingCurrentRow tells currentChanged that the move came from the query
 * and must not be sent back. A user's move in the table reaches the query through SetRecNo, and
 * the query's Scrolled notice then restarts the single-shot timer behind OnRowChange. The open
 * cell editor is tracked in m_editor so that a close from the grid and a close from Qt are not
 * both acted on.
 */
#include "platform/widgets/TRealDBGrid.h"

#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/widgets/DeferredError.h"
#include "platform/widgets/TDBGridDelegate.h"
#include "platform/widgets/TDBGridMarkerHeader.h"
#include "platform/widgets/TDBGridModel.h"
#include "platform/widgets/VirtualKey.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

TRealDBGrid::TRealDBGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new TDBGridModel(*this))
    , m_delegate(new TDBGridDelegate(*this))
    , m_markerHeader(new TDBGridMarkerHeader(*this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The marker header becomes the vertical header, so its sections are the rows. It starts
    // hidden until SetShowMarkers shows it.
    setVerticalHeader(m_markerHeader);
    m_markerHeader->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing stays off until SetAllowEditing turns on edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The selected row shows the same whether or not the grid has the focus.
    QPalette colors = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    setPalette(colors);

    m_rowChangeTimer.setSingleShot(true);
    m_rowChangeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_rowChangeTimer, &QTimer::timeout, this, [this] {
        // The query is checked again when the timer fires, because a re-run that left no rows does
        // not stop the timer.
        const TADOQuery* query = DataSet();
        if (query && !query->IsEmpty())
            raiseRowChange();
    });
    // A user's drag gives the column its width; hiding a column does not.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // m_fittingColumns is set only while FitWidestTexts applies its widths, so fitted widths
        // are not stored as given. The bounds check protects m_columns.
        if (!m_fittingColumns && size > 0 && section >= 0 && section < ColumnCount())
            m_columns[static_cast<std::size_t>(section)]->m_givenWidth = size;
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnColumnTitleClick && section >= 0 && section < ColumnCount())
            OnColumnTitleClick(this, Columns(section));
    });
    // The press has already made the row current (the table selects the
    // row of a pressed header section); the click raises the event.
    connect(m_markerHeader, &QHeaderView::sectionClicked, this, [this](int row) {
        const TADOQuery* query = DataSet();
        // RecNo is 1-based. If the move to the pressed row failed, RecNo still names the old row,
        // and the click raises nothing.
        if (OnMarkerClick && query && query->Active() && query->RecNo() - 1 == row)
            OnMarkerClick(this, row);
    });
    connect(qApp, &QApplication::focusChanged, this, &TRealDBGrid::focusChanged);
}

TRealDBGrid::~TRealDBGrid() = default;

void TRealDBGrid::SetDataSource(TDataSource* dataSource)
{
    // The old connection is dropped first so a rebound grid hears only its new source.
    disconnect(m_dataConnection);
    m_dataSource = dataSource;
    if (dataSource)
        m_dataConnection = connect(dataSource, &TDataSource::DataChange, this, &TRealDBGrid::dataSetChanged);
    const TADOQuery* query = DataSet();
    // Binding is handled as an open or a close. The model resets, and an open query with rows
    // raises OnRowChange at once.
    dataSetChanged({query && query->Active() ? TDataEvent::Opened : TDataEvent::Closed});
}

TADOQuery* TRealDBGrid::DataSet() const
{
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

TDBGridColumn& TRealDBGrid::AddColumn(const std::string& title, const std::string& fieldName, int width)
{
    const int index = ColumnCount();
    // The column is announced around the push_back so the view sees the count grow inside the
    // begin/end pair. The width is set afterwards, once the view has the column.
    m_model->beginAddColumn(index);
    m_columns.push_back(std::make_unique<TDBGridColumn>(*this, index, title, fieldName));
    m_model->endAddColumn();
    m_columns.back()->SetWidth(width);
    return *m_columns.back();
}

int TRealDBGrid::SelectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TRealDBGrid::FitWidestTexts()
{
    const QFontMetrics metrics(font());
    // Finds the digit the font draws widest. Digits in a widest text are replaced with it, so if 8
    // were widest, "12.50" would be measured as "88.88".
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    // The grid line takes the last pixel of a cell.
    const int cellPadding = 2 * TDBGridDelegate::kTextMargin + (showGrid() ? 1 : 0);

    // widths starts as every column's given width, hidden ones included, so indices match
    // m_columns. givers holds the shown columns without a widest text, and missing sums the pixels
    // added.
    std::vector<int> widths;
    std::vector<std::size_t> givers;
    int missing = 0;
    for (std::size_t at = 0; at < m_columns.size(); ++at) {
        const TDBGridColumn& column = *m_columns[at];
        widths.push_back(column.GivenWidth());
        if (!column.Visible())
            continue;
        if (column.WidestText().empty()) {
            givers.push_back(at);
            continue;
        }
        QString widest = QString::fromStdString(column.WidestText());
        for (QChar& character : widest)
            if (character.isDigit())
                character = widestDigit;
        const int needed = metrics.horizontalAdvance(widest) + cellPadding;
        // A column given 60 that needs 75 grows to 75 and adds 15 to missing. A column given 90
        // that needs 75 stays at 90.
        missing += std::max(0, needed - widths[at]);
        widths[at] = std::max(widths[at], needed);
    }
    // No column is shown narrower than its title allows.
    const int narrowest = horizontalHeader()->minimumSectionSize();
    // One pixel at a time comes from the currently widest giver. Givers of 100 and 80 that must
    // give 30 end at 75 each. The loop stops once the widest giver is at the header's minimum, and
    // whatever is still missing widens the grid.
    for (; missing > 0 && !givers.empty(); --missing) {
        const auto widest = std::max_element(givers.begin(), givers.end(),
                                             [&](std::size_t a, std::size_t b) { return widths[a] < widths[b]; });
        if (widths[*widest] <= narrowest)
            break;
        --widths[*widest];
    }
    // Shown, not given: the next fit starts from the given widths again.
    m_fittingColumns = true;
    // Only shown columns are sized; hidden ones are left alone.
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        if (m_columns[at]->Visible())
            setColumnWidth(static_cast<int>(at), widths[at]);
    m_fittingColumns = false;
}

void TRealDBGrid::SetShowMarkers(bool show, int width)
{
    m_markerHeader->setMarkerWidth(width);
    m_markerHeader->setVisible(show);
}

void TRealDBGrid::SetAllowEditing(bool allow)
{
    m_allowEditing = allow;
    setEditTriggers(allow ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked
                          : QAbstractItemView::NoEditTriggers);
}

void TRealDBGrid::SetRowHeight(int height)
{
    // The minimum is lowered first so that small row heights are not held up by the header's
    // minimum section size.
    m_markerHeader->setMinimumSectionSize(1);
    m_markerHeader->setDefaultSectionSize(height);
}

void TRealDBGrid::dataSetChanged(const TDataChange& change)
{
    TADOQuery* query = DataSet();
    switch (change.Event) {
    case TDataEvent::Opened:
    case TDataEvent::Closed:
    case TDataEvent::Requeried:
        // The model's reset drops any cell editor without a word.
        m_editor = nullptr;
        if (change.Event != TDataEvent::Requeried)
            m_rowChangeTimer.stop();
        m_model->reset();
        // The reset lost the current index; this puts it back on the query's record.
        showCurrentRow();
        if (change.Event == TDataEvent::Opened && query && !query->IsEmpty())
            raiseRowChange();
        break;
    case TDataEvent::Scrolled:
        showCurrentRow();
        // Only moves the query marks as the user's start the wait. Program moves show the row but
        // raise nothing.
        if (change.Cause == TMoveCause::User)
            m_rowChangeTimer.start(ChangeDelay);
        break;
    case TDataEvent::RecordChanged:
        if (query)
            m_model->rowChanged(query->RecNo() - 1);
        break;
    case TDataEvent::StateChanged:
        // When the query leaves editing, the open editor is closed. m_editor is cleared first, so
        // a later close of the same editor that reaches the override is ignored and does not
        // cancel the query.
        if (query && query->State() != TDataSetState::Edit && m_editor) {
            QWidget* editor = m_editor;
            m_editor = nullptr;
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        break;
    case TDataEvent::UpdateData:
        if (m_editor)
            commitData(m_editor);
        break;
    }
}

void TRealDBGrid::showCurrentRow()
{
    const TADOQuery* query = DataSet();
    // RecNo 1 is model row 0. A missing or inactive query gives -1, which clears the current
    // index.
    const int row = query && query->Active() ? query->RecNo() - 1 : -1;
    const bool saved = m_showingCurrentRow;
    // The flag is saved and restored so a nested call leaves the outer caller's value intact.
    m_showingCurrentRow = true;
    if (row < 0) {
        setCurrentIndex({});
    } else if (currentIndex().row() != row) {
        // The current column is kept across row moves, starting at 0 when there was none.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(m_model->index(row, column));
    }
    m_showingCurrentRow = saved;
}

void TRealDBGrid::raiseRowChange()
{
    if (OnRowChange)
        OnRowChange(this);
}

void TRealDBGrid::columnTitleChanged(int column)
{
    m_model->titleChanged(column);
}

void TRealDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    TADOQuery* query = DataSet();
    // Moves made by showCurrentRow, a move to the row already current, and tables with no active
    // query are not sent to the query.
    if (m_showingCurrentRow || !current.isValid() || !query || !query->Active() || current.row() == query->RecNo() - 1)
        return;
    try {
        query->SetRecNo(current.row() + 1, TMoveCause::User);
    } catch (...) {
        // The query stayed where it was (its edited row could not be
        // posted): so does the grid, and the error is shown from the loop.
        QTimer::singleShot(0, this, &TRealDBGrid::showCurrentRow);
        // The error is handed to RaiseLater instead of unwinding through Qt's event code.
        RaiseLater(this, std::current_exception());
    }
}

void TRealDBGrid::keyPressEvent(QKeyEvent* event)
{
    // When HandKeyTo reports the key taken, the table never sees the key.
    if (OnKeyDown && HandKeyTo(*event, [&](int& key) { OnKeyDown(this, key, event->modifiers()); })) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TRealDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // OnDblClick runs after the table's own double-click handling.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TRealDBGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // This is signalled after the whole paint, so errors that OnDrawCell raised during it are
    // reported once, from the event loop.
    m_drawCellErrors.paintEnded();
}

void TRealDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != m_editor)
        return; // already closed by the grid itself
    // Cleared before the base call so that a re-entrant close of the same editor is ignored.
    m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
    // Esc in the editor drops the edit of the row.
    TADOQuery* query = DataSet();
    // Only a revert close cancels, and only while the query is still editing. A commit close
    // leaves the edit to be posted on the next row move.
    if (hint == QAbstractItemDelegate::RevertModelCache && query && query->State() == TDataSetState::Edit)
        query->Cancel();
}

void TRealDBGrid::editorOpened(QWidget* editor)
{
    m_editor = editor;
}

bool TRealDBGrid::beginRowEdit()
{
    TADOQuery* query = DataSet();
    // An unbound or empty query has no row to edit.
    if (!query || query->IsEmpty())
        return false;
    try {
        query->Edit();
    } catch (...) {
        // A failed Edit is reported later from the event loop, and the false return lets the
        // editor drop the change.
        RaiseLater(this, std::current_exception());
        return false;
    }
    return true;
}

bool TRealDBGrid::editorKey(QWidget* editor, QKeyEvent* event)
{
    if (!OnKeyDown)
        return false;
    // The guard becomes null if the handler's work deletes the editor, so a dead editor counts as
    // taking the key.
    const QPointer<QWidget> guard(editor);
    const bool taken = HandKeyTo(*event, [&](int& key) { OnKeyDown(this, key, event->modifiers()); });
    // The handler may have posted the row, which closed the editor.
    return taken || !guard || m_editor != editor;
}

void TRealDBGrid::focusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of the same window leaves the grid:
    // another window taking the focus (a message box) does not.
    const auto inside = [this](const QWidget* widget) { return widget == this || isAncestorOf(widget); };
    // A move from the grid's cell editor to another control of the same window raises OnExit. A
    // move within the grid, or to a message box, does not.
    if (OnExit && old && now && inside(old) && !inside(now) && now->window() == window())
        OnExit(this);
}
