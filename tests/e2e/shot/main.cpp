#include "e2e/PharmacistSteps.h"
#include "e2e/ProgramRun.h"
#include "e2e/StandInSite.h"
#include "e2e/UserInput.h"
#include "support/HeadlessEnvironment.h"

#include "ordering/window/Ordalo.h"
#include "platform/app/TestBoxes.h"
#include "platform/widgets/TRealDBGrid.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <filesystem>
#include <iostream>

// Writes a picture of the main window as a pharmacist sees it to the PNG
// file named by the argument (the README's picture): the whole program,
// offscreen, signed in to the stand-in mall, its catalogue arrived over FTP,
// a product's offers open and goods of two suppliers in the cart.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: ordalo-main-window-shot <picture.png>\n";
        return 2;
    }
    const std::filesystem::path picture = std::filesystem::absolute(argv[1]);
    ordalo::test::PrepareHeadlessEnvironment();
    using namespace ordalo::test;
    StandInSite site(120);
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(site.programDir());

    // The exit question at the end is answered "예".
    TestBoxes boxes;
    bool written = false;
    ProgramScript script;
    script.atLogin = signIn;
    script.afterStartUp = [&](TfrmOrdalo& form) {
        for (const int product : {2, 5}) {
            openOffers(*form.rgList, product);
            addOffer(form, 0, "3");
        }
        openOffers(*form.rgList, 7);
        addOffer(form, 0, "2");
        // The offer's details and pages settle.
        QTest::qWait(1500);
        written = form.grab().toImage().convertToFormat(QImage::Format_Indexed8).save(
            QString::fromStdString(picture.string()));
    };
    const ProgramRun run = runProgram(script);
    std::filesystem::current_path(previousFolder);
    for (const std::string& failure : run.failures)
        std::cerr << failure << "\n";
    for (const ShownBox& box : boxes.Shown)
        if (box.caption != "종료확인")
            std::cerr << "box: " << box.caption << ": " << box.text << "\n";
    if (!written) {
        std::cerr << "cannot write " << picture << "\n";
        return 1;
    }
    return run.failures.empty() ? 0 : 1;
}
