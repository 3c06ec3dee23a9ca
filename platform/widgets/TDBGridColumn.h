#pragma once

#include <Qt>

#include <string>

class TField;
class TRealDBGrid;

// One column of a TRealDBGrid: its title, the field it shows, width,
// alignment, display format, visibility, whether it may be edited and the
// sort mark drawn in its title. Columns belong to their grid.
class TDBGridColumn {
public:
    TDBGridColumn(TRealDBGrid& grid, int index, std::string title, std::string fieldName);
    TDBGridColumn(const TDBGridColumn&) = delete;
    TDBGridColumn& operator=(const TDBGridColumn&) = delete;

    int Index() const { return m_index; }
    const std::string& FieldName() const { return m_fieldName; }
    // The field of the bound query that the column shows; nullptr when none.
    TField* Field() const;

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);
    // The width the column is shown at.
    int Width() const;
    // Gives the column a width and shows it at that width.
    void SetWidth(int width);
    // The width last given by SetWidth or by the user's drag of the title's
    // edge; TRealDBGrid::FitWidestTexts starts from it.
    int GivenWidth() const { return m_givenWidth; }
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    // How numbers show, e.g. "#,##0"; empty takes the field's own format.
    const std::string& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const std::string& format);
    bool Visible() const;
    void SetVisible(bool visible);
    // The widest text the column must show whole, as it shows it (a number
    // column's widest figure); empty when its texts may end in "…".
    const std::string& WidestText() const { return m_widestText; }
    void SetWidestText(const std::string& text) { m_widestText = text; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // 0 none, 1 ascending, 2 descending; the program sets and reads it.
    int SortMark() const { return m_sortMark; }
    void SetSortMark(int mark);

private:
    friend class TRealDBGrid;

    TRealDBGrid& m_grid;
    int m_index;
    std::string m_title;
    std::string m_fieldName;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    std::string m_displayFormat;
    std::string m_widestText;
    bool m_readOnly = false;
    int m_sortMark = 0;
    int m_givenWidth = 0;
};
