#include "platform/app/TApplication.h"
#include "support/Wait.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

struct Probe : TForm {
    explicit Probe(std::string name)
    {
        OnCreate = [this, name](QObject*) { events.push_back("create " + name); };
        OnShow = [this, name](QObject*) { events.push_back("show " + name); };
        OnActivate = [this, name](QObject*) { events.push_back("activate " + name); };
        OnDestroy = [this, name](QObject*) { events.push_back("destroy " + name); };
    }
};
struct MainWindow : Probe {
    MainWindow()
        : Probe("main")
    {
    }
};
struct OtherWindow : Probe {
    OtherWindow()
        : Probe("other")
    {
    }
};
struct DataModule {
    DataModule() { events.push_back("create data"); }
    ~DataModule() { events.push_back("free data"); }
};

// Program-wide, as the program's own objects are.
DataModule* data = nullptr;
MainWindow* mainWindow = nullptr;
OtherWindow* otherWindow = nullptr;

int argc = 1;
char name[] = "life";
char* argv[] = {name, nullptr};

} // namespace

TEST(ApplicationLifeTest, RunEndsWhenTheMainFormClosesAndTheApplicationFreesWhatItMade)
{
    events.clear();
    {
        TApplication application(argc, argv);
        application.CreateForm(data);
        application.CreateForm(mainWindow);
        application.CreateForm(otherWindow);
        EXPECT_EQ(application.MainForm(), mainWindow);
        QTimer::singleShot(0, mainWindow, [] {
            EXPECT_TRUE(ordalo::test::WaitUntil([] { return mainWindow->Active(); }));
            otherWindow->close(); // another form's close ends nothing
            QTimer::singleShot(0, mainWindow, [] {
                events.push_back("close main");
                mainWindow->close();
            });
        });
        // Should the close not end the run, the test fails instead of hanging.
        QTimer::singleShot(ordalo::test::kPatience, &application, [&application] {
            events.push_back("still running");
            application.Terminate();
        });
        application.Run();
        events.push_back("run ended");
        EXPECT_TRUE(application.Terminated());
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"create data", "create main", "create other", "show main", "activate main",
                                        "close main", "run ended", "destroy other", "destroy main", "free data"}));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(otherWindow, nullptr);
    EXPECT_EQ(Application, nullptr);
}

TEST(ApplicationLifeTest, TerminateBeforeRunEndsItAtOnce)
{
    TApplication application(argc, argv);
    application.CreateForm(mainWindow);
    application.Terminate();
    application.Run();
    EXPECT_FALSE(mainWindow->isVisible());
}
