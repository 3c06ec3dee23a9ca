#pragma once

// What a data set tells the data sources bound to it (and through them the
// grids and combo boxes) after something changed.
enum class TDataEvent {
    Opened,        // the data set opened: new columns and rows, first row current
    Closed,        // the data set closed: no rows
    Requeried,     // the statement ran again: new rows, first row current
    Scrolled,      // another row became current
    RecordChanged, // a value of the current row changed (editing, a post)
    StateChanged,  // editing began or ended
    UpdateData,    // a post is about to happen: bound editors write their text now
};

// Who moved the current row: the program (navigation, a locate) or the user
// (through a bound control).
enum class TMoveCause { Program, User };

struct TDataChange {
    TDataEvent Event;
    TMoveCause Cause = TMoveCause::Program;
};
