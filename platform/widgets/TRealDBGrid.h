#pragma once

#include "platform/db/TDataChange.h"
#include "platform/db/TDataSource.h"
#include "platform/widgets/DeferredError.h"
#include "platform/widgets/TDBGridColumn.h"

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TADOQuery;
class TDBGridDelegate;
class TDBGridMarkerHeader;
class TDBGridModel;

// What a cell is painted with; OnDrawCell may change any of it.
struct TDrawCellInfo {
    int Col = 0;      // the grid column
    int Row = 0;      // the data row, from 0
    std::string Text; // as the column shows it
    QColor Background;
    QColor FontColor;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// What a row marker is painted with; OnDrawMarker may change any of it.
struct TDrawMarkerInfo {
    int Row = 0; // the data row, from 0
    std::string Text;
    QColor Background;
    QColor FontColor;
    bool Value = false; // the check box is ticked
};

// A data-aware grid: the rows of the query behind its data source, one grid
// column per TDBGridColumn, whole rows selected. The grid's current row is
// the query's current row, both ways.
//
// OnRowChange is raised at once when the data set opens with rows (and when
// the grid is bound to a data set that is open with rows), and ChangeDelay
// milliseconds after the user's last move of the current row, each move
// restarting the wait. Nothing is raised for a row that the program makes
// current (navigation, a locate, a re-run), nor while the data set is empty
// or closed.
//
// While OnDrawCell and OnDrawMarker run, the query's fields read the row
// being painted. An error of either never unwinds the painting: the rest is
// painted, and the error is raised from the event loop after the paint, once
// for as long as the fault stays (DeferredDrawError). A marker click makes
// the clicked row current first, then raises OnMarkerClick. With editing
// allowed, a column that is not read-only edits the query's current row: the
// query enters editing when the text in the cell editor first changes, takes
// the typed text when a post is near, and posts when the user moves to
// another row (the query's own rule); Esc in the editor drops the edit.
// Handlers may reopen the grid's own query.
class TRealDBGrid : public QTableView {
    Q_OBJECT

public:
    explicit TRealDBGrid(QWidget* parent = nullptr);
    ~TRealDBGrid() override;

    void SetDataSource(TDataSource* dataSource);
    TDataSource* DataSource() const { return m_dataSource; }
    // The query behind the data source; nullptr when none.
    TADOQuery* DataSet() const;

    TDBGridColumn& AddColumn(const std::string& title, const std::string& fieldName, int width = 64);
    TDBGridColumn& Columns(int index) const { return *m_columns.at(static_cast<std::size_t>(index)); }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The grid column of the current cell; -1 when there is none.
    int SelectedIndex() const;
    // Shows the columns at their given widths, except that a shown column
    // too narrow for its WidestText (each digit of it taken as the font's
    // widest digit) is widened to show it whole in the grid's font. The
    // pixels come from the shown columns without a widest text, the widest
    // of them first, down to the narrowest a column can be; the columns
    // together grow only by what those could not give.
    void FitWidestTexts();

    // The wait after the user's last move before OnRowChange, in milliseconds.
    int ChangeDelay = 200;
    // Check-box row markers in a column of that width at the left.
    void SetShowMarkers(bool show, int width = 22);
    // Lets the columns that are not read-only edit the current row.
    void SetAllowEditing(bool allow);
    void SetRowHeight(int height);

    std::function<void(TRealDBGrid* sender)> OnRowChange;
    std::function<void(TRealDBGrid* sender, TDBGridColumn& column)> OnColumnTitleClick;
    std::function<void(TRealDBGrid* sender, TDrawCellInfo& cell)> OnDrawCell;
    std::function<void(TRealDBGrid* sender, TDrawMarkerInfo& marker)> OnDrawMarker;
    std::function<void(TRealDBGrid* sender, int row)> OnMarkerClick;
    std::function<void(TRealDBGrid* sender)> OnDblClick;
    // key: see VirtualKeyOf; a handler that sets it to 0 takes the key.
    std::function<void(TRealDBGrid* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The focus left the grid (and its cell editor).
    std::function<void(TRealDBGrid* sender)> OnExit;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TDBGridColumn;
    friend class TDBGridDelegate;
    friend class TDBGridMarkerHeader;
    friend class TDBGridModel;

    void dataSetChanged(const TDataChange& change);
    void showCurrentRow();
    void raiseRowChange();
    void columnTitleChanged(int column);
    // Called by the cell editor: whether the key was taken (by OnKeyDown,
    // or because the key ended the editing).
    bool editorKey(QWidget* editor, QKeyEvent* event);
    void editorOpened(QWidget* editor);
    // Puts the query in editing for the open editor; false when it cannot be.
    bool beginRowEdit();
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<TDataSource> m_dataSource;
    QMetaObject::Connection m_dataConnection;
    TDBGridModel* m_model;
    TDBGridDelegate* m_delegate;
    TDBGridMarkerHeader* m_markerHeader;
    QTimer m_rowChangeTimer;
    DeferredDrawError m_drawCellErrors{this};
    std::vector<std::unique_ptr<TDBGridColumn>> m_columns;
    bool m_showingCurrentRow = false;
    bool m_fittingColumns = false;
    bool m_allowEditing = false;
    QPointer<QWidget> m_editor;
};
