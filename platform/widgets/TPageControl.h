#pragma once

#include <QTabWidget>

#include <functional>

// A page control: pages with tabs of a fixed width, each tab with a caption
// and a picture, tabs that can be hidden. OnChange runs after the page has
// changed by the user's hand (a click on a tab, the keyboard or the mouse
// wheel on the tabs), never when the program selects a page.
class TPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    int ActivePageIndex() const { return currentIndex(); }
    // Selects a page; OnChange does not run.
    void SetActivePageIndex(int index);
    // The width of every tab, in pixels.
    void SetTabWidth(int width);

    std::function<void(QObject* Sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TPageControlTabs;
    // Runs `input` (Qt's own handling of one user input) and then OnChange
    // when the input changed the page.
    template <class Input>
    void userInput(Input input);
};
