#include "e2e/PharmacistSteps.h"
#include "e2e/ProgramRun.h"
#include "e2e/StandInSite.h"
#include "e2e/UserInput.h"
#include "gui/ordalo/Ordalo.h"
#include "platform/app/TestBoxes.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TRealDBGrid.h"
#include "support/HeadlessEnvironment.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <iostream>

// Writes a picture of the main window as a pharmacist sees it to the PNG
// file named by the argument (the README's picture): the whole program,
// offscreen, signed in to the stand-in mall, its catalogue arrived over FTP,
// a product's offers open and goods of two suppliers in the cart, the lines
// of one of them shown.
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
        // Goods of one supplier, so that its lines fill the line grid, then
        // goods of another.
        std::string supplier;
        int lines = 0;
        bool other = false;
        for (int product = 0; product < 40 && (lines < 4 || !other); ++product) {
            openOffers(*form.rgList, product);
            const std::vector<ShownRow> offers = shownRows(*form.rgBusiList);
            for (int offer = 0; offer < static_cast<int>(offers.size()); ++offer) {
                const ShownRow& row = offers[static_cast<std::size_t>(offer)];
                if (row.at("가격구분") == "품절" || row.at("가격") == "0")
                    continue;
                if (supplier.empty())
                    supplier = row.at("공급업체명");
                const bool ours = row.at("공급업체명") == supplier;
                if (ours ? lines == 4 : other)
                    continue;
                addOffer(form, offer, std::to_string(ours ? 1 + lines % 3 : 1));
                if (ours)
                    ++lines;
                else
                    other = true;
                break;
            }
        }
        // That supplier's lines, as a click on its row shows them.
        const std::vector<ShownRow> suppliers = shownRows(*form.rgCart);
        for (int row = 0; row < static_cast<int>(suppliers.size()); ++row)
            if (suppliers[static_cast<std::size_t>(row)].at("공급업체") == supplier) {
                clickCell(*form.rgCart, row, "공급업체");
                waitUntil([&] { return static_cast<int>(shownRows(*form.rgSelCart).size()) == lines; },
                          "the lines of " + supplier);
            }
        // The panes have loaded their pages (the detail page that of the last
        // offer) and drawn them.
        const auto drawn = [](TWebBrowser* pane) {
            if (!pane->isVisible())
                return true;
            if (pane->Busy())
                return false;
            const QImage image = pane->grab().toImage();
            const QRgb first = image.pixel(0, 0);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != first)
                        return true;
            return false;
        };
        waitUntil([&] { return drawn(form.webCont) && drawn(form.webStart) && drawn(form.wbAddTop); },
                  "the panes drawn");
        written = form.grab()
                      .toImage()
                      .convertToFormat(QImage::Format_Indexed8)
                      .save(QString::fromStdString(picture.string()));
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
